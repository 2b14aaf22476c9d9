#pragma once
// FieldCodec<T>: how a field type is read from and written to JSON.
//
// Built in: bool, every integer size, float, double, std::string, enumerations (by the names of
// QUARROW_ENUM_NAMES, plain numbers otherwise), Vector2/3/4, Quaternion, Color, LayerMask,
// std::vector of any supported type, Ref<T>, pointers (filled by injection, never authored) and, in
// platform/core/fields.h, plain structs that declare fields.
//
// Another type plugs in by specialising the trait next to its own declaration:
//
//   template <> struct platform::FieldCodec<AnimationCurve> {
//       static std::string Name() { return "AnimationCurve"; }
//       static bool Read(AnimationCurve& aValue, const Json& aJson, FieldContext& aContext);
//       static void Write(const AnimationCurve& aValue, Json& aOut, FieldContext& aContext);
//   };
//
// or, for a type that already converts to and from nlohmann::json, with
// QUARROW_JSON_FIELD_CODEC(AnimationCurve) in its header and QUARROW_JSON_FIELD_CODEC_BODY(AnimationCurve)
// in one source file. An optional static Remap(T&, const ObjectRemap&) lets a type that holds
// references follow a copied tree.
//
// This header only forward-declares the JSON type, so that classes with fields do not pull the whole
// JSON library into every file; the json_io helpers below are the few operations the templates need.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/field_info.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

// Primary template: left undefined, so that an unsupported field type fails to compile at its Add.
template <class T>
struct FieldCodec;

namespace json_io {
// A short description of a value for messages: 'a string ("fast")', 'an array of 2', 'null'.
std::string Describe(const Json& aValue);
bool IsNull(const Json& aValue);
bool IsArray(const Json& aValue);
bool IsObject(const Json& aValue);
bool GetBool(const Json& aValue, bool& aOut);
// Any number.
bool GetNumber(const Json& aValue, double& aOut);
// Whole numbers only (also 3.0); false for fractions, text and numbers outside the range.
bool GetSigned(const Json& aValue, int64_t& aOut);
bool GetUnsigned(const Json& aValue, uint64_t& aOut);
bool GetString(const Json& aValue, std::string_view& aOut);
size_t ArraySize(const Json& aValue);
const Json& ArrayAt(const Json& aValue, size_t aIndex);
void ForEachMember(const Json& aValue, const std::function<void(std::string_view, const Json&)>& aVisit);
// The member of that key, or null when there is none (or aValue is not an object).
const Json* FindMember(const Json& aValue, std::string_view aKey);

void SetNull(Json& aOut);
void SetBool(Json& aOut, bool aValue);
void SetSigned(Json& aOut, int64_t aValue);
void SetUnsigned(Json& aOut, uint64_t aValue);
// Written with the fewest digits that read back to the same float / double.
void SetFloat(Json& aOut, float aValue);
void SetDouble(Json& aOut, double aValue);
void SetString(Json& aOut, std::string_view aValue);
void SetArray(Json& aOut);
Json& Append(Json& aArray);
void SetObject(Json& aOut);
Json& Member(Json& aObject, std::string_view aKey);
std::string Dump(const Json& aValue);
}  // namespace json_io

namespace detail {
// Shared by the integer codecs.
bool ReadSigned(int64_t& aOut, int64_t aMin, int64_t aMax, const Json& aJson, FieldContext& aContext);
bool ReadUnsigned(uint64_t& aOut, uint64_t aMax, const Json& aJson, FieldContext& aContext);
// Shared by the enumeration codec: the text of a name, or an integer.
bool ReadEnumText(const Json& aJson, std::string_view& aName, int64_t& aNumber, bool& aIsName,
                  FieldContext& aContext);
// Shared by the Ref codec. Reads a reference of type aType (null, "" or a path / resource path).
bool ReadReference(const Json& aJson, const TypeInfo& aType, Object*& aOut, FieldContext& aContext);
void WriteReference(const Object* aTarget, const TypeInfo& aType, Json& aOut, FieldContext& aContext);
// Shared by the layer-mask codec and the "layer" of authored objects: a layer name or an index 0..31.
bool ReadLayer(const Json& aJson, int& aLayer, FieldContext& aContext);

template <class T>
concept HasRemap = requires(T& aValue, const ObjectRemap& aRemap) {
    FieldCodec<T>::Remap(aValue, aRemap);
};
}  // namespace detail

