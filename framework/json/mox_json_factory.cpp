/*
 * Stands in for a missing member until something is stored or read through it, then creates the
 * real item and hands it to the parent. Operations check `_item` first: once it is set they go to
 * that item, and before that the storing and value-reading ones create an array, object or data
 * item and pass it to Materialise. Removing, counting, printing and indexing leave an unwritten
 * placeholder as it is. The placeholder shares ownership of its parent, so a late store still
 * reaches it.
 */
#include "framework/json/mox_json_factory.h"

#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_data.h"
#include "framework/json/mox_json_object.h"

namespace moxwork::json {

// The flag, not the text, tells the two kinds of placeholder apart, so an empty key still names a
// member.
std::shared_ptr<MoxJSONFactory> MoxJSONFactory::Create(std::string_view aKey, MoxJSONItemPtr aParent) {
    return std::make_shared<MoxJSONFactory>(Private{}, aKey, true, std::move(aParent));
}

std::shared_ptr<MoxJSONFactory> MoxJSONFactory::Create(MoxJSONItemPtr aParent) {
    return std::make_shared<MoxJSONFactory>(Private{}, std::string_view(), false, std::move(aParent));
}

MoxJSONFactory::MoxJSONFactory(Private, std::string_view aKey, bool aHasKey, MoxJSONItemPtr aParent)
    : MoxJSONItem(MoxJSONKind::Factory), _parentItem(std::move(aParent)), _hasKey(aHasKey) {
    _key = aKey;
}

// If the parent is itself unwritten, its Add materialises it first. For
// `root["a"]["b"].SetAsInt(1)` on an empty object, "b" hands its data item to "a", which creates
// an object, adds that to root and only then takes the item. Without a parent the item is just
// remembered here.
void MoxJSONFactory::Materialise(const MoxJSONItemPtr& aItem) {
    if (_parentItem) {
        if (_hasKey) {
            _parentItem->Add(_key, aItem);
        } else {
            _parentItem->Add(aItem);
        }
    }
    _item = aItem;
}

void MoxJSONFactory::Add(const MoxJSONItemPtr& aItem) {
    if (_item) return _item->Add(aItem);
    auto array = MoxJSONArray::Create();
    Materialise(array);
    array->Add(aItem);
}

void MoxJSONFactory::Add(std::string_view aKey, std::string_view aText) {
    if (_item) return _item->Add(aKey, aText);
    // The base version wraps the text in a data item and calls the virtual Add, which comes back
    // to this class and creates the object.
    MoxJSONItem::Add(aKey, aText);
}

void MoxJSONFactory::Add(std::string_view aKey, const MoxJSONItemPtr& aItem) {
    if (_item) return _item->Add(aKey, aItem);
    auto object = MoxJSONObject::Create();
    Materialise(object);
    object->Add(aKey, aItem);
}

MoxJSONItemPtr MoxJSONFactory::Remove(std::string_view aKey) {
    return _item ? _item->Remove(aKey) : nullptr;
}
MoxJSONItemPtr MoxJSONFactory::Remove(int aIndex) {
    return _item ? _item->Remove(aIndex) : nullptr;
}
MoxJSONItemPtr MoxJSONFactory::Remove(const MoxJSONItemPtr& aItem) {
    return _item ? _item->Remove(aItem) : nullptr;
}

MoxJSONItemPtr MoxJSONFactory::Get(std::string_view aKey) {
    if (_item) return _item->Get(aKey);
    // Going further down writes nothing yet. shared_from_this relies on Create having put this
    // object under a shared pointer.
    return Create(aKey, shared_from_this());
}

void MoxJSONFactory::Set(std::string_view aKey, const MoxJSONItemPtr& aValue) {
    if (_item) return _item->Set(aKey, aValue);
    auto object = MoxJSONObject::Create();
    Materialise(object);
    object->Set(aKey, aValue);
}

MoxJSONItemPtr MoxJSONFactory::Get(int aIndex) {
    if (_item) return _item->Get(aIndex);
    return Create(shared_from_this());
}

void MoxJSONFactory::Set(int aIndex, const MoxJSONItemPtr& aValue) {
    if (_item) return _item->Set(aIndex, aValue);
    auto array = MoxJSONArray::Create();
    Materialise(array);
    // A new array has no other elements, so the value is appended whatever the index was.
    array->Add(aValue);
}

std::vector<MoxJSONItemPtr> MoxJSONFactory::Children() const {
    return _item ? _item->Children() : std::vector<MoxJSONItemPtr>{};
}
std::string MoxJSONFactory::ToString() const {
    return _item ? _item->ToString() : "MoxJSONFactory";
}
std::string MoxJSONFactory::Export(std::string_view aPrefix) const {
    return _item ? _item->Export(aPrefix) : "MoxJSONFactory";
}

std::string MoxJSONFactory::Value() {
    if (_item) return _item->Value();
    Materialise(MoxJSONData::Create(std::string_view()));
    return {};
}

void MoxJSONFactory::SetValue(std::string_view aValue) {
    if (_item) return _item->SetValue(aValue);
    Materialise(MoxJSONData::Create(aValue));
}

bool MoxJSONFactory::HasChildren() const {
    return _item && _item->HasChildren();
}
int MoxJSONFactory::NumChildren() const {
    return _item ? _item->NumChildren() : 0;
}

int MoxJSONFactory::AsInt() {
    if (_item) return _item->AsInt();
    // The literal's type picks the Create overload, so the new item starts as an int here and as a
    // float, double or bool in the getters below.
    Materialise(MoxJSONData::Create(0));
    return 0;
}

float MoxJSONFactory::AsFloat() {
    if (_item) return _item->AsFloat();
    Materialise(MoxJSONData::Create(0.0f));
    return 0.0f;
}

double MoxJSONFactory::AsDouble() {
    if (_item) return _item->AsDouble();
    Materialise(MoxJSONData::Create(0.0));
    return 0.0;
}

bool MoxJSONFactory::AsBool() {
    if (_item) return _item->AsBool();
    Materialise(MoxJSONData::Create(false));
    return false;
}

std::shared_ptr<MoxJSONObject> MoxJSONFactory::AsObject() {
    if (_item) return _item->AsObject();
    auto object = MoxJSONObject::Create();
    Materialise(object);
    return object;
}

std::shared_ptr<MoxJSONArray> MoxJSONFactory::AsArray() {
    if (_item) return _item->AsArray();
    auto array = MoxJSONArray::Create();
    Materialise(array);
    return array;
}

void MoxJSONFactory::Serialize(MoxJSONBinaryWriter& aWriter) const {
    // An unwritten placeholder puts out no bytes at all, not even a tag.
    if (_item) _item->Serialize(aWriter);
}

}  // namespace moxwork::json
