/*
 * Browses a table in a chosen order by keyset paging. Next and Prior fetch each page with a WHERE
 * condition that starts just past the order values of the outermost row held, never by skipping
 * rows by count, so the identity always ends the order to make it total. rows_ is the window of
 * shared rows and pos_ the position in it. base_ is the absolute position of the first live row
 * held, when known. hasFirst_ and hasLast_ tell whether the window reaches the table's ends. Pages
 * grow while the cursor moves one way, Trim bounds the window, and pages read only recently used
 * columns; Complete reads the rest by key. SetOrder must run before any paging because it builds
 * parts_; order, range and filter changes empty the window.
 */
#include "vcl/dbtables/KeysetCursor.h"

#include <algorithm>

#include "vcl/db/Errors.h"

namespace {
// Pages start at this many rows and double while the cursor keeps moving one way, up to
// LargestPage; a change of direction starts small again.
constexpr int FirstPage = 16;
constexpr int LargestPage = 512;
// The rows held stay within a few pages of the position.
constexpr size_t MostRowsHeld = 4 * LargestPage;

// An invalid QVariant and a null one both count as SQL NULL.
bool IsNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// SQL order of stored values: NULL first, numbers, text, bytes.
int CompareValues(const QVariant& a, const QVariant& b, bool nullsFirst) {
    // nullsFirst tells whether NULL sorts below every value: NULL against 5 gives -1 when it is
    // true and 1 when it is false.
    const bool an = IsNull(a), bn = IsNull(b);
    if (an || bn) {
        if (an && bn) return 0;
        return (an ? -1 : 1) * (nullsFirst ? 1 : -1);
    }
    // Values of different kinds compare by rank alone, so any number sorts before any string and
    // any string before anything else.
    auto rank = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return 0;
        case QMetaType::QString:
            return 1;
        default:
            return 2;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) {
        // Two LongLong values compare exactly, since doubles cannot tell apart integers above
        // 2^53; any other pair of numbers compares as double.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ra == 1) {
        // Strings compare by their UTF-8 bytes, which is code point order and not locale order.
        const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
        const int c = x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const int c = a.toByteArray().compare(b.toByteArray());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
} // namespace

// A name the connection calls a hidden identity is not among Columns; it is selected as written,
// after the visible columns. An unknown identity name raises DatabaseError.
TKeysetCursor::TKeysetCursor(TDbConnection* Connection, const String& Table,
                             const std::vector<TDbColumnInfo>& Columns, const QStringList& Identity)
    : connection_(Connection), table_(Table), quotedTable_(Connection->QuoteName(Table)), columns_(Columns) {
    for (const String& name : Identity) {
        if (connection_->IsHiddenIdentity(name)) {
            hiddenIdentity_ = true;
            // For example, with 3 visible columns the first hidden identity gets index 3 and the
            // second index 4.
            keyColumns_.push_back(int(columns_.size()) + int(hidden_.size()));
            hidden_ << name;
            continue;
        }
        int found = -1;
        // Names match without regard to case; if two columns match, the last one wins.
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].Name.compare(name, Qt::CaseInsensitive) == 0) found = int(i);
        if (found < 0) DatabaseError(QStringLiteral("Unknown identity column '%1' of '%2'").arg(name, Table));
        keyColumns_.push_back(found);
    }
    // An empty order still sorts by the identity; this call also builds parts_ and places the
    // window at the start.
    SetOrder({});
}

// An index past the visible columns refers to a hidden identity, whose text goes into the SQL
// unquoted.
String TKeysetCursor::ColumnSql(int Column) const {
    if (Column < int(columns_.size())) return connection_->QuoteName(columns_[size_t(Column)].Name);
    return hidden_[Column - int(columns_.size())];
}

String TKeysetCursor::RowColumnsSql() const {
    QStringList list;
    for (int i = 0; i < int(columns_.size()) + int(hidden_.size()); ++i)
        list << ColumnSql(i);
    return list.join(QStringLiteral(", "));
}

