// TTable: opening, the records and their values, posting and deleting.
#include "vcl/dbtables/Table.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <utility>

#include "vcl/db/Consts.h"
#include "vcl/dbtables/ConditionSql.h"
#include "vcl/dbtables/Database.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace DBConsts;

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner), indexDefs_(new TIndexDefs(this)) {}

// Closing first drops the cursor before the database it reads through; the release after it also
// lets go of a database that a read of definitions left held while the table was closed.
TTable::~TTable() {
    if (Active()) Close();
    ReleaseDatabase();
    delete indexDefs_;
}

// Properties

void TTable::SetDatabaseName(const String& Value) {
    // Setting the same name again keeps the definitions; a new name is allowed only on a closed
    // table and marks the index and field definitions out of date, so the next read fetches them
    // from the new table.
    if (Value == databaseName_) return;
    CheckInactive();
    databaseName_ = Value;
    indexDefs_->SetUpdated(false);
    FieldDefs()->SetUpdated(false);
}

void TTable::SetTableName(const String& Value) {
    if (Value == tableName_) return;
    CheckInactive();
    tableName_ = Value;
    indexDefs_->SetUpdated(false);
    FieldDefs()->SetUpdated(false);
}

// Like the names, read-only can change only while the table is closed, since the open cursor was
// built under the old setting.
void TTable::SetReadOnly(bool Value) {
    if (Value == readOnly_) return;
    CheckInactive();
    readOnly_ = Value;
}

void TTable::SetIndexDefs(TIndexDefs* Value) {
    indexDefs_->Assign(Value);
}

// A closed table answers from the property alone; an open one also refuses writing when its
// connection is read-only.
bool TTable::GetCanModify() const {
    return !readOnly_ && !(cursor_ && cursor_->Connection()->ReadOnly());
}

// The database and the schema

TDbConnection* TTable::OpenConnection() {
    // A database found or made by an earlier call is reused, so repeated calls share one
    // connection.
    if (database_) return database_->Connection();
    if (databaseName_.isEmpty()) DatabaseError(QString::fromLatin1(SDatabaseNameMissing), this);
    // A database component registered under the name takes precedence over reading the name as an
    // alias or a path.
    TDatabase* db = TDatabase::FindDatabase(databaseName_);
    if (!db) {
        // A name no database component carries is an alias, or the path of a database file.
        ownDatabase_ = std::make_unique<TDatabase>(nullptr);
        // Example: "data/shop" or "Shop.SQLite3" counts as a path and opens with the SQLITE driver
        // and a PATH parameter; "Shop" is taken as an alias.
        const bool isPath = databaseName_.contains(QLatin1Char('/')) ||
                            databaseName_.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive) ||
                            databaseName_.endsWith(QLatin1String(".sqlite3"), Qt::CaseInsensitive);
        if (isPath) {
            ownDatabase_->SetDriverName(QStringLiteral("SQLITE"));
            ownDatabase_->Params()->Add(QStringLiteral("PATH=") + databaseName_);
        } else {
            ownDatabase_->SetAliasName(databaseName_);
        }
        db = ownDatabase_.get();
    }
    // If opening fails, the database made here is dropped and database_ stays unset, so a later
    // call starts over.
    try {
        db->Open();
    } catch (...) {
        ownDatabase_.reset();
        throw;
    }
    // The table registers as a client only once the database is open; ReleaseDatabase undoes this.
    database_ = db;
    database_->RegisterClient(this);
    return database_->Connection();
}

void TTable::ReleaseDatabase() {
    if (database_) database_->UnregisterClient(this);
    database_ = nullptr;
    ownDatabase_.reset();
}

