// A translation pass walks the tree from the root once: each object's string properties, then the
// objects its object properties hold, then the named components it owns, building each property's
// path ("Form1.Button1.Caption") on the way. A set of visited objects keeps shared and circular
// references from being walked twice; components are reached only through their owner. A string
// list or collection is translated as one text (its lines joined by commas) under its own path.
#include "lib/moxMultiLang.h"

#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace mox::multilang;

namespace {
// Part starts the path when Path is empty: ("", "Form1") gives Form1, then ("Form1", "Button1")
// gives Form1.Button1.
String JoinPath(const String& Path, const String& Part) {
    return Path.isEmpty() ? Part : Path + QLatin1Char('.') + Part;
}

constexpr TTypeKinds StringKinds = TTypeKinds(tkString) | tkLString | tkWString | tkUString;
} // namespace

// Each comma inside a line is doubled, and lines are then joined by single commas. So ["a,b", "c"]
// becomes a,,b,c, and SplitTranslationLines can tell the two kinds of comma apart.
String JoinTranslationLines(const QStringList& Lines) {
    String text;
    for (int i = 0; i < Lines.size(); ++i) {
        if (i > 0) text += QLatin1Char(',');
        text += String(Lines[i]).replace(QLatin1Char(','), QLatin1String(",,"));
    }
    return text;
}

// A doubled comma is one literal comma and a single comma ends a line, so a,,b,c gives ["a,b",
// "c"]. An empty text gives no lines, and a leading comma gives an empty first line.
QStringList SplitTranslationLines(const String& Text) {
    QStringList lines;
    if (Text.isEmpty()) return lines;
    String line;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != QLatin1Char(',')) {
            line += Text[i];
        } else if (i + 1 < Text.size() && Text[i + 1] == QLatin1Char(',')) {
            line += QLatin1Char(',');
            ++i;
        } else {
            lines << line;
            line.clear();
        }
    }
    // An empty line at the very end is not kept.
    if (!line.isEmpty()) lines << line;
    return lines;
}

// ---- TmoxCustomMultiLanguage

TmoxCustomMultiLanguage::TmoxCustomMultiLanguage(TComponent* AOwner)
    : TComponent(AOwner), properties_(std::make_unique<TStringList>()) {}

TmoxCustomMultiLanguage::~TmoxCustomMultiLanguage() = default;

// Deactivates while the object is still whole, so CloseSource still runs. A failure is reported
// through the application rather than escaping the destruction.
void TmoxCustomMultiLanguage::BeforeDestruction() {
    try {
        SetActive(false);
    } catch (...) {
        ApplicationHandleException(this);
    }
    TComponent::BeforeDestruction();
}

// While loading, the value is only recorded for Loaded. Otherwise active_ changes only after
// OpenSource or CloseSource returns, so a source that fails to open leaves the component inactive.
void TmoxCustomMultiLanguage::SetActive(bool Value) {
    if (ComponentState() & csLoading) {
        streamedActive_ = Value;
        return;
    }
    if (Value == active_) return;
    if (Value)
        OpenSource();
    else
        CloseSource();
    active_ = Value;
}

void TmoxCustomMultiLanguage::SetProperties(TStrings* Value) {
    properties_->Assign(Value);
}

// Applies the recorded Active once loading ends and, at run time, translates the owner at once. At
// design time an error is reported, not raised, so the form still loads.
void TmoxCustomMultiLanguage::Loaded() {
    TComponent::Loaded();
    try {
        SetActive(streamedActive_);
        if (!(ComponentState() & csDesigning) && active_) Translate();
    } catch (...) {
        if (!(ComponentState() & csDesigning)) throw;
        ApplicationHandleException(this);
    }
}

void TmoxCustomMultiLanguage::Translate() {
    if (Owner()) TranslateObject(Owner());
}

