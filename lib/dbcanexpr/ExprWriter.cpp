// The filter-expression writer: parse nodes, field resolution and the buffer they are written into.
#include "lib/dbcanexpr/ExprParser.h"

#include "lib/moxBCDUtils.h"
#include "lib/dbcanexpr/FieldTypeClasses_p.h"
#include "lib/moxDBConsts.h"
#include "vcl/SysUtils.h"

#include <cmath>
#include <limits>

using namespace mox::dbcanexpr;

// Indexed by TFieldType, this table gives the logical type byte written with a constant. It is
// built once during static initialization, and every type not set below stays fldUNKNOWN.
// ConstantValue replaces the entries for ftCurrency and ftLargeint with the ftFloat entry.
const TFieldMap FldTypeMap = [] {
    TFieldMap map{};
    map.fill(Byte(fldUNKNOWN));
    auto set = [&](std::initializer_list<TFieldType> types, int logical) {
        for (TFieldType t : types)
            map[std::size_t(t)] = Byte(logical);
    };
    set({ftString, ftFixedChar, ftWideString, ftGuid, ftFixedWideChar}, fldZSTRING);
    set({ftSmallint}, fldINT16);
    set({ftInteger, ftAutoInc}, fldINT32);
    set({ftWord}, fldUINT16);
    set({ftBoolean}, fldBOOL);
    set({ftFloat, ftCurrency}, fldFLOAT);
    set({ftBCD}, fldBCD);
    set({ftDate}, fldDATE);
    set({ftTime}, fldTIME);
    set({ftDateTime}, fldTIMESTAMP);
    set({ftVarBytes}, fldVARBYTES);
    set({ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftOraBlob, ftOraClob,
         ftWideMemo},
        fldBLOB);
    set({ftLargeint}, fldINT64);
    return map;
}();

namespace {

// Characters of a string constant that are written.
constexpr int MaxStringConstant = 255;

// Gives the operator that keeps a comparison true when its operands trade places, so "5 < Qty"
// becomes "Qty > 5". Equality and every other operator map to themselves.
int Mirror(int op) {
    switch (op) {
    case coGT: return coLT;
    case coLT: return coGT;
    case coGE: return coLE;
    case coLE: return coGE;
    default: return op;
    }
}

// A whole number from a constant: its text read with the locale's rules, or its value.
Int64 IntegerOf(const Variant& value) {
    // Non-string values convert directly. Text is tried as a 64-bit integer, then as a finite
    // whole float, so "1e3" gives 1000 while "2.5" fails both tests.
    if (!VarIsStr(value)) return value.ToInt64();
    const String text = value.ToString().trimmed();
    Int64 n = 0;
    if (TryStrToInt64(text, n)) return n;
    double d = 0;
    // The bound 9.2e18 lies below 2^63 (about 9.223e18), so every double that passes fits the
    // Int64 cast.
    if (TryStrToFloat(text, d) && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) return Int64(d);
    return StrToInt(text); // raises the conversion error
}

// Raises SExprRangeError when the whole number lies outside low..high inclusive; 40000 for an
// ftSmallint constant fails against 32767.
Int64 IntegerInRange(const Variant& value, Int64 low, Int64 high) {
    const Int64 n = IntegerOf(value);
    if (n < low || n > high) DatabaseError(SExprRangeError);
    return n;
}

double FloatOf(const Variant& value) {
    if (!VarIsStr(value)) return value.ToDouble();
    return double(StrToFloat(value.ToString().trimmed()));
}

TDateTime DateTimeOf(const Variant& value, TFieldType type) {
    if (!VarIsStr(value)) return value.ToDateTime();
    const String text = value.ToString().trimmed();
    if (type == ftDate) return StrToDate(text);
    if (type == ftTime) return StrToTime(text);
    return StrToDateTime(text);
}

// The day number (1 January of year 1 is day 1) and the milliseconds since midnight.
void SplitDateTime(TDateTime value, double& day, double& ms) {
    // The time part is the absolute fraction. For 2.5, day is 2 + DateDelta and ms is 43200000;
    // for -1.25, day is -1 + DateDelta and ms is 21600000.
    const double whole = std::trunc(value.Val);
    day = whole + DateDelta;
    ms = std::round(std::fabs(value.Val - whole) * MSecsPerDay);
}

} // namespace

TmoxFilterExpr::TmoxFilterExpr(TDataSet* DataSet, TFilterOptions Options, TParserOptions ParserOptions,
                               const String& FieldName, TFieldDependencies* DependentFields,
                               const TFieldMap& FieldMap)
    : dataSet_(DataSet), options_(Options), parserOptions_(ParserOptions), fieldName_(FieldName),
      dependentFields_(DependentFields), fieldMap_(FieldMap) {}

