#pragma once
// AnimationCurve: an authored curve of keyframes (time, value, in and out tangents).
//
// Between two keys the curve is a cubic Hermite segment built from the keys' values and the out tangent
// of the left key and the in tangent of the right key (tangents are slopes: value per unit of time).
// Outside the keys the curve is clamped: before the first key it reads the first value, after the last
// key the last value. An empty curve reads 0 everywhere; a one-key curve reads that key's value. An
// infinite tangent on either side of a segment makes the segment a step (it holds the left value).
//
// Copies share their keys, so copying a curve (into a tween, a component, a preset) never allocates;
// editing a curve copies its keys first and leaves the other copies as they were.
//
// Authored form (JSON): {"keys":[{"t":0,"v":0,"in":0,"out":0}, ...]}; "in" and "out" may be left out
// (slope 0). Keys are kept sorted by time.

#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys of equal time keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> aKeys);
    AnimationCurve(std::initializer_list<Keyframe> aKeys);

    // A straight line from (aTimeStart, aValueStart) to (aTimeEnd, aValueEnd).
    static AnimationCurve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    // An S-shaped curve between the two points (flat tangents at both ends).
    static AnimationCurve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    // A flat line at aValue between the two times.
    static AnimationCurve Constant(float aTimeStart, float aTimeEnd, float aValue);

    float Evaluate(float aTime) const;

    bool Empty() const { return KeyCount() == 0; }
    int KeyCount() const { return _keys ? static_cast<int>(_keys->size()) : 0; }
    std::span<const Keyframe> Keys() const;
    const Keyframe& Key(int aIndex) const { return (*_keys)[static_cast<size_t>(aIndex)]; }
    // Time of the first and the last key; 0 for an empty curve.
    float StartTime() const;
    float EndTime() const;

    // Inserts a key at its place by time and returns its index.
    int AddKey(const Keyframe& aKey);
    int AddKey(float aTime, float aValue) { return AddKey(Keyframe{aTime, aValue, 0.0f, 0.0f}); }
    void SetKeys(std::vector<Keyframe> aKeys);
    void Clear() { _keys.reset(); }

    // Same keys (not the same storage).
    bool operator==(const AnimationCurve& aOther) const;

    // The authored form. ToJson always writes all four members of each key.
    nlohmann::json ToJson() const;
    // Reads the authored form; on a malformed document returns false, leaves aOut unchanged and, when
    // aError is given, describes the first problem found.
    static bool FromJson(const nlohmann::json& aJson, AnimationCurve& aOut, std::string* aError = nullptr);

private:
    std::shared_ptr<const std::vector<Keyframe>> _keys;
};

// nlohmann::json conversions (found by argument-dependent lookup): json j = curve; curve = j.get<...>().
// from_json throws std::invalid_argument with the problem's description on a malformed document.
void to_json(nlohmann::json& aJson, const AnimationCurve& aCurve);
void from_json(const nlohmann::json& aJson, AnimationCurve& aCurve);

}  // namespace platform

// Authored fields of type AnimationCurve read and write the form above.
template <>
struct platform::FieldCodec<platform::AnimationCurve> {
    static std::string Name() { return "AnimationCurve"; }
    static bool Read(platform::AnimationCurve& aValue, const platform::Json& aJson,
                     platform::FieldContext& aContext);
    static void Write(const platform::AnimationCurve& aValue, platform::Json& aOut,
                      platform::FieldContext& aContext);
};
