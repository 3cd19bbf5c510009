// The window is made late: HandleNeeded makes the parent's window first, CreateParams gathers what
// the properties say and CreateWindowHandle makes the QWidget, after which every child gets its
// window (or, for a graphic control, its view widget) in turn, with csCreating set throughout.
// Children are laid out by alignment and anchors on every size change; keys and focus arrive as
// messages through the widget bridge, and a settings change reaches every child whatever the
// others do with it.
#include "vcl/controls/WinControl.h"

#include <QPointer>

#include <QKeyEvent>
#include <QWidget>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Errors.h"
#include "vcl/controls/ControlsConsts.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/sysutils/ScopeExit.h"
#include "vcl/windows/VirtualKeys.h"

// Adds nothing of its own: the window, the child lists and the flags start empty or at their field
// defaults, and no window exists until Handle or HandleNeeded asks for one.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Called before the children go: RemoveControl skips its CM_CONTROLCHANGE and Realign while
    // ComponentState has csDestroying, so the parent is not laid out again for each child it
    // loses.
    Destroying();
    while (!controls_.isEmpty()) {
        // Taken from the end and removed before Free, so the child's own destructor finds parent_
        // already null and does not call back into this list.
        TControl* child = controls_.last();
        RemoveControl(child);
        child->Free();
    }
    // The control leaves its own parent before its window goes; RemoveControl there also destroys
    // the handle, so the DestroyHandle below is then a no-op.
    if (parent_) parent_->RemoveControl(this);
    DestroyHandle();
}

// ---- children --------------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= controls_.size())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return controls_[Index];
}

