// The spin edit as a user meets it: typing checked character by character, text applied before
// every step (keys, wheel, a spin-button click), the three display formats, AllowEdit refusing
// every change but stepping, and clear errors for values no display can hold.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "TestSupport.h"
#include "lib/moxStdCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

// Re-exposes the protected GetButtonsWidth so the layout test can read it. Construction is
// inherited unchanged.
class OpenSpinEdit : public TmoxSpinEdit {
public:
    using TmoxSpinEdit::TmoxSpinEdit;
    using TmoxCustomEdit::GetButtonsWidth;
};

// A 400 by 200 form holds the spin edit and a plain edit. The plain edit is only a focus target,
// so Leave can move focus away and make the spin edit apply its text.
struct SpinEditForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    OpenSpinEdit* edit = nullptr;
    TEdit* other = nullptr;
    // The global settings are copied here and restored in TearDown. SetUp forces '.' as the
    // decimal separator, so texts like "1.25" compare the same under every locale.
    TFormatSettings saved = FormatSettings;

    void SetUp() override {
        FormatSettings.DecimalSeparator = QLatin1Char('.');
        form->SetBounds(0, 0, 400, 200);
        edit = new OpenSpinEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 121, 21);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 60, 121, 21);
        other->SetTabOrder(0);
        // Showing and activating the form lets focus work for the key helpers, which send to
        // whichever widget has focus.
        mox::test::ShowActive(form.get());
    }
    void TearDown() override {
        // The form goes first, taking both edits it owns, and only then are the settings restored.
        form.reset();
        FormatSettings = saved;
    }
    void Enter() {
        edit->SetFocus();
        // processEvents delivers the focus-change events before the test goes on.
        QApplication::processEvents();
    }
    void Leave() {
        other->SetFocus();
        QApplication::processEvents();
    }
    // The static_cast takes the edit's handle to be its QLineEdit. Tests use it to read or set
    // text and cursor directly.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit->Handle()); }
    // Key and Type send to the focused widget, so callers must enter the edit first.
    static void Key(Qt::Key K, Qt::KeyboardModifiers M = {}) { QTest::keyClick(QApplication::focusWidget(), K, M); }
    static void Type(const QString& Text) { QTest::keyClicks(QApplication::focusWidget(), Text); }
    // Enters the edit and types Text over its whole text.
    void Retype(const QString& Text) {
        Enter();
        edit->SelectAll();
        Type(Text);
    }
    void ClickSpin(TSpinButtonKind Kind) {
        // Clicks the centre of the chosen spin button's widget.
        QWidget* view = edit->SpinButtons()->Button(Kind)->ControlWidget();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() / 2));
    }
    void Wheel(int Delta, Qt::KeyboardModifiers M = {}) {
        // Sends a wheel event to the line edit with a vertical angle delta. As in Qt, 120 is one
        // notch.
        QWheelEvent event(QPointF(20, 10), Line()->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, Delta),
                          Qt::NoButton, M, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Line(), &event);
    }
};

TEST_F(SpinEditForm, AnUpClickWithAQuarterIncrementShowsTwoDecimals) {
    edit->SetIncrement(0.25);
    edit->SetDecimals(2);
    edit->SetPosition(1);
    EXPECT_EQ(edit->Text(), "1.00");
    // From 1.00 an up click adds the 0.25 increment, giving 1.25, shown with the two decimals set.
    ClickSpin(sbkUp);
    EXPECT_EQ(edit->Position(), 1.25);
    EXPECT_EQ(edit->Text(), "1.25");
}

TEST_F(SpinEditForm, ASpinClickStepsFromTheTypedTextNotFromTheOldPosition) {
    Retype("7");
    ClickSpin(sbkUp);
    // The typed "7" is applied before the click, so the step gives 7 + 1 = 8 rather than stepping
    // from the old position.
    EXPECT_EQ(edit->Position(), 8);
    EXPECT_EQ(edit->Text(), "8");
}

TEST_F(SpinEditForm, HexShowsAtLeastDecimalsDigitsTakesASignAndRefusesOtherLetters) {
    edit->SetDisplayValue(spvHex);
    edit->SetDecimals(4);
    edit->SetPosition(255);
    // 255 is FF in hex, padded with zeros to the four Decimals digits.
    EXPECT_EQ(edit->Text(), "00FF");
    const int beeps = MessageBeepCount();
    // 'g' is no hex digit, so it is refused with exactly one beep.
    Retype("g");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    edit->SelectAll();
    // Hex letters are accepted in either case, and a leading sign is kept. "-fF" applies on
    // leaving as -255 and shows as "-00FF".
    Type("-fF");
    Leave();
    EXPECT_EQ(edit->Position(), -255);
    EXPECT_EQ(edit->Text(), "-00FF");
}

