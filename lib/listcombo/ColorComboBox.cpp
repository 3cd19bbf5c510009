// The colour combo keeps the chosen entry (not only its colour) across rebuilding its list and
// recreating its window: "Black" and "Default" may have the same colour, and choosing again by
// colour would turn one into the other.
#include "lib/listcombo/ColorComboBox.h"

#include <QApplication>
#include <QStyle>
#include <cstdint>

#include "vcl/sysutils/ScopeExit.h"

namespace {
// Width in pixels of the swatch column when names are shown. GetImagesWidth reserves it, and
// DrawSwatch cuts the swatch to the row's left edge plus this width.
constexpr int SwatchWidth = 20;

// Puts an entry number into the item's object slot. The pointer only carries the number, and
// EntryOf casts it back. For example, entry 9 (Red) is stored as the pointer value 9.
TObject* EntryObject(int Entry) {
    return reinterpret_cast<TObject*>(std::intptr_t(Entry));
}
} // namespace

TmoxCustomColorComboBox::TmoxCustomColorComboBox(TComponent* AOwner)
    : TmoxCustomOwnerDrawComboBox(AOwner), names_(std::make_unique<TmoxColorNames>()),
      customColors_(std::make_unique<TStringList>()) {
    // A renamed entry shows at once only if there is a window to rebuild. Without a window,
    // CreateWnd builds the list from the current names later.
    names_->OnChange = [this](TObject*) {
        if (HandleAllocated()) BuildColorList();
    };
}

TmoxCustomColorComboBox::~TmoxCustomColorComboBox() {
    // The handler captures this, so clearing it stops a later change of names_ from calling
    // BuildColorList on a combo that is being destroyed.
    names_->OnChange = nullptr;
}

// Gives -1 for any index outside the items, which includes ItemIndex -1 when nothing is chosen.
int TmoxCustomColorComboBox::EntryOf(int Index) const {
    if (Index < 0 || Index >= Items()->Count()) return -1;
    return int(reinterpret_cast<std::intptr_t>(Items()->Objects(Index)));
}

// Default (43), no entry (-1) and numbers past the table all give DefaultColor, and Custom (42)
// gives CustomColor. Other entries take the table colour, so entry 0 gives clBlack.
TColor TmoxCustomColorComboBox::ItemColor(int Index) const {
    const int entry = EntryOf(Index);
    if (entry < 0 || entry == TmoxColorNames::DefaultEntry || entry >= TmoxColorNames::Count)
        return defaultColor_;
    if (entry == TmoxColorNames::CustomEntry) return customColor_;
    return TmoxColorNames::EntryColor(entry);
}

// ---- properties ------------------------------------------------------------------------------------

void TmoxCustomColorComboBox::SetOptions(TColorListOptions Value) {
    // An unchanged value causes no rebuild, so the choice and OnChange stay untouched.
    if (options_ == Value) return;
    options_ = Value;
    if (HandleAllocated()) BuildColorList();
}

void TmoxCustomColorComboBox::SetCustomColor(TColor Value) {
    customColor_ = Value;
    Invalidate();
}

void TmoxCustomColorComboBox::SetDefaultColor(TColor Value) {
    defaultColor_ = Value;
    Invalidate();
}

// The two setters call each other only towards a valid state. Turning names off turns RowSelect
// on, and turning RowSelect off turns names on, so each call chain stops after one step.
void TmoxCustomColorComboBox::SetShowColorNames(bool Value) {
    showColorNames_ = Value;
    if (!Value) SetRowSelect(true);
    Invalidate();
}

void TmoxCustomColorComboBox::SetRowSelect(bool Value) {
    TmoxCustomOwnerDrawComboBox::SetRowSelect(Value);
    if (!Value) SetShowColorNames(true);
}

// Without a window there are no items, so the kept colour is the answer.
TColor TmoxCustomColorComboBox::SelectedColor() const {
    if (!HandleAllocated()) return savedColor_;
    return ItemColor(ItemIndex());
}

void TmoxCustomColorComboBox::SetSelectedColor(TColor Value) {
    if (!HandleAllocated()) {
        savedColor_ = Value;
        // A colour alone does not name an entry, so the next build chooses by colour.
        savedEntry_ = -1;
        return;
    }
    Choose(-1, Value);
}

// Chooses the item of Entry when it is listed, else the first item of Color; an unlisted colour
// becomes CustomColor on "Custom..." when that is listed, else nothing is chosen.
void TmoxCustomColorComboBox::Choose(int Entry, TColor Color) {
    // The entry search runs only for Entry >= 0, and the colour search takes the first match. With
    // the default Options and DefaultColor clBlack, SetSelectedColor(clBlack) finds "Default" at
    // index 0 before "Black" at index 1.
    int index = -1;
    for (int i = 0; Entry >= 0 && i < Items()->Count() && index < 0; ++i)
        if (EntryOf(i) == Entry) index = i;
    for (int i = 0; index < 0 && i < Items()->Count(); ++i)
        if (ItemColor(i) == Color) index = i;
    // "Custom..." is taken to be the last item because BuildColorList adds it last. The count
    // check keeps an empty list at index -1.
    if (index < 0 && (options_ & cloCustom) && Items()->Count() > 0) {
        customColor_ = Color;
        index = Items()->Count() - 1;
    }
    SetItemIndex(index);
    // Called on every choice, including each rebuild, even when the chosen item stays the same.
    Change();
}

