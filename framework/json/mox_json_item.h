#pragma once
// MoxJSONItem: the base of every item of a document (objects, arrays, scalar data and the placeholders of
// missing members).
//
// Items are always owned through std::shared_ptr (MoxJSONItemPtr) and shared by reference; a container
// owns its children, so dropping the container drops the subtree. Most code holds items through
// MoxJSONHandle, which adds the indexer syntax (doc["header"]["version"]) and the null test.
//
// Every scalar is stored as text; the typed accessors convert on access (see MoxJSONText) and never fail.
// Reading a missing member through a placeholder adds it to the document with its default.
//
// A container never holds a null item or a placeholder: storing one is ignored (the member stays as it
// was). A container cannot be stored inside its own subtree (the attempt is logged and ignored).

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/json/mox_json_forward.h"
#include "platform/core/math.h"

namespace moxwork::json {

enum class MoxJSONKind : int { Object = 0, Array = 1, Data = 2, Factory = 3 };

class MoxJSONItem : public std::enable_shared_from_this<MoxJSONItem> {
public:
    virtual ~MoxJSONItem();
    MoxJSONItem(const MoxJSONItem&) = delete;
    MoxJSONItem& operator=(const MoxJSONItem&) = delete;

    MoxJSONKind Kind() const { return _kind; }

    // Add(item): base Add("", item). Add(key, text): base Add(key, new data(text)). Add(key, item): base
    // nothing.
    virtual void Add(const MoxJSONItemPtr& aItem);
    virtual void Add(std::string_view aKey, std::string_view aText);
    virtual void Add(std::string_view aKey, const MoxJSONItemPtr& aItem);

    // Base: nothing, null.
    virtual MoxJSONItemPtr Remove(std::string_view aKey);
    virtual MoxJSONItemPtr Remove(int aIndex);
    virtual MoxJSONItemPtr Remove(const MoxJSONItemPtr& aItem);

    // The indexers. Base get: null; base set: nothing. Containers return a placeholder for a missing
    // member or index.
    virtual MoxJSONItemPtr Get(std::string_view aKey);
    virtual void Set(std::string_view aKey, const MoxJSONItemPtr& aValue);
    virtual MoxJSONItemPtr Get(int aIndex);
    virtual void Set(int aIndex, const MoxJSONItemPtr& aValue);

    // The child items in order (an object's values); base empty.
    virtual std::vector<MoxJSONItemPtr> Children() const;

    // Compact text; base "MoxJSONItem".
    virtual std::string ToString() const;
    // Indented text, three spaces per level after aPrefix; base "MoxJSONItem".
    virtual std::string Export(std::string_view aPrefix = {}) const;

    // The key under which the item was last added to an object (empty when none).
    const std::string& Key() const { return _key; }
    virtual std::string Value();
    virtual void SetValue(std::string_view aValue);

    virtual bool HasChildren() const;
    virtual int NumChildren() const;

    // Typed accessors: a getter and a setter each.
    virtual int AsInt();
    virtual void SetAsInt(int aValue);
    virtual float AsFloat();
    virtual void SetAsFloat(float aValue);
    virtual double AsDouble();
    virtual void SetAsDouble(double aValue);
    virtual bool AsBool();
    virtual void SetAsBool(bool aValue);
    virtual platform::Vector2 AsVector2();
    virtual void SetAsVector2(const platform::Vector2& aValue);
    virtual platform::Vector3 AsVector3();
    virtual void SetAsVector3(const platform::Vector3& aValue);
    virtual platform::Quaternion AsQuaternion();
    virtual void SetAsQuaternion(const platform::Quaternion& aValue);
    virtual platform::Color AsColor();
    virtual void SetAsColor(const platform::Color& aValue);

    // The item itself when it is an object / array, else null (a placeholder creates one instead).
    virtual std::shared_ptr<MoxJSONObject> AsObject();
    virtual std::shared_ptr<MoxJSONArray> AsArray();

    // Writes the binary form; base writes nothing.
    virtual void Serialize(MoxJSONBinaryWriter& aWriter) const;

    // Path queries: parts separated by '.', an integer part indexes by position, any other by key. Query
    // gives null (and QueryCheck false) as soon as a step is missing; neither adds anything.
    bool QueryCheck(std::string_view aPath);
    MoxJSONItemPtr Query(std::string_view aPath);

    static std::string Escape(std::string_view aText);

    // Reads one item of the binary form. Throws MoxJSONException on bad or truncated data.
    static MoxJSONItemPtr Deserialize(MoxJSONBinaryReader& aReader);

    // The binary form through a stream. SaveToStream throws MoxJSONException when the stream fails.
    void SaveToStream(std::ostream& aStream) const;
    static MoxJSONItemPtr LoadFromStream(std::istream& aStream);
    // Export("") into a file, creating its directory when needed; throws MoxJSONException when the file
    // cannot be written.
    void SaveToFileAsText(std::string_view aPath) const;
    // Throws MoxJSONException when the file is missing or does not parse.
    static MoxJSONItemPtr LoadFromFileAsText(std::string_view aPath);
    void SaveToFileAsStream(std::string_view aPath) const;
    static MoxJSONItemPtr LoadFromFileAsStream(std::string_view aPath);
    // The binary form as standard Base64 text, and back (throws MoxJSONException on bad text or data).
    std::string SaveToBase64() const;
    static MoxJSONItemPtr LoadFromBase64(std::string_view aText);

protected:
    // Items are made only through the kinds' Create functions, so they always live in a shared_ptr.
    struct Private {
        explicit Private() = default;
    };
    explicit MoxJSONItem(MoxJSONKind aKind) : _kind(aKind) {}

    // Moves the children out (iterative teardown of deep trees); base has none.
    virtual void DetachChildren(std::vector<MoxJSONItemPtr>& aOut);
    // Drops every child without recursing, however deep the subtree.
    static void ReleaseSubtree(std::vector<MoxJSONItemPtr>& aPending);

    std::string _key;
    std::string _value;

private:
    MoxJSONKind _kind;

    friend class MoxJSONObject;
    friend class MoxJSONArray;
    friend class MoxJSONFactory;
};

// The null test of the document model: true for a null pointer and for a placeholder that has not been
// written into its document yet (a missing member). Every presence check goes through this.
bool IsNull(const MoxJSONItem* aItem);
template <class T>
requires std::is_base_of_v<MoxJSONItem, T>
bool IsNull(const std::shared_ptr<T>& aItem) {
    return IsNull(static_cast<const MoxJSONItem*>(aItem.get()));
}

}  // namespace moxwork::json
