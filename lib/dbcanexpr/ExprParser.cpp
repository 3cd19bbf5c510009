// The expression parser: the scanner, the grammar and the typing of parse nodes.
#include "lib/dbcanexpr/ExprParser.h"

#include "lib/canexpr/ExprProgram_p.h"
#include "lib/dbcanexpr/FieldTypeClasses_p.h"
#include "lib/moxDBConsts.h"
#include "vcl/SysUtils.h"

#include <algorithm>

using namespace mox::dbcanexpr;

namespace {

// Parentheses, calls and lists the recursive descent follows before it gives up.
constexpr int MaxParseNesting = 200;
// Characters of a string literal that are kept.
constexpr int MaxLiteralLength = 256;

// Both helpers are marked noreturn, so a caller can end a branch with one of them without a
// following return, as Primary does in its default case.
[[noreturn]] void ParseError(const String& Message) {
    DatabaseError(Message);
}

[[noreturn]] void ParseErrorFmt(const String& Message, const String& Arg) {
    DatabaseError(Format(Message, {Arg}));
}

// IS NULL and IS NOT NULL are scanned as single tokens. AND, OR and NOT stay Name tokens, and the
// grammar recognises them through IsWord.
enum class Tok {
    End,
    Name,
    QuotedName,
    Literal,
    LParen,
    RParen,
    Comma,
    EQ,
    NE,
    GE,
    LE,
    GT,
    LT,
    Add,
    Sub,
    Mul,
    Div,
    Like,
    In,
    IsNull,
    IsNotNull
};

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsBlank(QChar c) {
    // Space and every control character below "!" count as blanks.
    return c.unicode() < u'!';
}
// Names start with an ASCII letter, "_" or any character beyond ASCII, and go on with ASCII letters,
// digits, "_", ".", "[", "]" and letters and digits beyond ASCII.
bool IsWordStart(QChar c) {
    return IsAsciiLetter(c) || c == u'_' || c.unicode() >= 0x81;
}
bool IsWordChar(QChar c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == u'_' || c == u'.' || c == u'[' || c == u']' ||
           (c.unicode() >= 0x81 && c.isLetterOrNumber());
}

// The comparison ignores case, so "like", "Like" and "LIKE" all match.
bool SameWord(const String& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The functions the grammar knows.
bool IsFunctionName(const String& name) {
    static const char* const names[] = {"UPPER", "LOWER", "SUBSTRING", "TRIM",    "TRIMLEFT",
                                        "TRIMRIGHT", "YEAR", "MONTH",     "DAY",     "HOUR",
                                        "MINUTE",    "SECOND", "GETDATE", "DATE",    "TIME",
                                        "SUM",       "MIN",    "MAX",     "AVG",     "COUNT"};
    // A listed name becomes a call only when Primary also sees "(" next and extended syntax is on.
    // Otherwise a name such as UPPER is read as a field.
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return SameWord(name, n); });
}

} // namespace

// One parse: the scanner over the text and the recursive descent that builds the nodes.
class TmoxExprParser::Reader {
public:
    // The reader keeps a reference to the node owner, which must outlive it. Every node the reader
    // makes is created and owned there.
    Reader(TmoxFilterExpr& nodes, const String& text, TParserOptions options, const String& fieldName)
        : nodes_(nodes), text_(text), options_(options), fieldName_(fieldName) {}

