// The calculator edit as a user meets it: the keys it refuses (decimals, letters, a minus sign
// where the range has no negative numbers), thousands grouping while typing with the caret kept at
// the end, the range with both limits, one limit or none, the range error on leaving, the float,
// currency and custom display formats, a failed paste, and the drop-down calculator that the edit
// follows live, whose "=" accepts, whose error never does, and whose Escape restores the value.
#include "CalcTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

using mox::test::ShownErrors;
using mox::test::TypeKeys;

// Adds only a way to reach GetDisplayText. Shown is what the edit displays, and it is compared in
// the tests with Text(), the value's plain text.
class OpenCalculatorEdit : public TmoxCalculatorEdit {
public:
    using TmoxCalculatorEdit::TmoxCalculatorEdit;
    String Shown() {
        String text;
        GetDisplayText(text);
        return text;
    }
};

// Each test gets a shown, active form with the calculator edit and a second edit. That second edit
// is where Tab goes when a test leaves the calculator edit.
struct CalcEditFixture : ::testing::Test {
    mox::test::CalcFormatSettingsScope settings;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    OpenCalculatorEdit* edit = nullptr;
    TEdit* other = nullptr;
    QStringList log;

    void SetUp() override {
        form->SetBounds(20, 20, 420, 360);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 300, 121, 21);
        other->SetTabOrder(0);
        edit = new OpenCalculatorEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 161, 21);
        // Logs the text at the moment each OnChange is raised, so tests can check which
        // intermediate texts raised one and which did not.
        edit->OnChange = [this](TObject*) { log << "change " + edit->Text(); };
        mox::test::ShowActive(form.get());
    }
    // Processing events lets the edit's focus-in handling finish before any keys are typed.
    void Enter() {
        edit->SetFocus();
        QApplication::processEvents();
    }
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit->ControlWidget()); }
    // Keys go to whichever widget has the focus. While the calculator is dropped down this is
    // still the edit, and the calculator follows it.
    static void Keys(const QString& Keys) { TypeKeys(QApplication::focusWidget(), Keys); }
    // Tab, as a user leaves; an error on leaving is shown by the application.
    static void Leave() {
        // Processing events runs the exit handling: the range check, and the error that
        // ShownErrors collects.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_F(CalcEditFixture, StartsAsSpecified) {
    EXPECT_EQ(edit->ButtonFirst()->Kind(), gkCalculator);
    EXPECT_TRUE(edit->ButtonFirst()->Visible());
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->DisplayType(), cdtFloat);
    EXPECT_EQ(edit->DisplayFormat(), ",0.##");
    EXPECT_TRUE(edit->ZeroEmpty());
    EXPECT_TRUE(edit->FormatOnEditing());
    EXPECT_FALSE(edit->BeepOnError());
    // Value is 0 here and ZeroEmpty is set.
    EXPECT_EQ(edit->Text(), "") << "zero shows empty";
    EXPECT_FALSE(edit->PopupAllocated()) << "the calculator is made when it is first needed";
}

// Trace: "12.345" stops at "12.34". The three Backs remove "4", "3" and "." to leave "12". Then
// "a" and "x" are refused and "," gives the point, which yields "12.5".
TEST_F(CalcEditFixture, TypingRefusesWhatWouldNotBeANumberWithinTheDecimals) {
    Enter();
    const int beeps = MessageBeepCount();
    Keys("12.345");
    EXPECT_EQ(edit->Text(), "12.34") << "a third decimal is refused";
    Keys("{Back}{Back}{Back}");
    Keys("a,5x");
    EXPECT_EQ(edit->Text(), "12.5") << "',' types the decimal separator, letters are refused";
    EXPECT_EQ(MessageBeepCount(), beeps) << "no beep without BeepOnError";
    edit->SetBeepOnError(true);
    Keys("q");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // A selection is replaced by what is typed.
    edit->SelectAll();
    // The key is sent with Key_unknown and the character as its text, because TypeKeys would
    // convert the character to Latin-1.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("\u0661"), {});
    EXPECT_EQ(edit->Text(), "12.5") << "non-ASCII characters are refused";
    edit->SelectAll();
    // Both limits are 0, which means no range, so the minus sign is accepted here.
    Keys("-7");
    EXPECT_EQ(edit->Text(), "-7");
    Leave();
    EXPECT_EQ(edit->Value(), -7);
}

