// The form's window is a top-level QWidget. With a main menu the menu's bar sits at its top and the
// controls live in an inner client widget below it (ClientWidget); an MDI form's client holds a
// QMdiArea whose sub-windows are its children's windows. ClientRect and the layout reckon with the
// bar and the child's frame, so that Left, Top and ClientWidth mean what they mean on the platform.
// ShowModal runs an event loop of its own and looks at ModalResult only after each handled event.
#include "vcl/forms/CustomForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "vcl/actnlist/ActionList.h"
#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Errors.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/controls/ControlsConsts.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/CustomFrame.h"
#include "vcl/forms/FormsConsts.h"
#include "vcl/forms/MDIClient_p.h"
#include "vcl/forms/Screen.h"
#include "vcl/sysutils/ScopeExit.h"
#include "vcl/windows/VirtualKeys.h"

namespace {
// The modal result a form closed by Close gives its ShowModal.
constexpr TModalResult CancelledModal = 2;
} // namespace

TCustomForm* GetParentForm(const TControl* Control) {
    const TControl* top = Control;
    while (top && top->Parent()) top = top->Parent();
    return qobject_cast<TCustomForm*>(const_cast<TControl*>(top));
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), icon_(std::make_unique<TIcon>()) {
    TWinControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    icon_->OnChange = [this](TObject*) { ApplyIcon(); };
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    if (!destroyed_) {
        destroyed_ = true;
        DoDestroy();
    }
    if (modalLoop_) modalLoop_->exit();
    Destroying();
    if (Screen) Screen->RemoveForm(this);
    if (Application) Application->FormDestroyed(this);
    // The window goes while the form is whole: an MDI child's going activates another child.
    DestroyHandle();
}

void TCustomForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    DoCreate();
    // A form read as visible shows once it is built, and an MDI child always does.
    if (!settingVisible_ && (Visible() || formStyle_ == fsMDIChild) && !WindowShown()) Show();
}

bool TCustomForm::WindowShown() const {
    return ControlWidget() && !ControlWidget()->isHidden();
}

void TCustomForm::BeforeDestruction() {
    if (!destroyed_) {
        destroyed_ = true;
        try {
            DoDestroy();
        } catch (...) {
            ApplicationHandleException(this);
        }
    }
    TWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// ---- the window ------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.WndParent = nullptr;
    Params.Style &= ~WS_CHILD;
    Params.Style |= WS_CAPTION;
    if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) Params.Style |= WS_THICKFRAME;
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
}

QWidget* TCustomForm::CreateWindowHandle(const TCreateParams& Params) {
    if (formStyle_ == fsMDIChild) {
        TCustomForm* parent = ApplicationMDIForm();
        if (!parent || parent == this) throw EInvalidOperation(QString::fromLatin1(FormsConsts::SNoMDIForm));
        parent->HandleNeeded();
        QWidget* client = nullptr;
        QMdiSubWindow* window = parent->mdiClient_->AddChild(client);
        client_ = client;
        window->setWindowTitle(Params.Caption);
        return window;
    }
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setAutoFillBackground(true);
    w->setFocusPolicy(Qt::NoFocus);
    w->setWindowTitle(Params.Caption);
    if (ShowsMenuBar()) {
        shownBar_ = menu_->MenuBar();
        shownBar_->setParent(w);
        shownBar_->show();
        client_ = new QWidget(w);
        client_->setFocusPolicy(Qt::NoFocus);
        client_->show();
    }
    if (formStyle_ == fsMDIForm) {
        mdiClient_ = std::make_unique<mox::forms::MDIClient>(this, client_ ? client_.data() : w);
        mdiClient_->SetWindowMenu(windowMenu_);
    }
    return w;
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    LayOutFrame();
    ApplyIcon();
    // The frame the style gives an MDI child's window may differ from the one reckoned without it:
    // the children keep their places and are anchored to the real client area from now on.
    if (formStyle_ == fsMDIChild)
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() == alNone) c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
        }
    if (mdiClient_) Realign();
}