// Example: " Orders.DB " gives "Orders"; a name without the suffix is only trimmed.
String TTable::PhysicalTableName() const {
    String name = tableName_.trimmed();
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

// Columns, indexes and the row identity come from one schema call; no columns means the table is
// missing, and no identity is refused because bookmarks, updates and deletes all find rows by it.
void TTable::ReadSchema(TDbConnection* Connection) {
    if (tableName_.trimmed().isEmpty()) DatabaseError(QString::fromLatin1(SNoTableName), this);
    TDbTableSchema schema = Connection->TableSchema(PhysicalTableName());
    columns_ = std::move(schema.Columns);
    if (columns_.empty()) DatabaseErrorFmt(STableNotFound, {tableName_}, this);
    openingIndexes_ = std::move(schema.Indexes);
    identity_ = std::move(schema.Identity);
    if (identity_.isEmpty()) DatabaseErrorFmt(SNoRowIdentity, {tableName_}, this);
}

// Reading the definitions of a closed table connects for the time it takes.
void TTable::InternalInitFieldDefs() {
    // Opening has just read the schema.
    if (!cursor_ && State() != dsOpening) {
        // The ScopeExit releases the database only when this call connected, even if ReadSchema
        // throws; a database already held stays held.
        const bool hadDatabase = database_ != nullptr;
        const mox::sysutils::ScopeExit release([&] {
            if (!hadDatabase) ReleaseDatabase();
        });
        ReadSchema(OpenConnection());
    }
    // Field definitions follow the column order, so FieldNo - 1 is the index into columns_ that
    // the read and write methods use.
    FieldDefs()->Clear();
    for (const TDbColumnInfo& c : columns_)
        FieldDefs()->Add(c.Name, c.DataType, c.Size, c.Required);
}

void TTable::UpdateIndexDefs() {
    // std::exchange moves the indexes read at opening out and leaves openingIndexes_ empty.
    if (State() == dsOpening) {
        // Opening has just read them with the rest of the schema; they are not needed after.
        UpdateIndexDefsFrom(std::exchange(openingIndexes_, {}));
        return;
    }
    // The connection is released on error, and on success too unless the table is open, but only
    // when this call made it.
    const bool hadDatabase = database_ != nullptr;
    std::vector<TDbIndexInfo> indexes;
    try {
        TDbConnection* c = OpenConnection();
        if (tableName_.trimmed().isEmpty()) DatabaseError(QString::fromLatin1(SNoTableName), this);
        indexes = c->Indexes(PhysicalTableName());
    } catch (...) {
        if (!hadDatabase) ReleaseDatabase();
        throw;
    }
    if (!hadDatabase && !cursor_) ReleaseDatabase();
    UpdateIndexDefsFrom(indexes);
}

// Primary implies unique. Example: fields A;B both descending give ixDescending and no DescFields;
// only B descending gives DescFields "B".
void TTable::UpdateIndexDefsFrom(const std::vector<TDbIndexInfo>& Indexes) {
    indexDefs_->BeginUpdate();
    indexDefs_->Clear();
    for (const TDbIndexInfo& index : Indexes) {
        TIndexOptions options;
        if (index.Primary) options |= ixPrimary;
        if (index.Unique || index.Primary) options |= ixUnique;
        QStringList desc;
        for (int i = 0; i < index.Fields.size(); ++i)
            if (index.Descending.value(i)) desc << index.Fields[i];
        if (!desc.isEmpty() && desc.size() == index.Fields.size()) options |= ixDescending;
        TIndexDef* def = indexDefs_->AddIndexDef();
        def->SetName(index.Name);
        def->SetFields(index.Fields.join(QLatin1Char(';')));
        def->SetOptions(options);
        if (!(options & ixDescending)) def->SetDescFields(desc.join(QLatin1Char(';')));
    }
    indexDefs_->EndUpdate();
    // Marking the definitions current keeps Update() in GetIndexNames from reading them again.
    indexDefs_->SetUpdated(true);
}

// Update rereads the definitions when they are marked out of date; indexes without a name are left
// out of the list.
void TTable::GetIndexNames(TStrings* List) {
    indexDefs_->Update();
    List->Clear();
    for (int i = 0; i < indexDefs_->Count(); ++i)
        if (!indexDefs_->Items(i)->Name().isEmpty()) List->Add(indexDefs_->Items(i)->Name());
}

// Field definitions read the columns just loaded because the state is dsOpening; ApplyOrder comes
// last, needing both the index definitions and the cursor built from the same columns and
// identity.
void TTable::InternalOpen() {
    TDbConnection* connection = OpenConnection();
    ReadSchema(connection);
    InitFieldDefs();
    UpdateIndexDefs();
    cursor_ = std::make_unique<TKeysetCursor>(connection, PhysicalTableName(), columns_, identity_);
    // Key buffers, the saved key and the range belong to an earlier cursor and mean nothing to
    // this one.
    for (auto& b : keyBuffers_)
        b.reset();
    savedKey_.reset();
    rangeApplied_ = false;
    ApplyOrder();
}

// The cursor goes before the database so it never outlives its connection.
void TTable::InternalClose() {
    cursor_.reset();
    for (auto& b : keyBuffers_)
        b.reset();
    savedKey_.reset();
    orderFields_.clear();
    rangeApplied_ = false;
    ReleaseDatabase();
}

// The order

void TTable::ApplyOrder() {
    // IndexFieldNames takes precedence over IndexName; with neither, the primary index gives the
    // order, and with no primary index the cursor gets an empty order.
    std::vector<TOrderColumn> order;
    std::vector<int> fields;
    QStringList names;
    // Names match case-insensitively; an unknown name raises SFieldNotFound, which aborts the
    // whole change.
    auto columnOf = [this](const String& name) {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        DatabaseErrorFmt(SFieldNotFound, {name}, this);
    };
    if (!indexFieldNames_.trimmed().isEmpty()) {
        const QStringList list = FieldNameList(indexFieldNames_);
        // Field names that are exactly an index's fields take that index's directions (a search by
        // a descending index keeps its order); any other list is ascending.
        TIndexDef* matching = nullptr;
        // Example: with an index on A;B descending, "a;b" sorts both descending, but "b;a" finds
        // no index and sorts ascending.
        for (int i = 0; i < indexDefs_->Count() && !matching; ++i) {
            const QStringList indexFields = FieldNameList(indexDefs_->Items(i)->Fields());
            bool same = indexFields.size() == list.size();
            for (qsizetype k = 0; same && k < list.size(); ++k)
                same = indexFields[k].compare(list[k], Qt::CaseInsensitive) == 0;
            if (same) matching = indexDefs_->Items(i);
        }
        for (int k = 0; k < list.size(); ++k) {
            const int c = columnOf(list[k]);
            order.push_back({c, matching && matching->IsDescending(k), columns_[size_t(c)].Required});
            fields.push_back(c);
            names << list[k];
        }
    } else {
        TIndexDef* def = nullptr;
        if (indexName_.isEmpty()) {
            for (int i = 0; i < indexDefs_->Count() && !def; ++i)
                if (indexDefs_->Items(i)->Options() & ixPrimary) def = indexDefs_->Items(i);
        } else {
            def = indexDefs_->Find(indexName_);
        }
        if (def) {
            const QStringList list = FieldNameList(def->Fields());
            for (int k = 0; k < list.size(); ++k) {
                const int c = columnOf(list[k]);
                order.push_back({c, def->IsDescending(k), columns_[size_t(c)].Required});
                fields.push_back(c);
                names << list[k];
            }
        }
    }
    // orderFields_ serves IndexFields and the SetKey check in SetFieldData; SetFieldIndexFlags
    // marks those fields by name.
    cursor_->SetOrder(order);
    orderFields_ = fields;
    SetFieldIndexFlags(names);
}

void TTable::ChangeOrder(const std::function<void()>& Change) {
    // A closed table only stores the new names; opening applies them.
    if (!Active()) {
        Change();
        return;
    }
    // The old names, order and current bookmark are kept before the change so it can be undone and
    // the record found again.
    CheckBrowseMode();
    const String oldName = indexName_, oldFields = indexFieldNames_;
    const std::vector<TOrderColumn> oldOrder = cursor_->Order();
    const TBookmark current = GetBookmark();
    Change();
    try {
        ApplyOrder();
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFields;
        ApplyOrder();
        throw;
    }
    // A range is kept only where the new order begins with the columns it bounds; over other
    // columns its values would mean something else.
    if (rangeApplied_) {
        // Example: a range bounding column A under order A,B stays when the order becomes A,C, and
        // is dropped for B,A or for A descending.
        const size_t width = cursor_->RangeWidth();
        const std::vector<TOrderColumn>& order = cursor_->Order();
        bool same = order.size() >= width && oldOrder.size() >= width;
        for (size_t i = 0; same && i < width; ++i)
            same = order[i].Column == oldOrder[i].Column && order[i].Descending == oldOrder[i].Descending;
        if (!same) DropRange();
    }
    // The current record stays current in the new order.
    TCursorRowPtr row = current.isEmpty() ? nullptr : cursor_->ReadByKey(DecodeKey(current));
    if (row)
        GotoRow(row);
    else
        First();
}

void TTable::SetIndexName(const String& Value) {
    // The same index name is ignored only when no field names override it; otherwise setting it
    // clears the field names and reorders.
    if (Value == indexName_ && indexFieldNames_.isEmpty()) return;
    ChangeOrder([&] {
        indexName_ = Value;
        indexFieldNames_.clear();
    });
}

void TTable::SetIndexFieldNames(const String& Value) {
    // Example: setting empty field names while an index name is set is ignored, so it does not
    // clear that index name.
    if (Value == indexFieldNames_ && (indexName_.isEmpty() || Value.isEmpty())) return;
    ChangeOrder([&] {
        indexFieldNames_ = Value;
        indexName_.clear();
    });
}

// Index counts the order's fields from 0 and maps through orderFields_ to the column's name.
TField* TTable::IndexFields(int Index) const {
    if (Index < 0 || Index >= int(orderFields_.size())) DatabaseError(QString::fromLatin1(SFieldIndexError), this);
    return FieldByName(columns_[size_t(orderFields_[size_t(Index)])].Name);
}

// The record is centred in the buffers, with the scroll events on either side as for any move.
void TTable::GotoRow(const TCursorRowPtr& Row) {
    DoBeforeScroll();
    cursor_->Place(Row);
    Resync(rmExact | rmCenter);
    DoAfterScroll();
}

// Bookmarks: the row's identity. A single whole-number identity is kept as eight bytes that sort as
// the numbers do; any other as the values' serialised form.

TBookmark TTable::EncodeKey(const std::vector<QVariant>& Key) const {
    // Flipping the top bit makes the big-endian bytes sort as signed numbers: -1 becomes
    // 7FFFFFFFFFFFFFFF and 5 becomes 8000000000000005, so -1 sorts first.
    if (Key.size() == 1 && Key[0].typeId() == QMetaType::LongLong) {
        TBookmark b(8, Qt::Uninitialized);
        qToBigEndian(quint64(Key[0].toLongLong()) ^ (quint64(1) << 63), b.data());
        return b;
    }
    // Any other key is written as a count followed by each value.
    TBookmark b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out << quint32(Key.size());
    for (const QVariant& v : Key)
        out << v;
    return b;
}

std::vector<QVariant> TTable::DecodeKey(const TBookmark& Bookmark) const {
    if (!cursor_) return {};
    const size_t want = cursor_->KeyColumns().size();
    // Eight bytes with one key column are read as the integer form; a count that differs from the
    // cursor's key columns, or a read error, gives an empty key.
    if (Bookmark.size() == 8 && want == 1)
        return {QVariant(qlonglong(qFromBigEndian<quint64>(Bookmark.constData()) ^ (quint64(1) << 63)))};
    QDataStream in(Bookmark);
    quint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok || n != want) return {};
    std::vector<QVariant> key;
    for (quint32 i = 0; i < n; ++i) {
        QVariant v;
        in >> v;
        if (in.status() != QDataStream::Ok) return {};
        key.push_back(v);
    }
    return key;
}

