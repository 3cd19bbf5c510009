// The date-time edit as a user meets it: texts shown and read for each date order and display
// value, the empty value typed, cleared, read and stored, bad texts on leaving, reading the value
// while typing, and the drop-down calendar with Enter, Esc and OnAcceptDate.
#include <QLineEdit>
#include <QMetaProperty>

#include "DateCtrlsTestSupport.h"
#include "lib/moxSysUtils.h"
#include "vcl/TypInfo.h"

namespace {

using mox::test::D;
using mox::test::DT;
using mox::test::ShowDate;
using mox::test::ShownErrors;

// Each test gets one date-time edit at 10,10 on the fixture's form, 200 wide. The form is shown
// active only after the edit exists. Every later check reads Text() and DateTime() from this one
// control.
struct EditFixture : mox::test::DateFormFixture {
    TmoxDateTimeEdit* edit = nullptr;

    void SetUp() override {
        DateFormFixture::SetUp();
        edit = new TmoxDateTimeEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 21);
        // Logs "change " plus the text at the moment of each change. Tests that assign their own
        // OnChange replace this entry.
        edit->OnChange = [this](TObject*) { log << "change " + edit->Text(); };
        mox::test::ShowActive(form.get());
    }
    void Enter() {
        // processEvents after SetFocus lets the focus-in handling finish before any key is sent.
        // Per the empty-value test, that handling leaves the whole text selected.
        edit->SetFocus();
        QApplication::processEvents();
    }
    // Tab, as a user leaves: an error on leaving goes to the application's exception display.
    void Leave() {
        // Tab goes to whatever widget holds the focus, so the edit must be focused first.
        // processEvents lets the focus move and the check made on leaving run before the test
        // looks at the result.
        Key(Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Types a whole new text into the edit and leaves it.
    void TypeAndLeave(const QString& Text) {
        Enter();
        // Empties the edit first, so Type starts from no text whatever the entry left selected.
        edit->SelectAll();
        Key(Qt::Key_Delete);
        Type(Text);
        Leave();
    }
};

// ---- showing and reading ---------------------------------------------------------------------------

struct ShowCase {
    // A Qt date pattern used only for its order of day, month and year. The third case,
    // "yyyy-MM-dd", still shows "2001/12/05", with the "/" separator and two-digit parts.
    const char* shortDateFormat;
    TDateTimeValueType display;
    bool fourDigits;
    bool seconds;
    TDateTime value;
    // The text expected after setting value. It is empty where the shown part of the value is
    // exactly zero.
    const char* text;
};

// The fixed numeric format of the locale's date order; an exactly zero shown part is empty.
TEST_F(EditFixture, ValuesShowInTheLocalesDateOrderAndReadBack) {
    // The last three cases show nothing. A time edit of 25/12/2001 has a zero time. A date edit of
    // 14:30 alone has a zero date part. 0 is zero in both parts for a date-time edit.
    const ShowCase cases[] = {
        {"dd/MM/yyyy", dtvDate, true, false, DT(2001, 12, 25, 14, 30), "25/12/2001"},
        {"M/d/yyyy", dtvDate, true, false, DT(2001, 12, 25, 14, 30), "12/25/2001"},
        {"yyyy-MM-dd", dtvDate, true, false, DT(2001, 12, 5, 14, 30), "2001/12/05"},
        {"dd/MM/yyyy", dtvDate, false, false, DT(2001, 12, 25, 14, 30), "25/12/01"},
        {"dd/MM/yyyy", dtvTime, true, false, DT(2001, 12, 25, 7, 5), "07:05"},
        {"dd/MM/yyyy", dtvTime, true, true, DT(2001, 12, 25, 7, 5, 9), "07:05:09"},
        {"dd/MM/yyyy", dtvDateTime, true, false, DT(2001, 12, 25, 14, 30), "25/12/2001 14:30"},
        {"M/d/yyyy", dtvDateTime, true, true, DT(2001, 12, 25, 14, 30, 5), "12/25/2001 14:30:05"},
        {"dd/MM/yyyy", dtvDateTime, true, false, DT(1899, 12, 29, 6), "29/12/1899 06:00"},
        {"dd/MM/yyyy", dtvTime, true, false, D(2001, 12, 25), ""},
        {"dd/MM/yyyy", dtvDate, true, false, EncodeTime(14, 30, 0, 0), ""},
        {"dd/MM/yyyy", dtvDateTime, true, false, 0, ""},
    };
    for (const ShowCase& c : cases) {
        FormatSettings.ShortDateFormat = QString::fromLatin1(c.shortDateFormat);
        edit->SetDisplayValue(c.display);
        edit->SetFourYearDigits(c.fourDigits);
        edit->SetSeconds(c.seconds);
        edit->SetDateTime(c.value + 1); // a change in every case, so that the text is written anew
        edit->SetDateTime(c.value);
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.text)) << c.shortDateFormat << " " << ShowDate(c.value);
        // Reading back must give the whole value, not just the shown part: the first case shows
        // "25/12/2001" yet still reads 14:30.
        EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(c.value)) << c.text;
    }
    // Before 30 December 1899 the time of day is subtracted, as the date-time number demands.
    FormatSettings.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    edit->SetDisplayValue(dtvDateTime);
    edit->SetFourYearDigits(true);
    edit->SetSeconds(false);
    // Worked number: 29/12/1899 is day -1 and 6:00 is 0.25 of a day. So the value is -1 - 0.25 =
    // -1.25, not -0.75.
    TypeAndLeave("29/12/1899 6:00");
    EXPECT_DOUBLE_EQ(double(edit->DateTime()), -1.25);
}

