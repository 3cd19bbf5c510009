#pragma once
// The client area of an MDI form: a QMdiArea in which every MDI child form lives in a
// QMdiSubWindow. It tells the children when they become active or stop being so, arranges them,
// and lists them under the form's window menu.
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QRect;
class QWidget;
class TCustomForm;
class TMenuItem;

namespace mox::forms {

class MDIClient : public QObject {
public:
    MDIClient(TCustomForm* Form, QWidget* Parent);
    ~MDIClient() override;
    MDIClient(const MDIClient&) = delete;
    MDIClient& operator=(const MDIClient&) = delete;

    QMdiArea* Area() const { return area_; }
    void SetGeometry(const QRect& Rect);

    // The frame of a new child: the subwindow (the child form's window) and the widget inside it,
    // which holds the child's controls.
    QMdiSubWindow* AddChild(QWidget*& Client);

    // The child forms, the one on top (the active one) first.
    QList<TCustomForm*> Children() const;
    TCustomForm* Active() const;
    // Brings the child up (from minimized too) and makes it the active one.
    void Activate(TCustomForm* Child);
    void Tile();
    void Cascade();
    void ArrangeIcons();
    void Next();
    void Previous();

    // The menu item under which the children are listed, each as "&N Caption", the active one
    // checked; choosing one activates it.
    void SetWindowMenu(TMenuItem* Item);

private:
    void SubWindowActivated(QMdiSubWindow* Window);
    void ClearWindowList();
    void FillWindowList();

    TCustomForm* form_;
    QPointer<QMdiArea> area_;
    QPointer<TCustomForm> active_;
    QPointer<QMenu> windowMenu_;
    QMetaObject::Connection windowMenuConnection_;
    QList<QPointer<QAction>> listed_;
};

// The form whose window the subwindow is, or null.
TCustomForm* FormOfSubWindow(const QWidget* Window);

} // namespace mox::forms
