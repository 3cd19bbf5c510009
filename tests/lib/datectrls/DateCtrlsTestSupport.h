#pragma once
// A fixed world for the date and time controls: the clock stands at 15 May 2026 10:00 and the
// format settings are British English with "/" and ":" (day first), whatever the machine says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "lib/moxDateCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcl/controls/ControlTestSupport.h"
#include "vcl/sysutils/Clock.h"

namespace mox::test {

inline TDateTime D(Word y, Word m, Word d) { return EncodeDate(y, m, d); }
inline TDateTime DT(Word y, Word m, Word d, Word h, Word n = 0, Word s = 0) {
    return ComposeDateTime(EncodeDate(y, m, d), EncodeTime(h, n, s, 0));
}
inline std::string ShowDate(TDateTime t) {
    if (t < -693593 || t > 2958466) return QString::number(t.Val, 'f', 6).toStdString();
    return DateTimeToQDateTime(t).toString(Qt::ISODate).toStdString();
}

struct FixedWorld {
    TFormatSettings saved = FormatSettings;
    FixedWorld() {
        SetClock(std::make_shared<TFixedClock>(DT(2026, 5, 15, 10)));
        FormatSettings = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        FormatSettings.DateSeparator = u'/';
        FormatSettings.TimeSeparator = u':';
        FormatSettings.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
        FormatSettings.TwoDigitYearCenturyWindow = 60;
    }
    ~FixedWorld() {
        FormatSettings = saved;
        ResetClock();
    }
};

// A shown, active form with an edit to move the focus to.
struct DateFormFixture : ::testing::Test {
    FixedWorld world;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TEdit* other = nullptr;
    QStringList log;

    void SetUp() override {
        form->SetBounds(40, 40, 700, 500);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(600, 450, 80, 21);
        other->SetTabOrder(0);
    }
    void TearDown() override { form.reset(); }
    static QWidget* FocusWidget() { return QApplication::focusWidget(); }
    static void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(FocusWidget(), Key, Modifiers);
    }
    static void Type(const QString& Text) { QTest::keyClicks(FocusWidget(), Text); }
};

} // namespace mox::test
