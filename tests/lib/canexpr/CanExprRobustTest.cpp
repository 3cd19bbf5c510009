// Buffers that are not what a writer makes: every one is refused with the library's error or
// evaluates; none reads outside the buffer, loops or nests without end.
#include <QElapsedTimer>
#include <random>

#include "CanExprTestSupport.h"

using namespace canexpr;

namespace {

// Writes value as a little-endian 16-bit word, low byte first, and drops the bits above 16, so 67
// becomes the bytes 0x43 and 0x00.
void PutWord(TExprData& d, int at, int value) {
    d[at] = char(value & 0xFF);
    d[at + 1] = char((value >> 8) & 0xFF);
}

// A node with raw operand words, for shapes no tree makes.
X Raw(int nodeClass, int op, std::vector<int> operands) {
    // The operand words are written exactly as given, so they may name any offset, including the
    // node itself or a node already in use, which the tree helpers never produce.
    return {[=](TExprDataWriter& w) {
        const int node = w.AddNode(nodeClass, op, int(operands.size()));
        for (std::size_t i = 0; i < operands.size(); ++i)
            w.SetOperand(node, int(i), operands[i]);
        return node;
    }};
}

// Writes count NOT nodes before the leaf, each one the only operand of the one before, and returns
// the outermost. With the leaf, the chain is count + 1 levels deep, so Nots(1000, ...) gives 1001.
X Nots(int count, X leaf) {
    return {[=](TExprDataWriter& w) {
        const int first = w.AddNode(nodeUNARY, coNOT, 1);
        int node = first;
        for (int i = 1; i < count; ++i) {
            const int next = w.AddNode(nodeUNARY, coNOT, 1);
            w.SetOperand(node, 0, next);
            node = next;
        }
        w.SetOperand(node, 0, leaf.write(w));
        return first;
    }};
}

// Well-formed buffers covering fields, comparisons, lists, functions, aggregates and constants of
// each literal type the helpers offer. Each one must evaluate against the fixture's records before
// the random test mutates it.
std::vector<TExprData> Corpus() {
    const X name = Field(1, QStringLiteral("Name")), total = Field(2, QStringLiteral("Total"));
    const X all[] = {
        Bin(coGE, total, Dbl(0)),
        Assign(Bin(coSUB, total, Field(3, QStringLiteral("Paid")))),
        Bin(coAND, Bin(coGT, total, Int(10)), Bin(coLIKE, name, Str(QStringLiteral("S%")))),
        Cmp(coEQ, true, 2, name, Str(QStringLiteral("ab"))),
        In(name, {Str(QStringLiteral("a")), Str(QStringLiteral("b")), NullNode()}),
        Fn(QStringLiteral("SUBSTRING"), {Fn(QStringLiteral("UPPER"), {name}), Int(2), Int(3)}),
        Bin(coADD, Fn(QStringLiteral("SUM"), {total}), Fn(QStringLiteral("COUNT(*)"))),
        Fn(QStringLiteral("MAX"), {Bin(coSUB, total, Fn(QStringLiteral("AVG"), {Int(2)}))}),
        Bin(coMUL, Bcd(1.25, 2), Un(coMINUS, total)),
        Bin(coDIV, Bcd(2, 0), Const(fldINT16, mox::canexpr::literal::Int16(3))),
        Bin(coOR, Un(coISBLANK, total), Bin(coMOD, Const(fldUINT16, mox::canexpr::literal::UInt16(7)), Int(2))),
        Fn(QStringLiteral("YEAR"), {Const(fldTIMESTAMP, mox::canexpr::literal::TimeStamp(63113990400000.0))}),
        Bin(coEQ, Const(fldDATE, mox::canexpr::literal::Date(730486)), Const(fldTIME, mox::canexpr::literal::Time(1000))),
        Bin(coAVG, Bin(coMIN, Int(1), Dbl(2)), Bin(coMAX, Str(QStringLiteral("7")), Bool(true))),
        List({Int(1), Fn(QStringLiteral("GETDATE"))}),
    };
    std::vector<TExprData> corpus;
    for (const X& x : all)
        corpus.push_back(Build(x));
    // The nodeLIST's operand points behind itself: give it a constant there.
    TExprDataWriter w;
    // Five operand words are reserved but only the last is set. It names a constant written after
    // the list node, so that operand's offset is larger than the list node's own.
    const int list = w.AddNode(nodeLIST, coLIST2, 5);
    w.SetOperand(list, 4, Int(4).write(w));
    corpus.push_back(w.Data());
    return corpus;
}

// Three columns that match the field numbers 1 to 3 used by Corpus. The rows put NULL into each
// column at least once, so each corpus expression also meets null operands.
class Robust : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        src.columns = {{"Name", fldZSTRING, 21}, {"Total", fldFLOAT, 8}, {"Paid", fldFLOAT, 8}};
        // Total is declared fldFLOAT but holds currencies, so a column's declared type and its
        // variant's kind differ.
        src.rows = {{Variant(QStringLiteral("Sam")), Variant(Currency(12)), Variant(2.5)},
                    {Null(), Variant(Currency(-3)), Null()},
                    {Variant(QStringLiteral("ab")), Null(), Variant(1.0)}};
    }

    // True when the buffer evaluated; false when it raised one of the library's errors.
    bool Run(const TExprData& data) {
        // Refusals by SetData and errors raised while evaluating both count as false here; an
        // exception not derived from Exception escapes and fails the test.
        try {
            src.SetData(data);
            src.Evaluate();
            return true;
        } catch (const Exception&) {
            return false;
        }
    }

    TMemorySource src;
};

} // namespace

