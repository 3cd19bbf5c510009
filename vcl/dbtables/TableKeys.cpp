// TTable: search keys, ranges and searching through the database.
#include <algorithm>

#include "vcl/db/Consts.h"
#include "vcl/dbtables/Table.h"

using namespace DBConsts;

namespace {
// True for the string, fixed-char, wide, GUID and memo types, whose NULL the searches below treat
// as the empty text.
bool IsTextType(TFieldType t) {
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid ||
           t == ftMemo || t == ftWideMemo || t == ftFmtMemo;
}

// Types whose stored form is one plain value that SQL compares as the data set does.
bool ComparesExactly(TFieldType t) {
    // Only numeric and text types qualify; any other type makes SearchCondition return false, so
    // Locate and Lookup fall back to the data set's own search.
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return true;
    default:
        return IsTextType(t);
    }
}
} // namespace

// Creates a slot on first use, with one Empty value per column so KeyOf can index Values by column
// number; keyBuffers_ is mutable so the const getters below can create it too.
TTable::TTableBuffer& TTable::KeyBuffer(TKeyIndex Index) const {
    auto& slot = keyBuffers_[size_t(Index)];
    if (!slot) {
        slot = std::make_unique<TTableBuffer>();
        slot->Values.assign(columns_.size(), Variant());
    }
    return *slot;
}

// Finds the key length in one of two ways. With FieldCount set, it takes that many leading order
// fields, capped at the order's length. Otherwise it takes the leading run of order fields whose
// values are not Empty. Example: order (a, b, c), a=1, b Empty, c=3: FieldCount 0 gives a key of a
// only, and FieldCount 2 gives a and b, with b's Empty value as the connection converts it.
std::vector<QVariant> TTable::KeyOf(const TTableBuffer& Buffer) const {
    size_t count = 0;
    if (Buffer.FieldCount > 0) {
        count = std::min(size_t(Buffer.FieldCount), orderFields_.size());
    } else {
        while (count < orderFields_.size() && size_t(orderFields_[count]) < Buffer.Values.size() &&
               !Buffer.Values[size_t(orderFields_[count])].IsEmpty())
            ++count;
    }
    std::vector<QVariant> key;
    // Needs an open cursor: each key value is converted to the database's form by the cursor's
    // connection.
    TDbConnection* c = cursor_->Connection();
    for (size_t k = 0; k < count; ++k) {
        const int column = orderFields_[k];
        const Variant v = size_t(column) < Buffer.Values.size() ? Buffer.Values[size_t(column)] : Variant();
        key.push_back(c->ToDb(v, columns_[size_t(column)].DataType));
    }
    return key;
}

// Refuses an order with no fields. The buffer is copied to savedKey_ before any clearing, and
// keyIndex_ records which buffer the key editing works on.
void TTable::BeginKeyEditing(TKeyIndex Index, bool Clear) {
    CheckBrowseMode();
    if (orderFields_.empty()) DatabaseError(QString::fromLatin1(SNoFieldIndexes), this);
    TTableBuffer& buffer = KeyBuffer(Index);
    savedKey_ = std::make_unique<TTableBuffer>(buffer);
    if (Clear) {
        buffer.Values.assign(columns_.size(), Variant());
        buffer.Exclusive = false;
        buffer.FieldCount = 0;
    }
    keyIndex_ = Index;
    SetState(dsSetKey);
    DataEvent(deDataSetChange, 0);
}

void TTable::EndKeyEditing(bool Commit) {
    // Only a cancelled edit puts the saved copy back; a committed one keeps the new values. Either
    // way the table returns to dsBrowse.
    if (!Commit && savedKey_) KeyBuffer(keyIndex_) = *savedKey_;
    savedKey_.reset();
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
}

void TTable::SetKey() {
    BeginKeyEditing(kiLookup, true);
}

void TTable::EditKey() {
    BeginKeyEditing(kiLookup, false);
}

bool TTable::KeyExclusive() const {
    // While a key is being edited, this reads that key's buffer (the range start after
    // SetRangeStart, say); otherwise it reads the search key.
    return KeyBuffer(State() == dsSetKey ? keyIndex_ : kiLookup).Exclusive;
}

void TTable::SetKeyExclusive(bool Value) {
    KeyBuffer(State() == dsSetKey ? keyIndex_ : kiLookup).Exclusive = Value;
}

int TTable::KeyFieldCount() const {
    return KeyBuffer(State() == dsSetKey ? keyIndex_ : kiLookup).FieldCount;
}

void TTable::SetKeyFieldCount(int Value) {
    // A negative count becomes 0, which makes KeyOf count the leading fields that were given a
    // value.
    KeyBuffer(State() == dsSetKey ? keyIndex_ : kiLookup).FieldCount = std::max(0, Value);
}