// Calls the codec's Remap when the type has one.
template <class T>
void RemapValue(T& aValue, const ObjectRemap& aRemap) {
    if constexpr (detail::HasRemap<T>) FieldCodec<T>::Remap(aValue, aRemap);
}

#define QUARROW_DECLARE_LEAF_CODEC(Type)                                           \
    template <>                                                                    \
    struct FieldCodec<Type> {                                                      \
        static std::string Name();                                                 \
        static bool Read(Type& aValue, const Json& aJson, FieldContext& aContext); \
        static void Write(const Type& aValue, Json& aOut, FieldContext& aContext); \
    };

QUARROW_DECLARE_LEAF_CODEC(bool)
QUARROW_DECLARE_LEAF_CODEC(float)
QUARROW_DECLARE_LEAF_CODEC(double)
QUARROW_DECLARE_LEAF_CODEC(std::string)
QUARROW_DECLARE_LEAF_CODEC(Vector2)
QUARROW_DECLARE_LEAF_CODEC(Vector3)
QUARROW_DECLARE_LEAF_CODEC(Vector4)
// Authored as Euler degrees [x, y, z] or as [x, y, z, w]; written as [x, y, z, w].
QUARROW_DECLARE_LEAF_CODEC(Quaternion)
// Authored as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1; written as hex when that is exact.
QUARROW_DECLARE_LEAF_CODEC(Color)
// Authored as a list of layer names (or indices), or as one integer mask.
QUARROW_DECLARE_LEAF_CODEC(LayerMask)
#undef QUARROW_DECLARE_LEAF_CODEC

// Integers of every size (not bool, not char).
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)struct FieldCodec<T> {
    static std::string Name() {
        return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
    static bool Read(T& aValue, const Json& aJson, FieldContext& aContext) {
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            if (!detail::ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), aJson,
                                    aContext)) {
                return false;
            }
            aValue = static_cast<T>(v);
        } else {
            uint64_t v = 0;
            if (!detail::ReadUnsigned(v, std::numeric_limits<T>::max(), aJson, aContext)) return false;
            aValue = static_cast<T>(v);
        }
        return true;
    }
    static void Write(const T& aValue, Json& aOut, FieldContext&) {
        if constexpr (std::is_signed_v<T>) {
            json_io::SetSigned(aOut, aValue);
        } else {
            json_io::SetUnsigned(aOut, aValue);
        }
    }
};

// Enumerations: by name when QUARROW_ENUM_NAMES declares names (numbers are accepted too), else as
// their number.
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static std::string Name() { return "enum"; }
    static bool Read(T& aValue, const Json& aJson, FieldContext& aContext) {
        if constexpr (NamedEnum<T>) {
            std::string_view name;
            int64_t number = 0;
            bool isName = false;
            if (!detail::ReadEnumText(aJson, name, number, isName, aContext)) return false;
            if (isName) {
                if (auto v = EnumFromName<T>(name)) {
                    aValue = *v;
                    return true;
                }
                aContext.Error("'" + std::string(name) + "' is not a value of this enumeration (" +
                               KnownNames() + ")");
                return false;
            }
            for (const auto& [value, text] : EnumNames<T>::kEntries) {
                if (static_cast<int64_t>(value) == number) {
                    aValue = value;
                    return true;
                }
            }
            aContext.Error(std::to_string(number) + " is not a value of this enumeration (" + KnownNames() +
                           ")");
            return false;
        } else {
            Underlying v{};
            if (!FieldCodec<Underlying>::Read(v, aJson, aContext)) return false;
            aValue = static_cast<T>(v);
            return true;
        }
    }
    static void Write(const T& aValue, Json& aOut, FieldContext& aContext) {
        if constexpr (NamedEnum<T>) {
            std::string_view name = EnumToName(aValue);
            if (!name.empty()) {
                json_io::SetString(aOut, name);
                return;
            }
        }
        FieldCodec<Underlying>::Write(static_cast<Underlying>(aValue), aOut, aContext);
    }