// Activating first opens the source for the lookup. The message itself is the result when nothing
// changes it.
String TmoxCustomMultiLanguage::TranslateMsg(const String& Msg) {
    SetActive(true);
    String result = Msg;
    DoTranslateMsg(Msg, result);
    return result;
}

void TmoxCustomMultiLanguage::DoTranslateMsg(const String& OldMsg, String& NewMsg) {
    NewMsg = OldMsg;
    if (OnTranslateMsg) OnTranslateMsg(this, OldMsg, NewMsg);
}

void TmoxCustomMultiLanguage::DoTranslateProp(const String& PropPath, const String& OldValue,
                                              String& NewValue) {
    NewValue = OldValue;
    if (OnTranslateProp) OnTranslateProp(this, PropPath, OldValue, NewValue);
}

// PropName is empty for a list translated as a whole; its path is then the current path itself,
// such as Form1.Memo1.Lines. A non-empty Properties list acts as a filter: a path missing from it
// keeps its text. An OnTranslatePropString handler takes the place of DoTranslateProp and its
// store lookup.
void TmoxCustomMultiLanguage::DoTranslatePropString(TObject* Instance, const String& PropName,
                                                    String& NewValue, const String& OldValue) {
    const String path = PropName.isEmpty() ? path_ : JoinPath(path_, PropName);
    if (properties_->Count() > 0 && properties_->IndexOf(path) < 0) return;
    if (OnTranslatePropString) {
        OnTranslatePropString(this, Instance, PropName, OldValue, NewValue);
    } else {
        SetActive(true);
        DoTranslateProp(path, OldValue, NewValue);
    }
}

// The first call of a pass, when there is no visited set yet, becomes the root. It creates the
// set, and its leave handler ends the pass; the nested calls share that set and the path.
void TmoxCustomMultiLanguage::TranslateObject(TObject* Object) {
    if (!Object) return;
    SetActive(true);
    const bool isRoot = !visited_;
    if (isRoot) {
        visited_.emplace();
        root_ = Object;
    }
    const qsizetype pathOnEntry = path_.size();
    // Leaving, also on failure: the root call ends the pass, any other takes its name off the path.
    const mox::sysutils::ScopeExit leave([this, isRoot, pathOnEntry] {
        if (isRoot) {
            visited_.reset();
            root_ = nullptr;
            path_.clear();
        } else {
            path_.truncate(pathOnEntry);
        }
    });

    auto* component = dynamic_cast<TComponent*>(Object);
    // An object already visited is left. A component other than the root is walked only once its
    // owner has been visited, so owned components come only through the loop below.
    if (visited_->contains(Object)) return;
    if (component && Object != root_ && !visited_->contains(static_cast<TObject*>(component->Owner())))
        return;
    // The object is marked before its properties are walked, so a reference back to it from below
    // stops at the check above.
    visited_->insert(Object);
    // Unnamed components add nothing to the path.
    if (component && !component->Name().isEmpty()) path_ = JoinPath(path_, component->Name());

    DoTranslateInstance(Object);
    TranslateStringProperties(Object);
    TranslateObjectProperties(Object);
    if (component) {
        // By index: a handler may free or add components while the pass runs.
        for (int i = 0; i < component->ComponentCount(); ++i) {
            TComponent* child = component->Components(i);
            // An unnamed component is skipped together with everything it owns.
            if (!child->Name().isEmpty()) TranslateObject(child);
        }
    }
}

// A string list is translated as one text and a collection item by item. The handler then sees
// every instance, whatever its class.
void TmoxCustomMultiLanguage::DoTranslateInstance(TObject* Instance) {
    if (auto* list = dynamic_cast<TStrings*>(Instance))
        TranslateStrings(list);
    else if (auto* collection = dynamic_cast<TCollection*>(Instance))
        TranslateCollection(collection);
    if (OnTranslatePropInstance) OnTranslatePropInstance(this, Instance);
}