TEST_F(SpinEditForm, ASecondSeparatorOrExponentBeepsButOneTypedOverTheSelectionIsAccepted) {
    edit->SetDecimals(1);
    edit->SetPosition(1.5);
    Enter();
    // The cursor sits at the end of "1.5". A second separator there beeps and changes nothing.
    Line()->setCursorPosition(3);
    int beeps = MessageBeepCount();
    Type(".");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    EXPECT_EQ(Line()->text(), "1.5");
    // 'e' starts an exponent. A second exponent letter, even in the other case, beeps just like
    // the separator.
    Type("e");
    beeps = MessageBeepCount();
    Type("E");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    EXPECT_EQ(Line()->text(), "1.5e");
    // Over a selection holding the separator, the separator is new again.
    edit->SelectAll();
    beeps = MessageBeepCount();
    Type(".");
    EXPECT_EQ(MessageBeepCount(), beeps);
    EXPECT_EQ(Line()->text(), ".");
    Type("x");
    EXPECT_EQ(Line()->text(), ".");
}

TEST_F(SpinEditForm, LeavingWithTextThatIsNoNumberFallsBackByFormat) {
    edit->SetMinValue(-3);
    edit->SetMaxValue(100);
    edit->SetPosition(42);
    Retype("abc");
    EXPECT_EQ(Line()->text(), "42") << "letters are refused as they are typed";
    // setText bypasses the per-key check, so on leaving the edit sees text that is no number.
    Line()->setText("abc");
    Leave();
    EXPECT_EQ(edit->Position(), -3) << "a float display falls back to MinValue";
    EXPECT_EQ(edit->Text(), "-3");

    edit->SetDisplayValue(spvInteger);
    edit->SetPosition(42);
    Enter();
    Line()->setText("abc");
    Leave();
    EXPECT_EQ(edit->Position(), 42) << "a whole-number display keeps its position";
}

TEST_F(SpinEditForm, RaisingMinValueAboveMaxValueRaisesBothAndThePosition) {
    edit->SetMaxValue(20);
    // A MinValue of 30 above the MaxValue of 20 lifts MaxValue to 30. The position, clamped into
    // 30..30, becomes 30.
    edit->SetMinValue(30);
    EXPECT_EQ(edit->MaxValue(), 30);
    EXPECT_EQ(edit->Position(), 30);
    EXPECT_EQ(edit->Text(), "30");
}

TEST_F(SpinEditForm, OnChangingMayRefuseAndAReadOnlyEditNeverSteps) {
    // The handler ANDs its rule into Allow, so a step already refused stays refused. Only values
    // up to 2 pass, so four up presses stop at 2.
    edit->OnChanging = [](TObject*, const double& NewValue, bool& Allow) { Allow = Allow && NewValue <= 2; };
    Enter();
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
    EXPECT_EQ(edit->Position(), 2);
    // While read-only, a down key beeps once and moves nothing, and a spin click is ignored as
    // well.
    edit->SetReadOnly(true);
    const int beeps = MessageBeepCount();
    Key(Qt::Key_Down);
    EXPECT_EQ(edit->Position(), 2);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    ClickSpin(sbkDown);
    EXPECT_EQ(edit->Position(), 2);
}

// One row gives the key and modifiers pressed after retyping "100", and the position expected
// afterwards.
struct StepCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double expected;
};

