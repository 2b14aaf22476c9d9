/*
 * Turns component and registration changes on one entity into events and engine calls, which let
 * the families keep their nodes current.
 */
#include "framework/core/mox_entity.h"

#include "framework/core/mox_engine.h"
#include "platform/core/world.h"

namespace moxwork::core {

MoxEntity::~MoxEntity() = default;

platform::Component* MoxEntity::Remove(platform::Component* aComponent) {
    if (!aComponent) return nullptr;
    DestroyComponent(aComponent);
    // The type is read after the destroy call, which relies on that destroy being deferred; an
    // override that frees at once would leave aComponent dangling here.
    EventComponentRemoved.Raise(this, &aComponent->GetType());
    return aComponent;
}

void MoxEntity::DestroyComponent(platform::Component* aComponent) {
    platform::Destroy(aComponent);
}

void MoxEntity::OnAddedToEngine() {
    _isAddedToEngine = true;
    EventEntityAddedToEngine.Raise(this);
}

void MoxEntity::OnRemovedFromEngine() {
    _isAddedToEngine = false;
    EventEntityRemovedFromEngine.Raise(this);
}

// After ForgetEngine the count is 0 and the slot -1, so the loop ends at once without calling the
// engine.
void MoxEntity::OnFreeing() {
    // Registered as often as it was added; leave every registration.
    while (_registrations > 0 && _registrySlot >= 0)
        MoxEngine::RemoveEntity(this);
}

void MoxEntity::OnComponentFreeing(platform::Component& aOther) {
    if (_registrations > 0) MoxEngine::ComponentFreeing(this, &aOther);
}

void MoxEntity::OnComponentAdded(platform::Component& aOther) {
    EventComponentAdded.Raise(this, &aOther.GetType());
}

}  // namespace moxwork::core
