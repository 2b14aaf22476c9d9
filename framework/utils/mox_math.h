/*
 * Compares, interpolates, clamps and measures floats and small vectors through functions that keep
 * no state. The vector forms work through the scalar helpers or vector arithmetic. Divisors and
 * range ends are not checked, so callers must pass usable ranges.
 */
#pragma once
// Small float helpers used across the game.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace moxwork::utils {

struct MoxMath {
    // The tolerance is inclusive, and a NaN on either side gives false.
    static bool Equal(float a, float b, float d) { return std::fabs(a - b) <= d; }
    static bool Equal(const platform::Vector2& a, const platform::Vector2& b, float d) {
        // Each axis is compared alone: (0, 0) and (1, 1) are equal for d = 1, though they lie
        // about 1.41 apart.
        return Equal(a.x, b.x, d) && Equal(a.y, b.y, d);
    }
    static bool Equal(const platform::Vector3& a, const platform::Vector3& b, float d) {
        return Equal(a.x, b.x, d) && Equal(a.y, b.y, d) && Equal(a.z, b.z, d);
    }
    // Maps v from l1..u1 onto l2..u2 (not clamped).
    static float Remap(float v, float l1, float u1, float l2, float u2) {
        // l1 and u1 must differ. Mapping 5 from 0..10 onto 100..200 gives t = 0.5 and so 150.
        float t = (v - l1) / (u1 - l1);
        return (1.0f - t) * l2 + t * u2;
    }
    static float Lerp(float a, float b, float t) { return (1.0f - t) * a + t * b; }
    static platform::Vector2 Lerp(const platform::Vector2& a, const platform::Vector2& b, float t) {
        return (1.0f - t) * a + t * b;
    }
    static float LerpClamped(float a, float b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
    // The inverse of Lerp: 15 between 10 and 20 gives 0.5. a and b must differ, and a v outside
    // them gives a result outside 0..1.
    static float LerpInv(float a, float b, float v) { return (v - a) / (b - a); }
    // Strictly between lo and hi.
    static bool InRange(float v, float lo, float hi) { return lo < v && v < hi; }
    // The upper end is applied last, so hi wins if lo is greater than hi.
    static float TrimToRange(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Limit(float v, float limit) { return TrimToRange(v, -limit, limit); }
    // Whichever of a and b is nearer to v; b on a tie.
    static float Closest(float v, float a, float b) { return std::fabs(v - a) < std::fabs(v - b) ? a : b; }
    static float Distance(float x, float y) { return std::sqrt(x * x + y * y); }
    static float Distance(const platform::Vector2& v) { return Distance(v.x, v.y); }
    static float Distance(const platform::Vector2& a, const platform::Vector2& b) {
        return Distance(b.x - a.x, b.y - a.y);
    }
};

}  // namespace moxwork::utils
