// The storage takes over its owner's events when it is read from the owner's resource: the first
// OnShow (a data module's OnCreate) loads, an allowed close (or else OnDestroy) saves once, and
// each calls the handler it replaced. StoredProps lines are resolved to components once loading is
// done and kept normalized ("Property" for the owner's own); properties load one by one, so that
// one that fails keeps its value, and a "Version" unlike the file's leaves every property as it is.
#include "lib/propstore/PropStorage.h"

#include <exception>

#include "lib/moxConsts.h"
#include "lib/propstore/PropsFiler_p.h"
#include "lib/propstore/SettingsScope_p.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"
#include "vcl/Variants.h"
#include "vcl/classes/Reader.h"
#include "vcl/classes/Writer.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace mox::propstore;

namespace {

// The key in each section that holds the storage's Version: loading compares it before reading any
// property, and saving writes it after all the properties.
const String SVersion = QStringLiteral("Version");

// Whether the object's class is, or derives from, the framework class of that name. The storage
// asks by name so that it stays usable below the forms layer.
bool InheritsFrom(const QObject* Object, const char* ClassName) {
    // Walks the meta-object chain from the object's own class up to the root; a null object has no
    // class and gives false.
    for (const QMetaObject* mo = Object ? Object->metaObject() : nullptr; mo; mo = mo->superClass())
        if (qstrcmp(mo->className(), ClassName) == 0) return true;
    return false;
}

bool IsDataModule(const QObject* Object) { return InheritsFrom(Object, "TDataModule"); }

bool IsFormOrDataModule(const QObject* Object) {
    // A form is recognised by its type, and a data module only by its class name.
    return dynamic_cast<const TCustomForm*>(Object) || IsDataModule(Object);
}

// A StoredProps line: "Component.Property" or "Property" (a property of the owner).
struct TPropPathLine {
    String Component;
    String Property;
    bool HasComponent = false;

    // Splits at the first dot and trims both parts: "Edit1.Text" gives Component "Edit1" and
    // Property "Text"; "Caption" gives no component; "A.B.C" gives Component "A" and Property
    // "B.C".
    explicit TPropPathLine(const String& Line) {
        const qsizetype dot = Line.indexOf(u'.');
        HasComponent = dot >= 0;
        Component = HasComponent ? Line.left(dot).trimmed() : String();
        Property = (HasComponent ? Line.mid(dot + 1) : Line).trimmed();
    }
    // ".Text", "Edit1." and an empty line are invalid; resolving and normalising delete such
    // lines.
    bool Valid() const { return !Property.isEmpty() && (!HasComponent || !Component.isEmpty()); }
};

} // namespace

TmoxPropStorage::TmoxPropStorage(TComponent* AOwner)
    : TComponent(AOwner), storedProps_(new TStringList()), storedValues_(new TStoredValues(this)) {
    storedProps_->setParent(this);
    storedValues_->setParent(this);
    // Changing the list resolves it again. The link's OnLoad and OnSave route the settings file's
    // LoadAll and SaveAll to Load and Save.
    storedProps_->OnChange = [this](TObject* Sender) { StoredPropsChanged(Sender); };
    link_.OnLoad = [this](TObject*) { Load(); };
    link_.OnSave = [this](TObject*) { Save(); };
}

TmoxPropStorage::~TmoxPropStorage() {
    // Unhooking comes first, so the owner no longer calls into a storage being destroyed. The
    // slaves lose their master pointer, so none of them calls RemoveSlave on this storage later.
    UnhookOwner();
    if (master_) master_->RemoveSlave(this);
    master_ = nullptr;
    for (TmoxPropStorage* slave : slaves_)
        slave->master_ = nullptr;
    slaves_.clear();
    storedProps_->OnChange = nullptr;
}

void TmoxPropStorage::SetAppIniFile(TmoxAppIniFile* Value) { link_.SetAppIniFile(Value); }

String TmoxPropStorage::AppSection() const {
    // At design time an empty section stays empty, so the default is neither shown nor stored. At
    // run time an empty section gives DefaultSection.
    if (!appSection_.isEmpty() || ComponentState().testFlag(csDesigning)) return appSection_;
    return DefaultSection();
}

void TmoxPropStorage::SetAppSection(const String& Value) {
    appSection_ = Value;
    // The link keeps only the value as set, never the default.
    link_.Section = Value;
}

