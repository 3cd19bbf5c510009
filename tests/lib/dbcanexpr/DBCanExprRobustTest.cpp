// Any text given to the parser gives a buffer that the evaluator takes, or raises the parser's
// error; none crashes, hangs or grows without bound.
#include <QElapsedTimer>
#include <random>

#include "DBCanExprTestSupport.h"

namespace dbcanexpr {
namespace {

// Tokens that RandomTokenSequences joins at random. Besides field names, keywords, operators and
// functions, the list holds fragments that cannot stand alone (an unclosed bracket, string or
// comment, an open function call), numbers too large for their type, punctuation the grammar does
// not use, and non-ASCII text.
const char* const Vocabulary[] = {
    "OrderNo", "Name", "ItemsTotal", "AmountPaid", "Qty", "Flag", "SaleDate", "Day", "Price", "Notes",
    "Count16", "Big", "Freight", "ShipToCity", "AmountDue", "[Name]", "[Nope", "Nope", "and", "or", "not",
    "like", "in", "is", "null", "is not null", "is null", "true", "false", "=", "<>", "<", ">", "<=", ">=",
    "+", "-", "*", "/", "(", ")", ",", "0", "1", "-1", "2.5", "1e3", "1e999", "99999999999", "'S%'",
    "'ab*'", "'*'", "''", "'1/2/2020'", "'x''y'", "'open", "/* c */", "/*", "*/", "upper(", "lower(",
    "substring(", "trim(", "year(", "getdate()", "date(", "sum(", "min(", "max(", "avg(", "count(*)",
    "count(", "#", ".", ";", "!", "\t", "é", "Größe"};

// Well-formed texts over the columns of OrderColumns. MutatedExpressions requires each of them to
// be accepted before it starts editing them.
const char* const Corpus[] = {
    "ItemsTotal >= 0",
    "ItemsTotal - AmountPaid",
    "(Freight > 10) and (ShipToCity like 'S%')",
    "Name = 'ab*' or Name in ('a', 'b') and not Flag",
    "UPPER(SUBSTRING(Name, 2, 3)) = 'RD'",
    "SUM(ItemsTotal) / count(*) > AVG(AmountPaid)",
    "SaleDate - 1 > '1/2/2020' and YEAR(Day) = 2020",
    "Price = 1.5 or Qty in (1, 2, 3) or Count16 <> 7",
    "/* note */ OrderNo-1 = 2 and Big is not null",
};

// Each test gets a new fixture, so the parsed and refused counters start at zero for every test
// and add up over all the Check calls it makes.
class RobustParserTest : public ExprDataSetTest {
protected:
    // The three orders from OpenThreeOrders leave every column after AmountPaid NULL. Giving the
    // second row a Flag (index 5) and a SaleDate (index 6) means those fields are not NULL in
    // every record the evaluator reads.
    void SetUp() override {
        ExprDataSetTest::SetUp();
        OpenThreeOrders(orders);
        // The rows are edited directly while the data set is closed, then the data set is opened
        // again.
        orders->Close();
        orders->rows[1].values[5] = true;
        orders->rows[1].values[6] = TDateTime(43832.5);
        orders->Open();
        evaluator.SetDataSet(orders);
    }

    // Parses the text; a buffer must be taken by the evaluator and evaluate or fail with one of the
    // library's errors. Only the parser's errors may refuse the text.
    void Check(const String& text) {
        QElapsedTimer timer;
        timer.start();
        TExprData data;
        try {
            // Both constructing the parser and asking it for FilterData may throw, so both sit
            // inside the try.
            TmoxExprParser parser(orders, FldTypeMap, nullptr, "ItemsTotal", options, {}, text);
            data = parser.FilterData();
        } catch (const EDatabaseError&) {
            ++refused;
        } catch (const EConvertError&) {
            ++refused;
        } catch (const Exception& e) {
            ADD_FAILURE() << "unexpected " << e.ClassName().toStdString() << " '" << e.Message().toStdString()
                          << "' for: " << text.toStdString();
        }
        // Only a non-empty buffer counts as parsed and goes on to the evaluator.
        if (!data.isEmpty()) {
            ++parsed;
            try {
                // SetData failing means the evaluator could not read a buffer the parser wrote, so
                // this is reported as a failure. Evaluate is still attempted afterwards.
                evaluator.SetData(data);
            } catch (const Exception& e) {
                ADD_FAILURE() << "the reader refused what the parser wrote (" << e.Message().toStdString()
                              << ") for: " << text.toStdString();
            }
            try {
                evaluator.Evaluate();
            } catch (const Exception&) {
                // Evaluation errors (conversions, overflow) are the evaluator's to raise.
            }
        }
        EXPECT_LT(timer.elapsed(), 2000) << text.toStdString();
    }

