#pragma once
// Angle helpers, in degrees unless the name says radians.

#include <cmath>

#include "platform/core/math.h"

namespace moxwork::utils {

struct MoxAngle {
    static constexpr float RadToDeg = 57.2957763671875f;
    static constexpr float DegToRad = 0.01745329238474369f;

    // Into -180..180, keeping the sign of a.
    static float Normalize(float a) {
        float m = std::fmod(std::fabs(a), 360.0f);
        if (m > 180.0f) m -= 360.0f;
        return a < 0.0f ? -m : m;
    }
    // Interpolates the short way round.
    static float LerpDeg(float lo, float hi, float t) {
        if (std::fabs(lo - hi) > 180.0f) hi += lo > hi ? 360.0f : -360.0f;
        return Normalize(lo + (hi - lo) * t);
    }
    static float BetweenRad(const platform::Vector2& a, const platform::Vector2& b) {
        return std::atan2(b.y - a.y, b.x - a.x);
    }
    static float BetweenRad(const platform::Vector2& aPoint) { return std::atan2(aPoint.y, aPoint.x); }
    static float BetweenDeg(const platform::Vector2& a, const platform::Vector2& b) {
        return BetweenRad(a, b) * RadToDeg;
    }
    static float BetweenDeg(const platform::Vector2& aPoint) { return BetweenRad(aPoint) * RadToDeg; }
};

}  // namespace moxwork::utils
