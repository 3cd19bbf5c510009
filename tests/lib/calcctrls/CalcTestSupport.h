#pragma once
// A shown, active form for the calculator tests, with fixed format settings (decimal point ".",
// thousands separator ",", currency "$" before the number with two decimals) restored afterwards,
// and a small key language: plain characters are typed, {Name} presses a named key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "vcl/Windows.h"
#include "lib/moxCalcCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/FixedFormatSettings.h"
#include "vcl/controls/ControlTestSupport.h"

namespace mox::test {

// The United States settings while it lives.
struct CalcFormatSettingsScope {
    TFormatSettings saved = FormatSettings;
    CalcFormatSettingsScope() { FormatSettings = UsFormatSettings(); }
    ~CalcFormatSettingsScope() { FormatSettings = saved; }
    CalcFormatSettingsScope(const CalcFormatSettingsScope&) = delete;
    CalcFormatSettingsScope& operator=(const CalcFormatSettingsScope&) = delete;
};

// Types Keys into Widget: "12+3=" types characters; "{Back}", "{Del}", "{Esc}", "{Enter}", "{F9}",
// "{Ins}", and a prefix "^" (Ctrl) or "!" (Shift) before a name or letter inside braces: "{^M}".
inline void TypeKeys(QWidget* Widget, const QString& Keys) {
    for (qsizetype i = 0; i < Keys.size(); ++i) {
        if (Keys[i] != u'{') {
            QTest::keyClick(Widget, Keys[i].toLatin1());
            continue;
        }
        const qsizetype end = Keys.indexOf(u'}', i);
        QString name = Keys.mid(i + 1, end - i - 1);
        i = end;
        Qt::KeyboardModifiers modifiers;
        if (name.startsWith(u'^')) modifiers = Qt::ControlModifier;
        if (name.startsWith(u'!')) modifiers = Qt::ShiftModifier;
        if (modifiers) name.remove(0, 1);
        static const QMap<QString, Qt::Key> named{{"Back", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},
                                                  {"Esc", Qt::Key_Escape},     {"Enter", Qt::Key_Return},
                                                  {"F9", Qt::Key_F9},          {"Ins", Qt::Key_Insert}};
        const Qt::Key key = named.contains(name) ? named[name] : Qt::Key(Qt::Key_A + (name[0].toUpper().unicode() - u'A'));
        QTest::keyClick(Widget, key, modifiers);
    }
}

} // namespace mox::test
