#pragma once
// MoxJSONArray: an ordered list of items.

#include <vector>

#include "framework/json/mox_json_item.h"

namespace moxwork::json {

class MoxJSONArray final : public MoxJSONItem {
public:
    static std::shared_ptr<MoxJSONArray> Create();
    explicit MoxJSONArray(Private);
    ~MoxJSONArray() override;

    using MoxJSONItem::Add;
    // Appends; the key is ignored.
    void Add(std::string_view aKey, const MoxJSONItemPtr& aItem) override;

    // The first element whose key equals aKey, removed and returned (null if none).
    MoxJSONItemPtr Remove(std::string_view aKey) override;
    // Out of range: null; else removes and returns the element.
    MoxJSONItemPtr Remove(int aIndex) override;
    // Removes that element if present and returns it (null if absent).
    MoxJSONItemPtr Remove(const MoxJSONItemPtr& aItem) override;

    // Always a placeholder (arrays have no keys); storing through a key appends.
    MoxJSONItemPtr Get(std::string_view aKey) override;
    void Set(std::string_view aKey, const MoxJSONItemPtr& aValue) override;
    // The element, or a placeholder out of range; storing out of range appends, in range replaces.
    MoxJSONItemPtr Get(int aIndex) override;
    void Set(int aIndex, const MoxJSONItemPtr& aValue) override;

    std::vector<MoxJSONItemPtr> Children() const override { return _list; }
    bool HasChildren() const override { return !_list.empty(); }
    int NumChildren() const override { return static_cast<int>(_list.size()); }

    std::string ToString() const override;
    std::string Export(std::string_view aPrefix = {}) const override;
    std::shared_ptr<MoxJSONArray> AsArray() override;
    void Serialize(MoxJSONBinaryWriter& aWriter) const override;

    // Enumerating the array yields its elements.
    const std::vector<MoxJSONItemPtr>& Items() const { return _list; }
    std::vector<MoxJSONItemPtr>::const_iterator begin() const { return _list.begin(); }
    std::vector<MoxJSONItemPtr>::const_iterator end() const { return _list.end(); }

protected:
    void DetachChildren(std::vector<MoxJSONItemPtr>& aOut) override;

private:
    void Append(const MoxJSONItemPtr& aItem);

    std::vector<MoxJSONItemPtr> _list;
};

}  // namespace moxwork::json
