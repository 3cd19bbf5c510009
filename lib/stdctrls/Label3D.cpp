// Text effects. The block is drawn on an off-screen image the size of the target rectangle: shadow,
// relief and main text one over the other, then the image goes onto the canvas. A transparent block
// is drawn on a clear image and laid over what is there, so antialiased edges blend with the
// parent instead of keeping a fringe of the background colour.
//
// The shadow takes room on its own side: a shadow to the left or upwards moves the text off the
// negative offset, and the measured block grows by the offset's size in both directions, so an
// auto-sized label never cuts its text or its shadow. The lines are laid out in the rectangle less
// that room.
#include "lib/stdctrls/Label3D.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// C++ % keeps the sign, so -90 gives -90 here and 270 after the correction; 450 gives 90.
int Normalized(int Degrees) {
    const int value = Degrees % 360;
    return value < 0 ? value + 360 : value;
}

// Rounding to the nearest, halves to even.
int Round(double Value) { return int(std::nearbyint(Value)); }

// Empty text still measures as one line with a space. Both CR LF and a lone CR break lines, so
// "a\r\nb\rc" gives three lines.
QStringList SplitLines(const String& Text) {
    if (Text.isEmpty()) return {QStringLiteral(" ")};
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

// What a block of lines measures and how it turns.
struct Block {
    QStringList lines;
    QList<int> widths;
    int lineH = 0;
    // tw is the widest line and th is all lines stacked, in pixels of the unrotated font.
    int tw = 0;
    int th = 0;
    int angle = 0;
    double s = 0;
    double c = 1;
    // The turned block's horizontal and vertical spans as signed values; at angle 0, bw = tw and
    // bh = -th.
    int bw = 0;
    int bh = 0;
};

Block Measure(const String& text, TFont* font, int angle) {
    Block b;
    b.lines = SplitLines(text);
    const QFontMetrics metrics(font->Handle());
    b.lineH = metrics.height();
    for (const QString& line : b.lines) {
        b.widths.append(metrics.horizontalAdvance(line));
        b.tw = std::max(b.tw, b.widths.last());
    }
    b.th = int(b.lines.size()) * b.lineH;
    // A font that cannot rotate measures as angle 0: s 0, c 1, bw = tw, bh = -th.
    if (font->CanRotate()) {
        b.angle = angle;
        const double radians = angle * M_PI / 180;
        b.s = std::sin(radians);
        b.c = std::cos(radians);
        b.bw = Round(b.tw * b.c + b.th * b.s);
        b.bh = Round(b.tw * b.s - b.th * b.c);
    } else {
        b.bw = b.tw;
        b.bh = -b.th;
    }
    return b;
}

// The top-left corner of line i of the unrotated text, relative to the block's origin, in a box of
// w by h.
TPoint LineOrigin(const Block& b, int i, int w, int h, TAlignment alignment, TTextLayout layout) {
    const double s = b.s, c = b.c;
    const int yi = i * b.lineH;
    const int lw = b.widths[i];
    // Where the layout puts the block vertically. At angle 0, tlCenter gives (h - th)/2 and
    // tlBottom gives h - th.
    const int v = layout == tlTop ? 0 : layout == tlCenter ? (h + b.bh) / 2 : h + b.bh;
    int dx = 0, dy = 0;
    switch (alignment) {
    case taLeftJustify:
        // Each line steps from the previous one by (lineH·s, lineH·c). At angle 0 line i starts at
        // x 0 and y i·lineH + v.
        dx = Round(yi * s) - (c < 0 ? Round(b.tw * c) : 0) - (s < 0 ? Round(b.th * s) : 0);
        dy = Round(yi * c) + v;
        break;
    case taRightJustify:
        // At angle 0 this reduces to w - tw + (tw - lw) = w - lw, so each line ends at the right
        // edge.
        dx = Round(yi * s) + (w - b.bw) + Round((b.tw - lw) * c) + (c < 0 ? Round(b.tw * c) : 0) +
             (s < 0 ? Round(b.th * s) : 0);
        dy = Round(yi * c) + v - Round((b.tw - lw) * s);
        break;
    case taCenter: {
        // At angle 0, k is 0 and dx = (w - tw)/2 + (tw - lw)/2. For w 100, tw 60 and lw 40 that is
        // 20 + 10 = 30, which equals (100 - 40)/2.
        const int k = layout == tlCenter ? Round((b.tw - lw) * s / 2) : Round((b.tw - lw) * s) / 2;
        dx = Round(yi * s) + (w - b.bw) / 2 + Round((b.tw - lw) * c / 2);
        dy = Round(yi * c) + v - k;
        break;
    }
    }
    // At angle 0 neither shift applies. At 90° a top-laid block moves down by tw and a bottom-laid
    // one moves up by tw.
    if (layout == tlTop)
        dy += (s > 0 ? Round(b.tw * s) : 0) - (c < 0 ? Round(b.th * c) : 0);
    else if (layout == tlBottom)
        dy += -(s > 0 ? Round(b.tw * s) : 0) + (c < 0 ? Round(b.th * c) : 0);
    return {dx, dy};
}

} // namespace

