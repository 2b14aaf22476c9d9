/*
 * Turns each give reported by the inventory into a countdown and shows the arrival when that
 * countdown runs out. Awake subscribes and OnFreeing unsubscribes, GiveHandler queues a delay, and
 * Update drains the queue before it advances the one bounce that Arrive starts.
 */
#include "game/items/trash_bucket.h"

#include <algorithm>

#include "game/effects/effect_preset.h"
#include "platform/core/time.h"

namespace quarrow {

TrashBucket::TrashBucket() {
    _pending.reserve(8);
}

void TrashBucket::Awake() {
    _inventory = GetComponent<Inventory>();
    if (Inventory* inventory = _inventory.Get())
        inventory->EventGive.Subscribe(this, &TrashBucket::GiveHandler);
}

void TrashBucket::OnFreeing() {
    if (Inventory* inventory = _inventory.Get())
        inventory->EventGive.Unsubscribe(this, &TrashBucket::GiveHandler);
    _inventory = nullptr;
}

void TrashBucket::GiveHandler(Inventory*, Inventory::Item*) {
    _pending.push_back(kArrivalDelay);
}

void TrashBucket::Update() {
    const float dt = platform::Time::deltaTime();
    // The index moves on only when nothing was erased, because erase shifts the next entry into
    // slot i.
    for (size_t i = 0; i < _pending.size();) {
        _pending[i] -= dt;
        if (_pending[i] <= 0.0f) {
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            Arrive();
        } else {
            ++i;
        }
    }
    if (!_bouncing) return;
    _clock += dt;
    platform::Transform* m = model.Get();
    // A duration of zero or less ends here, so the division below never sees it.
    if (_clock >= duration || duration <= 0.0f) {
        _bouncing = false;
        if (m) m->SetLocalScale(toScale);
        return;
    }
    const float t = _clock / duration;
    const float k = curve.Empty() ? t : curve.Evaluate(t);
    if (m) m->SetLocalScale(fromScale + (toScale - fromScale) * k);
}

void TrashBucket::Arrive() {
    if (auto* effects = GetComponent<EffectPreset>())
        effects->Make(EffectId::ActionPrimary, transform()->position() + effectOffset);
    // An arrival during a bounce restarts that bounce.
    _clock = 0.0f;
    _bouncing = true;
    if (platform::Transform* m = model.Get()) m->SetLocalScale(fromScale);
}

}  // namespace quarrow
