/*
 * Translates the Qt events of a control's widget into messages for the control's WndProc. A
 * WidgetBridge is installed as an event filter on the widget and as its child, and Of finds it
 * again by object name. Each delivery holds a DeliveryScope, so Delivering reports whether any
 * bridge is inside one. An exception thrown while handling goes to ApplicationHandleException, and
 * the event then counts as handled. Keys pass through shortcuts, the parents, dialog handling,
 * then key-down and character messages.
 */
#include "vcl/controls/WidgetBridge_p.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/controls/KeyMapping.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/sysutils/ScopeExit.h"
#include "vcl/windows/VirtualKeys.h"

namespace mox::controls {

namespace {
// Counts the DeliveryScope objects alive across all bridges, so nested deliveries raise it above
// 1.
int delivering = 0;

TMessage MessageOf(Cardinal msg, WPARAM w, LPARAM l, QEvent* event) {
    TMessage m;
    m.Msg = msg;
    m.WParam = w;
    m.LParam = l;
    m.Event = event;
    return m;
}

// The DLGC_ answer a key needs for the control to keep it from the dialog handling.
LRESULT DialogMask(Word key) {
    switch (key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: return DLGC_WANTALLKEYS;
    default: return 0;
    }
}

// The characters a key event types: none for Delete (which Qt reports as a character) and for
// keys without text.
QString TypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || text == QString(QChar(0x7F))) return {};
    return text;
}
} // namespace

DeliveryScope::DeliveryScope() { ++delivering; }
DeliveryScope::~DeliveryScope() { --delivering; }

// The widget is the parent, so the bridge is deleted together with its widget.
WidgetBridge::WidgetBridge(TControl* Control, QWidget* Widget) : QObject(Widget), control_(Control), widget_(Widget) {
    setObjectName(QStringLiteral("mox_control_bridge"));
    Widget->installEventFilter(this);
}

WidgetBridge* WidgetBridge::Of(const QWidget* Widget) {
    if (!Widget) return nullptr;
    // Only a direct child carrying the bridge's object name counts, and null comes back when there
    // is none.
    return Widget->findChild<WidgetBridge*>(QStringLiteral("mox_control_bridge"), Qt::FindDirectChildrenOnly);
}

bool WidgetBridge::Delivering() { return delivering > 0; }

bool WidgetBridge::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != widget_ || !control_) return false;
    DeliveryScope scope;
    // Taken before delivery, so a handler that destroys the control leaves a null pointer for the
    // exception handler.
    QPointer<TControl> control(control_);
    try {
        return Deliver(Event);
    } catch (...) {
        // An ignored close keeps the window open after a failed close handler.
        if (Event->type() == QEvent::Close) Event->ignore();
        ApplicationHandleException(control.data());
        return true;
    }
}