// A bookmark is valid only while its row can still be read by its key.
bool TTable::BookmarkValid(const TBookmark& Bookmark) const {
    if (!cursor_ || Bookmark.isEmpty()) return false;
    return cursor_->ReadByKey(DecodeKey(Bookmark)) != nullptr;
}

int TTable::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
    // The base comparison answers when the table is closed, a bookmark is empty or either row is
    // gone; otherwise rows compare by the cursor's current order.
    if (!cursor_ || Bookmark1.isEmpty() || Bookmark2.isEmpty()) return TDataSet::CompareBookmarks(Bookmark1, Bookmark2);
    if (Bookmark1 == Bookmark2) return 0;
    const TCursorRowPtr a = cursor_->ReadByKey(DecodeKey(Bookmark1));
    const TCursorRowPtr b = cursor_->ReadByKey(DecodeKey(Bookmark2));
    if (!a || !b) return TDataSet::CompareBookmarks(Bookmark1, Bookmark2);
    return cursor_->CompareRows(*a, *b);
}

// The records

TGetResult TTable::GetRecord(TRecordBuffer* Buffer, TGetMode GetMode, bool) {
    // The buffer keeps only the row; clearing Values and Position makes every field read from that
    // row, not from values written into this buffer earlier.
    TCursorRowPtr row;
    switch (GetMode) {
    case gmNext:
        row = cursor_->Next();
        if (!row) return grEOF;
        break;
    case gmPrior:
        row = cursor_->Prior();
        if (!row) return grBOF;
        break;
    case gmCurrent:
        row = cursor_->Current();
        if (!row) return grError;
        break;
    }
    auto* b = static_cast<TTableBuffer*>(Buffer);
    b->Row = std::move(row);
    b->Values.clear();
    b->Position.clear();
    return grOK;
}