void TCustomForm::DestroyWnd() {
    if (mdiClient_) {
        // The children's windows live in the client area: they go first, their forms stay.
        if (QMdiArea* area = mdiClient_->Area())
            for (QMdiSubWindow* window : area->subWindowList())
                if (TCustomForm* child = mox::forms::FormOfSubWindow(window)) child->DestroyHandle();
        mdiClient_.reset();
    }
    // The bar belongs to the menu: it leaves the window before the window goes.
    if (shownBar_) {
        shownBar_->hide();
        shownBar_->setParent(nullptr);
    }
    shownBar_ = nullptr;
    client_ = nullptr;
    TWinControl::DestroyWnd();
}

QWidget* TCustomForm::ClientWidget() {
    HandleNeeded();
    return client_ ? client_.data() : ControlWidget();
}

void TCustomForm::ApplyIcon() {
    if (QWidget* w = ControlWidget()) w->setWindowIcon(icon_->Empty() ? QIcon() : icon_->Handle());
}

bool TCustomForm::ShowsMenuBar() const {
    return menu_ && menu_->MenuBar() && formStyle_ != fsMDIChild;
}

int TCustomForm::MenuBarHeight() const {
    if (!ShowsMenuBar()) return 0;
    // Measured in the font the bar shows in the form, also before it is there.
    QMenuBar* bar = menu_->MenuBar();
    if (bar->font() != Font()->Handle()) bar->setFont(Font()->Handle());
    return bar->sizeHint().height();
}

void TCustomForm::LayOutFrame() {
    const int bar = MenuBarHeight();
    if (shownBar_) shownBar_->setGeometry(0, 0, Width(), bar);
    if (client_ && formStyle_ != fsMDIChild)
        client_->setGeometry(0, bar, Width(), std::max(0, Height() - bar));
}

namespace {
// The frame of an MDI child around its client area, as the style draws it.
QMargins MDIChildFrame() {
    static const QMargins frame = [] {
        QMdiArea area;
        QMdiSubWindow* window = area.addSubWindow(new QWidget);
        window->ensurePolished();
        return window->contentsMargins();
    }();
    return frame;
}
} // namespace

TRect TCustomForm::ClientRect() const {
    if (formStyle_ == fsMDIChild) {
        auto* window = qobject_cast<QMdiSubWindow*>(ControlWidget());
        const QMargins m = window && !window->isMinimized() ? window->contentsMargins() : MDIChildFrame();
        return Rect(0, 0, std::max(0, Width() - m.left() - m.right()),
                    std::max(0, Height() - m.top() - m.bottom()));
    }
    return Rect(0, 0, Width(), std::max(0, Height() - MenuBarHeight()));
}

void TCustomForm::SetClientSize(int AWidth, int AHeight) {
    // The menu is known only once the whole resource is read: the size is given again then.
    if (ComponentState() & csLoading) {
        clientSizeRead_ = true;
        clientSizeReadValue_ = {AWidth, AHeight};
    }
    TWinControl::SetClientSize(AWidth, AHeight);
}

void TCustomForm::Loaded() {
    if (clientSizeRead_) {
        clientSizeRead_ = false;
        TWinControl::SetClientSize(clientSizeReadValue_.cx, clientSizeReadValue_.cy);
    }
    TWinControl::Loaded();
}

void TCustomForm::WMSize(TMessage& Message) {
    LayOutFrame();
    TWinControl::WMSize(Message);
}

void TCustomForm::CMFontChanged(TMessage& Message) {
    TWinControl::CMFontChanged(Message);
    // The menu bar shows in the form's font: its height, and so the client area, may change.
    if (shownBar_) {
        LayOutFrame();
        Realign();
    }
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
    TWinControl::AlignControls(AControl, Rect);
    // The MDI children share what the aligned controls leave.
    if (mdiClient_) mdiClient_->SetGeometry(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()));
}

void TCustomForm::WidgetGeometryChanged(const TRect& Bounds) {
    // A minimized MDI child keeps the bounds it is restored to.
    if (formStyle_ == fsMDIChild && ControlWidget() && ControlWidget()->isMinimized()) return;
    // The window was moved or sized (by the user, through the window manager): what drops down
    // from it would be left behind.
    const bool changed = Bounds != BoundsRect();
    TWinControl::WidgetGeometryChanged(Bounds);
    if (changed && WindowShown()) CancelModeOfWindow(nullptr);
}

