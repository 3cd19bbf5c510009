// The font families come from Qt's font database. Qt prints with the fonts it shows, so the
// printer's families are the outline (smoothly scalable) ones and no printer is needed to list them.
#include "lib/listcombo/FontComboBox.h"

#include <QFontDatabase>
#include <QSet>
#include <cstdint>

#include "vcl/sysutils/ScopeExit.h"

namespace {
// The platform's pitch-and-family byte of a family, as far as the list uses it.
int PitchAndFamilyOf(const QString& Family) {
    // A proportional family gets 1 and an outline family 4. For example, a scalable fixed-pitch
    // family gives 4, and a proportional bitmap family gives 1.
    int bits = 0;
    if (!QFontDatabase::isFixedPitch(Family)) bits |= TmoxCustomFontComboBox::VariablePitchBit;
    if (QFontDatabase::isSmoothlyScalable(Family)) bits |= TmoxCustomFontComboBox::TrueTypeBit;
    return bits;
}

bool Wanted(TFontTypes Types, int Bits) {
    // ftTrueType keeps families with bit 4 set, and ftFixedPitch keeps those without bit 1. ftAll,
    // and any other value, keeps every family.
    switch (Types) {
    case ftTrueType:
        return Bits & TmoxCustomFontComboBox::TrueTypeBit;
    case ftFixedPitch:
        return !(Bits & TmoxCustomFontComboBox::VariablePitchBit);
    case ftAll:
        break;
    }
    return true;
}
} // namespace

TmoxCustomFontComboBox::TmoxCustomFontComboBox(TComponent* AOwner)
    : TmoxCustomOwnerDrawComboBox(AOwner), glyph_(std::make_unique<TBitmap>()),
      selectedFont_(std::make_unique<TFont>()) {
    // The list is sorted, so item indices follow the family names, not the database order.
    SetSorted(true);
    glyph_->LoadFromResourceName("BMP_TRUETYPE");
}

TmoxCustomFontComboBox::~TmoxCustomFontComboBox() = default;

int TmoxCustomFontComboBox::PitchAndFamily(int Index) const {
    if (Index < 0 || Index >= Items()->Count()) return 0;
    // Each item's object pointer carries the bits as an integer, stored by BuildFontList; it is
    // never dereferenced.
    return int(reinterpret_cast<std::intptr_t>(Items()->Objects(Index)));
}

void TmoxCustomFontComboBox::BuildFontList() {
    // While the window is being made, the name is the one kept without it.
    const String name = creating_ ? savedName_ : FontName();
    Items()->BeginUpdate();
    // EndUpdate runs on every exit from this method, an exception included.
    const mox::sysutils::ScopeExit endUpdate([this] { Items()->EndUpdate(); });
    Items()->Clear();
    QSet<QString> listed;
    auto add = [&](const QString& Family, bool OutlineOnly) {
        // The set keeps fdBoth from listing a family twice across the two passes.
        if (listed.contains(Family)) return;
        const int bits = PitchAndFamilyOf(Family);
        // The printer pass lists outline families only.
        if (OutlineOnly && !(bits & TrueTypeBit)) return;
        if (!Wanted(fontTypes_, bits)) return;
        listed.insert(Family);
        Items()->AddObject(Family, reinterpret_cast<TObject*>(std::intptr_t(bits)));
    };
    const QStringList families = QFontDatabase::families();
    if (fontDevice_ == fdScreen || fontDevice_ == fdBoth)
        for (const QString& family : families)
            add(family, false);
    if (fontDevice_ == fdPrinter || fontDevice_ == fdBoth)
        for (const QString& family : families)
            add(family, true);
    // The earlier choice is chosen again, or none when that family is no longer listed.
    ChooseName(name);
}

void TmoxCustomFontComboBox::ChooseName(const String& Name) {
    int index = -1;
    // This is a first, exact and case-sensitive match. An empty name chooses nothing.
    for (int i = 0; !Name.isEmpty() && i < Items()->Count() && index < 0; ++i)
        if (Items()->Get(i) == Name) index = i;
    SetItemIndex(index);
}

// ---- properties ------------------------------------------------------------------------------------