void TWinControl::InsertControl(TControl* AControl) {
    // A null control or one that is already a child is ignored, so inserting twice never puts a
    // control in controls_ or tabList_ twice.
    if (!AControl || AControl->parent_ == this) return;
    if (AControl == this) throw EInvalidOperation(QString::fromLatin1(ControlsConsts::SControlParentSetToSelf));
    // Leaving the old parent first keeps a control in exactly one parent's lists.
    if (AControl->parent_) AControl->parent_->RemoveControl(AControl);
    AControl->parent_ = this;
    controls_.append(AControl);
    auto* win = qobject_cast<TWinControl*>(AControl);
    if (win) tabList_.append(win);
    // Each property the child takes from its parent is refreshed from this new parent by its own
    // message, before any window or layout work.
    if (AControl->parentFont_) AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->parentColor_) AControl->Perform(CM_PARENTCOLORCHANGED);
    if (AControl->parentShowHint_) AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    if (AControl->parentBiDiMode_) AControl->Perform(CM_PARENTBIDIMODECHANGED);
    if (win && win->parentCtl3D_) win->Perform(CM_PARENTCTL3DCHANGED);
    if (win && win->HandleAllocated()) {
        // A window made before the control had this parent moves in, or goes until it is needed.
        if (HandleAllocated() && !win->popup_) {
            win->ControlWidget()->setParent(ClientWidget());
            win->ApplyWidgetState();
        } else {
            win->DestroyHandle();
        }
    }
    // With no window here, the child waits: CreateHandle of this control later walks controls_ and
    // makes it together with the others.
    if (HandleAllocated()) {
        if (win) win->CreateHandle();
        else AControl->UpdateViewWidget();
    }
    AControl->UpdateAnchorRules();
    // LParam 1 marks an insertion; RemoveControl sends 0 for a removal.
    Perform(CM_CONTROLCHANGE, WPARAM(AControl), 1);
    AlignChildren(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || AControl->parent_ != this) return;
    // The form moves its focus off the control (or off anything inside it) before the control
    // leaves.
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(AControl, true);
    if (auto* win = qobject_cast<TWinControl*>(AControl)) {
        win->DestroyHandle();
        tabList_.removeAll(win);
    } else {
        AControl->ReleaseWidget();
    }
    controls_.removeAll(AControl);
    AControl->parent_ = nullptr;
    // While this control is being destroyed, neither the notification nor Realign runs, because
    // every child is removed in turn.
    if (!(ComponentState() & csDestroying)) {
        Perform(CM_CONTROLCHANGE, WPARAM(AControl), 0);
        Realign();
    }
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // Walks up from Control through the parents, so a null Control gives false and Control == this
    // gives true.
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const {
    // Searched from the end because later children lie above earlier ones where their bounds
    // overlap.
    for (int i = int(controls_.size()) - 1; i >= 0; --i) {
        TControl* c = controls_[i];
        if (c->Visible() && (AllowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), Pos)) return c;
    }
    return nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) const {
    for (TControl* c : controls_)
        if (c->Name().compare(ControlName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TWinControl::NotifyChildren(Cardinal Msg) {
    // Iterates a copy so a handler that inserts or removes children does not disturb the loop.
    const QList<TControl*> children = controls_;
    for (TControl* c : children) c->Perform(Msg);
}

void TWinControl::Broadcast(TMessage& Message) {
    const QList<TControl*> children = controls_;
    for (TControl* c : children) {
        // Skips a child that an earlier child's handler removed; the first non-zero Result ends
        // the broadcast.
        if (!controls_.contains(c)) continue;
        c->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

// ---- the window ------------------------------------------------------------------------------------

QWidget* TWinControl::Handle() {
    HandleNeeded();
    return widget_.data();
}

void TWinControl::HandleNeeded() {
    if (HandleAllocated()) return;
    // The parent's window comes first; making it also makes this control's window, as the parent's
    // CreateHandle walks its children, so the check is repeated before CreateHandle.
    if (parent_) parent_->HandleNeeded();
    if (!HandleAllocated()) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = Text();
    // A control without a parent gets no WS_CHILD bit; it becomes a window of its own.
    Params.Style = parent_ ? WS_CHILD | WS_CLIPSIBLINGS : 0;
    if (tabStop_) Params.Style |= WS_TABSTOP;
    if (Visible()) Params.Style |= WS_VISIBLE;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    // Null when there is no parent or the parent has no window yet; CreateWnd then treats a
    // parented control as a popup.
    Params.WndParent = parent_ && parent_->HandleAllocated() ? parent_->ClientWidget() : nullptr;
}

QWidget* TWinControl::CreateWindowHandle(const TCreateParams& Params) {
    // WndParent may be null here; CreateWnd sets the final parent. NoFocus is the default for a
    // plain container; descendants that wrap a Qt control make their own widget.
    auto* w = new QWidget(Params.WndParent);
    w->setAutoFillBackground(true);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    QWidget* w = CreateWindowHandle(params);
    // Example: a descendant that clears WndParent in CreateParams while parent_ is set gets popup_
    // true; a parentless form gets false.
    popup_ = parent_ && !params.WndParent;
    if (popup_) {
        // A window of the desktop while its parent is a control: it floats over the form, frameless,
        // and never takes the activation or the focus from it.
        if (w->parentWidget()) w->setParent(nullptr);
        w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->setFocusPolicy(Qt::NoFocus);
    } else if (params.WndParent && w->parentWidget() != params.WndParent) {
        w->setParent(params.WndParent);
    }
    AttachWidget(w);
}

void TWinControl::CreateHandle() {
    if (HandleAllocated()) return;
    // csCreating spans the window and every child's window; the ScopeExit clears it even when a
    // child's CreateHandle throws.
    SetControlState(ControlState() | csCreating);
    {
        const mox::sysutils::ScopeExit endCreating(
            [&] { SetControlState(ControlState() & ~TControlState(csCreating)); });
        CreateWnd();
        // A copy, so a child that changes the list while its window is made does not break the
        // loop.
        const QList<TControl*> children = controls_;
        for (TControl* c : children) {
            if (auto* win = qobject_cast<TWinControl*>(c)) win->CreateHandle();
            else c->UpdateViewWidget();
        }
    }
    // Visibility is applied once the whole subtree exists and csCreating is clear.
    ApplyVisibility();
}

void TWinControl::DestroyWnd() { ReleaseWidget(); }

void TWinControl::DestroyHandle() {
    if (!HandleAllocated()) return;
    // Children go first, so each window is released after all windows below it; csDestroyingHandle
    // marks the whole teardown.
    SetControlState(ControlState() | csDestroyingHandle);
    const QList<TControl*> children = controls_;
    for (TControl* c : children) {
        if (auto* win = qobject_cast<TWinControl*>(c)) win->DestroyHandle();
        else c->ReleaseWidget();
    }
    DestroyWnd();
    SetControlState(ControlState() & ~TControlState(csDestroyingHandle));
}

void TWinControl::RecreateWnd() {
    // A control that never had a window gets none here; otherwise HandleNeeded rebuilds it with
    // all its children.
    if (!HandleAllocated()) return;
    DestroyHandle();
    HandleNeeded();
}

// Qt's isVisible is false while any ancestor widget is hidden, so Showing follows the whole parent
// chain, not only Visible.
bool TWinControl::Showing() const { return widget_ && widget_->isVisible(); }

// A control without a parent shows when a plain Qt program has put its window into a widget of its
// own (a layout adopts it): the window then is no window of the desktop.
bool TWinControl::WidgetShouldShow() const {
    return Visible() && (parent_ != nullptr || (widget_ && !widget_->isWindow()));
}

void TWinControl::ApplyWidgetState() {
    if (widget_ && !widget_->isWindow() && Text() != widget_->windowTitle()) widget_->setWindowTitle(Text());
    // The attribute lives on the widget, so imDisable is applied again each time the widget state
    // is applied, as after a reparent in InsertControl.
    if (widget_ && imeMode_ == imDisable) widget_->setAttribute(Qt::WA_InputMethodEnabled, false);
    TControl::ApplyWidgetState();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::Invalidate() { TControl::Invalidate(); }

void TWinControl::Update() { TControl::Update(); }

void TWinControl::Loaded() {
    // The base finishes first; Realign then lays the children out with the bounds and alignments
    // read from the stream.
    TControl::Loaded();
    Realign();
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) const {
    // Only children that Root owns are reported.
    for (TControl* c : controls_)
        if (c->Owner() == Root) Proc(c);
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    // Example: one visible child at Left 10, Width 50 gives right 60; a client rect 0..100 that
    // AdjustClientRect shrinks to 4..96 adds a right inset of 4, and Width 104 against client
    // width 100 adds a border of 4, so NewWidth is 68. Child positions are client coordinates, so
    // the left inset is already inside right.
    int right = 0, bottom = 0;
    bool any = false;
    for (TControl* c : controls_) {
        if (!c->Visible()) continue;
        any = true;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    // With no visible child the size is left as it is.
    if (!any) return false;
    TRect client = ClientRect();
    TRect area = client;
    AdjustClientRect(area);
    NewWidth = right + (client.Right - area.Right) + (Width() - client.Width());
    NewHeight = bottom + (client.Bottom - area.Bottom) + (Height() - client.Height());
    return true;
}

// ---- messages --------------------------------------------------------------------------------------

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SYSCHAR: WMSysChar(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case WM_SETFOCUS: WMSetFocus(Message); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
    case CM_ENTER: CMEnter(Message); break;
    case CM_EXIT: CMExit(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CM_CHILDKEY: CMChildKey(Message); break;
    case CM_SHOWHINTCHANGED:
        // The control handles its own change first; then the children that inherit the setting
        // follow it.
        TControl::Dispatch(Message);
        NotifyChildren(CM_PARENTSHOWHINTCHANGED);
        break;
    case CM_BIDIMODECHANGED:
        TControl::Dispatch(Message);
        NotifyChildren(CM_PARENTBIDIMODECHANGED);
        break;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
        // Every child hears of the change, whatever the others answer.
        TControl::Dispatch(Message);
        // Guarded pointers, so a child freed by an earlier child's handler is skipped; unlike
        // Broadcast, no Result stops the loop.
        const QList<QPointer<TControl>> children(controls_.begin(), controls_.end());
        for (const QPointer<TControl>& c : children)
            if (c) c->Perform(Message.Msg, Message.WParam, Message.LParam);
        break;
    }
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); break;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(Message); break;
    default: TControl::Dispatch(Message); break;
    }
}

void TWinControl::WMSize(TMessage& Message) {
    // Children are laid out for the new size before the base handles the message.
    Realign();
    TControl::WMSize(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    // The form moves its focus away before the control disappears; the form itself is not
    // defocused from itself.
    if (!Visible())
        if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
    TControl::CMVisibleChanged(Message);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    if (!Enabled())
        if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    NotifyChildren(CM_PARENTCOLORCHANGED);
}

void TWinControl::SetCtl3D(bool Value) {
    // Setting Ctl3D always ends inheritance, even when the value does not change.
    parentCtl3D_ = false;
    if (ctl3D_ == Value) return;
    ctl3D_ = Value;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool Value) {
    if (parentCtl3D_ == Value) return;
    parentCtl3D_ = Value;
    // Turning inheritance off keeps the current value; turning it on pulls the parent's value at
    // once.
    if (Value && parent_) Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage& Message) {
    (void)Message;
    NotifyChildren(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage& Message) {
    (void)Message;
    // Stops when the value already matches the parent, so the change runs down the tree once and
    // ends.
    if (!parentCtl3D_ || !parent_ || ctl3D_ == parent_->ctl3D_) return;
    ctl3D_ = parent_->ctl3D_;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetImeMode(TImeMode Value) {
    if (imeMode_ == Value) return;
    // Read before the assignment: only leaving imDisable needs the window rebuilt.
    const bool wasDisabled = imeMode_ == imDisable;
    imeMode_ = Value;
    // Without a window only the field changes; ApplyWidgetState applies imDisable once the widget
    // state is applied.
    if (!HandleAllocated()) return;
    if (Value == imDisable) ControlWidget()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The window makes its own choice again.
    else if (wasDisabled) RecreateWnd();
}

void TWinControl::DockDrop(TDragDockObject* Source, int X, int Y) {
    if (OnDockDrop) OnDockDrop(this, Source, X, Y);
}

void TWinControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
    if (OnDockOver) OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
    if (OnGetSiteInfo) OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
    bool allow = true;
    // With no handler the undock is allowed.
    if (OnUnDock) OnUnDock(this, Client, NewTarget, allow);
    return allow;
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    // WM_SETFONT is sent only when a window exists; children with ParentFont follow in either
    // case.
    if (HandleAllocated()) Perform(WM_SETFONT);
    NotifyChildren(CM_PARENTFONTCHANGED);
}

// ---- focus -----------------------------------------------------------------------------------------

int TWinControl::TabOrder() const { return parent_ ? int(parent_->tabList_.indexOf(const_cast<TWinControl*>(this))) : -1; }

void TWinControl::SetTabOrder(int Value) {
    if (!parent_) return;
    QList<TWinControl*>& list = parent_->tabList_;
    const int current = int(list.indexOf(this));
    if (current < 0) return;
    // Example: in [A, B, C], B.SetTabOrder(5) gives target 2 and the list [A, C, B]; a negative
    // value also moves it to the end.
    const int target = Value < 0 || Value >= list.size() ? int(list.size()) - 1 : Value;
    list.move(current, target);
}

void TWinControl::SetTabStop(bool Value) {
    if (tabStop_ == Value) return;
    tabStop_ = Value;
    Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    // With no form only the control's own flags count; with one, every ancestor and the form
    // itself must be visible and enabled.
    if (!form) return Visible() && Enabled();
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return form->Visible() && form->Enabled();
}

bool TWinControl::Focused() const {
    if (!widget_) return false;
    // The focus widget of the widget's own top-level window, which Qt keeps while that window is
    // inactive, so Focused can stay true then.
    const QWidget* focus = widget_->window()->focusWidget();
    return focus && FindControl(focus) == this;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation(QString::fromLatin1(ControlsConsts::SCannotFocus));
    // Inside a form, the form decides and moves the focus; a form or a parentless control takes
    // the Qt focus directly, Handle making the window if needed.
    if (TCustomForm* form = GetParentForm(this); form && form != this) {
        form->FocusControl(this);
        return;
    }
    if (QWidget* w = Handle()) w->setFocus(Qt::OtherFocusReason);
}

void TWinControl::GetTabOrderList(QList<TWinControl*>& List) const {
    // Depth first: each child comes before its own descendants, so [P[X, Y], Q] yields P, X, Y, Q.
    for (TWinControl* c : tabList_) {
        List.append(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    QList<TWinControl*> list;
    GetTabOrderList(list);
    if (list.isEmpty()) return nullptr;
    const int count = int(list.size());
    int start = int(list.indexOf(CurControl));
    // An unknown or null CurControl starts just outside the ends: forward begins at index 0,
    // backward at the last entry.
    if (start < 0) start = GoForward ? count - 1 : 0;
    int i = start;
    // Visits each entry at most once. Example: [A, B, C], Cur B, forward tries C, then A, then
    // reaches B and skips it.
    for (int step = 0; step < count; ++step) {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[i];
        if (c == CurControl) continue;
        if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // When tab stops are ignored, only direct children of this control qualify.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

void TWinControl::SelectFirst() {
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
}

void TWinControl::WMSetFocus(TMessage& Message) {
    if (TCustomForm* form = GetParentForm(this)) {
        // Inside a form the form records the focused control and may refuse; then the default
        // handling is skipped.
        if (!form->SetFocusedControl(this)) return;
    } else {
        Perform(CM_ENTER);
    }
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
    // Default handling first; CM_EXIT is sent here only without a form.
    DefaultHandler(Message);
    if (!GetParentForm(this)) Perform(CM_EXIT);
}

void TWinControl::CMEnter(TMessage& Message) {
    (void)Message;
    DoEnter();
}

void TWinControl::CMExit(TMessage& Message) {
    (void)Message;
    DoExit();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---- keys ------------------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

namespace {
TCustomForm* PreviewForm(const TWinControl* control) {
    TCustomForm* form = GetParentForm(control);
    // A form previewing its own keys would see them twice, so the form itself gets no preview.
    return form && form != control && form->KeyPreview() ? form : nullptr;
}
} // namespace

bool TWinControl::DoKeyDown(Word& Key, TShiftState Shift) {
    if (TCustomForm* form = PreviewForm(this)) {
        // The form's handler may free this control; a freed control counts as swallowed and no
        // handler of it runs.
        QPointer<TWinControl> self(this);
        form->KeyDown(Key, Shift);
        if (Key == 0 || !self) return true;
    }
    // csNoStdEvents drops the control's own handlers but not the form's preview.
    if (!(ControlStyle() & csNoStdEvents)) KeyDown(Key, Shift);
    return Key == 0;
}

bool TWinControl::DoKeyPress(Char& Key) {
    if (TCustomForm* form = PreviewForm(this)) {
        QPointer<TWinControl> self(this);
        form->KeyPress(Key);
        if (Key.isNull() || !self) return true;
    }
    if (!(ControlStyle() & csNoStdEvents)) KeyPress(Key);
    return Key.isNull();
}

bool TWinControl::DoKeyUp(Word& Key, TShiftState Shift) {
    if (TCustomForm* form = PreviewForm(this)) {
        QPointer<TWinControl> self(this);
        form->KeyUp(Key, Shift);
        if (Key == 0 || !self) return true;
    }
    if (!(ControlStyle() & csNoStdEvents)) KeyUp(Key, Shift);
    return Key == 0;
}

void TWinControl::WMKeyDown(TMessage& Message) {
    Word key = Word(Message.WParam);
    // Guards DefaultHandler when a handler freed the control; the handler's changed key is written
    // back to WParam before it.
    QPointer<TWinControl> self(this);
    if (DoKeyDown(key, TShiftState(int(Message.LParam)))) {
        Message.WParam = 0;
        return;
    }
    if (!self) return;
    Message.WParam = key;
    DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message) { WMKeyDown(Message); }

void TWinControl::WMKeyUp(TMessage& Message) {
    Word key = Word(Message.WParam);
    QPointer<TWinControl> self(this);
    if (DoKeyUp(key, TShiftState(int(Message.LParam)))) {
        Message.WParam = 0;
        return;
    }
    if (!self) return;
    Message.WParam = key;
    DefaultHandler(Message);
}

namespace {
// The Qt key that types a character, for a key event rewritten by KeyPress.
int KeyOfChar(QChar c) {
    switch (c.unicode()) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    const QChar upper = c.toUpper();
    // Letters fold to upper case because Qt's key codes for ASCII letters and digits equal their
    // upper-case code points: 'a' gives Qt::Key_A; any non-ASCII character gives Key_unknown.
    return upper.unicode() < 0x80 ? int(upper.unicode()) : int(Qt::Key_unknown);
}
} // namespace

void TWinControl::WMChar(TMessage& Message) {
    // Kept unchanged for DefaultChar, which compares it with the key KeyPress leaves.
    const Char original(char16_t(Message.WParam));
    Char key = original;
    QPointer<TWinControl> self(this);
    if (DoKeyPress(key)) {
        Message.WParam = 0;
        return;
    }
    if (!self) return;
    Message.WParam = key.unicode();
    // A control that does not want characters lets the form try it as a dialog character; a
    // non-zero answer swallows it.
    if (!(Perform(WM_GETDLGCODE) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) {
        if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, key.unicode(), Message.LParam)) {
            Message.WParam = 0;
            return;
        }
        if (!self) return;
    }
    DefaultChar(Message, original);
}

void TWinControl::DefaultChar(TMessage& Message, Char Original) {
    const Char key(char16_t(Message.WParam));
    auto* event = dynamic_cast<QKeyEvent*>(Message.Event);
    // Only a changed character needs a new event; an unchanged one reaches the native control as
    // typed.
    if (event && key != Original) {
        QKeyEvent typed(event->type(), KeyOfChar(key), event->modifiers(), QString(key), event->isAutoRepeat(),
                        ushort(event->count()));
        TMessage rewritten = Message;
        rewritten.Event = &typed;
        DefaultHandler(rewritten);
        // The stack event lives through DefaultHandler; its acceptance is copied back so Qt's
        // delivery sees the native control's answer.
        event->setAccepted(typed.isAccepted());
        return;
    }
    DefaultHandler(Message);
}

void TWinControl::WMSysChar(TMessage& Message) {
    // Alt with a character chooses an accelerator; it never types the character.
    if (Message.WParam == VK_SPACE) return;
    // The form's answer, non-zero when it used the character.
    if (TCustomForm* form = GetParentForm(this)) Message.Result = form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
}

void TWinControl::WMGetDlgCode(TMessage& Message) {
    // A wrapped Qt control that takes text input wants characters and arrows.
    if (widget_ && widget_->testAttribute(Qt::WA_InputMethodEnabled))
        Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS;
    else
        Message.Result = 0;
}

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMChildKey(TMessage& Message) {
    // Passed up through each parent in turn; the ancestors' answer becomes this control's Result.
    if (parent_) Message.Result = parent_->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}
