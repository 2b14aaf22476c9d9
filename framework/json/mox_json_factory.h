#pragma once
// MoxJSONFactory: the placeholder returned for a missing member or index. It writes itself into its
// parent on demand: storing through it (a setter, an indexer, Add) or reading through it (Value, the
// typed getters, AsObject/AsArray) creates the real item, adds it to the parent under the placeholder's
// key (or appends it when it has none) and hands on the value. Because the parent may be a placeholder
// too, a chain of missing members materialises from the top down on the first store.
//
// Once it has created its item, the placeholder stands for that item: later operations go to it (so two
// stores through one placeholder land in the same object), and the null test no longer counts it as
// missing. Until then it compares equal to null, prints as "MoxJSONFactory" and writes nothing.

#include <string_view>

#include "framework/json/mox_json_item.h"

namespace moxwork::json {

class MoxJSONFactory final : public MoxJSONItem {
public:
    static std::shared_ptr<MoxJSONFactory> Create(std::string_view aKey, MoxJSONItemPtr aParent);
    static std::shared_ptr<MoxJSONFactory> Create(MoxJSONItemPtr aParent);
    MoxJSONFactory(Private, std::string_view aKey, bool aHasKey, MoxJSONItemPtr aParent);

    bool HasKey() const { return _hasKey; }
    // The item this placeholder turned into, or null while it is still a placeholder.
    const MoxJSONItemPtr& Target() const { return _item; }

    void Add(const MoxJSONItemPtr& aItem) override;
    void Add(std::string_view aKey, std::string_view aText) override;
    void Add(std::string_view aKey, const MoxJSONItemPtr& aItem) override;
    MoxJSONItemPtr Remove(std::string_view aKey) override;
    MoxJSONItemPtr Remove(int aIndex) override;
    MoxJSONItemPtr Remove(const MoxJSONItemPtr& aItem) override;
    MoxJSONItemPtr Get(std::string_view aKey) override;
    void Set(std::string_view aKey, const MoxJSONItemPtr& aValue) override;
    MoxJSONItemPtr Get(int aIndex) override;
    void Set(int aIndex, const MoxJSONItemPtr& aValue) override;
    std::vector<MoxJSONItemPtr> Children() const override;
    std::string ToString() const override;
    std::string Export(std::string_view aPrefix = {}) const override;
    std::string Value() override;
    void SetValue(std::string_view aValue) override;
    bool HasChildren() const override;
    int NumChildren() const override;
    int AsInt() override;
    float AsFloat() override;
    double AsDouble() override;
    bool AsBool() override;
    std::shared_ptr<MoxJSONObject> AsObject() override;
    std::shared_ptr<MoxJSONArray> AsArray() override;
    void Serialize(MoxJSONBinaryWriter& aWriter) const override;

    // The other typed accessors are the base ones over Value/SetValue: setters materialise a data item
    // holding the text, the vector, rotation and colour getters one holding the empty text.

private:
    // "Set(item)": adds the item to the parent and remembers it.
    void Materialise(const MoxJSONItemPtr& aItem);

    MoxJSONItemPtr _parentItem;
    bool _hasKey;
    MoxJSONItemPtr _item;
};

}  // namespace moxwork::json