TmoxFilterExpr::~TmoxFilterExpr() = default;

TField* TmoxFilterExpr::ResolveField(const String& Name) const {
    if (!dataSet_) return nullptr;
    // With xoFieldNameGiven every field reference in the text resolves to the field named by
    // fieldName_, whatever Name says.
    if (parserOptions_ & xoFieldNameGiven) return dataSet_->FindField(fieldName_);
    if (parserOptions_ & xoOriginNames) {
        for (TField* field : *dataSet_->Fields()) {
            const String origin = field->Origin();
            if (origin.isEmpty()) continue;
            // An origin names its column after the table: "ORDERS.ItemsTotal" or "ItemsTotal".
            if (origin.mid(origin.lastIndexOf(u'.') + 1) == Name) return field;
        }
    }
    return dataSet_->FindField(Name);
}

// Creates a parse node owned by nodes_, so the returned pointer stays valid as long as this
// object.
TExprNode* TmoxFilterExpr::NewNode(TExprNodeKind Kind, int Operator, const Variant& Data, TExprNode* Left,
                                   TExprNode* Right) {
    // No buffer could hold more nodes than this: stop before memory grows with a pathological text.
    if (nodes_.size() >= std::size_t(MaxExprDataSize / ExprNodeHeaderSize))
        DatabaseError(Format(SExprDataTooLarge, {MaxExprDataSize}));
    auto node = std::make_unique<TExprNode>();
    node->Kind = Kind;
    node->Operator = Operator;
    node->Data = Data;
    node->Left = Left;
    node->Right = Right;
    // A field node is resolved at once, so an unknown name fails while the text is parsed. The
    // node keeps the field's DataType and Size.
    if (Kind == nkField) {
        const String name = Data.ToString();
        TField* field = ResolveField(name);
        if (!field) DatabaseError(Format(SExprFieldNotFound, {name}));
        node->Field = field;
        node->DataType = field->DataType();
        node->DataSize = field->Size();
        // Fields with a FieldNo of 0 or less set no bit. FieldNo 5 sets bit 4, first growing a
        // shorter vector to size 5 with false entries.
        if ((parserOptions_ & xoFieldDependencies) && dependentFields_ && field->FieldNo() > 0) {
            const std::size_t bit = std::size_t(field->FieldNo() - 1);
            if (dependentFields_->size() <= bit) dependentFields_->resize(bit + 1, false);
            (*dependentFields_)[bit] = true;
        }
    }
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

// Each call starts a fresh writer, so the whole tree, a single term or a lone constant can each be
// written into a buffer of its own from the same object.
TExprData TmoxFilterExpr::WriteBuffer(TExprNode* Root) {
    writer_ = std::make_unique<TExprDataWriter>();
    try {
        // coNOTDEFINED as the parent operator marks the root as a condition, so a Boolean field
        // standing alone is written as "field <> false".
        PutNode(Root, coNOTDEFINED);
    } catch (const EExprDataError& e) {
        DatabaseError(e.Message());
    }
    TExprData data = writer_->Data();
    dataSize_ = int(data.size());
    return data;
}

// Writes Node and everything below it and returns the int the writer gave for it, which the caller
// stores in its parent's operand. ParentOperator tells a field node in which context it stands.
int TmoxFilterExpr::PutNode(TExprNode* Node, int ParentOperator) {
    TExprDataWriter& w = *writer_;
    switch (Node->Kind) {
    case nkField:
        return PutFieldNode(Node, ParentOperator);
    case nkConstant:
        return PutConstant(Node);
    case nkFunction: {
        const int node = w.AddNode(nodeFUNC, coFUNC2, 2);
        w.SetOperand(node, 0, w.AddString(Node->Data.ToString()));
        w.SetOperand(node, 1, PutList(Node->Args));
        return node;
    }
    case nkOperator:
        break;
    }
    switch (Node->Operator) {
    case coISBLANK:
    case coNOTBLANK:
    case coNOT: {
        const int node = w.AddNode(nodeUNARY, Node->Operator, 1);
        // The child is written with the unary operator as its parent. Under coNOT a Boolean field
        // becomes "field <> false"; under coISBLANK or coNOTBLANK it stays a bare field.
        w.SetOperand(node, 0, PutNode(Node->Left, Node->Operator));
        return node;
    }
    case coIN: {
        const int node = w.AddNode(nodeBINARY, coIN, 2);
        // With coIN as the parent, a Boolean field on the left is written bare, and the values go
        // into a list.
        w.SetOperand(node, 0, PutNode(Node->Left, coIN));
        w.SetOperand(node, 1, PutList(Node->Args));
        return node;
    }
    case coEQ:
    case coNE:
    case coGT:
    case coLT:
    case coGE:
    case coLE:
    case coAND:
    case coOR:
    case coADD:
    case coSUB:
    case coMUL:
    case coDIV:
    case coLIKE:
    case coASSIGN:
        return PutCompare(Node);
    default:
        // The grammar makes no other operator.
        return w.AddNode(nodeNULL, coNOTDEFINED, 0);
    }
}

// Only data and internal-calc fields are accepted; any other kind, such as calculated or lookup,
// raises SExprBadField.
int TmoxFilterExpr::PutFieldNode(TExprNode* Node, int ParentOperator) {
    TExprDataWriter& w = *writer_;
    TField* field = Node->Field;
    if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc)
        DatabaseError(Format(SExprBadField, {field->FieldName()}));
    // Under xoFieldNameGiven the field's own name is written. Otherwise the name from the text is
    // used, which under xoOriginNames can be an origin column name rather than FieldName.
    const String name = (parserOptions_ & xoFieldNameGiven) ? field->FieldName() : Node->Data.ToString();
    // In "Paid and Total > 0", Paid is written as "Paid <> false". In "Paid = true" the parent is
    // coEQ, so Paid stays bare.
    if (field->DataType() == ftBoolean &&
        (ParentOperator == coNOTDEFINED || ParentOperator == coNOT || ParentOperator == coAND ||
         ParentOperator == coOR)) {
        // A Boolean field standing as a condition means "the field is true".
        const int node = w.AddNode(nodeBINARY, coNE, 2);
        w.SetOperand(node, 0, w.AddField(field->FieldNo(), name));
        w.SetOperand(node, 1, w.AddConstant(fieldMap_[ftBoolean], mox::canexpr::literal::Bool(false)));
        return node;
    }
    return w.AddField(field->FieldNo(), name);
}

