// A field holds no value of its own: every read and write goes through its data set
// (GetFieldData, SetFieldData) for the record the data set has current, so one field object serves
// every record. Each typed accessor is a virtual pair that the kinds of field override where they
// have that representation (the base raises "Cannot access field ... as type ..."); while
// OnValidate runs, the field reads as the value being validated.
#include "vcl/db/Field.h"

#include "vcl/db/Consts.h"
#include "vcl/db/DataSet.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace DBConsts;

namespace {
// Entry i names the field type whose ordinal is i, because FieldTypeName indexes this table by
// int(Type); a name added or dropped here shifts every name after it.
const char* const TypeNames[FieldTypeCount] = {
    "Unknown",     "String",    "SmallInt",  "Integer",       "Word",     "Boolean",    "Float",
    "Currency",    "BCD",       "Date",      "Time",          "DateTime", "Bytes",      "VarBytes",
    "AutoInc",     "Blob",      "Memo",      "Graphic",       "FmtMemo",  "ParadoxOle", "dBaseOle",
    "TypedBinary", "Cursor",    "FixedChar", "WideString",    "Largeint", "ADT",        "Array",
    "Reference",   "DataSet",   "OraBlob",   "OraClob",       "Variant",  "Interface",  "IDispatch",
    "Guid",        "TimeStamp", "FMTBcd",    "FixedWideChar", "WideMemo"};
} // namespace

// Ordinals outside the table, negative or at least FieldTypeCount, give "Unknown" instead of
// reading past the end; int 2, for example, gives "SmallInt".
String FieldTypeName(TFieldType Type) {
    const int i = int(Type);
    return i >= 0 && i < FieldTypeCount ? QString::fromLatin1(TypeNames[i]) : QStringLiteral("Unknown");
}

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
    BeforeDestruction();
}

void TField::BeforeDestruction() {
    if (dataSet_) {
        // A field cannot leave an open data set: its records are laid out with the field in them.
        if (dataSet_->Active()) dataSet_->Close();
        // The local copy keeps the data set reachable for DataEvent, whatever Remove does to
        // dataSet_.
        TDataSet* ds = dataSet_;
        ds->fields_->Remove(this);
        ds->DataEvent(deFieldListChange, 0);
    }
    TComponent::BeforeDestruction();
}

// All checks run before anything changes: both data sets must be closed and the name must be free
// in the new one. A raised error therefore leaves the field in its old data set.
void TField::SetDataSet(TDataSet* ADataSet) {
    if (ADataSet == dataSet_) return;
    if (dataSet_) dataSet_->CheckInactive();
    if (ADataSet) {
        ADataSet->CheckInactive();
        ADataSet->fields_->CheckFieldName(fieldName_);
    }
    if (TDataSet* old = dataSet_) {
        old->fields_->Remove(this);
        old->DataEvent(deFieldListChange, 0);
    }
    if (ADataSet) {
        ADataSet->fields_->Add(this);
        ADataSet->DataEvent(deFieldListChange, 0);
    }
}

TComponent* TField::GetParentComponent() const {
    return dataSet_;
}

void TField::SetParentComponent(TComponent* AParent) {
    // While loading, a null parent is ignored, so a streamed field keeps its data set. At other
    // times a null parent, or one that is not a TDataSet (dynamic_cast gives null), detaches the
    // field.
    if (!(ComponentState() & csLoading) || AParent) SetDataSet(dynamic_cast<TDataSet*>(AParent));
}

void TField::CheckInactive() const {
    if (dataSet_) dataSet_->CheckInactive();
}

void TField::SetSize(int Value) {
    CheckInactive();
    size_ = Value;
}

void TField::SetFieldKind(TFieldKind Value) {
    if (fieldKind_ == Value) return;
    CheckInactive();
    fieldKind_ = Value;
}

void TField::SetFieldName(const String& Value) {
    if (Value == fieldName_) return;
    CheckInactive();
    // The duplicate check is skipped for a change of case only, since renaming "id" to "ID" would
    // otherwise find the field itself.
    if (dataSet_ && Value.compare(fieldName_, Qt::CaseInsensitive) != 0)
        dataSet_->fields_->CheckFieldName(Value);
    fieldName_ = Value;
}

