#pragma once
// The mouse on the items of a list view or tree view arrives on its Qt viewport: it becomes the
// control's MouseDown, then Click (a left release inside the viewport) and MouseUp.
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "vcl/controls/Control.h"
#include "vcl/controls/KeyMapping.h"

namespace mox::comctrls {

using TViewportMouseStep = std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Down, Click and Up are the control's own steps; Control guards against a handler that frees it.
inline void RouteViewportMouse(QMouseEvent* Event, const QWidget* Viewport, TControl* Control,
                               const TViewportMouseStep& Down, const std::function<void()>& Click,
                               const TViewportMouseStep& Up) {
    const int base = Event->button() == Qt::LeftButton     ? 0
                     : Event->button() == Qt::RightButton  ? 1
                     : Event->button() == Qt::MiddleButton ? 2
                                                           : -1;
    if (base < 0) return;
    const TMouseButton button = TMouseButton(base);
    const TShiftState shift = ModifiersToShiftState(Event->modifiers()) | ButtonsToShiftState(Event->buttons());
    const QPoint p = Event->position().toPoint();
    QPointer<TControl> self(Control);
    if (Event->type() == QEvent::MouseButtonPress) {
        Down(button, shift, p.x(), p.y());
        return;
    }
    if (button == mbLeft && Viewport && Viewport->rect().contains(p)) Click();
    if (self) Up(button, shift, p.x(), p.y());
}

} // namespace mox::comctrls
