#pragma once
// TweenValue: the value a tween carries, whatever its type (float, Vector2, Vector3, Color or a
// rotation), in four floats, with the interpolation that suits each type.

#include <cstdint>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/tween/inline_function.h"

namespace platform {

enum class TweenValueKind : uint8_t { Float = 0, Vector2 = 1, Vector3 = 2, Color = 3, Rotation = 4 };

struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    static TweenValue Of(float aValue) { return {{aValue, 0.0f, 0.0f, 0.0f}}; }
    static TweenValue Of(const Vector2& aValue) { return {{aValue.x, aValue.y, 0.0f, 0.0f}}; }
    static TweenValue Of(const Vector3& aValue) { return {{aValue.x, aValue.y, aValue.z, 0.0f}}; }
    static TweenValue Of(const Color& aValue) { return {{aValue.r, aValue.g, aValue.b, aValue.a}}; }
    static TweenValue Of(const Quaternion& aValue) { return {{aValue.x, aValue.y, aValue.z, aValue.w}}; }

    template <class T>
    T As() const;
};

template <>
inline float TweenValue::As<float>() const {
    return v[0];
}
template <>
inline Vector2 TweenValue::As<Vector2>() const {
    return {v[0], v[1]};
}
template <>
inline Vector3 TweenValue::As<Vector3>() const {
    return {v[0], v[1], v[2]};
}
template <>
inline Color TweenValue::As<Color>() const {
    return {v[0], v[1], v[2], v[3]};
}
template <>
inline Quaternion TweenValue::As<Quaternion>() const {
    return Quaternion(v[3], v[0], v[1], v[2]);
}

// Which types can be tweened, and how.
template <class T>
struct TweenValueTraits;
template <TweenValueKind K>
struct TweenValueKindIs {
    static constexpr TweenValueKind kKind = K;
};
template <>
struct TweenValueTraits<float> : TweenValueKindIs<TweenValueKind::Float> {};
template <>
struct TweenValueTraits<Vector2> : TweenValueKindIs<TweenValueKind::Vector2> {};
template <>
struct TweenValueTraits<Vector3> : TweenValueKindIs<TweenValueKind::Vector3> {};
template <>
struct TweenValueTraits<Color> : TweenValueKindIs<TweenValueKind::Color> {};
template <>
struct TweenValueTraits<Quaternion> : TweenValueKindIs<TweenValueKind::Rotation> {};

template <class T>
concept Tweenable = requires {
    TweenValueTraits<T>::kKind;
};
// Types whose "by" tweens add an offset (a rotation has no such sum).
template <class T>
concept AdditiveTweenable = Tweenable<T> && !std::is_same_v<T, Quaternion>;

// Componentwise blend for numbers, vectors and colours (unclamped, so overshooting eases overshoot the
// value); the shortest-path spherical blend for rotations. e = 0 gives aFrom and e = 1 gives aTo exactly.
TweenValue InterpolateTweenValue(TweenValueKind aKind, const TweenValue& aFrom, const TweenValue& aTo,
                                 float aE);
// aA + aB, componentwise (not meaningful for rotations).
TweenValue AddTweenValues(const TweenValue& aA, const TweenValue& aB);

// What a tween holds to read and write its value.
using TweenGetter = InlineFunction<TweenValue()>;
using TweenSetter = InlineFunction<void(const TweenValue&)>;

}  // namespace platform
