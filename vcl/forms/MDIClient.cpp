/*
 * Wraps the QMdiArea of an MDI form. AddChild gives each child form a sub-window with a plain
 * client widget, and FormOfSubWindow finds the form again from a sub-window through its widget
 * bridge. active_ follows Qt's activation: the child left gets WM_ACTIVATE 0 and the child entered
 * gets 1. The window menu item gets one action per visible child, built again each time the menu
 * is about to show. area_ is reset when the area goes, and most methods return early when it is
 * null.
 */
#include "vcl/forms/MDIClient_p.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "vcl/controls/WidgetBridge_p.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/menus/MenuItem.h"

namespace mox::forms {

// Null when the widget has no bridge or its control is not a form.
TCustomForm* FormOfSubWindow(const QWidget* Window) {
    auto* bridge = mox::controls::WidgetBridge::Of(Window);
    return bridge ? qobject_cast<TCustomForm*>(bridge->Control()) : nullptr;
}

// Lowered below its siblings so that the form's other widgets, such as a menu bar, stay above the
// area.
MDIClient::MDIClient(TCustomForm* Form, QWidget* Parent) : form_(Form), area_(new QMdiArea(Parent)) {
    area_->setBackground(QBrush(QColor(0xAB, 0xAB, 0xAB))); // the platform's application work space
    area_->lower();
    area_->show();
    QObject::connect(area_.data(), &QMdiArea::subWindowActivated, this,
                     [this](QMdiSubWindow* window) { SubWindowActivated(window); });
}

// area_ is cleared before the deletion, so Children and Active find no area while it is being
// deleted.
MDIClient::~MDIClient() {
    SetWindowMenu(nullptr);
    if (!area_) return;
    QMdiArea* area = area_.data();
    area_ = nullptr;
    // Never under the event being delivered to a widget inside the area.
    if (mox::controls::WidgetBridge::Delivering()) {
        area->hide();
        area->deleteLater();
    } else {
        delete area;
    }
}

void MDIClient::SetGeometry(const QRect& Rect) {
    if (area_) area_->setGeometry(Rect);
}

// Client is an out parameter: the widget that the form's controls go into. The sub-window that
// holds it starts hidden.
QMdiSubWindow* MDIClient::AddChild(QWidget*& Client) {
    auto* window = new QMdiSubWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false); // the form decides whether it goes
    Client = new QWidget;
    Client->setFocusPolicy(Qt::NoFocus);
    window->setWidget(Client);
    area_->addSubWindow(window);
    window->hide();
    window->ensurePolished();
    return window;
}

QList<TCustomForm*> MDIClient::Children() const {
    QList<TCustomForm*> children;
    if (!area_) return children;
    // Stacking order lists the bottom window first; walking it in reverse puts the active child
    // first. Forms being destroyed are left out.
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (TCustomForm* form = FormOfSubWindow(*it); form && !(form->ComponentState() & csDestroying))
            children.append(form);
    return children;
}

TCustomForm* MDIClient::Active() const {
    if (!area_) return nullptr;
    TCustomForm* form = FormOfSubWindow(area_->currentSubWindow());
    return form && !(form->ComponentState() & csDestroying) ? form : nullptr;
}

void MDIClient::Activate(TCustomForm* Child) {
    auto* window = Child ? qobject_cast<QMdiSubWindow*>(Child->ControlWidget()) : nullptr;
    if (!window || !area_) return;
    // A minimized child is restored first, so the activated child can be seen.
    if (window->isMinimized()) window->showNormal();
    area_->setActiveSubWindow(window);
    // Without an active application Qt only makes it the current one: the form hears it anyway.
    if (active_ != Child) SubWindowActivated(window);
}

void MDIClient::Tile() {
    if (area_) area_->tileSubWindows();
}

void MDIClient::Cascade() {
    if (area_) area_->cascadeSubWindows();
}

// Minimized windows fill rows from the bottom left. In a 400x300 viewport with 160x30 icons, they
// go to (0,270) and (160,270); the third would reach 480, so it starts row 1 at (0,240).
void MDIClient::ArrangeIcons() {
    if (!area_) return;
    int x = 0;
    int row = 0;
    const QSize room = area_->viewport()->size();
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || !window->isVisible()) continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            ++row;
        }
        window->move(x, room.height() - (row + 1) * size.height());
        x += size.width();
    }
}

void MDIClient::Next() {
    if (area_) area_->activateNextSubWindow();
}

void MDIClient::Previous() {
    if (area_) area_->activatePreviousSubWindow();
}

void MDIClient::SubWindowActivated(QMdiSubWindow* Window) {
    // Qt reports no window when the application goes to the background; the child stays current.
    TCustomForm* form = Window ? FormOfSubWindow(Window) : nullptr;
    // A null Window leaves active_ as it is.
    if (!Window || form == active_) return;
    QPointer<TCustomForm> old = active_;
    active_ = form;
    // The old child hears of the change after active_ is already set. The check before the new
    // child's message skips it when that handler activated another child.
    if (old && !(old->ComponentState() & csDestroying)) old->Perform(WM_ACTIVATE, 0);
    if (form && active_ == form) form->Perform(WM_ACTIVATE, 1);
}

void MDIClient::SetWindowMenu(TMenuItem* Item) {
    ClearWindowList();
    // The earlier menu's connection is dropped, so a menu no longer used does not fill itself
    // again.
    if (windowMenuConnection_) QObject::disconnect(windowMenuConnection_);
    windowMenu_ = Item ? Item->SubMenuNeeded() : nullptr;
    if (windowMenu_)
        windowMenuConnection_ =
            QObject::connect(windowMenu_.data(), &QMenu::aboutToShow, this, [this] { FillWindowList(); });
}

void MDIClient::ClearWindowList() {
    for (const QPointer<QAction>& action : listed_)
        delete action.data();
    listed_.clear();
}

void MDIClient::FillWindowList() {
    ClearWindowList();
    if (!windowMenu_) return;
    const QList<TCustomForm*> children = Children();
    QList<TCustomForm*> ordered;
    // Listed in the order they were opened, as the platform lists them.
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        if (TCustomForm* form = FormOfSubWindow(window); form && children.contains(form) && form->Visible())
            ordered.append(form);
    if (ordered.isEmpty()) return;
    // The separator is put in listed_, so it is removed together with the child actions.
    if (!windowMenu_->actions().isEmpty()) listed_.append(windowMenu_->addSeparator());
    TCustomForm* active = Active();
    for (int i = 0; i < ordered.size(); ++i) {
        TCustomForm* child = ordered[i];
        // For example "&2 Orders", where the digit is the item's mnemonic.
        QAction* action = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->Caption()));
        // Only the active child's action is made checkable, so the other items show no check mark.
        action->setCheckable(child == active);
        action->setChecked(child == active);
        // Held weakly, so an action for a form that has since been freed does nothing.
        QPointer<TCustomForm> target(child);
        QObject::connect(action, &QAction::triggered, this, [this, target] {
            if (target) Activate(target);
        });
        listed_.append(action);
    }
}

} // namespace mox::forms
