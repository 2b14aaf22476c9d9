/*
 * Turns a melee hit into a push on the parts and an optional timed tint. MeleeHit records the
 * renderers' colours when a flash starts, Update counts the time down, and EndFlash puts the
 * colours back, also when the object is disabled midway.
 */
#include "game/character/breakable_object.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace quarrow {

void BreakableObject::MeleeHit(const platform::Transform* aAttacker) {
    const platform::Vector3 from = aAttacker ? aAttacker->position() : transform()->position();
    for (const auto& ref : parts) {
        AimedPart* part = ref.Get();
        if (!part) continue;
        const platform::Transform* target = part->targetTransform.Get();
        const platform::Vector3 to = target ? target->position() : part->transform()->position();
        // Heading on the ground plane in degrees, from +X towards +Z: a target straight along +Z
        // from the attacker gives 90.
        const float angle = glm::degrees(std::atan2(to.z - from.z, to.x - from.x));
        part->Hit(angle);
    }
    if (flashDuration <= 0.0f) return;
    // A hit during a flash just restarts the timer. Recording again would store the tinted colours
    // as the originals and multiply the tint twice.
    if (_flashLeft <= 0.0f) {
        // The renderers and their own tints, taken afresh at each flash's start (pieces may change).
        _tinted.clear();
        _scratch.clear();
        gameObject()->GetComponentsInChildren<platform::MeshRenderer>(_scratch, true);
        for (platform::MeshRenderer* r : _scratch) {
            _tinted.push_back({r, r->color()});
            r->SetColor(r->color() * flashColor);
        }
    }
    _flashLeft = flashDuration;
}

void BreakableObject::Update() {
    if (_flashLeft <= 0.0f) return;
    _flashLeft -= platform::Time::deltaTime();
    if (_flashLeft <= 0.0f) EndFlash();
}

void BreakableObject::EndFlash() {
    _flashLeft = 0.0f;
    for (const Tinted& t : _tinted) {
        // A renderer destroyed during the flash is skipped.
        if (platform::MeshRenderer* r = t.renderer.Get()) r->SetColor(t.color);
    }
    _tinted.clear();
}

}  // namespace quarrow