// ---- styles, menus and MDI ---------------------------------------------------------------------------

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (formStyle_ == Value) return;
    formStyle_ = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    if (menu_ == Value) return;
    if (menu_) menu_->RemoveFreeNotification(this);
    menu_ = Value;
    if (menu_) menu_->FreeNotification(this);
    if (!HandleAllocated() || formStyle_ == fsMDIChild) return;
    if (ShowsMenuBar() && !client_) {
        RecreateWnd();
        return;
    }
    if (shownBar_) {
        shownBar_->hide();
        shownBar_->setParent(nullptr);
        shownBar_ = nullptr;
    }
    if (ShowsMenuBar()) {
        shownBar_ = menu_->MenuBar();
        shownBar_->setParent(ControlWidget());
        shownBar_->show();
    }
    LayOutFrame();
    Realign();
}

void TCustomForm::SetWindowMenu(TMenuItem* Value) {
    if (windowMenu_ == Value) return;
    if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
    windowMenu_ = Value;
    if (windowMenu_) windowMenu_->FreeNotification(this);
    if (mdiClient_) mdiClient_->SetWindowMenu(windowMenu_);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    if (AComponent == windowMenu_) {
        windowMenu_ = nullptr;
        if (mdiClient_) mdiClient_->SetWindowMenu(nullptr);
    }
    if (AComponent == menu_) {
        menu_ = nullptr;
        shownBar_ = nullptr;
        if (HandleAllocated() && !(ComponentState() & csDestroying)) {
            LayOutFrame();
            Realign();
        }
    }
}

TCustomForm* TCustomForm::ApplicationMDIForm() {
    if (Application)
        if (TCustomForm* main = Application->MainForm(); main && main->FormStyle() == fsMDIForm) return main;
    if (!Screen) return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* form = Screen->Forms(i); form->FormStyle() == fsMDIForm) return form;
    return nullptr;
}

QMdiArea* TCustomForm::ClientHandle() const {
    return mdiClient_ ? mdiClient_->Area() : nullptr;
}

int TCustomForm::MDIChildCount() const {
    return mdiClient_ ? int(mdiClient_->Children().size()) : 0;
}

TCustomForm* TCustomForm::MDIChildren(int Index) const {
    const QList<TCustomForm*> children = mdiClient_ ? mdiClient_->Children() : QList<TCustomForm*>();
    if (Index < 0 || Index >= children.size())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return children[Index];
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
    return mdiClient_ ? mdiClient_->Active() : nullptr;
}

void TCustomForm::Tile() {
    if (mdiClient_) mdiClient_->Tile();
}

void TCustomForm::Cascade() {
    if (mdiClient_) mdiClient_->Cascade();
}

void TCustomForm::ArrangeIcons() {
    if (mdiClient_) mdiClient_->ArrangeIcons();
}

void TCustomForm::Next() {
    if (mdiClient_) mdiClient_->Next();
}

void TCustomForm::Previous() {
    if (mdiClient_) mdiClient_->Previous();
}

bool TCustomForm::FixedSize() const {
    return borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow ||
           borderStyle_ == bsNone;
}

void TCustomForm::ApplyWindowFlags() {
    QWidget* w = ControlWidget();
    if (!w || formStyle_ == fsMDIChild) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default: break;
    }
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    const bool shown = w->isVisible();
    w->setWindowFlags(flags);
    ApplyFixedSize();
    if (shown) w->show();
}

