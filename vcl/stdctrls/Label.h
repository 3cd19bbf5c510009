#pragma once
// TCustomLabel and TLabel: a caption drawn on its parent, with an "&" accelerator that moves the
// focus to FocusControl. Descendants draw the text their own way by overriding DoDrawText or Paint.
#include <QPointer>

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/WinControl.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class TCustomLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);
    // Without it an "&" is drawn as a character and chooses nothing.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool Value);
    // A transparent label lets its parent show between the letters.
    bool Transparent() const { return !(ControlStyle() & csOpaque); }
    void SetTransparent(bool Value);
    // The control that the accelerator focuses; its removal clears the reference.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* Value);
    void SetAutoSize(bool Value) override;

    void Loaded() override;

protected:
    // The text the label shows: its caption.
    virtual String GetLabelText() const { return Caption(); }
    // Draws (or with DT_CALCRECT measures into Rect) the label text with the DT_ Flags.
    virtual void DoDrawText(TRect& Rect, unsigned Flags);
    void Paint() override;
    // Sizes the label to its text when AutoSize is on, keeping the edge its alignment holds.
    virtual void AdjustBounds();

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    virtual void CMDialogChar(TMessage& Message);

private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TWinControl* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(StdCtrls::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(AutoSize, True)
    MOX_DEFAULT(Layout, tlTop)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(ShowAccelChar, True)
    MOX_DEFAULT(Transparent, False)
    MOX_DEFAULT(WordWrap, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
    // A colour or font taken from the parent is not stored.
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
