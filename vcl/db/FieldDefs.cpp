/*
 * Keeps a data set's column definitions in an owned collection and turns each one into a field.
 * Every setter stores its value and then reports the edit through Changed(false). Add wraps its
 * four setters in BeginUpdate and EndUpdate, so the edits for one new definition arrive as one
 * batch. Lookups by name ignore case and all go through IndexOf: FindDef returns null on a miss
 * and Find raises. CreateField picks the class for the definition's type, copies the name, size
 * and flags onto the new field and attaches it to the collection's data set.
 */
#include "vcl/db/FieldDefs.h"

#include "vcl/db/Consts.h"
#include "vcl/db/DataSet.h"

using namespace DBConsts;

TFieldDef::TFieldDef(TCollection* Collection) : TCollectionItem(Collection) {}

void TFieldDef::SetName(const String& Value) {
    name_ = Value;
    Changed(false);
}

void TFieldDef::SetDataType(TFieldType Value) {
    dataType_ = Value;
    Changed(false);
}

void TFieldDef::SetSize(int Value) {
    size_ = Value;
    Changed(false);
}

void TFieldDef::SetPrecision(int Value) {
    precision_ = Value;
    Changed(false);
}

void TFieldDef::SetAttributes(TFieldAttributes Value) {
    attributes_ = Value;
    Changed(false);
}

void TFieldDef::SetRequired(bool Value) {
    // Only the faRequired bit flips and the other attributes stay. The change goes through
    // SetAttributes, so it reports one change like any other setter.
    SetAttributes(Value ? attributes_ | faRequired : attributes_ & ~TFieldAttributes(faRequired));
}

TField* TFieldDef::CreateField(TComponent* Owner) {
    // Types with no entry in the default class table, such as ftCursor or ftADT, give an empty
    // class here and end in the type-mismatch error.
    const TPersistentClass fieldClass = DefaultFieldClass(dataType_);
    if (!fieldClass)
        DatabaseErrorFmt(SFieldTypeMismatch,
                         {name_, QStringLiteral("a field class"), FieldTypeName(dataType_)});
    // The new field already belongs to Owner. If any later step throws, the catch frees it and
    // rethrows, so a half-built field never stays with the owner.
    auto* field = static_cast<TField*>(fieldClass.CreateComponent(Owner));
    try {
        field->SetFieldName(name_);
        // A class that serves several types (BLOBs, fixed strings) takes the definition's.
        if (field->DataType() != dataType_) field->SetDataType(dataType_);
        // Only these types take the definition's size. For the others the field keeps the size its
        // class sets; an ftInteger definition of size 10, for example, does not pass 10 on.
        if (field->DataType() == ftString || field->DataType() == ftFixedChar ||
            field->DataType() == ftWideString || field->DataType() == ftFixedWideChar ||
            field->DataType() == ftGuid || field->DataType() == ftBytes || field->DataType() == ftVarBytes ||
            field->DataType() == ftBCD || field->DataType() == ftFMTBcd)
            field->SetSizeValue(size_);
        field->SetRequired(Required());
        if (attributes_.testFlag(faReadonly)) field->SetReadOnly(true);
        if (attributes_.testFlag(faHiddenCol)) field->SetVisible(false);
        // The field joins a data set only when the collection is a TFieldDefs; otherwise it stays
        // unattached.
        if (auto* defs = dynamic_cast<TFieldDefs*>(Collection())) field->SetDataSet(defs->DataSet());
    } catch (...) {
        field->Free();
        throw;
    }
    return field;
}

void TFieldDef::Assign(TPersistent* Source) {
    // Copies every field of the source, including the internal-calculation flag that has no setter
    // reporting a change, and then reports one change for all of them.
    if (auto* def = dynamic_cast<TFieldDef*>(Source)) {
        name_ = def->name_;
        dataType_ = def->dataType_;
        size_ = def->size_;
        precision_ = def->precision_;
        attributes_ = def->attributes_;
        internalCalc_ = def->internalCalc_;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

TFieldDefs::TFieldDefs(TDataSet* ADataSet)
    : TOwnedCollection(ADataSet, TCollectionItemClass::Of<TFieldDef>()), dataSet_(ADataSet) {}

TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, int Size, bool Required) {
    // Add rejects an empty name, and a name already present in any case: "ID" clashes with "id".
    if (Name.isEmpty()) DatabaseError(QString::fromLatin1(SFieldNameMissing), dataSet_);
    if (IndexOf(Name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {Name}, dataSet_);
    TFieldDef* def = AddFieldDef();
    // The item already exists at this point. The update bracket only groups the four setter
    // notifications.
    BeginUpdate();
    def->SetName(Name);
    def->SetDataType(DataType);
    def->SetSize(Size);
    def->SetRequired(Required);
    EndUpdate();
    return def;
}

int TFieldDefs::IndexOf(const String& Name) const {
    // Linear search in which the first match wins; -1 means the name is absent.
    for (int i = 0; i < Count(); ++i)
        if (SameFieldName(Items(i)->Name(), Name)) return i;
    return -1;
}

TFieldDef* TFieldDefs::FindDef(const String& Name) const {
    const int i = IndexOf(Name);
    return i >= 0 ? Items(i) : nullptr;
}

TFieldDef* TFieldDefs::Find(const String& Name) const {
    TFieldDef* def = FindDef(Name);
    if (!def) DatabaseErrorFmt(SFieldNotFound, {Name}, dataSet_);
    return def;
}

void TFieldDefs::Update() {
    // Nothing here sets the flag to true; only SetUpdated changes it. The data set is asked to
    // read again each time until someone marks the definitions current.
    if (!updated_ && dataSet_) dataSet_->InitFieldDefs();
}
