/*
 * Announces component removals and registration changes through the entity's events, and makes the
 * engine let go of the entity or a component that is being freed.
 */
#include "framework/core/mox_entity.h"

#include <algorithm>

#include "framework/core/mox_engine.h"
#include "platform/core/world.h"

namespace moxwork::core {

MoxEntity::~MoxEntity() = default;

platform::Component* MoxEntity::Remove(platform::Component* aComponent) {
    if (!aComponent) return nullptr;
    DestroyComponent(aComponent);
    // The type is read after the destroy, so an override of DestroyComponent must not free the
    // component at once.
    EventComponentRemoved.Raise(this, &aComponent->GetType());
    return aComponent;
}

void MoxEntity::DestroyComponent(platform::Component* aComponent) {
    platform::Destroy(aComponent);
}

void MoxEntity::OnAddedToEngine() {
    _isAddedToEngine = true;
    // The flag is already set, so listeners see IsAddedToEngine() return true.
    EventEntityAddedToEngine.Raise(this);
}

void MoxEntity::OnRemovedFromEngine() {
    _isAddedToEngine = false;
    EventEntityRemovedFromEngine.Raise(this);
}

void MoxEntity::OnFreeing() {
    // Registered as often as it was added; leave every registration.
    const auto& entities = MoxEngine::Entities();
    // Each RemoveEntity erases one entry, so the search starts afresh; two registrations take two
    // passes.
    while (std::find(entities.begin(), entities.end(), this) != entities.end())
        MoxEngine::RemoveEntity(this);
}

void MoxEntity::OnComponentFreeing(platform::Component& aOther) {
    const auto& entities = MoxEngine::Entities();
    if (std::find(entities.begin(), entities.end(), this) != entities.end()) {
        MoxEngine::ComponentFreeing(this, &aOther);
    }
}

}  // namespace moxwork::core
