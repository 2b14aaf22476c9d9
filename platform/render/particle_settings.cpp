/*
 * Evaluates particle curves and gradients, compares them, and moves them and the other settings
 * between memory and JSON. Curves and gradients share one interpolation routine and one key
 * reader, each given a small callback for its value type. Interpolation relies on times that never
 * decrease; the reader enforces this for authored data, while code that calls Add has to keep the
 * order itself. Reading is tolerant: a bad key is reported and skipped while the good ones are
 * kept, so a result of false does not mean that the value is unchanged.
 */
#include "platform/render/particle_settings.h"

#include <algorithm>

namespace platform {
namespace {
// Finds the first key at or after aT and blends it with the one before. Needs at least one key,
// which both callers check first. Two keys at the same time form a step: exactly at that time the
// earlier one counts, just after it the later one.
template <class Keys, class Get>
auto EvaluateKeys(int aCount, const Keys& aTimes, float aT, Get&& aGet) -> decltype(aGet(0)) {
    // Before the first key its value is held, not extrapolated.
    if (aT <= aTimes[0]) return aGet(0);
    for (int i = 1; i < aCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (aT <= aTimes[k]) {
            const float span = aTimes[k] - aTimes[k - 1];
            // For ShrinkAtEnd(0.7) at 0.85 the keys are 0.7 and 1.0, so f is 0.15 / 0.3 = 0.5 and
            // the result is 1 * 0.5 + 0 * 0.5 = 0.5.
            const float f = span > 0.0f ? (aT - aTimes[k - 1]) / span : 1.0f;
            return aGet(i - 1) * (1.0f - f) + aGet(i) * f;
        }
    }
    // Past the last key its value is held.
    return aGet(aCount - 1);
}
}  // namespace

// Appends without sorting, so keys must be added in order of time. A fifth key is ignored
// silently; returning the curve allows chained calls.
ParticleCurve& ParticleCurve::Add(float aTime, float aValue) {
    if (count < kMaxKeys) {
        times[static_cast<size_t>(count)] = aTime;
        values[static_cast<size_t>(count)] = aValue;
        ++count;
    }
    return *this;
}

float ParticleCurve::Evaluate(float aT) const {
    // Has to come before EvaluateKeys, which reads the first key unconditionally.
    if (count == 0) return 1.0f;
    return EvaluateKeys(count, times, aT, [this](int i) { return values[static_cast<size_t>(i)]; });
}

ParticleCurve ParticleCurve::ShrinkAtEnd(float aFrom) {
    ParticleCurve c;
    // The clamp keeps the three times in order. From 0 the size falls over the whole life; from 1
    // it never shrinks, since at time 1 the earlier of the two keys there wins.
    c.Add(0.0f, 1.0f).Add(std::clamp(aFrom, 0.0f, 1.0f), 1.0f).Add(1.0f, 0.0f);
    return c;
}

ParticleCurve ParticleCurve::Linear(float aStart, float aEnd) {
    ParticleCurve c;
    c.Add(0.0f, aStart).Add(1.0f, aEnd);
    return c;
}

// Follows the same rules as ParticleCurve::Add: keys in order of time, and none taken once four
// are held.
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
    // The blend runs on vectors, so alpha is interpolated just like red, green and blue.
    const Vector4 v =
        EvaluateKeys(count, times, aT, [this](int i) { return colors[static_cast<size_t>(i)].ToVector(); });
    return {v.x, v.y, v.z, v.w};
}

ParticleGradient ParticleGradient::Fade(float aStart, float aEnd) {
    ParticleGradient g;
    // White leaves the particle's start colour as it is when multiplied, so only the alpha
    // changes.
    g.Add(0.0f, Color(1, 1, 1, aStart)).Add(1.0f, Color(1, 1, 1, aEnd));
    return g;
}

bool ParticleCurve::operator==(const ParticleCurve& aOther) const {
    if (count != aOther.count) return false;
    // Only keys in use are compared; whatever the slots beyond count hold must not make equal
    // curves differ. Values are compared exactly, without a tolerance.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        if (times[i] != aOther.times[i] || values[i] != aOther.values[i]) return false;
    }
    return true;
}

bool ParticleGradient::operator==(const ParticleGradient& aOther) const {
    if (count != aOther.count) return false;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        if (times[i] != aOther.times[i] || !(colors[i] == aOther.colors[i])) return false;
    }
    return true;
}

ParticleSettings& ParticleSettings::AddBurst(float aTime, int aCount) {
    // The result of Add is not passed on, so a burst beyond kMaxBursts is dropped without notice.
    bursts.Add({aTime, aCount});
    return *this;
}