    TmoxDBExprEvaluator evaluator;
    // These are the options while a check runs; RandomTokenSequences changes them between its
    // rounds.
    TParserOptions options = xoExtendedSyntax | xoAggregates;
    int parsed = 0, refused = 0;
};

TEST_F(RobustParserTest, RandomTokenSequences) {
    // A fixed seed produces the same texts on every run, so any failing text can be reproduced.
    std::mt19937 random(20261211);
    // Three option sets, including the empty one, with 4000 texts each: 12000 checks in all.
    for (TParserOptions o : {xoExtendedSyntax | xoAggregates, xoExtendedSyntax | xoAggregates | xoDefaultExpression,
                             TParserOptions()}) {
        options = o;
        for (int i = 0; i < 4000; ++i) {
            const int length = 1 + int(random() % 12);
            String text;
            for (int t = 0; t < length; ++t)
                text += String(Vocabulary[random() % std::size(Vocabulary)]) + (random() % 4 ? " " : "");
            Check(text);
        }
    }
    // Both counts must pass 100, so the texts reach the buffer writer and evaluator as well as the
    // error paths.
    EXPECT_GT(parsed, 100) << "the sequences reach the writer, not only the errors";
    EXPECT_GT(refused, 100);
}

TEST_F(RobustParserTest, MutatedExpressions) {
    for (const char* text : Corpus) {
        // The refused counter adds up, so checking it for zero after each text shows that none of
        // the corpus is refused.
        Check(text);
        EXPECT_EQ(refused, 0) << text;
    }
    std::mt19937 random(7);
    // The alphabet mixes the grammar's own characters (brackets, quotes, operators, digits,
    // letters of keywords) with a few it does not use.
    const String alphabet = QStringLiteral("()'[]*/-+,=<>%_ .0123456789eEaAnNoOrRtTlLiIkKsS\"\\#\x01\xe9");
    for (int i = 0; i < 20000; ++i) {
        String text = Corpus[random() % std::size(Corpus)];
        const int edits = 1 + int(random() % 4);
        // The loop stops once deletions empty the text, because the next position is taken modulo
        // text.size().
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const int at = int(random() % text.size());
            // The four edits are: delete 1 to 3 characters, insert one alphabet character,
            // overwrite one, or copy a slice of 0 to 7 characters from anywhere in the text to
            // position at. QString::mid clips a slice that runs past the end.
            switch (random() % 4) {
            case 0:
                text.remove(at, 1 + int(random() % 3));
                break;
            case 1:
                text.insert(at, alphabet[int(random() % alphabet.size())]);
                break;
            case 2:
                text[at] = alphabet[int(random() % alphabet.size())];
                break;
            default:
                text.insert(at, text.mid(int(random() % text.size()), int(random() % 8)));
                break;
            }
        }
        Check(text);
    }
    EXPECT_GT(parsed, 500) << "mutations reach the writer";
    // Out of 20000 mutated texts, more than 500 must still parse and more than 1000 must be
    // refused.
    EXPECT_GT(refused, 1000);
}

TEST_F(RobustParserTest, RandomCharacters) {
    std::mt19937 random(99);
    for (int i = 0; i < 5000; ++i) {
        String text;
        // Lengths run from 0 to 39, so the empty text is checked too.
        const int length = int(random() % 40);
        for (int c = 0; c < length; ++c)
            text += QChar(char16_t(random() % 2 ? 32 + random() % 96 : random() % 0x3000));
        Check(text);
    }
}

// Very deep nesting, very long operator chains and lists, and very large literals and comments.
// Each must be parsed or refused within Check's time limit.
TEST_F(RobustParserTest, PathologicalTextsStayBounded) {
    const String texts[] = {
        String(100000, u'('),
        QStringList(20000, "not").join(' '),
        "Name in (" + QStringList(40000, "'a'").join(',') + ")",
        QStringList(50000, "OrderNo").join(" and "),
        "'" + String(1000000, u'x') + "' = Name",
        "/*" + String(1000000, u' ') + "*/ OrderNo = 1",
        String(100000, u'1'),
        "[" + String(100000, u'a'),
    };
    for (const String& text : texts)
        Check(text);
}

} // namespace
} // namespace dbcanexpr