// Changes to the pen or the glyph raise the effects' own change event.
TTextEffects3D::TTextEffects3D() : pen_(std::make_unique<TPen>()), glyph_(std::make_unique<TBitmap>()) {
    pen_->OnChange = [this](TObject*) { Changed(); };
    glyph_->OnChange = [this](TObject*) { Changed(); };
}

TTextEffects3D::~TTextEffects3D() = default;

void TTextEffects3D::Changed() {
    if (OnChange) OnChange(this);
}

// Angles are normalized before the comparison, so setting 370 when the angle is 10 raises no
// change.
void TTextEffects3D::SetAngle(int Value) {
    Value = Normalized(Value);
    if (angle_ == Value) return;
    angle_ = Value;
    Changed();
}

void TTextEffects3D::SetShadowAngle(int Value) {
    Value = Normalized(Value);
    if (shadowAngle_ == Value) return;
    shadowAngle_ = Value;
    Changed();
}

void TTextEffects3D::SetShadowDepth(int Value) {
    if (shadowDepth_ == Value) return;
    shadowDepth_ = Value;
    Changed();
}

void TTextEffects3D::SetShadowColor(TColor Value) {
    if (shadowColor_ == Value) return;
    shadowColor_ = Value;
    Changed();
}

void TTextEffects3D::SetStyle(TTextStyle3D Value) {
    if (style_ == Value) return;
    style_ = Value;
    Changed();
}

void TTextEffects3D::SetOutline(bool Value) {
    if (outline_ == Value) return;
    outline_ = Value;
    Changed();
}

// Copies the values and raises a single change at the end, not one per property.
void TTextEffects3D::Assign(TPersistent* Source) {
    auto* source = qobject_cast<TTextEffects3D*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    angle_ = source->angle_;
    // The pen's own change event would raise ours once more.
    const TNotifyEvent penChange = std::exchange(pen_->OnChange, nullptr);
    pen_->Assign(source->pen_.get());
    pen_->OnChange = penChange;
    shadowAngle_ = source->shadowAngle_;
    shadowDepth_ = source->shadowDepth_;
    shadowColor_ = source->shadowColor_;
    style_ = source->style_;
    Changed();
}

// Screen y grows downward, so the sine is negated. Depth 3 at 0° gives (3, 0) and at 90° gives (0,
// -3). Depth 2 at 225° gives (-1, 1).
TPoint TTextEffects3D::ShadowOffset() const {
    if (shadowDepth_ == 0) return {0, 0};
    const double radians = shadowAngle_ * M_PI / 180;
    return {Round(std::cos(radians) * shadowDepth_), -Round(std::sin(radians) * shadowDepth_)};
}