ParticleSettings& ParticleSettings::SetColors(std::initializer_list<Color> aColors) {
    // The list starts out holding white, which would otherwise stay among the colours to pick
    // from.
    startColors.Clear();
    for (const Color& c : aColors) {
        if (!startColors.Add(c)) break;
    }
    // An empty argument gives white, so the list always has at least one colour after this call.
    if (startColors.empty()) startColors.Add(Color::White());
    return *this;
}

// The strings are the keys used in authored data, so renaming one cuts off data that uses the old
// key. A new member has to be added here before it can be authored.
void ParticleSettings::DeclareFields(Fields<ParticleSettings>& f) {
    using S = ParticleSettings;
    f.Add("duration", &S::duration);
    f.Add("looping", &S::looping);
    f.Add("playOnAwake", &S::playOnAwake);
    f.Add("startDelay", &S::startDelay);
    f.Add("startLifetime", &S::startLifetime);
    f.Add("startSpeed", &S::startSpeed);
    f.Add("startSize", &S::startSize);
    f.Add("quadAspect", &S::quadAspect);
    f.Add("chipSize", &S::chipSize);
    f.Add("startRotation", &S::startRotation);
    f.Add("angularVelocity", &S::angularVelocity);
    f.Add("startColors", &S::startColors);
    f.Add("blendStartColors", &S::blendStartColors);
    f.Add("gravity", &S::gravity);
    f.Add("drag", &S::drag);
    f.Add("maxParticles", &S::maxParticles);
    f.Add("space", &S::space);
    f.Add("useUnscaledTime", &S::useUnscaledTime);
    f.Add("rateOverTime", &S::rateOverTime);
    f.Add("bursts", &S::bursts);
    f.Add("shape", &S::shape);
    f.Add("radius", &S::radius);
    f.Add("angle", &S::angle);
    f.Add("fromShell", &S::fromShell);
    f.Add("shapeRotation", &S::shapeRotation);
    f.Add("sizeOverLife", &S::sizeOverLife);
    f.Add("colorOverLife", &S::colorOverLife);
    f.Add("renderMode", &S::renderMode);
    f.Add("sprite", &S::sprite);
    f.Add("blend", &S::blend);
    f.Add("sortingOrder", &S::sortingOrder);
    f.Add("seed", &S::seed);
}

// ---- Codecs -------------------------------------------------------------------------------------------

namespace {
// On failure the error is reported and aOut keeps its value, so callers can simply pass the false
// on.
bool ReadNumber(const Json& aJson, float& aOut, FieldContext& aContext) {
    double v = 0.0;
    if (!json_io::GetNumber(aJson, v)) {
        aContext.Error("expected a number, got " + json_io::Describe(aJson));
        return false;
    }
    aOut = static_cast<float>(v);
    return true;
}

// The shared walk of curve and gradient keys: [[time, value], ...], at most kMaxKeys of them.
template <class ReadValue>
bool ReadKeys(const Json& aJson, int aMaxKeys, FieldContext& aContext, ReadValue&& aRead) {
    if (!json_io::IsArray(aJson)) {
        aContext.Error("expected a list of [time, value] keys, got " + json_io::Describe(aJson));
        return false;
    }
    const size_t n = json_io::ArraySize(aJson);
    bool ok = true;
    // Below any normal time, so that a first key at 0 passes the order check.
    float lastTime = -1.0f;
    for (size_t i = 0; i < n; ++i) {
        aContext.PushIndex(i);
        const Json& key = json_io::ArrayAt(aJson, i);
        float time = 0.0f;
        // The limit counts positions in the list, not keys accepted: a fifth entry is left out
        // even when an earlier one was rejected.
        if (i >= static_cast<size_t>(aMaxKeys)) {
            aContext.Error("at most " + std::to_string(aMaxKeys) + " keys; this one is left out");
            ok = false;
        } else if (!json_io::IsArray(key) || json_io::ArraySize(key) != 2) {
            aContext.Error("a key is [time, value], got " + json_io::Describe(key));
            ok = false;
        } else {
            // The pushed indices put the key's place and the element within it on the error path.
            // Each push needs its Pop on every way through the loop, or later errors would point
            // to the wrong place.
            aContext.PushIndex(0);
            const bool timeOk = ReadNumber(json_io::ArrayAt(key, 0), time, aContext);
            aContext.Pop();
            // Equal times pass, which allows steps. Times 0, 0.8, 0.5, 0.9 keep 0, 0.8 and 0.9.
            if (timeOk && time < lastTime) {
                aContext.Error("keys go in order of time; this one is left out");
                ok = false;
            } else if (timeOk) {
                aContext.PushIndex(1);
                if (aRead(time, json_io::ArrayAt(key, 1))) {
                    // Moves on only once the value was read too, so a rejected key cannot shut out
                    // the ones after it.
                    lastTime = time;
                } else {
                    ok = false;
                }
                aContext.Pop();
            } else {
                ok = false;
            }
        }
        aContext.Pop();
    }
    return ok;
}
}  // namespace

