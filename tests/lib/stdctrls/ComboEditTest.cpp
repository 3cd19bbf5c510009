// The combo edit with a list popup, as a user meets it: where the popup drops down on one screen and
// on a second one, the keys while it is down (Enter and Esc close it but do not reach the form's
// default and cancel buttons), what closes it and what keeps it open, the grip's size kept for the
// next time, and destroying the edit or its form while it is open.
#include <QAbstractScrollArea>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <QTemporaryDir>

#include "EditTestSupport.h"

namespace {

using mox::test::ShowActive;
using mox::test::ShownErrors;

// A popup holding a list; the arrows move its selection.
class ListPopup : public TmoxCustomPopupWindow {
public:
    // The list takes the whole client area and holds three items, so ItemIndex runs from 0 to 2,
    // which are the limits KeyDown clamps to.
    explicit ListPopup(TComponent* AOwner) : TmoxCustomPopupWindow(AOwner) {
        list = new TListBox(this);
        list->SetParent(this);
        list->SetAlign(alClient);
        list->SetTabStop(false);
        for (const char* item : {"one", "two", "three"}) list->Items()->Add(item);
    }
    TListBox* list;

protected:
    // The base handler runs first, then Down and Up step the selection within 0..2; from no
    // selection (-1), Down gives 0 and a second Down gives 1, while Up gives max(-2, 0) = 0.
    void KeyDown(Word& Key, TShiftState Shift) override {
        TmoxCustomPopupWindow::KeyDown(Key, Shift);
        if (Key == VK_DOWN) list->SetItemIndex(std::min(list->ItemIndex() + 1, 2));
        else if (Key == VK_UP) list->SetItemIndex(std::max(list->ItemIndex() - 1, 0));
        else return;
        // Only the arrows are consumed; every other key, Enter and Escape among them, reaches the
        // popup's own handling unchanged.
        Key = 0;
    }
};

// A combo edit whose popup is the list; an accepted close takes the list's item.
class ListCombo : public TmoxCustomComboEdit {
public:
    explicit ListCombo(TComponent* AOwner) : TmoxCustomComboEdit(AOwner) {}
    QStringList* log = nullptr;
    // The cast holds because CreatePopup below is what makes the popup.
    ListPopup* List() { return static_cast<ListPopup*>(Popup()); }

protected:
    TmoxCustomPopupWindow* CreatePopup() override { return new ListPopup(this); }
    // Logs the close, then copies the selected item into the text only on an accepted close with a
    // selection, before the base runs OnCloseUp.
    void DoCloseUp(bool& Accept) override {
        if (log) *log << QStringLiteral("close %1").arg(Accept ? "accept" : "cancel");
        if (Accept && List()->list->ItemIndex() >= 0) SetText(List()->list->Items()->Strings(List()->list->ItemIndex()));
        TmoxCustomComboEdit::DoCloseUp(Accept);
    }
};

struct ComboFixture : ::testing::Test {
    // The form owns every control made in SetUp, so releasing it frees them all; one test resets
    // it early to destroy the form while the popup is open.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    ListCombo* combo = nullptr;
    TEdit* other = nullptr;
    TLabel* label = nullptr;
    QStringList log;

    // Builds a form with a second edit, a label, a default button and a cancel button; both
    // buttons write to the log, so any Enter or Escape that reaches the form would show up there.
    void SetUp() override {
        form->SetBounds(40, 40, 420, 300);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 200, 121, 21);
        combo = new ListCombo(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 161, 21);
        combo->log = &log;
        combo->SetDropDownWidth(150);
        combo->OnDropDown = [this](TObject*) { log << "drop down"; };
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetBounds(250, 150, 80, 20);
        label->SetCaption("Label");
        auto* ok = new TButton(form.get());
        ok->SetParent(form.get());
        ok->SetBounds(250, 250, 75, 25);
        ok->SetDefault(true);
        ok->OnClick = [this](TObject*) { log << "default button"; };
        auto* cancel = new TButton(form.get());
        cancel->SetParent(form.get());
        cancel->SetBounds(330, 250, 75, 25);
        cancel->SetCancel(true);
        cancel->OnClick = [this](TObject*) { log << "cancel button"; };
        other->SetTabOrder(0);
        ShowActive(form.get());
        // The combo gets focus explicitly, and the log is cleared afterwards so nothing SetUp
        // triggers is counted by a test.
        combo->SetFocus();
        log.clear();
    }
    QWidget* PopupWindow() { return combo->Popup()->ControlWidget(); }
    // Sends the key to whichever widget has focus, as a user's key press would.
    static void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
    }
    // The edit's top-left corner in screen coordinates, the point the placement cases measure
    // from.
    QPoint EditCorner() { return combo->ControlWidget()->mapToGlobal(QPoint(0, 0)); }
};

