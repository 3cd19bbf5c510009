/*
 * Implements TMenuItem, a tree of menu items, each shown through its own QAction. An item's
 * children go into a QMenu the item makes on first need, or into the owning menu's widget for a
 * root item. Setters keep the fields and the QAction in step; Insert and Delete keep items_,
 * parent_ and the Qt widget's actions in step. A QAction trigger runs Triggered and then Click,
 * which does the AutoCheck toggle and then OnClick or the linked action; exceptions go to
 * ApplicationHandleException. Opening a submenu runs the parent's OnClick and refreshes its
 * children's actions.
 */
#include "vcl/menus/MenuItem.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/forms/Application.h"
#include "vcl/menus/Menu.h"
#include "vcl/menus/MenusConsts.h"

namespace {
// A caption as the user reads it: "&" marks the accelerator, "&&" is one "&".
String StripHotkey(const String& Caption) {
    String text;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == QLatin1Char('&')) {
            // "&&" adds one "&" and skips the second; a lone or trailing "&" is dropped, so "Save
            // &As" gives "Save As" and "A&&B" gives "A&B".
            if (i + 1 < Caption.size() && Caption[i + 1] == QLatin1Char('&')) text += Caption[++i];
            continue;
        }
        text += Caption[i];
    }
    return text;
}

// The status-bar part of a "short|long" hint.
String LongHintOf(const String& Hint) {
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    // Without a "|" the whole hint is shown; "Open|Opens a file" gives "Opens a file".
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

void ShowHint(const String& Hint) {
    // With no Application object the hint is dropped.
    if (Application) Application->SetHint(Hint);
}
} // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), action_(std::make_unique<QAction>()) {
    action_->setShortcutContext(Qt::WidgetShortcut); // shown in the menu; the form runs shortcuts itself
    QObject::connect(action_.get(), &QAction::triggered, this, [this] { Triggered(); });
    QObject::connect(action_.get(), &QAction::hovered, this, [this] { ShowHint(LongHintOf(hint_)); });
}

TMenuItem::~TMenuItem() {
    // Children are freed first, then the item leaves its parent's items_; QPointer makes subMenu_
    // null if Qt already deleted the menu.
    FreeItems();
    LeaveParent();
    actionLink_.reset();
    delete subMenu_.data();
}

void TMenuItem::BeforeDestruction() {
    // The same steps as the destructor, run while the item is still whole; the destructor's repeat
    // then finds items_ empty and parent_ null.
    FreeItems();
    LeaveParent();
    TComponent::BeforeDestruction();
}

// Each child's Free leaves this parent through LeaveParent and shrinks items_, so the loop ends
// once all are gone.
void TMenuItem::FreeItems() {
    while (!items_.isEmpty()) items_.last()->Free();
}

void TMenuItem::LeaveParent() {
    if (parent_) parent_->Remove(this);
}

TBasicAction* TMenuItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
    if (Value == Action()) return;
    // The old action stops notifying this item before the link is switched.
    if (TBasicAction* old = Action()) old->RemoveFreeNotification(this);
    if (!Value) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) actionLink_ = std::make_unique<TMenuActionLink>(this);
    actionLink_->SetAction(Value);
    Value->FreeNotification(this);
    // While the action is still loading from a form resource, TakeFromAction only replaces values
    // the item kept at their defaults.
    const bool checkDefaults = Value->ComponentState().testFlag(csLoading);
    actionLink_->TakeFromAction(checkDefaults);
    // The click now runs the action, unless a handler of the item's own was read with it.
    if (!checkDefaults) OnClick = nullptr;
}

namespace {
template <class V>
bool StoredBesideAction(const TBasicAction* Action, V (TCustomAction::*Get)() const, const V& Value) {
    const auto* action = qobject_cast<const TCustomAction*>(Action);
    // The item stores a value when it has no TCustomAction or when the action's value differs;
    // caption "Open" under an action captioned "Open" is not stored.
    return !action || (action->*Get)() != Value;
}
} // namespace

