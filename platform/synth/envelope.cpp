/*
 * Computes an envelope's level directly from the time, without state, so levels can be asked for
 * in any order.
 */
#include "platform/synth/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

namespace {
// ln(1000): an exponential falls to a thousandth (−60 dB) after one "decay time".
constexpr float kSixtyDb = 6.907755f;
}  // namespace

float Envelope::Level(float aTime, float aNoteLength) const {
    auto held = [this](float aT) {
        if (aT < 0.0f) return 0.0f;
        // Reaching this line means attack is above zero, so the division is valid.
        if (aT < attack) return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * aT / attack);
        float t = aT - attack - hold;
        if (t <= 0.0f) return 1.0f;
        if (decay <= 0.0f) return sustain;
        // With sustain 0, the level at t = decay is exp(-6.9078), about 0.001.
        return sustain + (1.0f - sustain) * std::exp(-kSixtyDb * t / decay);
    };
    const float note = std::max(aNoteLength, 0.0f);
    if (aTime < note) return held(aTime);
    const float r = aTime - note;
    if (release <= 0.0f || r >= release) return 0.0f;
    const float x = r / release;
    // The release falls from the level the note had reached, even mid-attack, and the linear
    // factor brings it to exactly zero.
    return held(note) * std::exp(-kSixtyDb * x) * (1.0f - x);
}

float Envelope::Length(float aNoteLength) const {
    return std::max(aNoteLength, 0.0f) + std::max(release, 0.0f);
}

Envelope Envelope::Percussive(float aDecay, float aAttack, float aHold) {
    Envelope e;
    e.attack = aAttack;
    e.hold = aHold;
    e.decay = aDecay;
    e.sustain = 0.0f;
    return e;
}

}  // namespace platform::synth