// Reads every column and is used for single-row reads and scans, while pages use PageSelectSql and
// may skip columns.
String TKeysetCursor::SelectSql() const {
    // Every page starts with it: built once.
    if (selectSql_.isEmpty()) selectSql_ = QStringLiteral("SELECT ") + RowColumnsSql() + QStringLiteral(" FROM ") + quotedTable_;
    return selectSql_;
}

String TKeysetCursor::PageSelectSql() const {
    // A column left out still holds its place, as NULL, so that every page reads alike; the
    // database then neither reads nor sends it.
    if (pageSelectSql_.isEmpty()) {
        QStringList list;
        for (int i = 0; i < int(wanted_.size()); ++i)
            list << (wanted_[size_t(i)] ? ColumnSql(i) : QStringLiteral("NULL"));
        pageSelectSql_ = QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quotedTable_;
    }
    return pageSelectSql_;
}

// Each identity column missing from Order is appended, so no two rows tie. Paging needs this: with
// ties, a page boundary could skip or repeat rows with equal order values.
void TKeysetCursor::SetOrder(const std::vector<TOrderColumn>& Order) {
    order_ = Order;
    // The identity ends the order unless the order holds it already.
    for (int key : keyColumns_) {
        const bool present = std::any_of(order_.begin(), order_.end(),
                                         [key](const TOrderColumn& c) { return c.Column == key; });
        if (!present) order_.push_back({key, false, true});
    }
    parts_.clear();
    // Nothing is known of what will be read: every column, until reading shows.
    const size_t columns = columns_.size() + size_t(hidden_.size());
    // Texts and column choices built for the previous order are dropped here, because column
    // indexes and parts change with it.
    wanted_.assign(columns, 1);
    pageSelectSql_.clear();
    read_.assign(columns, 0);
    anyRead_ = false;
    orderSql_[0].clear();
    orderSql_[1].clear();
    for (const TOrderColumn& c : order_) {
        // Identity columns count as not null, so PositionSql adds no NULL tests for them.
        const bool notNull =
            c.NotNull || std::find(keyColumns_.begin(), keyColumns_.end(), c.Column) != keyColumns_.end();
        parts_.push_back({ColumnSql(c.Column), c.Descending, notNull});
    }
    // The window is emptied, and hasFirst_ then marks it as standing at the start, so Next reads
    // from the beginning.
    Forget();
    hasFirst_ = true;
}

void TKeysetCursor::SetRange(const TCursorBound& Start, const TCursorBound& End) {
    rangeStart_ = Start;
    rangeEnd_ = End;
    // Bound values beyond the length of the order are cut off; a shorter bound restricts only the
    // leading columns.
    rangeStart_.Values.resize(std::min(rangeStart_.Values.size(), parts_.size()));
    rangeEnd_.Values.resize(std::min(rangeEnd_.Values.size(), parts_.size()));
    First();
}

void TKeysetCursor::CancelRange() {
    rangeStart_ = {};
    rangeEnd_ = {};
    First();
}

void TKeysetCursor::SetFilter(const String& Sql, const std::vector<QVariant>& Binds) {
    filterSql_ = Sql;
    filterBinds_ = Binds;
    First();
}

// Slot 1 caches the forward text and slot 0 the backward one. Going backward flips each column, so
// LIMIT takes the rows nearest the anchor: an ascending column a gives "a" forward and "a DESC"
// backward.
String TKeysetCursor::OrderSql(bool Forward) const {
    String& sql = orderSql_[Forward ? 1 : 0];
    if (sql.isEmpty()) {
        QStringList list;
        for (const OrderPart& p : parts_)
            list << p.Sql + ((p.Descending == Forward) ? QStringLiteral(" DESC") : QString());
        sql = QStringLiteral(" ORDER BY ") + list.join(QStringLiteral(", "));
    }
    return sql;
}

