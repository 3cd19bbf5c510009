// The paint box, the bevel and the shape draw what their settings say.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"

namespace {

// Each test gets a shown, white 300x200 form. Add owns and parents a control at (20,20) with the
// given size. At repaints the control and reads a pixel given in the control's coordinates from a
// grab of the whole form.
struct GraphicFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    void SetUp() override {
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clWhite);
        mox::test::ShowActive(form.get());
    }
    template <class T> T* Add(int W, int H) {
        auto* c = new T(form.get());
        c->SetBounds(20, 20, W, H);
        c->SetParent(form.get());
        return c;
    }
    QRgb At(TControl* C, int X, int Y) {
        C->Repaint();
        // Control coordinates are shifted by Left and Top: At(box, 15, 15) reads form pixel (35,
        // 35).
        return form->Handle()->grab().toImage().pixel(C->Left() + X, C->Top() + Y);
    }
    // System colours such as clBtnShadow go through ColorToQColor, so they compare as the form
    // draws them.
    static QRgb Rgb(TColor C) { return ColorToQColor(C).rgb(); }
};

TEST_F(GraphicFixture, APaintBoxHandsItsCanvasToOnPaint) {
    auto* box = Add<TPaintBox>(50, 50);
    int paints = 0;
    box->OnPaint = [&](TObject* Sender) {
        EXPECT_EQ(Sender, box);
        ++paints;
        box->Canvas()->Brush()->SetColor(clRed);
        box->Canvas()->FillRect(Rect(10, 10, 20, 20));
    };
    EXPECT_EQ(At(box, 15, 15), Rgb(clRed));
    // (30, 30) lies outside FillRect(10, 10, 20, 20), whose right and bottom edges are exclusive.
    EXPECT_EQ(At(box, 30, 30), Rgb(clWhite)) << "the rest shows the parent";
    EXPECT_GT(paints, 0);
}

struct BevelCase {
    const char* name;
    TBevelShape shape;
    TBevelStyle style;
    TPoint at;
    TColor expected;
};

class BevelTest : public GraphicFixture, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelTest, TheBevelDrawsItsLines) {
    auto* bevel = Add<TBevel>(40, 30);
    bevel->SetShape(GetParam().shape);
    bevel->SetStyle(GetParam().style);
    EXPECT_EQ(At(bevel, GetParam().at.X, GetParam().at.Y), Rgb(GetParam().expected));
}

// The bevel is 40x30. A lowered box is shadow at column 0 and highlight at column 39, and a raised
// box reverses this. A top line uses row 0 for shadow and row 1 for highlight. A raised right line
// shows highlight at column 38, one column in from the last.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BevelTest,
    ::testing::Values(BevelCase{"LoweredBoxTopLeft", bsBox, bsLowered, {0, 10}, clBtnShadow},
                      BevelCase{"LoweredBoxBottomRight", bsBox, bsLowered, {39, 10}, clBtnHighlight},
                      BevelCase{"RaisedBoxTopLeft", bsBox, bsRaised, {10, 0}, clBtnHighlight},
                      BevelCase{"TopLineFirstRow", bsTopLine, bsLowered, {10, 0}, clBtnShadow},
                      BevelCase{"TopLineSecondRow", bsTopLine, bsLowered, {10, 1}, clBtnHighlight},
                      BevelCase{"TopLineLeavesTheRest", bsTopLine, bsLowered, {10, 20}, clWhite},
                      BevelCase{"RightLine", bsRightLine, bsRaised, {38, 10}, clBtnHighlight},
                      BevelCase{"SpacerDrawsNothing", bsSpacer, bsLowered, {0, 0}, clWhite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicFixture, AShapeFillsWithItsBrushInsideItsPen) {
    auto* shape = Add<TShape>(60, 40);
    shape->Brush()->SetColor(clRed);
    shape->Pen()->SetColor(clBlue);
    EXPECT_EQ(At(shape, 0, 0), Rgb(clBlue)) << "a rectangle's corner is its pen";
    EXPECT_EQ(At(shape, 30, 20), Rgb(clRed));
    shape->SetShape(stCircle);
    EXPECT_EQ(At(shape, 30, 20), Rgb(clRed));
    // The shape is 60x40, so the circle fits the 40x40 square spanning columns 10 to 50; (5, 20)
    // and the corner (1, 1) fall outside it.
    EXPECT_EQ(At(shape, 5, 20), Rgb(clWhite)) << "a circle keeps to the square in the middle";
    EXPECT_EQ(At(shape, 1, 1), Rgb(clWhite));
}

} // namespace