void TCustomForm::ApplyFixedSize() {
    QWidget* w = ControlWidget();
    if (!w || formStyle_ == fsMDIChild) return;
    if (FixedSize()) {
        w->setFixedSize(Width(), Height());
    } else {
        w->setMinimumSize(Constraints()->MinWidth(), Constraints()->MinHeight());
        w->setMaximumSize(Constraints()->MaxWidth() > 0 ? Constraints()->MaxWidth() : QWIDGETSIZE_MAX,
                          Constraints()->MaxHeight() > 0 ? Constraints()->MaxHeight() : QWIDGETSIZE_MAX);
    }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (borderStyle_ == Value) return;
    borderStyle_ = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    QWidget* w = ControlWidget();
    // A fixed size is the one the program sets: the limits open for it and close around it again.
    if (w && FixedSize()) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (w && FixedSize()) w->setFixedSize(Width(), Height());
}

void TCustomForm::SetWindowState(TWindowState Value) {
    windowState_ = Value;
    QWidget* w = ControlWidget();
    if (!w || !Visible()) return;
    switch (Value) {
    case wsMinimized: w->showMinimized(); break;
    case wsMaximized: w->showMaximized(); break;
    case wsNormal: w->showNormal(); break;
    }
}

void TCustomForm::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    if (QWidget* w = ControlWidget()) w->setWindowTitle(Text());
}

void TCustomForm::PlaceOnScreen() {
    if (formStyle_ == fsMDIChild) return;
    QRect area;
    if (position_ == poOwnerFormCenter || position_ == poMainFormCenter) {
        if (auto* owner = qobject_cast<TCustomForm*>(Owner()); owner && owner->Visible())
            area = QRect(owner->Left(), owner->Top(), owner->Width(), owner->Height());
    }
    if (area.isNull() && position_ != poDesigned && position_ != poDefault && position_ != poDefaultPosOnly &&
        position_ != poDefaultSizeOnly)
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    if (area.isNull()) return;
    SetBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2, Width(), Height());
}

// ---- showing and hiding ----------------------------------------------------------------------------

void TCustomForm::SetVisible(bool Value) {
    if (showing_) throw EInvalidOperation(QString::fromLatin1(ControlsConsts::SVisibleChanged));
    if (ComponentState() & csLoading) {
        TWinControl::SetVisible(Value);
        return;
    }
    // A form read as visible has no window shown yet.
    if (Value == Visible() && (!Value || WindowShown())) return;
    if (Value) {
        settingVisible_ = true;
        {
            const mox::sysutils::ScopeExit restore([&] { settingVisible_ = false; });
            AfterConstruction();
        }
        HandleNeeded();
        ApplyWindowFlags();
        PlaceOnScreen();
    }
    showing_ = true;
    {
        const mox::sysutils::ScopeExit restore([&] { showing_ = false; });
        if (Value) DoShow();
        else
            DoHide();
    }
    TWinControl::SetVisible(Value);
    if (Value) {
        SetWindowState(windowState_);
        FocusOnShow();
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    if (formStyle_ == fsMDIChild) {
        if (TCustomForm* parent = ApplicationMDIForm(); parent && parent->mdiClient_)
            parent->mdiClient_->Activate(this);
        return;
    }
    if (QWidget* w = ControlWidget()) {
        w->raise();
        w->activateWindow();
    }
}

bool TCustomForm::Active() const {
    const QWidget* w = ControlWidget();
    if (formStyle_ == fsMDIChild) {
        const TCustomForm* parent = ApplicationMDIForm();
        return w && parent && parent->ActiveMDIChild() == this;
    }
    return w && w->isActiveWindow();
}

void TCustomForm::FocusOnShow() {
    if (activeControl_ && activeControl_->CanFocus()) FocusControl(activeControl_);
    else SelectFirst();
}

// ---- focus -----------------------------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (activeControl_ == Control) return;
    if (ComponentState() & csLoading) {
        activeControl_ = Control;
        return;
    }
    if (Control && (!Control->CanFocus() || GetParentForm(Control) != this))
        throw EInvalidOperation(QString::fromLatin1(ControlsConsts::SCannotFocus));
    if (!Control) {
        activeControl_ = nullptr;
        return;
    }
    if (Visible()) FocusControl(Control);
    else activeControl_ = Control;
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (!Control) return;
    QPointer<TWinControl> target(Control);
    if (!SetFocusedControl(Control) || !target) return;
    if (QWidget* w = target->Handle()) w->setFocus(Qt::OtherFocusReason);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == this) return true;
    if (Control == focusedControl_) {
        activeControl_ = Control;
        return true;
    }
    QPointer<TWinControl> old(focusedControl_);
    QPointer<TWinControl> target(Control);
    // The innermost control that holds both the old and the new focus.
    TWinControl* common = old;
    while (common && !(Control && common->ContainsControl(Control))) common = common->Parent();
    try {
        for (TWinControl* c = old; c && c != common && c != this; c = c->Parent()) {
            QPointer<TWinControl> guard(c);
            c->Perform(CM_EXIT);
            if (!guard) break;
        }
    } catch (...) {
        // A refused exit (a failed validation) keeps the user where he was.
        if (old && old->HandleAllocated() && old->CanFocus()) old->Handle()->setFocus(Qt::OtherFocusReason);
        throw;
    }
    if (!target) return false;
    focusedControl_ = Control;
    activeControl_ = Control;
    if (Screen && Screen->ActiveForm() == this) Screen->SetActiveControl(Control);
    QList<TWinControl*> entered;
    for (TWinControl* c = Control; c && c != common && c != this; c = c->Parent()) entered.prepend(c);
    for (TWinControl* c : entered) {
        QPointer<TWinControl> guard(c);
        c->Perform(CM_ENTER);
        if (!target) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, LPARAM(Control));
    return true;
}

