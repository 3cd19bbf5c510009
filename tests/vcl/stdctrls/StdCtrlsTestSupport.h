#pragma once
// A shown, active form that the standard-control tests put their controls on, and small helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "vcl/StdCtrls.h"

namespace mox::test {

struct StdFormFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    QStringList log;

    void SetUp() override { form->SetBounds(0, 0, 400, 300); }
    void Show() { ShowActive(form.get()); }
    // A control of class T placed on Parent (the form when null) at the given point.
    template <class T> T* Place(int Left, int Top, TWinControl* Parent = nullptr) {
        auto* control = new T(form.get());
        control->SetParent(Parent ? Parent : form.get());
        control->SetLeft(Left);
        control->SetTop(Top);
        return control;
    }
    static QWidget* FocusWidget() { return QApplication::focusWidget(); }
    // Types a key on whatever has the focus.
    static void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(FocusWidget(), Key, Modifiers);
    }
};

} // namespace mox::test
