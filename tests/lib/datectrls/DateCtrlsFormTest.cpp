// One form holding each date and time control, as the demonstration shows them: a calendar of two
// months, a date-time edit with its calendar dropped down and an analog and a digital clock. The
// picture is checked where it matters, and written to $MOX_SCREENSHOT_DIR/datectrls.png when that
// variable names a folder, for a person to look at.
#include <QDir>
#include <QImage>
#include <QPainter>

#include "DateCtrlsTestSupport.h"

namespace {

using mox::test::DT;

// The loops include the rect's bottom and right, which QRect treats as inside. Only exact colour
// matches count.
int CountColour(const QImage& Image, const QRect& Area, const QColor& Colour) {
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixelColor(x, y) == Colour) ++count;
    return count;
}

struct DateControlsForm : mox::test::DateFormFixture {};

TEST_F(DateControlsForm, AFormWithEachDateControlShowsThemAll) {
    // A fixed time of 10:08:30 makes the clocks' picture the same on every run.
    SetClock(std::make_shared<TFixedClock>(DT(2026, 5, 15, 10, 8, 30)));
    TmoxCustomClock::SetAspect(100, 100);
    form->SetBounds(40, 40, 760, 420);
    auto* calendar = new TmoxMonthCalendar(form.get());
    calendar->SetParent(form.get());
    calendar->SetBounds(10, 10, 1000, 10);
    // Two block widths give room for the two months side by side.
    calendar->SetWidth(2 * calendar->BlockWidth());
    calendar->SetMultiSelect(true);
    calendar->SetDate(EncodeDate(2026, 5, 12));
    calendar->SetSelection(EncodeDate(2026, 5, 12), EncodeDate(2026, 5, 15));
    auto* edit = new TmoxDateTimeEdit(form.get());
    edit->SetParent(form.get());
    // Placed 10 pixels below whatever height the calendar ended up with.
    edit->SetBounds(10, calendar->Top() + calendar->Height() + 10, 160, 21);
    edit->SetDropDownOptions(woSizeGrip);
    auto* analog = new TmoxClock(form.get());
    analog->SetParent(form.get());
    analog->SetBounds(calendar->Left() + calendar->Width() + 20, 10, 150, 150);
    analog->SetBevelOuter(bvLowered);
    auto* digital = new TmoxClock(form.get());
    digital->SetParent(form.get());
    digital->SetShowStyle(cssDigital);
    digital->SetFontAutoSize(true);
    digital->SetBounds(analog->Left(), analog->Top() + analog->Height() + 10, 200, 50);
    digital->SetBevelOuter(bvRaised);
    mox::test::ShowActive(form.get());
    edit->SetFocus();
    edit->DropDown();
    ASSERT_TRUE(edit->DroppedDown());
    QApplication::processEvents();
    QTest::qWait(50);

    // The form's grab is completed with the popup's own grab, drawn at the popup's position
    // relative to the form.
    QImage picture = form->Handle()->grab().toImage();
    TmoxCustomPopupWindow* popup = edit->Popup();
    const QPoint popupAt = form->Handle()->mapFromGlobal(popup->ControlWidget()->mapToGlobal(QPoint(0, 0)));
    {
        // The painter is scoped so it finishes before the picture is saved or read.
        QPainter painter(&picture);
        painter.drawImage(popupAt, popup->ControlWidget()->grab().toImage());
    }
    if (const QByteArray dir = qgetenv("MOX_SCREENSHOT_DIR"); !dir.isEmpty())
        picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("datectrls.png")));

    // Maps a control's origin into form coordinates and takes its size, so it can be counted in
    // the picture.
    const auto area = [&](TControl* Control) {
        const QPoint at = form->Handle()->mapFromGlobal(Control->ControlWidget()->mapToGlobal(QPoint(0, 0)));
        return QRect(at, QSize(Control->Width(), Control->Height()));
    };
    const QColor highlight = ColorToQColor(clHighlight);
    // The edit holds the focus, so the calendar's range is drawn in the inactive selection colour;
    // over 40 pixels of it means the range is visible.
    EXPECT_GT(CountColour(picture, area(calendar), ColorToQColor(calendar->CalendarColors()->InactiveSelectionColor())), 40)
        << "the selected range of the calendar without the focus";
    EXPECT_GT(CountColour(picture, area(analog), ColorToQColor(clTeal)), 0) << "the hour dots";
    EXPECT_GT(CountColour(picture, area(digital), ColorToQColor(clWindowText)), 0) << "the digits";
    EXPECT_GT(CountColour(picture, QRect(popupAt, QSize(popup->Width(), popup->Height())), highlight), 0)
        << "the dropped-down calendar shows the edit's day selected";
    // Restores the aspect set at the start, for the tests that follow.
    TmoxCustomClock::SetAspect(0, 0);
}

} // namespace
