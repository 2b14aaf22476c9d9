#pragma once
// Pick-ups: a thing lying in the world, thrown out by a dropper, waiting for a magnet to take it in.
//
// Collectable names the preset it stands for; CollectableAnimation (on its model) floats and spins it,
// the spin the throw gave decaying towards the resting spin; Magnetable lets magnets pull it, and
// turns its colliders into triggers while it is being pulled.

#include "game/items/thing_preset.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class BoxCollider;
class Rigidbody;
class SphereCollider;
class TrailRenderer;
}  // namespace platform

namespace quarrow {

class CollectableAnimation : public platform::Component {
    QUARROW_TYPE(CollectableAnimation, platform::Component)
public:
    struct Wave {
        float speed = 0.0f;
        float amplitude = 0.0f;
        float offset = 1.0f;
        static void DeclareFields(platform::Fields<Wave>& f) {
            f.Add("speed", &Wave::speed);
            f.Add("amplitude", &Wave::amplitude);
            f.Add("offset", &Wave::offset);
        }
    };

    Wave levitation;
    // The resting spin, degrees per second.
    float rotationSpeed = 4.0f;

    static void DeclareFields(platform::Fields<CollectableAnimation>& f) {
        f.Add("levitation", &CollectableAnimation::levitation);
        f.Add("rotationSpeed", &CollectableAnimation::rotationSpeed);
    }

    // The current spin (degrees per second); a throw sets it, then it eases towards rotationSpeed.
    float SpawnRotation = 0.0f;
    float Phase() const { return _phase; }

    // One physics step: the phase, the decaying spin, the yaw and the floating height.
    void Step(float aFixedStep, float aFrameTime);

    void Awake() override;
    void FixedUpdate() override;

private:
    float _phase = 0.0f;
};

class Collectable : public platform::Component {
    QUARROW_TYPE(Collectable, platform::Component)
public:
    platform::Ref<ThingPreset> preset;
    platform::Ref<CollectableAnimation> collectableAnim;
    bool autoCollect = false;
    // Seconds it stays visible after being collected; -1 vanishes at once.
    float delayBeforePlaceToPool = -1.0f;

    static void DeclareFields(platform::Fields<Collectable>& f) {
        f.Add("preset", &Collectable::preset);
        f.Add("collectableAnim", &Collectable::collectableAnim);
        f.Add("autoCollect", &Collectable::autoCollect);
        f.Add("delayBeforePlaceToPool", &Collectable::delayBeforePlaceToPool);
    }

    bool IsPaused = false;
    float CurrentDelay = 0.0f;
    // The game time when it first started.
    double SpawnTime = 0.0;

    void Start() override;
};

class Magnetable : public platform::Component {
    QUARROW_TYPE(Magnetable, platform::Component)
public:
    bool isActive = true;
    float magnetismDelay = 0.5f;

    static void DeclareFields(platform::Fields<Magnetable>& f) {
        f.Add("isActive", &Magnetable::isActive);
        f.Add("magnetismDelay", &Magnetable::magnetismDelay);
    }

    // Magnets may take it (cleared once it is collected).
    bool isAvail = true;
    bool isMagneting = false;
    // Seconds before magnets may pull it.
    float Delay = 0.1f;

    // Thrown anew: available, not pulled, the magnetism delay ahead, colliders solid, trail cleared.
    void Spawn();
    // A magnet starts pulling it: its colliders turn into triggers (it passes through what is in the way).
    void BeginPull();
    void EndPull();

    platform::Rigidbody* Body() const { return _rigidbody.Get(); }
    platform::TrailRenderer* Trail() const { return _trail.Get(); }

    void Awake() override;

private:
    void SetTriggers(bool aTrigger);

    platform::Ref<platform::Rigidbody> _rigidbody;
    platform::Ref<platform::BoxCollider> _box;
    platform::Ref<platform::SphereCollider> _sphere;
    platform::Ref<platform::TrailRenderer> _trail;
};

}  // namespace quarrow
