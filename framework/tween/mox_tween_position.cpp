/*
 * Connects the tweens to the transform: the template base in the header calls Value to capture an
 * end point and SetValue to apply the eased vector. For positions, isWorldSpace picks the world or
 * local accessor in both directions, so it has to be set before a start value is read.
 */
#include "framework/tween/mox_tween_position.h"

namespace quarrow {

platform::Vector3 MoxTweenPosition::Value() const {
    return isWorldSpace ? transform()->position() : transform()->localPosition();
}

void MoxTweenPosition::SetValue(const platform::Vector3& aValue) {
    if (isWorldSpace) {
        transform()->SetPosition(aValue);
    } else {
        transform()->SetLocalPosition(aValue);
    }
}

MoxTweenPosition* MoxTweenPosition::Play(const platform::Vector3& aTo, float aDuration, bool aWorldSpace) {
    // Set before Value() runs on the next line, so that the captured start is in the same space as
    // aTo.
    isWorldSpace = aWorldSpace;
    return PlayFromTo(Value(), aTo, aDuration);
}

MoxTweenPosition* MoxTweenPosition::Play(const platform::Vector3& aFrom, const platform::Vector3& aTo,
                                         float aDuration, bool aWorldSpace) {
    isWorldSpace = aWorldSpace;
    return PlayFromTo(aFrom, aTo, aDuration);
}

MoxTweenPosition* MoxTweenPosition::Begin(platform::GameObject* aObject, float aDuration,
                                          const platform::Vector3& aTo) {
    return BeginTo(aObject, aDuration, aTo);
}

MoxTweenPosition* MoxTweenPosition::Begin(platform::GameObject* aObject, float aDuration,
                                          const platform::Vector3& aTo, bool aWorldSpace) {
    // BeginTo calls this set-up function before it reads the start value; setting the flag on the
    // returned tween would leave a start taken in the wrong space.
    if (aWorldSpace)
        return BeginTo(aObject, aDuration, aTo, [](MoxTweenPosition& t) { t.isWorldSpace = true; });
    return BeginTo(aObject, aDuration, aTo, [](MoxTweenPosition& t) { t.isWorldSpace = false; });
}

platform::Vector3 MoxTweenScale::Value() const {
    return transform()->localScale();
}

void MoxTweenScale::SetValue(const platform::Vector3& aValue) {
    transform()->SetLocalScale(aValue);
}

}  // namespace quarrow
