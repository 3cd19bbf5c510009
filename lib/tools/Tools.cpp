/*
 * Hook components keep an Active flag and attach or detach through Hook and Unhook only when the
 * flag changes and CanHook allows it. While the owner loads, a set value is only recorded and
 * Loaded applies it afterwards. The component hook ties this to a watched component, re-attaching
 * when the component changes and detaching when it is freed.
 */
#include "lib/moxTools.h"

// ---- TmoxCustomHook

TmoxCustomHook::TmoxCustomHook(TComponent* AOwner) : TComponent(AOwner) {}

void TmoxCustomHook::BeforeDestruction() {
    // Detaches before the component goes away, so Unhook never runs on a freed object.
    SetActive(false);
    TComponent::BeforeDestruction();
}

void TmoxCustomHook::SetActive(bool Value) {
    if (ComponentState() & csLoading) {
        streamedActive_ = Value;
        return;
    }
    // active_ is set even when CanHook refuses, so Active may read true with nothing attached;
    // hooked_ holds the real state.
    if (Value != active_ && CanHook()) {
        if (Value) {
            Hook();
            hooked_ = true;
        } else {
            Unhook();
            hooked_ = false;
        }
    }
    active_ = Value;
}

void TmoxCustomHook::Loaded() {
    TComponent::Loaded();
    // Nothing is hooked while loading: Active still reads true from the construction, so a streamed
    // true would otherwise find no change and the hook would never attach.
    if (!hooked_) active_ = false;
    SetActive(streamedActive_);
}

// ---- TmoxCustomComponentHook

TmoxCustomComponentHook::TmoxCustomComponentHook(TComponent* AOwner) : TmoxCustomHook(AOwner) {}

bool TmoxCustomComponentHook::CanHook() const {
    // Nothing attaches at design time or without a component.
    return component_ && !(ComponentState() & csDesigning);
}

void TmoxCustomComponentHook::SetComponent(TComponent* Value) {
    if (Value == component_) return;
    // The wanted state survives the switch: the old component is detached, the new one attached if
    // it was active.
    const bool wanted = (ComponentState() & csLoading) ? StreamedActive() : Active();
    SetActive(false);
    if (component_) RemoveFreeNotification(component_);
    component_ = Value;
    if (component_) FreeNotification(component_);
    SetActive(wanted);
}

void TmoxCustomComponentHook::Notification(TComponent* AComponent, TOperation Operation) {
    TmoxCustomHook::Notification(AComponent, Operation);
    // A freed watched component is dropped through SetComponent, which detaches it first; Active
    // keeps its value, so a later component is attached again.
    if (Operation == opRemove && AComponent && AComponent == component_) SetComponent(nullptr);
}

// ---- TmoxCustomDialog

TmoxCustomDialog::TmoxCustomDialog(TComponent* AOwner) : TComponent(AOwner) {}