void TField::PropertyChanged(bool LayoutAffected) {
    // Closed data sets get no event. Layout changes (label, width, visibility) send
    // deLayoutChange; the rest send deDataSetChange.
    if (dataSet_ && dataSet_->Active())
        dataSet_->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::SetDisplayLabel(const String& Value) {
    // A label equal to the field name is stored as empty. DisplayLabel then keeps following later
    // renames, and IsDisplayLabelStored reports false.
    const String label = Value == fieldName_ ? String() : Value;
    if (label == displayLabel_) return;
    displayLabel_ = label;
    PropertyChanged(true);
}

void TField::SetDisplayWidth(int Value) {
    if (Value == displayWidth_) return;
    displayWidth_ = Value;
    PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
    if (Value == alignment_) return;
    alignment_ = Value;
    PropertyChanged(false);
}

void TField::SetVisible(bool Value) {
    if (Value == visible_) return;
    visible_ = Value;
    PropertyChanged(true);
}

void TField::SetReadOnly(bool Value) {
    if (Value == readOnly_) return;
    readOnly_ = Value;
    PropertyChanged(true);
}

void TField::SetEditMask(const String& Value) {
    editMask_ = Value;
    PropertyChanged(false);
}

int TField::Index() const {
    return dataSet_ ? dataSet_->fields_->IndexOf(this) : -1;
}

void TField::SetIndex(int Value) {
    if (!dataSet_) return;
    const int count = dataSet_->fields_->Count();
    // The position is clamped into the field list: with 5 fields, SetIndex(9) moves the field to 4
    // and SetIndex(-2) moves it to 0.
    if (Value < 0) Value = 0;
    if (Value >= count) Value = count - 1;
    const int current = Index();
    if (current == Value) return;
    dataSet_->fields_->Move(current, Value);
    PropertyChanged(true);
}

void TField::SetLookupDataSet(TDataSet* Value) {
    if (Value == lookupDataSet_) return;
    CheckInactive();
    // The field's own data set cannot be its lookup source. This check raises before the old
    // lookup data set is released.
    if (Value && Value == dataSet_) DatabaseError(QString::fromLatin1(SCircularDataLink), this);
    if (lookupDataSet_) lookupDataSet_->RemoveFreeNotification(this);
    lookupDataSet_ = Value;
    // The free notification moves with the pointer, so Notification can clear lookupDataSet_ when
    // that data set is destroyed.
    if (Value) Value->FreeNotification(this);
}

void TField::SetKeyFields(const String& Value) {
    CheckInactive();
    keyFields_ = Value;
}

void TField::SetLookupKeyFields(const String& Value) {
    CheckInactive();
    lookupKeyFields_ = Value;
}

void TField::SetLookupResultField(const String& Value) {
    CheckInactive();
    lookupResultField_ = Value;
}

void TField::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Clearing the pointer keeps the field from holding a destroyed lookup data set.
    if (Operation == opRemove && AComponent == lookupDataSet_) lookupDataSet_ = nullptr;
}

Variant TField::GetData() const {
    // During Validate the value being validated is returned without consulting the data set, so
    // this works even with no data set. The pointer is only valid for the length of that call.
    if (validating_) return *validateValue_;
    if (!dataSet_) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
    return dataSet_->GetFieldData(const_cast<TField*>(this));
}

void TField::SetData(const Variant& Value) {
    if (!dataSet_) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
    dataSet_->SetFieldData(this, Value);
}

// Both Null and Empty count as no value.
bool TField::IsNull() const {
    const Variant v = GetData();
    return v.IsNull() || v.IsEmpty();
}

Variant TField::OldValue() const {
    if (!dataSet_) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
    return dataSet_->GetOldFieldData(const_cast<TField*>(this));
}

void TField::AccessError(const char* TypeName) const {
    DatabaseErrorFmt(SFieldAccessError, {DisplayName(), QString::fromLatin1(TypeName)});
}

void TField::ValueError() const {
    DatabaseErrorFmt(SFieldValueError, {DisplayName()});
}

// The base has no representation of its own: each kind of field gives the ones it supports.
String TField::GetAsString() const {
    // AccessError is [[noreturn]] and always raises, so these bodies need no return statement.
    AccessError("String");
}
void TField::SetAsStringValue(const String&) {
    AccessError("String");
}
int TField::GetAsInteger() const {
    AccessError("Integer");
}
void TField::SetAsIntegerValue(int) {
    AccessError("Integer");
}
Int64 TField::GetAsLargeInt() const {
    AccessError("Largeint");
}
void TField::SetAsLargeIntValue(Int64) {
    AccessError("Largeint");
}
double TField::GetAsFloat() const {
    AccessError("Float");
}
void TField::SetAsFloatValue(double) {
    AccessError("Float");
}
Currency TField::GetAsCurrency() const {
    AccessError("Currency");
}
void TField::SetAsCurrencyValue(Currency) {
    AccessError("Currency");
}
TDateTime TField::GetAsDateTime() const {
    AccessError("DateTime");
}
void TField::SetAsDateTimeValue(TDateTime) {
    AccessError("DateTime");
}
bool TField::GetAsBoolean() const {
    AccessError("Boolean");
}
void TField::SetAsBooleanValue(bool) {
    AccessError("Boolean");
}

