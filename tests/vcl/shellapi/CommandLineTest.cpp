// Parameters as one text: splitting follows the command-line rules and quoting is its exact inverse.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vcl/shellapi/CommandLine.h"

using namespace mox::shellapi;

// Blanks and tabs separate arguments, double quotes group them and may enclose nothing, and shell
// characters such as ; * $ | and backquotes stay plain text.
TEST(CommandLine, SplittingFollowsTheCommandLineRules) {
    struct Case {
        QString text;
        QStringList arguments;
    };
    // Backslashes are literal except before a quote. The text \\"quoted" gives one backslash, then
    // the quote opens a group, so the argument is \quoted. The text \" gives a bare quote, and a
    // doubled quote inside a group gives one quote.
    for (const Case& c : {Case{"a b\tc", {"a", "b", "c"}},
                          Case{"  lead  trail  ", {"lead", "trail"}},
                          Case{"\"a; touch x\"", {"a; touch x"}},
                          Case{"a; touch x", {"a;", "touch", "x"}},
                          Case{"\"\" x", {"", "x"}},
                          Case{"back\\slash", {"back\\slash"}},
                          Case{"\\\\\"quoted\"", {"\\quoted"}},
                          Case{"\\\"literal", {"\"literal"}},
                          Case{"\"in \"\"quotes\"\"\"", {"in \"quotes\""}},
                          Case{"*.txt $HOME `x` |", {"*.txt", "$HOME", "`x`", "|"}},
                          Case{"\"new\nline\"", {"new\nline"}},
                          Case{"", {}}}) {
        EXPECT_EQ(SplitParameters(c.text), c.arguments) << c.text.toStdString();
    }
}

// Each argument must come back unchanged after QuoteParameter then SplitParameters, both alone and
// joined into one text. This includes an empty one, a lone quote, a trailing backslash and a
// newline.
TEST(CommandLine, QuotingIsTheExactInverseOfSplitting) {
    const QStringList arguments = {"plain",  "with blank", "quote\"d", "\"", "\\", "ends\\", "\\\\\"", "", "tab\t",
                                   "-rf",    "a; b",       "*",        "new\nline", QString(QChar(0xDCFF))};
    for (const QString& a : arguments) {
        EXPECT_EQ(SplitParameters(QuoteParameter(a)), QStringList{a}) << a.toStdString();
    }
    EXPECT_EQ(SplitParameters(JoinParameters(arguments)), arguments);
    // A plain word needs no quotes, so quoting leaves it as it is.
    EXPECT_EQ(QuoteParameter("plain"), QStringLiteral("plain"));
}
