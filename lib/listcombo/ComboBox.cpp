// The combo box measures its items as the list box does (all of them on window creation, font and
// image-list changes; an added item alone; the largest of the others after the widest or tallest
// is deleted), so that rows added after the window exists get their height too. It has no
// horizontal extent.
#include "lib/listcombo/ComboBox.h"

#include <utility>

#include "lib/listcombo/ItemImages_p.h"
#include "lib/listcombo/ItemLook_p.h"
#include "lib/listcombo/ItemMeasures_p.h"
#include "lib/listcombo/QuickSearch_p.h"

using Look = mox::listcombo::ItemLook<TmoxCustomComboBox>;

// The callback given to the images helper runs ImageListChanged, so a change inside an assigned
// image list repaints the control once it has a window.
TmoxCustomComboBox::TmoxCustomComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner),
      images_(std::make_unique<mox::listcombo::ItemImages>(this, [this] { ImageListChanged(); })),
      measures_(std::make_unique<mox::listcombo::ItemMeasures>()) {
    // The search hooks are, in order: find an item by prefix, choose a found item, reset the
    // choice, and restart the search timer.
    search_ = std::make_unique<mox::listcombo::QuickSearch>(mox::listcombo::QuickSearch::Hooks{
        [this](const String& Prefix) {
            // CB_FINDSTRING takes the string through LPARAM as an address, so the const Prefix is
            // copied into a local first; WPARAM -1 searches the whole list from its first item.
            String prefix = Prefix;
            return int(Perform(CB_FINDSTRING, WPARAM(-1), LPARAM(&prefix)));
        },
        [this](int Index) { ChooseFound(Index); }, [this] { ResetChoice(); },
        [this] { Perform(WM_TIMER, mox::listcombo::SearchTimerId); }});
}

TmoxCustomComboBox::~TmoxCustomComboBox() {
    // Both lists are released before the handle is destroyed, so each release still passes through
    // SetImageList with the window present.
    SetImages(nullptr);
    SetStateImages(nullptr);
    DestroyHandle();
}

// ---- images and look -------------------------------------------------------------------------------

TCustomImageList* TmoxCustomComboBox::Images() const {
    return images_->List(0);
}

TCustomImageList* TmoxCustomComboBox::StateImages() const {
    return images_->List(1);
}

int TmoxCustomComboBox::ImagesWidth() const {
    return images_->Width();
}

int TmoxCustomComboBox::ImagesHeight() const {
    return images_->Height();
}

void TmoxCustomComboBox::SetImageList(int Which, TCustomImageList* Value) {
    // Which is 0 for Images and 1 for StateImages, as the public setters pass. When Set reports no
    // change, nothing is remeasured or repainted.
    if (!images_->Set(Which, Value)) return;
    // Without a window MeasureAll returns at once; CreateWnd measures all items later.
    MeasureAll();
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomComboBox::ImageListChanged() {
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomComboBox::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Only the removal of a list that images_ holds leads to remeasuring.
    if (!images_->Released(AComponent)) return;
    MeasureAll();
    if (HandleAllocated()) Invalidate();
}

void TmoxCustomComboBox::SetRowSelect(bool Value) {
    if (rowSelect_ == Value) return;
    rowSelect_ = Value;
    if (HandleAllocated()) Invalidate();
}

String TmoxCustomComboBox::SearchText() const {
    return search_->Text();
}

void TmoxCustomComboBox::SetDropDownWidth(int Value) {
    // Zero is accepted and negatives are dropped. Before the window exists the value is only
    // stored; CreateWnd sends it.
    if (Value == dropDownWidth_ || Value < 0) return;
    dropDownWidth_ = Value;
    if (HandleAllocated()) Perform(CB_SETDROPPEDWIDTH, WPARAM(Value));
}

int TmoxCustomComboBox::GetImagesWidth() {
    const int width = ImagesWidth();
    // A 16-pixel image list gives 18, a 2-pixel gap included; no list gives 0, so the text is not
    // shifted.
    return width > 0 ? width + 2 : 0;
}

int TmoxCustomComboBox::GetItemIndent(int Index) {
    int indent = 0;
    if (OnGetItemIndent) OnGetItemIndent(this, Index, indent);
    return indent;
}

void TmoxCustomComboBox::GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                                       int& ImageIndex, int& StateIndex, int& OverlayIndex) {
    // By default item 3 draws image 3 and state image 3, with no overlay (-1); OnGetItemParams may
    // change any of them.
    ImageIndex = Index;
    StateIndex = Index;
    OverlayIndex = -1;
    if (OnGetItemParams)
        OnGetItemParams(this, Index, State, AFont, Background, ImageIndex, StateIndex, OverlayIndex);
}

