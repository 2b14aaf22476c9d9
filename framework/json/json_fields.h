#pragma once
// JsonFields<T>: the list of a record's marked fields, for MoxJSON::Serialize / Deserialize. A record
// declares its fields once, in order:
//
//   struct Spawn {
//       int count = 0;
//       platform::Vector3 at{};
//       int mask = 0;
//       static void DeclareJsonFields(moxwork::json::JsonFields<Spawn>& aFields) {
//           aFields.Field("count", &Spawn::count);
//           aFields.Field("at", &Spawn::at);
//           aFields.LayerMask("mask", &Spawn::mask);  // an int that holds a layer mask
//       }
//   };
//
// Field types and how they are written (read back through the matching getter):
//   bool                          AsBool
//   Vector2, Vector3, Quaternion, Color   the matching typed accessor
//   enumerations                  Value = the enumerator's name (its number when it has none); a text
//                                 that names no value leaves the field as it was
//   layer masks (LayerMask(...))  an array of the names of the set, named layers in bit order
//   std::vector<float>, std::vector<int>  an array of AsFloat / AsInt elements; read back as a new
//                                 vector of the document array's length (a member that is not an array
//                                 leaves the field as it was)
//   std::string                   Value
//   int, float                    AsInt, AsFloat
// Reading goes through the document's getters, so a missing member is added to the object with its
// default and the field takes that default.

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/json/json_field_attribute.h"
#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_data.h"
#include "framework/json/mox_json_handle.h"
#include "framework/json/mox_json_text.h"
#include "framework/utils/mox_layer_mask.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace moxwork::json {

template <class T>
class JsonFields {
public:
    // A field of one of the supported types (see above).
    template <class M>
    void Field(JsonFieldAttribute aAttribute, M T::*aMember);
    // An int field that holds a layer mask, written as layer names.
    void LayerMask(JsonFieldAttribute aAttribute, int T::*aMember);

    const std::vector<JsonFieldAttribute>& Attributes() const { return _attributes; }

    // Used by MoxJSON::Serialize / Deserialize.
    void WriteAll(const T& aRecord, const MoxJSONHandle& aObject) const {
        for (const auto& w : _writers)
            w(aRecord, aObject);
    }
    void ReadAll(const MoxJSONHandle& aObject, T& aRecord) const {
        for (const auto& r : _readers)
            r(aObject, aRecord);
    }

private:
    std::vector<JsonFieldAttribute> _attributes;
    std::vector<std::function<void(const T&, const MoxJSONHandle&)>> _writers;
    std::vector<std::function<void(const MoxJSONHandle&, T&)>> _readers;
};

// A record that lists its marked fields.
template <class T>
concept JsonRecord = requires(JsonFields<T>& aFields) {
    T::DeclareJsonFields(aFields);
};

namespace detail {

// The enumerator named by the text (or given by its number); false when the text gives none.
template <class E>
bool EnumFromText(std::string_view aText, E& aOut) {
    if constexpr (platform::NamedEnum<E>) {
        if (auto v = platform::EnumFromName<E>(aText)) {
            aOut = *v;
            return true;
        }
    }
    using U = std::underlying_type_t<E>;
    U number{};
    auto [ptr, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), number);
    if (aText.empty() || ec != std::errc() || ptr != aText.data() + aText.size()) return false;
    aOut = static_cast<E>(number);
    return true;
}

template <class>
inline constexpr bool kUnsupportedField = false;

}  // namespace detail