// Each case must be refused by SetData itself, before any evaluation, with EExprDataError and
// exactly its message. In the header, the word at byte 2 is the total size and the word at byte 8
// is the start of the literal area; node offsets count from the end of the 10-byte header.
TEST_F(Robust, MalformedBuffersAreRefused) {
    // The layout of "ItemsTotal >= 0": nodes at 0, 12 and 24, literals from byte 48, 67 bytes.
    const TExprData valid = Build(Bin(coGE, Field(2, QStringLiteral("ItemsTotal")), Dbl(0)));
    // Each patch works on a fresh copy of the 67-byte valid buffer, so no case sees another case's
    // change.
    auto patched = [&](std::function<void(TExprData&)> patch) {
        TExprData d = valid;
        patch(d);
        return d;
    };
    struct Case {
        const char* what;
        TExprData data;
        const char* message;
    };
    // A 10-byte buffer whose total and literal-area words both say 10: the header is consistent
    // but leaves no room for a node.
    TExprData headerOnly(10, '\0');
    PutWord(headerOnly, 0, 2);
    PutWord(headerOnly, 2, 10);
    PutWord(headerOnly, 8, 10);
    // Worked sizes: the literal area is 19 bytes, with the name and its zero at offsets 0 to 10
    // and the 8-byte real at 11 to 18. The node area is 38 bytes, and the constant node at 24
    // takes 14 of them. A literal area at 40 leaves only 30 bytes, which 24 + 14 overruns; a
    // constant at offset 12 would end at 20. A declared size of 4 still reports 8 bytes, the width
    // of the constant's type.
    const Case cases[] = {
        {"nine bytes", valid.left(9), "Invalid expression buffer: 9 bytes is too short"},
        {"total beyond the bytes", valid.left(40),
         "Invalid expression buffer: total size 67, literal area at 48, 40 bytes given"},
        {"total below the header", patched([](TExprData& d) { PutWord(d, 2, 9); }),
         "Invalid expression buffer: total size 9, literal area at 48, 67 bytes given"},
        {"literal area beyond the total", patched([](TExprData& d) { PutWord(d, 8, 68); }),
         "Invalid expression buffer: total size 67, literal area at 68, 67 bytes given"},
        {"literal area inside the header", patched([](TExprData& d) { PutWord(d, 8, 9); }),
         "Invalid expression buffer: total size 67, literal area at 9, 67 bytes given"},
        {"no nodes", headerOnly, "Invalid expression buffer: no node fits at node offset 0"},
        {"node area cut inside a node", patched([](TExprData& d) { PutWord(d, 8, 40); }),
         "Invalid expression buffer: no node fits at node offset 24"},
        {"operand beyond the node area", patched([](TExprData& d) { PutWord(d, 10 + 10, 36); }),
         "Invalid expression buffer: no node fits at node offset 36"},
        {"field name beyond the literals", patched([](TExprData& d) { PutWord(d, 10 + 12 + 10, 19); }),
         "Invalid expression buffer: the text at literal offset 19 has no terminating zero"},
        {"constant beyond the literals", patched([](TExprData& d) { PutWord(d, 10 + 24 + 12, 12); }),
         "Invalid expression buffer: no literal of 8 bytes fits at literal offset 12"},
        {"constant larger than the literals", patched([](TExprData& d) { PutWord(d, 10 + 24 + 10, 9); }),
         "Invalid expression buffer: no literal of 9 bytes fits at literal offset 11"},
        {"constant smaller than its type", patched([](TExprData& d) { PutWord(d, 10 + 24 + 10, 4); }),
         "Invalid expression buffer: no literal of 8 bytes fits at literal offset 11"},
        {"text constant without its zero", Build(Const(fldZSTRING, QByteArray("abc", 3))),
         "Invalid expression buffer: the text at literal offset 0 has no terminating zero"},
        {"field name without its zero", patched([](TExprData& d) {
             // Byte 58 is the name's terminating zero. Once it is overwritten and both the buffer
             // and its total are cut to 59, the literal area holds only the name's 11 bytes and no
             // zero.
             d[48 + 10] = 'x';
             PutWord(d, 2, 59);
             d.truncate(59);
         }),
         "Invalid expression buffer: the text at literal offset 0 has no terminating zero"},
        {"operand names the root", Build(Un(coNOT, Raw(nodeUNARY, coNOT, {0}))),
         "Invalid expression buffer: the node at node offset 0 is used more than once"},
        {"node names itself", Build(Un(coNOT, Raw(nodeUNARY, coNOT, {10}))),
         "Invalid expression buffer: the node at node offset 10 is used more than once"},
        {"two operands name one node",
         [] {
             TExprData d = Build(Bin(coADD, Int(1), Int(2)));
             // The root's second operand word gets 12, the offset of the first operand's constant,
             // so both operands name one node.
             PutWord(d, 10 + 10, 12);
             return d;
         }(),
         "Invalid expression buffer: the node at node offset 12 is used more than once"},
        {"list chain in a circle",
         Build(In(Int(1), {Int(2)})).replace(10 + 26 + 10, 2, QByteArray("\x1a\x00", 2)),
         "Invalid expression buffer: the node at node offset 26 is used more than once"},
        {"list element naming the root", Build(Raw(nodeLISTELEM, coLISTELEM2, {0, 0})),
         "Invalid expression buffer: the node at node offset 0 is used more than once"},
        {"1001 levels", Build(Nots(1000, Int(1))),
         "Invalid expression buffer: operands nested more than 1000 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            src.SetData(c.data);
            ADD_FAILURE() << "accepted";
        } catch (const EExprDataError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
    // 999 NOTs over a constant make exactly 1000 levels, the deepest depth accepted; an odd count
    // of NOTs turns true into false.
    EXPECT_TRUE(Same(src.Value(fldBOOL, 2, Nots(999, Bool(true))), Variant(false))); // 1000 levels
}

// A chain of 2000 list elements is accepted even though it is longer than the 1000-level limit.
// Testing for 1999, the last element, makes IN walk the whole chain.
TEST_F(Robust, LongListsAndOddClassWordsStillEvaluate) {
    std::vector<X> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(Int(i));
    EXPECT_TRUE(Same(src.Value(fldBOOL, 2, In(Int(1999), many)), Variant(true)));
    // A chain whose next element is some other node ends with that node's value.
    {
        // The element's second operand, which normally names the next element, names a constant
        // here. 5 IN (4, then 5) is expected to be true, so that constant's value counts as the
        // chain's last item.
        TExprDataWriter w;
        const int in = w.AddNode(nodeBINARY, coIN, 2);
        w.SetOperand(in, 0, Int(5).write(w));
        const int element = w.AddNode(nodeLISTELEM, coLISTELEM2, 2);
        w.SetOperand(in, 1, element);
        w.SetOperand(element, 0, Int(4).write(w));
        w.SetOperand(element, 1, Int(5).write(w));
        src.SetData(w.Data());
        EXPECT_TRUE(Same(src.Evaluate(), Variant(true)));
    }
    // Only the low byte of the class word counts.
    TExprData d = Build(Bin(coADD, Int(1), Int(2)));
    // Setting the high bytes of the root's first two words still leaves the sum at 3.
    d[10 + 1] = char(0x7F);
    d[10 + 3] = char(0x80);
    src.SetData(d);
    EXPECT_TRUE(Same(src.Evaluate(), Variant(3)));
    // Concatenations are bounded per evaluation: a text added to itself over and over stops with
    // an error instead of copying without end.
    // A left-deep chain of 900 additions, each adding the same 20 000-character literal.
    TExprDataWriter w;
    // All constant nodes share one 20 000-character literal, 20 001 bytes with its zero.
    // Concatenated in full, the 900 additions would make 901 copies, 18 020 000 characters, so
    // EOverflow must come first. 900 levels stay under the 1000-level limit, so SetData accepts
    // the buffer.
    const int levels = 900;
    std::vector<int> adds;
    for (int i = 0; i < levels; ++i)
        adds.push_back(w.AddNode(nodeBINARY, coADD, 2));
    const int text = w.AddString(QString(20000, u'x'));
    auto constant = [&] {
        const int node = w.AddNode(nodeCONST, coCONST2, 3);
        w.SetOperand(node, 0, fldZSTRING);
        w.SetOperand(node, 1, 20001);
        w.SetOperand(node, 2, text);
        return node;
    };
    for (int i = 0; i < levels; ++i) {
        // Each addition's left operand is the next addition and the deepest addition's left
        // operand is a constant, so the chain is left-deep with its root written first.
        w.SetOperand(adds[std::size_t(i)], 0, i + 1 < levels ? adds[std::size_t(i + 1)] : constant());
        w.SetOperand(adds[std::size_t(i)], 1, constant());
    }
    src.SetData(w.Data());
    EXPECT_THROW(src.Evaluate(), EOverflow);
}

TEST_F(Robust, RandomAndMutatedBuffersEvaluateOrRaise) {
    // A fixed seed makes every run draw the same 6000 buffers; below(n) gives 0 to n - 1 and needs
    // n to be above zero.
    std::mt19937 random(20240611);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    const std::vector<TExprData> corpus = Corpus();
    // Each corpus buffer must evaluate unchanged, so every later refusal comes only from the
    // mutations.
    for (const TExprData& d : corpus)
        ASSERT_TRUE(Run(d)) << d.toHex(' ').toStdString();

    int evaluated = 0, refused = 0;
    QElapsedTimer slowest;
    qint64 worst = 0;
    for (int round = 0; round < 6000; ++round) {
        TExprData d;
        // Every fourth round uses random bytes: every eighth round gets 0 to 199 of them, the
        // other such rounds 10 to 209. Three in four buffers of at least 10 bytes then get a
        // header whose total matches the size and whose literal area starts between 10 and the
        // end, for example 10 to 50 for 50 bytes.
        if (round % 4 == 0) {
            // Random bytes, mostly behind a plausible header.
            d.resize(below(200) + (round % 8 == 0 ? 0 : 10));
            for (char& c : d)
                c = char(below(256));
            if (d.size() >= 10 && below(4) != 0) {
                PutWord(d, 0, 2);
                PutWord(d, 2, int(d.size()));
                PutWord(d, 8, 10 + below(int(d.size()) - 9));
            }
        } else {
            // The other rounds make 1 to 4 changes to a corpus buffer: a random byte, one flipped
            // bit, a word holding an offset below the size, a cut, or up to 19 appended bytes.
            d = corpus[std::size_t(below(int(corpus.size())))];
            for (int m = below(4) + 1; m > 0; --m) {
                const int at = below(int(d.size()));
                switch (below(5)) {
                case 0:
                    d[at] = char(below(256));
                    break;
                case 1:
                    d[at] = char(d[at] ^ (1 << below(8)));
                    break;
                case 2: // a plausible offset or count into an operand word
                    // PutWord writes two bytes, so a word is placed only where both bytes fit.
                    if (at + 1 < d.size()) PutWord(d, at, below(int(d.size())));
                    break;
                case 3:
                    d.truncate(at);
                    break;
                default:
                    d.append(QByteArray(below(20), char(below(256))));
                    break;
                }
                // Stops once a cut empties the buffer, because below(0) would take a remainder by
                // zero.
                if (d.isEmpty()) break;
            }
        }
        slowest.start();
        (Run(d) ? evaluated : refused)++;
        // worst keeps the longest single run, in milliseconds.
        worst = std::max(worst, slowest.elapsed());
    }
    // Both outcomes occur, and no buffer takes long.
    EXPECT_GT(evaluated, 300);
    EXPECT_GT(refused, 300);
    // Two seconds for the slowest buffer is the bound meant to catch endless loops or unbounded
    // nesting.
    EXPECT_LT(worst, 2000);
    // Each BeginEvaluate and BeginAggregate must be matched by its end call, even when a buffer
    // raises.
    EXPECT_EQ(src.evaluations, src.evaluationEnds);
    EXPECT_EQ(src.aggregates, src.aggregateEnds);
}