bool TMenuItem::IsCaptionStored() const {
    return StoredBesideAction(Action(), &TCustomAction::Caption, caption_);
}
bool TMenuItem::IsCheckedStored() const {
    return StoredBesideAction(Action(), &TCustomAction::Checked, checked_);
}
bool TMenuItem::IsEnabledStored() const {
    return StoredBesideAction(Action(), &TCustomAction::Enabled, enabled_);
}
bool TMenuItem::IsHintStored() const {
    return StoredBesideAction(Action(), &TCustomAction::Hint, hint_);
}
bool TMenuItem::IsShortCutStored() const {
    return StoredBesideAction(Action(), &TCustomAction::ShortCut, shortCut_);
}
bool TMenuItem::IsVisibleStored() const {
    return StoredBesideAction(Action(), &TCustomAction::Visible, visible_);
}

void TMenuItem::SetCaption(const String& Value) {
    caption_ = Value;
    action_->setText(Value);
    // The caption "-" turns the QAction into a separator, and any other caption turns it back.
    action_->setSeparator(IsLine());
}

void TMenuItem::SetChecked(bool Value) {
    if (Value == checked_) return;
    checked_ = Value;
    UpdateCheckMark();
    // Only checking reaches the siblings; unchecking leaves them alone.
    if (Value) TurnSiblingsOff();
}

