/*
 * Links a client to an action: each link holds one action and the action lists its links, kept in
 * step by SetAction and both destructors. Execute and Update go through the link to the action's
 * OnExecute and OnUpdate, giving false without an action or a handler.
 */
#include "vcl/actnlist/BasicAction.h"
#include "vcl/sysutils/ScopeExit.h"

#include <QPointer>

TBasicActionLink::TBasicActionLink(TObject* AClient) : client_(AClient) {}

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

void TBasicActionLink::SetAction(TBasicAction* Value) {
    // Returning on the same action keeps a link from being listed twice.
    if (Value == action_) return;
    if (action_) action_->clients_.removeAll(this);
    action_ = Value;
    if (action_) action_->clients_.append(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
    if (!action_) return false;
    TBasicAction* action = action_;
    action->SetActionComponent(AComponent);
    // The handler may free the client or the action; the component is cleared only if both live.
    const mox::sysutils::ScopeExit reset([alive = QPointer<TBasicAction>(action)] {
        if (alive) alive->SetActionComponent(nullptr);
    });
    return action->Execute();
}

bool TBasicActionLink::Update() { return action_ && action_->Update(); }

void TBasicActionLink::Change() {
    if (OnChange) OnChange(action_);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

// Nulls each link's action_ directly, not through SetAction, so no link edits the list while it
// empties.
TBasicAction::~TBasicAction() {
    while (!clients_.isEmpty()) clients_.takeLast()->action_ = nullptr;
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::SetActionComponent(TComponent* Value) {
    if (Value == actionComponent_) return;
    if (actionComponent_) actionComponent_->RemoveFreeNotification(this);
    actionComponent_ = Value;
    if (actionComponent_) actionComponent_->FreeNotification(this);
}

void TBasicAction::Change() {
    ForEachLink<TBasicActionLink>([](TBasicActionLink* link) { link->Change(); });
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The free notification asked for in SetActionComponent ends here, so a freed component leaves
    // no stale pointer.
    if (Operation == opRemove && AComponent == actionComponent_) actionComponent_ = nullptr;
}
