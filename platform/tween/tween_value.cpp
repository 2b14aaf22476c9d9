#include "platform/tween/tween_value.h"

namespace platform {
namespace {
// a(1 - e) + b e rather than a + (b - a) e: large values do not cancel.
inline float Lerp(float aA, float aB, float aE) {
    return aA * (1.0f - aE) + aB * aE;
}
}  // namespace

TweenValue InterpolateTweenValue(TweenValueKind aKind, const TweenValue& aFrom, const TweenValue& aTo,
                                 float aE) {
    if (aE == 0.0f) return aFrom;
    if (aE == 1.0f) return aTo;
    const float* a = aFrom.v;
    const float* b = aTo.v;
    // Whole values built at once: filling one component at a time through memory stalls the reads.
    switch (aKind) {
        case TweenValueKind::Float:
            return TweenValue{{Lerp(a[0], b[0], aE), 0.0f, 0.0f, 0.0f}};
        case TweenValueKind::Vector2:
            return TweenValue{{Lerp(a[0], b[0], aE), Lerp(a[1], b[1], aE), 0.0f, 0.0f}};
        case TweenValueKind::Vector3:
            return TweenValue{{Lerp(a[0], b[0], aE), Lerp(a[1], b[1], aE), Lerp(a[2], b[2], aE), 0.0f}};
        case TweenValueKind::Color:
            return TweenValue{
                {Lerp(a[0], b[0], aE), Lerp(a[1], b[1], aE), Lerp(a[2], b[2], aE), Lerp(a[3], b[3], aE)}};
        case TweenValueKind::Rotation: {
            // glm's slerp takes the shorter way round and also extrapolates for overshooting eases.
            const Quaternion q = glm::slerp(aFrom.As<Quaternion>(), aTo.As<Quaternion>(), aE);
            return TweenValue::Of(glm::normalize(q));
        }
    }
    return aTo;
}

TweenValue AddTweenValues(const TweenValue& aA, const TweenValue& aB) {
    return TweenValue{{aA.v[0] + aB.v[0], aA.v[1] + aB.v[1], aA.v[2] + aB.v[2], aA.v[3] + aB.v[3]}};
}

}  // namespace platform
