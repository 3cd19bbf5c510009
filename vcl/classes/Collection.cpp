/*
 * Keeps the collection's items in items_ and ties each item's lifetime to it: an item joins in its
 * constructor and leaves in BeforeDestruction or its destructor, whichever runs first, and the
 * collection frees its remaining items when it goes. Every join, leave and move reports through
 * Notify and Changed, and Changed reaches Update only while updateCount_ is zero. Add sets
 * building_ so that the constructor's join waits to be announced until the most-derived
 * constructor has run. IDs come from a counter that only grows.
 */
#include "vcl/classes/Collection.h"

#include <QMetaProperty>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace ClassesConsts;

String TCollectionItemClass::ClassName() const {
    return MetaObject ? QString::fromLatin1(MetaObject->className()) : String();
}

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection* Collection) {
    // The join is announced at once unless Add is building this item; InsertItem clears building_,
    // so only this first join waits.
    if (Collection) Collection->InsertItem(this, !Collection->building_);
}

TCollectionItem::~TCollectionItem() {
    Leave();
}

void TCollectionItem::BeforeDestruction() {
    Leave();
}

void TCollectionItem::Leave() {
    if (collection_) collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (Value == collection_) return;
    // An item may only enter a collection whose item class it inherits; a collection with no item
    // meta-object accepts any item.
    if (Value && Value->itemClass_.MetaObject && !metaObject()->inherits(Value->itemClass_.MetaObject))
        throw EListError(QString::fromLatin1(SInvalidProperty));
    if (collection_) collection_->RemoveItem(this);
    if (Value) Value->InsertItem(this, true);
}

int TCollectionItem::Index() const {
    // A linear search, and -1 when the item is in no collection.
    return collection_ ? int(collection_->items_.indexOf(const_cast<TCollectionItem*>(this))) : -1;
}

void TCollectionItem::SetIndex(int Value) {
    const int current = Index();
    // A target out of range raises from Move's own check.
    if (current >= 0 && current != Value) collection_->Move(current, Value);
}

void TCollectionItem::SetDisplayName(const String&) {
    Changed(false);
}

String TCollectionItem::GetDisplayName() const {
    return ClassName();
}

void TCollectionItem::Changed(bool AllItems) {
    // A change made while the collection is updating is dropped, not queued; the final EndUpdate
    // reports one change of all items.
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(AllItems ? nullptr : this);
}

String TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    // A collection whose path is "Form1.Columns" gives its third item "Form1.Columns[2]".
    return QStringLiteral("%1[%2]").arg(collection_->GetNamePath()).arg(Index());
}

TPersistent* TCollectionItem::GetOwner() const {
    return collection_;
}

// ---- TCollection ----

TCollection::TCollection(const TCollectionItemClass& ItemClass) : itemClass_(ItemClass) {}

TCollection::~TCollection() {
    RunDestruction();
}

void TCollection::BeforeDestruction() {
    RunDestruction();
}

void TCollection::RunDestruction() {
    // Both the destructor and BeforeDestruction call this; the flag makes the second call do
    // nothing.
    if (destroyed_) return;
    destroyed_ = true;
    // No change reports from a collection that is going.
    updateCount_ = 1;
    while (!items_.isEmpty())
        items_.last()->Free();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= items_.size()) throw EListError(Fmt(SListIndexError, Index));
    return items_[Index];
}

