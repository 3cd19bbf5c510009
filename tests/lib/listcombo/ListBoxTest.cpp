// The list box with images as a user meets it: quick search by typing (within a second, after a
// pause, Backspace, Escape, any alphabet), row heights that follow the images and the fonts, the
// horizontal extent after deleting and clearing, user drawing only in the owner-draw styles, and
// the pixels of the highlight and the images with and without whole-row selection.
#include <QKeyEvent>
#include <QListWidget>

#include "ListComboTestSupport.h"

namespace {

using mox::test::ColourImages;
using mox::test::Near;
using mox::test::ViewportImage;

// Fixture with a 200 x 200 list box whose OnClick logs "click N" with the item index, so a choice
// made by quick search shows up as a click.
struct ImageListFixture : mox::test::ListComboForm {
    TmoxListBox* list = nullptr;
    void SetUp() override {
        ListComboForm::SetUp();
        list = Place<TmoxListBox>(10, 10, 200, 200);
        list->OnClick = [this](TObject*) { log << QStringLiteral("click %1").arg(list->ItemIndex()); };
    }
    // Items are decoded from UTF-8, so the Cyrillic and Hebrew literals arrive as the right
    // characters.
    void Fill(std::initializer_list<const char*> Items) {
        for (const char* item : Items)
            list->Items()->Add(QString::fromUtf8(item));
    }
    QListWidget* View() { return static_cast<QListWidget*>(list->Handle()); }
    // Types each character as the keyboard does, also those QTest has no key for.
    void Type(const QString& Text) {
        for (QChar c : Text) {
            // ASCII characters get their upper-case code, which is Qt's key code for Latin
            // letters; others get key 0 and are carried only by the event text.
            const int key = c.unicode() < 128 ? c.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            // sendEvent delivers synchronously, so the search has already run when Type returns.
            QApplication::sendEvent(View(), &press);
            QApplication::sendEvent(View(), &release);
        }
    }
    void Key(Qt::Key K) { QTest::keyClick(View(), K); }
    // The height of the row's visual rectangle in the view.
    int RowHeight(int Row) { return View()->visualItemRect(View()->item(Row)).height(); }
};

// ---- quick search ----------------------------------------------------------------------------------

struct SearchCase {
    const char* name;
    // The input to replay on the fixture for this case.
    std::function<void(ImageListFixture&)> keys;
    int item;
    QString searchText;
};

// Items: Banana 0, apricot 1, Apple 2, Abc 3, Абрикос 4, абв 5. "A" finds apricot ignoring case,
// and "app" finds Apple. Backspace back to "ap" finds apricot again. For "abz", "ab" reaches Abc
// and the unmatched "z" keeps it. Cyrillic "абв" passes Абрикос on its way to 5.
TEST_F(ImageListFixture, QuickSearchFindsTheFirstItemBeginningWithWhatWasTypedInAnyCaseAndAlphabet) {
    Fill({"Banana", "apricot", "Apple", "Abc", "Абрикос", "абв"});
    Show();
    list->SetFocus();
    const QList<SearchCase> cases{
        {"one letter, any case", [](ImageListFixture& f) { f.Type("A"); }, 1, "A"},
        {"a prefix typed within a second", [](ImageListFixture& f) { f.Type("app"); }, 2, "app"},
        {"Backspace shortens the prefix and searches again",
         [](ImageListFixture& f) {
             f.Type("app");
             f.Key(Qt::Key_Backspace);
         },
         1, "ap"},
        {"a prefix that matches nothing keeps the choice", [](ImageListFixture& f) { f.Type("abz"); }, 3,
         "abz"},
        {"Cyrillic letters search too", [](ImageListFixture& f) { f.Type(QString::fromUtf8("абв")); }, 5,
         QString::fromUtf8("абв")},
        {"Escape forgets the prefix and goes to the first item",
         [](ImageListFixture& f) {
             f.Type("app");
             f.Key(Qt::Key_Escape);
         },
         0, ""},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty prefix and no selection, so cases do not feed each
        // other's prefixes.
        list->Perform(WM_TIMER, mox::listcombo::SearchTimerId);
        list->SetItemIndex(-1);
        log.clear();
        c.keys(*this);
        EXPECT_EQ(list->ItemIndex(), c.item);
        EXPECT_EQ(list->SearchText(), c.searchText);
        EXPECT_FALSE(log.isEmpty());
        // The last logged click must name the final item, so a choice made by typing is reported
        // like a mouse click.
        EXPECT_EQ(log.last(), QStringLiteral("click %1").arg(c.item)) << "the choice is reported as a click";
    }
}

// "a" finds apricot (1). After the wait the prefix is gone, so "bl" finds Blue (2) instead of
// searching "abl". A mouse click also clears the prefix.
TEST_F(ImageListFixture, APauseOfOverASecondStartsANewPrefixAndAClickForgetsIt) {
    Fill({"Banana", "apricot", "Blue"});
    Show();
    list->SetFocus();
    Type("a");
    EXPECT_EQ(list->ItemIndex(), 1);
    // qWait runs the event loop so the search timer can fire; 1150 ms leaves a margin over the
    // one-second limit.
    QTest::qWait(1150);
    EXPECT_EQ(list->SearchText(), "");
    Type("bl");
    EXPECT_EQ(list->ItemIndex(), 2) << "'bl', not 'abl'";
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      View()->visualItemRect(View()->item(0)).center());
    EXPECT_EQ(list->SearchText(), "");
    EXPECT_EQ(list->ItemIndex(), 0);
}

