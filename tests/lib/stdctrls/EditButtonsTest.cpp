// The edit's buttons as a user meets them: where they sit, what they show, what clicks and
// shortcuts do, and that typed text never runs under them; and the face the edit paints without
// the focus, at the pixels where the line edit draws its text.
#include <QImage>
#include <QMetaEnum>

#include "EditTestSupport.h"
#include "vcl/SysUtils.h"

namespace {

using mox::test::EditFormFixture;

// The columns (x) that hold dark pixels of text inside Area of the image.
QList<int> InkColumns(const QImage& Image, const QRect& Area) {
    QList<int> columns;
    // Each column is scanned top to bottom and recorded once, at its first pixel with a gray level
    // below 110, so the list is in increasing x with no repeats, and it is empty when the area
    // holds no such pixel.
    for (int x = Area.left(); x <= Area.right(); ++x)
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            if (qGray(Image.pixel(x, y)) < 110) {
                columns << x;
                break;
            }
    return columns;
}

QImage Grab(QWidget* Widget) {
    // The grab can be larger than the widget on a screen with a device pixel ratio above one;
    // scaling it back to the widget's size makes pixel coordinates equal widget coordinates.
    QImage image = Widget->grab().toImage();
    return image.scaled(Widget->size());
}

TEST_F(EditFormFixture, TwoButtonsSitAtTheRightEndWithTheSecondRightmost) {
    edit->ButtonFirst()->SetVisible(true);
    edit->ButtonSecond()->SetVisible(true);
    // Two visible buttons of 17 pixels each give the 34 checked here.
    ASSERT_EQ(edit->GetButtonsWidth(), 34);
    const TRect first = edit->ButtonFirst()->Container()->BoundsRect();
    const TRect second = edit->ButtonSecond()->Container()->BoundsRect();
    // The second button starts at the column where the first ends, so the two sit side by side
    // with no gap.
    EXPECT_EQ(second.Left, first.Right);
    EXPECT_EQ(second.Right - first.Left, 34);
    EXPECT_EQ(first.Width(), 17);
    EXPECT_EQ(second.Width(), 17);
    // Up to 4 pixels are allowed for the edit's right border.
    EXPECT_GE(second.Right, edit->Width() - 4) << "the second button ends at the right border";
    EXPECT_LE(second.Right, edit->Width());
    EXPECT_GT(first.Top, -1);
    EXPECT_LE(first.Bottom, edit->Height());
    // The tags tell the two buttons apart: 0 for the first, 1 for the second.
    EXPECT_EQ(edit->ButtonFirst()->SpeedButton()->Tag(), 0);
    EXPECT_EQ(edit->ButtonSecond()->SpeedButton()->Tag(), 1);

    edit->ButtonSecond()->SetVisible(false);
    // Once the second is hidden, the first moves over to take the rightmost place it had.
    EXPECT_EQ(edit->ButtonFirst()->Container()->BoundsRect().Right, second.Right);
    EXPECT_EQ(edit->GetButtonsWidth(), 17);
    edit->ButtonFirst()->SetWidth(25);
    EXPECT_EQ(edit->ButtonFirst()->Container()->Width(), 25);
    // The speed button is one pixel narrower than its container, so a width of 25 gives 24.
    EXPECT_EQ(edit->ButtonFirst()->SpeedButton()->Width(), 24);
    EXPECT_EQ(edit->ButtonFirst()->Container()->BoundsRect().Right, second.Right);
}

TEST_F(EditFormFixture, TypedTextNeverRunsUnderTheButtons) {
    edit->ButtonFirst()->SetVisible(true);
    edit->ButtonSecond()->SetVisible(true);
    Enter();
    Type(QString(40, QLatin1Char('W')));
    // What the line edit paints where the buttons are, with the buttons out of the way.
    const auto inkUnderButtons = [this] {
        const int left = edit->ButtonFirst()->Container()->Left();
        const int right = edit->ButtonSecond()->Container()->BoundsRect().Right;
        edit->ButtonFirst()->Container()->ControlWidget()->hide();
        edit->ButtonSecond()->Container()->ControlWidget()->hide();
        const QImage image = Grab(Line());
        edit->ButtonFirst()->Container()->ControlWidget()->show();
        edit->ButtonSecond()->Container()->ControlWidget()->show();
        return InkColumns(image, QRect(left, 3, right - left, edit->Height() - 6));
    };
    // The first 60 columns must hold ink, so an empty strip under the buttons means the margin
    // held and not that nothing was painted.
    const QList<int> control = InkColumns(Grab(Line()), QRect(0, 3, 60, edit->Height() - 6));
    ASSERT_FALSE(control.isEmpty()) << "the text shows left of the buttons";
    EXPECT_TRUE(inkUnderButtons().isEmpty());
    // The right text margin equals the two buttons' width of 34.
    EXPECT_EQ(Line()->textMargins().right(), 34);
    // A new font keeps the margin.
    edit->Font()->SetSize(14);
    EXPECT_EQ(Line()->textMargins().right(), 34);
    EXPECT_TRUE(inkUnderButtons().isEmpty());
}

TEST_F(EditFormFixture, AnEditNarrowerThanItsButtonsStillWorks) {
    edit->ButtonFirst()->SetVisible(true);
    edit->ButtonSecond()->SetVisible(true);
    // At 20 pixels the edit is narrower than the 34 pixels of its buttons.
    edit->SetWidth(20);
    Enter();
    Type("abc");
    EXPECT_EQ(edit->Text(), "abc");
    edit->ButtonFirst()->SetWidth(-5);
    // A negative width comes back as 1.
    EXPECT_EQ(edit->ButtonFirst()->Width(), 1);
    QApplication::processEvents();
}

TEST(EditButtonKinds, EveryBuiltInKindShowsItsTwoImageBitmapAndAGlyphOfOneTurnsItCustom) {
    TForm form(nullptr);
    auto* edit = new TmoxEdit(&form);
    edit->SetParent(&form);
    const QMetaEnum kinds = QMetaEnum::fromType<TEditButtonGlyphKind>();
    // Enum index 0 is skipped; every other key of TEditButtonGlyphKind is set in turn.
    for (int i = 1; i < kinds.keyCount(); ++i) {
        const auto kind = TEditButtonGlyphKind(kinds.value(i));
        edit->ButtonFirst()->SetKind(kind);
        EXPECT_EQ(edit->ButtonFirst()->Kind(), kind);
        EXPECT_EQ(edit->ButtonFirst()->NumGlyphs(), 2);
        TBitmap expected;
        // The resource name is BTN_ followed by the key with its first two characters dropped, so
        // gkLookup looks up BTN_Lookup.
        expected.LoadFromResourceName(QStringLiteral("BTN_") + QString::fromLatin1(kinds.key(i)).mid(2));
        EXPECT_EQ(edit->ButtonFirst()->Glyph()->Image(), expected.Image()) << kinds.key(i);
    }
    TBitmap own(8, 8);
    edit->ButtonFirst()->SetKind(gkLookup);
    // Setting a glyph on a built-in kind turns the kind into gkCustom.
    edit->ButtonFirst()->SetGlyph(&own);
    EXPECT_EQ(edit->ButtonFirst()->Kind(), gkCustom);
    EXPECT_EQ(edit->ButtonFirst()->Glyph()->Width(), 8);
    // gkCustom keeps the glyph.
    edit->ButtonFirst()->SetKind(gkCustom);
    EXPECT_EQ(edit->ButtonFirst()->Glyph()->Width(), 8);
    // Giving one button's property the other button throws EConvertError.
    EXPECT_THROW(edit->SetButtonFirst(edit->ButtonSecond()), EConvertError);
}

TEST_F(EditFormFixture, ClicksAndShortcutsReachTheirButtons) {
    edit->OnButtonFirstClick = [this](TObject*) { log << "first"; };
    edit->OnButtonSecondClick = [this](TObject*) { log << "second"; };
    QStringList keys;
    edit->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        // Pressing Alt raises its own VK_MENU key-down, which is left out so that only the Down
        // key is recorded.
        if (Key != VK_MENU) keys << QString::number(Key);
    };
    edit->ButtonFirst()->SetVisible(true);
    edit->ButtonSecond()->SetVisible(true);
    Enter();
    log.clear();
    ClickButton(edit->ButtonFirst());
    ClickButton(edit->ButtonSecond());
    EXPECT_EQ(log, (QStringList{"first", "second"}));

