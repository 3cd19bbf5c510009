/*
 * Writes published properties of one object into a section of an ini store as text, and reads them
 * back. LoadProperty and StoreProperty choose by property kind: simple kinds go through
 * CurrentText and LoadText, and a load uses the current text as the default for a missing key.
 * Object properties become component references written by name, string lists and collections kept
 * in sections of their own, and nested properties. Nested objects get a sub-filer that shares the
 * store, adds one to Depth and has no Root, and recursion stops at MaxNesting levels.
 */
#include "lib/propstore/PropsFiler_p.h"

#include <algorithm>

#include "vcl/SysUtils.h"
#include "vcl/Variants.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {

const String SCount = QStringLiteral("Count");
// The text that marks a cleared reference; loading compares it case-insensitively.
const String SNullReference = QStringLiteral("(null)");
// SubFiler adds one level per nested object, list item or collection item, and objects at this
// depth are neither loaded nor stored.
constexpr int MaxNesting = 16;

// Saved and loaded texts lose surrounding blanks and control characters.
String Clean(const String& Text) { return Trim(Text); }

int FloatDigits(TFloatType Type) {
    // Significant digits for each float type; any other type gets 15.
    switch (Type) {
    case ftSingle: return 7;
    case ftDouble: return 15;
    case ftExtended: return 18;
    case ftComp: return 18;
    case ftCurr: return 19;
    }
    return 15;
}

// Floats are kept with "." whatever the locale.
String FloatText(Extended Value, TFloatType Type) {
    // In a locale whose decimal separator is ",", 1.5 is formatted as "1,5" and saved as "1.5".
    // LoadText turns the "." back into the local separator.
    String text = FloatToStrF(Value, ffGeneral, FloatDigits(Type), 0);
    return text.replace(FormatSettings.DecimalSeparator, u'.');
}

// Separators in a set text such as "[fsBold, fsItalic]".
bool IsSetWordBreak(QChar c) { return c.isSpace() || c == u',' || c == u'[' || c == u']'; }

bool IsComponentClass(PPropInfo PropInfo) {
    // A property without a class type gives false.
    for (const QMetaObject* mo = PropInfo->ClassType(); mo; mo = mo->superClass())
        if (mo == &TComponent::staticMetaObject) return true;
    return false;
}

// The owner's name in a reference text: an owner without a name gives its class name without "T".
String OwnerText(const TComponent* Owner) {
    // An unnamed owner of class TMainForm gives "MainForm".
    if (!Owner->Name().isEmpty()) return Owner->Name();
    String name = Owner->ClassName();
    if (name.startsWith(u'T')) name.remove(0, 1);
    return name;
}

} // namespace

String TPropsFiler::ReadString(const String& ASection, const String& Key, const String& Default) {
    return IniFile->ReadString(ASection, Key, Default);
}

void TPropsFiler::WriteString(const String& ASection, const String& Key, const String& Value) {
    IniFile->WriteString(ASection, Key, Value);
}

void TPropsFiler::EraseSection(const String& ASection) { IniFile->EraseSection(ASection); }

std::unique_ptr<TPropsFiler> TPropsFiler::CreateInfo() const {
    // Only the store and the section are passed on; SubFiler sets the other fields.
    return std::make_unique<TPropsFiler>(IniFile, Section);
}

std::unique_ptr<TPropsFiler> TPropsFiler::SubFiler(TObject* Object, const String& ASection,
                                                   const String& APrefix) const {
    std::unique_ptr<TPropsFiler> filer = CreateInfo();
    filer->Instance = Object;
    filer->Section = ASection;
    filer->Prefix = APrefix;
    // Without a Root, a nested filer leaves any reference stored without an owner as it is.
    filer->Root = nullptr;
    filer->Depth = Depth + 1;
    return filer;
}

bool TPropsFiler::IsFiledKind(TTypeKind Kind) {
    switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkFloat:
    case tkString:
    case tkSet:
    case tkClass:
    case tkWChar:
    case tkLString:
    case tkVariant:
    // Any other kind is neither loaded nor stored.
    case tkInt64: return true;
    default: return false;
    }
}