    // The first token is read before descending, because each grammar method expects tok_ to hold
    // the token it starts on.
    TExprNode* Run() {
        NextToken();
        TExprNode* root = Expression();
        // Text left after a complete expression is refused. Examples are "a = 1)" and "a = b = c",
        // since only one comparison operator is taken per comparison.
        if (tok_ != Tok::End) ParseError(SExprTermination);
        // For a default expression, the finished tree is wrapped in an assignment to the target
        // field.
        if (options_ & xoDefaultExpression) root = DefaultExpression(root);
        return root;
    }

private:
    // Scanning

    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
    }

    // Past the end it returns a null QChar, so one- and two-character lookahead needs no bounds
    // check.
    QChar At(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

    // A "-" or a digit after an operand is the minus operator; after anything else, and after the
    // keywords AND, OR and NOT (which no operand can be followed by), it starts a number.
    bool AfterOperand() const {
        switch (tok_) {
        case Tok::Name:
            return !(SameWord(tokText_, "AND") || SameWord(tokText_, "OR") || SameWord(tokText_, "NOT"));
        case Tok::QuotedName:
        case Tok::Literal:
        case Tok::RParen:
            return true;
        default:
            return false;
        }
    }

    String ReadWord() {
        const qsizetype start = pos_;
        if (pos_ < text_.size() && IsWordStart(text_[pos_])) {
            ++pos_;
            while (pos_ < text_.size() && IsWordChar(text_[pos_]))
                ++pos_;
        }
        return text_.mid(start, pos_ - start);
    }

    void NextToken() {
        // This must be read before anything is scanned, because it looks at the previous token. In
        // "a -1" the "-" follows the name a and becomes Sub; in "= -1" it starts the literal "-1".
        // tok_ starts as End, so a leading "-1" is a number.
        const bool afterOperand = AfterOperand();
        numeric_ = false;
        SkipBlanks();
        if (At(pos_) == u'/' && At(pos_ + 1) == u'*') {
            const qsizetype star = text_.indexOf(u'*', pos_ + 2);
            if (star < 0) ParseErrorFmt(SExprInvalidChar, String());
            if (At(star + 1) != u'/') ParseErrorFmt(SExprInvalidChar, QStringLiteral("*"));
            pos_ = star + 2;
            SkipBlanks();
        }
        // tokStart_ is set after blanks and any comment, so the text of an IS NULL token begins at
        // the keyword.
        tokStart_ = pos_;
        if (pos_ >= text_.size()) {
            Set(Tok::End, String());
            return;
        }
        const QChar c = text_[pos_];
        switch (c.unicode()) {
        case u'\'':
            ReadString();
            return;
        case u'(':
            return Symbol(Tok::LParen, 1);
        case u')':
            return Symbol(Tok::RParen, 1);
        case u'*':
            return Symbol(Tok::Mul, 1);
        case u'+':
            return Symbol(Tok::Add, 1);
        case u',':
            return Symbol(Tok::Comma, 1);
        case u'/':
            return Symbol(Tok::Div, 1);
        case u'=':
            return Symbol(Tok::EQ, 1);
        case u'<':
            if (At(pos_ + 1) == u'=') return Symbol(Tok::LE, 2);
            if (At(pos_ + 1) == u'>') return Symbol(Tok::NE, 2);
            return Symbol(Tok::LT, 1);
        case u'>':
            if (At(pos_ + 1) == u'=') return Symbol(Tok::GE, 2);
            return Symbol(Tok::GT, 1);
        case u'[': {
            // A bracketed name runs to the first "]" and is taken verbatim, blanks included, so
            // "[Order Date]" names one field. Brackets also reach a field named like the words for
            // true and false.
            const qsizetype close = text_.indexOf(u']', pos_ + 1);
            if (close < 0) ParseError(SExprNameError);
            const String name = text_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            Set(Tok::QuotedName, name);
            return;
        }
        default:
            break;
        }
        // Digits and "-" share one path. Only the previous token decides between the minus
        // operator and the start of a number.
        if (c == u'-' || IsDigit(c)) {
            if (afterOperand) return Symbol(Tok::Sub, 1);
            ReadNumber();
            return;
        }
        if (IsWordStart(c)) {
            ReadWordToken();
            return;
        }
        // Any other character, such as "!" or "&", is refused and named in the message.
        ParseErrorFmt(SExprInvalidChar, String(c));
    }

    void Set(Tok kind, const String& text) {
        tok_ = kind;
        tokText_ = text;
    }

    void Symbol(Tok kind, int length) {
        Set(kind, text_.mid(pos_, length));
        pos_ += length;
    }

    // A doubled quote stands for one quote, so 'it''s' gives it's. If the end of text comes before
    // the closing quote, the literal is refused.
    void ReadString() {
        String value;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) ParseError(SExprStringError);
            const QChar c = text_[pos_++];
            if (c == u'\'') {
                if (At(pos_) != u'\'') break;
                ++pos_;
            }
            // Characters past MaxLiteralLength are still scanned, so the literal ends at the right
            // quote, but they are dropped from the value.
            if (value.size() < MaxLiteralLength) value += c;
        }
        Set(Tok::Literal, value);
    }

    void ReadNumber() {
        // The decimal separator is read from FormatSettings at each number, so the same text can
        // scan differently under another separator.
        const QChar separator = FormatSettings.DecimalSeparator;
        const qsizetype start = pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            // Signs, exponent letters and the separator are taken in any order and number; the
            // form is not checked here. At the start of an operand, "2-1" therefore scans as one
            // literal.
            if (!(IsDigit(c) || c == u'+' || c == u'-' || c == u'E' || c == u'e' || c == separator)) break;
            ++pos_;
        }
        // "1, 2" lists two numbers where the comma is the decimal separator.
        if (separator == u',' && pos_ - start > 1 && text_[pos_ - 1] == u',' && pos_ < text_.size() &&
            IsBlank(text_[pos_]))
            --pos_;
        // numeric_ is what makes Primary type this literal as ftFloat. NextToken clears it for
        // every other token.
        Set(Tok::Literal, text_.mid(start, pos_ - start));
        numeric_ = true;
    }

    void ReadWordToken() {
        const String word = ReadWord();
        // LIKE and IN become their own tokens here, matched without regard to case.
        if (SameWord(word, "LIKE")) return Set(Tok::Like, word);
        if (SameWord(word, "IN")) return Set(Tok::In, word);
        // After IS, only NULL or NOT NULL may follow, with blanks between the words. IS before
        // anything else, or at the end, is refused as a bad keyword.
        if (!SameWord(word, "IS")) return Set(Tok::Name, word);
        SkipBlanks();
        const String next = ReadWord();
        // The token text spans the whole phrase from tokStart_ with its blanks, e.g. "is  not
        // null".
        if (SameWord(next, "NULL")) return Set(Tok::IsNull, text_.mid(tokStart_, pos_ - tokStart_));
        if (!SameWord(next, "NOT")) ParseError(SExprBadKeyword);
        SkipBlanks();
        if (!SameWord(ReadWord(), "NULL")) ParseError(SExprBadKeyword);
        Set(Tok::IsNotNull, text_.mid(tokStart_, pos_ - tokStart_));
    }

    // The current token as messages name it.
    String Describe() const {
        // At the end of text the message gets SExprNothing; any other token is quoted as scanned.
        if (tok_ == Tok::End) return SExprNothing;
        return QLatin1Char('\'') + tokText_ + QLatin1Char('\'');
    }

    bool IsWord(const char* word) const { return tok_ == Tok::Name && SameWord(tokText_, word); }

    // The next character after blanks, without scanning a token.
    QChar PeekChar() const {
        qsizetype i = pos_;
        while (i < text_.size() && IsBlank(text_[i]))
            ++i;
        return At(i);
    }

    // Grammar

    struct NestingGuard {
        explicit NestingGuard(int& level) : level_(level) {
            // The counter is put back before raising, because no destructor runs for an object
            // whose constructor throws.
            if (++level_ > MaxParseNesting) {
                --level_;
                DatabaseError(Format(SExprTooDeep, {MaxParseNesting}));
            }
        }
        ~NestingGuard() { --level_; }
        int& level_;
    };

    // Precedence from lowest to highest is OR, AND, NOT, comparison, then + and -, then * and /.
    // Each level loops, so "a OR b OR c" builds (a OR b) OR c. Every parenthesised group, list
    // item and argument passes through here, so the guard counts their nesting.
    TExprNode* Expression() {
        NestingGuard guard(nesting_);
        TExprNode* left = AndTerm();
        while (IsWord("OR")) {
            NextToken();
            left = Logical(coOR, left, AndTerm());
        }
        return left;
    }

    TExprNode* AndTerm() {
        TExprNode* left = NotTerm();
        while (IsWord("AND")) {
            NextToken();
            left = Logical(coAND, left, NotTerm());
        }
        return left;
    }

    // NOT applies to one comparison, so "NOT a = 1 AND b = 2" negates only "a = 1".
    TExprNode* NotTerm() {
        if (!IsWord("NOT")) return Comparison();
        NextToken();
        TExprNode* operand = Comparison();
        TExprNode* node = Operator(coNOT, operand, nullptr);
        node->DataType = ftBoolean;
        node->ScopeKind = operand->ScopeKind;
        return node;
    }

    TExprNode* Logical(int op, TExprNode* left, TExprNode* right) {
        TExprNode* node = Operator(op, left, right);
        node->DataType = ftBoolean;
        node->ScopeKind = CombineScopes(left, right);
        return node;
    }

    TExprNode* Comparison() {
        TExprNode* left = Sum();
        int op = coNOTDEFINED;
        switch (tok_) {
        case Tok::EQ: op = coEQ; break;
        case Tok::NE: op = coNE; break;
        case Tok::GE: op = coGE; break;
        case Tok::LE: op = coLE; break;
        case Tok::GT: op = coGT; break;
        case Tok::LT: op = coLT; break;
        case Tok::Like: op = coLIKE; break;
        case Tok::IsNull: op = coISBLANK; break;
        case Tok::IsNotNull: op = coNOTBLANK; break;
        case Tok::In: return InList(left);
        default: return left;
        }
        NextToken();
        TExprNode* right = nullptr;
        // IS NULL and IS NOT NULL take no right operand. Right stays null, and TypeComparison and
        // CombineScopes allow for that.
        if (op != coISBLANK && op != coNOTBLANK) right = Sum();
        TExprNode* node = Operator(op, left, right);
        TypeComparison(node);
        return node;
    }

    TExprNode* InList(TExprNode* left) {
        NestingGuard guard(nesting_);
        NextToken();
        if (tok_ != Tok::LParen) ParseErrorFmt(SExprNoLParen, Describe());
        NextToken();
        // An empty list, as in "x IN ()", is refused.
        if (tok_ == Tok::RParen) ParseError(SExprEmptyInList);
        TExprNode* node = Operator(coIN, left, nullptr);
        node->ScopeKind = left->ScopeKind;
        // Each value is a full expression. When the tested operand is a date or time, each value
        // takes that type, so quoted text is read as a date or time. Scope is folded in value by
        // value, so a record field and an aggregate anywhere in the list are refused together.
        ExpressionList([&](TExprNode* value) {
            if (IsTemporal(left->DataType)) value->DataType = left->DataType;
            node->Args.push_back(value);
            node->ScopeKind = CombineScopes(node, value);
        });
        node->DataType = ftBoolean;
        // The depth is set again only after all values are added, because each value counts toward
        // it.
        SetDepth(node);
        return node;
    }

    // One level of left-associative arithmetic: Operand { (first | second) Operand }.
    TExprNode* ArithmeticLevel(Tok first, int firstOp, Tok second, int secondOp, TExprNode* (Reader::*operand)()) {
        // The member pointer picks the next-tighter level: Sum uses Product, and Product uses
        // Primary.
        TExprNode* left = (this->*operand)();
        while (tok_ == first || tok_ == second) {
            const int op = tok_ == first ? firstOp : secondOp;
            // The option is checked before the operator is consumed. Without xoExtendedSyntax, any
            // + - * or / between operands is refused, e.g. "a - 1".
            CheckArithmetic();
            NextToken();
            left = Arithmetic(op, left, (this->*operand)());
        }
        return left;
    }

    TExprNode* Sum() { return ArithmeticLevel(Tok::Add, coADD, Tok::Sub, coSUB, &Reader::Product); }
    TExprNode* Product() { return ArithmeticLevel(Tok::Mul, coMUL, Tok::Div, coDIV, &Reader::Primary); }

    // Expressions separated by "," up to the closing ")", which is read too.
    template <class F> void ExpressionList(F&& each) {
        for (;;) {
            each(Expression());
            // The list stops at ")", which the final NextToken consumes. Anything but "," or ")"
            // after an item is refused.
            if (tok_ == Tok::RParen) break;
            if (tok_ != Tok::Comma) ParseErrorFmt(SExprNoRParenOrComma, Describe());
            NextToken();
        }
        NextToken();
    }

    void CheckArithmetic() const {
        if (!(options_ & xoExtendedSyntax)) ParseError(SExprNoArith);
    }

    TExprNode* Primary() {
        switch (tok_) {
        case Tok::Name:
            if ((options_ & xoExtendedSyntax) && PeekChar() == u'(' && IsFunctionName(tokText_))
                return FunctionCall();
            if (SameWord(tokText_, "NULL")) {
                NextToken();
                // NULL is a constant of unknown type, so TypeComparison and Arithmetic give it no
                // type class.
                return Constant(Null(), ftUnknown);
            }
            // The words for true and false come from STextTrue and STextFalse and are matched
            // without regard to case. A field with such a name must be written in brackets.
            if (tokText_.compare(STextTrue, Qt::CaseInsensitive) == 0 ||
                tokText_.compare(STextFalse, Qt::CaseInsensitive) == 0) {
                const bool value = tokText_.compare(STextTrue, Qt::CaseInsensitive) == 0;
                NextToken();
                return Constant(Variant(value ? 1 : 0), ftBoolean);
            }
            // Any other name is a field, like a bracketed one. NewNode resolves it and raises if
            // the data set has no such field.
            [[fallthrough]];
        case Tok::QuotedName: {
            TExprNode* node = nodes_.NewNode(nkField, coNOTDEFINED, Variant(tokText_), nullptr, nullptr);
            NextToken();
            return node;
        }
        case Tok::Literal: {
            // Only scanned numbers are ftFloat. A quoted '12' is ftString until a comparison or
            // arithmetic retypes it.
            TExprNode* node = Constant(Variant(tokText_), numeric_ ? ftFloat : ftString);
            NextToken();
            return node;
        }
        case Tok::LParen: {
            NextToken();
            TExprNode* node = Expression();
            // "(a = 1" fails here, and the message names the token found or the end of text.
            if (tok_ != Tok::RParen) ParseErrorFmt(SExprNoRParen, Describe());
            NextToken();
            return node;
        }
        default:
            ParseErrorFmt(SExprExpected, Describe());
        }
    }

    TExprNode* Constant(const Variant& value, TFieldType type) {
        TExprNode* node = nodes_.NewNode(nkConstant, coNOTDEFINED, value, nullptr, nullptr);
        node->DataType = type;
        node->ScopeKind = esConstant;
        return node;
    }

    TExprNode* FunctionCall() {
        NestingGuard guard(nesting_);
        String name = tokText_;
        // PeekChar already showed that "(" comes next, so it is consumed without a check.
        NextToken(); // the "("
        NextToken();
        // "COUNT(*)" is renamed so that TypeFunction and the written node see the star form. A "*"
        // is taken this way only directly after COUNT's "(".
        if (SameWord(name, "COUNT") && tok_ == Tok::Mul) {
            name = QStringLiteral("COUNT(*)");
            NextToken();
        }
        TExprNode* node = nodes_.NewNode(nkFunction, coNOTDEFINED, Variant(name), nullptr, nullptr);
        // "()" gives no arguments, which TypeFunction refuses except for COUNT(*) and GETDATE.
        if (tok_ == Tok::RParen)
            NextToken();
        else
            ExpressionList([&](TExprNode* arg) { node->Args.push_back(arg); });
        TypeFunction(node, name);
        SetDepth(node);
        return node;
    }

    // Typing

    TExprNode* Operator(int op, TExprNode* left, TExprNode* right) {
        // Every operator node gets its depth when it is created, so an overdeep tree is refused as
        // it grows.
        TExprNode* node = nodes_.NewNode(nkOperator, op, Variant(), left, right);
        SetDepth(node);
        return node;
    }

    // Operand levels below the node as the writer lays them out; refused beyond what a reader takes.
    static void SetDepth(TExprNode* node) {
        // With leaves at Depth 0, "a = 1" gives max(0+1, 0+1) + 1 = 2. UPPER(a) gives 0+2+1 = 3,
        // because each argument costs two levels.
        int depth = 0;
        if (node->Left) depth = std::max(depth, node->Left->Depth + 1);
        if (node->Right) depth = std::max(depth, node->Right->Depth + 1);
        for (const TExprNode* arg : node->Args)
            depth = std::max(depth, arg->Depth + 2);
        // A Boolean field alone and the assignment of a default expression add a level.
        node->Depth = depth + 1;
        // The limit is checked at every node, so the first node to reach MaxExprDepth raises
        // SExprTooDeep.
        if (node->Depth >= MaxExprDepth) DatabaseError(Format(SExprTooDeep, {MaxExprDepth}));
    }

    static TExprScopeKind CombineScopes(const TExprNode* left, const TExprNode* right) {
        // A unary node, or a comparison without a right operand, keeps the scope of its left
        // operand.
        if (!right) return left->ScopeKind;
        const TExprScopeKind a = left->ScopeKind, b = right->ScopeKind;
        // "SUM(a) > b" mixes an aggregate with a per-record field and is refused. "SUM(a) > 1" is
        // aggregate, "1 + 2" is constant and "a + 1" is record.
        if ((a == esRecord && b == esAggregate) || (a == esAggregate && b == esRecord))
            ParseError(SExprBadScope);
        if (a == esConstant && b == esConstant) return esConstant;
        if (a == esAggregate || b == esAggregate) return esAggregate;
        return esRecord;
    }

    // Only type and size are copied; scope stays with the node.
    static void TakeType(TExprNode* node, const TExprNode* from) {
        node->DataType = from->DataType;
        node->DataSize = from->DataSize;
    }

    static void TypeComparison(TExprNode* node) {
        TExprNode* left = node->Left;
        TExprNode* right = node->Right;
        if (right) {
            // A constant compared with a field takes the field's type and size, so in "Name = 'x'"
            // the literal gets Name's type. Two constants, or two fields, keep their own types.
            if (left->Kind == nkField && right->Kind == nkConstant)
                TakeType(right, left);
            else if (right->Kind == nkField && left->Kind == nkConstant)
                TakeType(left, right);
        }
        // LIKE on a blob is accepted, with a constant pattern read as a string. Any other
        // comparison involving bytes or a blob is refused. IS NULL and IS NOT NULL accept every
        // type.
        if (IsBlob(left->DataType) && node->Operator == coLIKE) {
            if (right && right->Kind == nkConstant) right->DataType = ftString;
        } else if (node->Operator != coISBLANK && node->Operator != coNOTBLANK) {
            auto refused = [](const TExprNode* n) { return n && (n->DataType == ftBytes || IsBlob(n->DataType)); };
            if (refused(left) || refused(right)) ParseError(SExprTypeMis);
        }
        node->DataType = ftBoolean;
        if (right) {
            // A string side that is still a string adopts a date or time type from the other side.
            // This covers operands that are not a field/constant pair, such as DATE(a) compared
            // with quoted text.
            if (IsTemporal(left->DataType) && IsString(right->DataType))
                right->DataType = left->DataType;
            else if (IsTemporal(right->DataType) && IsString(left->DataType))
                left->DataType = right->DataType;
        }
        node->ScopeKind = CombineScopes(left, right);
    }

    TExprNode* Arithmetic(int op, TExprNode* left, TExprNode* right) {
        TExprNode* node = Operator(op, left, right);
        // The rules follow operand order. A temporal left operand with a numeric right is accepted
        // only for + and -: + gives ftDateTime, and - keeps the left type. Two temporals subtract
        // to ftFloat.
        const TFieldType l = left->DataType, r = right->DataType;
        if (IsNumeric(l) && IsNumeric(r))
            node->DataType = ftFloat;
        else if (IsString(l) && IsString(r) && op == coADD)
            node->DataType = ftString;
        else if (IsTemporal(l) && IsNumeric(r) && op == coADD)
            node->DataType = ftDateTime;
        else if (IsTemporal(l) && IsNumeric(r) && op == coSUB)
            node->DataType = l;
        else if (IsTemporal(l) && IsTemporal(r) && op == coSUB)
            node->DataType = ftFloat;
        else if (IsString(l) && IsTemporal(r) && op == coSUB) {
            // A string left operand minus a date or time is read as that date or time type, and
            // the difference is ftFloat.
            left->DataType = r;
            node->DataType = ftFloat;
        } else if (IsString(l) && left->Kind == nkConstant && IsNumeric(r))
            left->DataType = ftDateTime;
        else
            ParseError(SExprTypeMis);
        // Scope is combined only after typing, so a type mismatch is reported before a scope
        // clash.
        node->ScopeKind = CombineScopes(left, right);
        return node;
    }

    static void TypeFunction(TExprNode* node, const String& name) {
        // Functions with no case below, namely UPPER, LOWER, SUBSTRING and the TRIM ones, keep
        // this string type.
        node->DataType = ftString;
        const bool noArgsAllowed = name == QLatin1String("COUNT(*)") || SameWord(name, "GETDATE");
        if (node->Args.empty()) {
            // Every function except COUNT(*) and GETDATE needs an argument. This also guarantees
            // that Args.front() exists for MIN and MAX below.
            if (!noArgsAllowed) ParseError(SExprTypeMis);
        } else {
            node->ScopeKind = node->Args.front()->ScopeKind;
        }
        if (SameWord(name, "SUM") || SameWord(name, "AVG")) {
            node->DataType = ftFloat;
            // SUM, AVG, MIN, MAX and COUNT make the node aggregate whatever their argument's
            // scope. CombineScopes therefore refuses them next to a record field.
            node->ScopeKind = esAggregate;
        } else if (SameWord(name, "MIN") || SameWord(name, "MAX")) {
            TakeType(node, node->Args.front());
            node->ScopeKind = esAggregate;
        } else if (SameWord(name, "COUNT") || name == QLatin1String("COUNT(*)")) {
            node->DataType = ftInteger;
            node->ScopeKind = esAggregate;
        } else if (SameWord(name, "YEAR") || SameWord(name, "MONTH") || SameWord(name, "DAY") ||
                   SameWord(name, "HOUR") || SameWord(name, "MINUTE") || SameWord(name, "SECOND")) {
            node->DataType = ftInteger;
        } else if (SameWord(name, "GETDATE")) {
            node->DataType = ftDateTime;
            // GETDATE reads no record, so it gets constant scope.
            node->ScopeKind = esConstant;
        } else if (SameWord(name, "DATE")) {
            node->DataType = ftDate;
        } else if (SameWord(name, "TIME")) {
            node->DataType = ftTime;
        }
    }

    TExprNode* DefaultExpression(TExprNode* root) {
        TExprNode* target = nullptr;
        // With a target field, the expression is checked against the type that NewNode gives the
        // target node when it resolves the name.
        if (!fieldName_.isEmpty()) {
            target = nodes_.NewNode(nkField, coNOTDEFINED, Variant(fieldName_), nullptr, nullptr);
            const TFieldType t = target->DataType;
            // A string result takes the target's type when that is a date, time or boolean, so
            // quoted text can default such a field.
            if ((IsTemporal(t) || t == ftBoolean) && IsString(root->DataType)) root->DataType = t;
            const TFieldType e = root->DataType;
            // For example, a numeric field accepts "1 + 2", while a string field with the number 1
            // is refused.
            const bool compatible = (IsTemporal(t) && IsTemporal(e)) || (IsNumeric(t) && IsNumeric(e)) ||
                                    (IsString(t) && IsString(e)) || (t == ftBoolean && e == ftBoolean);
            if (!compatible) ParseError(SExprTypeMis);
        } else {
            // Without a field name, the assignment target is a Null constant.
            target = nodes_.NewNode(nkConstant, coNOTDEFINED, Null(), nullptr, nullptr);
        }
        // The expression is the left operand and the target the right. The node takes the
        // expression's type and scope.
        TExprNode* node = Operator(coASSIGN, root, target);
        TakeType(node, root);
        node->ScopeKind = root->ScopeKind;
        return node;
    }

    TmoxFilterExpr& nodes_;
    const String text_;
    const TParserOptions options_;
    const String fieldName_;
    // This is the next character to scan; after NextToken it sits just past the current token.
    qsizetype pos_ = 0;
    qsizetype tokStart_ = 0;
    // tok_ starts as End, so the first NextToken treats a leading "-" as the sign of a number.
    Tok tok_ = Tok::End;
    String tokText_;
    bool numeric_ = false;
    // This is the current nesting of expressions, IN lists and calls, kept by NestingGuard.
    int nesting_ = 0;
};

