#pragma once
// TCustomForm and TForm: a top-level window that holds controls, keeps the focused control, runs
// the dialog keys (Tab, arrows, default and cancel buttons), closes with a close query and a close
// action, and shows itself modally.
#include <QPointer>
#include <memory>

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Icon.h"
#include "vcl/menus/Menu.h"

class QEventLoop;
class QMdiArea;

namespace mox::forms {
class MDIClient;
} // namespace mox::forms

namespace CustomForms {
Q_NAMESPACE

enum TCloseAction { caNone, caHide, caFree, caMinimize };
Q_ENUM_NS(TCloseAction)

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TFormBorderStyle)

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
Q_ENUM_NS(TPosition)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

// An MDI form holds the MDI child forms in its client area; a stay-on-top form keeps above the
// other windows.
enum TFormStyle {
    fsNormal,
    fsMDIChild,
    fsMDIForm,
    fsStayOnTop
};
Q_ENUM_NS(TFormStyle)

} // namespace CustomForms
using CustomForms::TCloseAction;
using enum CustomForms::TCloseAction;
using CustomForms::TFormBorderStyle;
using enum CustomForms::TFormBorderStyle;
using CustomForms::TPosition;
using enum CustomForms::TPosition;
using CustomForms::TWindowState;
using enum CustomForms::TWindowState;
using CustomForms::TFormStyle;
using enum CustomForms::TFormStyle;

// The border style of other controls (an edit, a panel) takes bsNone and bsSingle of the same type.
using TBorderStyle = TFormBorderStyle;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
Q_DECLARE_METATYPE(TCloseEvent)
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
Q_DECLARE_METATYPE(TCloseQueryEvent)
// Msg is the key's WM_KEYDOWN message (WParam the virtual key, LParam the shift state).
using TShortCutEvent = std::function<void(TMessage& Msg, bool& Handled)>;
Q_DECLARE_METATYPE(TShortCutEvent)

class TCustomForm : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnActivate)
    MOX_EVENT(TNotifyEvent, OnDeactivate)
    MOX_EVENT(TNotifyEvent, OnCreate)
    MOX_EVENT(TNotifyEvent, OnDestroy)
    MOX_EVENT(TNotifyEvent, OnShow)
    MOX_EVENT(TNotifyEvent, OnHide)
    MOX_EVENT(TCloseEvent, OnClose)
    MOX_EVENT(TCloseQueryEvent, OnCloseQuery)
    MOX_EVENT(TShortCutEvent, OnShortCut)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Raises OnCreate; whoever creates a form calls it once the form is built (the application's
    // CreateForm; a program that makes a form with new). A form shown before that raises it first.
    // A form read as visible from its resource, and any MDI child, is shown then.
    virtual void AfterConstruction();
    // Raises OnDestroy while the form is whole.
    void BeforeDestruction() override;

    // The control that has the focus within the form, or null. Setting it to a control that cannot
    // take the focus raises EInvalidOperation; while loading it is only recorded.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* Control);
    TWinControl* FocusedControl() const { return focusedControl_; }
    // Moves the form's focus to Control: CM_EXIT goes to the controls left (innermost first), then
    // CM_ENTER to the controls entered (outermost first). When an exit raises, the focus stays
    // where it was and the exception goes on to the caller. True when the focus moved or was there.
    virtual bool SetFocusedControl(TWinControl* Control);
    // SetFocusedControl and then the window focus.
    void FocusControl(TWinControl* Control);
    // Forgets Control (and what it holds) as the active control; when Removing, also as the
    // focused control, which becomes its parent.
    void DefocusControl(TControl* Control, bool Removing);
    // Sends CM_CANCELMODE to the active control: the user pressed on Sender.
    void CancelModeFrom(TControl* Sender);
    // Sends CM_CANCELMODE to the control of this form that holds the mouse and to the active
    // control, and so on for an MDI form's children: the form's window was moved, sized, hidden or
    // deactivated, or the program lost the activation, so that drop-downs and drags end. Sender is
    // the control whose window takes over (the activated window's), or null.
    void CancelModeOfWindow(TControl* Sender);

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool Value) { keyPreview_ = Value; }
    // A key down as a shortcut: OnShortCut, then the menu's items, then the actions of the form's
    // action lists (an MDI child's key then goes to its MDI form); true when one took it.
    virtual bool IsShortCut(Word Key, TShiftState Shift);

    // Whether the form is the active window (for an MDI child: the active child of its MDI form).
    bool Active() const;
    void SetVisible(bool Value) override;
    bool WidgetShouldShow() const override { return Visible(); }
    // Shows the form and brings it to the front.
    void Show();
    void Hide() { SetVisible(false); }

    // Close: OnCloseQuery may refuse; OnClose chooses what happens (caHide by default): caNone
    // nothing, caHide hides, caMinimize minimizes, caFree frees the form once the current event is
    // done. A modal form only ends its ShowModal with mrCancel.
    void Close();
    virtual bool CloseQuery();
    // Frees the form after the events being delivered now.
    void Release();
    // Shows the form modally and runs a nested event loop until ModalResult is set (or the form is
    // closed or hidden), then hides the form and returns ModalResult. Raises EInvalidOperation
    // "Cannot make a visible window modal" for a form already shown.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult Value);
    bool Modal() const { return modalLoop_ != nullptr; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle Value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition Value) { position_ = Value; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The form's style; a change on a form with a window makes the window again. An MDI child
    // lives in the client area of the application's MDI form (the main form when it is one, else
    // the first MDI form made): its Left and Top are relative to that area. Making the window of
    // an MDI child without an MDI form raises EInvalidOperation.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle Value);
    // The main menu shown as the form's menu bar, above the client area. An MDI child shows none:
    // the MDI form's bar stays.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* Value);
    // The item of the main menu under which an MDI form lists its open children.
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* Value);
    TIcon* Icon() const { return icon_.get(); }
    void SetIcon(TIcon* Value) { icon_->Assign(Value); }
    String HelpFile() const { return helpFile_; }
    void SetHelpFile(const String& Value) { helpFile_ = Value; }
    // Kept for the form resources: the form's design resolution and the font height it was laid out
    // with; forms are not rescaled.
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool Value) { oldCreateOrder_ = Value; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int Value) { pixelsPerInch_ = Value; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int Value) { textHeight_ = Value; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool Value) { scaled_ = Value; }

    // The MDI children of an MDI form, the active one first; none for other forms. MDIChildren
    // raises EListError for a bad index.
    int MDIChildCount() const;
    TCustomForm* MDIChildren(int Index) const;
    TCustomForm* ActiveMDIChild() const;
    void Tile();
    void Cascade();
    // Lines the minimized children up along the bottom of the client area.
    void ArrangeIcons();
    // Activates the next (previous) child.
    void Next();
    void Previous();
    // The MDI form's client area; null for other forms and before the window is made.
    QMdiArea* ClientHandle() const;
    // The MDI form an MDI child goes into: the main form when it is an MDI form, else the first.
    static TCustomForm* ApplicationMDIForm();

    // An MDI child's client area is inside its frame, a form with a menu bar's below the bar.
    TRect ClientRect() const override;
    void SetClientSize(int AWidth, int AHeight) override;
    QWidget* ClientWidget() override;
    void Loaded() override;

