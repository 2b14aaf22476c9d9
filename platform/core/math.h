#pragma once
// Vector, rotation and colour types used across the platform layer and the game.
//
// Conventions: Y is up, +Z is forward and +X is right (a left-handed frame, as in most game editors).
// Angles in authored data and in the Euler helpers are degrees; a positive yaw turns clockwise seen
// from above, so turning +90 degrees from forward faces right.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace axes {
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace axes

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees, applied about Z, then X, then Y (roll, pitch, yaw).
Quaternion EulerToRotation(const Vector3& aDegrees);
// The inverse of EulerToRotation; each angle in 0..360.
Vector3 RotationToEuler(const Quaternion& aRotation);
// A rotation that looks along aForward with aUp as near to up as possible.
Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = axes::kUp);
// The rotation of aDegrees about aAxis.
Quaternion AngleAxis(float aDegrees, const Vector3& aAxis);

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& aA, const Color& aB, float aT);
    Vector4 ToVector() const { return {r, g, b, a}; }
    // Channel by channel: a tint over a colour.
    constexpr Color operator*(const Color& aOther) const {
        return {r * aOther.r, g * aOther.g, b * aOther.b, a * aOther.a};
    }
};

// A 0..1 channel as a byte (clamped, rounded to the nearest), as vertex colours and images store it.
inline uint8_t ChannelToByte(float aChannel) {
    return static_cast<uint8_t>(std::lround(std::clamp(aChannel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace platform