int TmoxFilterExpr::PutCompare(TExprNode* Node) {
    TExprDataWriter& w = *writer_;
    TExprNode* left = Node->Left;
    TExprNode* right = Node->Right;
    const int original = Node->Operator;
    int op = original;
    // Operands trade places only for operators from coEQ through coLE, when the field is on the
    // right and the left side is not a field. Two fields, or two non-fields, keep their order.
    if (op >= coEQ && op <= coLE && right->Kind == nkField && left->Kind != nkField) {
        std::swap(left, right);
        op = Mirror(op);
    }
    if (left->Kind == nkField && right->Kind == nkConstant &&
        (original == coEQ || original == coNE || original == coLIKE)) {
        // A NULL constant turns the comparison into a blank test: "X = NULL" becomes ISBLANK X and
        // "X <> NULL" becomes NOTBLANK X. LIKE NULL raises SExprBadNullTest.
        if (right->Data.IsNull()) {
            if (op == coLIKE) DatabaseError(SExprBadNullTest);
            const int unary = op == coEQ ? coISBLANK : coNOTBLANK;
            const int node = w.AddNode(nodeUNARY, unary, 1);
            w.SetOperand(node, 0, PutNode(left, unary));
            return node;
        }
        String value = right->Data.ToString();
        if (IsString(right->DataType) && !value.isEmpty()) {
            int partial = 0;
            // A trailing "*" asks for the values that begin with the rest; for a pattern the partial
            // length says that its first characters are followed by any run.
            if (!(options_ & foNoPartialCompare) && value.size() >= 2 && value.endsWith(u'*')) {
                // "Smi*" leaves "Smi" with partial length 3. A lone "*" is shorter than 2
                // characters and stays literal text.
                value.chop(1);
                partial = int(value.size());
            }
            // A four-operand compare node is written only for a case-insensitive or partial test.
            // An exact string comparison falls through to the binary node below.
            if ((options_ & foCaseInsensitive) || partial != 0) {
                const int node = w.AddNode(nodeCOMPARE, op, 4);
                // Operand 0 is the case flag (1 or 0), and operand 1 is the partial length, which
                // is 0 for a whole-value compare.
                w.SetOperand(node, 0, (options_ & foCaseInsensitive) ? 1 : 0);
                w.SetOperand(node, 1, partial);
                w.SetOperand(node, 2, PutNode(left, op));
                w.SetOperand(node, 3, PutStringConstant(value));
                return node;
            }
        }
    }
    const int node = w.AddNode(nodeBINARY, op, 2);
    const int l = PutNode(left, op);
    w.SetOperand(node, 0, l);
    // A default expression's value stands in both words; the target field is not written.
    w.SetOperand(node, 1, op == coASSIGN ? l : PutNode(right, op));
    return node;
}

