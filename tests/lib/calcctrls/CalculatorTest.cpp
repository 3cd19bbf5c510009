// The calculator as a user meets it: key sequences typed on the focused keypad with the display
// they leave (a table), memory, percentage, the sign, the error state and what leaves it, results
// beyond a double, entry beyond what a double holds, the clipboard keys, the mouse tracking of a
// button, the associate that shows every key, and the keypad's layout with FontAutoSize.
#include "CalcTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace {

using mox::test::TypeKeys;

// The calculator has the display edit as its associate and logs each error and each result. It has
// the focus, so typed keys reach its keypad.
struct CalculatorFixture : ::testing::Test {
    mox::test::CalcFormatSettingsScope settings;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxCalculator* calc = nullptr;
    TEdit* display = nullptr;
    QStringList log;

    void SetUp() override {
        form->SetBounds(0, 0, 420, 320);
        display = new TEdit(form.get());
        display->SetParent(form.get());
        display->SetBounds(10, 10, 200, 21);
        calc = new TmoxCalculator(form.get());
        calc->SetParent(form.get());
        calc->SetLeft(10);
        calc->SetTop(40);
        calc->SetAssociate(display);
        calc->OnError = [this](TObject*) { log << "error"; };
        calc->OnResult = [this](TObject*) { log << "result"; };
        mox::test::ShowActive(form.get());
        calc->SetFocus();
        QApplication::processEvents();
    }
    QWidget* Pad() const { return calc->ControlWidget(); }
    void Keys(const QString& Keys) { TypeKeys(Pad(), Keys); }
    // The centre of a button's rectangle in keypad coordinates, which is where Click presses and
    // releases.
    QPoint Centre(int No) const { return ToQRect(calc->ButtonRect(No)).center(); }
    void Click(int No) { QTest::mouseClick(Pad(), Qt::LeftButton, {}, Centre(No)); }
};

struct Sequence {
    // Keys are in the TypeKeys language, and display is the text expected once they are typed.
    const char* keys;
    const char* display;
};

// gtest prints a failing parameter this way, giving the keys and the expected display.
void PrintTo(const Sequence& s, std::ostream* os) { *os << '"' << s.keys << "\" -> \"" << s.display << '"'; }

struct SequenceCases : CalculatorFixture, ::testing::WithParamInterface<Sequence> {};

// Each case starts on a fresh fixture, so the display begins at "0".
TEST_P(SequenceCases, TheKeysLeaveTheDisplay) {
    // Traces: "2+3*4=" is 5 times 4, which is 20. In "2*-3=", "-" replaces "*" to give -1.
    // "5,5+.5=" is 5.5 + 0.5. "200+10%" adds 10% of 200, and "50/10%" divides by 0.1.
    Keys(QString::fromLatin1(GetParam().keys));
    // Traces: Del clears only the entry, so "5+2{Del}3=" is 8, while Esc clears all, so
    // "5+2{Esc}3=" is 3. "5{F9}{Back}" leaves "0", not "-".
    EXPECT_EQ(calc->Text(), QString::fromLatin1(GetParam().display));
    // Every key updates the associate, not only "=".
    EXPECT_EQ(display->Text(), calc->Text()) << "the associate shows the display";
}

// Arithmetic works left to right, immediately; "=" ends a calculation and a new number then starts
// afresh; two operators in a row only replace the pending one.
INSTANTIATE_TEST_SUITE_P(Arithmetic, SequenceCases,
                         ::testing::Values(Sequence{"2+3=", "5"}, Sequence{"2+3=4=", "4"}, Sequence{"2+=", "2"},
                                           Sequence{"2+3*4=", "20"}, Sequence{"9-12=", "-3"},
                                           Sequence{"7/2=", "3.5"}, Sequence{"2*-3=", "-1"},
                                           Sequence{"0.1+0.2=", "0.3"}, Sequence{"1/3=", "0.333333333333333"},
                                           Sequence{"5,5+.5=", "6"}, Sequence{"16@", "4"}, Sequence{"4r", "0.25"},
                                           Sequence{"2+3===", "5"}, Sequence{"", "0"}));

// "%" after "+" or "-" takes a percentage of the operand, after "*" or "/" divides by 100.
INSTANTIATE_TEST_SUITE_P(Percent, SequenceCases,
                         ::testing::Values(Sequence{"200+10%", "220"}, Sequence{"50*10%", "5"},
                                           Sequence{"200-10%", "180"}, Sequence{"50/10%", "500"},
                                           Sequence{"10%", "10"}));