TEST_F(EditFixture, ATwoDigitYearTypedIntoAFourDigitEditIsCompletedAndTheTimeOfDayKept) {
    // The edit shows only the date, "25/12/2001", but holds 14:30 as well.
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    EXPECT_EQ(edit->Text(), "25/12/2001");
    // "1/2/03" has a one-digit day and month and a two-digit year. It is read day first, the year
    // is completed to 2003 and 14:30 is kept. The text is rewritten in the padded four-digit form.
    TypeAndLeave("1/2/03");
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2003, 2, 1, 14, 30)));
    EXPECT_EQ(edit->Text(), "01/02/2003");
    TypeAndLeave("1/2/00");
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2000, 2, 1, 14, 30))) << "00 is a year, not no date";
    // With TwoDigitYearCenturyWindow 60 and the clock in 2026, the expected readings are 03 as
    // 2003, 00 as 2000 and 70 as 1970.
    TypeAndLeave("1/2/70");
    EXPECT_EQ(ExtractYear(edit->DateTime()), 1970) << "the two-digit-year window of 2026";
}

TEST_F(EditFixture, TimesAndDateTimesReadWithMissingPartsAsZero) {
    edit->SetDisplayValue(dtvTime);
    EXPECT_FALSE(edit->ButtonFirst()->Visible()) << "a time has no calendar";
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    // Typing a time into a time edit replaces only the time of day; the date 25/12/2001 stays.
    TypeAndLeave("7:05");
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 12, 25, 7, 5)));
    EXPECT_EQ(edit->Text(), "07:05");
    // Midnight is an exactly zero shown part for a time edit, so the text comes back empty.
    TypeAndLeave("0:00");
    EXPECT_EQ(edit->Text(), "") << "midnight shows empty";

    edit->SetDisplayValue(dtvDateTime);
    EXPECT_TRUE(edit->ButtonFirst()->Visible());
    // In a date-time edit a typed date without a time reads as 00:00. The text is then written out
    // with the time part.
    TypeAndLeave("25/12/2001");
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 12, 25, 0, 0)));
    EXPECT_EQ(edit->Text(), "25/12/2001 00:00");
}

// ---- the empty value -------------------------------------------------------------------------------