void TTable::InternalFirst() {
    cursor_->First();
}

void TTable::InternalLast() {
    cursor_->Last();
}

// A buffer with only bookmark data is looked up by key and placed only if the row still exists;
// otherwise the cursor stays.
void TTable::InternalSetToRecord(TRecordBuffer* Buffer) {
    auto* b = static_cast<TTableBuffer*>(Buffer);
    if (b->Row) {
        cursor_->SetTo(b->Row);
    } else if (!b->Position.isEmpty()) {
        if (TCursorRowPtr row = cursor_->ReadByKey(DecodeKey(b->Position))) cursor_->Place(row);
    }
}

void TTable::InternalGotoBookmark(const TBookmark& Bookmark) {
    TCursorRowPtr row = cursor_->ReadByKey(DecodeKey(Bookmark));
    if (!row) DatabaseError(QString::fromLatin1(SRecordNotFound), this);
    cursor_->Place(row);
}

TBookmark TTable::GetBookmarkData(const TRecordBuffer* Buffer) const {
    const auto* b = static_cast<const TTableBuffer*>(Buffer);
    // A buffer with a row gives its key; one without gives the position set by SetBookmarkData.
    return b->Row ? EncodeKey(cursor_->KeyOf(*b->Row)) : b->Position;
}

void TTable::SetBookmarkData(TRecordBuffer* Buffer, const TBookmark& Bookmark) {
    static_cast<TTableBuffer*>(Buffer)->Position = Bookmark;
}

