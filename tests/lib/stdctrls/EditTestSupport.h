#pragma once
// A shown, active form with a library edit on it and a plain edit to leave it for, and the helpers
// the edit tests type and click with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "lib/moxStdCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"
#include "vcl/controls/ControlTestSupport.h"

namespace mox::test {

// The edit with its protected operations open to the tests.
class OpenEdit : public TmoxEdit {
public:
    using TmoxEdit::TmoxEdit;
    using TmoxCustomEdit::GetButtonsWidth;
    using TmoxCustomEdit::IsFocused;
    using TmoxCustomEdit::SetPaintAlways;
};

struct EditFormFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    OpenEdit* edit = nullptr;
    TEdit* other = nullptr;
    QStringList log;

    void SetUp() override {
        form->SetBounds(0, 0, 420, 300);
        edit = new OpenEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 161, 21);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 60, 121, 21);
        other->OnEnter = [this](TObject*) { log << "other enter"; };
        // The plain edit has the focus first, so that the tests enter the library edit.
        other->SetTabOrder(0);
        ShowActive(form.get());
    }
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit->Handle()); }
    static QWidget* FocusWidget() { return QApplication::focusWidget(); }
    static void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(FocusWidget(), Key, Modifiers);
    }
    static void Type(const QString& Text) { QTest::keyClicks(FocusWidget(), Text); }
    // Clicks a speed button where a user clicks it.
    static void ClickButton(TmoxEditButton* Button) {
        QWidget* view = Button->SpeedButton()->ControlWidget();
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() / 2));
    }
    // The edit focused with its whole text selected, as Tab leaves it.
    void Enter() {
        edit->SetFocus();
        QApplication::processEvents();
    }
};

// The colour picture of the demonstration's edit page.
inline const QString ColourPicture = QStringLiteral("{Red,Gr{ay,een},B{l{ack,ue},rown},White,Yellow}");

} // namespace mox::test
