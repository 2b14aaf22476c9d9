#pragma once
// The oscillator shapes a sound layer can start from.

namespace platform::synth {

enum class Waveform : int {
    Sine = 0,
    // A pulse of the layer's pulse width (0.5 is a square; 0.25 and 0.125 the thinner chiptune pulses).
    Square = 1,
    // Rising saw.
    Saw = 2,
    Triangle = 3,
    // White noise, seeded.
    Noise = 4,
    // Integrated (red) noise, seeded: rumble for falling stone.
    BrownNoise = 5,
    // One full-scale sample then silence: a click to shape with a filter.
    Impulse = 6,
};

}  // namespace platform::synth