void TTable::InternalInitRecord(TRecordBuffer* Buffer) {
    auto* b = static_cast<TTableBuffer*>(Buffer);
    // Key buffers get empty values, so key fields not set stay apart from fields set to null; a
    // record buffer gets nulls and loses its row and position, as a new record.
    if (State() == dsSetKey) {
        b->Values.assign(columns_.size(), Variant());
        return;
    }
    b->Row.reset();
    b->Values.assign(columns_.size(), Null());
    b->Position.clear();
}

// Numbers read as numbers without a detour through text or QVariant: scans read mostly these.
Variant TTable::ValueOf(const TCursorRow& Row, int Column) const {
    const TFieldType type = columns_[size_t(Column)].DataType;
    // NoteRead lets the cursor know which columns are used.
    cursor_->NoteRead(Column);
    TDbRow::Kind kind = Row.KindOf(Column);
    if (kind == TDbRow::Unread) {
        // The page left the column out; the values read stay as they are, only the rest is added.
        cursor_->Complete(const_cast<TCursorRow&>(Row));
        kind = Row.KindOf(Column);
    }
    // Float and currency read as reals skip the connection's conversion; every other value goes
    // through FromDb.
    if (kind == TDbRow::Real) {
        if (type == ftFloat) return Variant(Row.RealValue(Column));
        if (type == ftCurrency) return Variant(Currency(Row.RealValue(Column)));
    }
    return cursor_->Connection()->FromDb(Row.Value(Column), type);
}

Variant TTable::FieldValueOf(const TTableBuffer& Buffer, int Column) const {
    // An empty entry in Values means not written, so the value comes from the row; with neither,
    // the field is null.
    if (size_t(Column) < Buffer.Values.size() && !Buffer.Values[size_t(Column)].IsEmpty())
        return Buffer.Values[size_t(Column)];
    if (Buffer.Row && cursor_)
        return ValueOf(*Buffer.Row, Column);
    return Null();
}

Variant TTable::ReadFieldData(TField* Field, const TRecordBuffer* Buffer) const {
    // FieldNo counts from 1; a field outside the columns reads as null.
    const int column = Field->FieldNo() - 1;
    if (column < 0 || column >= int(columns_.size())) return Null();
    return FieldValueOf(*static_cast<const TTableBuffer*>(Buffer), column);
}

void TTable::WriteFieldData(TField* Field, TRecordBuffer* Buffer, const Variant& Value) {
    const int column = Field->FieldNo() - 1;
    if (column < 0 || column >= int(columns_.size())) DatabaseErrorFmt(SFieldNotFound, {Field->DisplayName()}, this);
    auto* b = static_cast<TTableBuffer*>(Buffer);
    // GetRecord may have cleared Values, so it grows to the column count first; an empty value is
    // stored as null so it counts as written.
    if (b->Values.size() < columns_.size()) b->Values.resize(columns_.size());
    b->Values[size_t(column)] = Value.IsEmpty() ? Null() : Value;
}