// The list is left untouched when the translation returns the same text.
void TmoxCustomMultiLanguage::TranslateStrings(TStrings* List) {
    const QStringList lines = List->ToQStringList();
    const String oldText = JoinTranslationLines(lines);
    String newText = oldText;
    DoTranslatePropString(List, String(), newText, oldText);
    if (newText == oldText) return;
    const QStringList translated = SplitTranslationLines(newText);
    // The scope guard resumes updates even when setting a line fails.
    List->BeginUpdate();
    const mox::sysutils::ScopeExit endUpdate([&] { List->EndUpdate(); });
    if (translated.size() == List->Count()) {
        // Line by line, so that the objects beside the lines (images, data) stay.
        for (int i = 0; i < translated.size(); ++i)
            List->SetStrings(i, translated[i]);
    } else {
        // A translation with a different number of lines replaces the list, dropping the objects
        // beside the old lines.
        List->Clear();
        List->AddStrings(translated);
    }
}

// Each item is walked under its index, for example Form1.Grid1.Columns.0.Caption.
void TmoxCustomMultiLanguage::TranslateCollection(TCollection* Collection) {
    for (int i = 0; i < Collection->Count(); ++i)
        TranslateBelow(QString::number(i), Collection->Items(i));
}

// The whole previous path comes back afterwards, also on failure.
void TmoxCustomMultiLanguage::TranslateBelow(const String& Part, TObject* Object) {
    const String pathOnEntry = path_;
    path_ = JoinPath(path_, Part);
    const mox::sysutils::ScopeExit restore([&] { path_ = pathOnEntry; });
    TranslateObject(Object);
}

void TmoxCustomMultiLanguage::TranslateStringProperties(TObject* Instance) {
    for (PPropInfo info : GetPropList(Instance, StringKinds)) {
        // Name is skipped: it is the part of the path that identifies a component, not a text.
        if (info->Name().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) continue;
        const String oldValue = GetStrProp(Instance, info);
        String newValue = oldValue;
        DoTranslatePropString(Instance, info->Name(), newValue, oldValue);
        // A property without a setter keeps its text.
        if (newValue != oldValue && info->IsWritable()) SetStrProp(Instance, info, newValue);
    }
}

// Each object held by a published object property is walked under that property's name; empty
// properties are skipped.
void TmoxCustomMultiLanguage::TranslateObjectProperties(TObject* Instance) {
    for (PPropInfo info : GetPropList(Instance, tkClass)) {
        auto* object = dynamic_cast<TPersistent*>(GetObjectProp(Instance, info));
        // Components are reached only as owned components of their owner.
        if (!object || dynamic_cast<TComponent*>(object)) continue;
        TranslateBelow(info->Name(), object);
    }
}

// ---- TmoxMultiLanguage

TmoxMultiLanguage::TmoxMultiLanguage(TComponent* AOwner) : TmoxCustomMultiLanguage(AOwner) {
    // When the settings file closes, the component lets go of its read scope and deactivates.
    link_.OnClose = [this](TObject*) { SettingsFileClosed(); };
}

TmoxMultiLanguage::~TmoxMultiLanguage() {
    // Freed without Free, the base can no longer reach this class's CloseSource.
    try {
        SetActive(false);
    } catch (...) {
        ApplicationHandleException(this);
    }
    // Ends the free notification, so the settings file does not notify this object after it is
    // gone.
    if (appIniFile_) RemoveFreeNotification(appIniFile_);
}

// Uses the settings file's store while a read scope is borrowed from it, else the component's own
// language file; it is none when neither is open.
TCustomIniFile* TmoxMultiLanguage::Store() const {
    if (!borrowed_) return languageFile_.get();
    TmoxAppIniFile* file = link_.AppIniFile();
    return file ? file->IniFile() : nullptr;
}