TEST_F(ComboFixture, TheKeysOpenNavigateAndCloseThePopupWithoutReachingTheForm) {
    EXPECT_TRUE(combo->ButtonFirst()->Visible());
    EXPECT_EQ(combo->ButtonFirst()->Kind(), gkDropDown);
    // Alt+Down opens the popup as a separate top-level window, while keyboard focus stays on the
    // combo.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(PopupWindow()->isVisible());
    EXPECT_TRUE(PopupWindow()->isWindow());
    EXPECT_EQ(log, QStringList{"drop down"});
    EXPECT_TRUE(combo->Focused());

    // Two Downs from no selection land on index 1, the item "two".
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(combo->List()->list->ItemIndex(), 1);
    // Typed letters do not reach the edit's text while the popup is down.
    QTest::keyClicks(QApplication::focusWidget(), "zz");
    EXPECT_EQ(combo->Text(), "") << "keys go to the popup while it is down";
    Key(Qt::Key_Return);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(PopupWindow()->isVisible());
    EXPECT_EQ(combo->Text(), "two");

    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(combo->DroppedDown());
    Key(Qt::Key_Down, Qt::AltModifier);
    // A second Alt+Down closes the popup as a cancel.
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(combo->DroppedDown()) << "Alt+Down closes";
    // The log holds no "default button" or "cancel button" entry, so neither Return nor Escape
    // reached the form's buttons.
    EXPECT_EQ(log, (QStringList{"drop down", "close accept", "drop down", "close cancel", "drop down", "close cancel"}));
    EXPECT_TRUE(form->Active());
}

TEST_F(ComboFixture, ClicksIntoThePopupKeepItOpenAndTheFormActive) {
    combo->DropDown();
    auto* list = qobject_cast<QAbstractScrollArea*>(combo->List()->list->ControlWidget());
    ASSERT_NE(list, nullptr);
    // One click selects the first row of the list and one lands near the popup's top-right corner;
    // neither should close the popup or move activation away from the form.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseClick(PopupWindow(), Qt::LeftButton, {}, QPoint(PopupWindow()->width() - 2, 2));
    QApplication::processEvents();
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(QApplication::activeWindow(), form->Handle());
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(combo->List()->list->ItemIndex(), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(combo->Text(), "one");
}

TEST_F(ComboFixture, TheButtonToggleALabelClickAndFocusLossClose) {
    // The drop-down button toggles the popup, and closing it that way is a cancel.
    mox::test::EditFormFixture::ClickButton(combo->ButtonFirst());
    EXPECT_TRUE(combo->DroppedDown());
    mox::test::EditFormFixture::ClickButton(combo->ButtonFirst());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log, (QStringList{"drop down", "close cancel"}));

    combo->DropDown();
    // A click on a control of the form outside the popup closes it.
    QTest::mouseClick(label->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(combo->DroppedDown());

    combo->DropDown();
    other->SetFocus();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(PopupWindow()->isVisible());

    combo->SetFocus();
    combo->DropDown();
    // Tab closes the popup and still moves focus on.
    Key(Qt::Key_Tab);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Focused()) << "Tab moves on";
}

// With ReadOnly set, the button click and Alt+Down each still raise OnButtonFirstClick, which
// makes two "button" entries, but the popup never opens.
TEST_F(ComboFixture, AReadOnlyComboRaisesTheButtonEventButNeverDropsDown) {
    combo->SetReadOnly(true);
    combo->OnButtonFirstClick = [this](TObject*) { log << "button"; };
    mox::test::EditFormFixture::ClickButton(combo->ButtonFirst());
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log, (QStringList{"button", "button"}));
}

