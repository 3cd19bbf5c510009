#pragma once
// TmoxCustomRadioButton and TmoxRadioButton: a radio button on the framework's button control with
// its own checked state and the native styles the framework leaves out (caption alignment and
// layout, word wrap, a bitmap instead of the caption, the push-like look). Checking one unchecks
// the library's radio buttons beside it on the same parent (not the framework's); a click only ever
// checks; the caption's accelerator focuses it without checking it.
#include <memory>

#include "lib/buttons/ButtonStyle.h"
#include "vcl/StdCtrls.h"

class TmoxCustomRadioButton : public TButtonControl {
    Q_OBJECT
public:
    explicit TmoxCustomRadioButton(TComponent* AOwner);
    ~TmoxCustomRadioButton() override;

    bool Checked() const { return checked_; }
    // Nothing when unchanged. Otherwise the checked one becomes the tab stop; checking unchecks the
    // other library radio buttons on the parent, sends CM_CHANGED and, unless clicks are disabled,
    // raises OnClick.
    void SetChecked(bool Value) override;
    // The side of the caption: taLeftJustify puts it left of the button (swapped right to left).
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight Value);
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    TButtonMode ButtonMode() const { return buttonMode_; }
    void SetButtonMode(TButtonMode Value);
    bool WordWrap() const { return TButtonControl::WordWrap(); }
    void SetWordWrap(bool Value);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }
    // How child controls align: taRightJustify, or right to left the mirror of Alignment.
    TAlignment GetControlsAlignment() const;

protected:
    bool GetChecked() const override { return checked_; }
    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    // The Qt button gets its painter once the framework has attached the window.
    void CreateWnd() override;
    void ApplyWidgetState() override;
    void CNCommand(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    // The window takes the current style: restyled and repainted, keeping its state and the focus.
    void RecreateStyle();

private:
    std::unique_ptr<TBitmap> glyph_;
    bool checked_ = false;
    TLeftRight alignment_ = taRightJustify;
    TAlignment textAlignment_ = taLeftJustify;
    TTextLayout layout_ = tlCenter;
    TButtonMode buttonMode_ = bmDefault;
};

class TmoxRadioButton : public TmoxCustomRadioButton {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(AlignmentTypes::TAlignment TextAlignment READ TextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(moxButtons::TButtonMode ButtonMode READ ButtonMode WRITE SetButtonMode)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(StdCtrls::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    MOX_DEFAULT(TextAlignment, taLeftJustify)
    MOX_DEFAULT(ButtonMode, bmDefault)
    MOX_DEFAULT(Layout, tlCenter)
    MOX_DEFAULT(WordWrap, False)
    MOX_DEFAULT(Alignment, taRightJustify)
    MOX_DEFAULT(Checked, False)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(TabStop, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxRadioButton(TComponent* AOwner) : TmoxCustomRadioButton(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
