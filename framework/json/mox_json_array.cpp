/*
 * Keeps an ordered list of shared items and edits it by position, key or identity. Whatever is
 * stored passes through detail::Storable first, which resolves placeholders and refuses cycles, so
 * null pointers stay out of the list. Lookups that find no element return a placeholder tied to
 * this array, which needs the array itself to be owned by a shared_ptr, as Create arranges.
 */
#include "framework/json/mox_json_array.h"

#include <algorithm>

#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_factory.h"

namespace moxwork::json {

std::shared_ptr<MoxJSONArray> MoxJSONArray::Create() {
    return std::make_shared<MoxJSONArray>(Private{});
}

MoxJSONArray::MoxJSONArray(Private) : MoxJSONItem(MoxJSONKind::Array) {}

// Has to happen here, because _list is already gone when the base destructor runs. Emptying it
// first hands the children to ReleaseSubtree as one flat list instead of letting the vector drop
// them one by one.
MoxJSONArray::~MoxJSONArray() {
    std::vector<MoxJSONItemPtr> pending;
    DetachChildren(pending);
    ReleaseSubtree(pending);
}

void MoxJSONArray::DetachChildren(std::vector<MoxJSONItemPtr>& aOut) {
    for (MoxJSONItemPtr& e : _list)
        aOut.push_back(std::move(e));
    _list.clear();
}

// A refused item is skipped silently and the array stays as it was.
void MoxJSONArray::Append(const MoxJSONItemPtr& aItem) {
    MoxJSONItemPtr item = detail::Storable(this, aItem);
    if (item) _list.push_back(std::move(item));
}

void MoxJSONArray::Add(std::string_view, const MoxJSONItemPtr& aItem) {
    Append(aItem);
}

MoxJSONItemPtr MoxJSONArray::Remove(std::string_view aKey) {
    auto it =
        std::find_if(_list.begin(), _list.end(), [&](const MoxJSONItemPtr& e) { return e->Key() == aKey; });
    if (it == _list.end()) return nullptr;
    // Moved out before erase, which would otherwise drop the array's reference and leave nothing
    // to return.
    MoxJSONItemPtr removed = std::move(*it);
    _list.erase(it);
    return removed;
}

MoxJSONItemPtr MoxJSONArray::Remove(int aIndex) {
    if (aIndex < 0 || aIndex >= NumChildren()) return nullptr;
    MoxJSONItemPtr removed = std::move(_list[static_cast<size_t>(aIndex)]);
    _list.erase(_list.begin() + aIndex);
    return removed;
}

MoxJSONItemPtr MoxJSONArray::Remove(const MoxJSONItemPtr& aItem) {
    // The search compares pointers, not content, so a placeholder must first be swapped for the
    // item it created.
    MoxJSONItemPtr item = detail::Resolve(aItem);
    auto it = std::find(_list.begin(), _list.end(), item);
    if (!item || it == _list.end()) return nullptr;
    _list.erase(it);
    return item;
}

MoxJSONItemPtr MoxJSONArray::Get(std::string_view aKey) {
    return MoxJSONFactory::Create(aKey, shared_from_this());
}

void MoxJSONArray::Set(std::string_view, const MoxJSONItemPtr& aValue) {
    Append(aValue);
}

MoxJSONItemPtr MoxJSONArray::Get(int aIndex) {
    if (aIndex < 0 || aIndex >= NumChildren()) return MoxJSONFactory::Create(shared_from_this());
    return _list[static_cast<size_t>(aIndex)];
}

void MoxJSONArray::Set(int aIndex, const MoxJSONItemPtr& aValue) {
    // An index past the end leaves no gap: with 3 elements, storing at 7 puts the item at index 3.
    // Negative indexes append too.
    if (aIndex < 0 || aIndex >= NumChildren()) {
        Append(aValue);
        return;
    }
    MoxJSONItemPtr item = detail::Storable(this, aValue);
    // When the new item is refused, the old element keeps its place.
    if (item) _list[static_cast<size_t>(aIndex)] = std::move(item);
}

std::string MoxJSONArray::ToString() const {
    std::string out;
    detail::PrintCompact(*this, out);
    return out;
}

std::string MoxJSONArray::Export(std::string_view aPrefix) const {
    std::string out;
    detail::PrintIndented(*this, aPrefix, out);
    return out;
}

std::shared_ptr<MoxJSONArray> MoxJSONArray::AsArray() {
    return std::static_pointer_cast<MoxJSONArray>(shared_from_this());
}

void MoxJSONArray::Serialize(MoxJSONBinaryWriter& aWriter) const {
    detail::WriteBinary(*this, aWriter);
}

}  // namespace moxwork::json