String TmoxPropStorage::DefaultSection() const {
    // Examples: an owning form of class TMainForm gives "TMainForm"; a control Panel1 on that form
    // gives "TMainFormPanel1", with no separator; a control without a form gives its parent's name
    // plus its own; a non-control Timer1 owned by the form gives "TMainForm.Timer1"; any other
    // owner gives its own name; no owner gives an empty section.
    const TComponent* owner = Owner();
    if (!owner) return String();
    if (IsFormOrDataModule(owner)) return owner->ClassName();
    if (auto* control = dynamic_cast<const TControl*>(owner)) {
        if (const TCustomForm* form = GetParentForm(control)) return form->ClassName() + owner->Name();
        return (control->Parent() ? control->Parent()->Name() : String()) + owner->Name();
    }
    if (owner->Owner() && IsFormOrDataModule(owner->Owner()))
        return owner->Owner()->ClassName() + u'.' + owner->Name();
    return owner->Name();
}

void TmoxPropStorage::SetMasterStorage(TmoxPropStorage* Value) {
    if (Value == master_) return;
    // Follows the master chain up from the proposed master, and throws if it reaches this storage.
    // For example, when A is B's master, making B A's master throws, and so does making A its own
    // master. The check runs before anything changes, so a throw leaves every link as it was.
    for (TmoxPropStorage* storage = Value; storage; storage = storage->master_)
        if (storage == this) throw EInvalidOp(moxConsts::SCircularLink);
    if (master_) master_->RemoveSlave(this);
    master_ = Value;
    if (master_) master_->AddSlave(this);
}

void TmoxPropStorage::AddSlave(TmoxPropStorage* Slave) {
    // A slave added twice is listed once. The free notification lets Notification drop the slave
    // when it is freed.
    if (slaves_.contains(Slave)) return;
    slaves_.append(Slave);
    FreeNotification(Slave);
}

void TmoxPropStorage::RemoveSlave(TmoxPropStorage* Slave) { slaves_.removeAll(Slave); }

TStrings* TmoxPropStorage::StoredProps() {
    // While the owner is loading, the list is returned as read, because its lines have no
    // components yet.
    if (!OwnerLoading()) NormalizeStoredProps();
    return storedProps_;
}

void TmoxPropStorage::SetStoredProps(TStrings* Value) { storedProps_->Assign(Value); }

void TmoxPropStorage::SetStoredValues(TStoredValues* Value) { storedValues_->Assign(Value); }

bool TmoxPropStorage::OwnerLoading() const {
    if (ComponentState().testFlag(csLoading)) return true;
    return Owner() && Owner()->ComponentState().testFlag(csLoading);
}

void TmoxPropStorage::StoredPropsChanged(TObject*) {
    // resolving_ stops the OnChange calls that SetObjects and Delete raise during resolving from
    // resolving again. While loading, Loaded resolves the list instead.
    if (resolving_ || OwnerLoading()) return;
    ResolveStoredProps();
    for (int i = 0; i < storedProps_->Count(); ++i)
        if (auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i))) component->FreeNotification(this);
}

void TmoxPropStorage::ResolveStoredProps() {
    resolving_ = true;
    const mox::sysutils::ScopeExit restore([&] { resolving_ = false; });
    TComponent* owner = Owner();
    // Walks backwards so that Delete does not shift lines not yet visited. A line without a
    // component names the owner. For example, "Caption" on owner Form1 looks up "Form1";
    // FindComponent does not find it among the owned components, so the case-insensitive name
    // match selects the owner itself. The ScopeExit resets resolving_ even when resolving throws.
    for (int i = storedProps_->Count() - 1; i >= 0; --i) {
        const TPropPathLine line(storedProps_->Strings(i));
        TComponent* component = nullptr;
        if (line.Valid() && owner) {
            const String name = line.HasComponent ? line.Component : owner->Name();
            component = owner->FindComponent(name);
            if (!component && AnsiCompareText(name, owner->Name()) == 0) component = owner;
        }
        if (component)
            storedProps_->SetObjects(i, component);
        else
            storedProps_->Delete(i);
    }
}

void TmoxPropStorage::NormalizeStoredProps() {
    resolving_ = true;
    const mox::sysutils::ScopeExit restore([&] { resolving_ = false; });
    const TComponent* owner = Owner();
    // Lines without a component, or that are invalid, are deleted. The others are rewritten to
    // their component's current name: after Edit1 is renamed NameEdit, "Edit1.Text" becomes
    // "NameEdit.Text", and a line of the owner becomes the bare property name. Only lines whose
    // text differs are set.
    for (int i = storedProps_->Count() - 1; i >= 0; --i) {
        auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i));
        const TPropPathLine line(storedProps_->Strings(i));
        if (!component || !line.Valid()) {
            storedProps_->Delete(i);
            continue;
        }
        const bool ofOwner = owner && AnsiCompareText(component->Name(), owner->Name()) == 0;
        const String text = ofOwner ? line.Property : component->Name() + u'.' + line.Property;
        if (text != storedProps_->Strings(i)) storedProps_->SetStrings(i, text);
    }
}