// With MinValue 0 and MaxValue 100 the minus sign is refused both at the start and after a digit.
// SetValue clamps 150 down to 100 and -3 up to 0.
TEST_F(CalcEditFixture, ARangeWithoutNegativesRefusesTheMinusSignAndClampsValues) {
    edit->SetMaxValue(100);
    Enter();
    Keys("-");
    EXPECT_EQ(edit->Text(), "") << "\"-0\" is not below 0, but the sign says negative";
    Keys("5-");
    EXPECT_EQ(edit->Text(), "5");
    edit->SetValue(150);
    EXPECT_EQ(edit->Value(), 100);
    edit->SetValue(-3);
    EXPECT_EQ(edit->Value(), 0);
}

struct RangeCase {
    // The limits set, the value given to SetValue, and the value expected back.
    double min, max, in, out;
};
struct RangeCases : CalcEditFixture, ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCases, AValueIsClampedByTheLimitsThatApply) {
    const RangeCase c = GetParam();
    edit->SetMinValue(c.min);
    edit->SetMaxValue(c.max);
    EXPECT_EQ(edit->MinValue(), c.min);
    EXPECT_EQ(edit->MaxValue(), c.max);
    // Traces: {5, 0, 2} has only a lower limit, so it gives 5, while 1000 is kept. {0, -5, 3} has
    // only an upper limit, so it gives -5, while -9 is kept.
    edit->SetValue(c.in);
    EXPECT_EQ(edit->Value(), c.out);
}

// Both limits; only the lower one (upper 0); only the upper one (lower 0 above it); none.
INSTANTIATE_TEST_SUITE_P(Limits, RangeCases,
                         ::testing::Values(RangeCase{0, 100, 150, 100}, RangeCase{-5, 5, -9, -5},
                                           RangeCase{5, 0, 2, 5}, RangeCase{5, 0, 1000, 1000},
                                           RangeCase{0, -5, 3, -5}, RangeCase{0, -5, -9, -9},
                                           RangeCase{0, 0, -1e9, -1e9}));

// Trace: a minimum of 30 above the maximum of 20 raises the maximum to 30. A maximum of 25 below
// the minimum of 30 then lowers the minimum to 25. A maximum of 0 leaves 25 alone.
TEST_F(CalcEditFixture, TheLimitSettersPushTheOtherLimitOnlyWhenNeitherIsZero) {
    edit->SetMinValue(10);
    edit->SetMaxValue(20);
    edit->SetMinValue(30);
    EXPECT_EQ(edit->MaxValue(), 30);
    edit->SetMaxValue(25);
    EXPECT_EQ(edit->MinValue(), 25);
    edit->SetMaxValue(0);
    EXPECT_EQ(edit->MinValue(), 25) << "a lower limit only";
}

TEST_F(CalcEditFixture, LeavingWithAValueOutOfRangeRaisesAndKeepsTheFocus) {
    edit->SetMaxValue(10);
    edit->SetCheckOnExit(true);
    ShownErrors errors;
    Enter();
    Keys("11");
    Leave();
    // The limits in the message are shown with the default 2 decimals.
    EXPECT_EQ(errors.messages, QStringList{"Value must be between 0.00 and 10.00"});
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), 2) << "the text is selected";
    // With the caret after "11", Back leaves "1", which is in range, so leaving raises nothing
    // more.
    edit->SetCaret(2);
    Keys("{Back}");
    Leave();
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(edit->Value(), 1);
    // Without CheckOnExit the value is clamped silently.
    edit->SetCheckOnExit(false);
    Enter();
    edit->SelectAll();
    Keys("99");
    Leave();
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(edit->Value(), 10);
}