int TmoxCustomComboBox::GetPaintCopyIndex() {
    return 0;
}

// ---- measuring -------------------------------------------------------------------------------------

int TmoxCustomComboBox::MeasureItemHeight(int Index) {
    return Look::Measure(*this, Index).Height;
}

int TmoxCustomComboBox::MeasureItemWidth(int Index) {
    return Look::Measure(*this, Index).Width;
}

void TmoxCustomComboBox::MeasureAll() {
    if (!HandleAllocated()) return;
    // Every item is measured afresh into the cache. This is the only place the whole cache is
    // rebuilt.
    measures_->Rebuild(Count(), [this](int Index) { return Look::Measure(*this, Index); });
    // The row height never falls below ItemHeight or the image height. For example, ItemHeight 16,
    // images 20 and a tallest measured item of 18 give 20.
    maxItemHeight_ = std::max({ItemHeight(), ImagesHeight(), measures_->MaxHeight()});
    ApplyItemHeight();
    maxItemWidth_ = measures_->MaxWidth();
}

void TmoxCustomComboBox::ApplyItemHeight() {
    // A variable-height box keeps ItemHeight here, since MeasureItem supplies each row's own
    // height; otherwise every row gets the tallest measure.
    Perform(CB_SETITEMHEIGHT, 0, VariableHeight() ? ItemHeight() : maxItemHeight_);
}

void TmoxCustomComboBox::ItemAdded(int Index) {
    // With no window, or with a cache invalidated by DestroyWnd, nothing is measured; the full
    // measure in CreateWnd covers the item.
    if (!HandleAllocated() || !measures_->Valid()) return;
    const auto size = Look::Measure(*this, Index);
    measures_->Insert(Index, size);
    maxItemWidth_ = std::max(maxItemWidth_, size.Width);
    // The height only grows here. With a maximum of 18, a new item of 22 raises it and resends it,
    // while one of 16 sends nothing.
    if (size.Height > maxItemHeight_) {
        maxItemHeight_ = size.Height;
        ApplyItemHeight();
    }
}

void TmoxCustomComboBox::MeasureItem(int Index, int& Height) {
    // A negative index keeps the height it came with; OnMeasureItem in the base can still change
    // it.
    if (Index >= 0) Height = MeasureItemHeight(Index);
    TCustomComboBox::MeasureItem(Index, Height);
}

// ---- the window and its messages -------------------------------------------------------------------

void TmoxCustomComboBox::CreateParams(TCreateParams& Params) {
    TCustomComboBox::CreateParams(Params);
    // An owner-draw style is forced when neither is set, so the items pass through DrawItem.
    if (!(Params.Style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) Params.Style |= CBS_OWNERDRAWFIXED;
}

void TmoxCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    MeasureAll();
    // Sent here because SetDropDownWidth only sends the value while a handle exists.
    Perform(CB_SETDROPPEDWIDTH, WPARAM(dropDownWidth_));
}

void TmoxCustomComboBox::DestroyWnd() {
    // After this, ItemAdded and the deletion path skip their incremental updates until MeasureAll
    // rebuilds the cache.
    measures_->Invalidate();
    TCustomComboBox::DestroyWnd();
}

void TmoxCustomComboBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFONT:
        TCustomComboBox::WndProc(Message);
        // A new font changes text sizes, so everything is remeasured after the base applies it.
        MeasureAll();
        return;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
        TCustomComboBox::WndProc(Message);
        // Result is the new item's index, or negative when the insertion failed.
        if (Message.Result >= 0) ItemAdded(int(Message.Result));
        return;
    case CB_DELETESTRING: {
        const int index = int(Message.WParam);
        // With no cache or an out-of-range index the message passes through unchanged.
        if (!HandleAllocated() || !measures_->Valid() || index < 0 || index >= Count()) {
            TCustomComboBox::WndProc(Message);
            return;
        }
        // The item is measured before the base deletes it, because afterwards it is gone.
        const auto size = Look::Measure(*this, index);
        // The test uses >=, so ties also recompute. With two items 120 wide, deleting one
        // recomputes the maximum and gets 120 again.
        const bool widest = size.Width >= maxItemWidth_;
        if (widest) Perform(WM_HSCROLL, SB_LEFT);
        TCustomComboBox::WndProc(Message);
        measures_->Delete(index);
        if (widest) maxItemWidth_ = measures_->MaxWidth();
        if (size.Height >= maxItemHeight_) {
            const int height = std::max({ItemHeight(), ImagesHeight(), measures_->MaxHeight()});
            // The same floors as MeasureAll apply. A maximum of 24 whose only 24-high item is
            // deleted, with others at 18, ItemHeight 16 and no images, becomes 18 and is resent;
            // an unchanged value sends nothing.
            if (height != std::exchange(maxItemHeight_, height)) ApplyItemHeight();
        }
        return;
    }
    case CB_RESETCONTENT:
        if (HandleAllocated()) {
            maxItemWidth_ = 0;
            Perform(WM_HSCROLL, SB_LEFT);
            // The same floor as measuring all items: an emptied list keeps its item height.
            maxItemHeight_ = std::max(ItemHeight(), ImagesHeight());
            ApplyItemHeight();
            measures_->Clear();
        }
        TCustomComboBox::WndProc(Message);
        return;
    case WM_HSCROLL:
        // For right-to-left alignment every scroll repaints the whole control.
        if (UseRightToLeftAlignment()) Invalidate();
        break;
    case WM_TIMER:
        // After the search sees its timer, the message still goes on to the base.
        search_->TimerFired(Message.WParam);
        break;
    default:
        break;
    }
    TCustomComboBox::WndProc(Message);
}