void TMenuItem::UpdateCheckMark() {
    // Only a checked item shows a mark, as the platform's menus do; Qt would draw an empty box.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

void TMenuItem::TurnSiblingsOff() {
    if (!radioItem_ || !checked_ || !parent_) return;
    // A copy of the siblings is walked; only radio items with the same groupIndex_ are unchecked,
    // so a plain checked item in the group keeps its mark.
    for (TMenuItem* sibling : QList<TMenuItem*>(parent_->items_))
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->SetChecked(false);
}

void TMenuItem::SetDefault(bool Value) {
    default_ = Value;
    // Only boldness changes; the action's other font settings stay.
    QFont font = action_->font();
    font.setBold(Value);
    action_->setFont(font);
}

void TMenuItem::SetEnabled(bool Value) {
    enabled_ = Value;
    action_->setEnabled(Value);
}

void TMenuItem::SetGroupIndex(int Value) {
    if (Value == groupIndex_) return;
    groupIndex_ = Value;
    // Moving a checked radio item into a group unchecks the radio items already there.
    TurnSiblingsOff();
}

void TMenuItem::SetHint(const String& Value) { hint_ = Value; }

void TMenuItem::SetRadioItem(bool Value) {
    if (Value == radioItem_) return;
    radioItem_ = Value;
    TurnSiblingsOff();
}

void TMenuItem::SetShortCut(TShortCut Value) {
    shortCut_ = Value;
    action_->setShortcut(ShortCutToKeySequence(Value));
}

void TMenuItem::SetVisible(bool Value) {
    visible_ = Value;
    action_->setVisible(Value);
}

TMenuItem* TMenuItem::Items(int Index) const {
    // Valid indexes run from 0 to Count() - 1.
    if (Index < 0 || Index >= items_.size()) throw EMenuError(QString::fromLatin1(MenusConsts::SMenuIndexError));
    return items_[Index];
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // An item has one parent at a time and must be deleted or removed before it is inserted again.
    if (Item->parent_) throw EMenuError(QString::fromLatin1(MenusConsts::SMenuReinserted));
    // Walks up from this item to the root; meeting Item means the insert would make a cycle, such
    // as an item inserted under its own grandchild.
    for (const TMenuItem* p = this; p; p = p->parent_)
        if (p == Item) throw EMenuError(QString::fromLatin1(MenusConsts::SMenuInsertedIntoItself));
    // Index may equal Count(), which appends.
    if (Index < 0 || Index > items_.size()) throw EMenuError(QString::fromLatin1(MenusConsts::SMenuIndexError));
    QWidget* widget = ItemsWidget();
    // The new action goes before the action of the item now at Index, or at the end when Index is
    // Count().
    QAction* before = Index < items_.size() ? items_[Index]->action_.get() : nullptr;
    items_.insert(Index, Item);
    Item->parent_ = this;
    widget->insertAction(before, Item->action_.get());
    // A checked radio item inserted here unchecks its group's radio items under this parent.
    Item->TurnSiblingsOff();
}

void TMenuItem::Delete(int Index) {
    // Items raises for a bad index before anything changes.
    TMenuItem* item = Items(Index);
    items_.removeAt(Index);
    item->parent_ = nullptr;
    // The action leaves every widget that shows it, not only this parent's menu.
    for (QObject* shown : item->action_->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(shown)) widget->removeAction(item->action_.get());
    DropSubMenuWhenEmpty();
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int index = IndexOf(Item);
    if (index < 0) throw EMenuError(QString::fromLatin1(MenusConsts::SMenuNotFound));
    Delete(index);
}

void TMenuItem::Clear() { FreeItems(); }

TMenuItem* TMenuItem::Find(const String& ACaption) const {
    // The caption asked for may be written as the user reads it or with its "&".
    const String stripped = StripHotkey(ACaption);
    for (TMenuItem* item : items_) {
        const String caption = StripHotkey(item->caption_);
        if (caption.compare(ACaption, Qt::CaseInsensitive) == 0 || caption.compare(stripped, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void TMenuItem::SetMenuIndex(int Value) {
    TMenuItem* parent = parent_;
    if (!parent) return;
    const int current = parent->IndexOf(this);
    // Clamped to the parent's range: 10 with 3 items becomes 2, and after Delete leaves 2 items,
    // Insert(2) appends.
    Value = qBound(0, Value, parent->Count() - 1);
    if (Value == current) return;
    // Delete clears parent_, so Insert's check for an existing parent passes.
    parent->Delete(current);
    parent->Insert(Value, this);
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    // A tree not attached to any menu gives null.
    return item->menu_;
}

QWidget* TMenuItem::ItemsWidget() {
    if (menu_)
        if (QWidget* widget = menu_->ItemsWidget()) return widget;
    if (!subMenu_) {
        // The QMenu has no Qt parent; the item's destructor deletes it.
        subMenu_ = new QMenu;
        QObject::connect(subMenu_.data(), &QMenu::aboutToShow, this, [this] {
            // Opening a submenu is the parent item's click, so that a handler can fill it first.
            try {
                // Only a non-root, enabled item with an OnClick runs it; the children are walked
                // on a copy, so the handler may change the list.
                if (!menu_ && enabled_ && OnClick) OnClick(this);
                for (TMenuItem* item : QList<TMenuItem*>(items_)) item->InitiateAction();
            } catch (...) {
                ApplicationHandleException(this);
            }
        });
        // Closing clears the hint shown while hovering.
        QObject::connect(subMenu_.data(), &QMenu::aboutToHide, this, [] { ShowHint(String()); });
    }
    // Re-attached each time, since DropSubMenuWhenEmpty may have detached it.
    if (!menu_ && action_->menu() != subMenu_) action_->setMenu(subMenu_.data());
    return subMenu_;
}

QMenu* TMenuItem::SubMenuNeeded() {
    return qobject_cast<QMenu*>(ItemsWidget());
}

void TMenuItem::DropSubMenuWhenEmpty() {
    // The Qt menu is kept for the next items: it may be the one being shown right now.
    if (items_.isEmpty() && !menu_) action_->setMenu(nullptr);
}

void TMenuItem::Triggered() {
    UpdateCheckMark(); // Qt toggles a checkable action by itself; the item's state decides
    // QPointer becomes null if Click frees the item, so the handler never gets a dangling pointer.
    QPointer<TMenuItem> self(this);
    try {
        Click();
    } catch (...) {
        ApplicationHandleException(self.data());
    }
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // With an action linked, checking is left to the action.
    if (!actionLink_ && autoCheck_) SetChecked(!checked_);
    if (OnClick) OnClick(this);
    else if (actionLink_ && actionLink_->Action()) actionLink_->Execute(this);
}

void TMenuItem::InitiateAction() {
    if (actionLink_) actionLink_->Update();
}

TComponent* TMenuItem::GetParentComponent() const {
    // For the first level of a menu, the parent component is the TMenu rather than its root item.
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Leaving the old parent first lets Add's check for an existing parent pass.
    if (parent_) parent_->Remove(this);
    if (auto* menu = qobject_cast<TMenu*>(Value)) menu->Items()->Add(this);
    else if (auto* item = qobject_cast<TMenuItem*>(Value)) item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) const {
    for (TMenuItem* item : items_) Proc(item);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // A freed action is unlinked, so Action() never returns it.
    if (Operation == opRemove && AComponent && AComponent == Action()) SetAction(nullptr);
}