void TCustomForm::DefocusControl(TControl* Control, bool Removing) {
    auto* win = qobject_cast<TWinControl*>(Control);
    if (!win) return;
    if (Removing && focusedControl_ && win->ContainsControl(focusedControl_))
        focusedControl_ = win->Parent() == this ? nullptr : win->Parent();
    if (activeControl_ && win->ContainsControl(activeControl_)) activeControl_ = nullptr;
}

void TCustomForm::CancelModeOfWindow(TControl* Sender) {
    if (ComponentState() & csDestroying) return;
    QPointer<TCustomForm> self(this);
    TControl* capture = TControl::CaptureControl();
    if (capture && capture != Sender && GetParentForm(capture) == this)
        capture->Perform(CM_CANCELMODE, 0, LPARAM(Sender));
    if (!self) return;
    TWinControl* active = activeControl_ ? activeControl_.data() : focusedControl_.data();
    if (active && active != capture && active != Sender) active->Perform(CM_CANCELMODE, 0, LPARAM(Sender));
    if (!self || !mdiClient_) return;
    for (TCustomForm* child : mdiClient_->Children())
        if (child) child->CancelModeOfWindow(Sender);
}

void TCustomForm::CancelModeFrom(TControl* Sender) {
    if (!Visible() || !Enabled()) return;
    TWinControl* active = activeControl_ ? activeControl_.data() : focusedControl_.data();
    if (active && active != TControl::CaptureControl()) active->Perform(CM_CANCELMODE, 0, LPARAM(Sender));
}

namespace {
// The action lists of the form and of the frames on it.
void CollectActionLists(const TComponent* Owner, QList<TCustomActionList*>& Lists) {
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        TComponent* c = Owner->Components(i);
        if (auto* list = qobject_cast<TCustomActionList*>(c))
            Lists.append(list);
        else if (qobject_cast<TCustomFrame*>(c))
            CollectActionLists(c, Lists);
    }
}
} // namespace

bool TCustomForm::IsShortCut(Word Key, TShiftState Shift) {
    if (OnShortCut) {
        TMessage message;
        message.Msg = WM_KEYDOWN;
        message.WParam = Key;
        message.LParam = int(Shift);
        bool handled = false;
        OnShortCut(message, handled);
        if (handled) return true;
    }
    const TShortCut shortCut = ::ShortCut(Key, Shift);
    if (shortCut == scNone) return false;
    QPointer<TCustomForm> self(this);
    if (menu_ && menu_->IsShortCut(shortCut)) return true;
    if (!self) return true;
    QList<TCustomActionList*> lists;
    CollectActionLists(this, lists);
    for (const QPointer<TCustomActionList> list : lists) {
        if (list && list->IsShortCut(shortCut)) return true;
        if (!self) return true;
    }
    // An MDI child's keys reach its MDI form's menu and actions too.
    if (formStyle_ == fsMDIChild)
        if (TCustomForm* parent = ApplicationMDIForm(); parent && parent != this)
            return parent->IsShortCut(Key, Shift);
    return false;
}