// Unparseable text reads as MinValue (3 here). "1e999" overflows a double, which raises on leaving
// and keeps the focus. The setters throw on infinity and NaN.
TEST_F(CalcEditFixture, GarbageTextFallsBackToMinValueOrRaisesOnLeaving) {
    edit->SetMinValue(3);
    edit->SetText("abc");
    EXPECT_EQ(edit->Value(), 3);
    ShownErrors errors;
    Enter();
    edit->SetText("1e999");
    Leave();
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], "'1e999' is not a valid floating point value");
    EXPECT_TRUE(edit->Focused());
    EXPECT_THROW(edit->SetValue(std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_THROW(edit->SetValueText("nan"), EConvertError);
}

// After "1234567" the caret is at 9, the full length of "1,234,567". Only the grouped texts reach
// OnChange.
TEST_F(CalcEditFixture, DigitsAreGroupedInThreesWhileTypingAndTheCaretStaysAtTheEnd) {
    Enter();
    Keys("1234567");
    EXPECT_EQ(edit->Text(), "1,234,567");
    EXPECT_EQ(edit->SelStart(), 9);
    Keys(".5");
    EXPECT_EQ(edit->Text(), "1,234,567.5");
    EXPECT_TRUE(log.contains("change 1,234,567.5"));
    EXPECT_FALSE(log.contains("change 1234567")) << "the edit's own rewrites raise no OnChange";
    // Typing in the middle keeps the caret's distance from the end.
    edit->SetCaret(1);
    Keys("9");
    EXPECT_EQ(edit->Text(), "19,234,567.5");
    EXPECT_EQ(edit->SelStart(), 2);
    Leave();
    EXPECT_EQ(edit->Value(), 19234567.5);
    // After leaving, Text holds the ungrouped value, and the default ",0.##" format groups only
    // what is shown.
    EXPECT_EQ(edit->Text(), "19234567.5");
    EXPECT_EQ(edit->Shown(), "19,234,567.5");
    // Without grouping the digits stay as typed.
    edit->SetFormatOnEditing(false);
    edit->SetValue(0);
    Enter();
    Keys("1234");
    EXPECT_EQ(edit->Text(), "1234");
}

// Trace: with ",0.##", -1234.5 shows as "-1,234.5". Currency builds its own format with two
// decimals.
TEST_F(CalcEditFixture, DisplayFormatsShowTheValueWithoutTheFocus) {
    edit->SetValue(-1234.5);
    EXPECT_EQ(edit->Text(), "-1234.5");
    EXPECT_EQ(edit->Shown(), "-1,234.5");
    edit->SetDisplayType(cdtCurrency);
    EXPECT_EQ(edit->DisplayFormat(), "$,0.00;-$,0.00");
    EXPECT_EQ(edit->Shown(), "-$1,234.50");
    // A currency string with a point in it is quoted; the currency format places it.
    FormatSettings.CurrencyString = "p.";
    FormatSettings.CurrencyFormat = 3;
    // Switching to float and back rebuilds the currency format from the changed settings. Format 3
    // puts the string after the number with a space.
    edit->SetDisplayType(cdtFloat);
    edit->SetDisplayType(cdtCurrency);
    EXPECT_EQ(edit->DisplayFormat(), ",0.00 p'.';-,0.00 p'.'");
    EXPECT_EQ(edit->Shown(), "-1,234.50 p.");
    edit->SetDisplayFormat("0.000");
    EXPECT_EQ(edit->DisplayType(), cdtCustom);
    EXPECT_EQ(edit->Shown(), "-1234.500");
    // An empty format shows the plain text.
    edit->SetDisplayFormat("");
    EXPECT_EQ(edit->Shown(), "-1234.5");
    edit->SetDecimals(0);
    // At 0 decimals, -1234.5 is written as -1235.
    EXPECT_EQ(edit->Text(), "-1235") << "0 decimals write the value rounded";
}

// "inf" pasted over the whole text is refused: the text and value stay 12.5 and there is one beep,
// because BeepOnError is set.
TEST_F(CalcEditFixture, AFailedPasteRestoresTheTextAndBeeps) {
    edit->SetBeepOnError(true);
    edit->SetValue(12.5);
    Enter();
    QGuiApplication::clipboard()->setText("inf");
    const int beeps = MessageBeepCount();
    edit->SelectAll();
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "12.5");
    EXPECT_EQ(edit->Value(), 12.5);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    QGuiApplication::clipboard()->setText("42");
    edit->SelectAll();
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Value(), 42);
}

struct CalcDropDownFixture : CalcEditFixture {
    TmoxPopupCalculator* Calc() { return edit->Calculator(); }
    // The clipboard holds "x" in every test that uses this, so Shift+Insert pastes no number
    // before Alt+Down drops the calculator down.
    void Open() {
        Enter();
        Keys("{!Ins}"); // nothing on the clipboard that is a number: harmless
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(edit->DroppedDown());
    }
};

