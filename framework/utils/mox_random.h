#pragma once
// Random helpers over the platform's seedable generator.

#include <string>

#include "platform/core/math.h"

namespace moxwork::utils {

struct MoxRandom {
    // lo..hi with both ends included; each end comes out with half the weight of an inner value.
    static int Range(int lo, int hi);
    // -v..v.
    static int Randomness(int v);
    static float Range(float lo, float hi);
    static float Randomness(float v);
    // v.x..v.y.
    static float Range(const platform::Vector2& v);
    // A random version-4 UUID, 36 lowercase characters with hyphens.
    static std::string GetGuidDefault();
    // "<seconds since 1970>-<0..1000000>-<0..1000000>".
    static std::string GetGuid();
    // Uniform on 0..1, both ends possible.
    static float Value();
};

}  // namespace moxwork::utils
