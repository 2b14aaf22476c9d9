#pragma once
// Buffer helpers: mixing one signal into another, levels in decibels, peak normalisation and the short
// fades that keep a clip's ends free of clicks.

#include <cstddef>
#include <span>

namespace platform::synth {

float DbToGain(float aDb);
float GainToDb(float aGain);
// Adds aSource × aGain into aDestination starting at aOffset; what falls past the end is dropped.
void MixInto(std::span<float> aDestination, std::span<const float> aSource, size_t aOffset,
             float aGain = 1.0f);
float Peak(std::span<const float> aSamples);
float Rms(std::span<const float> aSamples);
// Scales so the loudest sample sits at aPeakDb (at most 0 dBFS); silence stays silence. Returns the
// gain applied.
float NormalizePeak(std::span<float> aSamples, float aPeakDb);
// Raised-cosine fades over the first aFadeIn and the last aFadeOut samples: the first and the last
// sample end up exactly 0.
void FadeEdges(std::span<float> aSamples, size_t aFadeIn, size_t aFadeOut);

}  // namespace platform::synth