// The exception from OnCloseUp passes out of CloseUp, yet the popup is already hidden by then.
TEST_F(ComboFixture, AnErrorInOnCloseUpStillHidesThePopup) {
    combo->OnCloseUp = [](TObject*, bool&) { throw Exception("close failed"); };
    combo->DropDown();
    EXPECT_THROW(combo->CloseUp(true), Exception);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(PopupWindow()->isVisible());
    // From the keyboard the error is shown and the popup closes all the same.
    ShownErrors errors;
    // On the Escape path the same error is shown as a message rather than thrown, and the popup
    // still closes.
    combo->DropDown();
    Key(Qt::Key_Escape);
    EXPECT_EQ(errors.messages, QStringList{"close failed"});
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboFixture, TheCloseButtonAcceptsAndTheGripSizeIsKeptForTheNextDropDown) {
    combo->SetDropDownOptions(woCloseButton | woSizeGrip);
    combo->DropDown();
    TmoxCustomPopupWindow* popup = combo->Popup();
    // The bar at the bottom is the style's scroll bar width plus 4 pixels tall.
    EXPECT_EQ(popup->BarHeight(), PopupWindow()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    TRect client = popup->ClientRect();
    popup->AdjustClientRect(client);
    // The client rectangle after AdjustClientRect leaves out the bar, and the list's bottom stops
    // at that edge.
    EXPECT_EQ(combo->List()->list->BoundsRect().Bottom, client.Bottom) << "the list leaves the bar free";

    // The grip: dragged larger, and never below 100 x 100.
    const TRect grip = popup->SizeGripRect();
    // Dragging the grip by (40, 30) turns the popup's 150 x 100 into 190 x 130.
    const QPoint from(grip.Left + 2, grip.Top + 2);
    QTest::mousePress(PopupWindow(), Qt::LeftButton, {}, from);
    QTest::mouseMove(PopupWindow(), from + QPoint(40, 30));
    QTest::mouseRelease(PopupWindow(), Qt::LeftButton, {}, from + QPoint(40, 30));
    EXPECT_EQ(popup->Width(), 190);
    EXPECT_EQ(popup->Height(), 130);
    const TRect grip2 = popup->SizeGripRect();
    const QPoint from2(grip2.Left + 2, grip2.Top + 2);
    QTest::mousePress(PopupWindow(), Qt::LeftButton, {}, from2);
    // Dragging back by 150 on each axis would give 40 x -20; both values are raised to the minimum
    // of 100.
    QTest::mouseMove(PopupWindow(), from2 - QPoint(150, 150));
    QTest::mouseRelease(PopupWindow(), Qt::LeftButton, {}, from2 - QPoint(150, 150));
    EXPECT_EQ(popup->Width(), 100);
    EXPECT_EQ(popup->Height(), 100);
    // The size set with the grip is stored in DropDownWidth and DropDownHeight even when the popup
    // closes with a cancel.
    combo->CloseUp(false);
    EXPECT_EQ(combo->DropDownWidth(), 100);
    EXPECT_EQ(combo->DropDownHeight(), 100);

    combo->SetDropDownWidth(180);
    combo->SetDropDownHeight(120);
    combo->DropDown();
    EXPECT_EQ(PopupWindow()->size(), QSize(180, 120));
    const QPoint close = ToQRect(popup->CloseButtonRect()).center();
    // The mouse over the close button, without a button pressed, makes it hot.
    QMouseEvent over(QEvent::MouseMove, QPointF(close), QPointF(PopupWindow()->mapToGlobal(close)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(PopupWindow(), &over);
    EXPECT_TRUE(popup->CloseButtonHot());
    // A click on the close button closes the popup and accepts it.
    QTest::mouseClick(PopupWindow(), Qt::LeftButton, {}, close);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log.last(), "close accept");
    // Changing the options closes an open popup without accepting.
    combo->DropDown();
    // Changing DropDownOptions while the popup is open closes it as a cancel.
    combo->SetDropDownOptions(woSizeGrip);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log.last(), "close cancel");
}

TEST_F(ComboFixture, ZeroAndNegativeSizesStillShowAPopup) {
    // A height of 0 falls back to DefaultDropDownHeight; a negative width and a negative height
    // still give a popup with a positive size.
    combo->SetDropDownHeight(0);
    combo->SetDropDownWidth(-20);
    combo->DropDown();
    EXPECT_GT(PopupWindow()->width(), 0);
    EXPECT_EQ(PopupWindow()->height(), TmoxCustomComboEdit::DefaultDropDownHeight);
    combo->CloseUp(false);
    combo->SetDropDownHeight(-7);
    combo->DropDown();
    EXPECT_GT(PopupWindow()->height(), 0);
}

TEST_F(ComboFixture, DestroyingTheEditWhileOpenClosesWithoutAcceptingAndLeavesNoWindow) {
    // Accept is printed as a number, so "OnCloseUp 0" means the close was not accepted.
    combo->OnCloseUp = [this](TObject*, bool& Accept) { log << QStringLiteral("OnCloseUp %1").arg(Accept); };
    combo->DropDown();
    QPointer<QWidget> window = PopupWindow();
    delete combo;
    QApplication::processEvents();
    // Either the popup window is destroyed or it is hidden; both count as leaving no window on
    // screen.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(log, (QStringList{"drop down", "OnCloseUp 0"}));
}

TEST_F(ComboFixture, DestroyingTheFormWhileOpenRaisesNothingIntoIt) {
    int closeUps = 0;
    // Only OnCloseUp is counted here, and destroying the whole form must run it zero times.
    combo->log = nullptr;
    combo->OnCloseUp = [&](TObject*, bool&) { ++closeUps; };
    combo->DropDown();
    QPointer<QWidget> window = PopupWindow();
    form.reset();
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(closeUps, 0);
}

// ---- placement -------------------------------------------------------------------------------------

enum class Across { AtEdit, RightEdgesAligned, Centred, WorkAreaLeft, WorkAreaRightMinusWidth };
enum class Down { Below, Above };

// Describes one placement case: a negative formLeft or formTop is counted back from the work
// area's right or bottom edge, and x and y give the expected position.
struct PlacementCase {
    const char* what;
    int formLeft, formTop;
    TDropDownAlign align;
    int width, height;
    Across x;
    Down y;
};
// Lets gtest show the case's text in test names and failure output.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

// Where the popup goes for an edit at a point of the work area, given the edit's screen corner P.
QPoint Expected(const PlacementCase& c, QPoint p, int editWidth, int editHeight, const TRect& area) {
    int x = p.x();
    // With an edit 161 wide, a right-aligned popup 300 wide starts at p.x - 139, and a centred
    // popup 301 wide starts at p.x - (301 - 161) / 2 = p.x - 70.
    switch (c.x) {
    case Across::AtEdit: x = p.x(); break;
    case Across::RightEdgesAligned: x = p.x() - (c.width - editWidth); break;
    case Across::Centred: x = p.x() - (c.width - editWidth) / 2; break;
    case Across::WorkAreaLeft: x = area.Left; break;
    case Across::WorkAreaRightMinusWidth: x = area.Right - c.width; break;
    }
    // Below means the popup's top sits on the edit's bottom; above means its bottom sits on the
    // edit's top.
    return {x, c.y == Down::Below ? p.y() + editHeight : p.y() - c.height};
}

struct Placement : ComboFixture, ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, ThePopupDropsWhereThereIsRoom) {
    const PlacementCase& c = GetParam();
    // Each case is measured against the work area of the monitor that contains the origin.
    const TRect area = Screen->MonitorFromPoint({0, 0}).WorkareaRect();
    ASSERT_GT(area.Width(), 0);
    // Negative form positions count from the work area's right or bottom edge.
    const int left = c.formLeft >= 0 ? c.formLeft : area.Right + c.formLeft;
    const int top = c.formTop >= 0 ? c.formTop : area.Bottom + c.formTop;
    form->SetBounds(left, top, 420, 300);
    QApplication::processEvents();
    combo->SetDropDownAlign(c.align);
    combo->SetDropDownWidth(c.width);
    combo->SetDropDownHeight(c.height);
    combo->DropDown();
    const QPoint p = EditCorner();
    EXPECT_EQ(PopupWindow()->geometry(),
              QRect(Expected(c, p, combo->Width(), combo->Height(), area), QSize(c.width, c.height)));
    // Whatever the alignment, the popup never starts left of the work area.
    EXPECT_GE(PopupWindow()->x(), area.Left);
}

