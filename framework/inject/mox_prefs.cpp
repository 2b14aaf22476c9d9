/*
 * Copies the keyed fields of a record into a key/value store and back. Each field passes through
 * the JSON form of its codec, and its type name picks whether the entry is an int, a float or
 * text. Vectors, rotations, colours, number lists and 64-bit integers go as text, and numeric text
 * that does not parse reads as 0. Reading rebuilds the codec's JSON from the stored entry, so a
 * change to how a type is written needs the matching change in the reading branch.
 */
#include "framework/inject/mox_prefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/json/mox_json_text.h"
#include "framework/utils/color_extension.h"
#include "framework/utils/format.h"
#include "framework/utils/split_spaces.h"
#include "platform/core/ascii.h"
#include "platform/core/hex_color.h"
#include "platform/prefs/prefs.h"

namespace moxwork::prefs {
namespace {

platform::Prefs& Store(platform::Prefs* aStore) {
    return aStore ? *aStore : platform::Prefs::Shared();
}

using utils::SplitSpaces;

// The type names the field codecs give.
bool IsIntName(const std::string& aName) {
    return aName == "int8" || aName == "int16" || aName == "int32" || aName == "uint8" || aName == "uint16" ||
           aName == "uint32";
}
// These are kept as text, because the path for the smaller integers narrows to int.
bool Is64Name(const std::string& aName) {
    return aName == "int64" || aName == "uint64";
}

// A float as the field codecs write it: a number, or the text of a special value.
float JsonNumber(const platform::Json& aJson) {
    if (aJson.is_number()) return aJson.get<float>();
    if (aJson.is_string()) return json::MoxJSONText::ParseFloat(aJson.get<std::string>());
    return 0.0f;
}
float JsonFloat(const platform::Json& aJson, size_t aIndex) {
    // A missing element, or a value that is no array, gives 0, so callers can index without
    // checking the shape.
    return aJson.is_array() && aIndex < aJson.size() ? JsonNumber(aJson[aIndex]) : 0.0f;
}

}  // namespace

// Numbers are written as the document model writes them: the shortest plain decimal that reads back as
// the same float (never an exponent, which ParseFloat does not read), "NaN" and "Infinity" for the rest.
std::string MoxPrefs::Vec2ToStr(const platform::Vector2& v) {
    return json::MoxJSONText::Vector2Text(v);
}
std::string MoxPrefs::Vec3ToStr(const platform::Vector3& v) {
    return json::MoxJSONText::Vector3Text(v);
}
std::string MoxPrefs::QuatToStr(const platform::Quaternion& q) {
    return json::MoxJSONText::QuaternionText(q);
}

// Fewer than two parts give the zero vector, further parts are ignored, and a part that is not a
// number becomes 0. The text "1,5 2" gives (1.5, 2).
platform::Vector2 MoxPrefs::StrToVec2(std::string_view aText) {
    auto p = SplitSpaces(aText);
    if (p.size() < 2) return {0, 0};
    return {ParseFloat(p[0]), ParseFloat(p[1])};
}

platform::Vector3 MoxPrefs::StrToVec3(std::string_view aText) {
    auto p = SplitSpaces(aText);
    if (p.size() < 3) return {0, 0, 0};
    return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2])};
}

platform::Quaternion MoxPrefs::StrToQuat(std::string_view aText) {
    auto p = SplitSpaces(aText);
    // Too few parts give the identity, because an all-zero quaternion is not a rotation.
    if (p.size() < 4) return platform::IdentityRotation();
    // The text holds x, y, z, w, but the constructor takes w first.
    return platform::Quaternion(ParseFloat(p[3]), ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2]));
}