String TPropsFiler::CurrentText(PPropInfo PropInfo) const {
    switch (PropInfo->Kind()) {
    case tkInteger: return IntToStr(GetOrdProp(Instance, PropInfo));
    case tkInt64: return IntToStr(GetInt64Prop(Instance, PropInfo));
    case tkChar:
    case tkWChar: {
        const Int64 code = GetOrdProp(Instance, PropInfo);
        // A character code of 0 gives empty text, and a set is written with brackets.
        return code == 0 ? String() : String(QChar(char16_t(code)));
    }
    case tkEnumeration: return GetEnumProp(Instance, PropInfo);
    case tkFloat: return FloatText(GetFloatProp(Instance, PropInfo), PropInfo->FloatType());
    case tkString:
    case tkLString: return GetStrProp(Instance, PropInfo);
    case tkSet: return GetSetProp(Instance, PropInfo, true);
    case tkVariant: return VarToStr(GetVariantProp(Instance, PropInfo));
    default: return String();
    }
}

void TPropsFiler::LoadText(PPropInfo PropInfo, const String& Text) {
    switch (PropInfo->Kind()) {
    // Unreadable integer text loads as 0. An unknown enumeration name, an unparseable float or an
    // empty character text leaves the value as it is.
    case tkInteger: SetOrdProp(Instance, PropInfo, StrToIntDef(Text, 0)); break;
    case tkInt64: SetInt64Prop(Instance, PropInfo, StrToInt64Def(Text, 0)); break;
    case tkChar:
    case tkWChar:
        if (!Text.isEmpty()) SetOrdProp(Instance, PropInfo, Text[0].unicode());
        break;
    case tkEnumeration: {
        const int value = GetEnumValue(PropInfo, Text);
        if (value >= 0) SetOrdProp(Instance, PropInfo, value);
        break;
    }
    case tkFloat: {
        Extended value = 0;
        String local = Text;
        local.replace(u'.', FormatSettings.DecimalSeparator);
        if (TryStrToFloat(local, value)) SetFloatProp(Instance, PropInfo, value);
        break;
    }
    case tkString:
    case tkLString: SetStrProp(Instance, PropInfo, Text); break;
    case tkSet: {
        const QMetaEnum& type = PropInfo->Enum();
        int members = 0;
        // Collects each word between separators, and ORs in those that name a member with a value
        // above zero. "[fsBold, fsItalic]" sets both members, while a text with no known word sets
        // the empty set.
        for (qsizetype i = 0; i < Text.size();) {
            if (IsSetWordBreak(Text[i])) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < Text.size() && !IsSetWordBreak(Text[end]))
                ++end;
            const int member = GetEnumValue(type, Text.mid(i, end - i));
            if (member > 0) members |= member;
            i = end;
        }
        SetOrdProp(Instance, PropInfo, members);
        break;
    }
    case tkVariant: SetVariantProp(Instance, PropInfo, Variant(Text)); break;
    default: break;
    }
}

void TPropsFiler::LoadProperty(PPropInfo PropInfo) {
    if (!IsFiledKind(PropInfo->Kind())) return;
    if (PropInfo->Kind() == tkClass) {
        LoadClass(PropInfo);
        return;
    }
    const String current = CurrentText(PropInfo);
    // A variant whose current text is empty is set to an empty string without reading the store.
    if (PropInfo->Kind() == tkVariant && Clean(current).isEmpty()) {
        SetVariantProp(Instance, PropInfo, Variant(String()));
        return;
    }
    // The current text is the default, so a missing key reloads the value the property already
    // has.
    LoadText(PropInfo, Clean(ReadString(Section, GetItemName(PropInfo->Name()), current)));
}

void TPropsFiler::StoreProperty(PPropInfo PropInfo) {
    const TTypeKind kind = PropInfo->Kind();
    if (!IsFiledKind(kind)) return;
    if (kind == tkClass) {
        StoreClass(PropInfo);
        return;
    }
    const String text = Clean(CurrentText(PropInfo));
    // Empty strings and characters are written empty. Other kinds with empty text write nothing,
    // so any key written earlier stays.
    const bool writtenEmpty = kind == tkString || kind == tkLString || kind == tkWChar;
    if (text.isEmpty() && !writtenEmpty) return;
    WriteString(Section, GetItemName(PropInfo->Name()), text);
}

