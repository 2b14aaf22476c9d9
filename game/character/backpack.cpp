/*
 * Shows carried things as models stacked in columns and sways those columns as the character
 * moves. ContainerIndex and ContainerHeight form a cursor for the next model: AddVisualItem places
 * a model there and Advance moves the cursor on, while a removal calls Relay to restart it and
 * restack what remains. Hidden models wait in _pool until the same preset is needed again. Awake
 * has to run before the first add, because it sets the cursor and records the rest rotations the
 * sway is built on.
 */
#include "game/character/backpack.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/a.h"
#include "framework/utils/mox_random.h"
#include "platform/animation/animator.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::MoxRandom;

void Backpack::Awake() {
    ContainerIndex = 0;
    // Heights count from the middle of a column, so a containerHeight of 1 is filled from -0.5 to
    // 0.5.
    ContainerHeight = -containerHeight / 2.0f;
    _restRotations.clear();
    for (const auto& c : containers)
        _restRotations.push_back(c ? c->localRotation() : platform::IdentityRotation());
    Presets.reserve(64);
    _pool.reserve(64);
    _animator = gameObject()->GetComponentInChildren<platform::Animator>(true);
}

void Backpack::UpdateCarry() {
    const bool carrying = !Presets.empty();
    // The animator hears only about changes between empty and loaded, not about every item.
    if (carrying == _carrying) return;
    _carrying = carrying;
    static const int kCarry = platform::Animator::StringToHash("Carry");
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(kCarry, carrying, "Carry");
}

platform::Transform* Backpack::Column(int aIndex) {
    if (aIndex >= 0 && aIndex < static_cast<int>(containers.size())) {
        if (platform::Transform* c = containers[static_cast<size_t>(aIndex)].Get()) return c;
    }
    // The flag limits the warning to one per backpack; later misses use the fallback silently.
    if (!_reportedNoColumns) {
        _reportedNoColumns = true;
        A::Warning("The backpack of `" + gameObject()->name() + "` has no column " + std::to_string(aIndex) +
                       "; its visuals stand on the backpack itself.",
                   "[Backpack]", this);
    }
    return transform();
}

// Prefers a pooled model of the same preset and instantiates the template only when there is none.
// Null means there was no preset, no template or no copy, and AddVisualItem then returns false
// with the stack unchanged.
BackpackItem* Backpack::GetFromPool(ThingPreset* aPreset) {
    if (!aPreset) return nullptr;
    for (size_t i = 0; i < _pool.size(); ++i) {
        BackpackItem* v = _pool[i].Get();
        if (v && v->Preset.Get() == aPreset) {
            _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));
            return v;
        }
    }
    if (!aPreset->backpack.template_) return nullptr;
    platform::GameObject* copy = platform::Instantiate(aPreset->backpack.template_, transform());
    if (!copy) return nullptr;
    BackpackItem* v = copy->GetComponent<BackpackItem>();
    // A bare model serves too: it gets the stack behaviour with linear curves.
    if (!v) v = copy->AddComponent<BackpackItem>();
    v->Preset = aPreset;
    return v;
}

void Backpack::PlaceToPool(BackpackItem* aVisual) {
    if (!aVisual) return;
    const platform::Ref<BackpackItem> ref(aVisual);
    // A model listed twice could be handed out for two items at once, so it is added only if
    // absent.
    if (std::find(_pool.begin(), _pool.end(), ref) == _pool.end()) _pool.push_back(ref);
}

// With containerHeight 1 and items 0.4 high, the cursor goes from -0.5 to -0.1 and 0.3; the third
// item takes it to 0.7, past 0.5, so the fourth starts column 1 at -0.5. An item may therefore
// stick out above its column.
void Backpack::Advance(float aHeight) {
    ContainerHeight += aHeight;
    if (ContainerHeight >= containerHeight / 2.0f) {
        ContainerIndex += 1;
        if (ContainerIndex < static_cast<int>(containers.size())) {
            ContainerHeight = -containerHeight / 2.0f;
        } else {
            // The last column keeps growing.
            ContainerIndex = std::max(0, static_cast<int>(containers.size()) - 1);
        }
    }
}

bool Backpack::AddVisualItem(ThingPreset* aPreset) {
    BackpackItem* v = GetFromPool(aPreset);
    if (!v) return false;
    platform::Transform* t = v->transform();
    t->SetParent(Column(ContainerIndex), false);
    t->SetLocalPosition(platform::Vector3(0.0f, containerOffset + ContainerHeight, 0.0f));
    // Half of the models are turned around to vary the stack. With rotation 10 and spread 5 the
    // yaw falls in 5 to 15 or in -175 to -165.
    const float flip = MoxRandom::Value() < 0.5f ? -180.0f : 0.0f;
    const float spread = aPreset->backpack.rotationRandomness;
    const float yaw = aPreset->backpack.rotation + flip + MoxRandom::Range(-spread, spread);
    t->SetLocalRotation(platform::EulerToRotation(platform::Vector3(0.0f, yaw, 0.0f)));
    v->Preset = aPreset;
    Advance(aPreset->backpack.height);
    Presets.emplace_back(v);
    v->Show();
    UpdateCarry();
    return true;
}