// Below the edit where it fits, above it where only that fits, below when neither does.
INSTANTIATE_TEST_SUITE_P(Vertical, Placement,
                         ::testing::Values(PlacementCase{"below", 40, 40, daLeft, 150, 100, Across::AtEdit, Down::Below},
                                           PlacementCase{"above near the bottom", 40, -60, daLeft, 150, 100,
                                                         Across::AtEdit, Down::Above},
                                           PlacementCase{"below when too high for above", 40, 150, daLeft, 150, 500,
                                                         Across::AtEdit, Down::Below}));
// Alignments and the work area's edges; a popup wider than the screen starts at its left edge.
INSTANTIATE_TEST_SUITE_P(
    Horizontal, Placement,
    ::testing::Values(PlacementCase{"right edges", 300, 40, daRight, 300, 100, Across::RightEdgesAligned, Down::Below},
                      PlacementCase{"right at the left edge", 0, 40, daRight, 300, 100, Across::AtEdit, Down::Below},
                      PlacementCase{"left near the right edge", -200, 40, daLeft, 300, 100,
                                    Across::RightEdgesAligned, Down::Below},
                      PlacementCase{"centred", 300, 40, daCenter, 301, 100, Across::Centred, Down::Below},
                      PlacementCase{"centred past the right edge", -180, 40, daCenter, 400, 100,
                                    Across::WorkAreaRightMinusWidth, Down::Below},
                      PlacementCase{"wider than the screen", 100, 40, daCenter, 5000, 100, Across::WorkAreaLeft,
                                    Down::Below}));

