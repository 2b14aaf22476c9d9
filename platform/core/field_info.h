#pragma once
// Field reflection: the description of one authored field of a class, and the context that reading and
// writing field values as JSON runs in.
//
// A FieldInfo reads and writes its field on an instance given as a type-erased pointer: for classes
// derived from Object the pointer is the address of the Object part (FieldInstance handles that), for
// plain structs the address of the struct. Fields are declared once per class (platform/core/fields.h)
// and live as long as the process.

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;
class TypeInfo;
class GameObject;

// Every JSON value of the reflection layer keeps its members in authored order.
using Json = nlohmann::ordered_json;

// Marks a field that the injection container fills. Key: the registration key, none for the plain one.
struct InjectAttribute {
    std::optional<std::string> key;
};

// Marks a field that the preference mapping stores under that key.
struct PrefsKeyAttribute {
    std::string key;
};

// Maps objects of an original tree to their copies, so that references inside a copied tree can be
// pointed at the copy.
class ObjectRemap {
public:
    void Add(const Object* aOriginal, Object* aCopy) { _map[aOriginal] = aCopy; }
    // The copy of aOriginal, or null when it was not copied.
    Object* Map(const Object* aOriginal) const {
        auto it = _map.find(aOriginal);
        return it == _map.end() ? nullptr : it->second;
    }
    bool Empty() const { return _map.empty(); }

private:
    std::unordered_map<const Object*, Object*> _map;
};

// Where values come from and go to: resolves references while reading, names them while writing, and
// collects errors with the location of the value that caused them.
class FieldContext {
public:
    FieldContext() = default;
    virtual ~FieldContext() = default;
    FieldContext(const FieldContext&) = delete;
    FieldContext& operator=(const FieldContext&) = delete;

    // A scene object or component by a path inside the current file or scene ("/Stage/Pad", "//Pad",
    // "/Stage/Pad#1" for the second component of that type). Sets aOut (possibly to null while
    // checking data without live objects) and returns true, or reports an error and returns false.
    virtual bool ResolveObject(std::string_view aPath, const TypeInfo& aType, Object*& aOut);
    // An asset by resource path ("Data/Things/cash"). The default has no assets.
    virtual bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut);
    // How a reference to aTarget, held in a field of type aType, is written: a path for scene objects,
    // a resource path for assets. False when the target cannot be named (it is then written as null).
    virtual bool NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut);

    // Reports a problem with the value at the current location (unless quiet). Messages read
    // "<prefix>field 'items[2].preset': <aMessage>".
    void Error(std::string_view aMessage);
    int ErrorCount() const { return _errors; }
    // Quiet contexts count errors but report nothing (data that was checked once already).
    void SetQuiet(bool aQuiet) { _quiet = aQuiet; }
    bool IsQuiet() const { return _quiet; }
    // Text put before every message, such as the file and object the values belong to.
    void SetPrefix(std::string aPrefix) { _prefix = std::move(aPrefix); }
    const std::string& Prefix() const { return _prefix; }

    // The location of the value being read or written, as a field path.
    void PushKey(std::string_view aKey);
    void PushIndex(size_t aIndex);
    void Pop();
    std::string Location() const;

    // The process-wide context used when none is given: references resolve against the world (paths
    // from a scene root) and, once the asset module is in use, against the loaded assets.
    static FieldContext& Default();
    // Replaces the default context (null restores the built-in one). The context must outlive its use.
    static void SetDefault(FieldContext* aContext);

protected:
    // Sends one finished message; the default writes it to the platform log as an error.
    virtual void Report(const std::string& aMessage);

private:
    struct Step {
        std::string key;
        size_t index;
        bool isIndex;
    };
    std::vector<Step> _location;
    std::string _prefix;
    int _errors = 0;
    bool _quiet = false;
};

// One declared field.
class FieldInfo {
public:
    FieldInfo(std::string_view aName, std::string_view aOwner)
        : _name(aName), _jsonKey(aName), _owner(aOwner) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    // The declared name, and the key it has in authored data (the name unless a JSON key was given).
    const std::string& Name() const { return _name; }
    const std::string& JsonKey() const { return _jsonKey; }
    // The class that declared it.
    const std::string& Owner() const { return _owner; }
    // A readable name of the value type ("float", "vector<Ref<GameObject>>").
    virtual std::string TypeName() const = 0;

    const InjectAttribute* Inject() const { return _inject ? &*_inject : nullptr; }
    const PrefsKeyAttribute* PrefsKey() const { return _prefsKey ? &*_prefsKey : nullptr; }

