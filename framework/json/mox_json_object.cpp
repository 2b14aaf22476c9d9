/*
 * Keeps an object's members in a vector, which gives the order, and a hash map from key to vector
 * position, which gives fast lookup. Both must always describe the same members, so appending,
 * removing and detaching update the two together. Add and Set pass the new item through
 * detail::Storable first and change nothing when it yields null. Reads never insert: a missing key
 * or position yields a placeholder tied to this object through shared_from_this. Printing and
 * binary output are handed to the shared walkers in detail.
 */
#include "framework/json/mox_json_object.h"

#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_factory.h"
#include "framework/utils/mox_random.h"

namespace moxwork::json {

std::shared_ptr<MoxJSONObject> MoxJSONObject::Create() {
    return std::make_shared<MoxJSONObject>(Private{});
}

MoxJSONObject::MoxJSONObject(Private) : MoxJSONItem(MoxJSONKind::Object) {}

MoxJSONObject::~MoxJSONObject() {
    std::vector<MoxJSONItemPtr> pending;
    // The children leave through a local list so that a deep tree is not torn down by nested
    // destructor calls.
    DetachChildren(pending);
    ReleaseSubtree(pending);
}

void MoxJSONObject::DetachChildren(std::vector<MoxJSONItemPtr>& aOut) {
    for (Member& m : _members)
        aOut.push_back(std::move(m.value));
    _members.clear();
    _index.clear();
}

long MoxJSONObject::IndexOf(std::string_view aKey) const {
    auto it = _index.find(aKey);
    return it == _index.end() ? -1 : static_cast<long>(it->second);
}

// aValue must not be null; Add and Set check that beforehand.
void MoxJSONObject::Store(std::string_view aKey, const MoxJSONItemPtr& aValue) {
    aValue->_key = aKey;
    const long at = IndexOf(aKey);
    if (at >= 0) {
        _members[static_cast<size_t>(at)].value = aValue;
        return;
    }
    // The size before push_back is the new member's position: with two members stored, the third
    // is indexed as 2.
    _index.emplace(std::string(aKey), _members.size());
    _members.push_back({std::string(aKey), aValue});
}

void MoxJSONObject::Add(std::string_view aKey, const MoxJSONItemPtr& aItem) {
    MoxJSONItemPtr item = detail::Storable(this, aItem);
    if (!item) return;
    if (aKey.empty()) {
        Store(utils::MoxRandom::GetGuidDefault(), item);
    } else {
        Store(aKey, item);
    }
}

MoxJSONItemPtr MoxJSONObject::Remove(std::string_view aKey) {
    const long at = IndexOf(aKey);
    if (at < 0) return nullptr;
    MoxJSONItemPtr removed = std::move(_members[static_cast<size_t>(at)].value);
    _index.erase(_index.find(aKey));
    _members.erase(_members.begin() + at);
    // Members behind the gap moved down by one, so their positions are rewritten. Removing a from
    // a, b, c leaves b at 0 and c at 1.
    for (size_t i = static_cast<size_t>(at); i < _members.size(); ++i)
        _index.find(_members[i].key)->second = i;
    return removed;
}

MoxJSONItemPtr MoxJSONObject::Get(std::string_view aKey) {
    const long at = IndexOf(aKey);
    if (at >= 0) return _members[static_cast<size_t>(at)].value;
    return MoxJSONFactory::Create(aKey, shared_from_this());
}

void MoxJSONObject::Set(std::string_view aKey, const MoxJSONItemPtr& aValue) {
    MoxJSONItemPtr item = detail::Storable(this, aValue);
    if (item) Store(aKey, item);
}

MoxJSONItemPtr MoxJSONObject::Get(int aIndex) {
    if (aIndex < 0 || aIndex >= NumChildren()) return MoxJSONFactory::Create(shared_from_this());
    return _members[static_cast<size_t>(aIndex)].value;
}

void MoxJSONObject::Set(int aIndex, const MoxJSONItemPtr& aValue) {
    if (aIndex < 0 || aIndex >= NumChildren()) return;
    MoxJSONItemPtr item = detail::Storable(this, aValue);
    if (!item) return;
    Member& m = _members[static_cast<size_t>(aIndex)];
    // The item takes over the slot's key; key and position stay the same, so _index needs no
    // update.
    item->_key = m.key;
    m.value = std::move(item);
}

bool MoxJSONObject::ContainsKey(std::string_view aKey) const {
    return _index.find(aKey) != _index.end();
}

std::vector<MoxJSONItemPtr> MoxJSONObject::Children() const {
    std::vector<MoxJSONItemPtr> out;
    out.reserve(_members.size());
    for (const Member& m : _members)
        out.push_back(m.value);
    return out;
}

std::string MoxJSONObject::ToString() const {
    std::string out;
    detail::PrintCompact(*this, out);
    return out;
}

std::string MoxJSONObject::Export(std::string_view aPrefix) const {
    std::string out;
    detail::PrintIndented(*this, aPrefix, out);
    return out;
}

std::shared_ptr<MoxJSONObject> MoxJSONObject::AsObject() {
    return std::static_pointer_cast<MoxJSONObject>(shared_from_this());
}

void MoxJSONObject::Serialize(MoxJSONBinaryWriter& aWriter) const {
    detail::WriteBinary(*this, aWriter);
}

}  // namespace moxwork::json
