/*
 * Stores keyframe curves as shared, unchanging key lists, evaluates them and converts them to and
 * from JSON. Constructors, the factory functions and SetKeys go through Share, which sorts the
 * keys; AddKey instead inserts into a copy of a list that is already sorted. A null list stands
 * for the empty curve, so readers test the pointer before touching a key. JSON is parsed into a
 * local list that reaches the curve through SetKeys once every key has been read, and the field
 * codec and the nlohmann conversions both rely on that one parser.
 */
#include "platform/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {
namespace {
using KeyList = std::vector<Keyframe>;

// The sort must be stable: two keys at one time form a jump, and their given order decides which
// value comes before it and which after.
void SortKeys(KeyList& aKeys) {
    std::stable_sort(aKeys.begin(), aKeys.end(),
                     [](const Keyframe& aA, const Keyframe& aB) { return aA.time < aB.time; });
}

std::shared_ptr<const KeyList> Share(KeyList aKeys) {
    // An empty list becomes null, so a non-null _keys holds at least one key. Evaluate, StartTime
    // and EndTime call front() and back() on the strength of that.
    if (aKeys.empty()) return nullptr;
    SortKeys(aKeys);
    return std::make_shared<const KeyList>(std::move(aKeys));
}

// Tangents are written as numbers, or as "inf" / "-inf" for stepped segments (JSON has no infinity).
nlohmann::json TangentToJson(float aTangent) {
    if (std::isinf(aTangent)) return aTangent > 0.0f ? "inf" : "-inf";
    return aTangent;
}

// Reads one member of a key. An absent optional member counts as 0 and succeeds; on failure aOut
// keeps its value and aError names the member, to which FromJson adds the key's index.
bool ReadNumber(const nlohmann::json& aKey, const char* aName, bool aRequired, bool aAllowInfinite,
                float& aOut, std::string& aError) {
    auto it = aKey.find(aName);
    if (it == aKey.end()) {
        if (aRequired) {
            aError = std::string("missing \"") + aName + "\"";
            return false;
        }
        aOut = 0.0f;
        return true;
    }
    // Other texts fall through to the "is not a number" error, as do infinities written for a time
    // or value, where aAllowInfinite is false.
    if (aAllowInfinite && it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "inf" || s == "+inf") {
            aOut = std::numeric_limits<float>::infinity();
            return true;
        }
        if (s == "-inf") {
            aOut = -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    if (!it->is_number()) {
        aError = std::string("\"") + aName + "\" is not a number";
        return false;
    }
    const double d = it->get<double>();
    const float f = static_cast<float>(d);
    // Testing the narrowed value too catches numbers such as 1e39, which are finite as a double
    // but not as a float.
    if (!std::isfinite(d) || !std::isfinite(f)) {
        aError = std::string("\"") + aName + "\" is outside the range of a float";
        return false;
    }
    aOut = f;
    return true;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> aKeys) : _keys(Share(std::move(aKeys))) {}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> aKeys) : _keys(Share(KeyList(aKeys))) {}

AnimationCurve AnimationCurve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    const float span = aTimeEnd - aTimeStart;
    // With no span the slope is 0 instead of a division by zero, and the curve jumps at that time.
    // Otherwise equal slopes at both ends make the Hermite segment straight: from (0, 10) to (4,
    // 30) the slope is 5 and time 2 reads 20.
    const float slope = span != 0.0f ? (aValueEnd - aValueStart) / span : 0.0f;
    return AnimationCurve(
        {Keyframe{aTimeStart, aValueStart, slope, slope}, Keyframe{aTimeEnd, aValueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd,
                                         float aValueEnd) {
    // With both slopes 0 the segment follows 3s^2 - 2s^3 between the values; a quarter of the way
    // from 0 to 1 it reads 0.15625.
    return AnimationCurve(
        {Keyframe{aTimeStart, aValueStart, 0.0f, 0.0f}, Keyframe{aTimeEnd, aValueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float aTimeStart, float aTimeEnd, float aValue) {
    return AnimationCurve({Keyframe{aTimeStart, aValue, 0.0f, 0.0f}, Keyframe{aTimeEnd, aValue, 0.0f, 0.0f}});
}

std::span<const Keyframe> AnimationCurve::Keys() const {
    if (!_keys) return {};
    return {_keys->data(), _keys->size()};
}

float AnimationCurve::StartTime() const {
    return _keys ? _keys->front().time : 0.0f;
}

float AnimationCurve::EndTime() const {
    return _keys ? _keys->back().time : 0.0f;
}

float AnimationCurve::Evaluate(float aTime) const {
    if (!_keys) return 0.0f;
    const KeyList& keys = *_keys;
    // Clamped ends; a NaN time reads the first value rather than poisoning what it drives.
    if (!(aTime > keys.front().time)) return keys.front().value;
    if (aTime >= keys.back().time) return keys.back().value;

    // The segment [k0, k1) holding aTime: k1 is the first key later than aTime, so k1.time > k0.time.
    auto it = std::upper_bound(keys.begin(), keys.end(), aTime,
                               [](float aT, const Keyframe& aKey) { return aT < aKey.time; });
    // The clamps above leave aTime strictly between the first and last key, so the search ends at
    // neither end of the list and both neighbours exist. With keys at 0, 1, 1 and 2, time 1 finds
    // the key at 2, and k0 is the second key at 1.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    // This has to come before the blend: at s = 0 an infinite tangent would be multiplied by 0 and
    // give NaN. The left value holds until k1's own time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (aTime - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs over a unit interval, so dt scales them to
    // the segment's length.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& aKey) {
    KeyList keys = _keys ? *_keys : KeyList();
    auto it = std::upper_bound(keys.begin(), keys.end(), aKey.time,
                               [](float aT, const Keyframe& aOther) { return aT < aOther.time; });
    // Taken before the insert, which invalidates the iterator. A key goes after those of equal
    // time: adding time 1 to keys at 0, 1 and 2 returns 2.
    const int index = static_cast<int>(it - keys.begin());
    keys.insert(it, aKey);
    // Share is not needed here, since the list is sorted and has at least the new key.
    _keys = std::make_shared<const KeyList>(std::move(keys));
    return index;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> aKeys) {
    _keys = Share(std::move(aKeys));
}

bool AnimationCurve::operator==(const AnimationCurve& aOther) const {
    // Copies that still share a list, and two empty curves, are equal without comparing keys.
    if (_keys == aOther._keys) return true;
    const auto a = Keys();
    const auto b = aOther.Keys();
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : Keys()) {
        // Widening a finite float to double loses nothing, so reading it back gives the same
        // float.
        keys.push_back({{"t", k.time},
                        {"v", k.value},
                        {"in", TangentToJson(k.inTangent)},
                        {"out", TangentToJson(k.outTangent)}});
    }
    return nlohmann::json{{"keys", std::move(keys)}};
}

bool AnimationCurve::FromJson(const nlohmann::json& aJson, AnimationCurve& aOut, std::string* aError) {
    std::string error;
    auto fail = [&](std::string aWhat) {
        if (aError) *aError = "AnimationCurve: " + std::move(aWhat);
        return false;
    };
    if (!aJson.is_object()) return fail("expected an object with \"keys\"");
    auto keysIt = aJson.find("keys");
    if (keysIt == aJson.end()) return fail("missing \"keys\"");
    if (!keysIt->is_array()) return fail("\"keys\" is not an array");

    KeyList keys;
    keys.reserve(keysIt->size());
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const nlohmann::json& key = (*keysIt)[i];
        const std::string where = "key " + std::to_string(i) + ": ";
        if (!key.is_object()) return fail(where + "not an object");
        Keyframe k;
        // The chain stops at the first member that fails, so error describes that one, for
        // example: AnimationCurve: key 2: missing "v".
        if (!ReadNumber(key, "t", true, false, k.time, error) ||
            !ReadNumber(key, "v", true, false, k.value, error) ||
            !ReadNumber(key, "in", false, true, k.inTangent, error) ||
            !ReadNumber(key, "out", false, true, k.outTangent, error)) {
            return fail(where + error);
        }
        keys.push_back(k);
    }
    // Nothing touches aOut before this point, which is what leaves it unchanged on failure. An
    // empty array is valid and empties the curve.
    aOut.SetKeys(std::move(keys));
    return true;
}

void to_json(nlohmann::json& aJson, const AnimationCurve& aCurve) {
    aJson = aCurve.ToJson();
}

void from_json(const nlohmann::json& aJson, AnimationCurve& aCurve) {
    std::string error;
    if (!AnimationCurve::FromJson(aJson, aCurve, &error)) throw std::invalid_argument(error);
}

}  // namespace platform

bool platform::FieldCodec<platform::AnimationCurve>::Read(platform::AnimationCurve& aValue,
                                                          const platform::Json& aJson,
                                                          platform::FieldContext& aContext) {
    std::string error;
    // FromJson takes nlohmann::json, so the field's Json is converted first; Write converts the
    // other way.
    if (!platform::AnimationCurve::FromJson(nlohmann::json(aJson), aValue, &error)) {
        aContext.Error(error);
        return false;
    }
    return true;
}

void platform::FieldCodec<platform::AnimationCurve>::Write(const platform::AnimationCurve& aValue,
                                                           platform::Json& aOut, platform::FieldContext&) {
    aOut = platform::Json(aValue.ToJson());
}