Variant TTable::GetOldFieldData(TField* Field) const {
    const auto* b = static_cast<const TTableBuffer*>(ActiveBuffer());
    const int column = Field->FieldNo() - 1;
    // The old value is the row as read, not the edited values; without a row the base answer is
    // used.
    if (!b || !b->Row || column < 0 || column >= int(columns_.size())) return TDataSet::GetOldFieldData(Field);
    return ValueOf(*b->Row, column);
}

TRecordBuffer* TTable::GetActiveRecBuf() const {
    // In SetKey state, field writes and reads go to the key buffer chosen by keyIndex_.
    if (State() == dsSetKey) return &KeyBuffer(keyIndex_);
    return TDataSet::GetActiveRecBuf();
}

void TTable::SetFieldData(TField* Field, const Variant& Value) {
    // Example: with order A,B, setting C in SetKey state raises SNotIndexField; calculated fields
    // are not checked.
    if (State() == dsSetKey && Field->FieldKind() == fkData) {
        const int column = Field->FieldNo() - 1;
        if (std::find(orderFields_.begin(), orderFields_.end(), column) == orderFields_.end())
            DatabaseErrorFmt(SNotIndexField, {Field->DisplayName()});
    }
    TDataSet::SetFieldData(Field, Value);
}

// Filtering

void TTable::FilterInstalled(TFilterExpression* Expression) {
    if (!cursor_) return;
    QStringList parts;
    std::vector<QVariant> binds;
    // Each term the renderer turns into SQL is filtered by the database; the handled flags tell
    // the expression which terms it must still test itself, and the rendered terms are joined with
    // AND.
    if (Expression) {
        const TConditionSql renderer(*cursor_);
        std::vector<bool> handled;
        for (int i = 0; i < Expression->TermCount(); ++i) {
            const TFilterCondition* condition = Expression->TermCondition(i);
            String sql;
            const bool ok = condition && renderer.Render(*condition, sql, binds);
            if (ok) parts << QLatin1Char('(') + sql + QLatin1Char(')');
            handled.push_back(ok);
        }
        Expression->SetHandled(handled);
    }
    cursor_->SetFilter(parts.join(QStringLiteral(" AND ")), binds);
}

// The temporary buffer lets the filter judge a row that is in no record buffer; calculated fields
// are worked out first since the filter may use them.
bool TTable::RowPasses(const TCursorRowPtr& Row) {
    TRecordBuffer* buffer = TempBuffer();
    auto* b = static_cast<TTableBuffer*>(buffer);
    b->Row = Row;
    b->Values.clear();
    ClearCalcFields(buffer);
    GetCalcFields(buffer);
    const bool passes = RecordFilter(buffer);
    b->Row.reset();
    return passes;
}

TCursorRowPtr TTable::FindRow(const String& Condition, const std::vector<QVariant>& Binds) {
    // With a filter, ForEach stops when the callback returns false, so found is the first matching
    // row that also passes the filter.
    if (!FilterActive()) return cursor_->FindFirst(Condition, Binds);
    TCursorRowPtr found;
    cursor_->ForEach(
        [&](const TCursorRowPtr& row) {
            if (!RowPasses(row)) return true;
            found = row;
            return false;
        },
        Condition, Binds);
    return found;
}

// Without a filter the cursor counts; with one, every row is read and judged, which costs a full
// scan.
int TTable::GetRecordCount() const {
    if (!cursor_) return -1;
    auto* self = const_cast<TTable*>(this);
    if (!self->FilterActive()) return cursor_->Count();
    // Only the records the filter lets through count.
    int count = 0;
    TRecordBuffer* buffer = self->TempBuffer();
    auto* b = static_cast<TTableBuffer*>(buffer);
    cursor_->ForEach([&](const TCursorRowPtr& row) {
        b->Row = row;
        b->Values.clear();
        self->ClearCalcFields(buffer);
        self->GetCalcFields(buffer);
        if (self->RecordFilter(buffer)) ++count;
        return true;
    });
    b->Row.reset();
    return count;
}

int TTable::GetRecNo() const {
    // Inserted, filtered or rowless records have no number; otherwise the cursor's 0-based
    // position plus 1, so the first row is 1.
    if (!cursor_ || State() == dsInsert) return -1;
    auto* self = const_cast<TTable*>(this);
    if (self->FilterActive()) return -1;
    const auto* b = static_cast<const TTableBuffer*>(ActiveBuffer());
    if (!b || !b->Row) return -1;
    return cursor_->PositionOf(*b->Row) + 1;
}

