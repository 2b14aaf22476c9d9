/*
 * Lets callers walk and change a document through references that may be empty. Item operations
 * resolve the held item first, so a placeholder that has been written gives way to the item it
 * created, and an empty handle yields a default or does nothing. An indexer result also keeps the
 * parent and the key or index it came from, and assigning to it uses these to store into the
 * document. The raw pointer from Get stays valid during a call because `_item` owns the item,
 * directly or through the placeholder.
 */
#include "framework/json/mox_json_handle.h"

#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_factory.h"
#include "framework/json/mox_json_item.h"
#include "framework/json/mox_json_object.h"

namespace moxwork::json {

// The key is copied into a string, because the handle may outlive the caller's text.
MoxJSONHandle::MoxJSONHandle(MoxJSONItemPtr aItem, MoxJSONItemPtr aParent, std::string_view aKey)
    : _item(std::move(aItem)), _parent(std::move(aParent)), _parentKey(aKey), _fromKey(true) {}

MoxJSONHandle::MoxJSONHandle(MoxJSONItemPtr aItem, MoxJSONItemPtr aParent, int aIndex)
    : _item(std::move(aItem)), _parent(std::move(aParent)), _parentIndex(aIndex) {}

void MoxJSONHandle::operator=(const MoxJSONHandle& aValue) && {
    // Without a parent, as with the result of Query or Remove, assignment changes only this
    // temporary handle and leaves the document alone.
    if (!_parent) {
        _item = aValue._item;
        return;
    }
    // The parent may be an unwritten placeholder, and then this choice also decides what it
    // becomes: `doc["a"][0] = x` with "a" missing calls the index form of Set, which creates an
    // array.
    if (_fromKey) {
        _parent->Set(_parentKey, aValue.Ptr());
    } else {
        _parent->Set(_parentIndex, aValue.Ptr());
    }
}

bool MoxJSONHandle::IsNull() const {
    // The qualifier is needed because the member function hides the free functions of the same
    // name.
    return json::IsNull(_item);
}

bool operator==(const MoxJSONHandle& a, const MoxJSONHandle& b) {
    // An empty handle equals an unwritten placeholder, as both count as null. Otherwise the
    // resolved pointers are compared: a written placeholder equals a handle to the item it
    // created, while two separate data items with the same text differ.
    if (!a._item) return b.IsNull();
    if (!b._item) return a.IsNull();
    return a.Ptr() == b.Ptr();
}

MoxJSONItemPtr MoxJSONHandle::Ptr() const {
    return detail::Resolve(_item);
}

// The kind is asked of the resolved item, so an unwritten placeholder is neither object, array nor
// data in these three tests.
bool MoxJSONHandle::IsObject() const {
    MoxJSONItem* item = Get();
    return item && item->Kind() == MoxJSONKind::Object;
}

bool MoxJSONHandle::IsArray() const {
    MoxJSONItem* item = Get();
    return item && item->Kind() == MoxJSONKind::Array;
}

bool MoxJSONHandle::IsData() const {
    MoxJSONItem* item = Get();
    return item && item->Kind() == MoxJSONKind::Data;
}

bool MoxJSONHandle::IsPlaceholder() const {
    // IsNull is true both for an empty handle and for an unwritten placeholder; the first test
    // rules out the empty one.
    return _item && IsNull();
}

MoxJSONHandle MoxJSONHandle::operator[](std::string_view aKey) const {
    MoxJSONItemPtr parent = Ptr();
    if (!parent) return {};
    // The lookup needs its own statement: inside the constructor call below, `parent` could be
    // moved from before Get ran. If Get returns null, the result is an empty handle that still
    // knows its parent, so assigning to it still reaches the parent's Set.
    MoxJSONItemPtr child = parent->Get(aKey);
    return MoxJSONHandle(std::move(child), std::move(parent), aKey);
}

MoxJSONHandle MoxJSONHandle::operator[](int aIndex) const {
    MoxJSONItemPtr parent = Ptr();
    if (!parent) return {};
    MoxJSONItemPtr child = parent->Get(aIndex);
    return MoxJSONHandle(std::move(child), std::move(parent), aIndex);
}

void MoxJSONHandle::Add(const MoxJSONHandle& aItem) const {
    if (MoxJSONItem* item = Get()) item->Add(aItem.Ptr());
}

void MoxJSONHandle::Add(std::string_view aKey, std::string_view aText) const {
    if (MoxJSONItem* item = Get()) item->Add(aKey, aText);
}

void MoxJSONHandle::Add(std::string_view aKey, const MoxJSONHandle& aItem) const {
    if (MoxJSONItem* item = Get()) item->Add(aKey, aItem.Ptr());
}

MoxJSONHandle MoxJSONHandle::Remove(std::string_view aKey) const {
    MoxJSONItem* item = Get();
    return item ? MoxJSONHandle(item->Remove(aKey)) : MoxJSONHandle();
}

MoxJSONHandle MoxJSONHandle::Remove(int aIndex) const {
    MoxJSONItem* item = Get();
    return item ? MoxJSONHandle(item->Remove(aIndex)) : MoxJSONHandle();
}

MoxJSONHandle MoxJSONHandle::Remove(const MoxJSONHandle& aItem) const {
    MoxJSONItem* item = Get();
    return item ? MoxJSONHandle(item->Remove(aItem.Ptr())) : MoxJSONHandle();
}

std::vector<MoxJSONHandle> MoxJSONHandle::Children() const {
    std::vector<MoxJSONHandle> out;
    MoxJSONItem* item = Get();
    if (!item) return out;
    // The item returns its children as a separate vector, so the pointers can be moved out of it,
    // and a caller may remove children while looping over the result.
    for (MoxJSONItemPtr& child : item->Children())
        out.emplace_back(std::move(child));
    return out;
}

bool MoxJSONHandle::ContainsKey(std::string_view aKey) const {
    MoxJSONItem* item = Get();
    // The kind test makes the static cast valid. Unlike the indexer, this check creates no
    // placeholder for a missing key.
    return item && item->Kind() == MoxJSONKind::Object &&
           static_cast<MoxJSONObject*>(item)->ContainsKey(aKey);
}

std::string MoxJSONHandle::ToString() const {
    MoxJSONItem* item = Get();
    return item ? item->ToString() : std::string();
}

std::string MoxJSONHandle::Export(std::string_view aPrefix) const {
    MoxJSONItem* item = Get();
    return item ? item->Export(aPrefix) : std::string();
}

std::string MoxJSONHandle::Key() const {
    // The placeholder's own key while it is one; the item's once it has been written.
    MoxJSONItem* item = Get();
    return item ? item->Key() : std::string();
}

std::string MoxJSONHandle::Value() const {
    MoxJSONItem* item = Get();
    // The const covers the handle, not the document: on an unwritten placeholder this read adds an
    // item with empty text to the parent.
    return item ? item->Value() : std::string();
}

void MoxJSONHandle::SetValue(std::string_view aValue) const {
    if (MoxJSONItem* item = Get()) item->SetValue(aValue);
}

bool MoxJSONHandle::HasChildren() const {
    MoxJSONItem* item = Get();
    return item && item->HasChildren();
}

int MoxJSONHandle::NumChildren() const {
    MoxJSONItem* item = Get();
    return item ? item->NumChildren() : 0;
}

// For types passed by reference whose default must be spelled out: an empty handle gives the
// identity rotation for a quaternion, for example. As in the scalar form below, the setter on an
// empty handle does nothing, while the getter on an unwritten placeholder materialises it.
#define MOXJSON_HANDLE_ACCESSOR(Type, Name, Zero)                 \
    Type MoxJSONHandle::As##Name() const {                        \
        MoxJSONItem* item = Get();                                \
        return item ? item->As##Name() : Zero;                    \
    }                                                             \
    void MoxJSONHandle::SetAs##Name(const Type& aValue) const {   \
        if (MoxJSONItem* item = Get()) item->SetAs##Name(aValue); \
    }