void TCollection::SetItems(int Index, TCollectionItem* Value) {
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add() {
    if (!itemClass_.Create) throw EListError(QString::fromLatin1(SInvalidProperty));
    building_ = true;
    TCollectionItem* item = nullptr;
    {
        // building_ is reset even when the factory throws, so a failed Add does not delay the next
        // direct join.
        const mox::sysutils::ScopeExit restore([&] { building_ = false; });
        // If the constructor joined this collection, its announcement happens below; if it joined
        // none, SetCollection joins it and announces it at once.
        item = itemClass_.Create(this);
        if (!item) throw EListError(QString::fromLatin1(SInvalidProperty));
    }
    // The item is wholly made now, so the hooks may look at all of it.
    if (item->collection_ == this)
        Announce(item);
    else
        item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::Insert(int Index) {
    // Checked first, so a bad index adds nothing.
    if (Index < 0 || Index > items_.size()) throw EListError(Fmt(SListIndexError, Index));
    // Add places the item last and SetIndex moves it: Insert(1) on 3 items adds at index 3, then
    // moves it to 1, pushing the old items 1 and 2 up to 2 and 3.
    TCollectionItem* item = Add();
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    // Only Delete tells Deleting; the Free then sends cnExtracting through RemoveItem as the item
    // leaves.
    Notify(item, cnDeleting);
    item->Free();
}

void TCollection::Clear() {
    if (items_.isEmpty()) return;
    BeginUpdate();
    // One change is reported at the end instead of one per item, even if a Free throws.
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    while (!items_.isEmpty())
        items_.last()->Free();
}

void TCollection::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // Both indexes are checked before anything moves, so a bad one raises and leaves the order
    // untouched.
    Items(NewIndex);
    Items(CurIndex);
    items_.move(CurIndex, NewIndex);
    Changed();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == ID) return item;
    // Null when no item has that ID.
    return nullptr;
}

void TCollection::BeginUpdate() {
    ++updateCount_;
}

void TCollection::EndUpdate() {
    // An unmatched EndUpdate is ignored rather than leaving the count below zero.
    if (updateCount_ == 0) return;
    --updateCount_;
    // The change is reported only when this call brings the count to zero.
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    if (Action == cnAdded)
        Added(Item);
    else if (Action == cnDeleting)
        Deleting(Item);
}

void TCollection::Added(TCollectionItem*) {}

void TCollection::Deleting(TCollectionItem*) {}

void TCollection::SetItemName(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item, bool announce) {
    // Only the item that Add is building waits for its announcement.
    building_ = false;
    items_.append(Item);
    Item->collection_ = this;
    // nextID_ counts up for the whole life of the collection, so an ID is not reused after its
    // item has gone.
    Item->id_ = nextID_++;
    SetItemName(Item);
    if (announce) Announce(Item);
}

void TCollection::Announce(TCollectionItem* Item) {
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    Notify(Item, cnExtracting);
    // The base Notify passes cnExtracting to neither hook, so a descendant sees removals only by
    // overriding Notify.
    items_.removeOne(Item);
    Item->collection_ = nullptr;
    Changed();
}

void TCollection::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a collection to itself would clear the source, so it is skipped.
    if (source == this) return;
    BeginUpdate();
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    // Clear's own update nests inside this one, so the whole copy reports a single change at the
    // end.
    Clear();
    for (int i = 0; i < source->Count(); ++i)
        Add()->Assign(source->Items(i));
}

String TCollection::PropName() const {
    TPersistent* owner = GetOwner();
    if (!owner) return String();
    const QMetaObject* meta = owner->metaObject();
    const QObject* self = this;
    // Only the published properties count: those declared at or below TPersistent.
    for (int i = TPersistent::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        if (!(prop.metaType().flags() & QMetaType::PointerToQObject)) continue;
        // Matches an object-pointer property of the owner whose value is this collection.
        if (qvariant_cast<QObject*>(prop.read(owner)) == self) return QString::fromLatin1(prop.name());
    }
    return String();
}

String TCollection::GetNamePath() const {
    const String className = ClassName();
    TPersistent* owner = GetOwner();
    if (!owner) return className;
    const String ownerPath = owner->GetNamePath();
    // An owner without a name path, or one that does not publish the collection, leaves only the
    // class name.
    if (ownerPath.isEmpty()) return className;
    const String prop = PropName();
    if (prop.isEmpty()) return className;
    return ownerPath + "." + prop;
}
