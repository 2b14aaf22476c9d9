/*
 * Combines a component's own flag with its object's activity in the hierarchy, and tells the
 * current world when a flag change alters the result.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool aEnabled) {
    if (_enabled == aEnabled) return;
    _enabled = aEnabled;
    // The flag is already stored, so it counts when the object turns active later.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyPending) return;
    if (aEnabled) {
        World::Current().NotifyActivated(*this);
    } else {
        World::Current().NotifyDeactivated(*this);
    }
}

}  // namespace platform