Variant TField::GetAsVariant() const {
    const Variant v = GetData();
    // Empty is turned into Null so callers meet a single kind of missing value.
    return v.IsEmpty() ? Null() : v;
}

void TField::SetAsVariant(const Variant& Value) {
    if (Value.IsNull() || Value.IsEmpty()) {
        Clear();
        return;
    }
    // Non-null values pass through NativeValue, which the base returns unchanged and derived
    // fields may convert or reject, before reaching the record.
    SetData(NativeValue(Value));
}

Variant TField::NativeValue(const Variant& Value) const {
    return Value;
}

void TField::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
        return;
    }
    // Copying goes through AsVariant and SetAsVariant, so the source's value is converted by this
    // field's NativeValue. A null source clears the field; sources that are not fields go to
    // TComponent::Assign.
    if (auto* field = dynamic_cast<TField*>(Source)) {
        SetAsVariant(field->AsVariant());
        return;
    }
    TComponent::Assign(Source);
}

String TField::GetClassText(bool) const {
    return GetAsString();
}

String TField::DisplayText() const {
    // The handler starts from an empty string and fully replaces the class text. A handler that
    // assigns nothing yields empty text. DisplayText passes true, Text passes false.
    if (OnGetText) {
        String text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    return GetClassText(true);
}

String TField::Text() const {
    if (OnGetText) {
        String text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    return GetClassText(false);
}

void TField::SetText(const String& Value) {
    // OnSetText replaces SetAsString entirely; the field is only written if the handler writes it.
    if (OnSetText)
        OnSetText(this, Value);
    else
        SetAsString(Value);
}

void TField::Validate(const Variant& NewValue) {
    if (!OnValidate) return;
    // The handler reads the field as if the new value were already stored.
    const bool wasValidating = validating_;
    // The previous state is saved and restored by ScopeExit. This holds both when the handler
    // raises and for a Validate nested inside another, which gets the outer value back afterwards.
    const Variant* previous = validateValue_;
    validating_ = true;
    validateValue_ = &NewValue;
    const mox::sysutils::ScopeExit restore([&] {
        validating_ = wasValidating;
        validateValue_ = previous;
    });
    OnValidate(this);
}

bool TField::IsValidChar(QChar) const {
    return true;
}

bool TField::CanModify() const {
    // Fields with no data set or with FieldNo 0 (not data) are never modifiable.
    if (!dataSet_ || fieldNo_ <= 0) return false;
    // While keys are being set, only index fields may change, whatever ReadOnly says.
    if (dataSet_->State() == dsSetKey) return isIndexField_;
    return !readOnly_ && dataSet_->CanModify();
}

void TField::FocusControl() {
    if (!dataSet_ || !dataSet_->Active()) return;
    TField* field = this;
    // Receivers get the address of a local TField* as a NativeInt; it is valid only during this
    // DataEvent call.
    dataSet_->DataEvent(deFocusControl, NativeInt(&field));
}

void TField::Change() {
    if (OnChange) OnChange(this);
}


namespace {
// The lookup cache's key: each key value with its type, so that 1 and '1' stay apart.
String LookupKey(const Variant& Keys) {
    String key;
    auto add = [&](const Variant& v) {
        // Each value adds "type:text" followed by the 0x1f separator. Integer 1 and string "1"
        // therefore differ by their type number, and a Null differs from an empty string by type
        // even though both have empty text.
        key += QString::number(v.VarType()) + QLatin1Char(':') + (v.IsNull() || v.IsEmpty() ? String() : VarToStr(v));
        key += QChar(0x1f);
    };
    // Only the first dimension of an array is walked, bounds inclusive; each element becomes one
    // part of the key.
    if (Keys.IsArray())
        for (int i = VarArrayLowBound(Keys, 1); i <= VarArrayHighBound(Keys, 1); ++i)
            add(VarArrayGet(Keys, {i}));
    else
        add(Keys);
    return key;
}
} // namespace

bool TField::CachedLookup(const Variant& Keys, Variant& Value) const {
    const auto it = lookupList_.constFind(LookupKey(Keys));
    // On a miss Value is left untouched and false is returned, so the caller must perform the real
    // lookup.
    if (it == lookupList_.constEnd()) return false;
    Value = it.value();
    return true;
}

void TField::CacheLookup(const Variant& Keys, const Variant& Value) {
    // insert replaces any value already cached for the same key.
    lookupList_.insert(LookupKey(Keys), Value);
}

#include "moc_Field.cpp"
