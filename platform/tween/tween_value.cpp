#include "platform/tween/tween_value.h"

namespace platform {
namespace {
int ComponentCount(TweenValueKind aKind) {
    switch (aKind) {
        case TweenValueKind::Float:
            return 1;
        case TweenValueKind::Vector2:
            return 2;
        case TweenValueKind::Vector3:
            return 3;
        case TweenValueKind::Color:
        case TweenValueKind::Rotation:
            return 4;
    }
    return 4;
}
}  // namespace

TweenValue InterpolateTweenValue(TweenValueKind aKind, const TweenValue& aFrom, const TweenValue& aTo,
                                 float aE) {
    if (aE == 0.0f) return aFrom;
    if (aE == 1.0f) return aTo;
    if (aKind == TweenValueKind::Rotation) {
        // glm's slerp takes the shorter way round and also extrapolates for overshooting eases.
        Quaternion q = glm::slerp(aFrom.As<Quaternion>(), aTo.As<Quaternion>(), aE);
        return TweenValue::Of(glm::normalize(q));
    }
    TweenValue r;
    const int n = ComponentCount(aKind);
    // a(1 - e) + b e rather than a + (b - a) e: the ends come out exact and large values do not cancel.
    for (int i = 0; i < n; ++i)
        r.v[i] = aFrom.v[i] * (1.0f - aE) + aTo.v[i] * aE;
    return r;
}

TweenValue AddTweenValues(const TweenValue& aA, const TweenValue& aB) {
    TweenValue r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = aA.v[i] + aB.v[i];
    return r;
}

}  // namespace platform