void TPropsFiler::LoadProperties() {
    for (PPropInfo info : GetPropList(Instance, tkProperties)) {
        // A property that fails does not stop the properties after it.
        try {
            LoadProperty(info);
        } catch (...) {
            // A property that cannot take its stored value keeps the one it has.
        }
    }
}

void TPropsFiler::StoreProperties() {
    // There is no guard here: the first property that fails stops the store.
    for (PPropInfo info : GetPropList(Instance, tkProperties))
        StoreProperty(info);
}

void TPropsFiler::LoadClass(PPropInfo PropInfo) {
    // Objects deeper than MaxNesting are skipped. A list keeps its lines in "Section.Name", and a
    // collection keeps its items in "Section.Name". Every object, lists and collections included,
    // then has its own properties filed with the prefix Name in the same section.
    if (Depth >= MaxNesting) return;
    if (IsComponentClass(PropInfo)) {
        LoadReference(PropInfo);
        return;
    }
    QObject* object = GetObjectProp(Instance, PropInfo);
    auto* value = dynamic_cast<TObject*>(object);
    if (!value) return;
    const String name = GetItemName(PropInfo->Name());
    if (auto* strings = dynamic_cast<TStrings*>(value))
        LoadStrings(strings, Section + u'.' + name);
    else if (auto* collection = dynamic_cast<TCollection*>(value))
        LoadCollection(collection, name);
    LoadNested(value, name);
}

void TPropsFiler::StoreClass(PPropInfo PropInfo) {
    if (Depth >= MaxNesting) return;
    if (IsComponentClass(PropInfo)) {
        StoreReference(PropInfo);
        return;
    }
    auto* value = dynamic_cast<TObject*>(GetObjectProp(Instance, PropInfo));
    if (!value) return;
    const String name = GetItemName(PropInfo->Name());
    if (auto* strings = dynamic_cast<TStrings*>(value))
        StoreStrings(strings, Section + u'.' + name);
    else if (auto* collection = dynamic_cast<TCollection*>(value))
        StoreCollection(collection, name);
    StoreNested(value, name);
}

int TPropsFiler::KeysIn(const String& ASection) const {
    TStringList keys;
    IniFile->ReadSection(ASection, &keys);
    return keys.Count();
}

void TPropsFiler::LoadStrings(TStrings* Strings, const String& ListSection) {
    // A missing or non-numeric Count gives 0. A larger Count is bounded by the number of keys in
    // the list's section: Count 1000000 in a section holding 4 keys reads 4 lines. A count of 0
    // leaves the list untouched.
    int count = StrToIntDef(Clean(ReadString(ListSection, SCount, QStringLiteral("0"))), 0);
    // A hand-edited Count far beyond the lines kept would read (and add) empty lines for ever.
    if (count > 0) count = std::min(count, KeysIn(ListSection));
    // A list saved empty is not emptied: a missing list must not wipe the designed lines.
    if (count <= 0) return;
    TStringList lines;
    for (int i = 0; i < count; ++i)
        lines.Add(ReadString(ListSection, QStringLiteral("Item%1").arg(i), String()));
    Strings->Assign(&lines);
}

void TPropsFiler::StoreStrings(TStrings* Strings, const String& ListSection) {
    // Erasing first removes lines kept from an earlier, longer list. An empty list leaves the
    // section empty, and LoadStrings keeps the designed lines when it reads it back.
    EraseSection(ListSection);
    if (Strings->Count() == 0) return;
    WriteString(ListSection, SCount, IntToStr(Strings->Count()));
    for (int i = 0; i < Strings->Count(); ++i)
        WriteString(ListSection, QStringLiteral("Item%1").arg(i), Strings->Strings(i));
}