bool FieldCodec<FloatRange>::Read(FloatRange& aValue, const Json& aJson, FieldContext& aContext) {
    if (json_io::IsArray(aJson)) {
        if (json_io::ArraySize(aJson) != 2) {
            aContext.Error("a range is a number or [min, max], got " + json_io::Describe(aJson));
            return false;
        }
        // Filled separately so that a bad second number does not leave aValue half changed.
        FloatRange r;
        if (!ReadNumber(json_io::ArrayAt(aJson, 0), r.min, aContext) ||
            !ReadNumber(json_io::ArrayAt(aJson, 1), r.max, aContext)) {
            return false;
        }
        aValue = r;
        return true;
    }
    float v = 0.0f;
    if (!ReadNumber(aJson, v, aContext)) return false;
    aValue = FloatRange(v);
    return true;
}

void FieldCodec<FloatRange>::Write(const FloatRange& aValue, Json& aOut, FieldContext&) {
    // Equal ends are written as one number, which Read turns back into the same range.
    if (aValue.min == aValue.max) {
        json_io::SetFloat(aOut, aValue.min);
        return;
    }
    json_io::SetArray(aOut);
    json_io::SetFloat(json_io::Append(aOut), aValue.min);
    json_io::SetFloat(json_io::Append(aOut), aValue.max);
}

bool FieldCodec<ParticleCurve>::Read(ParticleCurve& aValue, const Json& aJson, FieldContext& aContext) {
    ParticleCurve curve;
    const bool ok = ReadKeys(aJson, ParticleCurve::kMaxKeys, aContext, [&](float aTime, const Json& aKey) {
        float v = 0.0f;
        // Leaves before Add, so a key with an unreadable value is not stored with a zero.
        if (!ReadNumber(aKey, v, aContext)) return false;
        curve.Add(aTime, v);
        return true;
    });
    // Any array replaces the old curve, even when some keys failed: [[0, 1], ["x", 2], [1, 0]]
    // stores two keys and returns false. Anything but an array leaves the old curve in place.
    if (json_io::IsArray(aJson)) aValue = curve;
    return ok;
}

void FieldCodec<ParticleCurve>::Write(const ParticleCurve& aValue, Json& aOut, FieldContext&) {
    json_io::SetArray(aOut);
    for (size_t i = 0; i < static_cast<size_t>(aValue.count); ++i) {
        // Each key is completed before the next Append to aOut, so this reference is not used
        // after the outer list grows.
        Json& key = json_io::Append(aOut);
        json_io::SetArray(key);
        json_io::SetFloat(json_io::Append(key), aValue.times[i]);
        json_io::SetFloat(json_io::Append(key), aValue.values[i]);
    }
}

bool FieldCodec<ParticleGradient>::Read(ParticleGradient& aValue, const Json& aJson, FieldContext& aContext) {
    ParticleGradient gradient;
    const bool ok = ReadKeys(aJson, ParticleGradient::kMaxKeys, aContext, [&](float aTime, const Json& aKey) {
        Color c;
        // The form of a colour is left to the Color codec; a key whose colour it rejects is
        // skipped.
        if (!FieldCodec<Color>::Read(c, aKey, aContext)) return false;
        gradient.Add(aTime, c);
        return true;
    });
    // As with curves, an array replaces the gradient even after errors, and an empty one clears it
    // back to plain white.
    if (json_io::IsArray(aJson)) aValue = gradient;
    return ok;
}

void FieldCodec<ParticleGradient>::Write(const ParticleGradient& aValue, Json& aOut, FieldContext& aContext) {
    json_io::SetArray(aOut);
    // Only the keys in use are written, so a gradient without keys becomes an empty list and reads
    // back the same.
    for (size_t i = 0; i < static_cast<size_t>(aValue.count); ++i) {
        Json& key = json_io::Append(aOut);
        json_io::SetArray(key);
        json_io::SetFloat(json_io::Append(key), aValue.times[i]);
        FieldCodec<Color>::Write(aValue.colors[i], json_io::Append(key), aContext);
    }
}

}  // namespace platform
