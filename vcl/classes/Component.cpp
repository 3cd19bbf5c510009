/*
 * Gives each component an owner that holds it in components_, names that are unique among siblings
 * without regard to case, and two-way free notifications kept in freeNotifies_. Destruction runs
 * once, through RunDestruction, from BeforeDestruction or the destructor: it marks the owned
 * subtree csDestroying, tells every listener, frees the owned components from last to first, and
 * then leaves its owner. A notice travels down the owned tree, and membership_ counts inserts and
 * removals so the notice can tell whether a handler changed the list it is walking.
 */
#include "vcl/classes/Component.h"

// Accepts only ASCII letters, digits and underscores, and not a digit first: "_a1" passes, while
// "1a" and "é" fail.
bool IsValidIdent(const String& Ident) {
    if (Ident.isEmpty()) return false;
    auto isStart = [](QChar c) { return c == '_' || (c.unicode() < 128 && c.isLetter()); };
    if (!isStart(Ident[0])) return false;
    for (QChar c : Ident)
        if (!isStart(c) && !(c.unicode() < 128 && c.isDigit())) return false;
    return true;
}

TComponent::TComponent(TComponent* AOwner) {
    // Joining checks the name against the new siblings and sends opInsert through the owner's
    // tree.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() { RunDestruction(); }

void TComponent::BeforeDestruction() { RunDestruction(); }

void TComponent::RunDestruction() {
    if (destructionDone_) return;
    destructionDone_ = true;
    Destroying();
    // Removal notices first, while every listener still holds its reference.
    while (!freeNotifies_.isEmpty()) {
        // Both links are cut before the listener hears of it, so every pass shrinks freeNotifies_.
        TComponent* listener = freeNotifies_.takeLast();
        listener->freeNotifies_.removeAll(this);
        listener->Notification(this, opRemove);
    }
    DestroyComponents();
    // Leaving the owner last sends opRemove through the owner's tree.
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= components_.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return components_[Index];
}

int TComponent::ComponentIndex() const {
    return owner_ ? int(owner_->components_.indexOf(const_cast<TComponent*>(this))) : -1;
}

void TComponent::SetComponentIndex(int Value) {
    if (!owner_) return;
    const int current = ComponentIndex();
    if (current < 0) return;
    const int count = int(owner_->components_.size());
    // A target out of range is clamped: with 4 siblings, -2 becomes 0 and 9 becomes 3.
    if (Value < 0) Value = 0;
    if (Value >= count) Value = count - 1;
    if (Value != current) owner_->components_.move(current, Value);
}

void TComponent::SetName(const String& NewName) {
    if (name_ == NewName) return;
    if (!NewName.isEmpty() && !IsValidIdent(NewName))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(NewName));
    // An owned component's new name is checked by its owner; a component without an owner calls
    // ValidateRename with a null component, which the base accepts.
    if (owner_) owner_->ValidateRename(this, name_, NewName);
    else ValidateRename(nullptr, name_, NewName);
    name_ = NewName;
    setObjectName(NewName);
}

// A rename that changes only the case is allowed, even though FindComponent would find the
// component itself.
void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    // Also checked for a component that is about to join: its name must not clash with the new siblings.
    if (AComponent && CurName.compare(NewName, Qt::CaseInsensitive) != 0 && FindComponent(NewName))
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
}

void TComponent::ValidateInsert(TComponent*) {}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.isEmpty()) return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(AName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    ValidateInsert(AComponent);
    // A component with a name is checked against its new siblings before it is added.
    if (!AComponent->name_.isEmpty()) ValidateRename(AComponent, String(), AComponent->name_);
    Insert(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
    components_.append(AComponent);
    ++membership_;
    AComponent->owner_ = this;
}

void TComponent::Remove(TComponent* AComponent) {
    AComponent->owner_ = nullptr;
    // membership_ moves only when the component really was in the list.
    if (components_.removeOne(AComponent)) ++membership_;
}

void TComponent::DestroyComponents() {
    // The last made goes first, as the platform does.
    while (!components_.isEmpty()) {
        TComponent* instance = components_.last();
        // Remove is used instead of RemoveComponent, so no opRemove notice goes out for each
        // child, and the child's own destruction finds no owner to leave.
        Remove(instance);
        instance->Free();
    }
}

void TComponent::Destroying() {
    // The flag stops the recursion at any component that is already marked.
    if (state_ & csDestroying) return;
    state_ |= csDestroying;
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Both sides hear of the other's end, also among siblings, so no reference outlives its target.
    if (!freeNotifies_.contains(AComponent)) freeNotifies_.append(AComponent);
    if (!AComponent->freeNotifies_.contains(this)) AComponent->freeNotifies_.append(this);
    state_ |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    freeNotifies_.removeAll(AComponent);
    if (AComponent) AComponent->freeNotifies_.removeAll(this);
    if (freeNotifies_.isEmpty()) state_ &= ~TComponentState(csFreeNotification);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // For opRemove, any free-notification link with the departing component is dropped before the
    // notice goes down the tree.
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // A copy: a handler may free or insert components while the notice travels.
    const QList<TComponent*> children = components_;
    // Looking each child up again only once the list has changed keeps freeing many siblings linear.
    const quint64 membership = membership_;
    for (TComponent* c : children)
        if (membership_ == membership || components_.contains(c)) c->Notification(AComponent, Operation);
}

String TComponent::GetNamePath() const { return name_; }

void TComponent::SetComponentStateFlag(TComponentStateFlag Flag, bool On) {
    if (On) state_ |= Flag;
    else state_ &= ~TComponentState(Flag);
}

// With SetChildren, the flag goes to the whole owned subtree.
void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetComponentStateFlag(csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : components_) c->SetDesigning(Value, true);
}

void TComponent::Loaded() { SetComponentStateFlag(csLoading, false); }

void TComponent::EndLoading() { Loaded(); }