// The sign, Back and the clear keys.
INSTANTIATE_TEST_SUITE_P(Editing, SequenceCases,
                         ::testing::Values(Sequence{"5{F9}", "-5"}, Sequence{"5{F9}{Back}", "0"},
                                           Sequence{"12{Back}", "1"}, Sequence{"2+3={Back}", "0"},
                                           Sequence{"1.5{Back}{Back}", "1"}, Sequence{"12{Del}", "0"},
                                           Sequence{"12{Del}3=", "3"}, Sequence{"5+2{Del}3=", "8"},
                                           Sequence{"5+2{Esc}3=", "3"}, Sequence{"1..5", "1.5"},
                                           Sequence{"007", "7"}));

// Memory: MS stores, MR recalls, MP adds, MC clears.
INSTANTIATE_TEST_SUITE_P(Memory, SequenceCases,
                         ::testing::Values(Sequence{"42{^M}{Esc}{^R}", "42"}, Sequence{"42{^M}8{^P}{Esc}{^R}", "50"},
                                           Sequence{"42{^M}{^L}{^R}", "0"}, Sequence{"3{^M}+{^R}=", "6"}));

// The error state: only CE and Clear leave it; digits and operators are ignored meanwhile.
INSTANTIATE_TEST_SUITE_P(Errors, SequenceCases,
                         ::testing::Values(Sequence{"8/0=", "Error"}, Sequence{"8/0=12+3=", "Error"},
                                           Sequence{"8/0={Del}", "0"}, Sequence{"8/0={Esc}7", "7"},
                                           Sequence{"0r", "Error"}, Sequence{"4{F9}@", "Error"},
                                           Sequence{"8/0={F9}{Back}{^R}", "Error"}));

// "8/0=" logs only "error". With BeepOnError set, Esc clears it and "0r" is a new error, which
// gives one beep.
TEST_F(CalculatorFixture, AnErrorRaisesOnErrorAndBeepsOnlyWhenAsked) {
    const int beeps = MessageBeepCount();
    Keys("8/0=");
    EXPECT_EQ(calc->EntryState(), TmoxCustomCalculator::TEntryState::ErrorShown);
    EXPECT_EQ(log, QStringList{"error"}) << "an error is no result";
    EXPECT_EQ(MessageBeepCount(), beeps);
    calc->SetBeepOnError(true);
    Keys("{Esc}0r");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    log.clear();
    Keys("{Esc}2+3=");
    EXPECT_EQ(log, QStringList{"result"});
}

TEST_F(CalculatorFixture, ResultsBeyondADoubleAreAnErrorNeverInfinity) {
    // 1e300 * 1e300 overflows: "Error", not "INF".
    calc->SetDisplayValue(1e300);
    // 1e300 is stored and recalled twice to multiply it by itself. The product overflows, so the
    // display shows "Error" and DisplayValue is 0.
    Keys("{^M}{^R}*{^R}=");
    EXPECT_EQ(calc->Text(), "Error");
    EXPECT_EQ(calc->DisplayValue(), 0);
    Keys("{Esc}");
    calc->SetDisplayValue(1e300);
    EXPECT_EQ(calc->Text(), "1E300");
    Keys("r");
    EXPECT_EQ(calc->Text(), "0") << "1e-300 shows as 0 with 18 decimals";
    // Memory that would overflow keeps its value and shows the error.
    calc->SetDisplayValue(1.7e308);
    // Adding 1.7e308 to the memory's own 1.7e308 overflows, so the memory keeps its old value.
    Keys("{^M}{^P}");
    EXPECT_EQ(calc->Text(), "Error");
    EXPECT_EQ(calc->Memory(), 1.7e308);
    calc->SetDisplayValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(calc->Text(), "Error");
}

// Of 20 typed digits only the first 15 are kept.
TEST_F(CalculatorFixture, EntryStopsAtWhatADoubleHoldsAndExponentsTakeNoDigits) {
    Keys("12345678901234567890");
    EXPECT_EQ(calc->Text(), "123456789012345") << "15 significant digits";
    Keys("=");
    EXPECT_EQ(calc->DisplayValue(), 123456789012345.0);
    // The display stops at 18 decimals, so the final 1 is refused.
    Keys("{Esc}0.000000000000000000001");
    EXPECT_EQ(calc->Text(), "0.000000000000000000") << "no more decimals than a result shows";
    // 19 and more integer digits show in exponent form, which ignores further digits.
    calc->SetDisplayValue(1e15);
    // 1e15 times 1e6 is 1e21, which is past the 19-digit limit and shows in exponent form.
    Keys("*1000000=");
    EXPECT_EQ(calc->Text(), "1E21");
    Keys("5");
    EXPECT_EQ(calc->Text(), "5") << "after a result a digit starts a new number";
    calc->SetDisplayValue(1.5e20);
    Keys("+0=");
    EXPECT_EQ(calc->Text(), "1.5E20");
    // Back after a result gives 0, as it does in "2+3={Back}".
    Keys("{Back}");
    Keys("0");
    EXPECT_EQ(calc->Text(), "0");
    // While entering, an exponent display refuses digits.
    Keys("{Esc}1");
    calc->SetDisplayValue(2e20);
    Keys("7");
    EXPECT_EQ(calc->Text(), "2E20");
}