// On an empty list, neither typing nor Escape selects anything or logs a click.
TEST_F(ImageListFixture, AnEmptyListFindsNothingAndEscapeChoosesNothing) {
    Show();
    list->SetFocus();
    Type("x");
    Key(Qt::Key_Escape);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
}

// OnKeyPress runs before the search: blanking 'a' stops it from searching. The following "b" then
// starts its own prefix and finds Banana (0).
TEST_F(ImageListFixture, OnKeyPressSeesTheKeyFirstAndMayTakeIt) {
    Fill({"Banana", "apricot"});
    Show();
    list->SetFocus();
    list->OnKeyPress = [](TObject*, Char& Key) {
        if (Key == QChar(u'a')) Key = QChar();
    };
    Type("a");
    EXPECT_EQ(list->ItemIndex(), -1);
    Type("b");
    EXPECT_EQ(list->ItemIndex(), 0);
}

// ---- measures --------------------------------------------------------------------------------------

TEST_F(ImageListFixture, RowsGrowToTheImagesAndTheTallestItemFontAndShrinkBack) {
    Fill({"one", "two", "three"});
    Show();
    // Row height with no images, used as the value to return to.
    const int plain = RowHeight(0);
    auto tall = ColourImages(32, 32, {clRed});
    list->SetImages(tall.get());
    QApplication::processEvents();
    // 32-pixel images make every row exactly 32 tall.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(RowHeight(row), 32);
    list->SetImages(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(RowHeight(1), plain);

    // One item in a large font makes every row of a fixed-height list that tall.
    list->OnGetItemParams = [](TObject*, int Index, TOwnerDrawState, TFont* Font, TColor&, int&, int&, int&) {
        if (Index == 1) Font->SetSize(24);
    };
    // Changing the list font triggers a new measurement. Item 1 at 24 points then sets one height,
    // over 30, for every row, and MaxItemHeight reports it.
    list->Font()->SetSize(9);
    QApplication::processEvents();
    EXPECT_GT(RowHeight(0), 30);
    EXPECT_EQ(RowHeight(0), RowHeight(2));
    EXPECT_EQ(list->MaxItemHeight(), RowHeight(0));
}

// In lbOwnerDrawVariable each row keeps its own height: row 0 in the default font stays under 25,
// while row 1 at 24 points exceeds 30.
TEST_F(ImageListFixture, AVariableHeightListAsksEachRowsHeight) {
    list->SetStyle(lbOwnerDrawVariable);
    Fill({"small", "large"});
    list->OnGetItemParams = [](TObject*, int Index, TOwnerDrawState, TFont* Font, TColor&, int&, int&, int&) {
        if (Index == 1) Font->SetSize(24);
    };
    Show();
    QApplication::processEvents();
    EXPECT_LT(RowHeight(0), 25);
    EXPECT_GT(RowHeight(1), 30);
}

// The extent is the widest item plus 18 for the 16-pixel images and their 2-pixel gap. Deleting
// item 1 makes "mid length", now at index 1, the widest; a longer item raises the extent, and
// clearing leaves MaxItemWidth 0 and ScrollWidth 18.
TEST_F(ImageListFixture, TheExtentFollowsTheWidestItemThroughDeletingAndClearing) {
    auto images = ColourImages(16, 16, {clRed});
    list->SetImages(images.get());
    Fill({"short", "a much much longer item text", "mid length"});
    Show();
    const int widest = list->ScrollWidth();
    EXPECT_EQ(list->MaxItemWidth(), list->MeasureItemWidth(1));
    EXPECT_EQ(widest, list->MaxItemWidth() + 18) << "the images' width is counted on top";
    list->Items()->Delete(1);
    EXPECT_LT(list->ScrollWidth(), widest);
    EXPECT_EQ(list->MaxItemWidth(), list->MeasureItemWidth(1));
    list->Items()->Add("an even longer item text than any before it was");
    EXPECT_GT(list->ScrollWidth(), widest);
    list->Items()->Clear();
    EXPECT_EQ(list->ScrollWidth(), 18) << "a cleared list keeps room for the images";
    EXPECT_EQ(list->MaxItemWidth(), 0);
}

// A tab width of 60 pushes "a\tb" to at least 60 pixels. An indent of Index * 15 adds 15 to item
// 1, and index -1 measures 0.
TEST_F(ImageListFixture, IndentsAndTabsWidenTheItems) {
    Fill({"a\tb", "ab"});
    Show();
    const int plain = list->MeasureItemWidth(1);
    list->SetTabWidth(60);
    EXPECT_GE(list->MeasureItemWidth(0), 60);
    list->OnGetItemIndent = [](TObject*, int Index, int& Indent) { Indent = Index * 15; };
    EXPECT_EQ(list->MeasureItemWidth(1), plain + 15);
    EXPECT_EQ(list->MeasureItemWidth(-1), 0);
}

// ---- drawing ---------------------------------------------------------------------------------------

TEST_F(ImageListFixture, OnDrawItemDrawsTheTextOnlyInTheOwnerDrawStyles) {
    auto images = ColourImages(16, 16, {clRed, clBlue});
    list->SetImages(images.get());
    list->OnGetItemIndent = [](TObject*, int, int& Indent) { Indent = 5; };
    Fill({"one", "two"});
    QList<TRect> drawn;
    list->OnDrawItem = [&](TWinControl*, int, TRect Rect, TOwnerDrawState) { drawn << Rect; };
    Show();
    (void)ViewportImage(View());
    // In lbStandard the list draws the text itself and does not call OnDrawItem.
    EXPECT_TRUE(drawn.isEmpty()) << "lbStandard";
    // The handler stays assigned after the list has painted.
    EXPECT_TRUE(list->OnDrawItem) << "the handler is back after drawing";

    list->SetStyle(lbOwnerDrawFixed);
    (void)ViewportImage(View());
    ASSERT_FALSE(drawn.isEmpty());
    // The text rectangle starts at 16 + 2 + 5 = 23: image width, gap and the indent of 5.
    EXPECT_EQ(drawn.first().Left, 16 + 2 + 5) << "after the images and the indent";
    // The images were drawn before the handler was asked for the text.
    const QImage image = ViewportImage(View());
    const QRect row = View()->visualItemRect(View()->item(1));
    // Row 1's image is image 1, blue, sampled 9 pixels in (a 1-pixel margin plus the middle of the
    // 16-pixel image), even though the handler draws nothing.
    EXPECT_EQ(image.pixelColor(row.left() + 1 + 8, row.center().y()), QColor(Qt::blue));
}

// With RowSelect the highlight spans the whole row and the image stays plain red; row 1 shows
// image 1 in green. Without it, only the text plus 2 pixels is highlighted, the rest is the window
// colour, and the focused item's image is blended.
TEST_F(ImageListFixture, WithoutRowSelectOnlyTheTextIsHighlightedAndTheFocusedImageIsBlended) {
    auto images = ColourImages(16, 16, {clRed, clLime});
    list->SetImages(images.get());
    Fill({"first item", "second"});
    Show();
    list->SetFocus();
    list->SetItemIndex(0);
    // Also makes row 0 Qt's current row, which the focused-item blend depends on.
    View()->setCurrentRow(0);
    const QColor highlight = ColorToQColor(clHighlight);
    const QColor window = ColorToQColor(clWindow);

    QImage image = ViewportImage(View());
    QRect row = View()->visualItemRect(View()->item(0));
    const int y = row.center().y();
    EXPECT_EQ(image.pixelColor(row.right() - 5, y), highlight) << "RowSelect: the whole row";
    EXPECT_EQ(image.pixelColor(row.left() + 9, y), QColor(Qt::red)) << "RowSelect: the image plain";
    EXPECT_EQ(image.pixelColor(row.left() + 9, View()->visualItemRect(View()->item(1)).center().y()),
              QColor(Qt::green))
        << "image number Index";

    list->SetRowSelect(false);
    image = ViewportImage(View());
    const int textLeft = row.left() + 18;
    // MeasureItemWidth includes the 18 image columns, so they are taken off again and 2 pixels are
    // added. For example, a measure of 80 puts the highlight at 18..82 relative to the row.
    const int textRight = textLeft + list->MeasureItemWidth(0) - 18 + 2;
    EXPECT_TRUE(Near(image.pixelColor(textLeft + 2, row.top() + 3), highlight));
    EXPECT_TRUE(Near(image.pixelColor(textRight - 3, row.top() + 3), highlight));
    EXPECT_EQ(image.pixelColor(textRight + 3, y), window) << "nothing beyond the text and 2 pixels";
    EXPECT_EQ(image.pixelColor(row.right() - 5, y), window);
    EXPECT_TRUE(Near(image.pixelColor(row.left() + 9, y), mox::test::Blend25(Qt::red, highlight)))
        << "the focused item's image is blended 25 % with the highlight";
}

// Each list holds one image, so only index 0 exists. Row 0 shows blue state 0 at x 3 and red image
// 0 at 1 + 9 + 8. Row 1 asks for index 1 in both lists and shows the window colour. Row 2 sets
// image -1, state 0 and overlay 14, so only the state image is drawn.
TEST_F(ImageListFixture, ImageIndexesOffTheListDrawNoImage) {
    auto images = ColourImages(16, 16, {clRed});
    auto states = ColourImages(8, 16, {clBlue});
    list->SetImages(images.get());
    list->SetStateImages(states.get());
    Fill({"zero", "one", "two"});
    list->OnGetItemParams = [](TObject*, int Index, TOwnerDrawState, TFont*, TColor&, int& Image, int& State,
                               int& Overlay) {
        if (Index == 2) {
            Image = -1;
            State = 0;
            Overlay = 14;
        }
    };
    Show();
    const QImage image = ViewportImage(View());
    auto at = [&](int Row, int X) {
        return image.pixelColor(View()->visualItemRect(View()->item(Row)).left() + X,
                                View()->visualItemRect(View()->item(Row)).center().y());
    };
    EXPECT_EQ(at(0, 3), QColor(Qt::blue)) << "state image 0";
    EXPECT_EQ(at(0, 1 + 9 + 8), QColor(Qt::red)) << "image 0 after the state image and a pixel";
    const QColor window = ColorToQColor(clWindow);
    EXPECT_EQ(at(1, 3), window) << "no state image 1";
    EXPECT_EQ(at(1, 18), window) << "no image 1";
    EXPECT_EQ(at(2, 3), QColor(Qt::blue));
    EXPECT_EQ(at(2, 18), window);
}

// One list serves as both images and state images. Freeing it resets both to nullptr and
// ImagesWidth to 0, the next paint runs without them, and row height falls below 24.
TEST_F(ImageListFixture, AnImageListFreedWhileShownIsLetGoOf) {
    auto images = ColourImages(24, 24, {clRed});
    list->SetImages(images.get());
    list->SetStateImages(images.get());
    Fill({"one"});
    Show();
    (void)ViewportImage(View());
    images.reset();
    EXPECT_EQ(list->Images(), nullptr);
    EXPECT_EQ(list->StateImages(), nullptr);
    EXPECT_EQ(list->ImagesWidth(), 0);
    (void)ViewportImage(View());
    EXPECT_LT(RowHeight(0), 24);
}

// An empty text, tab columns, 20000 'W's (selected) and Hebrew are painted right to left without
// RowSelect and then back. The extent of over 100000 requires each 'W' to be measured wider than 5
// pixels.
TEST_F(ImageListFixture, EmptyHugeTabbedAndRightToLeftTextsAreDrawn) {
    list->SetTabWidth(40);
    Fill({"", "col\tumn\tend"});
    list->Items()->Add(QString(20000, QChar(u'W')));
    list->Items()->Add(QString::fromUtf8("שלום עולם"));
    Show();
    list->SetBiDiMode(bdRightToLeft);
    list->SetRowSelect(false);
    list->SetItemIndex(2);
    (void)ViewportImage(View());
    EXPECT_GT(list->ScrollWidth(), 20000 * 5);
    list->SetRowSelect(true);
    list->SetBiDiMode(bdLeftToRight);
    (void)ViewportImage(View());
}

} // namespace