private:
    static std::string KnownNames() {
        std::string names;
        if constexpr (NamedEnum<T>) {
            for (std::string_view n : EnumNamesInValueOrder<T>()) {
                if (!names.empty()) names += ", ";
                names += n;
            }
        }
        return names;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "vector<" + FieldCodec<T>::Name() + ">"; }
    // A bad element is reported and keeps its default, so that the others keep their places.
    static bool Read(std::vector<T>& aValue, const Json& aJson, FieldContext& aContext) {
        if (!json_io::IsArray(aJson)) {
            aContext.Error("expected an array, got " + json_io::Describe(aJson));
            return false;
        }
        const size_t n = json_io::ArraySize(aJson);
        std::vector<T> result;
        result.reserve(n);
        bool ok = true;
        for (size_t i = 0; i < n; ++i) {
            aContext.PushIndex(i);
            T element{};
            if (!FieldCodec<T>::Read(element, json_io::ArrayAt(aJson, i), aContext)) ok = false;
            result.push_back(std::move(element));
            aContext.Pop();
        }
        aValue = std::move(result);
        return ok;
    }
    static void Write(const std::vector<T>& aValue, Json& aOut, FieldContext& aContext) {
        json_io::SetArray(aOut);
        for (size_t i = 0; i < aValue.size(); ++i) {
            aContext.PushIndex(i);
            FieldCodec<T>::Write(aValue[i], json_io::Append(aOut), aContext);
            aContext.Pop();
        }
    }
    static void Remap(std::vector<T>& aValue, const ObjectRemap& aRemap) requires detail::HasRemap<T> {
        for (T& v : aValue)
            FieldCodec<T>::Remap(v, aRemap);
    }
};

// A reference to a scene object or component ("/Stage/Pad", "//Pad") or to an asset (a resource path).
template <class T>
requires Described<T>
struct FieldCodec<Ref<T>> {
    static std::string Name() { return "Ref<" + std::string(T::StaticType().Name()) + ">"; }
    static bool Read(Ref<T>& aValue, const Json& aJson, FieldContext& aContext) {
        Object* target = nullptr;
        if (!detail::ReadReference(aJson, T::StaticType(), target, aContext)) return false;
        aValue = Ref<T>(static_cast<T*>(target));
        return true;
    }
    static void Write(const Ref<T>& aValue, Json& aOut, FieldContext& aContext) {
        detail::WriteReference(aValue.Get(), T::StaticType(), aOut, aContext);
    }
    static void Remap(Ref<T>& aValue, const ObjectRemap& aRemap) {
        if (T* t = aValue.Get()) {
            if (Object* copy = aRemap.Map(t)) aValue = Ref<T>(static_cast<T*>(copy));
        }
    }
};

// Pointers are filled by injection and never authored: only null reads; writing names the target
// when it is an object.
template <class T>
struct FieldCodec<T*> {
    static std::string Name() {
        if constexpr (Described<T>) {
            return std::string(T::StaticType().Name()) + "*";
        } else {
            return "pointer";
        }
    }
    static bool Read(T*& aValue, const Json& aJson, FieldContext& aContext) {
        if (json_io::IsNull(aJson)) {
            aValue = nullptr;
            return true;
        }
        aContext.Error("a pointer field is filled by injection and cannot be authored");
        return false;
    }
    static void Write(T* const& aValue, Json& aOut, FieldContext& aContext) {
        if constexpr (std::is_base_of_v<Object, T> && Described<T>) {
            detail::WriteReference(aValue, T::StaticType(), aOut, aContext);
        } else {
            json_io::SetNull(aOut);
        }
    }
};

}  // namespace platform

// For a type that converts to and from nlohmann::json (to_json/from_json): declare in its header, at
// global scope, and put the _BODY form in one source file that includes <nlohmann/json.hpp>.
#define QUARROW_JSON_FIELD_CODEC(Type)                                                                     \
    template <>                                                                                            \
    struct platform::FieldCodec<Type> {                                                                    \
        static std::string Name() { return #Type; }                                                        \
        static bool Read(Type& aValue, const ::platform::Json& aJson, ::platform::FieldContext& aContext); \
        static void Write(const Type& aValue, ::platform::Json& aOut, ::platform::FieldContext& aContext); \
    };

#define QUARROW_JSON_FIELD_CODEC_BODY(Type)                                            \
    bool platform::FieldCodec<Type>::Read(Type& aValue, const ::platform::Json& aJson, \
                                          ::platform::FieldContext& aContext) {        \
        try {                                                                          \
            aValue = ::nlohmann::json(aJson).get<Type>();                              \
            return true;                                                               \
        } catch (const std::exception& e) {                                            \
            aContext.Error(std::string("cannot read a " #Type ": ") + e.what());       \
            return false;                                                              \
        }                                                                              \
    }                                                                                  \
    void platform::FieldCodec<Type>::Write(const Type& aValue, ::platform::Json& aOut, \
                                           ::platform::FieldContext&) {                \
        aOut = ::platform::Json(::nlohmann::json(aValue));                             \
    }
