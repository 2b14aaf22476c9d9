#pragma once
// A value over time given by breakpoints: pitch glides, filter sweeps, bends. Between two positive
// values it moves geometrically (equal ratios in equal times, as the ear hears pitch); otherwise
// linearly. Before the first point and after the last the value holds.

#include <vector>

namespace platform::synth {

struct Breakpoint {
    float time = 0.0f;
    float value = 0.0f;
    bool operator==(const Breakpoint&) const = default;
};

struct Ramp {
    // In ascending time.
    std::vector<Breakpoint> points{};

    // 0 for a ramp without points.
    float At(float aTime) const;

    static Ramp Constant(float aValue);
    // aFrom at 0 to aTo at aTime, then held.
    static Ramp Glide(float aFrom, float aTo, float aTime);

    bool operator==(const Ramp&) const = default;
};

// aHz moved by aCents (100 to a semitone).
float Cents(float aHz, float aCents);

}  // namespace platform::synth
