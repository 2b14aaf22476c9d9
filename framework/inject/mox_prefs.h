#pragma once
// MoxPrefs: stores and restores the fields of a record that carry a preference key, one key per field,
// in the platform's key/value preferences.
//
//   struct SaveBox {
//       bool enableSounds = true;
//       static void DeclareFields(platform::Fields<SaveBox>& f) {
//           f.Add("enableSounds", &SaveBox::enableSounds).PrefsKey("enableSounds");
//       }
//   };
//   MoxPrefs::Serialize(box);     // does not flush: Prefs::Save() does
//   MoxPrefs::Deserialize(box);   // a missing key leaves the field as it is

#include <string>
#include <string_view>

#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {
class Prefs;
}

namespace moxwork::prefs {

class MoxPrefs {
public:
    MoxPrefs() = delete;

    template <class T>
    static void Serialize(const T& aRecord, platform::Prefs* aStore = nullptr) {
        SerializeFields(platform::FieldsOf<T>(), Instance(aRecord), aStore);
    }
    template <class T>
    static void Deserialize(T& aRecord, platform::Prefs* aStore = nullptr) {
        DeserializeFields(platform::FieldsOf<T>(), Instance(aRecord), aStore);
    }

    static std::string Vec2ToStr(const platform::Vector2& aValue);
    static platform::Vector2 StrToVec2(std::string_view aText);
    static std::string Vec3ToStr(const platform::Vector3& aValue);
    static platform::Vector3 StrToVec3(std::string_view aText);
    static std::string QuatToStr(const platform::Quaternion& aValue);
    static platform::Quaternion StrToQuat(std::string_view aText);
    // Commas read as decimal points; surrounding blanks, a sign before or after, thousands separators
    // and a currency sign are accepted; anything else reads 0.
    static float ParseFloat(std::string_view aText);
    static double ParseDouble(std::string_view aText);

    static void SerializeFields(const platform::FieldSet& aFields, const void* aInstance,
                                platform::Prefs* aStore);
    static void DeserializeFields(const platform::FieldSet& aFields, void* aInstance,
                                  platform::Prefs* aStore);

private:
    template <class T>
    static const void* Instance(const T& aRecord) {
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            return platform::FieldInstance(aRecord);
        } else {
            return &aRecord;
        }
    }
    template <class T>
    static void* Instance(T& aRecord) {
        return const_cast<void*>(Instance(static_cast<const T&>(aRecord)));
    }
};

}  // namespace moxwork::prefs