// Writes Items as a chain of list elements. Operand 0 of each element holds its item and operand 1
// the next element; the head is returned, and an empty list returns 0.
int TmoxFilterExpr::PutList(const std::vector<TExprNode*>& Items) {
    TExprDataWriter& w = *writer_;
    int first = 0, previous = -1;
    for (TExprNode* item : Items) {
        const int element = w.AddNode(nodeLISTELEM, coLISTELEM2, 2);
        if (previous < 0)
            first = element;
        else
            w.SetOperand(previous, 1, element);
        w.SetOperand(element, 0, PutNode(item, coNOTDEFINED));
        previous = element;
    }
    return first;
}

// Text beyond MaxStringConstant characters is dropped, so a 300-character constant is written as
// its first 255. Its logical type is the map's ftString entry.
int TmoxFilterExpr::PutStringConstant(const String& Text) {
    return writer_->AddConstant(fieldMap_[ftString], mox::canexpr::literal::ZString(Text.left(MaxStringConstant)));
}

int TmoxFilterExpr::PutConstant(TExprNode* Node) {
    // NULL is no value of any type: whatever type it took, it is written as the NULL node.
    if (Node->Data.IsNull()) return writer_->AddNode(nodeNULL, coNOTDEFINED, 0);
    if (IsString(Node->DataType)) return PutStringConstant(Node->Data.ToString());
    int logical = fldUNKNOWN;
    const QByteArray value = ConstantValue(Node, logical);
    return writer_->AddConstant(logical, value);
}

QByteArray TmoxFilterExpr::ConstantValue(const TExprNode* Node, int& LogicalType) const {
    const Variant& v = Node->Data;
    const TFieldType type = Node->DataType;
    LogicalType = fieldMap_[std::size_t(type)];
    switch (type) {
    case ftSmallint:
        return mox::canexpr::literal::Int16(int(IntegerInRange(v, -32768, 32767)));
    case ftWord:
        return mox::canexpr::literal::UInt16(int(IntegerInRange(v, 0, 65535)));
    case ftInteger:
    case ftAutoInc:
        return mox::canexpr::literal::Int32(int(IntegerInRange(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    case ftBoolean:
        // Text goes through StrToBool; a number is true whenever it is not 0, so 2 gives true.
        return mox::canexpr::literal::Bool(VarIsStr(v) ? StrToBool(v.ToString().trimmed()) : v.ToInt64() != 0);
    case ftFloat:
    case ftCurrency:
        LogicalType = fieldMap_[ftFloat];
        return mox::canexpr::literal::Float(FloatOf(v));
    case ftLargeint:
        // The reader takes no 64-bit constants; a double holds every whole number up to 2^53.
        LogicalType = fieldMap_[ftFloat];
        return mox::canexpr::literal::Float(double(IntegerOf(v)));
    case ftBCD: {
        const double amount = FloatOf(v);
        // 922337203685477 is the whole-number limit of Currency, so the Currency conversion below
        // cannot overflow. NaN and infinities are rejected as well.
        if (!std::isfinite(amount) || std::fabs(amount) >= 922337203685477.0) DatabaseError(SExprRangeError);
        TBcd bcd;
        // CurrencyToBcd gets precision 32 and the node's DataSize as the number of decimals; a
        // failed conversion raises SExprRangeError.
        if (!CurrencyToBcd(Currency(amount), bcd, 32, Node->DataSize)) DatabaseError(SExprRangeError);
        return mox::canexpr::literal::Bcd(bcd);
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
        double day = 0, ms = 0;
        SplitDateTime(DateTimeOf(v, type), day, ms);
        if (type == ftDate) return mox::canexpr::literal::Date(int(day));
        if (type == ftTime) return mox::canexpr::literal::Time(int(ms));
        // A timestamp is the day number times 86400000 plus the milliseconds, so day 2 with ms
        // 1000 gives 172801000.
        return mox::canexpr::literal::TimeStamp(day * MSecsPerDay + ms);
    }
    default:
        // Any other type, such as a blob or ftVarBytes, cannot be a constant and raises
        // SExprBadConst with the value's text.
        DatabaseError(Format(SExprBadConst, {v.ToString()}));
    }
}