// Value counts from 1; with no row there the cursor stays where it was.
void TTable::SetRecNoValue(int Value) {
    if (TCursorRowPtr row = cursor_->RowAt(Value - 1)) cursor_->Place(row);
}

// Writing

// Each write is one statement: the database makes it whole or not at all, so it needs no
// transaction of its own (inside the user's, a failure leaves the user's work standing). The
// statement returns the row as written, so that the row is not read again afterwards.

TCursorRowPtr TTable::WriteRow(const String& Sql, const std::vector<QVariant>& Binds) {
    // Binds number from 1 in the order of the placeholders; the first returned row becomes the
    // result.
    auto stmt = cursor_->Connection()->Prepare(Sql + QStringLiteral(" RETURNING ") + cursor_->RowColumnsSql());
    for (size_t i = 0; i < Binds.size(); ++i)
        stmt->Bind(int(i) + 1, Binds[i]);
    TCursorRowPtr row = stmt->Step() ? cursor_->ReturnedRow(stmt.get()) : nullptr;
    // Runs the statement to its end, so that the write is complete before anything else reads.
    while (stmt->Step()) {
    }
    return row;
}

// One condition per column, from the values as read, appended to Binds after those already there,
// so the caller's placeholders must come in the same order.
String TTable::SameRowSql(const TCursorRow& Row, std::vector<QVariant>& Binds) const {
    QStringList conj;
    TDbConnection* c = cursor_->Connection();
    for (size_t i = 0; i < columns_.size(); ++i) {
        conj << c->SameValueSql(cursor_->ColumnSql(int(i)));
        Binds.push_back(Row.Value(int(i)));
    }
    return conj.join(QStringLiteral(" AND "));
}

void TTable::RaiseConflict(const TCursorRow& Row) {
    // A row still found by its key was changed by someone else; otherwise it was deleted.
    const bool exists = cursor_->ReadByKey(cursor_->KeyOf(Row)) != nullptr;
    DatabaseError(QString::fromLatin1(exists ? SRecordChanged : SRecordDeleted), this);
}

void TTable::UpdateRow(TTableBuffer& Buffer) {
    if (!Buffer.Row) DatabaseError(QString::fromLatin1(SRecordNotFound), this);
    TDbConnection* c = cursor_->Connection();
    // Complete fills every column so that SameRowSql compares all of them.
    cursor_->Complete(*Buffer.Row);
    const TCursorRow& old = *Buffer.Row;
    QStringList sets;
    std::vector<QVariant> binds;
    std::vector<QVariant> key = cursor_->KeyOf(old);
    for (size_t i = 0; i < columns_.size() && i < Buffer.Values.size(); ++i) {
        if (Buffer.Values[i].IsEmpty()) continue;
        const QVariant value = c->ToDb(Buffer.Values[i], columns_[i].DataType);
        const QVariant before = old.Value(int(i));
        // Only written values that differ go into SET. Example: a text set to the text it held is
        // skipped, but 5 as an integer against 5 as a real is written, since the types differ.
        if (value.isNull() == before.isNull() && value.typeId() == before.typeId() && value == before) continue;
        sets << cursor_->ColumnSql(int(i)) + QStringLiteral(" = ?");
        binds.push_back(value);
        for (size_t k = 0; k < key.size(); ++k)
            if (cursor_->KeyColumns()[k] == int(i)) key[k] = value;
    }
    if (!sets.isEmpty()) {
        std::vector<QVariant> whereBinds = cursor_->KeyOf(old);
        const String sql = QStringLiteral("UPDATE ") + c->QuoteName(PhysicalTableName()) + QStringLiteral(" SET ") +
                           sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + cursor_->KeyConditionSql() +
                           QStringLiteral(" AND ") + SameRowSql(old, whereBinds);
        // Bind order follows the SQL: SET values, then the key, then every column's old value.
        binds.insert(binds.end(), whereBinds.begin(), whereBinds.end());
        // No row comes back when another user changed or deleted it since it was read.
        TCursorRowPtr fresh = WriteRow(sql, binds);
        if (!fresh) RaiseConflict(old);
        // The cursor swaps the old row for the one the update returned.
        cursor_->Rewritten(Buffer.Row, fresh);
        return;
    }
    // With nothing to write, the row is read again so the record shows its current values.
    TCursorRowPtr fresh = cursor_->ReadByKey(key);
    // Nothing was written, so nothing noticed that the row is gone.
    if (!fresh) DatabaseError(QString::fromLatin1(SRecordDeleted), this);
    cursor_->Place(fresh);
}