// Trace: the value 4 is copied to the display and saved. "2*3" leaves the display, and so the
// edit, at "3". "=" gives 6, closes the calculator and marks the edit modified.
TEST_F(CalcDropDownFixture, TheEditFollowsTheCalculatorAndEqualsAccepts) {
    QGuiApplication::clipboard()->setText("x");
    edit->SetValue(4);
    Open();
    EXPECT_EQ(Calc()->Text(), "4");
    EXPECT_EQ(edit->SavedValue(), 4);
    EXPECT_TRUE(edit->Focused());
    Keys("2*3");
    EXPECT_EQ(edit->Text(), "3") << "the edit follows the display";
    Keys("=");
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Value(), 6);
    EXPECT_EQ(edit->Text(), "6");
    EXPECT_TRUE(edit->Modified());
    // Back into an exponent leaves a display that is no number for a moment: the edit keeps its value.
    ShownErrors errors;
    edit->SetValue(1.5e20);
    Open();
    // Store and recall put 1.5E20 on the display. The first Back leaves "1.5E2", which the edit
    // takes as 150. The second Back leaves "1.5E", which is no number, so 150 stays.
    Keys("{^M}{^R}{Back}{Back}");
    EXPECT_EQ(Calc()->Text(), "1.5E");
    EXPECT_EQ(edit->Value(), 1.5e2);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(' ').toStdString();
}

TEST_F(CalcDropDownFixture, EscapeRestoresTheValueAndZeroShowsWhileDroppedDown) {
    QGuiApplication::clipboard()->setText("x");
    Open();
    // Shown while dropped down despite ZeroEmpty. After Escape the saved 0 comes back and shows
    // empty again.
    EXPECT_EQ(edit->Text(), "0") << "zero shows while the calculator is down";
    Keys("77");
    EXPECT_EQ(edit->Text(), "77");
    Keys("{Esc}");
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(CalcDropDownFixture, AnErrorIsNeverAccepted) {
    QGuiApplication::clipboard()->setText("x");
    edit->SetValue(9);
    QStringList events;
    edit->OnError = [&](TObject*) { events << "error"; };
    edit->OnResult = [&](TObject*) { events << "result"; };
    // Records the value and the accept flag that the calculator hands to the handler, so the log
    // shows what each close offered.
    edit->OnAcceptValue = [&](TObject*, double& v, bool& accept) { events << QStringLiteral("accept %1 %2").arg(v).arg(accept); };
    Open();
    // 9 divided by 0 gives the error, and the edit keeps "0" instead of the error text.
    Keys("/0=");
    EXPECT_TRUE(edit->DroppedDown()) << "\"=\" on an error does not close";
    EXPECT_EQ(Calc()->Text(), "Error");
    EXPECT_EQ(edit->Text(), "0") << "the edit is not given the error text";
    Keys("={Enter}");
    EXPECT_TRUE(edit->DroppedDown()) << "Enter is \"=\", which an error ignores";
    Keys("{Esc}");
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Value(), 9) << "the value from before the drop-down";
    // The close button on an error closes without accepting too.
    edit->SetDropDownOptions(woCloseButton);
    Open();
    Keys("/0=");
    // Closing as the close button would. The log shows an error followed by an offer of 0 not
    // accepted, both times, and "result" never appears.
    edit->Popup()->CloseUp(true);
    EXPECT_EQ(edit->Value(), 9);
    EXPECT_EQ(events, (QStringList{"error", "accept 0 0", "error", "accept 0 0"}));
    // The Accept handler can change the value.
    events.clear();
    edit->OnAcceptValue = [&](TObject*, double& v, bool&) { v = v + 1; };
    Open();
    // The handler adds 1 to the 5 that Enter accepts, which gives 6.
    Keys("5{Enter}");
    EXPECT_EQ(edit->Value(), 6);
}

TEST_F(CalcDropDownFixture, TheCalculatorButtonDropsDownAndClicksWork) {
    edit->SetValue(2);
    Enter();
    QWidget* button = edit->ButtonFirst()->SpeedButton()->ControlWidget();
    // The click lands in the middle of the edit's calculator button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    ASSERT_TRUE(edit->DroppedDown());
    QWidget* pad = Calc()->ControlWidget();
    EXPECT_TRUE(pad->isVisible());
    auto click = [&](int No) { QTest::mouseClick(pad, Qt::LeftButton, {}, ToQRect(Calc()->ButtonRect(No)).center()); };
    // Trace: 2, then "+", "5" and "=" give 7 and close the calculator.
    click(TmoxCustomCalculator::cbPlus);
    click(TmoxCustomCalculator::cbZero + 5);
    click(TmoxCustomCalculator::cbEquals);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Value(), 7);
    EXPECT_TRUE(edit->Focused()) << "clicks in the calculator leave the focus with the edit";
    // The popup takes the calculator's size.
    TmoxCustomPopupWindow* popup = edit->Popup();
    // The popup is at least as wide as the calculator and at most 4 pixels wider.
    EXPECT_GE(popup->Width(), Calc()->Width());
    EXPECT_LE(popup->Width(), Calc()->Width() + 4);
}

} // namespace
