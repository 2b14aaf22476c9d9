#pragma once
// MoxJSONHandle: how code holds and walks a document. A handle is a shared reference to an item (or
// null), with the indexers and every item operation:
//
//   MoxJSONHandle root = MoxJSONObject::Create();
//   root["header"]["version"].SetAsInt(1);      // missing members materialise on the first store
//   root["name"] = MoxJSONData::Create("Bob");  // assigning to an indexer result stores into the parent
//   MoxJSONHandle header = root["header"];      // assigning to a named handle just rebinds it
//   if (root["inventory"]) ...                  // the null test: false for null and for a missing member
//   int beds = root["header"]["beds_count"].AsInt();  // reading a missing member adds it (with 0)
//
// The null test (IsNull, explicit operator bool, == nullptr; all the same rule) is true for an empty handle
// and for the placeholder of a missing member that has not been written yet. Otherwise equality is
// identity.
//
// An empty handle is inert: reads give the defaults (0, "", null handles) and writes are ignored. Only
// operations documented as throwing (the loaders and savers) throw MoxJSONException.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/json/mox_json_forward.h"
#include "platform/core/math.h"

namespace moxwork::json {

class MoxJSONHandle {
public:
    MoxJSONHandle() noexcept = default;
    MoxJSONHandle(std::nullptr_t) noexcept {}
    MoxJSONHandle(MoxJSONItemPtr aItem) noexcept : _item(std::move(aItem)) {}
    template <class T>
    requires std::is_base_of_v<MoxJSONItem, T> MoxJSONHandle(std::shared_ptr<T> aItem)
    noexcept : _item(std::move(aItem)) {}

    MoxJSONHandle(const MoxJSONHandle&) = default;
    MoxJSONHandle(MoxJSONHandle&&) noexcept = default;
    ~MoxJSONHandle() = default;
    // A named handle rebinds.
    MoxJSONHandle& operator=(const MoxJSONHandle&) & = default;
    MoxJSONHandle& operator=(MoxJSONHandle&&) & noexcept = default;
    // The result of an indexer stores into its parent (the indexer's set): doc["a"] = item, arr[2] = item.
    // Storing a null handle or a missing member is ignored.
    void operator=(const MoxJSONHandle& aValue) &&;

    // --- The null test ---
    bool IsNull() const;
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const MoxJSONHandle& aHandle, std::nullptr_t) { return aHandle.IsNull(); }
    friend bool operator==(const MoxJSONHandle& a, const MoxJSONHandle& b);

    // The item (a placeholder that has materialised stands for the item it created); may be null.
    MoxJSONItemPtr Ptr() const;
    MoxJSONItem* Get() const { return Ptr().get(); }
    // The item as one kind (no placeholder materialises); null when it is of another kind.
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(Ptr());
    }
    bool IsObject() const;
    bool IsArray() const;
    bool IsData() const;
    // The item is the placeholder of a missing member, not written yet.
    bool IsPlaceholder() const;

    // --- Indexers ---
    MoxJSONHandle operator[](std::string_view aKey) const;
    MoxJSONHandle operator[](int aIndex) const;

    // --- Item operations (see MoxJSONItem) ---
    void Add(const MoxJSONHandle& aItem) const;
    void Add(std::string_view aKey, std::string_view aText) const;
    void Add(std::string_view aKey, const MoxJSONHandle& aItem) const;
    void Add(std::string_view aKey, const char* aText) const {
        Add(aKey, std::string_view(aText ? aText : ""));
    }
    MoxJSONHandle Remove(std::string_view aKey) const;
    MoxJSONHandle Remove(int aIndex) const;
    MoxJSONHandle Remove(const MoxJSONHandle& aItem) const;
    std::vector<MoxJSONHandle> Children() const;
    bool ContainsKey(std::string_view aKey) const;

    std::string ToString() const;
    std::string Export(std::string_view aPrefix = {}) const;

    std::string Key() const;
    std::string Value() const;
    void SetValue(std::string_view aValue) const;
    bool HasChildren() const;
    int NumChildren() const;

    int AsInt() const;
    void SetAsInt(int aValue) const;
    float AsFloat() const;
    void SetAsFloat(float aValue) const;
    double AsDouble() const;
    void SetAsDouble(double aValue) const;
    bool AsBool() const;
    void SetAsBool(bool aValue) const;
    platform::Vector2 AsVector2() const;
    void SetAsVector2(const platform::Vector2& aValue) const;
    platform::Vector3 AsVector3() const;
    void SetAsVector3(const platform::Vector3& aValue) const;
    platform::Quaternion AsQuaternion() const;
    void SetAsQuaternion(const platform::Quaternion& aValue) const;
    platform::Color AsColor() const;
    void SetAsColor(const platform::Color& aValue) const;

    MoxJSONHandle AsObject() const;
    MoxJSONHandle AsArray() const;

    void Serialize(MoxJSONBinaryWriter& aWriter) const;
    bool QueryCheck(std::string_view aPath) const;
    MoxJSONHandle Query(std::string_view aPath) const;

    // See MoxJSONItem; these throw MoxJSONException on failure (an empty handle writes nothing).
    void SaveToStream(std::ostream& aStream) const;
    void SaveToFileAsText(std::string_view aPath) const;
    void SaveToFileAsStream(std::string_view aPath) const;
    std::string SaveToBase64() const;

private:
    MoxJSONHandle(MoxJSONItemPtr aItem, MoxJSONItemPtr aParent, std::string_view aKey);
    MoxJSONHandle(MoxJSONItemPtr aItem, MoxJSONItemPtr aParent, int aIndex);

    MoxJSONItemPtr _item;
    // Where an indexer result came from, so that assigning to it stores into the parent.
    MoxJSONItemPtr _parent;
    std::string _parentKey;
    int _parentIndex = -1;
    bool _fromKey = false;
};

inline bool IsNull(const MoxJSONHandle& aHandle) {
    return aHandle.IsNull();
}

}  // namespace moxwork::json