    // Values as JSON. Read returns false when anything was wrong (reported through the context); the
    // parts that could be read are kept.
    virtual bool Read(void* aInstance, const Json& aValue, FieldContext& aContext) const = 0;
    virtual void Write(const void* aInstance, Json& aOut, FieldContext& aContext) const = 0;
    // Reads into a scratch value instead of an instance: checks data without changing anything.
    virtual bool Check(const Json& aValue, FieldContext& aContext) const = 0;
    // The value the owner's constructor gives (false for a field of an abstract class).
    virtual bool WriteDefault(Json& aOut, FieldContext& aContext) const = 0;
    // Copies the value between two instances of the owner.
    virtual void Copy(void* aDestination, const void* aSource) const = 0;
    // Points every reference held in the value that aRemap knows at its copy.
    virtual void Remap(void* aInstance, const ObjectRemap& aRemap) const = 0;

    // For pointer and Ref fields: the type pointed to (typeid(void) for other fields), and setting or
    // reading the target. SetPointer expects a pointer to exactly that type, cast to void*.
    virtual std::type_index PointeeType() const { return typeid(void); }
    virtual bool SetPointer(void* /*aInstance*/, void* /*aTarget*/) const { return false; }
    virtual void* GetPointer(const void* /*aInstance*/) const { return nullptr; }

private:
    friend class FieldBuilder;
    std::string _name;
    std::string _jsonKey;
    std::string _owner;
    std::optional<InjectAttribute> _inject;
    std::optional<PrefsKeyAttribute> _prefsKey;
};

// Sets the optional attributes of a field as it is declared: f.Add("db", &Game::db).Inject("key").
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& aField) : _field(aField) {}
    FieldBuilder& Inject() {
        _field._inject = InjectAttribute{};
        return *this;
    }
    FieldBuilder& Inject(std::string_view aKey) {
        _field._inject = InjectAttribute{std::string(aKey)};
        return *this;
    }
    FieldBuilder& PrefsKey(std::string_view aKey) {
        _field._prefsKey = PrefsKeyAttribute{std::string(aKey)};
        return *this;
    }
    FieldBuilder& JsonKey(std::string_view aKey) {
        _field._jsonKey = aKey;
        return *this;
    }

private:
    FieldInfo& _field;
};

// The fields of one class, inherited ones first.
class FieldSet {
public:
    explicit FieldSet(std::string_view aOwner) : _owner(aOwner) {}
    FieldSet(const FieldSet&) = delete;
    FieldSet& operator=(const FieldSet&) = delete;
    ~FieldSet();

    auto begin() const { return _all.begin(); }
    auto end() const { return _all.end(); }
    size_t size() const { return _all.size(); }
    bool empty() const { return _all.empty(); }
    const FieldInfo* operator[](size_t aIndex) const { return _all[aIndex]; }
    const std::string& Owner() const { return _owner; }

    // By declared name / by authored key; null when there is none.
    const FieldInfo* Find(std::string_view aName) const;
    const FieldInfo* FindByKey(std::string_view aKey) const;

    // Declaring.
    void Inherit(const FieldSet& aBase);
    // Adds a field; a second field of the same name or key is refused (logged) and yields null.
    FieldInfo* Add(std::unique_ptr<FieldInfo> aField);

private:
    std::string _owner;
    std::vector<const FieldInfo*> _all;
    std::vector<std::unique_ptr<FieldInfo>> _owned;
};

// The type-erased instance pointer that FieldInfo expects for an object.
inline void* FieldInstance(Object& aObject) {
    return &aObject;
}
inline const void* FieldInstance(const Object& aObject) {
    return &aObject;
}

// Generic access to the fields of an object (component or data asset) by declared name, as JSON: for
// tools, the debug console, injection and the preference mapping. With no context the default one is
// used. Unknown names are reported and return false.
bool GetField(const Object& aObject, std::string_view aName, Json& aOut, FieldContext* aContext = nullptr);
bool SetField(Object& aObject, std::string_view aName, const Json& aValue, FieldContext* aContext = nullptr);
// Every field of the object as one JSON object keyed by authored key, and back (unknown keys are
// reported; keys that are absent keep their values).
void WriteFields(const Object& aObject, Json& aOut, FieldContext* aContext = nullptr);
bool ReadFields(Object& aObject, const Json& aValue, FieldContext* aContext = nullptr);
// Reads a JSON object into an instance through a field set (the shared part of the two above and of
// nested structs).
bool ReadFieldSet(const FieldSet& aSet, void* aInstance, const Json& aValue, FieldContext& aContext);
void WriteFieldSet(const FieldSet& aSet, const void* aInstance, Json& aOut, FieldContext& aContext);

}  // namespace platform