// Returning true keeps the event from the widget. Resize, Move, Enter, Leave and ParentChange
// return false, so the widget still handles them.
bool WidgetBridge::Deliver(QEvent* Event) {
    TControl* control = control_;
    switch (Event->type()) {
    case QEvent::Paint: {
        TMessage m = MessageOf(WM_PAINT, 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    case QEvent::Resize:
    case QEvent::Move: {
        const QRect g = widget_->geometry();
        // For a window, pos() is the outer frame position while geometry() is the inner area, so
        // the bounds pair the frame's position with the inner size.
        const QPoint at = widget_->isWindow() ? widget_->pos() : g.topLeft();
        control->WidgetGeometryChanged(Bounds(at.x(), at.y(), g.width(), g.height()));
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return DeliverMouse(Event);
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(Event);
        const TShiftState shift = ModifiersToShiftState(we->modifiers()) | ButtonsToShiftState(we->buttons());
        // The vertical delta is used unless it is zero; otherwise the horizontal one is. The low
        // word of WParam holds the shift state and the high word holds the delta as 16 bits, so
        // -120 becomes 0xFF88.
        const int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
        TMessage m = MessageOf(WM_MOUSEWHEEL, WPARAM(std::uint16_t(int(shift))) | (WPARAM(std::uint16_t(delta)) << 16),
                               PointToLParam(ToPoint(we->globalPosition().toPoint())), Event);
        // The event stays ignored while the control handles it; accepting it afterwards keeps Qt
        // from offering it to the parent widgets again.
        we->ignore();
        control->WndProc(m);
        // The control passed what it left to its parents itself.
        we->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Only windowed controls take keys; for the others Qt handles the key.
        if (auto* win = qobject_cast<TWinControl*>(control)) return DeliverKey(win, static_cast<QKeyEvent*>(Event));
        return false;
    case QEvent::FocusIn: {
        TMessage m = MessageOf(WM_SETFOCUS, 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    case QEvent::FocusOut: {
        TMessage m = MessageOf(WM_KILLFOCUS, 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    case QEvent::ParentChange:
        // A plain Qt program put the window of a control without a parent into a widget of its own.
        if (!control->Parent() && !widget_->isWindow() && !control->inherits("TCustomForm")) control->ApplyVisibility();
        return false;
    case QEvent::Enter: control->Perform(CM_MOUSEENTER, 0, LPARAM(control)); return false;
    case QEvent::Leave: control->Perform(CM_MOUSELEAVE, 0, LPARAM(control)); return false;
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(Event);
        // A menu opened from the keyboard reports (-1, -1) in place of a mouse position.
        const TPoint at = ce->reason() == QContextMenuEvent::Keyboard ? TPoint{-1, -1} : ToPoint(ce->globalPos());
        TMessage m = MessageOf(WM_CONTEXTMENU, 0, PointToLParam(at), Event);
        ce->ignore();
        QPointer<TControl> guard(control);
        control->WndProc(m);
        // Accepted only if the control survived and set a nonzero Result; otherwise the event
        // stays ignored and Qt offers it to the parent widget.
        if (guard && m.Result) ce->accept();
        return true;
    }
    case QEvent::Close: {
        TMessage m = MessageOf(WM_CLOSE, 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        TMessage m = MessageOf(WM_SHOWWINDOW, Event->type() == QEvent::Show ? 1 : 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        TMessage m = MessageOf(WM_ACTIVATE, Event->type() == QEvent::WindowActivate ? 1 : 0, 0, Event);
        control->WndProc(m);
        return true;
    }
    default: return false;
    }
}

bool WidgetBridge::DeliverMouse(QEvent* Event) {
    auto* me = static_cast<QMouseEvent*>(Event);
    TShiftState shift = ModifiersToShiftState(me->modifiers()) | ButtonsToShiftState(me->buttons());
    Cardinal msg = WM_MOUSEMOVE;
    if (Event->type() != QEvent::MouseMove) {
        const int base = me->button() == Qt::LeftButton    ? 0
                         : me->button() == Qt::RightButton ? 1
                         : me->button() == Qt::MiddleButton ? 2
                                                            : -1;
        // Buttons other than left, right and middle are left to Qt.
        if (base < 0) return false;
        const Cardinal downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        const Cardinal ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        const Cardinal doubles[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
        // base picks from the three tables: a right-button press gives WM_RBUTTONDOWN, and a
        // middle double click gives WM_MBUTTONDBLCLK plus ssDouble.
        if (Event->type() == QEvent::MouseButtonPress) msg = downs[base];
        else if (Event->type() == QEvent::MouseButtonRelease) msg = ups[base];
        else {
            msg = doubles[base];
            shift |= ssDouble;
        }
    }
    QPoint pos = me->position().toPoint();
    // A form's client area is an inner widget below its menu bar or inside its MDI frame: a click on
    // the bare background climbs to the outer widget, but the form sees it at client coordinates.
    if (control_->inherits("TCustomForm")) {
        QWidget* client = static_cast<TWinControl*>(control_)->ClientWidget();
        if (client && client != widget_) pos = client->mapFromGlobal(widget_->mapToGlobal(pos));
    }
    TMessage m = MessageOf(msg, WPARAM(int(shift)), PointToLParam(ToPoint(pos)), Event);
    QPointer<TControl> guard(control_);
    control_->WndProc(m);
    // The control took the mouse: the parent does not see it too.
    Event->accept();
    return true;
}

bool WidgetBridge::DeliverKey(TWinControl* Control, QKeyEvent* Event) {
    QPointer<TWinControl> control(Control);
    const TShiftState shift = KeyEventShiftState(*Event);
    const Word key = QtKeyToVirtualKey(Event->key(), Event->modifiers());
    // Alt counts only without Ctrl, and it selects the WM_SYS* messages.
    const bool alt = (shift & ssAlt) && !(shift & ssCtrl);
    // A key goes to the focused control only: what its widget leaves does not climb to the parents.
    const mox::sysutils::ScopeExit accept([Event] { Event->accept(); });
    if (Event->type() == QEvent::KeyRelease) {
        TMessage m = MessageOf(alt ? WM_SYSKEYUP : WM_KEYUP, key, int(shift), Event);
        Control->WndProc(m);
        return true;
    }
    TCustomForm* form = GetParentForm(Control);
    // Shortcuts, then the parents' look at the key, then the dialog keys the control does not want.
    if (key && form && form->IsShortCut(key, shift)) return true;
    // Each handler may destroy the control, so every step after a Perform checks the guard first.
    if (!control) return true;
    if (key && Control->Perform(CM_CHILDKEY, key, LPARAM(Control)) != 0) return true;
    if (!control) return true;
    // Runs only for a key that has a dialog answer, with a form present and no Alt. If the control
    // does not want the key, the form's CM_DIALOGKEY may take it: a Tab in a control whose dialog
    // code lacks DLGC_WANTTAB goes to the form.
    if (const LRESULT mask = DialogMask(key); mask && form && !(shift & ssAlt)) {
        const bool wants = Control->Perform(CM_WANTSPECIALKEY, key, int(shift)) != 0 ||
                           (Control->Perform(WM_GETDLGCODE) & (mask | DLGC_WANTALLKEYS)) != 0;
        if (!control) return true;
        if (!wants && form->Perform(CM_DIALOGKEY, key, int(shift)) != 0) return true;
        if (!control) return true;
    }
    const QString text = TypedText(*Event);
    // The key: delivered to the widget here unless it types a character, which the character step
    // delivers.
    TMessage down = MessageOf(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, int(shift), text.isEmpty() ? Event : nullptr);
    if (key) Control->WndProc(down);
    else if (text.isEmpty()) Control->DefaultHandler(down);
    // Stops when the control is gone, when a handler set the key to 0, or when the key types
    // nothing.
    if (!control || (key && down.WParam == 0) || text.isEmpty()) return true;
    if (alt) {
        // Only the first character goes, with no event, so an Alt key types nothing into the
        // widget.
        TMessage sys = MessageOf(WM_SYSCHAR, text.at(0).unicode(), int(shift), nullptr);
        Control->WndProc(sys);
        return true;
    }
    if (text.size() == 1) {
        // Carries the event, so the default handling types the character into the widget.
        TMessage ch = MessageOf(WM_CHAR, text.at(0).unicode(), int(shift), Event);
        Control->WndProc(ch);
        return true;
    }
    // Text of several characters (composed input): each goes through KeyPress, the survivors are typed.
    QString typed;
    for (QChar c : text) {
        TMessage ch = MessageOf(WM_CHAR, c.unicode(), int(shift), nullptr);
        Control->WndProc(ch);
        if (!control) return true;
        // A handler that zeroes WParam drops the character, and one that changes WParam types the
        // new one: for "ab", zeroing 'a' types only "b".
        if (ch.WParam) typed.append(QChar(char16_t(ch.WParam)));
    }
    if (!typed.isEmpty()) {
        // Same key, modifiers, auto-repeat and count as the original event, but only the surviving
        // text.
        QKeyEvent rewritten(Event->type(), Event->key(), Event->modifiers(), typed, Event->isAutoRepeat(),
                            ushort(Event->count()));
        TMessage deliver = MessageOf(WM_CHAR, 0, int(shift), &rewritten);
        Control->DefaultHandler(deliver);
    }
    return true;
}

} // namespace mox::controls
