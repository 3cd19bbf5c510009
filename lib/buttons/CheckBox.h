#pragma once
// TmoxCustomCheckBox and TmoxCheckBox: the framework's check box with the native styles the
// framework leaves out: the caption's alignment and layout, word wrap, a bitmap instead of the
// caption, and the push-like look (a push button that stays down while checked).
#include <memory>

#include "lib/buttons/ButtonStyle.h"
#include "vcl/StdCtrls.h"

class TmoxCustomCheckBox : public TCustomCheckBox {
    Q_OBJECT
public:
    explicit TmoxCustomCheckBox(TComponent* AOwner);
    ~TmoxCustomCheckBox() override;

    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    TButtonMode ButtonMode() const { return buttonMode_; }
    void SetButtonMode(TButtonMode Value);
    bool WordWrap() const { return TCustomCheckBox::WordWrap(); }
    void SetWordWrap(bool Value);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }

protected:
    void CreateParams(TCreateParams& Params) override;
    // The Qt button gets its painter once the framework has attached the window.
    void CreateWnd() override;
    void ApplyWidgetState() override;
    // The window takes the current style: restyled and repainted, keeping its state and the focus.
    void RecreateStyle();

private:
    std::unique_ptr<TBitmap> glyph_;
    TAlignment textAlignment_ = taLeftJustify;
    TTextLayout layout_ = tlCenter;
    TButtonMode buttonMode_ = bmDefault;
};

class TmoxCheckBox : public TmoxCustomCheckBox {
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
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(StdCtrls::TCheckBoxState State READ State WRITE SetState)
    MOX_DEFAULT(TextAlignment, taLeftJustify)
    MOX_DEFAULT(ButtonMode, bmDefault)
    MOX_DEFAULT(Layout, tlCenter)
    MOX_DEFAULT(WordWrap, False)
    MOX_DEFAULT(Alignment, taRightJustify)
    MOX_DEFAULT(AllowGrayed, False)
    MOX_DEFAULT(Checked, False)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(State, cbUnchecked)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxCheckBox(TComponent* AOwner) : TmoxCustomCheckBox(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