// Matches rows strictly beyond Values in the direction of travel, plus the row equal to them when
// Inclusive. The condition is an OR of terms, where term i keeps parts 0 to i-1 equal and part i
// beyond. Example: for ascending a and b with values (1, 2), going forward with NULLs first, the
// result is "a >= ? AND ((a > ?) OR (a = ? AND b > ?))" with binds 1, 1, 1, 2. Binds are appended
// in the order of their placeholders.
String TKeysetCursor::PositionSql(const std::vector<QVariant>& Values, bool Forward, bool Inclusive,
                                  std::vector<QVariant>& Binds) const {
    const size_t k = std::min(Values.size(), parts_.size());
    // With no values, an inclusive bound matches every row and an exclusive one matches none.
    if (k == 0) return Inclusive ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    const bool nullsLow = connection_->NullsSortFirst();
    QStringList terms;
    std::vector<QVariant> binds;
    // A leading bound on the first column lets the database seek in an index instead of testing
    // every row, where it cannot leave out rows that belong (NULLs on the wrong side).
    const OrderPart& first = parts_[0];
    const bool nullsFirstInOrder = first.Descending ? !nullsLow : nullsLow;
    String lead;
    // The lead is added only when NULLs of the first column lie behind in this direction, or the
    // column cannot hold them; then every row beyond has a value on the >= side.
    if (!IsNull(Values[0]) && (first.NotNull || nullsFirstInOrder == Forward)) {
        lead =
            first.Sql + ((Forward != first.Descending) ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?"));
        binds.push_back(Values[0]);
    }
    std::vector<QVariant> termBinds;
    for (size_t i = 0; i < k; ++i) {
        QStringList conj;
        std::vector<QVariant> conjBinds;
        for (size_t j = 0; j < i; ++j) {
            if (IsNull(Values[j])) {
                conj << parts_[j].Sql + QStringLiteral(" IS NULL");
            } else {
                conj << parts_[j].Sql + QStringLiteral(" = ?");
                conjBinds.push_back(Values[j]);
            }
        }
        const OrderPart& p = parts_[i];
        const bool nullsFirst = p.Descending ? !nullsLow : nullsLow;
        // NULLs lie beyond a value when they come after values in the direction of travel.
        const bool nullsBeyond = Forward ? !nullsFirst : nullsFirst;
        if (IsNull(Values[i])) {
            if (nullsBeyond) continue; // nothing lies beyond NULL
            // NULLs lie behind here, so every non-NULL value of this column lies beyond the NULL.
            conj << p.Sql + QStringLiteral(" IS NOT NULL");
        } else {
            const String op = (Forward != p.Descending) ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
            // NULLs lie beyond a value too, so they join the strict comparison unless the column
            // cannot hold them.
            if (nullsBeyond && !p.NotNull)
                conj << QStringLiteral("(") + p.Sql + op + QStringLiteral(" OR ") + p.Sql +
                            QStringLiteral(" IS NULL)");
            else
                conj << p.Sql + op;
            conjBinds.push_back(Values[i]);
        }
        terms << QStringLiteral("(") + conj.join(QStringLiteral(" AND ")) + QStringLiteral(")");
        termBinds.insert(termBinds.end(), conjBinds.begin(), conjBinds.end());
    }
    // Inclusive adds one term for the row whose values equal Values in every part.
    if (Inclusive) {
        QStringList conj;
        for (size_t j = 0; j < k; ++j) {
            if (IsNull(Values[j])) {
                conj << parts_[j].Sql + QStringLiteral(" IS NULL");
            } else {
                conj << parts_[j].Sql + QStringLiteral(" = ?");
                termBinds.push_back(Values[j]);
            }
        }
        terms << QStringLiteral("(") + conj.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    // Terms can be empty: a single NULL value with NULLs beyond, not inclusive, matches nothing.
    String sql = terms.isEmpty()
                     ? QStringLiteral("1 = 0")
                     : QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    if (!lead.isEmpty()) sql = lead + QStringLiteral(" AND ") + sql;
    // The lead's bind goes first because the lead comes first in the text.
    binds.insert(binds.end(), termBinds.begin(), termBinds.end());
    Binds.insert(Binds.end(), binds.begin(), binds.end());
    return sql;
}

// The start bound is read going forward and the end bound going backward, so only rows from the
// start toward the end match. Binds follow the order of the conditions; the result is empty when
// no range or filter is set.
String TKeysetCursor::RangeSql(std::vector<QVariant>& Binds) const {
    QStringList conditions;
    if (!rangeStart_.Values.empty())
        conditions << PositionSql(rangeStart_.Values, true, !rangeStart_.Exclusive, Binds);
    if (!rangeEnd_.Values.empty())
        conditions << PositionSql(rangeEnd_.Values, false, !rangeEnd_.Exclusive, Binds);
    if (!filterSql_.isEmpty()) {
        conditions << filterSql_;
        Binds.insert(Binds.end(), filterBinds_.begin(), filterBinds_.end());
    }
    return conditions.join(QStringLiteral(" AND "));
}

// Drops empty conditions, such as an empty RangeSql, and gives no WHERE at all when none is left.
String TKeysetCursor::Where(const QStringList& Conditions) const {
    QStringList c;
    for (const String& s : Conditions)
        if (!s.isEmpty()) c << s;
    return c.isEmpty() ? String() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

// Prepared statements are cached by their SQL text and reset before reuse. A caller should use the
// pointer only until its next call here, because clearing the cache drops the cache's references.
TDbStatement* TKeysetCursor::Statement(const String& Sql) {
    auto it = statements_.find(Sql);
    if (it != statements_.end()) {
        it.value()->Reset();
        return it.value().get();
    }
    // The texts differ only by the NULL pattern of keys and the page sizes, so they stay few.
    if (statements_.size() > 64) statements_.clear();
    std::shared_ptr<TDbStatement> stmt = connection_->Prepare(Sql);
    statements_.insert(Sql, stmt);
    return stmt.get();
}

TCursorRowPtr TKeysetCursor::ReadRow(TDbStatement* Statement) const {
    auto row = std::make_shared<TCursorRow>();
    Statement->ReadRow(*row, int(columns_.size()) + int(hidden_.size()));
    return row;
}

// Values follow order_, so index i matches parts_[i] in PositionSql; the identity at the end makes
// them unique.
std::vector<QVariant> TKeysetCursor::OrderValues(const TCursorRow& Row) const {
    std::vector<QVariant> values;
    values.reserve(order_.size());
    for (const TOrderColumn& c : order_)
        values.push_back(Row.Value(c.Column));
    return values;
}

std::vector<QVariant> TKeysetCursor::KeyOf(const TCursorRow& Row) const {
    std::vector<QVariant> key;
    for (int c : keyColumns_)
        key.push_back(Row.Value(c));
    return key;
}

String TKeysetCursor::KeyConditionSql() const {
    QStringList conj;
    for (int c : keyColumns_)
        conj << ColumnSql(c) + QStringLiteral(" = ?");
    return conj.join(QStringLiteral(" AND "));
}

// A key of the wrong length, or with a NULL part, gives nullptr without a query, since "= ?" never
// matches NULL. Placeholders are numbered from 1.
TCursorRowPtr TKeysetCursor::ReadByKey(const std::vector<QVariant>& Key) {
    if (Key.size() != keyColumns_.size()) return nullptr;
    for (const QVariant& v : Key)
        if (IsNull(v)) return nullptr;
    TDbStatement* stmt = Statement(SelectSql() + QStringLiteral(" WHERE ") + KeyConditionSql());
    for (size_t i = 0; i < Key.size(); ++i)
        stmt->Bind(int(i) + 1, Key[i]);
    TCursorRowPtr row = stmt->Step() ? ReadRow(stmt) : nullptr;
    stmt->Reset();
    return row;
}

// Without an anchor, a page starts at the first row of the range going forward or at its last row
// going backward. Rows come nearest first in the direction of travel.
std::vector<TCursorRowPtr> TKeysetCursor::FetchPage(const TCursorRow* Anchor, bool Forward, int Count) {
    std::vector<QVariant> binds;
    QStringList conditions;
    conditions << RangeSql(binds);
    if (Anchor) conditions << PositionSql(OrderValues(*Anchor), Forward, false, binds);
    // This must come before PageSelectSql, because a changed choice of columns clears the cached
    // text.
    ChooseColumns();
    const String sql = PageSelectSql() + Where(conditions) + OrderSql(Forward) + connection_->LimitSql(Count);
    TDbStatement* stmt = Statement(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    // The page's rows share one buffer and one allocation for their objects: a row each would cost
    // more than reading it. The page lives while any of its rows is held.
    struct Page {
        std::vector<char> bytes;
        std::vector<TCursorRow> rows;
    };
    auto page = std::make_shared<Page>();
    const int columns = int(columns_.size()) + int(hidden_.size());
    std::vector<qsizetype> sizes;
    sizes.reserve(size_t(Count));
    while (stmt->Step()) {
        // AppendRow returns the size of the one row it added; columns left out by wanted_ are not
        // read.
        sizes.push_back(stmt->AppendRow(page->bytes, columns, wanted_));
        // After the first row, room is reserved for Count rows a quarter larger than it: a
        // 200-byte first row with Count 16 reserves 4000 bytes.
        if (sizes.size() == 1) page->bytes.reserve(size_t(sizes[0]) * size_t(Count) * 5 / 4);
    }
    stmt->Reset();
    // Rows are viewed only after all rows are read, because appending could move the buffer.
    page->rows.resize(sizes.size());
    std::vector<TCursorRowPtr> rows;
    rows.reserve(sizes.size());
    qsizetype at = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        page->rows[i].View(page->bytes.data() + at, sizes[i], columns);
        at += sizes[i];
        // Each pointer shares ownership of the page but points at its own row.
        rows.emplace_back(page, &page->rows[i]);
    }
    return rows;
}

// read_ marks the columns read since the last page, and anyRead_ tells whether there was any read.
// Key and order columns are always wanted, because paging and Complete need them.
void TKeysetCursor::ChooseColumns() {
    // Without a read since the last page nothing new is known: the choice stays.
    if (!anyRead_) return;
    std::vector<char> wanted = read_;
    for (int c : keyColumns_)
        wanted[size_t(c)] = 1;
    for (const TOrderColumn& c : order_)
        wanted[size_t(c.Column)] = 1;
    if (wanted != wanted_) pageSelectSql_.clear();
    wanted_ = std::move(wanted);
    std::fill(read_.begin(), read_.end(), 0);
    anyRead_ = false;
}

// A row read with some columns left out gets them from a fresh read by its key; if the row is gone
// from the table, the missing columns become NULL.
void TKeysetCursor::Complete(TCursorRow& Row) {
    if (Row.Complete()) return;
    if (const TCursorRowPtr full = ReadByKey(KeyOf(Row)))
        Row.FillUnread(*full);
    else
        Row.UnreadAsNull();
}

// Leaves the window empty with neither end known and the position before the first row.
void TKeysetCursor::Forget() {
    rows_.clear();
    base_ = -1;
    pos_ = -1;
    hasFirst_ = false;
    hasLast_ = false;
    lastDirection_ = 0;
    pageSize_ = FirstPage;
}

void TKeysetCursor::First() {
    Forget();
    hasFirst_ = true;
    base_ = 0;
}

// An empty window with pos_ 0 stands past the end, so Prior fetches backward from the last row: a
// page of n rows makes pos_ n, and the next loop turn moves to n-1.
void TKeysetCursor::Last() {
    Forget();
    hasLast_ = true;
    pos_ = 0;
}

// KeepBack drops rows from the front but never the current one; base_ advances by each live row
// dropped, since it counts live rows only. For example, 2100 rows held with pos_ 2000 drop 52 rows
// and leave pos_ at 1948. Otherwise rows are cut from the back, keeping everything up to pos_.
void TKeysetCursor::Trim(bool KeepBack) {
    if (rows_.size() <= MostRowsHeld) return;
    const size_t excess = rows_.size() - MostRowsHeld;
    if (KeepBack) {
        // Never drop the position itself.
        const size_t drop = std::min(excess, size_t(std::max(pos_, 0)));
        if (base_ >= 0)
            for (size_t i = 0; i < drop; ++i)
                if (!rows_[i]->Deleted) ++base_;
        rows_.erase(rows_.begin(), rows_.begin() + long(drop));
        pos_ -= int(drop);
        if (drop) hasFirst_ = false;
    } else {
        const size_t keep = std::max(rows_.size() - excess, size_t(pos_ + 1));
        if (keep < rows_.size()) {
            rows_.erase(rows_.begin() + long(keep), rows_.end());
            hasLast_ = false;
        }
    }
}

// Deleted rows are skipped. When the window runs out, a page after its last row is fetched. At the
// end, nullptr is returned with pos_ one past the last row.
TCursorRowPtr TKeysetCursor::Next() {
    for (;;) {
        if (pos_ + 1 < int(rows_.size())) {
            ++pos_;
            if (rows_[size_t(pos_)]->Deleted) continue;
            return rows_[size_t(pos_)];
        }
        if (hasLast_) {
            pos_ = int(rows_.size());
            return nullptr;
        }
        // Sizes go 16, 32, 64 up to 512 while moving forward, and back to 16 after a move
        // backward.
        if (lastDirection_ == 1)
            pageSize_ = std::min(pageSize_ * 2, LargestPage);
        else
            pageSize_ = FirstPage;
        lastDirection_ = 1;
        const TCursorRow* anchor = rows_.empty() ? nullptr : rows_.back().get();
        // With nothing to anchor from and the window not at the start, there is no place to
        // continue from.
        if (!anchor && !hasFirst_) {
            pos_ = int(rows_.size());
            return nullptr;
        }
        std::vector<TCursorRowPtr> page = FetchPage(anchor, true, pageSize_);
        // A short page means the table's end has been reached.
        if (int(page.size()) < pageSize_) hasLast_ = true;
        if (page.empty()) {
            pos_ = int(rows_.size());
            return nullptr;
        }
        // Rows before the position that this connection deleted are of no use any more.
        while (!rows_.empty() && rows_.front()->Deleted && pos_ >= 0) {
            rows_.pop_front();
            --pos_;
            hasFirst_ = false;
        }
        rows_.insert(rows_.end(), page.begin(), page.end());
        Trim(true);
    }
}

// Mirrors Next going backward. The page comes nearest first and is inserted reversed, so pos_
// shifts by the page's size.
TCursorRowPtr TKeysetCursor::Prior() {
    for (;;) {
        if (pos_ - 1 >= 0 && pos_ - 1 < int(rows_.size())) {
            --pos_;
            if (rows_[size_t(pos_)]->Deleted) continue;
            return rows_[size_t(pos_)];
        }
        // A position past the end is pulled back to just past the last row held, so the row before
        // it can be returned.
        if (pos_ > int(rows_.size())) pos_ = int(rows_.size());
        if (pos_ - 1 >= 0) continue;
        if (hasFirst_) {
            pos_ = -1;
            return nullptr;
        }
        if (lastDirection_ == -1)
            pageSize_ = std::min(pageSize_ * 2, LargestPage);
        else
            pageSize_ = FirstPage;
        lastDirection_ = -1;
        const TCursorRow* anchor = rows_.empty() ? nullptr : rows_.front().get();
        if (!anchor && !hasLast_) {
            pos_ = -1;
            return nullptr;
        }
        std::vector<TCursorRowPtr> page = FetchPage(anchor, false, pageSize_);
        if (int(page.size()) < pageSize_) hasFirst_ = true;
        if (page.empty()) {
            pos_ = -1;
            return nullptr;
        }
        rows_.insert(rows_.begin(), page.rbegin(), page.rend());
        // The fetched rows are live, so base_ falls by their count, but not below 0.
        if (base_ >= 0) base_ = std::max(0, base_ - int(page.size()));
        pos_ += int(page.size());
        Trim(false);
    }
}

// A deleted row reads as no row, although it still holds its place in the window.
TCursorRowPtr TKeysetCursor::Current() const {
    if (pos_ < 0 || pos_ >= int(rows_.size())) return nullptr;
    const TCursorRowPtr& row = rows_[size_t(pos_)];
    return row->Deleted ? nullptr : row;
}

// Rows are matched by pointer, not by value. A row not held replaces the whole window, so its
// neighbours and base_ are lost.
void TKeysetCursor::SetTo(const TCursorRowPtr& Row) {
    if (!Row) return;
    if (pos_ >= 0 && pos_ < int(rows_.size()) && rows_[size_t(pos_)] == Row) return;
    // The neighbours first: records of the window are usually next to the position.
    for (int d : {1, -1}) {
        const int i = pos_ + d;
        if (i >= 0 && i < int(rows_.size()) && rows_[size_t(i)] == Row) {
            pos_ = i;
            return;
        }
    }
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == Row) {
            pos_ = int(i);
            return;
        }
    Place(Row);
}

// A null row places the cursor at the start.
void TKeysetCursor::Place(const TCursorRowPtr& Row) {
    Forget();
    if (!Row) {
        hasFirst_ = true;
        return;
    }
    rows_.push_back(Row);
    pos_ = 0;
}

// CompareRows returning 0 means the fresh row has the same order values as the old one.
void TKeysetCursor::Rewritten(const TCursorRowPtr& Old, const TCursorRowPtr& Fresh) {
    // A row that kept its place in the order keeps its neighbours, so that moving on after an
    // edit reads nothing; a filter of the database's may no longer hold it, so then it stands alone.
    if (Old && Fresh && !FilterActive() && CompareRows(*Old, *Fresh) == 0)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i] == Old) {
                rows_[i] = Fresh;
                pos_ = int(i);
                return;
            }
    Place(Fresh);
}