void TTextEffects3D::Draw(TCanvas* Canvas, const String& Text, TRect& Rect, TFont* Font, TColor Color,
                          bool Enabled, bool Transparent, TAlignment Alignment, TTextLayout Layout,
                          bool CalcOnly) {
    if (!Font) return;
    // Measures with an unrotated copy of the font; the turn comes from Measure's sine and cosine
    // and, when drawing, from the orientation set below.
    TFont level;
    level.Assign(Font);
    level.SetOrientation(0);
    const Block b = Measure(Text, &level, angle_);
    const TPoint shadow = ShadowOffset();
    const int roomX = std::abs(shadow.X), roomY = std::abs(shadow.Y);

    // The bounding box of the turned block is worked out per quadrant, then grown by the shadow.
    // tw 50, th 20 at 0° with shadow (2, -2) gives (0, 0, 52, 22); at 90° right is th and bottom
    // is tw.
    if (CalcOnly) {
        const double s = b.s, c = b.c;
        int right, bottom;
        if (b.angle <= 90) {
            right = Round(b.tw * c + b.th * s);
            bottom = Round(b.tw * s + b.th * c);
        } else if (b.angle <= 180) {
            right = Round(-b.tw * c + b.th * s);
            bottom = Round(b.tw * s - b.th * c);
        } else if (b.angle <= 270) {
            right = Round(-b.tw * c - b.th * s);
            bottom = Round(-b.tw * s - b.th * c);
        } else {
            right = Round(b.tw * c - b.th * s);
            bottom = Round(-b.tw * s + b.th * c);
        }
        Rect = ::Rect(0, 0, right + roomX, bottom + roomY);
        return;
    }

    const int w = Rect.Width(), h = Rect.Height();
    // With no canvas or an empty rectangle nothing is drawn.
    if (!Canvas || w <= 0 || h <= 0) return;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Transparent ? QColor(Qt::transparent) : ColorToQColor(Color));
    TCanvas block;
    block.SetDevice(&image);
    block.Font()->Assign(Font);
    // Orientation is given in tenths of a degree.
    block.Font()->SetOrientation(b.angle * 10);
    block.Brush()->SetStyle(bsClear);

    // The text's origin: off a shadow to the left or upwards.
    const int ox = std::max(0, -shadow.X), oy = std::max(0, -shadow.Y);
    const int boxW = w - roomX, boxH = h - roomY;
    auto forEachLine = [&](int x, int y) {
        for (int i = 0; i < b.lines.size(); ++i) {
            const TPoint p = LineOrigin(b, i, boxW, boxH, Alignment, Layout);
            block.TextOut(x + p.X, y + p.Y, b.lines[i]);
        }
    };
    auto recordPath = [&](int x, int y) {
        block.BeginPath();
        forEachLine(x, y);
        block.EndPath();
    };
    // When outlined, the text is stroked with the effects' pen instead of filled. penColor
    // replaces only the pen's colour, which is how the shadow outline takes the shadow colour.
    auto drawText = [&](int x, int y, std::optional<TColor> penColor) {
        if (!outline_) {
            forEachLine(x, y);
            return;
        }
        recordPath(x, y);
        block.Pen()->Assign(pen_.get());
        if (penColor) block.Pen()->SetColor(*penColor);
        block.StrokePath();
    };

    // The shadow is drawn first so that it lies under the relief and the main text.
    if (shadow.X != 0 || shadow.Y != 0) {
        block.Font()->SetColor(shadowColor_);
        drawText(ox + shadow.X, oy + shadow.Y, shadowColor_);
    }
    // A disabled label always looks lowered. The highlight copy sits one pixel up-left for raised
    // text and one pixel down-right for lowered text.
    const TTextStyle3D style = Enabled ? style_ : tsLowered;
    if (style != tsNormal) {
        block.Font()->SetColor(clBtnHighlight);
        const int d = style == tsRaised ? -1 : 1;
        drawText(ox + d, oy + d, std::nullopt);
    }
    block.Font()->SetColor(Enabled ? Font->Color() : clBtnShadow);
    const int gw = glyph_->Width(), gh = glyph_->Height();
    // With a glyph the text becomes a clip path and the glyph is tiled over the whole image from
    // (0, 0). For w 100 and gw 32 the tiles start at x 0, 32, 64 and 96.
    if (glyph_->Empty() || gw <= 0 || gh <= 0) {
        drawText(ox, oy, std::nullopt);
    } else {
        recordPath(ox, oy);
        block.SelectClipPath(RGN_COPY);
        for (int x = 0; x < w; x += gw)
            for (int y = 0; y < h; y += gh)
                block.Draw(x, y, glyph_.get());
        block.ResetClip();
    }
    // Detaches the canvas so that the image is complete before it is put onto the target.
    block.SetDevice(nullptr);

    // A transparent image is blended by its alpha over what is there; an opaque one replaces the
    // rectangle.
    if (Transparent)
        Canvas->DrawImage(Rect.Left, Rect.Top, image);
    else
        Canvas->CopyImage(Rect, image, ::Rect(0, 0, w, h), cmSrcCopy);
}