class SpinEditKeys : public SpinEditForm, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinEditKeys, StepFromTheAppliedText) {
    Retype("100");
    Key(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(edit->Position(), GetParam().expected);
    // The expected text is the plain number: 101 shows as "101".
    EXPECT_EQ(Line()->text(), QString::number(GetParam().expected));
    // Stepping by key leaves focus in the edit.
    EXPECT_TRUE(edit->Focused());
}

// The arrows by Increment, with Ctrl by PageSize; Page Up and Down by PageSize.
INSTANTIATE_TEST_SUITE_P(Keys, SpinEditKeys,
                         ::testing::Values(StepCase{Qt::Key_Up, {}, 101}, StepCase{Qt::Key_Down, {}, 99},
                                           StepCase{Qt::Key_Up, Qt::ControlModifier, 110},
                                           StepCase{Qt::Key_Down, Qt::ControlModifier, 90},
                                           StepCase{Qt::Key_PageUp, {}, 110}, StepCase{Qt::Key_PageDown, {}, 90}));

TEST_F(SpinEditForm, TheWheelStepsOncePerNotchFromTheTypedText) {
    Retype("5");
    // One notch (120) steps from the applied 5 to 6. -240 is two notches, down to 4.
    Wheel(120);
    EXPECT_EQ(edit->Position(), 6);
    Wheel(-240);
    EXPECT_EQ(edit->Position(), 4);
    // Partial deltas add up: two deltas of 60 make one notch, from 4 to 5.
    Wheel(60);
    EXPECT_EQ(edit->Position(), 4) << "half a notch is no step yet";
    Wheel(60);
    EXPECT_EQ(edit->Position(), 5);
    // With Ctrl a notch steps by PageSize: 5 + 10 = 15.
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(edit->Position(), 15);
}

TEST_F(SpinEditForm, WithoutAllowEditOnlySteppingChangesTheText) {
    edit->SetPosition(12);
    edit->SetAllowEdit(false);
    Enter();
    // With AllowEdit off, typing, both backspaces, Delete, Ctrl+V, Shift+Insert, Ctrl+X and
    // PasteFromClipboard must all leave "12", and at least four of them must beep.
    Line()->setCursorPosition(2);
    const int beeps = MessageBeepCount();
    Type("3");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    Line()->setCursorPosition(0);
    Key(Qt::Key_Delete);
    QApplication::clipboard()->setText("99");
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    edit->SelectAll();
    Key(Qt::Key_X, Qt::ControlModifier);
    edit->PasteFromClipboard();
    edit->ClearSelection();
    EXPECT_EQ(Line()->text(), "12");
    EXPECT_GE(MessageBeepCount(), beeps + 4);
    // Stepping still changes the text: 12 up by one is 13.
    Key(Qt::Key_Up);
    EXPECT_EQ(Line()->text(), "13");
}

TEST_F(SpinEditForm, APastedNanOrInfinityIsNoNumber) {
    edit->SetMinValue(1);
    edit->SetMaxValue(9);
    edit->SetPosition(5);
    // Each text is pasted over the whole selection and then applied on leaving. None counts as a
    // number, so the float display falls back to MinValue 1. The position is reset to 5 for the
    // next round.
    for (const char* text : {"nan", "inf", "-inf"}) {
        Enter();
        edit->SelectAll();
        QApplication::clipboard()->setText(text);
        edit->PasteFromClipboard();
        Leave();
        EXPECT_EQ(edit->Position(), 1) << text;
        edit->SetPosition(5);
    }
}

TEST_F(SpinEditForm, ValuesNoDisplayCanHoldRaiseClearErrorsAndChangeNothing) {
    // NaN and infinity raise EInvalidOp before anything is stored.
    EXPECT_THROW(edit->SetPosition(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(edit->SetIncrement(std::numeric_limits<double>::infinity()), EInvalidOp);
    // 1e30 fits the float display but not the whole-number one. Switching to integers therefore
    // raises ERangeError and leaves both the display and the position untouched.
    edit->SetPosition(1e30);
    try {
        edit->SetDisplayValue(spvInteger);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_TRUE(e.Message().contains("out of range")) << e.Message().toStdString();
    }
    EXPECT_EQ(edit->DisplayValue(), spvFloat);
    EXPECT_EQ(edit->Position(), 1e30);
    edit->SetPosition(2.5);
    // Switching to integers rounds 2.5 to 2. Under the same rule, 3.5 set later shows as "4".
    edit->SetDisplayValue(spvInteger);
    EXPECT_EQ(edit->Position(), 2) << "halves to even";
    // -1e19 is too large in magnitude for the integer display, so the setter throws and the
    // position stays 2.
    EXPECT_THROW(edit->SetPosition(-1e19), ERangeError);
    EXPECT_EQ(edit->Position(), 2);
    edit->SetPosition(3.5);
    EXPECT_EQ(edit->Text(), "4");
}

TEST_F(SpinEditForm, DecimalsStayWithinWhatTheFormattingCanShow) {
    edit->SetPosition(1);
    // Decimals are clamped to 0..18: -1 becomes 0 and 1000 becomes 18. The value 1 with 18
    // decimals is "1." plus 18 zeros, 20 characters.
    edit->SetDecimals(-1);
    EXPECT_EQ(edit->Decimals(), 0);
    EXPECT_EQ(edit->Text(), "1");
    edit->SetDecimals(1000);
    EXPECT_EQ(edit->Decimals(), 18);
    EXPECT_EQ(edit->Text().size(), 20);
}

TEST_F(SpinEditForm, TheSpinButtonsStandLeftOfTheEditButtonsAndFollowEnabledAndFlat) {
    TmoxSpinButtons* spin = edit->SpinButtons();
    // At first the 17-pixel spin buttons are the only buttons. One visible edit button adds
    // another 17, giving 34.
    EXPECT_EQ(spin->Width(), 17);
    EXPECT_EQ(edit->GetButtonsWidth(), 17);
    edit->ButtonFirst()->SetVisible(true);
    edit->UpdateLayout();
    EXPECT_EQ(edit->GetButtonsWidth(), 34);
    // The right edge of the spin buttons meets the first edit button's container, and still does
    // after they widen to 25.
    EXPECT_EQ(spin->Left() + spin->Width(), edit->ButtonFirst()->Container()->Left());
    edit->SetSpinWidth(25);
    EXPECT_EQ(spin->Left() + 25, edit->ButtonFirst()->Container()->Left());
    // Enabled and Flat are passed from the edit to its spin buttons.
    edit->SetEnabled(false);
    EXPECT_FALSE(spin->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(spin->Enabled());
    edit->SetFlat(true);
    EXPECT_TRUE(spin->Flat());
}

TEST_F(SpinEditForm, EscBringsBackTheTextOfEntryAsAPosition) {
    edit->SetPosition(3);
    Retype("8");
    // Escape restores "3", the text the edit held on entry, and applies it as the position,
    // dropping the typed 8.
    Key(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "3");
    EXPECT_EQ(edit->Position(), 3);
}

TEST(SpinEditStored, DirectionIsStoredWhenItDiffersFromOrientation) {
    TmoxSpinEdit edit(nullptr);
    EXPECT_FALSE(edit.IsDirectionStored()) << "orVertical and drUpDown are the same ordinal";
    // Direction counts as stored only while its ordinal differs from Orientation's. drLeftRight
    // differs from orVertical, and orHorizontal then matches it again.
    edit.SetDirection(drLeftRight);
    EXPECT_TRUE(edit.IsDirectionStored());
    edit.SetOrientation(orHorizontal);
    EXPECT_FALSE(edit.IsDirectionStored());
}

} // namespace

// The settings the demo's Controls page gives its spin edits: the increment edit (two decimals,
// a quarter step, -20 to 20, at 1, pages of 10) and the edit it drives, whose display, orientation
// and direction follow the page's radio groups by item index.
TEST_F(SpinEditForm, TheControlsPagesSpinSettingsStepClampAndSwitchDisplay) {
    edit->SetDecimals(2);
    edit->SetIncrement(0.25);
    edit->SetMinValue(-20);
    edit->SetMaxValue(20);
    edit->SetPosition(1);
    EXPECT_EQ(edit->PageSize(), 10) << "every spin edit of the page pages by 10";
    Enter();
    // Traced from 1.00: Up gives 1.25; PageUp gives 11.25; the next PageUp clamps to 20.00 and Up
    // stays there. Ctrl+Down steps by 10 to 10.00, and three PageDowns reach -20.00, where Down
    // stays.
    struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } const steps[] = {
        {Qt::Key_Up, {}, "1.25"},           {Qt::Key_PageUp, {}, "11.25"}, {Qt::Key_PageUp, {}, "20.00"},
        {Qt::Key_Up, {}, "20.00"},          {Qt::Key_Down, Qt::ControlModifier, "10.00"},
        {Qt::Key_PageDown, {}, "0.00"},     {Qt::Key_PageDown, {}, "-10.00"}, {Qt::Key_PageDown, {}, "-20.00"},
        {Qt::Key_Down, {}, "-20.00"},
    };
    for (const auto& s : steps) {
        Key(s.key, s.modifiers);
        EXPECT_EQ(Line()->text(), s.text) << "after key " << s.key;
    }

    // Setting both limits to 0 stops the clamping, so 255 is kept.
    edit->SetPosition(255);
    EXPECT_EQ(edit->Position(), 20) << "the limits hold a position set by program too";
    edit->SetMinValue(0);
    edit->SetMaxValue(0);
    edit->SetPosition(255);
    // Each index picks a display. index % 2 picks an orientation and a direction with the same
    // ordinal, so after every round both read back as set.
    for (int index : {1, 2, 0}) {
        edit->SetDisplayValue(TSpinValueType(index));
        edit->SetOrientation(TSpinOrientation(index % 2));
        edit->SetDirection(TSpinDirection(index % 2));
        EXPECT_EQ(edit->Orientation(), TSpinOrientation(index % 2));
        EXPECT_EQ(edit->Direction(), TSpinDirection(index % 2));
    }
    // With two decimals, 255 shows as "255", then "FF" (already two digits), then "255.00".
    edit->SetDisplayValue(spvInteger);
    EXPECT_EQ(edit->Text(), "255");
    edit->SetDisplayValue(spvHex);
    EXPECT_EQ(edit->Text(), "FF");
    edit->SetDisplayValue(spvFloat);
    EXPECT_EQ(edit->Text(), "255.00");
}