// Swaps the pointer everywhere it is held, without moving the position.
void TKeysetCursor::Replace(const TCursorRowPtr& Old, const TCursorRowPtr& Fresh) {
    for (auto& r : rows_)
        if (r == Old) r = Fresh;
}

// Outside the window, the cursor resets to the end it stood beyond. Otherwise the current row is
// read again; if it is gone, a copy marked Deleted replaces it, so Current gives nullptr while
// paging can still start from its values.
void TKeysetCursor::Refresh() {
    if (pos_ < 0 || pos_ >= int(rows_.size())) {
        const bool atEnd = pos_ >= 0;
        Forget();
        if (atEnd) {
            hasLast_ = true;
            pos_ = 0;
        } else {
            hasFirst_ = true;
        }
        return;
    }
    TCursorRowPtr old = rows_[size_t(pos_)];
    TCursorRowPtr fresh = ReadByKey(KeyOf(*old));
    if (!fresh) {
        fresh = std::make_shared<TCursorRow>(*old);
        fresh->Deleted = true;
    }
    Place(fresh);
}

// Counts only the rows within the range and filter.
int TKeysetCursor::Count() {
    std::vector<QVariant> binds;
    const String sql = QStringLiteral("SELECT COUNT(*) FROM ") + quotedTable_ + Where({RangeSql(binds)});
    TDbStatement* stmt = Statement(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    const int n = stmt->Step() ? stmt->Column(0).toInt() : 0;
    stmt->Reset();
    return n;
}

int TKeysetCursor::LiveBefore(size_t Index) const {
    int n = 0;
    for (size_t i = 0; i < Index && i < rows_.size(); ++i)
        if (!rows_[i]->Deleted) ++n;
    return n;
}

// Gives the zero-based number of rows before Row in the order within the range: the backward
// exclusive condition counts rows strictly before it. A query's answer also sets base_, so that
// later positions come from the window. For example, 40 rows before and index 5 with one deleted
// row ahead give base_ 36.
int TKeysetCursor::PositionOf(const TCursorRow& Row) {
    // A row held: counted from the first row held, once its position is known.
    size_t index = rows_.size();
    if (pos_ >= 0 && pos_ < int(rows_.size()) && rows_[size_t(pos_)].get() == &Row)
        index = size_t(pos_);
    else
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].get() == &Row) index = i;
    if (index < rows_.size() && base_ >= 0) return base_ + LiveBefore(index);
    std::vector<QVariant> binds;
    QStringList conditions;
    conditions << RangeSql(binds);
    conditions << PositionSql(OrderValues(Row), false, false, binds);
    TDbStatement* stmt =
        Statement(QStringLiteral("SELECT COUNT(*) FROM ") + quotedTable_ + Where(conditions));
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    const int n = stmt->Step() ? stmt->Column(0).toInt() : 0;
    stmt->Reset();
    if (index < rows_.size() && !rows_[index]->Deleted) base_ = n - LiveBefore(index);
    return n;
}

