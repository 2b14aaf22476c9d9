#pragma once
// One voice of a sound recipe: an oscillator at a pitch (which may glide or wobble), through a filter,
// shaped by an envelope, placed at a time in the clip. Plain data, so recipes can be authored.

#include "platform/synth/envelope.h"
#include "platform/synth/filter.h"
#include "platform/synth/ramp.h"
#include "platform/synth/waveform.h"

namespace platform::synth {

struct Vibrato {
    float rate = 0.0f;
    // The swing either way.
    float depthCents = 0.0f;
    bool operator==(const Vibrato&) const = default;
};

struct Layer {
    // Seconds from the clip's start.
    float start = 0.0f;
    // How long the note is held; the envelope's release follows.
    float length = 0.1f;
    Waveform waveform = Waveform::Sine;
    float pulseWidth = 0.5f;
    // Hz over the layer's own time (unused by noise and impulses).
    Ramp pitch = Ramp::Constant(440.0f);
    Vibrato vibrato{};
    Envelope envelope{};
    FilterSpec filter{};
    float gainDb = 0.0f;

    bool operator==(const Layer&) const = default;
};

}  // namespace platform::synth
