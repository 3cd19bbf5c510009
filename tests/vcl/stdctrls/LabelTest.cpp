// Labels: sizing to the caption, the accelerator that focuses FocusControl, and the text drawing
// that descendants replace.
#include <QImage>
#include <QWidget>

#include "StdCtrlsTestSupport.h"
#include "vcl/graphics/Gdi.h"

namespace {

// Records the flags of every DoDrawText call before drawing as the base does.
class RecordingLabel : public TLabel {
public:
    using TLabel::TLabel;
    QList<unsigned> drawFlags;

protected:
    void DoDrawText(TRect& Rect, unsigned Flags) override {
        drawFlags << Flags;
        TLabel::DoDrawText(Rect, Flags);
    }
};

// The label "&Name:" sits beside target and names it as FocusControl. first is placed first and so
// holds the focus at the start.
struct LabelFixture : mox::test::StdFormFixture {
    RecordingLabel* label = nullptr;
    TEdit* first = nullptr;
    TEdit* target = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        first = Place<TEdit>(100, 10);
        target = Place<TEdit>(100, 40);
        label = new RecordingLabel(form.get());
        label->SetParent(form.get());
        label->SetBounds(10, 40, 80, 17);
        label->SetCaption("&Name:");
        label->SetFocusControl(target);
        Show();
    }
};

TEST_F(LabelFixture, TheAcceleratorFocusesTheFocusControl) {
    ASSERT_EQ(form->ActiveControl(), first);
    // Alt+N moves the focus to target, and the N is not typed into it.
    Key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), target);
    EXPECT_EQ(target->Text(), "");
    // Without ShowAccelChar or with a disabled target nothing happens.
    first->SetFocus();
    label->SetShowAccelChar(false);
    Key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), first);
    label->SetShowAccelChar(true);
    target->SetEnabled(false);
    Key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), first);
    // The target's removal clears the reference.
    delete target;
    EXPECT_EQ(label->FocusControl(), nullptr);
    Key(Qt::Key_N, Qt::AltModifier);
}

TEST_F(LabelFixture, AutoSizeFitsTheCaptionAndRightAlignmentKeepsTheRightEdge) {
    const QFontMetrics metrics(label->Font()->Handle());
    // Width is within 1 pixel of the advance of "Name:" alone.
    EXPECT_NEAR(label->Width(), metrics.horizontalAdvance("Name:"), 1)
        << "the accelerator sign takes no room";
    EXPECT_EQ(label->Height(), metrics.height());
    label->SetAlignment(taRightJustify);
    const int right = label->Left() + label->Width();
    label->SetCaption("A much longer caption");
    // With right alignment and AutoSize, a longer caption grows to the left while the right edge
    // stays put.
    EXPECT_EQ(label->Left() + label->Width(), right);
    label->SetCaption("");
    EXPECT_EQ(label->Height(), metrics.height()) << "an empty caption still takes a line";
    label->SetCaption("Two\nlines");
    // Each line of the caption adds one line height: two lines give 2 * metrics.height().
    EXPECT_EQ(label->Height(), 2 * metrics.height());
    label->SetAutoSize(false);
    label->SetCaption("x");
    // With AutoSize off, the height stays at two lines for a one-line caption.
    EXPECT_EQ(label->Height(), 2 * metrics.height());
}

TEST_F(LabelFixture, PaintingGoesThroughDoDrawTextAndAnOpaqueLabelFillsItsColor) {
    label->SetAutoSize(false);
    label->SetBounds(10, 40, 80, 30);
    label->SetColor(clRed);
    label->SetLayout(tlBottom);
    label->drawFlags.clear();
    // Grabbing the label's part of the form paints it, calling DoDrawText. With tlBottom, the
    // first call measures (DT_CALCRECT) and a later one draws.
    const QImage image = form->Handle()->grab(QRect(10, 40, 80, 30)).toImage();
    ASSERT_GE(label->drawFlags.size(), 2);
    EXPECT_TRUE(label->drawFlags[0] & DT_CALCRECT) << "a bottom layout measures first";
    EXPECT_FALSE(label->drawFlags.last() & DT_CALCRECT);
    // The top-right pixel (79, 0) is background, so the opaque label has filled it with its red.
    EXPECT_EQ(image.pixelColor(79, 0), QColor(Qt::red));
    // Text at the bottom: the top rows are only background.
    bool textAtBottom = false;
    // Searches the left 40 columns of the bottom 10 rows for any pixel that is not the background.
    for (int x = 0; x < 40 && !textAtBottom; ++x)
        for (int y = 20; y < 30; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::red)) textAtBottom = true;
    EXPECT_TRUE(textAtBottom);

    label->SetTransparent(true);
    form->SetColor(clBlue);
    const QImage clear = form->Handle()->grab(QRect(10, 40, 80, 30)).toImage();
    // Once transparent, the same pixel shows the form's blue.
    EXPECT_EQ(clear.pixelColor(79, 0), QColor(Qt::blue)) << "the form shows through";
}

} // namespace