    // Both default to Alt+Down: the first wins; hidden or disabled buttons let the key through.
    log.clear();
    // The first press goes to the first button; with the first hidden, the second press goes to
    // the second; with the second disabled too, the third press reaches OnKeyDown.
    Key(Qt::Key_Down, Qt::AltModifier);
    edit->ButtonFirst()->SetVisible(false);
    Key(Qt::Key_Down, Qt::AltModifier);
    edit->ButtonSecond()->SetEnabled(false);
    EXPECT_FALSE(edit->ButtonSecond()->SpeedButton()->Enabled());
    keys.clear();
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(log, (QStringList{"first", "second"}));
    EXPECT_EQ(keys, QStringList{QString::number(VK_DOWN)}) << "the key reached the edit";

    // A disabled edit disables its buttons.
    edit->ButtonSecond()->SetEnabled(true);
    // The button keeps its own Enabled set to true, but the speed button follows the edit's state.
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->ButtonSecond()->SpeedButton()->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(edit->ButtonSecond()->SpeedButton()->Enabled());
}

TEST_F(EditFormFixture, CtrlEnterClicksAnAcceptButtonAndNotTheDefaultButton) {
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(200, 200, 75, 25);
    ok->SetDefault(true);
    ok->OnClick = [this](TObject*) { log << "default button"; };
    edit->ButtonFirst()->SetVisible(true);
    edit->ButtonFirst()->SetKind(gkAccept);
    edit->ButtonFirst()->SetShortCut(ShortCut(VK_RETURN, ssCtrl));
    edit->OnButtonFirstClick = [this](TObject*) { log << "accept"; };
    Enter();
    log.clear();
    // Ctrl+Enter is taken by the accept button, so the default button sees nothing; plain Return
    // then goes on to the default button.
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList{"accept"});
    Key(Qt::Key_Return);
    EXPECT_EQ(log, (QStringList{"accept", "default button"}));
}

