// The list box keeps its row height and horizontal extent from measured items: every item is
// measured when the window is made, the font changes or an image list is assigned; an added item
// is measured alone; a deleted item that was the widest or tallest lets the largest of the others
// take over. The measures are kept per item (ItemMeasures), so a deletion costs no new measuring.
#include "lib/listcombo/ListBox.h"

#include <utility>

#include "lib/listcombo/ItemImages_p.h"
#include "lib/listcombo/ItemLook_p.h"
#include "lib/listcombo/ItemMeasures_p.h"
#include "lib/listcombo/QuickSearch_p.h"

using mox::listcombo::ItemLook;
using Look = ItemLook<TmoxCustomListBox>;

TmoxCustomListBox::TmoxCustomListBox(TComponent* AOwner)
    : TCustomListBox(AOwner),
      images_(std::make_unique<mox::listcombo::ItemImages>(this, [this] { ImageListChanged(); })),
      measures_(std::make_unique<mox::listcombo::ItemMeasures>()) {
    // The hooks are Find, Choose, Reset and Expired, in that order. Find asks the window for the
    // first item starting with the prefix, searching from the top (WPARAM -1); it passes the
    // address of a copy of the prefix. Expired sends the WM_TIMER that WndProc hands to the
    // search.
    search_ = std::make_unique<mox::listcombo::QuickSearch>(mox::listcombo::QuickSearch::Hooks{
        [this](const String& Prefix) {
            String prefix = Prefix;
            return int(Perform(LB_FINDSTRING, WPARAM(-1), LPARAM(&prefix)));
        },
        [this](int Index) { ChooseFound(Index); }, [this] { ResetChoice(); },
        [this] { Perform(WM_TIMER, mox::listcombo::SearchTimerId); }});
}

TmoxCustomListBox::~TmoxCustomListBox() {
    SetImages(nullptr);
    SetStateImages(nullptr);
    DestroyHandle();
}

// ---- images and look -------------------------------------------------------------------------------

TCustomImageList* TmoxCustomListBox::Images() const {
    return images_->List(0);
}

TCustomImageList* TmoxCustomListBox::StateImages() const {
    return images_->List(1);
}

int TmoxCustomListBox::ImagesWidth() const {
    return images_->Width();
}

int TmoxCustomListBox::ImagesHeight() const {
    return images_->Height();
}

void TmoxCustomListBox::SetImageList(int Which, TCustomImageList* Value) {
    // Without a window, MeasureAll does nothing; CreateWnd measures every item later.
    if (!images_->Set(Which, Value)) return;
    MeasureAll();
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomListBox::ImageListChanged() {
    // A list whose images change only repaints; the stored measures are kept.
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomListBox::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Released returns true only when one of the held lists is the component being removed.
    if (!images_->Released(AComponent)) return;
    MeasureAll();
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomListBox::SetRowSelect(bool Value) {
    if (rowSelect_ == Value) return;
    rowSelect_ = Value;
    if (HandleAllocated()) Invalidate();
}

String TmoxCustomListBox::SearchText() const {
    return search_->Text();
}

int TmoxCustomListBox::GetImagesWidth() {
    const int width = ImagesWidth();
    // The 2 pixels separate the images from the text. For example, ImagesWidth 29 gives 31.
    return width > 0 ? width + 2 : 0;
}

int TmoxCustomListBox::GetItemIndent(int Index) {
    int indent = 0;
    if (OnGetItemIndent) OnGetItemIndent(this, Index, indent);
    return indent;
}

void TmoxCustomListBox::GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                                      int& ImageIndex, int& StateIndex, int& OverlayIndex) {
    // By default, item i shows image i and state image i, with no overlay.
    ImageIndex = Index;
    StateIndex = Index;
    OverlayIndex = -1;
    if (OnGetItemParams)
        OnGetItemParams(this, Index, State, AFont, Background, ImageIndex, StateIndex, OverlayIndex);
}

// ---- measuring -------------------------------------------------------------------------------------

int TmoxCustomListBox::MeasureItemHeight(int Index) {
    return Look::Measure(*this, Index).Height;
}

int TmoxCustomListBox::MeasureItemWidth(int Index) {
    return Look::Measure(*this, Index).Width;
}

void TmoxCustomListBox::MeasureAll() {
    if (!HandleAllocated()) return;
    measures_->Rebuild(Count(), [this](int Index) { return Look::Measure(*this, Index); });
    // The row height never falls below ItemHeight or the images. For example, ItemHeight 16,
    // images 20 tall and a tallest item of 18 give 20.
    maxItemHeight_ = std::max({ItemHeight(), ImagesHeight(), measures_->MaxHeight()});
    ApplyItemHeight();
    maxItemWidth_ = measures_->MaxWidth();
    ApplyExtent();
}

void TmoxCustomListBox::ApplyItemHeight() {
    // Variable rows are asked their heights again; fixed rows all take the largest.
    Perform(LB_SETITEMHEIGHT, 0, VariableHeight() ? ItemHeight() : maxItemHeight_);
}

void TmoxCustomListBox::ApplyExtent() {
    Perform(LB_SETHORIZONTALEXTENT, WPARAM(GetImagesWidth() + maxItemWidth_));
}

void TmoxCustomListBox::ItemAdded(int Index) {
    // Items added before the window exists are left to CreateWnd, which measures them all.
    if (!HandleAllocated() || !measures_->Valid()) return;
    const auto size = Look::Measure(*this, Index);
    measures_->Insert(Index, size);
    // Adding can only grow the extent and the row height; shrinking happens on deletion.
    if (size.Width > maxItemWidth_) {
        maxItemWidth_ = size.Width;
        ApplyExtent();
    }
    if (size.Height > maxItemHeight_) {
        maxItemHeight_ = size.Height;
        ApplyItemHeight();
    }
}

void TmoxCustomListBox::MeasureItem(int Index, int& Height) {
    // A negative Index leaves Height as it came.
    if (Index >= 0) Height = MeasureItemHeight(Index);
    TCustomListBox::MeasureItem(Index, Height);
}

// ---- the window and its messages -------------------------------------------------------------------

void TmoxCustomListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // Every item is drawn by the control, also in the standard style.
    if (!(Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) Params.Style |= LBS_OWNERDRAWFIXED;
}

void TmoxCustomListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    // Runs after the base class has made the window, because MeasureAll needs a handle.
    MeasureAll();
}