bool TTable::GotoKey() {
    CheckBrowseMode();
    const std::vector<QVariant> key = KeyOf(KeyBuffer(kiLookup));
    // With no key fields given a value, it returns false without moving.
    if (key.empty()) return false;
    QStringList conj;
    std::vector<QVariant> binds;
    for (size_t k = 0; k < key.size(); ++k) {
        const String column = cursor_->ColumnSql(orderFields_[k]);
        if (key[k].isNull()) {
            // An empty text key is the empty text: NULL or ''.
            if (IsTextType(columns_[size_t(orderFields_[k])].DataType))
                conj << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
            else
                conj << column + QStringLiteral(" IS NULL");
        } else {
            conj << column + QStringLiteral(" = ?");
            binds.push_back(key[k]);
        }
    }
    // Each key field must equal its value, e.g. key [5, "x"] on order (id, name) gives "id = ? AND
    // name = ?" with binds 5 and "x". No row found leaves the current record in place.
    TCursorRowPtr row = FindRow(conj.join(QStringLiteral(" AND ")), binds);
    if (!row) return false;
    GotoRow(row);
    return true;
}

void TTable::GotoNearest() {
    CheckBrowseMode();
    const TTableBuffer& buffer = KeyBuffer(kiLookup);
    const std::vector<QVariant> key = KeyOf(buffer);
    std::vector<QVariant> binds;
    // The bound is inclusive unless KeyExclusive is set. When no row lies at or after the key, the
    // table moves to the last record.
    const String condition = cursor_->PositionSql(key, true, !buffer.Exclusive, binds);
    TCursorRowPtr row = FindRow(condition, binds);
    if (row)
        GotoRow(row);
    else
        Last();
}

namespace {
// Assigns the key values to the leading index fields of the key being edited; an error ends the
// key editing.
template <class Fields>
void AssignKey(TTable* Table, const QList<Variant>& Values, Fields indexField) {
    // The values are assigned while the table is in dsSetKey. On any exception, Cancel is called
    // before the exception is rethrown, so the table is not left in key editing.
    try {
        for (int i = 0; i < Values.size(); ++i)
            indexField(i)->SetAsVariant(Values[i]);
    } catch (...) {
        Table->Cancel();
        throw;
    }
}
} // namespace

bool TTable::FindKey(const QList<Variant>& KeyValues) {
    CheckBrowseMode();
    SetKey();
    // GotoKey's CheckBrowseMode ends the key editing before the search. Example: FindKey({5}) on
    // order (id) searches for id = 5.
    AssignKey(this, KeyValues, [this](int i) { return IndexFields(i); });
    return GotoKey();
}

void TTable::FindNearest(const QList<Variant>& KeyValues) {
    CheckBrowseMode();
    SetKey();
    AssignKey(this, KeyValues, [this](int i) { return IndexFields(i); });
    GotoNearest();
}

// Ranges

void TTable::SetRangeStart() {
    BeginKeyEditing(kiRangeStart, true);
}

void TTable::SetRangeEnd() {
    BeginKeyEditing(kiRangeEnd, true);
}

void TTable::EditRangeStart() {
    BeginKeyEditing(kiRangeStart, false);
}

void TTable::EditRangeEnd() {
    BeginKeyEditing(kiRangeEnd, false);
}

void TTable::ApplyRange() {
    CheckBrowseMode();
    const TTableBuffer& start = KeyBuffer(kiRangeStart);
    const TTableBuffer& end = KeyBuffer(kiRangeEnd);
    // The bounds being edited are copied into the applied slots, so editing them again changes
    // nothing until the next ApplyRange.
    KeyBuffer(kiCurRangeStart) = start;
    KeyBuffer(kiCurRangeEnd) = end;
    std::vector<QVariant> endKey = KeyOf(end);
    // An empty text key is the empty text, NULL or '': where NULL sorts first, a range ending at it
    // ends after the '' texts.
    if (cursor_->Connection()->NullsSortFirst())
        for (size_t k = 0; k < endKey.size(); ++k)
            if (endKey[k].isNull() && IsTextType(columns_[size_t(orderFields_[k])].DataType))
                endKey[k] = QVariant(QString(QLatin1String("")));
    // Each bound carries its own Exclusive flag; First then moves to the first row inside the
    // range.
    cursor_->SetRange({KeyOf(start), start.Exclusive}, {endKey, end.Exclusive});
    rangeApplied_ = true;
    First();
}

// Only the applied bounds are cleared; kiRangeStart and kiRangeEnd keep their values, so
// EditRangeStart after CancelRange continues from the last bounds edited.
void TTable::DropRange() {
    rangeApplied_ = false;
    cursor_->CancelRange();
    KeyBuffer(kiCurRangeStart).Values.assign(columns_.size(), Variant());
    KeyBuffer(kiCurRangeEnd).Values.assign(columns_.size(), Variant());
}

void TTable::CancelRange() {
    CheckBrowseMode();
    if (!rangeApplied_) return;
    // The bookmark is taken before the range is dropped, so the same row stays current if it can
    // still be read by its key; otherwise the table goes to the first record.
    const TBookmark current = GetBookmark();
    DropRange();
    TCursorRowPtr row = current.isEmpty() ? nullptr : cursor_->ReadByKey(DecodeKey(current));
    if (row)
        GotoRow(row);
    else
        First();
}