// Emptied with one key (the text is selected on entry), the edit reads 0 in every display value
// that shows a date, and shows empty; a time-only edit empties the time of day.
TEST_F(EditFixture, AnEmptiedEditReadsAsNoDateAndStaysEmpty) {
    // Each pass sets a fresh non-empty value before entering, so no pass depends on the one
    // before.
    for (const TDateTimeValueType display : {dtvDate, dtvDateTime, dtvTime}) {
        edit->SetDisplayValue(display);
        edit->SetDateTime(DT(2001, 12, 25, 14, 30));
        ASSERT_FALSE(edit->Text().isEmpty());
        Enter();
        // The handle is the edit's QLineEdit. Its whole text is selected on entry, which is why a
        // single Delete empties it.
        EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->selectedText(), edit->Text());
        Key(Qt::Key_Delete);
        // The edit counts as empty as soon as the text is gone, before leaving.
        EXPECT_TRUE(edit->IsEmpty());
        Leave();
        EXPECT_EQ(edit->Text(), "");
        // A date-showing edit reads 0. A time edit keeps the date and drops only the time of day,
        // reading 25/12/2001 00:00.
        const TDateTime expected = display == dtvTime ? D(2001, 12, 25) : TDateTime(0);
        EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(expected)) << int(display);
    }
}

TEST_F(EditFixture, TheEmptyValueIsStoredAndReadBackThroughTheProperty) {
    edit->SetDisplayValue(dtvDateTime);
    edit->SetDateTime(0);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_FALSE(edit->Today());
    // IsDateTimeStored stays true for 0, so the empty value is kept as a value of its own. Only
    // SetToday(true), further down, turns storing off.
    EXPECT_TRUE(edit->IsDateTimeStored()) << "the empty value is no today's date";
    const QMetaObject* meta = edit->metaObject();
    // The property is found by name through Qt's meta-object system and read and written as a
    // double.
    const QMetaProperty property = meta->property(meta->indexOfProperty("DateTime"));
    EXPECT_EQ(property.read(edit).toDouble(), 0.0);
    property.write(edit, double(DT(2001, 12, 25, 14, 30)));
    EXPECT_EQ(edit->Text(), "25/12/2001 14:30");
    // Writing 0.0 through the property empties the text just as SetDateTime(0) does.
    property.write(edit, 0.0);
    EXPECT_EQ(edit->Text(), "");
    edit->SetToday(true);
    EXPECT_FALSE(edit->IsDateTimeStored());
}

// The calendar's Clear clears the whole value, not only the date: no "30/12/1899 14:30".
TEST_F(EditFixture, TheCalendarsClearEmptiesADateTimeEdit) {
    edit->SetDisplayValue(dtvDateTime);
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    Enter();
    edit->DropDown();
    ASSERT_TRUE(edit->DroppedDown());
    QWidget* clear = edit->ButtonClear()->SpeedButton()->ControlWidget();
    ASSERT_NE(clear, nullptr);
    // Clicks the centre of the Clear button's own widget. Afterwards the drop-down is closed and
    // both date and time of day are gone.
    QTest::mouseClick(clear, Qt::LeftButton, {}, QPoint(clear->width() / 2, clear->height() / 2));
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->DateTime(), TDateTime(0));
}

// ---- typing, reading and leaving ---------------------------------------------------------------------

// Reading the value from OnChange while "1/2/20" is typed leaves the typed text alone and adds no
// beep to those the picture gives (its own fill of a separator makes a typed "/" superfluous).
TEST_F(EditFixture, ReadingTheValueWhileTypingNeitherRewritesNorBeeps) {
    QStringList seen;
    QStringList texts;
    // Sets the value again, empties the edit and types "1/2/20" one character at a time, recording
    // the text after each key. It returns the beeps made while typing only.
    auto typeDate = [&]() {
        edit->SetDateTime(DT(2001, 12, 25, 14, 30));
        seen.clear();
        Enter();
        edit->SelectAll();
        Key(Qt::Key_Delete);
        const int beeps = MessageBeepCount();
        for (const QChar c : QStringLiteral("1/2/20")) {
            Type(QString(c));
            texts << edit->Text();
        }
        return MessageBeepCount() - beeps;
    };
    // The first run, with the fixture's OnChange reading only Text, gives the beeps and texts that
    // typing alone produces.
    const int plainBeeps = typeDate();
    const QStringList plainTexts = texts;
    // Leaving commits the first run's text. The second run then starts from 25/12/2001 14:30
    // again.
    Leave();
    texts.clear();
    // From now on each change reads DateTime while the text is only partly typed.
    edit->OnChange = [&](TObject*) { seen << QString::fromStdString(ShowDate(edit->DateTime())); };
    // The same beep count and the same texts mean that reading the value added nothing to what
    // typing does.
    EXPECT_EQ(typeDate(), plainBeeps);
    EXPECT_EQ(texts, plainTexts) << "the text is never rewritten while typing";
    EXPECT_EQ(edit->Text(), "1/2/20");
    ASSERT_GE(seen.size(), 2);
    // The first change comes from the Delete: the empty edit reads 0, shown as 30/12/1899.
    EXPECT_EQ(seen[0], "1899-12-30T00:00:00") << "the emptied edit";
    EXPECT_EQ(seen[1], QString::fromStdString(ShowDate(DT(2001, 12, 25, 14, 30)))) << "\"1\" is no date: the last good value";
    // The last read, after "1/2/20", gives 1 February 2020 with the earlier 14:30 kept.
    EXPECT_EQ(seen.last(), QString::fromStdString(ShowDate(DT(2020, 2, 1, 14, 30))));
    Leave();
    // Only leaving rewrites the text in the padded form.
    EXPECT_EQ(edit->Text(), "01/02/2020");
}

