/*
 * Evaluates breakpoint curves over time and builds the two common ones, a constant and a glide.
 */
#include "platform/synth/ramp.h"

#include <cmath>

namespace platform::synth {

float Ramp::At(float aTime) const {
    if (points.empty()) return 0.0f;
    if (aTime <= points.front().time) return points.front().value;
    // Finds the first point later than aTime. Past the first point, two points at one time make a
    // jump to the later value.
    for (size_t i = 1; i < points.size(); ++i) {
        const Breakpoint &a = points[i - 1], &b = points[i];
        if (aTime >= b.time) continue;
        const float span = b.time - a.time;
        const float u = span > 0.0f ? (aTime - a.time) / span : 1.0f;
        // Halfway from 880 to 1320 this gives about 1078, not 1100.
        if (a.value > 0.0f && b.value > 0.0f) return a.value * std::pow(b.value / a.value, u);
        return a.value + (b.value - a.value) * u;
    }
    return points.back().value;
}

Ramp Ramp::Constant(float aValue) {
    return Ramp{{{0.0f, aValue}}};
}

Ramp Ramp::Glide(float aFrom, float aTo, float aTime) {
    return Ramp{{{0.0f, aFrom}, {aTime, aTo}}};
}

float Cents(float aHz, float aCents) {
    return aHz * std::pow(2.0f, aCents / 1200.0f);
}

}  // namespace platform::synth