// Strips outer blanks, currency marks and a sign, then accepts the two special words or plain
// digits with at most one point. Whatever fails reads 0, so a caller cannot tell bad text from a
// real zero.
double MoxPrefs::ParseDouble(std::string_view aText) {
    std::string s;
    for (char c : aText)
        s += c == ',' ? '.' : c;
    // Trim blanks.
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return 0.0;
    s = s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    bool negative = false;
    auto takeSign = [&](bool aFront) {
        if (s.empty()) return;
        char c = aFront ? s.front() : s.back();
        if (c != '-' && c != '+') return;
        negative = c == '-';
        if (aFront) {
            s.erase(0, 1);
        } else {
            s.pop_back();
        }
    };
    auto takeCurrency = [&] {
        if (!s.empty() && s.front() == '$') s.erase(0, 1);
        if (!s.empty() && s.back() == '$') s.pop_back();
    };
    // The currency mark may stand on either side of the sign, so it is tried around each sign
    // step: "$-5" loses it in the first call, "-$5" in the second and "5$-" in the third.
    takeCurrency();
    takeSign(true);
    takeCurrency();
    // A second sign would overwrite the flag, so a leading minus ends the search. The last
    // character of "-5-" then fails the digit check and the text reads 0.
    if (!negative) takeSign(false);
    takeCurrency();
    if (s.empty()) return 0.0;
    // The special values, as the writer spells them.
    if (platform::EqualsIgnoringCase(s, "nan")) return std::numeric_limits<double>::quiet_NaN();
    // The sign is already taken off, so "-Infinity" arrives here as "Infinity".
    if (platform::EqualsIgnoringCase(s, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    int dots = 0;
    // Keeps out forms that from_chars would take, such as the exponent in "1e5", which reads 0.
    for (char c : s) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return 0.0;
    }
    if (dots > 1) return 0.0;
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Catches a lone point and numbers out of range for a double.
    if (ec != std::errc() || end != s.data() + s.size()) return 0.0;
    return negative ? -v : v;
}

float MoxPrefs::ParseFloat(std::string_view aText) {
    return static_cast<float>(ParseDouble(aText));
}

// Has each keyed field write itself to JSON through its codec, then stores the result under the
// field's key in a form chosen by type name.
void MoxPrefs::SerializeFields(const platform::FieldSet& aFields, const void* aInstance,
                               platform::Prefs* aStore) {
    platform::Prefs& store = Store(aStore);
    platform::FieldContext& context = platform::FieldContext::Default();
    for (const platform::FieldInfo* f : aFields) {
        const platform::PrefsKeyAttribute* attribute = f->PrefsKey();
        if (!attribute) continue;
        const std::string& key = attribute->key;
        const std::string type = f->TypeName();
        platform::Json value;
        f->Write(aInstance, value, context);
        if (type == "bool") {
            store.SetInt(key, value.get<bool>() ? 1 : 0);
        } else if (type == "Vector2") {
            store.SetString(key, Vec2ToStr({JsonFloat(value, 0), JsonFloat(value, 1)}));
        } else if (type == "Vector3") {
            store.SetString(key, Vec3ToStr({JsonFloat(value, 0), JsonFloat(value, 1), JsonFloat(value, 2)}));
        } else if (type == "Quaternion") {
            store.SetString(key, QuatToStr(platform::Quaternion(JsonFloat(value, 3), JsonFloat(value, 0),
                                                                JsonFloat(value, 1), JsonFloat(value, 2))));
        } else if (type == "Color") {
            platform::Color c;
            platform::FieldCodec<platform::Color>::Read(c, value, context);
            // RRGGBB, with AA added only when the colour is not opaque, so that alpha survives too.
            store.SetString(key, extensions::ColorExtension::ToHex(c, platform::ChannelToByte(c.a) != 255));
        } else if (type == "enum") {
            // An enum value that the codec does not give as text is not stored, and whatever the
            // key held before stays.
            if (value.is_string()) store.SetString(key, value.get<std::string>());
        } else if (type == "vector<float>" || type.rfind("vector<int", 0) == 0 ||
                   type.rfind("vector<uint", 0) == 0) {
            // Elements are joined by single blanks, which the reader splits again: the list 1, 2,
            // 3 becomes "1 2 3".
            std::string text;
            for (const auto& e : value) {
                if (!text.empty()) text += ' ';
                text += type == "vector<float>" ? json::MoxJSONText::FloatText(JsonNumber(e))
                                                : utils::Format("{0}", e.get<long long>());
            }
            store.SetString(key, text);
        } else if (type == "string") {
            store.SetString(key, value.get<std::string>());
        } else if (IsIntName(type)) {
            store.SetInt(key, value.get<int>());
        } else if (type == "float") {
            store.SetFloat(key, value.get<float>());
        } else if (Is64Name(type)) {
            store.SetString(key, utils::Format("{0}", value.get<long long>()));
        }
        // Other types are not stored.
    }
}

// Rebuilds from each stored entry the JSON that the field's codec reads, then lets the codec set
// the field. The branch follows the field's type, not what was stored, so the entry must have the
// form SerializeFields gives that type.
void MoxPrefs::DeserializeFields(const platform::FieldSet& aFields, void* aInstance,
                                 platform::Prefs* aStore) {
    platform::Prefs& store = Store(aStore);
    platform::FieldContext& context = platform::FieldContext::Default();
    for (const platform::FieldInfo* f : aFields) {
        const platform::PrefsKeyAttribute* attribute = f->PrefsKey();
        if (!attribute) continue;
        const std::string& key = attribute->key;
        if (!store.HasKey(key)) continue;  // a missing key leaves the field as it is
        const std::string type = f->TypeName();
        platform::Json value;
        bool known = true;
        if (type == "bool") {
            value = store.GetInt(key) > 0;
        } else if (type == "Vector2") {
            auto v = StrToVec2(store.GetString(key));
            value = platform::Json::array({v.x, v.y});
        } else if (type == "Vector3") {
            auto v = StrToVec3(store.GetString(key));
            value = platform::Json::array({v.x, v.y, v.z});
        } else if (type == "Quaternion") {
            auto q = StrToQuat(store.GetString(key));
            value = platform::Json::array({q.x, q.y, q.z, q.w});
        } else if (type == "Color") {
            // What the writer stores has no '#': read it as the document model reads colours.
            platform::Color c = json::MoxJSONText::ParseColor(store.GetString(key));
            value = platform::Json::array({c.r, c.g, c.b, c.a});
        } else if (type == "enum") {
            value = store.GetString(key);
        } else if (type == "vector<float>") {
            // Made an array up front, since without any element the codec would otherwise be
            // handed a null.
            value = platform::Json::array();
            for (const std::string& p : SplitSpaces(store.GetString(key)))
                value.push_back(ParseFloat(p));
        } else if (type.rfind("vector<int", 0) == 0 || type.rfind("vector<uint", 0) == 0) {
            value = platform::Json::array();
            for (const std::string& p : SplitSpaces(store.GetString(key))) {
                long long n = 0;
                auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n);
                // An element that is not wholly an integer becomes 0 instead of being dropped,
                // which keeps the others at their index: "4 x 6" gives 4, 0, 6.
                value.push_back(ec == std::errc() && end == p.data() + p.size() ? n : 0);
            }
        } else if (type == "vector<string>") {
            value = platform::Json::array();
            for (const std::string& p : SplitSpaces(store.GetString(key)))
                value.push_back(p);
        } else if (type == "string") {
            value = store.GetString(key);
        } else if (IsIntName(type)) {
            value = store.GetInt(key);
        } else if (type == "float") {
            value = store.GetFloat(key);
        } else if (Is64Name(type)) {
            long long n = 0;
            const std::string text = store.GetString(key);
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The whole text has to be one integer; trailing characters or overflow give 0.
            value = ec == std::errc() && end == text.data() + text.size() ? n : 0;
        } else {
            known = false;
        }
        // A field whose type has no branch keeps its present value, even though its key exists.
        if (!known) continue;
        // A value that does not convert is skipped; the walk goes on.
        f->Read(aInstance, value, context);
    }
}

}  // namespace moxwork::prefs
