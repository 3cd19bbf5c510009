#pragma once
// TWinControl: a control with a window of its own (a QWidget, its Handle) that holds child controls,
// lays them out, takes the keyboard focus and receives keys.
#include <QList>
#include <Qt>

#include "vcl/controls/Control.h"

// What a windowed control asks of its window when it is made: the platform's style bits
// (WS_ constants below) and the window it belongs to.
struct TCreateParams {
    String Caption;
    unsigned Style = 0;
    unsigned ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    QWidget* WndParent = nullptr;
};

inline constexpr unsigned WS_POPUP = 0x80000000u;
inline constexpr unsigned WS_CHILD = 0x40000000u;
inline constexpr unsigned WS_VISIBLE = 0x10000000u;
inline constexpr unsigned WS_CLIPSIBLINGS = 0x04000000u;
inline constexpr unsigned WS_CLIPCHILDREN = 0x02000000u;
inline constexpr unsigned WS_CAPTION = 0x00C00000u;
inline constexpr unsigned WS_BORDER = 0x00800000u;
inline constexpr unsigned WS_THICKFRAME = 0x00040000u;
inline constexpr unsigned WS_TABSTOP = 0x00010000u;
inline constexpr unsigned WS_EX_TOPMOST = 0x00000008u;
inline constexpr unsigned WS_EX_TOOLWINDOW = 0x00000080u;
inline constexpr unsigned WS_EX_CLIENTEDGE = 0x00000200u;

class TWinControl : public TControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnEnter)
    MOX_EVENT(TNotifyEvent, OnExit)
    MOX_EVENT(TKeyEvent, OnKeyDown)
    MOX_EVENT(TKeyPressEvent, OnKeyPress)
    MOX_EVENT(TKeyEvent, OnKeyUp)
    // The events of a dock site. The framework has no docking of its own yet: they are kept,
    // stored in form resources and raised by the operations below for a descendant that docks.
    MOX_EVENT(TDockDropEvent, OnDockDrop)
    MOX_EVENT(TDockOverEvent, OnDockOver)
    MOX_EVENT(TGetSiteInfoEvent, OnGetSiteInfo)
    MOX_EVENT(TUnDockEvent, OnUnDock)
public:
    explicit TWinControl(TComponent* AOwner);
    // Frees the child controls first, then the window.
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    // Raises EListError for a bad index.
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // True for the control itself and every control inside it.
    bool ContainsControl(const TControl* Control) const;
    // The visible child at a client point (the topmost), or null.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled = false) const;
    // A child control by name, without regard to case.
    TControl* FindChildControl(const String& ControlName) const;

    // The window, made on first use together with the parents' windows.
    QWidget* Handle();
    bool HandleAllocated() const { return !widget_.isNull(); }
    void HandleNeeded();
    void DestroyHandle();
    void RecreateWnd();
    // The widget the children's widgets go in; the window unless a descendant has an inner area.
    virtual QWidget* ClientWidget() { return Handle(); }
    // Whether the window is a window of the desktop although the control has a parent: a
    // descendant asks for one by leaving CreateParams' WndParent empty. Its bounds are in screen
    // coordinates.
    bool IsPopupWindow() const { return popup_; }

    // Focus. TabOrder is the position among the parent's windowed children (-1 without a parent).
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool Value);
    virtual bool CanFocus() const;
    virtual bool Focused() const;
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when CanFocus is false.
    virtual void SetFocus();
    // The windowed descendants in the order Tab visits them.
    void GetTabOrderList(QList<TWinControl*>& List) const;
    // The next (or previous) control that can take the focus after CurControl, wrapping around.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    void SelectFirst();

    // Layout of the children.
    void DisableAlign();
    void EnableAlign();
    bool AlignDisabled() const { return alignLevel_ > 0; }
    void Realign();
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The area aligned children share; a descendant with a frame shrinks it.
    virtual void AdjustClientRect(TRect& Rect);
    // Where an alCustom child goes; the default leaves it where it is.
    virtual void CustomAlignPosition(TControl* Control, int& NewLeft, int& NewTop, int& NewWidth,
                                     int& NewHeight, TRect& AlignRect);

    // Sends the message to every child control until one answers with a result other than 0.
    void Broadcast(TMessage& Message);

    // The three-dimensional look of the control's border. Linux's styles draw their own borders:
    // the setting is kept, inherited through ParentCtl3D, announced (CM_CTL3DCHANGED) and stored,
    // with no visual effect of its own. Setting it turns ParentCtl3D off.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool Value);
    Q_INVOKABLE bool IsCtl3DStored() const { return !parentCtl3D_; }
    // The input method editor while the control has the focus. Here imDisable turns the input
    // method off for the control's window; the other modes and ImeName (the name of an input
    // method) are kept and stored only, as Linux's input-method framework is chosen by the user.
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode Value);
    TImeName ImeName() const { return imeName_; }
    void SetImeName(const TImeName& Value) { imeName_ = Value; }

    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool Value) { dockSite_ = Value; }
    bool UseDockManager() const { return useDockManager_; }
    void SetUseDockManager(bool Value) { useDockManager_ = Value; }

    bool Showing() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    void Update() override;

    // The keyboard: KeyDown, then KeyPress for the character the key types (none when KeyDown set
    // the key to 0, none for Alt combinations), then KeyUp. A form that previews keys sees each first.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    // The key steps with the form's preview; true when the key was swallowed (set to 0).
    bool DoKeyDown(Word& Key, TShiftState Shift);
    bool DoKeyPress(Char& Key);
    bool DoKeyUp(Word& Key, TShiftState Shift);

    void Loaded() override;
    // The child controls that Root owns, for the form writer.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) const override;

protected:
    virtual void CreateParams(TCreateParams& Params);
    // Makes the window (without parent); descendants that wrap a Qt control make it here.
    virtual QWidget* CreateWindowHandle(const TCreateParams& Params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void CreateHandle();

    virtual void DoEnter();
    virtual void DoExit();
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void ApplyWidgetState() override;
    bool WidgetShouldShow() const override;
    void Dispatch(TMessage& Message) override;

    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    // Lets the native control type the message's character; when KeyPress changed it from
    // Original, the native control gets a key event of the new character instead of the typed one.
    void DefaultChar(TMessage& Message, Char Original);
    virtual void WMSysKeyDown(TMessage& Message);
    virtual void WMSysChar(TMessage& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMChildKey(TMessage& Message);
    void WMSize(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    virtual void CMCtl3DChanged(TMessage& Message);
    virtual void CMParentCtl3DChanged(TMessage& Message);

    // Raise the dock-site events.
    virtual void DockDrop(TDragDockObject* Source, int X, int Y);
    virtual void DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock);
    virtual bool DoUnDock(TWinControl* NewTarget, TControl* Client);

private:
    friend class TControl;
    friend class mox::controls::WidgetBridge;
    void AlignChildren(TControl* AControl);
    void ApplyAnchors(TControl* Control, const TRect& ClientArea);
    void NotifyChildren(Cardinal Msg);

    QList<TControl*> controls_;
    QList<TWinControl*> tabList_;
    int alignLevel_ = 0;
    bool aligning_ = false;
    bool tabStop_ = false;
    bool dockSite_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    TImeMode imeMode_ = imDontCare;
    TImeName imeName_;
    bool useDockManager_ = false;
    bool popup_ = false;
};