TEST_F(EditFormFixture, TheFaceShowsTheTextWhereTheLineEditDrawsIt) {
    edit->SetText("Hello");
    edit->ButtonFirst()->SetVisible(true);
    QApplication::processEvents();
    // Without the focus, the grab shows the face the edit paints itself.
    ASSERT_FALSE(edit->IsFocused());
    // Inside the border, up to the buttons.
    const int left = edit->GetTextMargins().X - 1;
    const QRect textArea(left, 3, edit->ButtonFirst()->Container()->Left() - left, edit->Height() - 6);
    const QList<int> face = InkColumns(Grab(Line()), textArea);
    ASSERT_FALSE(face.isEmpty());

    // The line edit itself, painting the same text.
    edit->SetPaintAlways(false);
    Enter();
    edit->SetCaret(5);
    Line()->setCursorPosition(5);
    Line()->deselect();
    QImage native = Grab(Line());
    const QList<int> nativeColumns = InkColumns(native, textArea);
    // The caret may add a column at the end of the text.
    ASSERT_FALSE(nativeColumns.isEmpty());
    // Both drawings must start their ink at the same column; the last column is not compared
    // because the caret may add one.
    EXPECT_EQ(nativeColumns.first(), face.first());

    // Right-justified without the focus: the text ends before the buttons, with the left margin.
    other->SetFocus();
    edit->SetAlignment(taRightJustify);
    const QList<int> right = InkColumns(Grab(Line()), textArea);
    ASSERT_FALSE(right.isEmpty());
    // The last column the text may reach is the width less the left margin, the buttons' width and
    // one pixel; the checks below let the ink end up to 3 pixels before it.
    const int end = edit->Width() - edit->GetTextMargins().X - edit->GetButtonsWidth() - 1;
    EXPECT_LE(right.last(), end);
    EXPECT_GE(right.last(), end - 3);
    // Right justification moves the first ink column to the right of where the left-justified face
    // began.
    EXPECT_GT(right.first(), face.first());
}

TEST_F(EditFormFixture, APasswordHidesTheTextOfTheFaceToo) {
    edit->SetText("secret");
    edit->SetPasswordChar(QLatin1Char('*'));
    QApplication::processEvents();
    const QRect area = Line()->rect().adjusted(3, 3, -3, -3);
    const QList<int> stars = InkColumns(Grab(Line()), area);
    edit->SetPasswordChar(Char());
    const QList<int> text = InkColumns(Grab(Line()), area);
    // The columns of the stars differ from those of the plain text, so the face does not show the
    // characters.
    EXPECT_NE(stars, text);
}

} // namespace
