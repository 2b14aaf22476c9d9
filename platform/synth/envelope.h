#pragma once
// An amplitude envelope: attack, hold, exponential decay to a sustain level, release after the note.
//
// Decay and release times are to −60 dB (a thousandth), the way the sound notes state "110 ms decay":
// by then the layer is inaudible. The attack is a raised cosine from exactly 0 and the release ends at
// exactly 0, so a layer never starts or stops with a click.

namespace platform::synth {

struct Envelope {
    float attack = 0.002f;
    float hold = 0.0f;
    // 0 jumps straight to the sustain level.
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;

    // The level aTime seconds after the note starts, for a note held aNoteLength seconds.
    float Level(float aTime, float aNoteLength) const;
    // How long the layer sounds: the note plus its release.
    float Length(float aNoteLength) const;

    // A struck sound: a short attack, then an exponential fall to silence over aDecay.
    static Envelope Percussive(float aDecay, float aAttack = 0.002f, float aHold = 0.0f);

    bool operator==(const Envelope&) const = default;
};

}  // namespace platform::synth
