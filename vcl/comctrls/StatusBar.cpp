/*
 * Draws a status bar itself rather than wrapping a Qt widget. The panels live in a TStatusPanels
 * collection whose Update repaints the bar. Paint fills the client area, then draws either the
 * simple text across the bar or each panel in the rectangle PanelRect lays out from the widths,
 * and finally the size grip. With AutoHint, a TApplicationEvents listener held by the bar passes
 * each application hint to DoHint, which writes it into the simple text or the first panel.
 */
#include "vcl/comctrls/StatusBar.h"

#include <QPainter>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/forms/ApplicationEvents.h"
#include "vcl/graphics/Gdi.h"

namespace {
const bool registered = (RegisterClasses<TStatusBar, TStatusPanel>(), true);
}

// ---- panels ----------------------------------------------------------------------------------------

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::Assign(TPersistent* Source) {
    if (auto* panel = qobject_cast<TStatusPanel*>(Source)) {
        alignment_ = panel->alignment_;
        bevel_ = panel->bevel_;
        style_ = panel->style_;
        text_ = panel->text_;
        width_ = panel->width_;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

String TStatusPanel::GetDisplayName() const {
    // A panel with empty text is listed under the base class's name instead.
    return text_.isEmpty() ? TCollectionItem::GetDisplayName() : text_;
}

void TStatusPanel::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    if (bevel_ == Value) return;
    bevel_ = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    Changed(false);
}

void TStatusPanel::SetText(const String& Value) {
    if (text_ == Value) return;
    text_ = Value;
    Changed(false);
}

void TStatusPanel::SetWidth(int Value) {
    // Negative widths are stored as 0, so -5 becomes 0.
    Value = std::max(0, Value);
    if (width_ == Value) return;
    width_ = Value;
    // Width is the only setter that passes true to Changed; a new width also moves every panel to
    // its right, because PanelRect sums the widths before it.
    Changed(true);
}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TOwnedCollection(StatusBar, TCollectionItemClass::Of<TStatusPanel>()), statusBar_(StatusBar) {}

void TStatusPanels::Update(TCollectionItem* Item) {
    (void)Item;
    // The item is ignored and the whole bar is repainted, since one panel's width shifts the
    // others.
    statusBar_->Invalidate();
}

// ---- the bar ---------------------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), panels_(std::make_unique<TStatusPanels>(this)) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque | csReplicatable);
    SetColor(clBtnFace);
    // Gives the bar a default height of 19 and a width of 200; alBottom then docks it along the
    // parent's bottom edge.
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
    // Drops the hint listener first, while the bar that its OnHint lambda captures is still whole.
    hintEvents_.reset();
}

void TStatusBar::SetSimplePanel(bool Value) {
    if (simplePanel_ == Value) return;
    simplePanel_ = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
    if (simpleText_ == Value) return;
    simpleText_ = Value;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
    if (sizeGrip_ == Value) return;
    sizeGrip_ = Value;
    Invalidate();
}

void TStatusBar::SetAutoHint(bool Value) {
    if (autoHint_ == Value) return;
    autoHint_ = Value;
    if (!Value) {
        // Destroying the listener stops any further hints from reaching DoHint.
        hintEvents_.reset();
        return;
    }
    // A listener of its own, owned by no one, so that it is never written with the form.
    hintEvents_ = std::make_unique<TApplicationEvents>(nullptr);
    // The listener is held in hintEvents_, so it never outlives the bar whose this it captures.
    hintEvents_->OnHint = [this](TObject*) { DoHint(); };
}

void TStatusBar::DoHint() {
    if (OnHint) {
        OnHint(this);
        return;
    }
    // Without an Application object the hint is empty, which clears the panel.
    const String hint = Application ? GetLongHint(Application->Hint()) : String();
    // Uses the same rule as Paint: with no panels, or with SimplePanel set, the simple text is the
    // one shown.
    if (simplePanel_ || panels_->Count() == 0)
        SetSimpleText(hint);
    else
        panels_->Items(0)->SetText(hint);
}

// Panels sit side by side from x = 0, each as wide as its Width. With widths 50, 80 and 60 on a
// bar 300 wide, index 1 spans 50 to 130. The last panel spans 130 to 300, and std::max keeps its
// right edge from falling left of its left edge when the bar is narrower than the panels. The top
// is 2 pixels down.
TRect TStatusBar::PanelRect(int Index) const {
    int left = 0;
    for (int i = 0; i < Index && i < panels_->Count(); ++i)
        left += panels_->Items(i)->Width();
    const bool last = Index == panels_->Count() - 1;
    const int right = last ? std::max(left, Width()) : left + panels_->Items(Index)->Width();
    return Rect(left, 2, right, Height());
}

void TStatusBar::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    // The last panel and the size grip depend on the width, so a resize repaints everything.
    Invalidate();
}

void TStatusBar::DrawText(const String& Text, TRect Rect, TAlignment Alignment) {
    TCanvas* canvas = Canvas();
    // Leaves a 2-pixel margin on each side, and the clear brush keeps the text from painting over
    // the bevel.
    InflateRect(Rect, -2, 0);
    canvas->Brush()->SetStyle(bsClear);
    const unsigned align = Alignment == taLeftJustify    ? DT_LEFT
                           : Alignment == taRightJustify ? DT_RIGHT
                                                         : DT_CENTER;
    // Draws one line, vertically centred, with '&' shown as it is and an ellipsis when the text
    // does not fit.
    canvas->DrawText(Text, Rect, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TStatusBar::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    canvas->Font()->Assign(Font());
    if (simplePanel_ || panels_->Count() == 0) {
        DrawText(simpleText_, Rect(0, 2, Width(), Height()), taLeftJustify);
    } else {
        for (int i = 0; i < panels_->Count(); ++i) {
            TStatusPanel* panel = panels_->Items(i);
            TRect r = PanelRect(i);
            if (panel->Bevel() != pbNone)
                canvas->DrawEdge(r, panel->Bevel() == pbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                                 BF_RECT | BF_ADJUST);
            if (panel->Style() == psOwnerDraw)
                DrawPanel(panel, r);
            else
                DrawText(panel->Text(), r, panel->Alignment());
        }
    }
    // The size grip: diagonal ridges in the bottom-right corner.
    if (sizeGrip_) {
        const int w = Width(), h = Height();
        const QColor light = ColorToQColor(clBtnHighlight), shadow = ColorToQColor(clBtnShadow);
        canvas->WithPainter([&](QPainter& p) {
            // d takes the values 3, 7 and 11, giving three ridges. Each ridge is two shadow
            // diagonals with a highlight diagonal just outside them, and all of them run from the
            // bottom edge to the right edge.
            for (int d = 3; d <= 11; d += 4) {
                p.setPen(shadow);
                p.drawLine(w - d, h - 1, w - 1, h - d);
                p.drawLine(w - d + 1, h - 1, w - 1, h - d + 1);
                p.setPen(light);
                p.drawLine(w - d - 1, h - 1, w - 1, h - d - 1);
            }
        });
    }
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
    if (OnDrawPanel) OnDrawPanel(this, Panel, Rect);
}
