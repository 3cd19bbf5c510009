/*
 * Turns mouse events from a scroll area's viewport into the control's mouse messages:
 * IsRoutedMouseEvent picks the event types, and RouteMouseEvent builds a TMessage, with the Qt
 * event attached, and hands it to the control's WndProc.
 */
#include "vcl/stdctrls/ViewportRouting_p.h"

#include <QMouseEvent>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/controls/KeyMapping.h"
#include "vcl/controls/WidgetBridge_p.h"

namespace mox::stdctrls {

bool IsRoutedMouseEvent(const QEvent* Event) {
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

void RouteMouseEvent(TControl* Control, QEvent* Event) {
    auto* me = static_cast<QMouseEvent*>(Event);
    // WParam carries the keyboard modifiers and the buttons held as one TShiftState.
    TShiftState shift = ModifiersToShiftState(me->modifiers()) | ButtonsToShiftState(me->buttons());
    Cardinal msg = WM_MOUSEMOVE;
    if (Event->type() != QEvent::MouseMove) {
        const int button = me->button() == Qt::LeftButton     ? 0
                           : me->button() == Qt::RightButton  ? 1
                           : me->button() == Qt::MiddleButton ? 2
                                                              : -1;
        // A button other than left, right or middle gets no message; the ignored event goes on to
        // Qt's usual handling.
        if (button < 0) {
            Event->ignore();
            return;
        }
        // Indexed by button, 0 left, 1 right, 2 middle; e.g. a right double click becomes
        // WM_RBUTTONDBLCLK with ssDouble added.
        const Cardinal downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        const Cardinal ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        const Cardinal doubles[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
        if (Event->type() == QEvent::MouseButtonPress)
            msg = downs[button];
        else if (Event->type() == QEvent::MouseButtonRelease)
            msg = ups[button];
        else {
            msg = doubles[button];
            shift |= ssDouble;
        }
    }
    TMessage m;
    m.Msg = msg;
    m.WParam = WPARAM(int(shift));
    m.LParam = PointToLParam(ToPoint(me->position().toPoint()));
    m.Event = Event;
    // Becomes null if a handler destroys the control, so the exception display never gets a
    // dangling pointer.
    QPointer<TControl> control(Control);
    // A window that a handler lets go now is deleted after this event, not under it.
    mox::controls::DeliveryScope scope;
    try {
        Control->WndProc(m);
    } catch (...) {
        ApplicationHandleException(control.data());
    }
    // Accepted even after an exception, so the event does not go on to the parent widget.
    Event->accept();
}

} // namespace mox::stdctrls
