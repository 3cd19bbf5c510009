// Changes of the system's settings while the program runs reach every form and every control on
// it as the platform's setting-change messages, after the format settings are read again; the
// screen's physical resolution; disabling the other windows around a modal chooser.
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace {

// A control that notes the setting changes it hears, as a calendar re-reads its names on them.
class SettingListener : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Each setting change is noted as "setting <WParam> <section>", and each colour change as
    // "colours".
    QStringList heard;

protected:
    // The setting change's LParam is read as a pointer to the section's String. The message is
    // then passed on, so the base class still handles it.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_SETTINGCHANGE)
            heard << QStringLiteral("setting %1 %2").arg(Message.WParam).arg(*reinterpret_cast<const String*>(Message.LParam));
        else if (Message.Msg == WM_SYSCOLORCHANGE)
            heard << QStringLiteral("colours");
        TWinControl::Dispatch(Message);
    }
};

TEST(SettingChange, ALocaleChangeReadsTheFormatSettingsAgainAndReachesEveryControl) {
    // FormatSettings is global, so it is saved here and put back at the end.
    const TFormatSettings saved = FormatSettings;
    TForm first(nullptr), second(nullptr);
    auto* panel = new TWinControl(&first);
    panel->SetParent(&first);
    // The listener sits inside a plain panel, so hearing the message proves it is passed down
    // through nested controls.
    auto* nested = new SettingListener(&first);
    nested->SetParent(panel);
    auto* other = new SettingListener(&second);
    other->SetParent(&second);

    // Both values are changed by hand, so it shows which of them the locale change reads again.
    FormatSettings.ShortDateFormat = "<changed by hand>";
    FormatSettings.TwoDigitYearCenturyWindow = 30;
    QEvent change(QEvent::LocaleChange);
    // One locale change sent to the application reaches a control on each of the two forms as a
    // setting change with WParam 0 and section "intl".
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(nested->heard, QStringList{"setting 0 intl"});
    EXPECT_EQ(other->heard, QStringList{"setting 0 intl"}) << "every form's controls hear it";
    EXPECT_EQ(FormatSettings.ShortDateFormat, TFormatSettings::FromLocale(QLocale::system()).ShortDateFormat)
        << "the format settings are the locale's again";
    EXPECT_EQ(FormatSettings.TwoDigitYearCenturyWindow, 30) << "the century window is the program's, not the locale's";

    QEvent font(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(qApp, &font);
    QEvent palette(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &palette);
    // A font change arrives as a setting change with section WindowMetrics, and a palette change
    // as a colour change, in the order they were sent.
    EXPECT_EQ(nested->heard, (QStringList{"setting 0 intl", "setting 42 WindowMetrics", "colours"}));
    FormatSettings = saved;
}

TEST(SettingChange, FormatSettingsHoldTheStandaloneMonthNamesBesideTheOnesInADate) {
    const TFormatSettings russian = TFormatSettings::FromLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The arrays start at 0 while QLocale counts months from 1, so index 4 is month 5.
    EXPECT_EQ(russian.StandaloneLongMonthNames[4], QLocale(QLocale::Russian).standaloneMonthName(5));
    EXPECT_EQ(russian.LongMonthNames[4], QLocale(QLocale::Russian).monthName(5));
    EXPECT_NE(russian.StandaloneLongMonthNames[0], russian.LongMonthNames[0]) << "январь beside января";
    const TFormatSettings english = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.StandaloneLongMonthNames[0], "January");
    EXPECT_EQ(english.StandaloneShortMonthNames[11], "Dec");
}

TEST(ScreenResolution, MonitorsReportAPhysicalResolutionThatTestsCanSet) {
    ASSERT_GT(Screen->MonitorCount(), 0);
    const TMonitor monitor = Screen->Monitors(0);
    EXPECT_GT(monitor.PhysicalPixelsPerInchX(), 0);
    EXPECT_GT(monitor.PhysicalPixelsPerInchY(), 0);
    // A set physical resolution replaces the measured one, and 0, 0 goes back to the measured
    // value.
    Screen->SetPhysicalPixelsPerInch(96, 120);
    EXPECT_EQ(Screen->Monitors(0).PhysicalPixelsPerInchX(), 96);
    EXPECT_EQ(Screen->PhysicalPixelsPerInchY(), 120);
    EXPECT_EQ(Screen->Monitors(0).PixelsPerInch(), monitor.PixelsPerInch()) << "the logical one stays";
    Screen->SetPhysicalPixelsPerInch(0, 0);
    EXPECT_EQ(Screen->PhysicalPixelsPerInchX(), monitor.PhysicalPixelsPerInchX());
    // A monitor whose size is not known has square pixels at its logical resolution.
    TMonitor unknown(0, TRect(0, 0, 800, 600), TRect(0, 0, 800, 600), true, 96);
    EXPECT_EQ(unknown.PhysicalPixelsPerInchX(), 96);
    EXPECT_EQ(unknown.PhysicalPixelsPerInchY(), 96);
}

TEST(TaskWindows, TheOtherWindowsAreDisabledAroundAModalChooserAndEnabledAfter) {
    TForm main(nullptr), tool(nullptr), chooser(nullptr);
    for (TForm* f : {&main, &tool, &chooser}) f->Show();
    // Every shown window except the chooser is disabled, and the list returned is what
    // EnableTaskWindows needs to undo it.
    TTaskWindowList* list = DisableTaskWindows(chooser.Handle());
    EXPECT_FALSE(main.Handle()->isEnabled());
    EXPECT_FALSE(tool.Handle()->isEnabled());
    EXPECT_TRUE(chooser.Handle()->isEnabled());
    EnableTaskWindows(list);
    EXPECT_TRUE(main.Handle()->isEnabled());
    EXPECT_TRUE(tool.Handle()->isEnabled());
    // A window disabled before stays so: only what was disabled is enabled again.
    tool.Handle()->setEnabled(false);
    // tool was already disabled, so it is not in the list and stays disabled afterwards.
    EnableTaskWindows(DisableTaskWindows(chooser.Handle()));
    EXPECT_FALSE(tool.Handle()->isEnabled());
    EXPECT_TRUE(NewStyleControls);
}

} // namespace
