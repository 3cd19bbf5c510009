/*
 * Holds a data set's fields in order and maps each field type to its default field class. TFields
 * stores field pointers and sets each field's dataSet_ as it enters or leaves the list, so a field
 * points at the set only while it is listed. Clear and the destructor free every field still
 * listed. Lookups go by name ignoring case, or by FieldNo among data fields only. A table, filled
 * once on first use, gives each type its class; it is registered at static initialization.
 * ExtractFieldName and FieldNameList split semicolon-separated name lists using 1-based positions.
 */
#include "vcl/db/FieldList.h"

#include "vcl/db/BlobFields.h"
#include "vcl/db/BooleanField.h"
#include "vcl/db/Consts.h"
#include "vcl/db/DataSet.h"
#include "vcl/db/DateTimeFields.h"
#include "vcl/db/NumericFields.h"
#include "vcl/db/StringFields.h"

using namespace DBConsts;

// The list owns its fields: destroying it frees each field still listed.
TFields::~TFields() {
    Clear();
}

TField* TFields::Fields(int Index) const {
    // An index outside 0..Count-1 raises the field-index error instead of reading past the list.
    if (Index < 0 || Index >= fields_.size()) DatabaseError(QString::fromLatin1(SFieldIndexError), dataSet_);
    return fields_[Index];
}

TField* TFields::FindField(const String& FieldName) const {
    // Names compare ignoring case, and the first listed match wins.
    for (TField* f : fields_)
        if (SameFieldName(f->FieldName(), FieldName)) return f;
    return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const {
    TField* f = FindField(FieldName);
    if (!f) DatabaseErrorFmt(SFieldNotFound, {FieldName}, dataSet_);
    return f;
}

TField* TFields::FieldByNumber(int FieldNo) const {
    // Calculated and lookup fields are skipped, so only a data field answers for a record
    // position. Null is returned when none matches.
    for (TField* f : fields_)
        if (f->FieldNo() == FieldNo && f->FieldKind() == fkData) return f;
    return nullptr;
}

void TFields::CheckFieldName(const String& FieldName) const {
    // An empty name always passes, so any number of unnamed fields may sit in the list.
    if (FieldName.isEmpty()) return;
    if (FindField(FieldName)) DatabaseErrorFmt(SDuplicateFieldName, {FieldName}, dataSet_);
}

void TFields::Add(TField* Field) {
    fields_.append(Field);
    // Add checks neither names nor duplicates; CheckFieldName is the separate test for that.
    Field->dataSet_ = dataSet_;
}

void TFields::Remove(TField* Field) {
    // A field that is not in the list keeps its dataSet_ untouched.
    if (fields_.removeOne(Field)) Field->dataSet_ = nullptr;
}

void TFields::Clear() {
    // Each field leaves the list as it is freed; fields owned by a form leave their owner too.
    while (!fields_.isEmpty()) {
        // The field leaves the list before it is freed, so the list never holds a freed pointer.
        // The isEmpty test is repeated on every pass, so it still holds if freeing alters the
        // list.
        TField* f = fields_.takeLast();
        f->dataSet_ = nullptr;
        f->Free();
    }
}

void TFields::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    fields_.move(CurIndex, NewIndex);
}