void TTable::InsertRow(TTableBuffer& Buffer) {
    TDbConnection* c = cursor_->Connection();
    QStringList names, marks;
    std::vector<QVariant> binds;
    for (size_t i = 0; i < columns_.size() && i < Buffer.Values.size(); ++i) {
        const Variant& v = Buffer.Values[i];
        // Empty and null values are left out so their columns take the database's defaults; with
        // all left out, DEFAULT VALUES is used.
        if (v.IsEmpty() || v.IsNull()) continue;
        names << cursor_->ColumnSql(int(i));
        marks << QStringLiteral("?");
        binds.push_back(c->ToDb(v, columns_[i].DataType));
    }
    const String table = c->QuoteName(PhysicalTableName());
    const String sql = names.isEmpty() ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
                                       : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                             names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                             marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    // The new row, key included, comes back from the insert itself: a key that the database gave
    // (a row number, a serial) is unknown before it, and another connection may insert meanwhile.
    TCursorRowPtr fresh = WriteRow(sql, binds);
    if (!fresh) DatabaseError(QString::fromLatin1(SRecordNotFound), this);
    cursor_->Place(fresh);
}

void TTable::InternalPost() {
    // The base step runs first; the state then chooses between update and insert.
    TDataSet::InternalPost();
    auto* b = static_cast<TTableBuffer*>(ActiveBuffer());
    if (State() == dsEdit)
        UpdateRow(*b);
    else
        InsertRow(*b);
}

void TTable::InternalDelete() {
    auto* b = static_cast<TTableBuffer*>(ActiveBuffer());
    if (!b || !b->Row) DatabaseError(QString::fromLatin1(SRecordNotFound), this);
    const TCursorRowPtr row = b->Row;
    // The row must still hold every value that was read of it.
    cursor_->Complete(*row);
    TDbConnection* c = cursor_->Connection();
    std::vector<QVariant> binds = cursor_->KeyOf(*row);
    const String sql = QStringLiteral("DELETE FROM ") + c->QuoteName(PhysicalTableName()) + QStringLiteral(" WHERE ") +
                       cursor_->KeyConditionSql() + QStringLiteral(" AND ") + SameRowSql(*row, binds);
    // The WHERE needs the key and every column unchanged, so no returned row means a conflict.
    if (!WriteRow(sql, binds)) RaiseConflict(*row);
    // The cursor keeps the place of the deleted row, so that the next one becomes current.
    cursor_->SetTo(row);
    // The row is marked deleted after the cursor is set to it.
    row->Deleted = true;
}

void TTable::InternalEdit() {
    auto* b = static_cast<TTableBuffer*>(ActiveBuffer());
    // A record without a row, as in an empty table, has nothing to re-read.
    if (!b || !b->Row) return;
    // The user edits the row as it is now, so that only a change made after this is a conflict.
    TCursorRowPtr fresh = cursor_->ReadByKey(cursor_->KeyOf(*b->Row));
    if (!fresh) DatabaseError(QString::fromLatin1(SRecordDeleted), this);
    // When the row changed since it was read, the fresh row replaces it in the cursor and written
    // values are cleared, so the fields show the fresh values.
    if (!fresh->SameValues(*b->Row)) {
        cursor_->Replace(b->Row, fresh);
        b->Row = fresh;
        b->Values.clear();
    }
}

// The user gives up an edit, maybe after a post that another user's change refused: the record
// shows the row as it is now.
void TTable::InternalCancel() {
    // Only an edit holds a row to re-read; a cancelled insert needs nothing here.
    if (State() != dsEdit) return;
    auto* b = static_cast<TTableBuffer*>(ActiveBuffer());
    if (!b || !b->Row) return;
    TCursorRowPtr fresh = cursor_->ReadByKey(cursor_->KeyOf(*b->Row));
    // A row deleted meanwhile keeps its place in the cursor and is marked deleted.
    if (!fresh) {
        cursor_->SetTo(b->Row);
        b->Row->Deleted = true;
        return;
    }
    if (!fresh->SameValues(*b->Row)) {
        cursor_->Replace(b->Row, fresh);
        cursor_->SetTo(fresh);
        b->Row = fresh;
    }
}

void TTable::InternalRefresh() {
    // The cursor rereads its rows itself.
    cursor_->Refresh();
}