TmoxExprParser::TmoxExprParser(TDataSet* DataSet, const TFieldMap& FieldMap, TFieldDependencies* DependentFields,
                               const String& FieldName, TParserOptions ParserOptions,
                               TFilterOptions FilterOptions, const String& Text)
    : dataSet_(DataSet), fieldMap_(FieldMap), dependentFields_(DependentFields) {
    // An empty text parses nothing. Root() then stays null and FilterData() stays default until
    // Parse is called.
    if (!Text.isEmpty()) Parse(Text, FilterOptions, FieldName, ParserOptions);
}

TmoxExprParser::~TmoxExprParser() = default;

void TmoxExprParser::Parse(const String& Text, TFilterOptions FilterOptions, const String& FieldName,
                           TParserOptions ParserOptions) {
    // A fresh writer is made for each parse, and it owns every node the reader creates.
    auto writer = std::make_unique<TmoxFilterExpr>(dataSet_, FilterOptions, ParserOptions, FieldName,
                                                   dependentFields_, fieldMap_);
    Reader reader(*writer, Text, ParserOptions, FieldName);
    TExprNode* root = reader.Run();
    // The buffer is written before any member changes. If reading or writing raises, the previous
    // writer, tree and buffer remain.
    TExprData data = writer->WriteBuffer(root);
    filterData_ = std::move(data);
    dataSize_ = writer->DataSize();
    // The old writer, and with it the nodes of the previous tree, is released only here. This way
    // root_ points into the nodes of writer_.
    writer_ = std::move(writer);
    root_ = root;
}