namespace {
bool SameStoredValues(TStoredValues* A, TStoredValues* B) {
    // Items are compared position by position on their name, variant type and text, so the same
    // values in another order count as different.
    if (A->Count() != B->Count()) return false;
    for (int i = 0; i < A->Count(); ++i) {
        const TStoredValue* a = A->Items(i);
        const TStoredValue* b = B->Items(i);
        if (a->Name() != b->Name() || VarType(a->Value()) != VarType(b->Value()) ||
            VarToStr(a->Value()) != VarToStr(b->Value()))
            return false;
    }
    return true;
}
} // namespace

void TmoxPropStorage::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    auto* ancestor = dynamic_cast<TmoxPropStorage*>(Filer->Ancestor());
    // Without an ancestor the values are always written, even when there are none; with an
    // ancestor they are written only when they differ from the ancestor's.
    const bool hasData = !ancestor || !SameStoredValues(storedValues_, ancestor->storedValues_);
    Filer->DefineProperty(
        QStringLiteral("StoredValues"), [this](TReader* Reader) { Reader->ReadCollection(storedValues_); },
        [this](TWriter* Writer) { Writer->WriteCollection(storedValues_); }, hasData);
}

void TmoxPropStorage::Loaded() {
    TComponent::Loaded();
    // Resolving waits until loading ends, because the components that the lines name may be read
    // after the storage.
    ResolveStoredProps();
    for (int i = 0; i < storedProps_->Count(); ++i)
        if (auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i))) component->FreeNotification(this);
    // Only a storage read from its owner's resource takes over the owner's events; a slave is
    // loaded and saved by its master instead.
    if (!ComponentState().testFlag(csDesigning) && !master_) HookOwner();
}

void TmoxPropStorage::HookOwner() {
    TComponent* owner = Owner();
    // hooked_ prevents a second hook, which would keep this storage's own handlers as the previous
    // ones. An owner that is neither a form nor a data module is not hooked at all. A data module
    // has no close query, so it is saved only from OnDestroy.
    if (hooked_ || !owner) return;
    if (auto* form = dynamic_cast<TCustomForm*>(owner)) {
        savedShow_ = form->OnShow;
        savedCloseQuery_ = form->OnCloseQuery;
        savedDestroy_ = form->OnDestroy;
        form->OnShow = [this](TObject* Sender) { FirstShow(Sender); };
        form->OnCloseQuery = [this](TObject* Sender, bool& CanClose) { CloseQuery(Sender, CanClose); };
        form->OnDestroy = [this](TObject* Sender) { OwnerDestroying(Sender); };
        hooked_ = true;
    } else if (IsDataModule(owner)) {
        // Reached through the published events, so the storage needs nothing of the data module's class.
        savedShow_ = GetMethodProp<TNotifyEvent>(owner, "OnCreate");
        savedDestroy_ = GetMethodProp<TNotifyEvent>(owner, "OnDestroy");
        SetMethodProp(owner, "OnCreate", TNotifyEvent([this](TObject* Sender) { FirstShow(Sender); }));
        SetMethodProp(owner, "OnDestroy", TNotifyEvent([this](TObject* Sender) { OwnerDestroying(Sender); }));
        hooked_ = true;
    }
}

void TmoxPropStorage::UnhookOwner() {
    if (!hooked_) return;
    // The flag is cleared first. A non-form owner reaches the second branch only after it was
    // hooked as a data module, whose two events are put back.
    hooked_ = false;
    TComponent* owner = Owner();
    if (auto* form = dynamic_cast<TCustomForm*>(owner)) {
        form->OnShow = savedShow_;
        form->OnCloseQuery = savedCloseQuery_;
        form->OnDestroy = savedDestroy_;
    } else if (owner) {
        SetMethodProp(owner, "OnCreate", savedShow_);
        SetMethodProp(owner, "OnDestroy", savedDestroy_);
    }
}

void TmoxPropStorage::LoadReportingErrors() {
    // Errors go to the application's exception display instead of out of the owner's event, so the
    // previous handler still runs afterwards.
    try {
        link_.Load();
    } catch (...) {
        ApplicationHandleException(this);
    }
}

void TmoxPropStorage::SaveReportingErrors() {
    try {
        link_.Save();
    } catch (...) {
        ApplicationHandleException(this);
    }
}

void TmoxPropStorage::FirstShow(TObject* Sender) {
    // loaded_ limits loading to the first show. An inactive storage does not set loaded_, so a
    // later show after it becomes active still loads. The previous handler runs after loading and
    // sees the loaded values.
    if (!loaded_ && Active()) {
        loaded_ = true;
        LoadReportingErrors();
    }
    if (savedShow_) savedShow_(Sender);
}

