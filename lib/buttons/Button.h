#pragma once
// TmoxButton: the framework's push button with the native styles the framework leaves out: the
// caption's horizontal alignment and vertical layout, word wrap over several lines and a bitmap
// shown instead of the caption.
#include <memory>

#include "lib/buttons/ButtonStyle.h"
#include "vcl/StdCtrls.h"

class TmoxButton : public TButton {
    Q_OBJECT
    Q_PROPERTY(AlignmentTypes::TAlignment TextAlignment READ TextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(StdCtrls::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(TextAlignment, taCenter)
    MOX_DEFAULT(Layout, tlCenter)
    MOX_DEFAULT(WordWrap, False)
public:
    explicit TmoxButton(TComponent* AOwner);
    ~TmoxButton() override;

    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return TButton::WordWrap(); }
    void SetWordWrap(bool Value);
    // Not empty: the bitmap shows instead of the caption. The setter copies with Assign.
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }

protected:
    void CreateParams(TCreateParams& Params) override;
    // The Qt button gets its painter once the framework has attached the window.
    void CreateWnd() override;
    // The window takes the current style: restyled and repainted, keeping its state and the focus.
    void RecreateStyle();

private:
    std::unique_ptr<TBitmap> glyph_;
    TAlignment textAlignment_ = taCenter;
    TTextLayout layout_ = tlCenter;
};
