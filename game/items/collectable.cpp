/*
 * Floats and spins a pick-up and switches its colliders as a magnet takes hold or lets go. Each
 * physics step advances the animation's phase, eases the spin and writes the new rotation and
 * height to the transform. Spawn readies an object for another throw, while BeginPull and EndPull
 * keep isMagneting and the trigger state in step.
 */
#include "game/items/collectable.h"

#include <cmath>

#include "framework/utils/mox_random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/trail_renderer.h"

namespace quarrow {

void CollectableAnimation::Awake() {
    // A random start keeps pick-ups that appear together from bobbing in unison.
    _phase = moxwork::utils::MoxRandom::Range(0.0f, 5.5f);
    SpawnRotation = rotationSpeed;
}

void CollectableAnimation::FixedUpdate() {
    Step(platform::Time::fixedDeltaTime(), platform::Time::deltaTime());
}

void CollectableAnimation::Step(float aFixedStep, float aFrameTime) {
    _phase += aFixedStep;
    // Closes a fraction of the remaining gap: from 100 towards 4 with a frame of 0.02, the spin
    // becomes 98.08.
    SpawnRotation += (rotationSpeed - SpawnRotation) * aFrameTime;
    platform::Transform* t = transform();
    // Yaw about the pick-up's vertical, whatever the model's own tilt.
    t->SetLocalRotation(platform::AngleAxis(SpawnRotation * aFixedStep, platform::axes::kUp) *
                        t->localRotation());
    platform::Vector3 p = t->localPosition();
    // The height is set, not added to: offset 1 and amplitude 0.2 keep it between 0.8 and 1.2.
    p.y = levitation.offset + std::cos(_phase * levitation.speed) * levitation.amplitude;
    t->SetLocalPosition(p);
}

void Collectable::Start() {
    SpawnTime = platform::Time::time();
}

void Magnetable::Awake() {
    _rigidbody = GetComponent<platform::Rigidbody>();
    _box = GetComponent<platform::BoxCollider>();
    _sphere = GetComponent<platform::SphereCollider>();
    _trail = gameObject()->GetComponentInChildren<platform::TrailRenderer>(true);
}

void Magnetable::SetTriggers(bool aTrigger) {
    if (platform::BoxCollider* box = _box.Get()) box->SetIsTrigger(aTrigger);
    if (platform::SphereCollider* sphere = _sphere.Get()) sphere->SetIsTrigger(aTrigger);
}

void Magnetable::Spawn() {
    isAvail = true;
    isMagneting = false;
    Delay = magnetismDelay;
    SetTriggers(false);
    if (platform::TrailRenderer* trail = _trail.Get()) trail->Clear();
}

void Magnetable::BeginPull() {
    isMagneting = true;
    SetTriggers(true);
}

void Magnetable::EndPull() {
    isMagneting = false;
    SetTriggers(false);
}

}  // namespace quarrow