TEST_F(EditFixture, ABadDateOnLeavingRaisesTheConversionErrorAndKeepsTheFocus) {
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    // The test expects errors.messages to hold exactly one conversion message quoting the typed
    // text.
    ShownErrors errors;
    const int beeps = MessageBeepCount();
    TypeAndLeave("31/02/2001");
    EXPECT_EQ(errors.messages, QStringList{"''31/02/2001'' is not a valid date and time"});
    EXPECT_GE(MessageBeepCount() - beeps, 1);
    // After the error the focus stays and the bad text is selected, ready to retype. The stored
    // value is untouched.
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->selectedText(), "31/02/2001");
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 12, 25, 14, 30))) << "reading never raises";
}

// Texts the program sets are read with ASCII digits only: garbage, long digit runs and other
// scripts' digits are bad texts (never a crash, never an empty value).
TEST_F(EditFixture, GarbageLongDigitRunsAndNonAsciiDigitsAreBadTexts) {
    edit->SetDisplayValue(dtvDateTime);
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    // Five texts: letters, a day of twenty digits, an hour of fourteen digits, digits of another
    // script, and separators with a letter.
    const QString texts[] = {QStringLiteral("abc"), QStringLiteral("99999999999999999999/1/2001"),
                             QStringLiteral("1/1/2001 99999999999999:00"),
                             QString::fromUtf8("\u0661/\u0662/\u0662\u0660\u0660\u0663"), QStringLiteral("//x")};
    for (const QString& text : texts) {
        Enter();
        edit->SetText(text);
        // Marks the program-set text as changed, as typing would, before Leave.
        edit->SetModified(true);
        // Reading while a bad text stands returns the last good value.
        EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 12, 25, 14, 30))) << text.toStdString();
        ShownErrors errors;
        Leave();
        ASSERT_EQ(errors.messages.size(), 1) << text.toStdString();
        EXPECT_TRUE(errors.messages[0].endsWith("'' is not a valid date and time"));
        EXPECT_TRUE(edit->Focused());
        // Emptying the text and leaving again lets the focus go. Setting the value back gives the
        // next text the same start.
        edit->SetText(QString());
        Leave();
        edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    }
}

TEST_F(EditFixture, ValuesBeyondTheYearsOneTo9999AreHeldAtTheEdges) {
    edit->SetDisplayValue(dtvDateTime);
    // 1e12 is far past the last day, so the edit holds it at 31/12/9999 23:59, with the seconds
    // hidden.
    edit->SetDateTime(1e12);
    EXPECT_EQ(edit->Text(), "31/12/9999 23:59");
    edit->SetDateTime(std::nan(""));
    EXPECT_EQ(edit->Text(), "31/12/9999 23:59") << "not a number is ignored";
    // Worked number: 1/1/0001 is day -693593, the lower bound ShowDate also uses. The 6:00 is
    // subtracted because the day lies before day 0: -693593 - 0.25 = -693593.25.
    TypeAndLeave("1/1/0001 6:00");
    EXPECT_DOUBLE_EQ(double(edit->DateTime()), -693593.25);
    EXPECT_EQ(edit->Text(), "01/01/0001 06:00");
    // -1e12 lies before the first day and is held at 01/01/0001. Only the date part of the text is
    // compared.
    edit->SetDateTime(-1e12);
    EXPECT_EQ(edit->Text().left(10), "01/01/0001");
}