void TmoxCustomListBox::DestroyWnd() {
    // Once the table is invalid, item messages that arrive without a window leave it alone until
    // CreateWnd rebuilds it.
    measures_->Invalidate();
    TCustomListBox::DestroyWnd();
}

void TmoxCustomListBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFONT:
        TCustomListBox::WndProc(Message);
        // The font is applied first, so the items are measured in the new font.
        MeasureAll();
        return;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        TCustomListBox::WndProc(Message);
        // The result is the new item's index; a negative result means nothing was added.
        if (Message.Result >= 0) ItemAdded(int(Message.Result));
        return;
    case LB_DELETESTRING: {
        const int index = int(Message.WParam);
        if (!HandleAllocated() || !measures_->Valid() || index < 0 || index >= Count()) {
            TCustomListBox::WndProc(Message);
            return;
        }
        // The item is measured afresh while it still exists. Width >= max counts as widest even
        // when another item ties. For example, with two items 120 wide, MaxWidth stays 120 after
        // one is deleted, so the exchange finds no change and the extent is left alone.
        const auto size = Look::Measure(*this, index);
        const bool widest = size.Width >= maxItemWidth_;
        // Scrolls to the left edge before the widest item goes and the extent may shrink.
        if (widest) Perform(WM_HSCROLL, SB_LEFT);
        TCustomListBox::WndProc(Message);
        measures_->Delete(index);
        if (widest) {
            const int width = measures_->MaxWidth();
            if (width != std::exchange(maxItemWidth_, width)) ApplyExtent();
        }
        if (size.Height >= maxItemHeight_) {
            // Uses the same floor as MeasureAll, so the row height falls back at most to
            // ItemHeight or the images.
            const int height = std::max({ItemHeight(), ImagesHeight(), measures_->MaxHeight()});
            if (height != std::exchange(maxItemHeight_, height)) ApplyItemHeight();
        }
        return;
    }
    case LB_RESETCONTENT:
        if (HandleAllocated()) {
            // Runs before the base class empties the items. The table is cleared but stays valid,
            // so items added afterwards are still measured one by one.
            maxItemWidth_ = 0;
            ApplyExtent();
            Perform(WM_HSCROLL, SB_LEFT);
            // The same floor as measuring all items: an emptied list keeps its item height.
            maxItemHeight_ = std::max(ItemHeight(), ImagesHeight());
            ApplyItemHeight();
            measures_->Clear();
        }
        TCustomListBox::WndProc(Message);
        return;
    case WM_TIMER:
        search_->TimerFired(Message.WParam);
        // Breaks rather than returns, so the timer message still reaches the base class.
        break;
    default:
        break;
    }
    TCustomListBox::WndProc(Message);
}

// ---- drawing ---------------------------------------------------------------------------------------

void TmoxCustomListBox::CNDrawItem(TMessage& Message) {
    auto& item = *reinterpret_cast<TDrawItemStruct*>(Message.LParam);
    // Narrows rcItem before the base class passes it on to DrawItem, so the fill, highlight and
    // focus rectangle use the narrowed row.
    Look::NarrowToText(*this, item);
    TCustomListBox::CNDrawItem(Message);
}

void TmoxCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    Look::Draw(*this, Index, Rect, State);
}

void TmoxCustomListBox::DrawItemText(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Look::DrawText(*this, Index, Rect);
}

void TmoxCustomListBox::DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                       int OverlayIndex, TOwnerDrawState State) {
    (void)Index;
    // The focus blend on the image is used only when RowSelect is off.
    images_->Draw(Canvas(), Rect, ImageIndex, StateIndex, OverlayIndex, !rowSelect_ && (State & odFocused));
}

// ---- quick search ----------------------------------------------------------------------------------

void TmoxCustomListBox::KeyPress(Char& Key) {
    TCustomListBox::KeyPress(Key);
    // A key the base class has already consumed (set to null) is not searched; the search in turn
    // nulls a printable key it takes.
    if (!Key.isNull()) search_->KeyPress(Key, true);
}

void TmoxCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click forgets the typed prefix, so the next key starts a new search.
    search_->Clear();
    TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TmoxCustomListBox::ChooseFound(int Index) {
    SetItemIndex(Index);
    Click();
}

void TmoxCustomListBox::ResetChoice() {
    // Escape goes back to the first item. With no items, ItemIndex stays negative and no Click
    // follows.
    SetItemIndex(0);
    if (ItemIndex() >= 0) Click();
}
