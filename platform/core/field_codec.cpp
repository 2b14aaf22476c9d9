/*
 * Reads and writes authored field values as JSON. The json_io functions wrap the JSON library in
 * small typed getters and setters; a getter that meets the wrong kind returns false without a
 * message and leaves its output alone. The codecs build on them: Read checks the value's form,
 * reports a mismatch through the FieldContext with Describe's wording and returns false, while
 * Write picks a form that the matching Read accepts for ordinary values. The detail functions hold
 * the shared handling of ranged integers, enumeration values, references and layers.
 */
#include "platform/core/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/hex_color.h"
#include "platform/core/layers.h"
#include "platform/core/object_path.h"
#include "platform/core/type_info.h"

namespace platform {

namespace json_io {

// Gives the "got ..." part of the error messages: containers are named by kind, arrays also by
// size, and scalars are shown by value.
std::string Describe(const Json& aValue) {
    switch (aValue.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return aValue.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + aValue.dump();
        case Json::value_t::string: {
            std::string s = aValue.dump();
            // The dumped text includes its quotes and escapes. Anything above 40 bytes is cut to
            // 37 plus three dots, so a long text loses its closing quote.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "the text " + s;
        }
        case Json::value_t::array:
            return "an array of " + std::to_string(aValue.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

bool IsNull(const Json& aValue) {
    return aValue.is_null();
}
bool IsArray(const Json& aValue) {
    return aValue.is_array();
}
bool IsObject(const Json& aValue) {
    return aValue.is_object();
}

bool GetBool(const Json& aValue, bool& aOut) {
    if (!aValue.is_boolean()) return false;
    aOut = aValue.get<bool>();
    return true;
}

bool GetNumber(const Json& aValue, double& aOut) {
    if (!aValue.is_number()) return false;
    aOut = aValue.get<double>();
    return true;
}

bool GetSigned(const Json& aValue, int64_t& aOut) {
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check below.
    if (aValue.is_number_integer() && !aValue.is_number_unsigned()) {
        aOut = aValue.get<int64_t>();
        return true;
    }
    if (aValue.is_number_unsigned()) {
        uint64_t u = aValue.get<uint64_t>();
        // Values above the int64_t maximum would turn negative in the cast.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        aOut = static_cast<int64_t>(u);
        return true;
    }
    // A whole number may be written with a point or an exponent: 3.0 reads as 3 and 1e3 as 1000,
    // while 3.5 is refused. The negated comparison turns away NaN as well.
    if (aValue.is_number_float()) {
        double d = aValue.get<double>();
        // Whole values only, and inside the range where a double still counts every integer.
        if (!(std::fabs(d) <= 9007199254740992.0) || std::floor(d) != d) return false;
        aOut = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool GetUnsigned(const Json& aValue, uint64_t& aOut) {
    // Taken first because it covers the full 64-bit range, whose upper half GetSigned refuses.
    // What remains goes through GetSigned, so 2.0 reads as 2 and -1 fails.
    if (aValue.is_number_unsigned()) {
        aOut = aValue.get<uint64_t>();
        return true;
    }
    int64_t s = 0;
    if (GetSigned(aValue, s) && s >= 0) {
        aOut = static_cast<uint64_t>(s);
        return true;
    }
    return false;
}

bool GetString(const Json& aValue, std::string_view& aOut) {
    if (!aValue.is_string()) return false;
    // The view points into aValue's own string, so it lasts only as long as that value stays alive
    // and unchanged.
    aOut = aValue.get_ref<const std::string&>();
    return true;
}

size_t ArraySize(const Json& aValue) {
    return aValue.is_array() ? aValue.size() : 0;
}
// There is no bounds check: aIndex must be below ArraySize(aValue).
const Json& ArrayAt(const Json& aValue, size_t aIndex) {
    return aValue[aIndex];
}

void ForEachMember(const Json& aValue, const std::function<void(std::string_view, const Json&)>& aVisit) {
    if (!aValue.is_object()) return;
    for (const auto& [key, value] : aValue.items())
        aVisit(key, value);
}

// Null means that the key is absent or aValue is no object; a member that holds JSON null still
// gives a pointer. The pointer refers into aValue.
const Json* FindMember(const Json& aValue, std::string_view aKey) {
    if (!aValue.is_object()) return nullptr;
    auto it = aValue.find(std::string(aKey));
    return it == aValue.end() ? nullptr : &*it;
}

void SetNull(Json& aOut) {
    aOut = nullptr;
}
void SetBool(Json& aOut, bool aValue) {
    aOut = aValue;
}
void SetSigned(Json& aOut, int64_t aValue) {
    aOut = aValue;
}
void SetUnsigned(Json& aOut, uint64_t aValue) {
    aOut = aValue;
}

void SetFloat(Json& aOut, float aValue) {
    if (!std::isfinite(aValue)) {
        aOut = static_cast<double>(aValue);  // written as null: JSON has no infinities
        return;
    }
    // The shortest text of the float, read back as a double, prints as that same short text.
    char buffer[32];
    // Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" stores
    // the double that prints as 0.1. The buffer is ample for the shortest form of a float, so the
    // result's error code is not looked at.
    auto r = std::to_chars(buffer, buffer + sizeof(buffer), aValue);
    double d = 0.0;
    std::from_chars(buffer, r.ptr, d);
    aOut = d;
}

void SetDouble(Json& aOut, double aValue) {
    aOut = aValue;
}
void SetString(Json& aOut, std::string_view aValue) {
    aOut = std::string(aValue);
}
void SetArray(Json& aOut) {
    aOut = Json::array();
}
// Adds a null element for the caller to fill in. The reference holds until the next Append, which
// may move the elements.
Json& Append(Json& aArray) {
    aArray.push_back(nullptr);
    return aArray.back();
}
void SetObject(Json& aOut) {
    aOut = Json::object();
}
// Creates the member as null when it is absent and returns the existing one otherwise. A null
// aObject turns into an object on the way.
Json& Member(Json& aObject, std::string_view aKey) {
    return aObject[std::string(aKey)];
}
std::string Dump(const Json& aValue) {
    return aValue.dump();
}

}  // namespace json_io

namespace {

bool ReadFloats(const Json& aJson, float* aOut, size_t aCount, FieldContext& aContext, const char* aWhat) {
    if (!aJson.is_array() || aJson.size() != aCount) {
        aContext.Error("expected " + std::string(aWhat) + " (an array of " + std::to_string(aCount) +
                       " numbers), got " + json_io::Describe(aJson));
        return false;
    }
    // Values are collected here first, so a bad element halfway leaves aOut as it was. The room
    // for four means that aCount must not exceed 4.
    float values[4];
    for (size_t i = 0; i < aCount; ++i) {
        if (!aJson[i].is_number()) {
            aContext.Error("expected " + std::string(aWhat) + " (an array of " + std::to_string(aCount) +
                           " numbers), got " + json_io::Describe(aJson[i]) + " at index " +
                           std::to_string(i));
            return false;
        }
        values[i] = static_cast<float>(aJson[i].get<double>());
    }
    for (size_t i = 0; i < aCount; ++i)
        aOut[i] = values[i];
    return true;
}

void WriteFloats(const float* aValues, size_t aCount, Json& aOut) {
    aOut = Json::array();
    for (size_t i = 0; i < aCount; ++i)
        json_io::SetFloat(json_io::Append(aOut), aValues[i]);
}

// A channel that an 8-bit hex pair gives back exactly.
bool IsByteExact(float aChannel, int& aByte) {
    // Written as a negation so that NaN fails along with values outside 0..1.
    if (!(aChannel >= 0.0f && aChannel <= 1.0f)) return false;
    aByte = static_cast<int>(std::lround(aChannel * 255.0f));
    // 0.2 gives 51, and 51/255 is the same float again, so it passes. 0.5 gives 127.5, rounded to
    // 128, and 128/255 is about 0.502, so it fails.
    return static_cast<float>(aByte) / 255.0f == aChannel;
}

}  // namespace

std::string FieldCodec<bool>::Name() {
    return "bool";
}
bool FieldCodec<bool>::Read(bool& aValue, const Json& aJson, FieldContext& aContext) {
    if (json_io::GetBool(aJson, aValue)) return true;
    aContext.Error("expected true or false, got " + json_io::Describe(aJson));
    return false;
}
void FieldCodec<bool>::Write(const bool& aValue, Json& aOut, FieldContext&) {
    aOut = aValue;
}

std::string FieldCodec<float>::Name() {
    return "float";
}
bool FieldCodec<float>::Read(float& aValue, const Json& aJson, FieldContext& aContext) {
    double d = 0.0;
    if (!json_io::GetNumber(aJson, d)) {
        aContext.Error("expected a number, got " + json_io::Describe(aJson));
        return false;
    }
    // Checked before the cast, since converting a double outside the float range is undefined. A
    // value such as 1e39 gets a message.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        aContext.Error("the number " + aJson.dump() + " is too large for a float");
        return false;
    }
    aValue = static_cast<float>(d);
    return true;
}
void FieldCodec<float>::Write(const float& aValue, Json& aOut, FieldContext&) {
    json_io::SetFloat(aOut, aValue);
}

std::string FieldCodec<double>::Name() {
    return "double";
}
bool FieldCodec<double>::Read(double& aValue, const Json& aJson, FieldContext& aContext) {
    if (json_io::GetNumber(aJson, aValue)) return true;
    aContext.Error("expected a number, got " + json_io::Describe(aJson));
    return false;
}
void FieldCodec<double>::Write(const double& aValue, Json& aOut, FieldContext&) {
    aOut = aValue;
}

std::string FieldCodec<std::string>::Name() {
    return "string";
}
bool FieldCodec<std::string>::Read(std::string& aValue, const Json& aJson, FieldContext& aContext) {
    if (!aJson.is_string()) {
        aContext.Error("expected a text, got " + json_io::Describe(aJson));
        return false;
    }
    aValue = aJson.get<std::string>();
    return true;
}
void FieldCodec<std::string>::Write(const std::string& aValue, Json& aOut, FieldContext&) {
    aOut = aValue;
}

std::string FieldCodec<Vector2>::Name() {
    return "Vector2";
}
bool FieldCodec<Vector2>::Read(Vector2& aValue, const Json& aJson, FieldContext& aContext) {
    // Passing the address of x fills the members as a run of floats, so they must lie next to each
    // other in the order of the array. The other vector codecs depend on the same layout.
    return ReadFloats(aJson, &aValue.x, 2, aContext, "a Vector2");
}
void FieldCodec<Vector2>::Write(const Vector2& aValue, Json& aOut, FieldContext&) {
    WriteFloats(&aValue.x, 2, aOut);
}

std::string FieldCodec<Vector3>::Name() {
    return "Vector3";
}
bool FieldCodec<Vector3>::Read(Vector3& aValue, const Json& aJson, FieldContext& aContext) {
    return ReadFloats(aJson, &aValue.x, 3, aContext, "a Vector3");
}
void FieldCodec<Vector3>::Write(const Vector3& aValue, Json& aOut, FieldContext&) {
    WriteFloats(&aValue.x, 3, aOut);
}

std::string FieldCodec<Vector4>::Name() {
    return "Vector4";
}
bool FieldCodec<Vector4>::Read(Vector4& aValue, const Json& aJson, FieldContext& aContext) {
    return ReadFloats(aJson, &aValue.x, 4, aContext, "a Vector4");
}
void FieldCodec<Vector4>::Write(const Vector4& aValue, Json& aOut, FieldContext&) {
    WriteFloats(&aValue.x, 4, aOut);
}

std::string FieldCodec<Quaternion>::Name() {
    return "Quaternion";
}
bool FieldCodec<Quaternion>::Read(Quaternion& aValue, const Json& aJson, FieldContext& aContext) {
    float v[4];
    // The array's length picks the form: three numbers are Euler angles in degrees, four are the
    // quaternion itself.
    if (aJson.is_array() && aJson.size() == 3) {
        if (!ReadFloats(aJson, v, 3, aContext, "Euler degrees")) return false;
        aValue = EulerToRotation({v[0], v[1], v[2]});
        return true;
    }
    if (aJson.is_array() && aJson.size() == 4) {
        if (!ReadFloats(aJson, v, 4, aContext, "a rotation [x, y, z, w]")) return false;
        // The constructor takes w first, while the authored form has it last.
        Quaternion q(v[3], v[0], v[1], v[2]);
        const float len = glm::length(q);
        // Refuses lengths that cannot be divided out: zero, tiny, infinite and, through the
        // negated test, NaN. A value such as [0, 0, 0, 2] passes and becomes [0, 0, 0, 1] below.
        if (!(len > 1e-6f) || !std::isfinite(len)) {
            aContext.Error("the rotation [x, y, z, w] has no length");
            return false;
        }
        // Authored values are normalised; exact unit quaternions stay bit-for-bit the same.
        aValue = std::fabs(len - 1.0f) < 1e-6f ? q : q / len;
        return true;
    }
    aContext.Error("expected a rotation (Euler degrees [x, y, z] or [x, y, z, w]), got " +
                   json_io::Describe(aJson));
    return false;
}
void FieldCodec<Quaternion>::Write(const Quaternion& aValue, Json& aOut, FieldContext&) {
    // Copied by name so that the written order is x, y, z, w however the quaternion is laid out in
    // memory. The Euler form is accepted by Read but not written.
    const float v[4] = {aValue.x, aValue.y, aValue.z, aValue.w};
    WriteFloats(v, 4, aOut);
}

std::string FieldCodec<Color>::Name() {
    return "Color";
}
bool FieldCodec<Color>::Read(Color& aValue, const Json& aJson, FieldContext& aContext) {
    if (aJson.is_string()) {
        const std::string& s = aJson.get_ref<const std::string&>();
        // Data files write a colour with its '#'; bare hex digits are refused here.
        if (!s.empty() && s[0] == '#') {
            if (const std::optional<Color> c = ParseHexColor(s)) {
                aValue = *c;
                return true;
            }
        }
        // Reached by texts without a '#' and by those that ParseHexColor turns down.
        aContext.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + json_io::Describe(aJson));
        return false;
    }
    if (aJson.is_array() && (aJson.size() == 3 || aJson.size() == 4)) {
        // ReadFloats fills as many entries as the array has, so a three-number colour keeps the
        // alpha of 1 set here.
        float v[4] = {0, 0, 0, 1};
        if (!ReadFloats(aJson, v, aJson.size(), aContext, "a colour [r, g, b(, a)]")) return false;
        aValue = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    aContext.Error("expected a colour (\"#RRGGBB[AA]\" or [r, g, b(, a)]), got " + json_io::Describe(aJson));
    return false;
}
void FieldCodec<Color>::Write(const Color& aValue, Json& aOut, FieldContext&) {
    int r, g, b, a;
    // Hex is used only if all four channels survive the trip through a byte; otherwise the floats
    // are written, so no precision is lost. (1, 0.2, 0, 1) becomes "#FF3300", while a channel of
    // 0.5, or one above 1, leads to the array form.
    if (IsByteExact(aValue.r, r) && IsByteExact(aValue.g, g) && IsByteExact(aValue.b, b) &&
        IsByteExact(aValue.a, a)) {
        // Room for '#', eight digits and the terminator.
        char text[10];
        if (a == 255) {
            std::snprintf(text, sizeof(text), "#%02X%02X%02X", r, g, b);
        } else {
            std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", r, g, b, a);
        }
        aOut = std::string(text);
        return;
    }
    const float v[4] = {aValue.r, aValue.g, aValue.b, aValue.a};
    WriteFloats(v, 4, aOut);
}

std::string FieldCodec<LayerMask>::Name() {
    return "LayerMask";
}
bool FieldCodec<LayerMask>::Read(LayerMask& aValue, const Json& aJson, FieldContext& aContext) {
    int64_t whole = 0;
    if (json_io::GetSigned(aJson, whole)) {
        // The range spans both the signed and the unsigned reading of 32 bits, so a mask with
        // every bit set may be written as -1 or as 4294967295; the casts below give the same bits
        // for both.
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<uint32_t>::max()) {
            aContext.Error("the mask " + aJson.dump() + " does not fit 32 layers");
            return false;
        }
        aValue = LayerMask(static_cast<int>(static_cast<uint32_t>(whole)));
        return true;
    }
    if (!aJson.is_array()) {
        aContext.Error("expected a list of layer names, got " + json_io::Describe(aJson));
        return false;
    }
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < aJson.size(); ++i) {
        int layer = -1;
        // A bad entry is reported and the loop goes on, so one pass brings up the problems of the
        // whole list.
        if (detail::ReadLayer(aJson[i], layer, aContext)) {
            mask = mask.With(layer);
        } else {
            ok = false;
        }
    }
    // Stored even if an entry failed: the layers that could be read are kept while the result is
    // false. The vector and colour codecs leave their value alone in that case.
    aValue = mask;
    return ok;
}
void FieldCodec<LayerMask>::Write(const LayerMask& aValue, Json& aOut, FieldContext&) {
    // Masks are written as a list in ascending layer order, not as a number. ReadLayer takes names
    // and indexes alike, so one list may mix the two.
    aOut = Json::array();
    for (int i = 0; i < Layers::kCount; ++i) {
        if (!aValue.Contains(i)) continue;
        // An unnamed layer (or one whose name another layer shares) is written as its index.
        const std::string& name = Layers::Name(i);
        if (!name.empty() && Layers::NameToLayer(name) == i) {
            aOut.push_back(name);
        } else {
            aOut.push_back(i);
        }
    }
}

namespace detail {

// Both bounds are inclusive and aOut changes only on success. With bounds 0 and 255 the number 300
// is refused with "the number 300 is outside 0..255".
bool ReadSigned(int64_t& aOut, int64_t aMin, int64_t aMax, const Json& aJson, FieldContext& aContext) {
    int64_t v = 0;
    if (!json_io::GetSigned(aJson, v)) {
        aContext.Error("expected a whole number, got " + json_io::Describe(aJson));
        return false;
    }
    if (v < aMin || v > aMax) {
        aContext.Error("the number " + std::to_string(v) + " is outside " + std::to_string(aMin) + ".." +
                       std::to_string(aMax));
        return false;
    }
    aOut = v;
    return true;
}

// Needs no lower bound, because GetUnsigned already refuses negative numbers.
bool ReadUnsigned(uint64_t& aOut, uint64_t aMax, const Json& aJson, FieldContext& aContext) {
    uint64_t v = 0;
    if (!json_io::GetUnsigned(aJson, v)) {
        aContext.Error("expected a whole number of at least 0, got " + json_io::Describe(aJson));
        return false;
    }
    if (v > aMax) {
        aContext.Error("the number " + std::to_string(v) + " is above " + std::to_string(aMax));
        return false;
    }
    aOut = v;
    return true;
}

// aIsName tells which of aName and aNumber was filled; the other is left untouched. aName points
// into aJson, and matching it or the number to a declared value is up to the caller.
bool ReadEnumText(const Json& aJson, std::string_view& aName, int64_t& aNumber, bool& aIsName,
                  FieldContext& aContext) {
    if (json_io::GetString(aJson, aName)) {
        aIsName = true;
        return true;
    }
    if (json_io::GetSigned(aJson, aNumber)) {
        aIsName = false;
        return true;
    }
    aContext.Error("expected the name of a value, got " + json_io::Describe(aJson));
    return false;
}

bool ReadReference(const Json& aJson, const TypeInfo& aType, Object*& aOut, FieldContext& aContext) {
    // Cleared first, so null and empty text both succeed with no target, and a value of the wrong
    // kind leaves null as well.
    aOut = nullptr;
    if (aJson.is_null()) return true;
    if (!aJson.is_string()) {
        aContext.Error("expected a reference (an object path \"/...\" or a resource path), got " +
                       json_io::Describe(aJson));
        return false;
    }
    const std::string& text = aJson.get_ref<const std::string&>();
    if (text.empty()) return true;
    // The form of the text alone decides whether it is looked up as an object or as an asset;
    // aType goes along with either lookup.
    if (ObjectPath::IsObjectPath(text)) return aContext.ResolveObject(text, aType, aOut);
    return aContext.ResolveAsset(text, aType, aOut);
}

void WriteReference(const Object* aTarget, const TypeInfo& aType, Json& aOut, FieldContext& aContext) {
    std::string name;
    // Null is written both for no target and for one the context cannot name; ReadReference takes
    // it as no reference.
    if (aTarget && aContext.NameReference(*aTarget, aType, name)) {
        aOut = name;
    } else {
        aOut = nullptr;
    }
}

bool ReadLayer(const Json& aJson, int& aLayer, FieldContext& aContext) {
    int64_t index = 0;
    if (aJson.is_string()) {
        // A text is always taken as a name, so "3" in quotes looks for a layer called 3 and does
        // not fall back to the index.
        const int layer = Layers::NameToLayer(aJson.get_ref<const std::string&>());
        if (layer < 0) {
            aContext.Error("there is no layer named " + aJson.dump());
            return false;
        }
        aLayer = layer;
        return true;
    }
    // The order matters: index is meaningful only after GetSigned succeeds. Indexes out of range
    // end in the message below, and aLayer is set only on success.
    if (json_io::GetSigned(aJson, index) && index >= 0 && index < Layers::kCount) {
        aLayer = static_cast<int>(index);
        return true;
    }
    aContext.Error("expected a layer name or index 0..31, got " + json_io::Describe(aJson));
    return false;
}

}  // namespace detail
}  // namespace platform