TEST_F(EditFixture, TheWheelMovesTheDateByMonthsOnlyForADate) {
    edit->SetDateTime(DT(2001, 1, 31, 14, 30));
    // Builds a vertical wheel event at 20,10 in the edit's widget and sends it directly, so no
    // real pointer is needed.
    auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* view = edit->Handle();
        QWheelEvent event(QPointF(20, 10), view->mapToGlobal(QPointF(20, 10)), {}, QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    // -120 with no modifier moves a month forward. From 31 January the day is clamped to 28
    // February 2001.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 2, 28, 14, 30)));
    // +120 with Ctrl moves a year back, from 28 February 2001 to 28 February 2000. The day stays
    // 28 because it was 28 before.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2000, 2, 28, 14, 30)));
    edit->SetDisplayValue(dtvDateTime);
    // In a date-time edit the wheel leaves the value at 28/02/2000 14:30.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2000, 2, 28, 14, 30)));
}

// ---- the drop-down -----------------------------------------------------------------------------------

TEST_F(EditFixture, ABadTextRaisesOnDroppingDownAndTheCalendarStaysClosed) {
    Enter();
    // SetText puts the bad text in without leaving, so DropDown itself must convert it. The
    // EConvertError comes from that call, and the calendar does not open.
    edit->SetText("31/02/2001");
    EXPECT_THROW(edit->DropDown(), EConvertError);
    EXPECT_FALSE(edit->DroppedDown());
}

TEST_F(EditFixture, EnterAcceptsTheCalendarsDayKeepingTheTimeAndEscapeCancels) {
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    Enter();
    // Alt+Down opens the drop-down on the edit's date.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->PopupCalendar()->Date(), D(2001, 12, 25));
    // Down moves a week, from 25 December 2001 to 1 January 2002. Right then moves a day, to 2
    // January.
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(edit->PopupCalendar()->Date(), D(2002, 1, 2));
    EXPECT_EQ(edit->Text(), "25/12/2001") << "nothing changes before the choice is accepted";
    // Return takes the calendar's day but keeps the edit's 14:30.
    Key(Qt::Key_Return);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2002, 1, 2, 14, 30)));

    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->DroppedDown());
    // PageDown moves the calendar a month, and Escape drops that move along with the earlier
    // choice.
    Key(Qt::Key_PageDown);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2002, 1, 2, 14, 30)));
}

TEST_F(EditFixture, OnAcceptDateMayChangeOrRefuseTheChoice) {
    edit->SetDateTime(DT(2001, 12, 25, 14, 30));
    bool accept = false;
    TDateTime offered = 0;
    edit->OnAcceptDate = [&](TObject*, TDateTime& Value, bool& Accept) {
        offered = Value;
        Accept = accept;
    };
    Enter();
    edit->DropDown();
    // Right offers 26 December. The offered value already carries the edit's 14:30, and refusing
    // leaves the value as it was.
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    EXPECT_EQ(ShowDate(offered), ShowDate(DT(2001, 12, 26, 14, 30)));
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2001, 12, 25, 14, 30)));

    accept = true;
    edit->OnAcceptDate = [&](TObject*, TDateTime& Value, bool& Accept) {
        // The handler replaces the value with 1 January 2010 9:00. The edit takes that date but
        // keeps its own 14:30.
        Value = DT(2010, 1, 1, 9);
        Accept = true;
    };
    edit->DropDown();
    Key(Qt::Key_Return);
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2010, 1, 1, 14, 30))) << "the date part is taken";
}

TEST_F(EditFixture, AClickOnADayOfTheShownMonthChoosesItAndAnEmptyEditOpensAtToday) {
    // An empty edit has no date to show, so the calendar opens at the fixed clock's 15 May 2026.
    edit->SetDateTime(0);
    Enter();
    edit->DropDown();
    ASSERT_TRUE(edit->DroppedDown());
    TmoxPopupCalendar* calendar = edit->PopupCalendar();
    EXPECT_EQ(calendar->Date(), D(2026, 5, 15));
    TRect cell;
    ASSERT_TRUE(calendar->DayCellRect(D(2026, 5, 20), cell));
    QWidget* view = calendar->ControlWidget();
    // Clicks the centre of the 20 May cell. A day of the shown month closes the drop-down and
    // writes the date.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Text(), "20/05/2026");
}