void TmoxPropStorage::CloseQuery(TObject* Sender, bool& CanClose) {
    // The previous handler runs first and may refuse the close; the storage saves only when the
    // close is still allowed and the owner is a form. Every allowed close saves, and saved_ keeps
    // OwnerDestroying from saving again, even when the storage is inactive.
    if (savedCloseQuery_) savedCloseQuery_(Sender, CanClose);
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!CanClose || !form) return;
    // Makes sure the form has its window before its properties are read.
    form->HandleNeeded();
    saved_ = true;
    if (Active()) SaveReportingErrors();
}

void TmoxPropStorage::OwnerDestroying(TObject* Sender) {
    // Saves only when no close query has saved, which for a data module means always.
    if (!saved_) {
        saved_ = true;
        if (Active()) SaveReportingErrors();
    }
    // The previous handler may be the last thing the owner runs: call a copy.
    const TNotifyEvent previous = savedDestroy_;
    if (previous) previous(Sender);
}

void TmoxPropStorage::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Removes every line that names the freed component. resolving_ keeps those deletions from
    // starting StoredPropsChanged.
    if (AComponent == master_) master_ = nullptr;
    if (auto* slave = dynamic_cast<TmoxPropStorage*>(AComponent)) RemoveSlave(slave);
    resolving_ = true;
    for (int i = storedProps_->Count() - 1; i >= 0; --i)
        if (storedProps_->Objects(i) == AComponent) storedProps_->Delete(i);
    resolving_ = false;
}

void TmoxPropStorage::DoLoadValue(TStoredValue* StoredValue, Variant& Value) {
    if (OnLoadValue) OnLoadValue(this, StoredValue, Value);
}

void TmoxPropStorage::DoSaveValue(TStoredValue* StoredValue, Variant& Value) {
    if (OnSaveValue) OnSaveValue(this, StoredValue, Value);
}

void TmoxPropStorage::LoadProperties() {
    InReadScope(AppIniFile(), [&](TCustomIniFile* store) {
        const String section = AppSection();
        // The stored version is read with version_ as its default, so a missing key counts as a
        // match. For example, with Version 2, a missing key reads as 2 and the properties load; a
        // stored 1 returns without loading any property.
        if (store->ReadInteger(section, SVersion, version_) != version_) return;
        NormalizeStoredProps();
        for (int i = 0; i < storedProps_->Count(); ++i) {
            try {
                auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i));
                const TPropPathLine line(storedProps_->Strings(i));
                // Normalising has left only lines with a component; a property the component does
                // not have is skipped.
                PPropInfo info = GetPropInfo(component, line.Property, tkProperties);
                if (!info) continue;
                TPropsFiler filer(store, section);
                filer.Instance = component;
                filer.Root = Owner();
                // The component's name plus "_" keeps the keys of the various components in one
                // section apart.
                filer.Prefix = component->Name() + u'_';
                filer.LoadProperty(info);
            } catch (...) {
                // Each property loads on its own: one that fails keeps its value.
            }
        }
    });
}

void TmoxPropStorage::SaveProperties() {
    InWriteScope(AppIniFile(), [&](TCustomIniFile* store) {
        const String section = AppSection();
        // There is no per-property guard here: a property that fails to save ends the scope before
        // the version is written.
        NormalizeStoredProps();
        for (int i = 0; i < storedProps_->Count(); ++i) {
            auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i));
            const TPropPathLine line(storedProps_->Strings(i));
            PPropInfo info = GetPropInfo(component, line.Property, tkProperties);
            if (!info) continue;
            TPropsFiler filer(store, section);
            filer.Instance = component;
            filer.Root = Owner();
            filer.Prefix = component->Name() + u'_';
            filer.StoreProperty(info);
        }
        store->WriteInteger(section, SVersion, version_);
    });
}

void TmoxPropStorage::Load() {
    // Without a settings file nothing happens. The order is properties, values, OnLoad, then
    // slaves. The slaves are iterated over a copy of the list, and each slave loads through its
    // own link in its own read scope.
    if (!AppIniFile()) return;
    LoadProperties();
    storedValues_->LoadValues();
    if (OnLoad) OnLoad(this);
    for (TmoxPropStorage* slave : QList<TmoxPropStorage*>(slaves_))
        slave->link_.Load();
}

void TmoxPropStorage::Save() {
    if (!AppIniFile()) return;
    // OnSave runs first, so its handler can update the stored values before they are written.
    if (OnSave) OnSave(this);
    // A stored value that cannot be saved must not cost the window its position and "Version":
    // the properties are saved all the same, then the failure is raised.
    std::exception_ptr failure;
    try {
        storedValues_->SaveValues();
    } catch (...) {
        failure = std::current_exception();
    }
    SaveProperties();
    // When the values failed, the failure is raised here, after the properties and version were
    // saved, and the slaves are not saved.
    if (failure) std::rethrow_exception(failure);
    for (TmoxPropStorage* slave : QList<TmoxPropStorage*>(slaves_))
        slave->link_.Save();
}