template <class T>
template <class M>
void JsonFields<T>::Field(JsonFieldAttribute aAttribute, M T::*aMember) {
    const std::string key = aAttribute.Key;
    _attributes.push_back(std::move(aAttribute));
    // A member read through something that is not a container (so its indexer gives a real null) leaves
    // the field as it was; a missing member of an object materialises with its default.
    auto addReader = [this, key](auto aRead) {
        _readers.push_back([key, aRead](const MoxJSONHandle& o, T& r) {
            MoxJSONHandle m = o[key];
            if (m.Get() != nullptr) aRead(m, r);
        });
    };
    auto addWriter = [this, key](auto aWrite) {
        _writers.push_back([key, aWrite](const T& r, const MoxJSONHandle& o) { aWrite(r, o, key); });
    };
    // A field written through one typed setter of the member and read back through its getter.
    auto addAccessors = [&addReader, &addWriter, aMember](auto aGet, auto aSet) {
        addWriter([aMember, aSet](const T& r, const MoxJSONHandle& o, const std::string& k) {
            (o[k].*aSet)(r.*aMember);
        });
        addReader([aMember, aGet](const MoxJSONHandle& m, T& r) { r.*aMember = (m.*aGet)(); });
    };
    if constexpr (std::is_same_v<M, bool>) {
        addAccessors(&MoxJSONHandle::AsBool, &MoxJSONHandle::SetAsBool);
    } else if constexpr (std::is_same_v<M, platform::Vector2>) {
        addAccessors(&MoxJSONHandle::AsVector2, &MoxJSONHandle::SetAsVector2);
    } else if constexpr (std::is_same_v<M, platform::Vector3>) {
        addAccessors(&MoxJSONHandle::AsVector3, &MoxJSONHandle::SetAsVector3);
    } else if constexpr (std::is_same_v<M, platform::Quaternion>) {
        addAccessors(&MoxJSONHandle::AsQuaternion, &MoxJSONHandle::SetAsQuaternion);
    } else if constexpr (std::is_same_v<M, platform::Color>) {
        addAccessors(&MoxJSONHandle::AsColor, &MoxJSONHandle::SetAsColor);
    } else if constexpr (std::is_enum_v<M>) {
        addWriter([aMember](const T& r, const MoxJSONHandle& o, const std::string& k) {
            o[k].SetValue(platform::EnumNameOrNumber(r.*aMember));
        });
        addReader([aMember](const MoxJSONHandle& m, T& r) {
            M value{};
            if (detail::EnumFromText(m.Value(), value)) r.*aMember = value;
        });
    } else if constexpr (std::is_same_v<M, std::vector<float>> || std::is_same_v<M, std::vector<int>>) {
        using V = typename M::value_type;
        addWriter([aMember](const T& r, const MoxJSONHandle& o, const std::string& k) {
            MoxJSONHandle array = MoxJSONArray::Create();
            for (V v : r.*aMember)
                array.Add(MoxJSONData::Create(v));
            o[k] = array;
        });
        addReader([aMember](const MoxJSONHandle& m, T& r) {
            MoxJSONHandle array = m.AsArray();
            if (array.IsNull()) return;
            M values(static_cast<size_t>(array.NumChildren()));
            for (size_t i = 0; i < values.size(); ++i) {
                if constexpr (std::is_same_v<V, float>) {
                    values[i] = array[static_cast<int>(i)].AsFloat();
                } else {
                    values[i] = array[static_cast<int>(i)].AsInt();
                }
            }
            r.*aMember = std::move(values);
        });
    } else if constexpr (std::is_same_v<M, std::string>) {
        addAccessors(&MoxJSONHandle::Value, &MoxJSONHandle::SetValue);
    } else if constexpr (std::is_same_v<M, int>) {
        addAccessors(&MoxJSONHandle::AsInt, &MoxJSONHandle::SetAsInt);
    } else if constexpr (std::is_same_v<M, float>) {
        addAccessors(&MoxJSONHandle::AsFloat, &MoxJSONHandle::SetAsFloat);
    } else {
        static_assert(detail::kUnsupportedField<M>,
                      "JsonFields: unsupported field type (bool, int, float, std::string, enumerations, "
                      "Vector2, Vector3, Quaternion, Color, std::vector<float>, std::vector<int>; layer "
                      "masks through LayerMask)");
    }
}

template <class T>
void JsonFields<T>::LayerMask(JsonFieldAttribute aAttribute, int T::*aMember) {
    const std::string key = aAttribute.Key;
    _attributes.push_back(std::move(aAttribute));
    _writers.push_back([key, aMember](const T& r, const MoxJSONHandle& o) {
        MoxJSONHandle array = MoxJSONArray::Create();
        for (const std::string& name : utils::MoxLayerMask::MaskToNames(r.*aMember)) {
            array.Add(MoxJSONData::Create(name));
        }
        o[key] = array;
    });
    _readers.push_back([key, aMember](const MoxJSONHandle& o, T& r) {
        MoxJSONHandle m = o[key];
        if (m.Get() == nullptr) return;
        MoxJSONHandle array = m.AsArray();
        if (array.IsNull()) return;
        std::vector<std::string> names;
        for (const MoxJSONHandle& element : array.Children())
            names.push_back(element.Value());
        r.*aMember = utils::MoxLayerMask::NamesToMask(names);
    });
}

}  // namespace moxwork::json
