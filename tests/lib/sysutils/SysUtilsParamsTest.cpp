/*
 * Tests NextParam and ParamStrOf. NextParam walks a command line from a 1-based position,
 * splitting at blanks outside double quotes and dropping the quotes. ParamStrOf picks the nth such
 * parameter, counting the first as 0.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxSysUtils.h"

namespace {

TEST(MoxParams, NextParamSplitsAtBlanksOutsideQuotes) {
    struct {
        QString text;
        QStringList params;
    } cases[] = {
        {"ab cd", {"ab", "cd"}},  {"  abc \t \"d e\"  f\"\"g \"\" h", {"abc", "d e", "fg", "h"}},
        {"a\"b c\"d", {"ab cd"}}, {"\"unclosed quote", {"unclosed quote"}},
        {"\"\" \"\"", {}},        {"x\r\ny", {"x", "y"}},
    };
    for (const auto& c : cases) {
        // Positions start at 1, and after the last parameter the position rests one past the end,
        // so an empty result ends the loop.
        int pos = 1;
        QStringList got;
        for (String p = NextParam(c.text, pos); !p.isEmpty(); p = NextParam(c.text, pos))
            got << p;
        EXPECT_EQ(got, c.params) << c.text.toStdString();
        EXPECT_EQ(pos, c.text.size() + 1) << c.text.toStdString();
    }
    int pos = 1;
    EXPECT_EQ(NextParam("ab cd", pos), "ab");
    // ab covers positions 1 and 2, so the position stops on the blank at 3, and the next call
    // skips that blank.
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(NextParam("ab cd", pos), "cd");
    EXPECT_EQ(pos, 6);
}

TEST(MoxParams, LongParametersAreKeptWhole) {
    const QString longName = "/" + QString(300, u'x') + "/" + QString(300, u'y');
    int pos = 1;
    EXPECT_EQ(NextParam(longName + " next", pos), longName);
    EXPECT_EQ(NextParam(longName + " next", pos), "next");
}

TEST(MoxParams, ParamStrOf) {
    const QString line = QStringLiteral("prog  \"my file.txt\" -x");
    EXPECT_EQ(ParamStrOf(line, 0), "prog");
    EXPECT_EQ(ParamStrOf(line, 1), "my file.txt");
    EXPECT_EQ(ParamStrOf(line, 2), "-x");
    EXPECT_EQ(ParamStrOf(line, 3), "");
    EXPECT_EQ(ParamStrOf("\"/my docs/a b.txt\"", 0), "/my docs/a b.txt");
    // An empty quoted pair yields no parameter at all, so index 1 skips over it and gives b.
    EXPECT_EQ(ParamStrOf("a \"\" b", 1), "b");
    EXPECT_EQ(ParamStrOf("", 0), "");
    EXPECT_EQ(ParamStrOf("a b", -1), "");
}

} // namespace