// With 4 decimals, 2/3 shows as 0.6667. At 0 decimals the floor of 2 applies.
TEST_F(CalculatorFixture, DecimalsLimitWhatAResultShows) {
    calc->SetDecimals(4);
    Keys("2/3=");
    EXPECT_EQ(calc->Text(), "0.6667");
    calc->SetDecimals(0);
    Keys("2/3=");
    EXPECT_EQ(calc->Text(), "0.67") << "never fewer than 2 decimals";
}

TEST_F(CalculatorFixture, TheClipboardKeysCopyPasteAndCut) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Keys("123.5");
    Keys("{^Ins}");
    EXPECT_EQ(clipboard->text(), "123.5") << "Ctrl+Insert copies";
    EXPECT_EQ(calc->Text(), "123.5");
    // Leading and trailing spaces and the currency sign are tolerated, but the thousands separator
    // is not.
    clipboard->setText(" $1,5 ");
    Keys("{!Ins}");
    EXPECT_EQ(calc->Text(), "0") << "a thousands separator is no number";
    clipboard->setText(" $42.25 ");
    Keys("{!Ins}");
    EXPECT_EQ(calc->Text(), "42.25") << "Shift+Insert pastes without the currency";
    Keys("*2=");
    EXPECT_EQ(calc->Text(), "84.5");
    Keys("{!Del}");
    EXPECT_EQ(clipboard->text(), "84.5");
    EXPECT_EQ(calc->Text(), "0") << "Shift+Delete cuts";
    clipboard->setText("7");
    // Ctrl+V pastes 7, and Ctrl+C copies the result 10.
    Keys("{^V}+3={^C}");
    EXPECT_EQ(calc->Text(), "10");
    EXPECT_EQ(clipboard->text(), "10");
    clipboard->setText("1");
    // Ctrl+X cuts the 10, replacing the "1" on the clipboard.
    Keys("{^X}");
    EXPECT_EQ(clipboard->text(), "10");
    EXPECT_EQ(calc->Text(), "0");
    Keys("9{^Del}");
    EXPECT_EQ(calc->Text(), "0") << "Ctrl+Delete clears all";
}

// For each text, the paste resets the display to 0 instead of keeping the typed 5 or showing a
// non-finite value, so "+1=" then gives 1. Four hundred nines overflow a double, and Arabic-Indic
// digits are refused.
TEST_F(CalculatorFixture, PastedGarbageNeverShowsANonFiniteValue) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QString& text : {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-INF"),
                                QStringLiteral("1e999"), QString(400, u'9'), QStringLiteral("abc"),
                                QStringLiteral("\u0661\u0662")}) {
        Keys("5");
        clipboard->setText(text);
        Keys("{!Ins}");
        EXPECT_EQ(calc->Text(), "0") << text.toStdString();
        Keys("+1=");
        EXPECT_EQ(calc->Text(), "1") << text.toStdString();
    }
    // A number pasted over an error replaces it.
    Keys("8/0=");
    clipboard->setText("3");
    Keys("{!Ins}+1=");
    EXPECT_EQ(calc->Text(), "4");
}

TEST_F(CalculatorFixture, TheMouseClicksAButtonOnlyWhenReleasedOverIt) {
    // Trace: 7, "+", 8 leaves 8 on the display, and the "=" at the end gives 15.
    Click(TmoxCustomCalculator::cbZero + 7);
    Click(TmoxCustomCalculator::cbPlus);
    Click(TmoxCustomCalculator::cbZero + 8);
    EXPECT_EQ(calc->Text(), "8");
    // Pressed on "7", moved off and released elsewhere: nothing.
    const QPoint seven = Centre(TmoxCustomCalculator::cbZero + 7), nine = Centre(TmoxCustomCalculator::cbZero + 9);
    QTest::mousePress(Pad(), Qt::LeftButton, {}, seven);
    EXPECT_TRUE(calc->ButtonPressed(TmoxCustomCalculator::cbZero + 7));
    QTest::mouseMove(Pad(), nine);
    // The move is sent as an explicit event that reports the left button held, so the keypad
    // treats it as a drag.
    QMouseEvent move(QEvent::MouseMove, nine, Pad()->mapToGlobal(nine), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Pad(), &move);
    // Leaving the button's rectangle with the button held releases its pressed look.
    EXPECT_FALSE(calc->ButtonPressed(TmoxCustomCalculator::cbZero + 7));
    QTest::mouseRelease(Pad(), Qt::LeftButton, {}, nine);
    EXPECT_EQ(calc->Text(), "8");
    // Pressed elsewhere, released over "7": nothing either.
    QTest::mousePress(Pad(), Qt::LeftButton, {}, nine);
    QMouseEvent back(QEvent::MouseMove, seven, Pad()->mapToGlobal(seven), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Pad(), &back);
    QTest::mouseRelease(Pad(), Qt::LeftButton, {}, seven);
    EXPECT_EQ(calc->Text(), "8");
    Click(TmoxCustomCalculator::cbEquals);
    EXPECT_EQ(calc->Text(), "15");
    EXPECT_EQ(display->Text(), "15");
}