void TmoxCustomColorComboBox::BuildColorList() {
    // While the window is being made, the choice is the one kept without it.
    const bool live = HandleAllocated() && !creating_;
    // Both values are read before Clear, because clearing the items loses ItemIndex.
    const int entry = live ? EntryOf(ItemIndex()) : savedEntry_;
    const TColor color = live ? SelectedColor() : savedColor_;
    Items()->BeginUpdate();
    // Ends the update even when a later step throws.
    const mox::sysutils::ScopeExit endUpdate([this] { Items()->EndUpdate(); });
    Items()->Clear();
    auto add = [this](int Entry) { Items()->AddObject(names_->Names(Entry), EntryObject(Entry)); };
    // Items are added in this order: Default, entries 0–15, entries 16–40, then Custom, which
    // gives at most 43 items. Entry 41 ("None") is never listed.
    if (options_ & cloDefault) add(TmoxColorNames::DefaultEntry);
    if (options_ & cloStandard)
        for (int i = 0; i < 16; ++i)
            add(i);
    if (options_ & cloSystem)
        for (int i = 16; i <= 40; ++i)
            add(i);
    if (options_ & cloCustom) add(TmoxColorNames::CustomEntry);
    Choose(entry, color);
}

// ---- the window ------------------------------------------------------------------------------------

void TmoxCustomColorComboBox::CreateWnd() {
    // The base class is called first so that the handle exists. creating_ then makes
    // BuildColorList use the kept choice instead of the new, empty window's ItemIndex of -1.
    TmoxCustomOwnerDrawComboBox::CreateWnd();
    creating_ = true;
    const mox::sysutils::ScopeExit created([this] { creating_ = false; });
    BuildColorList();
}

void TmoxCustomColorComboBox::DestroyWnd() {
    // Both values are kept before the base class destroys the items, so the next CreateWnd finds
    // the same entry.
    savedColor_ = SelectedColor();
    savedEntry_ = EntryOf(ItemIndex());
    TmoxCustomOwnerDrawComboBox::DestroyWnd();
}

// ---- drawing ---------------------------------------------------------------------------------------

int TmoxCustomColorComboBox::GetImagesWidth() {
    // Without names, the swatch fills the wider of the combo and its drop-down, which leaves no
    // text column.
    return showColorNames_ ? SwatchWidth : std::max(Width(), DropDownWidth());
}

void TmoxCustomColorComboBox::DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                             int OverlayIndex, TOwnerDrawState State) {
    TmoxCustomOwnerDrawComboBox::DrawItemImages(Index, Rect, ImageIndex, StateIndex, OverlayIndex, State);
    DrawSwatch(Index, Rect, State);
}

void TmoxCustomColorComboBox::DrawSwatch(int Index, const TRect& Rect, TOwnerDrawState State) {
    TCanvas* canvas = Canvas();
    // A row chosen under RowSelect gets a CaptionText frame. Every other row gets a BtnShadow
    // frame.
    const bool chosenRow = RowSelect() && (State & odSelected);
    const TColor frame = chosenRow ? clCaptionText : clBtnShadow;
    const bool rightToLeft = UseRightToLeftAlignment();
    TRect swatch = Rect;
    if (showColorNames_) {
        swatch.Right = swatch.Left + SwatchWidth;
    } else {
        // Without names, the swatch runs to the client width minus the scroll bar and 4 pixels, or
        // from x = 2 when right-to-left.
        const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (rightToLeft)
            swatch.Left = 2;
        else
            swatch.Right = ClientWidth() - (scrollBar + 4);
        const bool custom = (options_ & cloCustom) && Index == Items()->Count() - 1;
        // The Custom row gives up 17 pixels for three 2-pixel dots at x+1, x+6 and x+11. With
        // ClientWidth 120 and a 16-pixel bar, Right = 100 becomes 83, and the dots are drawn at
        // 84, 89 and 94.
        if (custom) {
            int x = 0;
            if (rightToLeft) {
                x = swatch.Left;
                swatch.Left = 19;
            } else {
                swatch.Right -= 17;
                x = swatch.Right;
            }
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(chosenRow ? TColor(clHighlightText) : canvas->Font()->Color());
            for (int dot : {1, 6, 11})
                canvas->FillRect(TRect{x + dot, Rect.Bottom - 5, x + dot + 2, Rect.Bottom - 3});
        }
    }
    // There is a 2-pixel margin, a 1-pixel frame, and the item's colour inside the frame.
    swatch = TRect{swatch.Left + 2, swatch.Top + 2, swatch.Right - 2, swatch.Bottom - 2};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(frame);
    canvas->FrameRect(swatch);
    swatch = TRect{swatch.Left + 1, swatch.Top + 1, swatch.Right - 1, swatch.Bottom - 1};
    canvas->Brush()->SetColor(ItemColor(Index));
    canvas->FillRect(swatch);
}

// ---- the custom colour -----------------------------------------------------------------------------

void TmoxCustomColorComboBox::CloseUp(bool& Accept) {
    // Only an accepted close on the last item with cloCustom opens the dialog. Cancelling it
    // changes nothing, and the base CloseUp runs in every case.
    if ((options_ & cloCustom) && Accept && ItemIndex() >= 0 && ItemIndex() == Items()->Count() - 1) {
        TColorDialog dialog(nullptr);
        dialog.SetCustomColors(customColors_.get());
        dialog.SetColor(customColor_);
        dialog.SetOptions(dialogOptions_);
        if (dialog.Execute()) {
            customColors_->Assign(dialog.CustomColors());
            // The item stays on Custom, so SelectedColor now reports the new colour.
            SetCustomColor(dialog.Color());
        }
    }
    TmoxCustomOwnerDrawComboBox::CloseUp(Accept);
}
