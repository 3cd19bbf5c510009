// The clipboard object over the system clipboard, and an edit's paste reading from it.
#include <QClipboard>

#include "StdCtrlsTestSupport.h"
#include "vcl/Clipbrd.h"

namespace {

// The test works against the one system clipboard, so each check reads back what the step just
// before it wrote.
TEST(Clipboard, TextGoesBothWaysAndTheFormatsAreReported) {
    Clipboard()->SetAsText("from the program");
    EXPECT_EQ(QApplication::clipboard()->text(), "from the program");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    QApplication::clipboard()->setText("from outside");
    EXPECT_EQ(Clipboard()->AsText(), "from outside");
    // After Clear, AsText gives an empty string and CF_TEXT is no longer reported, so HasFormat
    // follows the present content rather than what was set earlier.
    Clipboard()->Clear();
    EXPECT_EQ(Clipboard()->AsText(), "");
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(999)) << "an unknown format is never there";

    TEdit edit(nullptr);
    Clipboard()->SetAsText("pasted");
    // The paste reads through the same Clipboard() object that SetAsText wrote just above.
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), "pasted");
    edit.SelectAll();
    edit.CutToClipboard();
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(Clipboard()->AsText(), "pasted");
}

} // namespace