protected:
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);

    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void WidgetGeometryChanged(const TRect& Bounds) override;
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);

private:
    friend class mox::forms::MDIClient;
    void ApplyWindowFlags();
    void ApplyFixedSize();
    // Whether the window shows the menu bar, and the bar's height.
    bool ShowsMenuBar() const;
    int MenuBarHeight() const;
    // Places the menu bar and the client widget in the window.
    void LayOutFrame();
    void ApplyIcon();
    // Whether the window is there and not hidden.
    bool WindowShown() const;
    void PlaceOnScreen();
    void FocusOnShow();
    bool FixedSize() const;
    // The end of a modal loop: close query and close action; false keeps the form open.
    bool CloseModal();

    QPointer<TWinControl> activeControl_;
    QPointer<TWinControl> focusedControl_;
    bool keyPreview_ = false;
    bool created_ = false;
    bool settingVisible_ = false;
    bool destroyed_ = false;
    bool showing_ = false;
    TModalResult modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    TFormStyle formStyle_ = fsNormal;
    TMainMenu* menu_ = nullptr;
    TMenuItem* windowMenu_ = nullptr;
    std::unique_ptr<TIcon> icon_;
    String helpFile_;
    bool oldCreateOrder_ = false;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool scaled_ = true;
    // The client size the resource asked for, given again once the menu bar is known.
    bool clientSizeRead_ = false;
    TSize clientSizeReadValue_{};
    // The widget the controls go in when it is not the window itself (below a menu bar, inside an
    // MDI child's frame), the menu bar shown, and the MDI client of an MDI form.
    QPointer<QWidget> client_;
    QPointer<QMenuBar> shownBar_;
    std::unique_ptr<mox::forms::MDIClient> mdiClient_;
};

// The form that publishes the form's properties for the form resources.
class TForm : public TCustomForm {
    Q_OBJECT
    Q_PROPERTY(TWinControl* ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(CustomForms::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(QString HelpFile READ HelpFile WRITE SetHelpFile)
    Q_PROPERTY(TIcon* Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE SetOldCreateOrder)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(CustomForms::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Scaled READ Scaled WRITE SetScaled)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TMenuItem* WindowMenu READ WindowMenu WRITE SetWindowMenu)
    Q_PROPERTY(CustomForms::TWindowState WindowState READ WindowState WRITE SetWindowState)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AutoSize, False)
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(BorderStyle, bsSizeable)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Ctl3D, True)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(FormStyle, fsNormal)
    MOX_DEFAULT(HelpFile, "")
    MOX_DEFAULT(KeyPreview, False)
    MOX_DEFAULT(OldCreateOrder, False)
    MOX_DEFAULT(ParentFont, False)
    MOX_DEFAULT(Position, poDesigned)
    MOX_DEFAULT(Scaled, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(Visible, False)
    MOX_DEFAULT(WindowState, wsNormal)
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};