// Without a settings file, the file named by FileName is read into memory. With one, a read scope
// is held until CloseSource, and borrowed_ records that it must be ended.
void TmoxMultiLanguage::OpenSource() {
    if (!appIniFile_) {
        languageFile_ = std::make_unique<TMemIniFile>(fileName_);
        return;
    }
    if (!appIniFile_->BeginRead()) return;
    borrowed_ = true;
}

// Ending the borrowed scope may close the settings file when it was the last scope.
void TmoxMultiLanguage::CloseSource() {
    if (borrowed_) {
        borrowed_ = false;
        // A settings file that let go of the link already ended every scope.
        if (TmoxAppIniFile* file = link_.AppIniFile()) file->EndRead();
    }
    languageFile_.reset();
}

// borrowed_ is cleared first, so CloseSource does not call EndRead on a settings file that is
// already closing and resets its own counts.
void TmoxMultiLanguage::SettingsFileClosed() {
    borrowed_ = false;
    SetActive(false);
}

// The events, when assigned, take the place of the store.
void TmoxMultiLanguage::DoTranslateMsg(const String& OldMsg, String& NewMsg) {
    // The base calls the handler. Only without one is the message looked up in SMessages under its
    // own text, with the text itself as the default.
    TmoxCustomMultiLanguage::DoTranslateMsg(OldMsg, NewMsg);
    if (!OnTranslateMsg) NewMsg = Lookup(SMessages, OldMsg, OldMsg);
}

void TmoxMultiLanguage::DoTranslateProp(const String& PropPath, const String& OldValue, String& NewValue) {
    // Without a handler, the value is read from STranslations under the property path, such as
    // Form1.Button1.Caption, with the old value as the default.
    TmoxCustomMultiLanguage::DoTranslateProp(PropPath, OldValue, NewValue);
    if (!OnTranslateProp) NewValue = Lookup(STranslations, PropPath, OldValue);
}

// With no store open, every lookup gives Default, so the texts stay untranslated.
String TmoxMultiLanguage::Lookup(const String& Section, const String& Key, const String& Default) const {
    TCustomIniFile* store = Store();
    return store ? store->ReadString(Section, Key, Default) : Default;
}

// A file name replaces any settings file as the source. The component reopens only when it was
// active and the new name is not empty.
void TmoxMultiLanguage::SetFileName(const String& Value) {
    if (ComponentState() & csLoading) {
        fileName_ = Value;
        return;
    }
    if (Value == fileName_) return;
    const bool wasActive = Active();
    SetActive(false);
    fileName_ = Value;
    AttachTo(nullptr);
    if (!Value.isEmpty()) SetActive(wasActive);
}

void TmoxMultiLanguage::SetAppIniFile(TmoxAppIniFile* Value) {
    if (Value == appIniFile_) return;
    // While loading, Active is only recorded: leave the recorded value alone.
    if (ComponentState() & csLoading) {
        // The settings file and the file name are exclusive sources: setting one clears the other.
        fileName_.clear();
        AttachTo(Value);
        return;
    }
    const bool wasActive = Active();
    SetActive(false);
    fileName_.clear();
    AttachTo(Value);
    if (Value) SetActive(wasActive);
}

// Moves the free notification together with the link, so Notification learns when the attached
// settings file is freed.
void TmoxMultiLanguage::AttachTo(TmoxAppIniFile* Value) {
    if (Value == appIniFile_) return;
    if (appIniFile_) RemoveFreeNotification(appIniFile_);
    appIniFile_ = Value;
    link_.SetAppIniFile(Value);
    if (Value) FreeNotification(Value);
}

void TmoxMultiLanguage::Notification(TComponent* AComponent, TOperation Operation) {
    TmoxCustomMultiLanguage::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == appIniFile_) SetAppIniFile(nullptr);
}

// Gives the language file beside the program: for de, that is de.lng in the program's folder.
String LanguageFilePath(const String& Language) {
    return IncludeTrailingPathDelimiter(ExtractFilePath(ProgramFileName())) + Language +
           QStringLiteral(".lng");
}