TEST_F(CalculatorFixture, AClickFocusesTheKeypadAndTheAssociateFollowsEveryKey) {
    // The display has the focus before the click, so the click is what gives the keypad the focus.
    display->SetFocus();
    Click(TmoxCustomCalculator::cbZero + 4);
    EXPECT_TRUE(calc->Focused());
    EXPECT_EQ(display->Text(), "4");
    Keys("2");
    EXPECT_EQ(display->Text(), "42");
    // An associate that goes is forgotten.
    delete display;
    Keys("1");
    EXPECT_EQ(calc->Associate(), nullptr);
    EXPECT_EQ(calc->Text(), "421");
    // Assistive tools hear the display.
    EXPECT_EQ(Pad()->accessibleName(), "Calculator");
    EXPECT_EQ(Pad()->accessibleDescription(), "421");
}

TEST_F(CalculatorFixture, TheKeypadIsLaidOutFromTheFontAndKeepsItsSize) {
    // Both 7 and MC are in the same row. Buttons are 4 pixels apart, with an 8-pixel margin at the
    // right and at the bottom.
    const TRect seven = calc->ButtonRect(TmoxCustomCalculator::cbZero + 7);
    const TRect eight = calc->ButtonRect(TmoxCustomCalculator::cbZero + 8);
    const TRect mc = calc->ButtonRect(TmoxCustomCalculator::cbMemoryClear);
    EXPECT_EQ(seven.Top, mc.Top);
    EXPECT_EQ(eight.Left - seven.Right, 4);
    EXPECT_EQ(calc->ButtonRect(TmoxCustomCalculator::cbClear).Right, calc->Width() - 8);
    EXPECT_EQ(calc->ButtonRect(TmoxCustomCalculator::cbEquals).Bottom, calc->Height() - 8);
    const int width = calc->Width(), height = calc->Height();
    // A request for 50x50 is ignored, because the size follows the font.
    calc->SetBounds(calc->Left(), calc->Top(), 50, 50);
    EXPECT_EQ(calc->Width(), width);
    EXPECT_EQ(calc->Height(), height);
    EXPECT_EQ(TmoxCustomCalculator::ButtonCaption(TmoxCustomCalculator::cbDecimal), ",");
    EXPECT_EQ(TmoxCustomCalculator::ButtonColor(TmoxCustomCalculator::cbSqrt), clNavy);
}

TEST_F(CalculatorFixture, FontAutoSizeFitsTheHeightWithoutCreeping) {
    // At a height of 300 the font grows past 8 and the calculator fits within 300.
    calc->SetFontAutoSize(true);
    calc->SetBounds(calc->Left(), calc->Top(), calc->Width(), 300);
    const int size = calc->Font()->Size(), height = calc->Height();
    EXPECT_LE(height, 300);
    EXPECT_GT(size, 8);
    // Resizing to its own size again, or a few times over, changes nothing.
    for (int i = 0; i < 3; ++i) calc->SetBounds(calc->Left(), calc->Top(), calc->Width(), calc->Height());
    EXPECT_EQ(calc->Font()->Size(), size);
    EXPECT_EQ(calc->Height(), height);
    // At a height of 150 the font becomes smaller and the calculator still fits.
    calc->SetBounds(calc->Left(), calc->Top(), calc->Width(), 150);
    EXPECT_LT(calc->Font()->Size(), size);
    EXPECT_LE(calc->Height(), 150);
}

TEST_F(CalculatorFixture, ThePaintShowsTheCaptionsInTheirColours) {
    const QImage image = Pad()->grab().toImage();
    // The "=" caption is drawn in red somewhere inside its button.
    const QRect equals = ToQRect(calc->ButtonRect(TmoxCustomCalculator::cbEquals)).adjusted(3, 3, -3, -3);
    bool red = false;
    // The grabbed image is in device pixels, so logical coordinates are scaled by its ratio on
    // high-DPI screens.
    const qreal ratio = image.devicePixelRatio();
    for (int y = equals.top(); y <= equals.bottom() && !red; ++y)
        for (int x = equals.left(); x <= equals.right() && !red; ++x)
        {
            const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
            // A colour counts as red when red is above 200 and green and blue are both below 80.
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
}

} // namespace
