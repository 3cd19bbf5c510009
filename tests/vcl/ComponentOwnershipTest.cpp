/*
 * Tests how TComponent keeps ownership and notifications consistent as components are created,
 * freed and moved between owners. Components made with an owner join its list. A free notification
 * lets a component in another place hear that one is going. Holder and Freer override Notification
 * to record or react to each notice. Each test checks the owner's list and the siblings'
 * references after a free, a move or a broadcast. Children are made with new and left for their
 * owner to free, while the owners live on the stack.
 */
#include <gtest/gtest.h>

#include "vcl/Classes.h"

namespace {

// Holds a reference to another component and drops it when told that one goes.
class Holder : public TComponent {
public:
    using TComponent::TComponent;
    // The reference Notification clears on removal; the tests check that it never outlives the
    // component it points to.
    TComponent* target = nullptr;
    // Each notice as "Name:insert" or "Name:remove", in the order it arrived.
    QStringList heard;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        heard << QString("%1:%2").arg(AComponent->Name(), Operation == opInsert ? "insert" : "remove");
        // Only a removal of the held component clears it; every other notice is only recorded.
        if (Operation == opRemove && AComponent == target) target = nullptr;
    }
};

TEST(ComponentOwnership, FreeNotificationBetweenSiblings) {
    TComponent owner(nullptr);
    auto* holder = new Holder(&owner);
    auto* target = new TComponent(&owner);
    target->SetName("T");
    holder->target = target;
    // Siblings already hear of each other through their owner; the test adds the link as well and
    // checks that the single removal still clears the reference.
    target->FreeNotification(holder);
    target->Free();
    EXPECT_EQ(holder->target, nullptr);
    EXPECT_TRUE(holder->heard.contains("T:remove"));
    // Only the holder is left in the owner's list once the target has gone.
    EXPECT_EQ(owner.ComponentCount(), 1);
}

// Frees a sibling when told that a component goes.
class Freer : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* victim = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // The guard leaves the victim alone when the notice is about the victim itself.
        if (Operation == opRemove && victim && AComponent != victim) {
            TComponent* v = victim;
            // Clearing the field before Free means the remove notice that v's own freeing sends
            // back here finds nothing left to free.
            victim = nullptr;
            v->Free();
        }
    }
};

// The owner tells freer, victim and after of G's removal in that order; freer frees victim partway
// through, so the broadcast must skip victim and still reach after.
TEST(ComponentOwnership, ASiblingFreedWhileTheNoticeTravelsDoesNotHearIt) {
    TComponent owner(nullptr);
    auto* goes = new TComponent(&owner);
    goes->SetName("G");
    auto* freer = new Freer(&owner);
    auto* victim = new Holder(&owner);
    auto* after = new Holder(&owner);
    freer->victim = victim;
    goes->Free(); // the freed holder would be told after the freer if it were still asked
    EXPECT_TRUE(after->heard.contains("G:remove"));
    // G and the victim are gone, which leaves freer and after, still in creation order.
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), freer);
    EXPECT_EQ(owner.Components(1), after);
}

TEST(ComponentOwnership, OwnerDestructionClearsASiblingReferenceFirst) {
    // The target is made later, so the owner frees it first; the holder must not keep it meanwhile.
    struct Probe : Holder {
        TComponent** out;
        Probe(TComponent* o, TComponent** p) : Holder(o), out(p) {}
        // Copies the holder's reference at the moment the holder dies, so the test can see whether
        // it had already been cleared.
        ~Probe() override { *out = target; }
    };
    // Starts non-null, so a destructor that never ran also fails the check.
    TComponent* seen = reinterpret_cast<TComponent*>(1);
    auto* owner = new TComponent(nullptr);
    auto* holder = new Probe(owner, &seen);
    auto* target = new TComponent(owner);
    target->SetName("T");
    holder->target = target;
    target->FreeNotification(holder);
    owner->Free();
    EXPECT_EQ(seen, nullptr);
}

TEST(ComponentOwnership, RemovedFreeNotificationIsNotSent) {
    // Holder and target have different owners, so the free notification is the only path by which
    // the holder could hear of the removal.
    TComponent formA(nullptr), formB(nullptr);
    auto* holder = new Holder(&formA);
    auto* target = new TComponent(&formB);
    target->SetName("T");
    target->FreeNotification(holder);
    target->RemoveFreeNotification(holder);
    // Removing the only link also clears the target's csFreeNotification flag.
    EXPECT_FALSE(target->ComponentState() & csFreeNotification);
    target->Free();
    EXPECT_FALSE(holder->heard.contains("T:remove"));
}

// Names are compared without regard to case, so "Button1" clashes with "button1", and
// FindComponent("BUTTON1") finds it.
TEST(ComponentOwnership, MovingBetweenOwnersChecksTheNewSiblings) {
    TComponent formA(nullptr), formB(nullptr);
    auto* a = new TComponent(&formA);
    a->SetName("Button1");
    auto* clash = new TComponent(&formB);
    clash->SetName("button1");

    formA.RemoveComponent(a);
    EXPECT_EQ(a->Owner(), nullptr);
    EXPECT_EQ(formA.ComponentCount(), 0);
    EXPECT_THROW(formB.InsertComponent(a), EComponentError);
    EXPECT_EQ(a->Owner(), nullptr); // refused before it joined
    EXPECT_EQ(formB.ComponentCount(), 1);

    clash->SetName("Other");
    formB.InsertComponent(a);
    EXPECT_EQ(a->Owner(), &formB);
    EXPECT_EQ(formB.FindComponent("BUTTON1"), a);
    // Inserting appends: a lands after clash, at index 1.
    EXPECT_EQ(a->ComponentIndex(), 1);
}

TEST(ComponentOwnership, OwnerHearsOfInsertWithTheOwnerSet) {
    struct Watching : TComponent {
        using TComponent::TComponent;
        QList<TComponent*> ownersSeen;
        void Notification(TComponent* AComponent, TOperation Operation) override {
            TComponent::Notification(AComponent, Operation);
            // Records the new component's owner at the moment of the insert notice, which must
            // already be this owner.
            if (Operation == opInsert) ownersSeen << AComponent->Owner();
        }
    } owner(nullptr);
    new TComponent(&owner);
    ASSERT_EQ(owner.ownersSeen.size(), 1);
    EXPECT_EQ(owner.ownersSeen[0], &owner);
}

TEST(ComponentOwnership, DesigningAndDestroyComponentsReachTheWholeTree) {
    TComponent form(nullptr);
    auto* panel = new TComponent(&form);
    auto* button = new TComponent(panel);
    form.SetDesigning(true);
    EXPECT_TRUE(button->ComponentState() & csDesigning);
    // The second argument false stops the change at the form, so the panel keeps csDesigning.
    form.SetDesigning(false, false);
    EXPECT_FALSE(form.ComponentState() & csDesigning);
    EXPECT_TRUE(panel->ComponentState() & csDesigning);

    form.DestroyComponents();
    EXPECT_EQ(form.ComponentCount(), 0);
    // DestroyComponents sets csDestroying only while it runs; the owner must be usable again
    // afterwards.
    EXPECT_FALSE(form.ComponentState() & csDestroying);
    new TComponent(&form); // the owner is still usable
    EXPECT_EQ(form.ComponentCount(), 1);
}

} // namespace