// For plain scalars, passed by value, where `Type{}` already gives the wanted 0 or false.
#define MOXJSON_HANDLE_SCALAR_ACCESSOR(Type, Name)                \
    Type MoxJSONHandle::As##Name() const {                        \
        MoxJSONItem* item = Get();                                \
        return item ? item->As##Name() : Type{};                  \
    }                                                             \
    void MoxJSONHandle::SetAs##Name(Type aValue) const {          \
        if (MoxJSONItem* item = Get()) item->SetAs##Name(aValue); \
    }

MOXJSON_HANDLE_SCALAR_ACCESSOR(int, Int)
MOXJSON_HANDLE_SCALAR_ACCESSOR(float, Float)
MOXJSON_HANDLE_SCALAR_ACCESSOR(double, Double)
MOXJSON_HANDLE_SCALAR_ACCESSOR(bool, Bool)
MOXJSON_HANDLE_ACCESSOR(platform::Vector2, Vector2, platform::Vector2(0.0f))
MOXJSON_HANDLE_ACCESSOR(platform::Vector3, Vector3, platform::Vector3(0.0f))
MOXJSON_HANDLE_ACCESSOR(platform::Quaternion, Quaternion, platform::IdentityRotation())
MOXJSON_HANDLE_ACCESSOR(platform::Color, Color, platform::Color(0.0f, 0.0f, 0.0f, 0.0f))

#undef MOXJSON_HANDLE_ACCESSOR
#undef MOXJSON_HANDLE_SCALAR_ACCESSOR

MoxJSONHandle MoxJSONHandle::AsObject() const {
    MoxJSONItem* item = Get();
    // On an unwritten placeholder this creates the object. An item that cannot be seen as an
    // object answers with a null pointer, which becomes an empty handle.
    return item ? MoxJSONHandle(item->AsObject()) : MoxJSONHandle();
}

MoxJSONHandle MoxJSONHandle::AsArray() const {
    MoxJSONItem* item = Get();
    return item ? MoxJSONHandle(item->AsArray()) : MoxJSONHandle();
}

void MoxJSONHandle::Serialize(MoxJSONBinaryWriter& aWriter) const {
    if (MoxJSONItem* item = Get()) item->Serialize(aWriter);
}

bool MoxJSONHandle::QueryCheck(std::string_view aPath) const {
    MoxJSONItem* item = Get();
    return item && item->QueryCheck(aPath);
}

MoxJSONHandle MoxJSONHandle::Query(std::string_view aPath) const {
    MoxJSONItem* item = Get();
    // The result carries no parent, so changes made through the found item show in the document,
    // but assigning a new item to the result does not replace it there.
    return item ? MoxJSONHandle(item->Query(aPath)) : MoxJSONHandle();
}

void MoxJSONHandle::SaveToStream(std::ostream& aStream) const {
    if (MoxJSONItem* item = Get()) item->SaveToStream(aStream);
}

void MoxJSONHandle::SaveToFileAsText(std::string_view aPath) const {
    // An empty handle returns here without creating the file and without throwing.
    if (MoxJSONItem* item = Get()) item->SaveToFileAsText(aPath);
}

void MoxJSONHandle::SaveToFileAsStream(std::string_view aPath) const {
    if (MoxJSONItem* item = Get()) item->SaveToFileAsStream(aPath);
}

std::string MoxJSONHandle::SaveToBase64() const {
    MoxJSONItem* item = Get();
    return item ? item->SaveToBase64() : std::string();
}

}  // namespace moxwork::json