// ---- a second screen -------------------------------------------------------------------------------

MOX_CHILD_ROLE("combo-second-screen", args) {
    (void)args;
    // Exit code 2 reports a screen layout other than two screens, distinct from 1 for a wrong
    // placement.
    if (QGuiApplication::screens().size() != 2) return 2;
    const QRect second = QGuiApplication::screens().at(1)->availableGeometry();
    TForm form(nullptr);
    // The 200 x 80 form sits in the second screen's bottom-right corner, so a 300-wide popup
    // cannot extend to the right and there is no room for it below the edit.
    form.SetBounds(second.right() - 200, second.bottom() - 80, 200, 80);
    auto* combo = new TmoxCustomComboEdit(&form);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 161, 21);
    combo->SetDropDownWidth(300);
    ShowActive(&form);
    combo->DropDown();
    const QWidget* popup = combo->Popup()->ControlWidget();
    const QPoint p = combo->ControlWidget()->mapToGlobal(QPoint(0, 0));
    // Inside the second screen: right edges aligned within it, and above the edit near its bottom.
    const QRect expected(p.x() - (300 - 161), p.y() - 100, 300, 100);
    if (popup->geometry() != expected || !second.contains(popup->geometry())) {
        std::printf("popup %d,%d %dx%d expected %d,%d\n", popup->x(), popup->y(), popup->width(), popup->height(),
                    expected.x(), expected.y());
        return 1;
    }
    return 0;
}

TEST(ComboSecondScreen, ThePopupStaysOnTheEditsScreen) {
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two screens side by side: the second is 640 x 480 and starts at x = 800.
    file.write(R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "second", "x": 800, "y": 0, "width": 640, "height": 480, "logicalDpi": 96, "dpr": 1}]})");
    file.close();
    QString output;
    // Runs the child role in its own process on the offscreen platform with this screen layout;
    // the child's printed output is shown if its exit code is not 0.
    EXPECT_EQ(mox::test::RunChild("combo-second-screen", {}, {"QT_QPA_PLATFORM=offscreen:configfile=" + config}, &output),
              0)
        << output.toStdString();
}

} // namespace

namespace {

// A combo edit whose whole face is a button: the client control covers the text area.
class FaceCombo : public TmoxCustomComboEdit {
public:
    // The client control is placed over the edit's text area at 120 x 21, and SetClientControl
    // makes it the edit's face.
    explicit FaceCombo(TComponent* AOwner) : TmoxCustomComboEdit(AOwner) {
        auto* face = new TmoxEditClientControl(this);
        face->SetParent(this);
        face->SetBounds(0, 0, 120, 21);
        SetClientControl(face);
    }
};

TEST(EditClientControl, ShowsTheEditsFaceAndAPressFocusesAndTogglesTheDropDown) {
    TForm form(nullptr);
    form.SetBounds(40, 40, 300, 200);
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(10, 100, 100, 21);
    auto* combo = new FaceCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 161, 21);
    combo->SetText("Face");
    other->SetTabOrder(0);
    ShowActive(&form);
    ASSERT_TRUE(other->Focused());
    QWidget* face = combo->ClientControl()->ControlWidget();
    ASSERT_NE(face, nullptr);

    // The face's text shows on the client control as the edit paints it.
    const QImage image = face->grab().toImage().scaled(face->size());
    int ink = 0;
    // Counts dark pixels (gray below 110) and skips 3 rows at the top and bottom to stay clear of
    // the frame; more than 10 means text was drawn.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < 110) ++ink;
    EXPECT_GT(ink, 10);

    // A press on the face moves focus from the other edit to the combo and opens the popup; a
    // second press closes it.
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(combo->Focused());
    EXPECT_TRUE(combo->DroppedDown()) << "a click on the face is no click elsewhere";
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(combo->DroppedDown());
}

} // namespace