// A click on a trailing day only moves the calendar there; the drop-down stays open.
TEST_F(EditFixture, AClickOnADayOfAnotherMonthOnlyMovesTheCalendar) {
    edit->SetDateTime(DT(2026, 5, 15, 14, 30));
    Enter();
    edit->DropDown();
    TmoxPopupCalendar* calendar = edit->PopupCalendar();
    // The arithmetic below needs a single month block at 0,0.
    ASSERT_EQ(calendar->MonthColumns() * calendar->MonthRows(), 1);
    // The asserted 37 puts the first cell at 27 April. That is 4 days to 1 May, 31 in May and 2
    // more to 3 June.
    const int index = int(double(D(2026, 6, 3)) - double(calendar->FirstCell(0, 0)));
    ASSERT_EQ(index, 37) << "3 June trails the May block";
    const int margin = (calendar->BlockWidth() - calendar->DaysWidth()) / 2;
    // Cell 37 is column 37 % 7 = 2 and row 37 / 7 = 5. The y adds two rows for the title and day
    // names, plus 1. The x adds the margin that centres the days in the block.
    const QPoint at(margin + (index % 7) * calendar->CellWidth() + calendar->CellWidth() / 2,
                    calendar->RowHeight() * (index / 7 + 2) + calendar->RowHeight() / 2 + 1);
    QTest::mouseClick(calendar->ControlWidget(), Qt::LeftButton, {}, at);
    // Still open, the calendar now shows June. The text keeps 15/05/2026 until Return takes 3 June
    // with 14:30.
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(calendar->Date(), D(2026, 6, 3));
    EXPECT_EQ(calendar->FirstMonth(), D(2026, 6, 1));
    EXPECT_EQ(edit->Text(), "15/05/2026");
    Key(Qt::Key_Return);
    EXPECT_EQ(ShowDate(edit->DateTime()), ShowDate(DT(2026, 6, 3, 14, 30)));
}

TEST_F(EditFixture, ThePopupIsExactlyOneCalendarAndItsGripSnapsToWholeMonths) {
    // woSizeGrip gives the popup a bar, whose height plus 1 is used as bar below.
    edit->SetDropDownOptions(woSizeGrip);
    Enter();
    edit->DropDown();
    auto* popup = static_cast<TmoxMonthCalendarPopupWindow*>(edit->Popup());
    TmoxPopupCalendar* calendar = popup->Calendar();
    const int bar = popup->BarHeight() + 1;
    // One block plus 2 wide. The height adds the button band, the 2 and the bar to one block.
    EXPECT_EQ(popup->Width(), calendar->BlockWidth() + 2);
    EXPECT_EQ(popup->Height(), calendar->BlockHeight() + calendar->ButtonBand() + 2 + bar);
    // Asks for 30 more than two blocks wide and 20 less than two blocks high. The popup settles on
    // exactly two columns and two rows.
    popup->SetBounds(popup->Left(), popup->Top(), 2 * calendar->BlockWidth() + 30, calendar->BlockHeight() * 2 - 20);
    EXPECT_EQ(popup->Width(), 2 * calendar->BlockWidth() + 2);
    EXPECT_EQ(popup->Height(), 2 * calendar->BlockHeight() + calendar->ButtonBand() + 2 + bar);
    EXPECT_EQ(calendar->MonthColumns(), 2);
    EXPECT_EQ(calendar->MonthRows(), 2);
}

TEST_F(EditFixture, AFormClosedWhileTheCalendarIsDownFreesCleanly) {
    Enter();
    edit->DropDown();
    ASSERT_TRUE(edit->DroppedDown());
    // Frees the form with the popup open and then runs the event loop. The test has no check
    // beyond getting through.
    form.reset();
    QApplication::processEvents();
    SUCCEED();
}

} // namespace