void TPropsFiler::LoadCollection(TCollection* Collection, const String& Name) {
    const String itemsSection = Section + u'.' + Name;
    // The current item count is the default. A larger stored Count is bounded by the larger of the
    // current count and the keys in the items' section.
    int count =
        StrToIntDef(Clean(ReadString(Section, Name + QStringLiteral(".Count"), IntToStr(Collection->Count()))), 0);
    // Each stored item keeps its values in the items' section: a Count beyond them is a hand-edited
    // one, bounded so that it cannot make millions of items.
    if (count > Collection->Count()) count = std::min(count, std::max(Collection->Count(), KeysIn(itemsSection)));
    Collection->BeginUpdate();
    const mox::sysutils::ScopeExit endUpdate([&] { Collection->EndUpdate(); });
    // A different count clears the collection and adds fresh items: 3 items with a stored Count of
    // 5 become 5 new items, and a stored 0 empties it. An equal count updates the items in place.
    // The ScopeExit pairs EndUpdate with BeginUpdate, even when an item throws.
    const bool rebuild = count != Collection->Count();
    if (rebuild) Collection->Clear();
    for (int i = 0; i < count; ++i) {
        TCollectionItem* item = rebuild ? Collection->Add() : Collection->Items(i);
        SubFiler(item, itemsSection, QStringLiteral("Item%1_").arg(i))->LoadProperties();
    }
}

void TPropsFiler::StoreCollection(TCollection* Collection, const String& Name) {
    const String itemsSection = Section + u'.' + Name;
    // Count goes in the parent section. The items' section is erased so that items removed since
    // the last save do not remain.
    WriteString(Section, Name + QStringLiteral(".Count"), IntToStr(Collection->Count()));
    EraseSection(itemsSection);
    for (int i = 0; i < Collection->Count(); ++i)
        SubFiler(Collection->Items(i), itemsSection, QStringLiteral("Item%1_").arg(i))->StoreProperties();
}

void TPropsFiler::LoadReference(PPropInfo PropInfo) {
    // An empty text leaves the reference as it is, and "(null)" clears it. "Owner.Name" looks up
    // the owner among the global components, and a bare name searches Root. A name that is not
    // found, or a component of the wrong class, sets the reference to null.
    const String text = Clean(ReadString(Section, GetItemName(PropInfo->Name()), String()));
    if (text.isEmpty()) return;
    if (AnsiCompareText(text, SNullReference) == 0) {
        SetObjectProp(Instance, PropInfo, nullptr);
        return;
    }
    const qsizetype dot = text.indexOf(u'.');
    TComponent* owner = nullptr;
    String name = text;
    if (dot >= 0) {
        owner = FindGlobalComponent(text.left(dot));
        name = text.mid(dot + 1);
    } else {
        owner = Root;
    }
    // An owner that cannot be found leaves the reference as it is.
    if (!owner) return;
    TComponent* found = owner->FindComponent(name);
    if (found && PropInfo->ClassType() && !found->metaObject()->inherits(PropInfo->ClassType())) found = nullptr;
    SetObjectProp(Instance, PropInfo, found);
}

void TPropsFiler::StoreReference(PPropInfo PropInfo) {
    auto* component = dynamic_cast<TComponent*>(GetObjectProp(Instance, PropInfo));
    // A cleared reference is written as such: writing nothing would bring the stored one back.
    if (!component) {
        WriteString(Section, GetItemName(PropInfo->Name()), SNullReference);
        return;
    }
    String text = component->Name();
    // A component owned by Root, or owned by nothing, is written by its bare name; any other gets
    // its owner's text and a dot in front.
    if (component->Owner() && component->Owner() != Root) text = OwnerText(component->Owner()) + u'.' + text;
    WriteString(Section, GetItemName(PropInfo->Name()), Clean(text));
}

void TPropsFiler::LoadNested(TObject* Object, const String& Name) {
    // Nested properties stay in the same section, with the property name as their prefix.
    SubFiler(Object, Section, Name)->LoadProperties();
}

void TPropsFiler::StoreNested(TObject* Object, const String& Name) {
    SubFiler(Object, Section, Name)->StoreProperties();
}
