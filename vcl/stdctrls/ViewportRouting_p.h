#pragma once
// A wrapped Qt scroll area (list, memo) gets the mouse on its viewport, which the control's widget
// bridge does not watch. RoutedScrollArea hands those mouse events to the control as its mouse
// messages; the control's default handling gives them back to the viewport's own handling.
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "vcl/controls/Control.h"

namespace mox::stdctrls {

// Whether the event is one the control takes as a mouse message.
bool IsRoutedMouseEvent(const QEvent* Event);
// Delivers a viewport mouse event to the control as its message (an exception goes to the
// application's exception display, as for the control's own widget).
void RouteMouseEvent(TControl* Control, QEvent* Event);

template <class Area> class RoutedScrollArea : public Area {
public:
    using Area::Area;

    void SetRoutingControl(TControl* Control) { control_ = Control; }
    // True while the event is being routed to the control: its default handling is the viewport's.
    bool IsRouting(const QEvent* Event) const { return Event && Event == routing_; }
    // Room kept free beside the text, as an edit's margins.
    void SetHorizontalMargins(int Left, int Right) { this->setViewportMargins(Left, 0, Right, 0); }
    bool DefaultViewportEvent(QEvent* Event) {
        const bool was = inDefault_;
        inDefault_ = true;
        const bool result = Area::viewportEvent(Event);
        inDefault_ = was;
        return result;
    }

protected:
    bool viewportEvent(QEvent* Event) override {
        if (!inDefault_ && control_ && Event->type() == QEvent::ContextMenu) return RouteContextMenu(Event);
        if (inDefault_ || !control_ || !IsRoutedMouseEvent(Event)) return Area::viewportEvent(Event);
        QEvent* previous = routing_;
        routing_ = Event;
        RouteMouseEvent(control_, Event);
        routing_ = previous;
        return true;
    }

private:
    // A right click on the viewport is the control's WM_CONTEXTMENU (its popup menu, then its
    // parents'), asked on the area's own widget; what nobody takes gets the viewport's own handling.
    bool RouteContextMenu(QEvent* Event) {
        auto* asked = static_cast<QContextMenuEvent*>(Event);
        QContextMenuEvent request(asked->reason(), this->mapFromGlobal(asked->globalPos()), asked->globalPos(),
                                  asked->modifiers());
        request.ignore();
        QCoreApplication::sendEvent(this, &request);
        if (request.isAccepted()) return true;
        return Area::viewportEvent(Event);
    }

    QPointer<TControl> control_;
    QEvent* routing_ = nullptr;
    bool inDefault_ = false;
};

} // namespace mox::stdctrls