void TmoxCustomComboBox::DropDown() {
    TCustomComboBox::DropDown();
    // Cleared after the base's DropDown, so each drop starts as not cancelled.
    selectionCancelled_ = false;
}

void TmoxCustomComboBox::CNCommand(TMessage& Message) {
    switch (HiWordOf(Message.WParam)) {
    case CBN_CLOSEUP: {
        // Accept is false only when CBN_SELENDCANCEL set the flag since the last DropDown.
        bool accept = !selectionCancelled_;
        CloseUp(accept);
        break;
    }
    case CBN_SELENDCANCEL:
        selectionCancelled_ = true;
        break;
    default:
        break;
    }
    // Both notifications still reach the base.
    TCustomComboBox::CNCommand(Message);
}

void TmoxCustomComboBox::CloseUp(bool& Accept) {
    if (OnCloseUp) OnCloseUp(this, Accept);
}

// ---- drawing ---------------------------------------------------------------------------------------

void TmoxCustomComboBox::CNDrawItem(TMessage& Message) {
    auto& item = *reinterpret_cast<TDrawItemStruct*>(Message.LParam);
    // The draw structure is adjusted in place before the base reads it.
    Look::NarrowToText(*this, item);
    TCustomComboBox::CNDrawItem(Message);
}

void TmoxCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // While painting a copy of itself, the control draws the item GetPaintCopyIndex gives, not the
    // one asked for.
    if (ControlState() & csPaintCopy) Index = GetPaintCopyIndex();
    Look::Draw(*this, Index, Rect, State);
}

void TmoxCustomComboBox::DrawItemText(int Index, const TRect& Rect, TOwnerDrawState State) {
    // A handler replaces the default text drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Look::DrawText(*this, Index, Rect);
}

void TmoxCustomComboBox::DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                        int OverlayIndex, TOwnerDrawState State) {
    (void)Index;
    // The last flag is set only for a focused item while RowSelect is off.
    images_->Draw(Canvas(), Rect, ImageIndex, StateIndex, OverlayIndex, !rowSelect_ && (State & odFocused));
}

// ---- quick search ----------------------------------------------------------------------------------

void TmoxCustomComboBox::KeyPress(Char& Key) {
    TCustomComboBox::KeyPress(Key);
    // A key the base handler cleared takes no part in the search.
    if (Key.isNull()) return;
    const bool dropped = DroppedDown();
    // Escape closing the dropped list only cancels the choice.
    if (dropped && Key == QChar(27)) return;
    // The second argument is true while the list is dropped or when the combo has no edit.
    search_->KeyPress(Key, dropped || !HasEdit());
}

void TmoxCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click drops the prefix typed so far.
    search_->Clear();
    TCustomComboBox::MouseDown(Button, Shift, X, Y);
}

void TmoxCustomComboBox::ChooseFound(int Index) {
    SetItemIndex(Index);
    // Change is raised after the index is set, so handlers see the found item.
    Change();
}

void TmoxCustomComboBox::ResetChoice() {
    SetItemIndex(0);
    // An empty list leaves ItemIndex at -1, and then no change is reported.
    if (ItemIndex() >= 0) Change();
}

// ---- the owner-draw base ---------------------------------------------------------------------------

TmoxCustomOwnerDrawComboBox::TmoxCustomOwnerDrawComboBox(TComponent* AOwner) : TmoxCustomComboBox(AOwner) {
    // csDropDownList gives a choice with no edit.
    SetStyle(csDropDownList);
}