void TmoxCustomFontComboBox::SetFontDevice(TFontDevice Value) {
    if (fontDevice_ == Value) return;
    fontDevice_ = Value;
    // Without a window the list is built in CreateWnd.
    if (HandleAllocated()) BuildFontList();
}

void TmoxCustomFontComboBox::SetFontTypes(TFontTypes Value) {
    if (fontTypes_ == Value) return;
    fontTypes_ = Value;
    if (HandleAllocated()) BuildFontList();
}

void TmoxCustomFontComboBox::SetShowStyle(TFontShowStyle Value) {
    if (showStyle_ == Value) return;
    showStyle_ = Value;
    // Only the drawing depends on ShowStyle, so a repaint is enough and the list is not rebuilt.
    Invalidate();
}

String TmoxCustomFontComboBox::FontName() const {
    if (!HandleAllocated()) return savedName_;
    const int index = ItemIndex();
    return index < 0 ? String() : Items()->Get(index);
}

void TmoxCustomFontComboBox::SetFontName(const String& Value) {
    if (!HandleAllocated()) {
        // The name is only kept here, and no OnChange is raised.
        savedName_ = Value;
        return;
    }
    ChooseName(Value);
    // Change is raised even when the name was not found and the choice became -1.
    Change();
}

TFont* TmoxCustomFontComboBox::SelectedFont() {
    // The same font object is filled again on each call, so an earlier pointer sees the new
    // values.
    selectedFont_->SetName(FontName());
    selectedFont_->SetStyle(fontStyle_);
    selectedFont_->SetSize(fontSize_);
    return selectedFont_.get();
}

// ---- the window ------------------------------------------------------------------------------------

void TmoxCustomFontComboBox::CreateWnd() {
    TmoxCustomOwnerDrawComboBox::CreateWnd();
    creating_ = true;
    // creating_ is reset on every exit, so it is set only while this BuildFontList runs.
    const mox::sysutils::ScopeExit created([this] { creating_ = false; });
    BuildFontList();
}

void TmoxCustomFontComboBox::DestroyWnd() {
    // The name is read before the base destroys the window and its selection, so a later CreateWnd
    // chooses it again.
    savedName_ = FontName();
    TmoxCustomOwnerDrawComboBox::DestroyWnd();
}

// ---- drawing ---------------------------------------------------------------------------------------

int TmoxCustomFontComboBox::GetImagesWidth() {
    // This always reserves the glyph width plus 2 pixels, even when no image list is assigned.
    return glyph_->Width() + 2;
}

void TmoxCustomFontComboBox::GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                                           int& ImageIndex, int& StateIndex, int& OverlayIndex) {
    // The family's own name is set before the base runs, so OnGetItemParams can still override it.
    if (showStyle_ == fssFontSample && Index >= 0 && Index < Items()->Count())
        AFont->SetName(Items()->Get(Index));
    TmoxCustomOwnerDrawComboBox::GetItemParams(Index, State, AFont, Background, ImageIndex, StateIndex,
                                               OverlayIndex);
}

void TmoxCustomFontComboBox::DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                            int OverlayIndex, TOwnerDrawState State) {
    TmoxCustomOwnerDrawComboBox::DrawItemImages(Index, Rect, ImageIndex, StateIndex, OverlayIndex, State);
    // Only outline families get the glyph, and an empty glyph draws nothing.
    if (!(PitchAndFamily(Index) & TrueTypeBit) || glyph_->Empty()) return;
    const int width = glyph_->Width();
    const int height = glyph_->Height();
    // The glyph is centred. For a 20x16 rectangle and a 12x12 glyph it starts 4 pixels in from the
    // left and 2 down from the top.
    const TRect place{Rect.Left + (Rect.Width() - width) / 2, Rect.Top + (Rect.Height() - height) / 2,
                      Rect.Left + (Rect.Width() - width) / 2 + width,
                      Rect.Top + (Rect.Height() - height) / 2 + height};
    TCanvas* canvas = Canvas();
    // Without RowSelect the glyph's square is first filled with the control's colour.
    if (!RowSelect()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(place);
    }
    canvas->DrawTransparent(place, glyph_->Image(), TRect{0, 0, width, height}, glyph_->TransparentColor());
}
