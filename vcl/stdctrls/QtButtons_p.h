#pragma once
// The Qt buttons behind the button controls: the next state of a check box or radio button is the
// control's decision (its Toggle), and no Qt shortcut is made from the "&" of a caption, since the
// accelerators go through the form's dialog characters.
#include <QAbstractButton>
#include <QKeySequence>
#include <functional>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/controls/WidgetBridge_p.h"

namespace mox::stdctrls {

// Runs a handler that Qt calls back, showing what it raises instead of unwinding through Qt; a
// window released meanwhile is deleted after the current event.
template <class F> void Guarded(TObject* Sender, F&& Job) {
    mox::controls::DeliveryScope scope;
    try {
        Job();
    } catch (...) {
        ApplicationHandleException(Sender);
    }
}

// Sets a button's caption without the shortcut Qt would make of its "&".
inline void SetButtonCaption(QAbstractButton* Button, const QString& Caption) {
    Button->setText(Caption);
    Button->setShortcut(QKeySequence());
}

template <class Button> class ControlledButton : public Button {
public:
    using Button::Button;
    // Called where Qt would move a checkable button to its next state.
    std::function<void()> NextCheckState;

protected:
    void nextCheckState() override {
        if (NextCheckState)
            NextCheckState();
        else
            Button::nextCheckState();
    }
};

} // namespace mox::stdctrls