bool Backpack::RemoveVisualItem(ThingPreset* aPreset) {
    // Searches from the newest item back, so the one added last for this preset goes first and
    // fewer models have to move.
    for (size_t i = Presets.size(); i-- > 0;) {
        BackpackItem* v = Presets[i].Get();
        if (!v || v->Preset.Get() != aPreset) continue;
        v->Hide();
        PlaceToPool(v);
        Presets.erase(Presets.begin() + static_cast<std::ptrdiff_t>(i));
        Relay();
        UpdateCarry();
        return true;
    }
    return false;
}

// Replays the stacking rules over the remaining models in their order, which closes the gap left
// by a removal. References that no longer resolve take up no height.
void Backpack::Relay() {
    ContainerIndex = 0;
    ContainerHeight = -containerHeight / 2.0f;
    for (const auto& ref : Presets) {
        BackpackItem* v = ref.Get();
        if (!v) continue;
        v->SetParent(Column(ContainerIndex));
        v->MoveTo(platform::Vector3(0.0f, containerOffset + ContainerHeight, 0.0f));
        const ThingPreset* preset = v->Preset.Get();
        Advance(preset ? preset->backpack.height : 0.0f);
    }
}

// Leaves the cursor where it was. ClearStack adds the Relay call, which on an empty list just
// resets the cursor.
void Backpack::Clear() {
    for (size_t i = Presets.size(); i-- > 0;) {
        if (BackpackItem* v = Presets[i].Get()) {
            v->Hide();
            PlaceToPool(v);
        }
    }
    Presets.clear();
    UpdateCarry();
}

void Backpack::ClearStack() {
    Clear();
    Relay();
}

// Gives the pose of the topmost model that still exists, or of the backpack itself when there is
// none.
void Backpack::GetOutputPosition(platform::Vector3& aPosition, platform::Quaternion& aRotation) const {
    for (size_t i = Presets.size(); i-- > 0;) {
        if (const BackpackItem* v = Presets[i].Get()) {
            aPosition = v->transform()->position();
            aRotation = v->transform()->rotation();
            return;
        }
    }
    aPosition = transform()->position();
    aRotation = transform()->rotation();
}

// Returns -1 for null and for a model whose parent is no column, such as one that Column had to
// stand on the backpack itself.
int Backpack::ColumnOf(const BackpackItem* aVisual) const {
    if (!aVisual) return -1;
    const platform::Transform* parent = aVisual->transform()->parent();
    for (size_t i = 0; i < containers.size(); ++i) {
        if (containers[i].Get() == parent) return static_cast<int>(i);
    }
    return -1;
}

void Backpack::LateUpdate() {
    UpdateSway(platform::Time::deltaTime());
}

void Backpack::UpdateSway(float aSeconds) {
    if (swayStiffness <= 0.0f || aSeconds <= 0.0f) return;
    const platform::Transform* t = transform();
    const platform::Vector3 position = t->position();
    // The first call only records the position; without a previous one the computed speed would be
    // meaningless and jolt the stack.
    if (!_hasLastPosition) {
        _hasLastPosition = true;
        _lastPosition = position;
        return;
    }
    // Motion in the character's own frame (x right, z forward), on the ground plane.
    platform::Vector3 velocity = t->InverseTransformDirection((position - _lastPosition) / aSeconds);
    velocity.y = 0.0f;
    const platform::Vector3 acceleration = (velocity - _lastVelocity) / aSeconds;
    _lastPosition = position;
    _lastVelocity = velocity;
    // The top lags behind: moving forward tips the columns back (negative pitch), moving right tips
    // them left (positive roll).
    auto leanFor = [this](float aSpeed, float aAcceleration) {
        return std::clamp(swayPerSpeed * aSpeed + swayPerAcceleration * aAcceleration, -swayMaxAngle,
                          swayMaxAngle);
    };
    // With swayPerSpeed 2, no acceleration and a steady 3 units per second forward, the target
    // pitch is -6, provided swayMaxAngle allows it.
    const platform::Vector2 target(-leanFor(velocity.z, acceleration.z), leanFor(velocity.x, acceleration.x));
    // A damped spring towards the target lean, stepped in small pieces so long frames stay stable.
    float left = aSeconds;
    while (left > 0.0f) {
        const float h = std::min(left, 1.0f / 120.0f);
        // The speed is updated before the angle that uses it, which keeps a stiff spring steadier
        // than the reverse order. A frame of 1/30 second takes about four steps.
        const platform::Vector2 force = swayStiffness * (target - _swayAngle) - swayDamping * _swaySpeed;
        _swaySpeed += force * h;
        _swayAngle += _swaySpeed * h;
        left -= h;
    }
    // The target is already within the limit, but the spring can overshoot it.
    _swayAngle = glm::clamp(_swayAngle, -swayMaxAngle, swayMaxAngle);
    const platform::Quaternion lean =
        platform::EulerToRotation(platform::Vector3(_swayAngle.x, 0.0f, _swayAngle.y));
    for (size_t i = 0; i < containers.size() && i < _restRotations.size(); ++i) {
        // Built from the recorded rest rotation each time, so the lean does not accumulate over
        // frames.
        if (platform::Transform* c = containers[i].Get()) c->SetLocalRotation(_restRotations[i] * lean);
    }
}

}  // namespace quarrow
