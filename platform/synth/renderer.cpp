/*
 * Turns a recipe into a finished clip. Render adds each layer into one mix buffer through
 * RenderLayer, then filters the mix, silences bad samples, fades the ends and normalises. That
 * order matters, because each step works on what the one before left in the buffer.
 */
#include "platform/synth/renderer.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/log.h"
#include "platform/synth/filter.h"
#include "platform/synth/mixing.h"
#include "platform/synth/oscillator.h"
#include "platform/synth/recipe.h"

namespace platform::synth {

namespace {
// Short enough not to soften an attack, long enough to hide a cut.
constexpr float kFadeIn = 0.0005f;
constexpr float kFadeOut = 0.003f;

// Gives every layer its own noise seed; with a shared one, two noise layers would run through
// identical random samples. The unsigned arithmetic wraps by definition, so the result is the same
// on every platform.
uint32_t LayerSeed(uint32_t aSeed, size_t aLayer) {
    uint32_t x = aSeed * 0x9E3779B1u + static_cast<uint32_t>(aLayer) * 0x85EBCA77u + 0x165667B1u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

void RenderLayer(const Layer& aLayer, uint32_t aSeed, float aPitch, float aRate, std::span<float> aMix) {
    const auto first = static_cast<long>(std::lround(aLayer.start * aRate));
    // The envelope's length includes the release, so this is more than the held time alone.
    const auto count = static_cast<long>(std::lround(aLayer.envelope.Length(aLayer.length) * aRate));
    if (first >= static_cast<long>(aMix.size()) || count <= 0) return;
    Oscillator oscillator(aLayer.waveform, aSeed, aLayer.pulseWidth, static_cast<int>(aRate));
    Filter filter(aLayer.filter, aPitch, static_cast<int>(aRate));
    const float gain = DbToGain(aLayer.gainDb);
    const bool wobbles = aLayer.vibrato.rate > 0.0f && aLayer.vibrato.depthCents != 0.0f;
    for (long s = 0; s < count; ++s) {
        const long at = first + s;
        if (at >= static_cast<long>(aMix.size())) break;
        const float t = static_cast<float>(s) / aRate;
        float frequency = aLayer.pitch.At(t) * aPitch;
        if (wobbles) {
            float swing = std::sin(2.0f * std::numbers::pi_v<float> * aLayer.vibrato.rate * t);
            frequency = Cents(frequency, aLayer.vibrato.depthCents * swing);
        }
        float sample = filter.Process(oscillator.Next(frequency), t);
        // A negative start puts the first samples before the clip. They still run through the
        // oscillator and filter, so both are in the right state when the clip begins, but are not
        // written.
        if (at >= 0) aMix[static_cast<size_t>(at)] += sample * aLayer.envelope.Level(t, aLayer.length) * gain;
    }
}
}  // namespace

Clip Render(const Recipe& aRecipe, float aPitch, int aSampleRate) {
    const float rate = static_cast<float>(aSampleRate > 0 ? aSampleRate : kSampleRate);
    // At least one sample, even for a zero or negative duration. 0.15 s at 48000 Hz gives 7200.
    const auto length =
        static_cast<size_t>(std::max(1L, std::lround(std::max(aRecipe.duration, 0.0f) * rate)));
    std::vector<float> mix(length, 0.0f);
    for (size_t i = 0; i < aRecipe.layers.size(); ++i) {
        RenderLayer(aRecipe.layers[i], LayerSeed(aRecipe.seed, i), aPitch, rate, mix);
    }
    if (aRecipe.master.type != FilterType::None) {
        Filter master(aRecipe.master, aPitch, static_cast<int>(rate));
        for (size_t s = 0; s < mix.size(); ++s)
            mix[s] = master.Process(mix[s], static_cast<float>(s) / rate);
    }
    // Must come before normalising: one infinite sample would make the peak infinite and the gain
    // zero, wiping out the whole clip.
    bool broken = false;
    for (float& s : mix) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            broken = true;
        }
    }
    if (broken) log::Error("[Synth] " + aRecipe.name + " produced non-finite samples; they were silenced");
    // Fading first means the peak is measured on what remains, so the loudest surviving sample
    // lands on peakDb.
    FadeEdges(mix, static_cast<size_t>(std::lround(kFadeIn * rate)),
              static_cast<size_t>(std::lround(kFadeOut * rate)));
    if (Peak(mix) <= 1e-9f) log::Warning("[Synth] " + aRecipe.name + " renders silent");
    NormalizePeak(mix, aRecipe.peakDb);
    return Clip(aRecipe.name, std::move(mix), static_cast<int>(rate));
}

// One clip per pitch, in the order given, all under the recipe's name.
std::vector<Clip> RenderVariants(const Recipe& aRecipe, std::span<const float> aPitches) {
    std::vector<Clip> clips;
    clips.reserve(aPitches.size());
    for (float pitch : aPitches)
        clips.push_back(Render(aRecipe, pitch));
    return clips;
}

}  // namespace platform::synth
