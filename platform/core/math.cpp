#include "platform/core/math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {
float Wrap360(float aDegrees) {
    float d = std::fmod(aDegrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod can round a tiny negative up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion AngleAxis(float aDegrees, const Vector3& aAxis) {
    return glm::angleAxis(glm::radians(aDegrees), glm::normalize(aAxis));
}

Quaternion EulerToRotation(const Vector3& aDegrees) {
    return AngleAxis(aDegrees.y, axes::kUp) * AngleAxis(aDegrees.x, axes::kRight) *
           AngleAxis(aDegrees.z, axes::kForward);
}

Vector3 RotationToEuler(const Quaternion& aRotation) {
    // Decompose R = Ry * Rx * Rz. With m = mat3(q) (column-major, m[col][row]):
    // m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y);
    // m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z).
    glm::mat3 m = glm::mat3_cast(glm::normalize(aRotation));
    float sx = -m[2][1];
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp) {
    float len = glm::length(aForward);
    if (len < 1e-6f) return IdentityRotation();
    Vector3 f = aForward / len;
    Vector3 r = glm::cross(aUp, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        r = glm::cross(axes::kForward, f);
        if (glm::length(r) < 1e-6f) r = axes::kRight;
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Color Color::Lerp(const Color& aA, const Color& aB, float aT) {
    return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT,
            aA.a + (aB.a - aA.a) * aT};
}

}  // namespace platform
