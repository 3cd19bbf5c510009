#pragma once
// The database driver interface that the database and table classes speak: connections, prepared
// statements, transactions and the schema. Each driver also owns the SQL dialect and the mapping
// between the data set's field types and the values its database stores, so that the table code
// above it is the same for every database.
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

#include "vcl/Variants.h"
#include "vcl/db/Types.h"

class TStrings;

// A column of a table as the database declares it.
struct TDbColumnInfo {
    String Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

// An index of a table: its fields in order, each ascending or descending.
struct TDbIndexInfo {
    String Name;
    QStringList Fields;
    QList<bool> Descending;
    bool Primary = false;
    bool Unique = false;
};

// One row of a result packed into one buffer: the offset of each column's value, then for each
// column a kind, eight bytes for a number or a length and the bytes of a text (UTF-8) or binary
// value. Reading a table holds many rows; one allocation each costs far less than a value object
// per column.
class TDbRow {
public:
    enum Kind : char {
        Null,
        Integer,
        Real,
        Text,
        Bytes,
        // Left out when the row was read (see TDbStatement::AppendRow); read later on demand.
        Unread
    };

    TDbRow() = default;
    // A copy owns its bytes, also of a row that views bytes held elsewhere.
    TDbRow(const TDbRow& Other) : data_(Other.data_.constData(), Other.data_.size()), count_(Other.count_) {}
    TDbRow& operator=(const TDbRow& Other) {
        if (this != &Other) {
            data_ = QByteArray(Other.data_.constData(), Other.data_.size());
            count_ = Other.count_;
        }
        return *this;
    }
    TDbRow(TDbRow&&) = default;
    TDbRow& operator=(TDbRow&&) = default;

    // Writes a packed row into room that another buffer holds: the offsets of Count columns, then
    // each value at its offset (from 0 for the first value), in column order; each Put returns the
    // offset after the value it wrote.
    class Writer {
    public:
        Writer(char* Base, int Count) : base_(Base), count_(Count) {}
        static qsizetype HeaderSize(int Count) { return qsizetype(Count) * qsizetype(sizeof(quint32)); }
        qsizetype PutInteger(int Column, qsizetype Offset, Int64 Value);
        qsizetype PutReal(int Column, qsizetype Offset, double Value);
        qsizetype PutData(int Column, qsizetype Offset, Kind K, const void* Data, int Size);
        qsizetype PutNull(int Column, qsizetype Offset) { return PutMark(Column, Offset, Null); }
        qsizetype PutUnread(int Column, qsizetype Offset) { return PutMark(Column, Offset, Unread); }
        // Copies a value as another row packed it.
        qsizetype PutPacked(int Column, qsizetype Offset, const char* Value, qsizetype Size);

    private:
        char* Place(int Column, qsizetype Offset);
        qsizetype PutMark(int Column, qsizetype Offset, Kind K);
        char* base_;
        int count_;
    };

    // Room for Columns values in Bytes, then each value written by Put (or the writer returned) at
    // its offset (from 0 for the first), in column order; each Put returns the offset after the
    // value it wrote.
    Writer Allocate(int Columns, qsizetype Bytes);
    qsizetype PutInteger(int Column, qsizetype Offset, Int64 Value) { return Write().PutInteger(Column, Offset, Value); }
    qsizetype PutReal(int Column, qsizetype Offset, double Value) { return Write().PutReal(Column, Offset, Value); }
    qsizetype PutData(int Column, qsizetype Offset, Kind K, const void* Data, int Size) {
        return Write().PutData(Column, Offset, K, Data, Size);
    }
    qsizetype PutNull(int Column, qsizetype Offset) { return Write().PutNull(Column, Offset); }
    // Puts a value in the database's own form.
    qsizetype Put(int Column, qsizetype Offset, const QVariant& Value);
    static constexpr qsizetype NumberSize = 1 + 8;
    static constexpr qsizetype DataSize(int Size) { return 1 + 4 + Size; }
    // The room Put needs for the value.
    static qsizetype SizeOf(const QVariant& Value);

    // The row's bytes, as Allocate and Put wrote them.
    const QByteArray& Packed() const { return data_; }
    // Makes the row a view of Size bytes at Data that another row packed: rows read together keep
    // their bytes in one buffer, which must outlive them.
    void View(const char* Data, qsizetype Size, int Count) {
        data_ = QByteArray::fromRawData(Data, Size);
        count_ = Count;
    }

    int Count() const { return count_; }
    Kind KindOf(int Column) const { return Kind(*At(Column)); }
    // Whether every column was read.
    bool Complete() const;
    // Fills the columns left unread with the values of Other, a full read of the same row; the
    // values read before stay as they were read.
    void FillUnread(const TDbRow& Other);
    // Reads the columns left unread as NULL (their row is gone).
    void UnreadAsNull();
    // The column as QVariant: invalid for NULL, qlonglong, double, QString or QByteArray.
    QVariant Value(int Column) const;
    double RealValue(int Column) const;
    bool SameValues(const TDbRow& Other) const { return data_ == Other.data_; }

private:
    const char* At(int Column) const {
        quint32 offset;
        std::memcpy(&offset, data_.constData() + qsizetype(Column) * qsizetype(sizeof offset), sizeof offset);
        return data_.constData() + offset;
    }
    Writer Write() { return Writer(data_.data(), count_); }
    // The bytes the column's value takes.
    qsizetype SizeAt(int Column) const;