// ---- messages --------------------------------------------------------------------------------------

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); break;
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_SHOWWINDOW:
        if (!Message.WParam) CancelModeOfWindow(nullptr);
        TWinControl::Dispatch(Message);
        break;
    default: TWinControl::Dispatch(Message); break;
    }
}

void TCustomForm::CMDialogKey(TMessage& Message) {
    const auto shift = TShiftState(int(Message.LParam));
    switch (Message.WParam) {
    case VK_TAB:
        if (shift & (ssCtrl | ssAlt)) break;
        SelectNext(activeControl_, !(shift & ssShift), true);
        Message.Result = 1;
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (activeControl_ && activeControl_->Parent()) {
            activeControl_->Parent()->SelectNext(activeControl_,
                                                 Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
            Message.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TWinControl::CMDialogKey(Message);
}

void TCustomForm::WMClose(TMessage& Message) {
    // The form decides itself whether its window goes.
    if (Message.Event) Message.Event->ignore();
    Close();
}

void TCustomForm::WMActivate(TMessage& Message) {
    DefaultHandler(Message);
    if (Message.WParam) {
        // The active MDI child is the active form while its MDI form is the active window.
        TCustomForm* active = this;
        if (mdiClient_ && mdiClient_->Active()) active = mdiClient_->Active();
        if (Screen) {
            Screen->SetActiveForm(active);
            Screen->SetActiveControl(active->focusedControl_);
        }
        // The active MDI child keeps the focus it has.
        if (active == this && (!focusedControl_ || !focusedControl_->Focused())) FocusOnShow();
        Activate();
    } else {
        // The window that takes the activation may be the one a drop-down lives in: it says so.
        TControl* next = TControl::FindControl(QApplication::activeWindow());
        CancelModeOfWindow(next);
        Deactivate();
    }
}

// ---- closing ---------------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
    if (modalLoop_) {
        SetModalResult(CancelledModal);
        return;
    }
    if (!CloseQuery()) return;
    // An MDI child cannot hide: closing it minimizes it unless the form frees itself.
    TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
    DoClose(action);
    // Closing the main form ends the program, whatever else the action says.
    if (action != caNone && Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    }
}

void TCustomForm::Release() {
    QMetaObject::invokeMethod(this, [this] { Free(); }, Qt::QueuedConnection);
}

void TCustomForm::SetModalResult(TModalResult Value) {
    modalResult_ = Value;
    if (Value != 0 && modalLoop_) modalLoop_->exit();
}

bool TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) {
        modalResult_ = 0;
        return false;
    }
    if (action == caFree) Release();
    return true;
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modalLoop_) throw EInvalidOperation(QString::fromLatin1(ControlsConsts::SCannotShowModal));
    QPointer<TCustomForm> self(this);
    HandleNeeded();
    ControlWidget()->setWindowModality(Qt::ApplicationModal);
    modalResult_ = 0;
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    for (;;) {
        if (self && modalResult_ == 0 && Visible()) loop.exec();
        if (!self) return CancelledModal;
        // A handler that set the result back to mrNone (a button's OnClick after the button set it)
        // keeps the form open, as the result is looked at only once the message is handled.
        if (modalResult_ == 0 && Visible()) continue;
        if (!Visible() && modalResult_ == 0) modalResult_ = CancelledModal;
        bool closing = true;
        try {
            closing = CloseModal();
        } catch (...) {
            ApplicationHandleException(this);
            closing = false;
            modalResult_ = 0;
        }
        if (!self) return CancelledModal;
        if (closing || !Visible()) break;
    }
    modalLoop_ = nullptr;
    const TModalResult result = modalResult_ != 0 ? modalResult_ : CancelledModal;
    if (Visible()) Hide();
    if (QWidget* w = ControlWidget()) w->setWindowModality(Qt::NonModal);
    return result;
}
