#pragma once
// MoxJSONObject: a JSON object, members enumerated in insertion order (a removal closes the gap; a new
// key is appended at the end).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/json/mox_json_item.h"

namespace moxwork::json {

class MoxJSONObject final : public MoxJSONItem {
public:
    struct Member {
        std::string key;
        MoxJSONItemPtr value;
    };

    static std::shared_ptr<MoxJSONObject> Create();
    explicit MoxJSONObject(Private);
    ~MoxJSONObject() override;

    using MoxJSONItem::Add;
    // An empty key is replaced by a new random UUID; the item's key becomes the key; an existing member
    // of that key is replaced in place, else the member is appended.
    void Add(std::string_view aKey, const MoxJSONItemPtr& aItem) override;

    // Removes and returns the member, or null when absent. Remove(index) and Remove(item) do nothing.
    using MoxJSONItem::Remove;
    MoxJSONItemPtr Remove(std::string_view aKey) override;

    // The member, or a placeholder for aKey when absent.
    MoxJSONItemPtr Get(std::string_view aKey) override;
    // Stores under aKey (an empty key stays empty here), replacing in place or appending.
    void Set(std::string_view aKey, const MoxJSONItemPtr& aValue) override;
    // The member at that position, or a keyless placeholder out of range.
    MoxJSONItemPtr Get(int aIndex) override;
    // In range: replaces the value at that position, keeping its key; out of range: nothing.
    void Set(int aIndex, const MoxJSONItemPtr& aValue) override;

    bool ContainsKey(std::string_view aKey) const;
    std::vector<MoxJSONItemPtr> Children() const override;
    bool HasChildren() const override { return !_members.empty(); }
    int NumChildren() const override { return static_cast<int>(_members.size()); }

    std::string ToString() const override;
    std::string Export(std::string_view aPrefix = {}) const override;
    std::shared_ptr<MoxJSONObject> AsObject() override;
    void Serialize(MoxJSONBinaryWriter& aWriter) const override;

    // Enumerating the object yields its key/value pairs in order.
    const std::vector<Member>& Members() const { return _members; }
    std::vector<Member>::const_iterator begin() const { return _members.begin(); }
    std::vector<Member>::const_iterator end() const { return _members.end(); }

protected:
    void DetachChildren(std::vector<MoxJSONItemPtr>& aOut) override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>{}(aKey); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };

    long IndexOf(std::string_view aKey) const;
    void Store(std::string_view aKey, const MoxJSONItemPtr& aValue);

    std::vector<Member> _members;
    std::unordered_map<std::string, size_t, KeyHash, KeyEqual> _index;
};

}  // namespace moxwork::json