    QByteArray data_;
    int count_ = 0;
};

// What opening a table needs to know of it.
struct TDbTableSchema {
    std::vector<TDbColumnInfo> Columns;
    std::vector<TDbIndexInfo> Indexes;
    QStringList Identity;
};

// A prepared statement. Values cross it in the database's own form (QVariant: null, integer,
// double, text, bytes), which compares exactly with what was read.
class TDbStatement {
public:
    virtual ~TDbStatement() = default;
    // Parameters are numbered from 1.
    virtual void Bind(int Index, const QVariant& Value) = 0;
    // Runs the statement or moves to its next row; false when there is no further row.
    virtual bool Step() = 0;
    virtual int ColumnCount() const = 0;
    // The current row's column (from 0) as stored.
    virtual QVariant Column(int Index) const = 0;
    // Fills Row with the current row's first Count columns.
    virtual void ReadRow(TDbRow& Row, int Count) const;
    // Appends the current row's first Count columns to Buffer, packed as ReadRow packs them, and
    // returns their size. A column whose entry in Wanted is 0 may be left unread: reading only what
    // is used is where a long scan saves most.
    virtual qsizetype AppendRow(std::vector<char>& Buffer, int Count, const std::vector<char>& Wanted) const;
    // Ready to run again from the start; the bindings are cleared.
    virtual void Reset() = 0;
};

class TDbConnection {
public:
    virtual ~TDbConnection() = default;

    virtual std::unique_ptr<TDbStatement> Prepare(const String& Sql) = 0;
    // A statement that may read a whole table, row by row, while other statements run between its
    // rows: the driver reads its rows a batch at a time where a result would otherwise be held
    // whole, so that memory holds one batch.
    virtual std::unique_ptr<TDbStatement> PrepareScan(const String& Sql) { return Prepare(Sql); }
    virtual void Execute(const String& Sql) = 0;

    // Transactions nest: an inner one is a save point of the outer.
    virtual void StartTransaction() = 0;
    // A transaction the user started (TDatabase.StartTransaction) rather than one the table code
    // wraps around a post: a driver may guard each of its statements.
    virtual void StartUserTransaction() { StartTransaction(); }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual int TransactionDepth() const = 0;
    // Whether the database can only be read (opened so, or a file that may not be written).
    virtual bool ReadOnly() const { return false; }

    // The schema. Columns is empty when the table does not exist; Indexes lists the primary key first.
    virtual QStringList TableNames() = 0;
    virtual std::vector<TDbColumnInfo> Columns(const String& Table) = 0;
    virtual std::vector<TDbIndexInfo> Indexes(const String& Table) = 0;
    // The columns that identify a row of the table: the declared primary key's columns, else a
    // hidden row number where the database has one (selected in addition to the table's columns).
    virtual QStringList RowIdentity(const String& Table) = 0;
    // The three above at once (a driver may keep them between calls).
    virtual TDbTableSchema TableSchema(const String& Table) {
        TDbTableSchema s;
        s.Columns = Columns(Table);
        if (!s.Columns.empty()) {
            s.Indexes = Indexes(Table);
            s.Identity = RowIdentity(Table);
        }
        return s;
    }
    // Whether a name of RowIdentity is a hidden column rather than one of the table's.
    virtual bool IsHiddenIdentity(const String& Name) const = 0;

    // The dialect.
    virtual String QuoteName(const String& Name) const = 0;
    // Whether NULL sorts before every value in ascending order.
    virtual bool NullsSortFirst() const = 0;
    // A condition that Column holds the next parameter's value, NULL matching NULL.
    virtual String SameValueSql(const String& QuotedColumn) const = 0;
    virtual String LimitSql(int Count, int Offset = 0) const = 0;

    // Conditions that decide as the data set's own rules decide (filters, searches). Each appends
    // the values it binds to Binds, in the order of its "?" marks.
    // A column's value as it compares with ComparableValue of a constant (dates as date-time numbers
    // where the database keeps them as text).
    virtual String ComparableSql(const String& QuotedColumn, TFieldType Type) const;
    virtual QVariant ComparableValue(const Variant& Value, TFieldType Type) const { return ToDb(Value, Type); }
    // Text is Text, ignoring case as the locale's collation does.
    virtual String SameTextSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const;
    // The first characters of Text, as many as Value has, are Value, ignoring case as SameTextSql.
    virtual String SameTextHeadSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const;
    // The first Count characters of a text.
    virtual String LeftSql(const String& Text, int Count) const;
    // The text upper-cased by the locale's rules.
    virtual String UpperSql(const String& Text) const;
    // Text matches a pattern of the library's wildcards ("*" and "%" any run, "?" and "_" one
    // character, every other character itself; an empty text or pattern matches nothing).
    virtual String PatternSql(const String& Text, const String& Pattern, std::vector<QVariant>& Binds) const;
    // Text begins with Prefix, character for character.
    virtual String PrefixSql(const String& Text, const String& Prefix, std::vector<QVariant>& Binds) const;

    // The mapping between a field type's values and the database's.
    virtual Variant FromDb(const QVariant& Value, TFieldType Type) const = 0;
    virtual QVariant ToDb(const Variant& Value, TFieldType Type) const = 0;
};

class TDbDriver {
public:
    virtual ~TDbDriver() = default;
    // The name that aliases and TDatabase.DriverName give ("SQLITE").
    virtual String Name() const = 0;
    // Connects with the driver's parameters (for SQLite "PATH", the database file).
    virtual std::unique_ptr<TDbConnection> Connect(const TStrings* Params) = 0;
};

// The drivers known by name (compared without regard to case); SQLite is always there.
void RegisterDbDriver(std::shared_ptr<TDbDriver> Driver);
std::shared_ptr<TDbDriver> FindDbDriver(const String& Name);
