/*
 * Implements the radio group. Items is a string list whose OnChange rebuilds the buttons: one
 * TGroupButton per line, with caption and check taken from ItemIndex, then laid out in columns. A
 * user click goes from the button's CNCommand to SetChecked to its OnClick, then to ButtonClick,
 * which records the index and raises the group's Changed and Click. updating_ blocks that path
 * while UpdateButtons sets the checks. While loading, ItemIndex and item changes are only stored,
 * and Loaded builds the buttons.
 */
#include "vcl/stdctrls/RadioGroup.h"

#include <QFontMetrics>
#include <QPointer>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/sysutils/ScopeExit.h"

// ---- TGroupButton ----------------------------------------------------------------------------------

TGroupButton::TGroupButton(TCustomRadioGroup* Group) : TRadioButton(Group), group_(Group) {
    // Buttons start hidden until ArrangeButtons places them.
    SetVisible(false);
    SetEnabled(Group->Enabled());
    SetParentShowHint(false);
    OnClick = [this](TObject*) { group_->ButtonClick(this); };
    SetParent(Group);
}

void TGroupButton::CNCommand(TMessage& Message) {
    // A click that arrives while one is still being handled is ignored.
    if (inClick_) return;
    inClick_ = true;
    QPointer<TGroupButton> self(this);
    try {
        // A click is carried out only when the group allows changes; other commands pass through.
        if (HiWordOf(Message.WParam) != BN_CLICKED || group_->CanModify()) TRadioButton::CNCommand(Message);
    } catch (...) {
        ApplicationHandleException(this);
    }
    // The handler may have freed this button, so the flag is cleared only if it still exists.
    if (self) inClick_ = false;
}

// The group's key events are the buttons' keys.
void TGroupButton::KeyPress(Char& Key) {
    TRadioButton::KeyPress(Key);
    // Keys not consumed by the button are passed on to the group's key events.
    if (!Key.isNull()) group_->KeyPress(Key);
    if (Key == QLatin1Char('\b') || Key == QLatin1Char(' ')) {
        // Backspace and space are swallowed when the group refuses changes.
        if (!group_->CanModify()) Key = QChar();
    }
}

void TGroupButton::KeyDown(Word& Key, TShiftState Shift) {
    TRadioButton::KeyDown(Key, Shift);
    if (Key) group_->KeyDown(Key, Shift);
}

// ---- TCustomRadioGroup -----------------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), items_(std::make_unique<TStringList>()) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
    // Cleared first so that destroying the list cannot call ItemsChanged on a group being torn
    // down.
    items_->OnChange = nullptr;
    // The buttons go with the group's children; forget them first.
    buttons_.clear();
}

void TCustomRadioGroup::ItemsChanged() {
    if (ComponentState() & csLoading) return;
    // Pulls the index into range: with 3 items an index of 5 becomes 2, and with no items it
    // becomes -1.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
    // SetChecked below raises Click, which reaches ButtonClick; updating_ stops that, and
    // ScopeExit clears it even if something throws.
    updating_ = true;
    {
        const mox::sysutils::ScopeExit restore([&] { updating_ = false; });
        while (buttons_.size() < items_->Count())
            buttons_.append(new TGroupButton(this));
        while (buttons_.size() > items_->Count())
            delete buttons_.takeLast();
        for (int i = 0; i < buttons_.size(); ++i) {
            buttons_[i]->SetCaption(items_->Get(i));
            buttons_[i]->SetChecked(i == itemIndex_);
        }
    }
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
    if (buttons_.isEmpty() || (ComponentState() & csLoading)) return;
    const int lineHeight = QFontMetrics(Font()->Handle()).height();
    // Buttons per column, rounded up: 5 buttons in 2 columns gives 3.
    const int perColumn = (int(buttons_.size()) + columns_ - 1) / columns_;
    const int buttonWidth = (Width() - 10) / columns_;
    const int room = Height() - lineHeight - 5;
    const int buttonHeight = room / perColumn;
    // With Height 100 and a line height of 16, room is 79, each of 3 rows is 26 high, and the
    // leftover 1 gives a top margin of 17.
    const int topMargin = lineHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        TGroupButton* button = buttons_[i];
        button->SetBiDiMode(BiDiMode());
        int left = (i / perColumn) * buttonWidth + 8;
        // In right-to-left the column position is mirrored within the client width.
        if (UseRightToLeftAlignment()) left = ClientWidth() - left - buttonWidth;
        button->SetBounds(left, (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
        button->SetVisible(true);
    }
}

void TCustomRadioGroup::SetItemIndex(int Value) {
    if (ComponentState() & csLoading) {
        itemIndex_ = Value;
        return;
    }
    // The index is clamped to -1 up to the last button; -1 means nothing is checked.
    Value = std::clamp(Value, -1, int(buttons_.size()) - 1);
    if (itemIndex_ == Value) return;
    if (itemIndex_ >= 0 && itemIndex_ < buttons_.size()) buttons_[itemIndex_]->SetChecked(false);
    itemIndex_ = Value;
    // Checking the new button raises Click, which reaches ButtonClick and so OnClick.
    if (itemIndex_ >= 0) buttons_[itemIndex_]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(int Value) {
    // Columns is kept between 1 and 16, which also keeps the divisions in ArrangeButtons away from
    // zero.
    Value = std::clamp(Value, 1, 16);
    if (columns_ == Value) return;
    columns_ = Value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::ButtonClick(TGroupButton* Button) {
    if (updating_) return;
    // Records which button was clicked; SetChecked has already unchecked its siblings.
    itemIndex_ = int(buttons_.indexOf(Button));
    Changed();
    Click();
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // Same clamp as in ItemsChanged, needed because item changes are ignored while loading.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::WMSize(TMessage& Message) {
    TCustomGroupBox::WMSize(Message);
    ArrangeButtons();
}

void TCustomRadioGroup::CMFontChanged(TMessage& Message) {
    TCustomGroupBox::CMFontChanged(Message);
    ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& Message) {
    TCustomGroupBox::CMEnabledChanged(Message);
    for (TGroupButton* button : buttons_)
        button->SetEnabled(Enabled());
}
