#pragma once
// TDialogButton and TmoxDialogButtons: the button bar of the library's dialog forms: a borderless
// panel, at the bottom by default, owning exactly three push buttons (OK, Cancel, Help) that it
// lays out itself, right-aligned in a row or stacked in a column. A click sets the form's
// ModalResult from the button, then raises OnButtonClick, whose handler may set the form's
// ModalResult back to mrNone to keep a modal dialog open.
#include <QObject>
#include <functional>

#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace moxDialogButtons {
Q_NAMESPACE
enum TDialogButtonKind { dbkOk, dbkCancel, dbkHelp };
Q_ENUM_NS(TDialogButtonKind)
enum TDialogButtonOrientation { boHorizontal, boVertical };
Q_ENUM_NS(TDialogButtonOrientation)
} // namespace moxDialogButtons
using moxDialogButtons::TDialogButtonKind;
using enum moxDialogButtons::TDialogButtonKind;
using moxDialogButtons::TDialogButtonOrientation;
using enum moxDialogButtons::TDialogButtonOrientation;

using TDialogButtonClickEvent = std::function<void(TObject* Sender, TDialogButtonKind Kind)>;
Q_DECLARE_METATYPE(TDialogButtonClickEvent)

inline const String SDialogButtonOk = QStringLiteral("OK");
inline const String SDialogButtonCancel = QStringLiteral("Cancel");
inline const String SDialogButtonHelp = QStringLiteral("&Help");

class TmoxDialogButtons;

// One of the bar's buttons; its properties read and write the push button, and each is stored
// only where it differs from the kind's default.
class TDialogButton : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_STORED(Caption, IsCaptionStored)
    MOX_STORED(Default, IsDefaultStored)
    MOX_DEFAULT(Enabled, True)
    MOX_STORED(ModalResult, IsModalResultStored)
    MOX_STORED(Visible, IsVisibleStored)
public:
    TDialogButton(TmoxDialogButtons* Bar, TDialogButtonKind Kind);
    ~TDialogButton() override;

    TDialogButtonKind Kind() const { return kind_; }
    TButton* Button() const { return button_; }
    TmoxDialogButtons* Bar() const { return bar_; }

    String Caption() const;
    void SetCaption(const String& Value);
    bool Default() const;
    void SetDefault(bool Value);
    bool Enabled() const;
    void SetEnabled(bool Value);
    TModalResult ModalResult() const;
    void SetModalResult(TModalResult Value);
    // True exactly while the push button stands on the bar; hiding takes it off (no window, no
    // Enter or Esc), and the bar lays out again.
    bool Visible() const;
    void SetVisible(bool Value);

    // From another TDialogButton: Enabled, Default, ModalResult, Caption and Visible, in that
    // order; other sources are ignored.
    void Assign(TPersistent* Source) override;

    Q_INVOKABLE bool IsCaptionStored() const;
    Q_INVOKABLE bool IsDefaultStored() const;
    Q_INVOKABLE bool IsModalResultStored() const;
    Q_INVOKABLE bool IsVisibleStored() const;

private:
    TmoxDialogButtons* bar_;
    TButton* button_;
    TDialogButtonKind kind_;
};

class TmoxDialogButtons : public TCustomPanel {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_DRAG
    MOX_PUBLISH_BIDI
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_EVENT(TDialogButtonClickEvent, OnButtonClick)
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TDialogButton* ButtonOk READ ButtonOk WRITE SetButtonOk)
    Q_PROPERTY(TDialogButton* ButtonCancel READ ButtonCancel WRITE SetButtonCancel)
    Q_PROPERTY(TDialogButton* ButtonHelp READ ButtonHelp WRITE SetButtonHelp)
    Q_PROPERTY(moxDialogButtons::TDialogButtonOrientation ButtonOrientation READ ButtonOrientation WRITE
                   SetButtonOrientation)
    Q_PROPERTY(bool DockSite READ DockSite WRITE SetDockSite)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool UseDockManager READ UseDockManager WRITE SetUseDockManager)
    MOX_DEFAULT(Align, alBottom)
    MOX_DEFAULT(AutoSize, False)
    MOX_DEFAULT(BevelInner, bvNone)
    MOX_DEFAULT(BevelOuter, bvNone)
    MOX_DEFAULT(BevelWidth, 1)
    MOX_DEFAULT(BorderWidth, 0)
    MOX_DEFAULT(BorderStyle, bsNone)
    MOX_DEFAULT(ButtonOrientation, boHorizontal)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(DockSite, False)
    MOX_DEFAULT(FullRepaint, True)
    MOX_DEFAULT(Locked, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(UseDockManager, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxDialogButtons(TComponent* AOwner);
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
    ~TmoxDialogButtons() override;

    TDialogButton* ButtonOk() const { return buttons_[dbkOk]; }
    void SetButtonOk(TDialogButton* Value) { buttons_[dbkOk]->Assign(Value); }
    TDialogButton* ButtonCancel() const { return buttons_[dbkCancel]; }
    void SetButtonCancel(TDialogButton* Value) { buttons_[dbkCancel]->Assign(Value); }
    TDialogButton* ButtonHelp() const { return buttons_[dbkHelp]; }
    void SetButtonHelp(TDialogButton* Value) { buttons_[dbkHelp]->Assign(Value); }
    TDialogButton* Buttons(TDialogButtonKind Kind) const { return buttons_[Kind]; }
    TDialogButtonOrientation ButtonOrientation() const { return orientation_; }
    void SetButtonOrientation(TDialogButtonOrientation Value);

    // Row: from the right edge less 8, Help, Cancel, OK when visible, 8 apart, 6 from the top.
    // Column: from 12 down, OK, Cancel, Help when visible, at x 8, 11 apart. Each button keeps its
    // size. Nothing while the bar is still making its buttons.
    void LayoutButtons();
    void Loaded() override;

protected:
    // Raises OnButtonClick.
    virtual void DoButtonClick(TDialogButtonKind Kind);
    void CreateWnd() override;
    void Resize() override;

private:
    friend class TDialogButton;
    TDialogButton* buttons_[3] = {};
    TDialogButtonOrientation orientation_ = boHorizontal;
    bool creating_ = true;
};