void TTable::SetRange(const QList<Variant>& StartValues, const QList<Variant>& EndValues) {
    CheckBrowseMode();
    // Each BeginKeyEditing calls CheckBrowseMode, which ends the previous key editing; ApplyRange
    // does the same for the end bound.
    SetRangeStart();
    AssignKey(this, StartValues, [this](int i) { return IndexFields(i); });
    SetRangeEnd();
    AssignKey(this, EndValues, [this](int i) { return IndexFields(i); });
    ApplyRange();
}

// Searching

bool TTable::SearchCondition(const QList<TField*>& Fields, const Variant& KeyValues, TLocateOptions Options,
                             String& Condition, std::vector<QVariant>& Binds) const {
    // Returning false tells the caller to search through the data set instead of through SQL.
    if (!cursor_) return false;
    TDbConnection* c = cursor_->Connection();
    QStringList conj;
    for (int i = 0; i < Fields.size(); ++i) {
        TField* field = Fields[i];
        // FieldNo counts from 1. Calculated or lookup fields, and fields outside the table's
        // columns, make the caller fall back.
        const int column = field->FieldNo() - 1;
        if (field->FieldKind() != fkData || column < 0 || column >= int(columns_.size())) return false;
        const TFieldType type = columns_[size_t(column)].DataType;
        if (!ComparesExactly(type)) return false;
        Variant wanted = KeyValues;
        if (KeyValues.IsArray()) {
            // An array must hold exactly one value per field; a single value is accepted only with
            // one field. Example: fields "a;b" with values [1, 2] give "a = ? AND b = ?".
            if (VarArrayHighBound(KeyValues, 1) - VarArrayLowBound(KeyValues, 1) + 1 != Fields.size()) return false;
            wanted = VarArrayGet(KeyValues, {VarArrayLowBound(KeyValues, 1) + i});
        } else if (Fields.size() != 1) {
            return false;
        }
        const String sql = cursor_->ColumnSql(column);
        if (IsTextType(type)) {
            // As the data set compares texts: NULL is the empty text; case and partial keys by the
            // locale's rules.
            const String want = wanted.IsNull() || wanted.IsEmpty() ? String() : VarToStr(wanted);
            const bool partial = Options.testFlag(loPartialKey), caseless = Options.testFlag(loCaseInsensitive);
            // An empty partial key adds no term, since every text starts with the empty text. An
            // empty exact key matches NULL or ''.
            if (want.isEmpty()) {
                if (!partial) conj << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(sql);
            } else if (partial && caseless) {
                conj << c->SameTextHeadSql(sql, want, Binds);
            } else if (partial) {
                conj << c->PrefixSql(sql, want, Binds);
            } else if (caseless) {
                conj << c->SameTextSql(sql, want, Binds);
            } else {
                conj << sql + QStringLiteral(" = ?");
                Binds.push_back(QVariant(want));
            }
            continue;
        }
        // A NULL or Empty value for a non-text field matches NULL. Any other value is first
        // converted to the field's native value and then to the database's form.
        if (wanted.IsNull() || wanted.IsEmpty()) {
            conj << sql + QStringLiteral(" IS NULL");
            continue;
        }
        conj << sql + QStringLiteral(" = ?");
        Binds.push_back(c->ToDb(field->NativeValue(wanted), type));
    }
    // The list of terms is empty only when every field got an empty partial key, and then "1 = 1"
    // matches every row. An empty field list returns false and falls back.
    Condition = conj.isEmpty() ? QStringLiteral("1 = 1") : conj.join(QStringLiteral(" AND "));
    return !Fields.isEmpty();
}

bool TTable::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
    CheckBrowseMode();
    const QList<TField*> fields = GetFieldList(KeyFields);
    String condition;
    std::vector<QVariant> binds;
    if (!SearchCondition(fields, KeyValues, Options, condition, binds))
        return TDataSet::Locate(KeyFields, KeyValues, Options);
    TCursorRowPtr row = FindRow(condition, binds);
    if (!row) return false;
    GotoRow(row);
    return true;
}

Variant TTable::Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) {
    CheckBrowseMode();
    const QList<TField*> fields = GetFieldList(KeyFields);
    String condition;
    std::vector<QVariant> binds;
    if (!SearchCondition(fields, KeyValues, {}, condition, binds))
        return TDataSet::Lookup(KeyFields, KeyValues, ResultFields);
    TCursorRowPtr row = FindRow(condition, binds);
    if (!row) return Null();
    // The temporary buffer takes the found row with no edited values, so its fields read what the
    // row holds and not the current record.
    TRecordBuffer* buffer = TempBuffer();
    auto* b = static_cast<TTableBuffer*>(buffer);
    b->Row = row;
    b->Values.clear();
    ClearCalcFields(buffer);
    // Calculated and lookup fields are computed only when a result needs them.
    const QList<TField*> results = GetFieldList(ResultFields);
    if (std::any_of(results.begin(), results.end(), [](TField* f) { return f->FieldKind() != fkData; }))
        GetCalcFields(buffer);
    Variant result;
    // FieldValues reads the result fields with the temporary buffer as the record.
    WithRecord(buffer, [&] { result = FieldValues(ResultFields); });
    return result;
}
