#pragma once
// AnchorPoint: where one edge of a widget is tied to: a point between the target's two edges on that
// axis (relative 0 = its left or bottom, 1 = its right or top) plus an offset in virtual pixels.

#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

struct AnchorPoint {
    Ref<Transform> target;
    float relative = 0.0f;
    int absolute = 0;

    bool IsSet() const { return static_cast<bool>(target); }
    void Set(Transform* aTarget, float aRelative, int aAbsolute) {
        target = aTarget;
        relative = aRelative;
        absolute = aAbsolute;
    }
    void Clear() { target = nullptr; }

    static void DeclareFields(Fields<AnchorPoint>& f) {
        f.Add("target", &AnchorPoint::target);
        f.Add("relative", &AnchorPoint::relative);
        f.Add("absolute", &AnchorPoint::absolute);
    }
};

}  // namespace platform