namespace {
// Unset entries stay empty classes: ftUnknown, ftCursor, ftADT and the other unlisted types.
// Several types share one class, for example ftFixedChar with TStringField, and CreateField then
// sets the definition's type on the field.
TPersistentClass fieldClasses[FieldTypeCount];

void Fill() {
    // Both DefaultFieldClass and RegisterFieldClasses call Fill, so the table is ready whichever
    // of them runs first. The flag keeps the assignments to a single pass.
    static bool filled = false;
    if (filled) return;
    filled = true;
    fieldClasses[ftString] = TPersistentClass::Of<TStringField>();
    fieldClasses[ftSmallint] = TPersistentClass::Of<TSmallintField>();
    fieldClasses[ftInteger] = TPersistentClass::Of<TIntegerField>();
    fieldClasses[ftWord] = TPersistentClass::Of<TWordField>();
    fieldClasses[ftBoolean] = TPersistentClass::Of<TBooleanField>();
    fieldClasses[ftFloat] = TPersistentClass::Of<TFloatField>();
    fieldClasses[ftCurrency] = TPersistentClass::Of<TCurrencyField>();
    fieldClasses[ftBCD] = TPersistentClass::Of<TBCDField>();
    fieldClasses[ftDate] = TPersistentClass::Of<TDateField>();
    fieldClasses[ftTime] = TPersistentClass::Of<TTimeField>();
    fieldClasses[ftDateTime] = TPersistentClass::Of<TDateTimeField>();
    fieldClasses[ftBytes] = TPersistentClass::Of<TBytesField>();
    fieldClasses[ftVarBytes] = TPersistentClass::Of<TVarBytesField>();
    fieldClasses[ftAutoInc] = TPersistentClass::Of<TAutoIncField>();
    fieldClasses[ftBlob] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftMemo] = TPersistentClass::Of<TMemoField>();
    fieldClasses[ftGraphic] = TPersistentClass::Of<TGraphicField>();
    fieldClasses[ftFmtMemo] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftParadoxOle] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftDBaseOle] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftTypedBinary] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftFixedChar] = TPersistentClass::Of<TStringField>();
    fieldClasses[ftWideString] = TPersistentClass::Of<TWideStringField>();
    fieldClasses[ftLargeint] = TPersistentClass::Of<TLargeintField>();
    fieldClasses[ftOraBlob] = TPersistentClass::Of<TBlobField>();
    fieldClasses[ftOraClob] = TPersistentClass::Of<TMemoField>();
    fieldClasses[ftVariant] = TPersistentClass::Of<TVariantField>();
    fieldClasses[ftGuid] = TPersistentClass::Of<TGuidField>();
    fieldClasses[ftTimeStamp] = TPersistentClass::Of<TSQLTimeStampField>();
    fieldClasses[ftFMTBcd] = TPersistentClass::Of<TFMTBCDField>();
    fieldClasses[ftFixedWideChar] = TPersistentClass::Of<TWideStringField>();
    fieldClasses[ftWideMemo] = TPersistentClass::Of<TWideMemoField>();
}

// The comma expression runs the registration while this file's statics are initialized, before any
// lookup by class name.
const bool registered = (RegisterFieldClasses(), true);
} // namespace

TPersistentClass DefaultFieldClass(TFieldType Type) {
    Fill();
    const int i = int(Type);
    // Values outside the enumeration give an empty class instead of a read past the array.
    return i >= 0 && i < FieldTypeCount ? fieldClasses[i] : TPersistentClass();
}

void RegisterFieldClasses() {
    Fill();
    // RegisterClass is called once per filled entry, so a class shared by several types, such as
    // TBlobField with six entries, is passed more than once.
    for (const TPersistentClass& c : fieldClasses)
        if (c) RegisterClass(c);
}

// Pos is 1-based. The scan runs to the next ';' or the end, the text between is trimmed, and Pos
// moves past the ';'. For "A; B" from Pos 1: the scan stops at 2, the name is "A", and Pos becomes
// 3. Then the scan ends at 5, " B" trims to "B", and Pos becomes 5.
String ExtractFieldName(const String& Fields, int& Pos) {
    int i = Pos;
    while (i <= Fields.size() && Fields[i - 1] != u';')
        ++i;
    const String name = Fields.mid(Pos - 1, i - Pos).trimmed();
    if (i <= Fields.size() && Fields[i - 1] == u';') ++i;
    Pos = i;
    return name;
}

QStringList FieldNameList(const String& Fields) {
    QStringList names;
    int pos = 1;
    // The loop ends once Pos passes the end. Empty pieces, as in "A;;B", are dropped, and a
    // trailing ';' adds nothing.
    while (pos <= Fields.size()) {
        const String name = ExtractFieldName(Fields, pos);
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}
