/*
 * Derives wheel spacing, cached refs and total train length from the authored fields when the
 * components are created.
 */
#include "game/construction/train.h"

#include <cmath>

namespace quarrow {

void Trailer::WheelItem::SetRotation(float aAngle) const {
    if (platform::Transform* w = wheel.Get()) w->SetLocalEulerAngles({dir * aAngle, y, 0.0f});
}

void Trailer::Awake() {
    // The sizes add up whatever their signs: 1.5 and -2 give 3.5.
    _wheelsDistance = std::fabs(frontPairOffset) + std::fabs(backPairOffset);
    _inventory = GetComponent<Inventory>();
    _t = cabin;
}

void Locomotive::Awake() {
    Trailer::Awake();
    TrainLength = length;
    // Empty trailer refs add nothing.
    for (const platform::Ref<Trailer>& t : trailers) {
        if (const Trailer* trailer = t.Get()) TrainLength += trailer->length;
    }
}

}  // namespace quarrow
