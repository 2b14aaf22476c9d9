#include "platform/render/particle_settings.h"

#include <algorithm>

namespace platform {
namespace {
template <class Keys, class Get>
auto EvaluateKeys(int aCount, const Keys& aTimes, float aT, Get&& aGet) -> decltype(aGet(0)) {
    if (aT <= aTimes[0]) return aGet(0);
    for (int i = 1; i < aCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (aT <= aTimes[k]) {
            const float span = aTimes[k] - aTimes[k - 1];
            const float f = span > 0.0f ? (aT - aTimes[k - 1]) / span : 1.0f;
            return aGet(i - 1) * (1.0f - f) + aGet(i) * f;
        }
    }
    return aGet(aCount - 1);
}
}  // namespace

ParticleCurve& ParticleCurve::Add(float aTime, float aValue) {
    if (count < kMaxKeys) {
        times[static_cast<size_t>(count)] = aTime;
        values[static_cast<size_t>(count)] = aValue;
        ++count;
    }
    return *this;
}

float ParticleCurve::Evaluate(float aT) const {
    if (count == 0) return 1.0f;
    return EvaluateKeys(count, times, aT, [this](int i) { return values[static_cast<size_t>(i)]; });
}

ParticleCurve ParticleCurve::ShrinkAtEnd(float aFrom) {
    ParticleCurve c;
    c.Add(0.0f, 1.0f).Add(std::clamp(aFrom, 0.0f, 1.0f), 1.0f).Add(1.0f, 0.0f);
    return c;
}

ParticleCurve ParticleCurve::Linear(float aStart, float aEnd) {
    ParticleCurve c;
    c.Add(0.0f, aStart).Add(1.0f, aEnd);
    return c;
}

ParticleGradient& ParticleGradient::Add(float aTime, const Color& aColor) {
    if (count < kMaxKeys) {
        times[static_cast<size_t>(count)] = aTime;
        colors[static_cast<size_t>(count)] = aColor;
        ++count;
    }
    return *this;
}

Color ParticleGradient::Evaluate(float aT) const {
    if (count == 0) return Color::White();
    const Vector4 v =
        EvaluateKeys(count, times, aT, [this](int i) { return colors[static_cast<size_t>(i)].ToVector(); });
    return {v.x, v.y, v.z, v.w};
}

ParticleGradient ParticleGradient::Fade(float aStart, float aEnd) {
    ParticleGradient g;
    g.Add(0.0f, Color(1, 1, 1, aStart)).Add(1.0f, Color(1, 1, 1, aEnd));
    return g;
}

ParticleSettings& ParticleSettings::AddBurst(float aTime, int aCount) {
    if (burstCount < kMaxBursts) bursts[static_cast<size_t>(burstCount++)] = {aTime, aCount};
    return *this;
}

ParticleSettings& ParticleSettings::SetColors(std::initializer_list<Color> aColors) {
    startColorCount = 0;
    for (const Color& c : aColors) {
        if (startColorCount == kMaxColors) break;
        startColors[static_cast<size_t>(startColorCount++)] = c;
    }
    if (startColorCount == 0) {
        startColors[0] = Color::White();
        startColorCount = 1;
    }
    return *this;
}

}  // namespace platform
