#include "game/items/small_props.h"

#include <cmath>

#include "framework/utils/mox_random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace quarrow {

void GemRotator::Awake() {
    _phase = moxwork::utils::MoxRandom::Range(0.0f, 5.5f);
}

void GemRotator::Update() {
    Step(platform::Time::deltaTime());
}

void GemRotator::Step(float aSeconds) {
    _phase += aSeconds;
    platform::Transform* t = transform();
    platform::Vector3 euler = t->localEulerAngles();
    euler.y = rotation.offset + std::cos(_phase * rotation.speed) * rotation.amplitude;
    t->SetLocalEulerAngles(euler);
    platform::Vector3 p = t->localPosition();
    p.y = levitation.offset + std::cos(_phase * levitation.speed) * levitation.amplitude;
    t->SetLocalPosition(p);
}

void GemTrigger::OnTriggerEnter(platform::Collider&) {
    // The "+1" coin label needs the flying-labels controller in the Menu scenario, which the game's
    // bootstrap does not create; without it the gem just goes.
    gameObject()->SetActive(false);
}

void Movement::Update() {
    transform()->Translate(movementVector * platform::Time::deltaTime());
}

}  // namespace quarrow