// Reads every column, not only the wanted ones, and leaves the window unchanged.
TCursorRowPtr TKeysetCursor::RowAt(int Position) {
    if (Position < 0) return nullptr;
    std::vector<QVariant> binds;
    const String sql =
        SelectSql() + Where({RangeSql(binds)}) + OrderSql(true) + connection_->LimitSql(1, Position);
    TDbStatement* stmt = Statement(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    TCursorRowPtr row = stmt->Step() ? ReadRow(stmt) : nullptr;
    stmt->Reset();
    return row;
}

TCursorRowPtr TKeysetCursor::FindFirst(const String& Condition, const std::vector<QVariant>& Binds) {
    std::vector<QVariant> binds;
    QStringList conditions;
    conditions << RangeSql(binds);
    conditions << Condition;
    // The caller's binds follow the range binds, because Condition follows the range in the text.
    binds.insert(binds.end(), Binds.begin(), Binds.end());
    TDbStatement* stmt =
        Statement(SelectSql() + Where(conditions) + OrderSql(true) + connection_->LimitSql(1));
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    TCursorRowPtr row = stmt->Step() ? ReadRow(stmt) : nullptr;
    stmt->Reset();
    return row;
}

// Visits matching rows in forward order until Visit returns false.
void TKeysetCursor::ForEach(const std::function<bool(const TCursorRowPtr&)>& Visit, const String& Condition,
                            const std::vector<QVariant>& Binds) {
    std::vector<QVariant> binds;
    QStringList conditions;
    conditions << RangeSql(binds) << Condition;
    binds.insert(binds.end(), Binds.begin(), Binds.end());
    // A statement of its own: Visit may use the cursor's.
    auto stmt = connection_->PrepareScan(SelectSql() + Where(conditions) + OrderSql(true));
    for (size_t i = 0; i < binds.size(); ++i)
        stmt->Bind(int(i) + 1, binds[i]);
    while (stmt->Step())
        if (!Visit(ReadRow(stmt.get()))) break;
}

// Compares the way the database orders, with the connection's NULL placement and each column's
// direction; Rewritten uses it to tell whether a row kept its place.
int TKeysetCursor::CompareRows(const TCursorRow& A, const TCursorRow& B) const {
    const bool nullsLow = connection_->NullsSortFirst();
    for (const TOrderColumn& c : order_) {
        int r = CompareValues(A.Value(c.Column), B.Value(c.Column), nullsLow);
        if (c.Descending) r = -r;
        if (r != 0) return r;
    }
    return 0;
}