TmoxCustomLabel::TmoxCustomLabel(TComponent* AOwner)
    : TCustomLabel(AOwner), effects_(std::make_unique<TTextEffects3D>()) {
    effects_->OnChange = [this](TObject*) { EffectsChanged(); };
    AdjustBounds();
}

TmoxCustomLabel::~TmoxCustomLabel() { effects_->OnChange = nullptr; }

// While the label is being read, changes are neither laid out nor repainted.
void TmoxCustomLabel::EffectsChanged() {
    if (ComponentState() & (csLoading | csReading)) return;
    AdjustBounds();
    Invalidate();
}

// Right-to-left reading swaps left and right; centred text stays centred.
TAlignment TmoxCustomLabel::ResolvedAlignment() const {
    if (!UseRightToLeftAlignment() || Alignment() == taCenter) return Alignment();
    return Alignment() == taLeftJustify ? taRightJustify : taLeftJustify;
}

void TmoxCustomLabel::DoDrawEffects(TRect& Rect, bool CalcOnly) {
    if (!effects_) return;
    effects_->Draw(Canvas(), GetLabelText(), Rect, Font(), Color(), Enabled(), Transparent(), ResolvedAlignment(),
                   Layout(), CalcOnly);
}

void TmoxCustomLabel::Paint() {
    TRect r = ClientRect();
    DoDrawEffects(r, false);
}

// Resizes the label to the measured block while keeping its anchored edge. Right-aligned, Left 10,
// Width 100 and a measured width of 60 give x 50. Centred vertically, Height 40 and a measured
// height of 20 move y down by 10.
void TmoxCustomLabel::AdjustBounds() {
    if (!effects_ || (ComponentState() & (csReading | csLoading)) || !AutoSize()) return;
    TRect r = ClientRect();
    DoDrawEffects(r, true);
    int x = Left();
    if (ResolvedAlignment() == taRightJustify) x += Width() - r.Right;
    int y = Top();
    if (Layout() == tlCenter)
        y += (Height() - r.Bottom) / 2;
    else if (Layout() == tlBottom)
        y += Height() - r.Bottom;
    SetBounds(x, y, r.Right, r.Bottom);
}

void TmoxCustomLabel::Resize() {
    TCustomLabel::Resize();
    Invalidate();
}

void TmoxCustomLabel::ApplyWidgetState() {
    TCustomLabel::ApplyWidgetState();
    // The accessible name follows the label text, both here and whenever the text changes.
    if (QWidget* widget = ControlWidget()) widget->setAccessibleName(GetLabelText());
}

void TmoxCustomLabel::CMTextChanged(TMessage& Message) {
    TCustomLabel::CMTextChanged(Message);
    if (QWidget* widget = ControlWidget()) widget->setAccessibleName(GetLabelText());
}
