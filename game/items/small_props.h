#pragma once
// Three tiny props: GemRotator (a bobbing, swaying pick-up look), GemTrigger (a gem that pops a "+1"
// coin label when anything touches it, then goes) and Movement (a constant-velocity mover).

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/physics/trigger_listener.h"

namespace quarrow {

class GemRotator : public platform::Component {
    QUARROW_TYPE(GemRotator, platform::Component)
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
    Wave rotation;

    static void DeclareFields(platform::Fields<GemRotator>& f) {
        f.Add("levitation", &GemRotator::levitation);
        f.Add("rotation", &GemRotator::rotation);
    }

    // One frame: the phase moves on, the yaw sways (pitch and roll kept) and the height bobs.
    void Step(float aSeconds);
    float Phase() const { return _phase; }

    void Awake() override;
    void Update() override;

private:
    float _phase = 0.0f;
};

class GemTrigger : public platform::Component, public platform::ITriggerListener {
    QUARROW_TYPE(GemTrigger, platform::Component)
public:
    void OnTriggerEnter(platform::Collider& aOther) override;
};

class Movement : public platform::Component {
    QUARROW_TYPE(Movement, platform::Component)
public:
    // Units per second.
    platform::Vector3 movementVector{0.0f};

    static void DeclareFields(platform::Fields<Movement>& f) {
        f.Add("movementVector", &Movement::movementVector);
    }

    void Update() override;
};

}  // namespace quarrow
