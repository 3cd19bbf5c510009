#pragma once
// Text with 3-D effects: TTextEffects3D draws lines of text rotated by any angle, with a drop
// shadow, a raised or lowered relief, outlined glyphs or glyphs filled with a tiled bitmap;
// TmoxCustomLabel is a label that paints its caption only through such an object and sizes itself
// to the rotated, shadowed text; TmoxLabel publishes it.
#include <QObject>
#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace TextEffects3D {
Q_NAMESPACE
enum TTextStyle3D { tsNormal, tsRaised, tsLowered };
Q_ENUM_NS(TTextStyle3D)
} // namespace TextEffects3D
using TextEffects3D::TTextStyle3D;
using enum TextEffects3D::TTextStyle3D;

class TTextEffects3D : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(int ShadowAngle READ ShadowAngle WRITE SetShadowAngle)
    Q_PROPERTY(int ShadowDepth READ ShadowDepth WRITE SetShadowDepth)
    Q_PROPERTY(TColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(TextEffects3D::TTextStyle3D Style READ Style WRITE SetStyle)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(bool Outline READ Outline WRITE SetOutline)
    MOX_DEFAULT(Angle, 0)
    MOX_DEFAULT(ShadowAngle, 315)
    MOX_DEFAULT(ShadowDepth, 0)
    MOX_DEFAULT(ShadowColor, clBtnShadow)
    MOX_DEFAULT(Style, tsNormal)
    MOX_DEFAULT(Outline, False)
public:
    TTextEffects3D();
    ~TTextEffects3D() override;

    // Degrees counter-clockwise, stored as Value mod 360 in 0 to 359.
    int Angle() const { return angle_; }
    void SetAngle(int Value);
    // The pen of outlined glyphs; the setter copies.
    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* Value) { pen_->Assign(Value); }
    // Direction of the shadow, normalised like Angle: 0 right, 90 up, 315 right and down.
    int ShadowAngle() const { return shadowAngle_; }
    void SetShadowAngle(int Value);
    // Distance of the shadow in pixels; 0 draws none.
    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int Value);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor Value);
    TTextStyle3D Style() const { return style_; }
    void SetStyle(TTextStyle3D Value);
    // When not empty, the text is filled with this bitmap, tiled; the setter copies.
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }
    bool Outline() const { return outline_; }
    void SetOutline(bool Value);

    // Copies everything but Glyph and Outline from another TTextEffects3D and raises OnChange.
    void Assign(TPersistent* Source) override;

    // Paints Text into Rect on Canvas (Color the background, left out when Transparent), or with
    // CalcOnly only measures it: Rect becomes (0, 0, width, height) of the rotated block with the
    // room its shadow takes on either side.
    void Draw(TCanvas* Canvas, const String& Text, TRect& Rect, TFont* Font, TColor Color, bool Enabled,
              bool Transparent, TAlignment Alignment, TTextLayout Layout, bool CalcOnly);

    // The shadow's offset in pixels (y grows downwards).
    TPoint ShadowOffset() const;

    // Raised by every change, also of Pen and Glyph; set by the owner.
    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    int angle_ = 0;
    std::unique_ptr<TPen> pen_;
    int shadowAngle_ = 315;
    int shadowDepth_ = 0;
    TColor shadowColor_ = clBtnShadow;
    TTextStyle3D style_ = tsNormal;
    std::unique_ptr<TBitmap> glyph_;
    bool outline_ = false;
};

class TmoxCustomLabel : public TCustomLabel {
    Q_OBJECT
public:
    explicit TmoxCustomLabel(TComponent* AOwner);
    ~TmoxCustomLabel() override;

    TTextEffects3D* Effects() const { return effects_.get(); }
    void SetEffects(TTextEffects3D* Value) { effects_->Assign(Value); }

protected:
    void Paint() override;
    // Sizes the label to the effects' block (AutoSize), keeping the edge its alignment holds.
    void AdjustBounds() override;
    void Resize() override;
    // The widget carries the text as its accessible name.
    void ApplyWidgetState() override;
    void CMTextChanged(TMessage& Message) override;
    // Measures (CalcOnly) or paints the label text through Effects.
    virtual void DoDrawEffects(TRect& Rect, bool CalcOnly);

private:
    TAlignment ResolvedAlignment() const;
    void EffectsChanged();

    std::unique_ptr<TTextEffects3D> effects_;
};

class TmoxLabel : public TmoxCustomLabel {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TTextEffects3D* Effects READ Effects WRITE SetEffects)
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
    explicit TmoxLabel(TComponent* AOwner) : TmoxCustomLabel(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
