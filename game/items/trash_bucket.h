#pragma once
// TrashBucket: a receiving object that shows every unit arriving: when a unit is given to its inventory,
// a flight's time later (when the flying copy reaches it) it plays its ActionPrimary effect and bounces
// its model. The inventory keeps what it received.

#include <vector>

#include "game/items/inventory.h"
#include "platform/core/animation_curve.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quarrow {

class TrashBucket : public platform::Component {
    QUARROW_TYPE(TrashBucket, platform::Component)
public:
    // The time a unit takes to fly in (the filters' flight).
    static constexpr float kArrivalDelay = 0.75f;

    platform::Vector3 effectOffset{0.0f};
    platform::Ref<platform::Transform> model;
    float duration = 0.25f;
    platform::AnimationCurve curve;
    platform::Vector3 fromScale{0.0f};
    platform::Vector3 toScale{1.0f};

    static void DeclareFields(platform::Fields<TrashBucket>& f) {
        f.Add("effectOffset", &TrashBucket::effectOffset);
        f.Add("model", &TrashBucket::model);
        f.Add("duration", &TrashBucket::duration);
        f.Add("curve", &TrashBucket::curve);
        f.Add("fromScale", &TrashBucket::fromScale);
        f.Add("toScale", &TrashBucket::toScale);
    }

    TrashBucket();

    // Arrivals still to be shown.
    int PendingCount() const { return static_cast<int>(_pending.size()); }
    bool IsBouncing() const { return _bouncing; }

    void Update() override;

protected:
    void Awake() override;
    void OnFreeing() override;

private:
    void GiveHandler(Inventory* aInventory, Inventory::Item* aItem);
    void Arrive();

    platform::Ref<Inventory> _inventory;
    // Seconds left until each pending arrival.
    std::vector<float> _pending;
    float _clock = 0.0f;
    bool _bouncing = false;
};

}  // namespace quarrow
