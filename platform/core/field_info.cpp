/*
 * Turns JSON into field values and back for whole objects, and supplies the FieldContext that
 * resolves references and reports problems along the way. The object-level functions take the
 * field set from the object's type, pick the caller's context or the default one, and let each
 * FieldInfo read or write its own member. The context keeps a stack of keys and indices, pushed
 * before a value is handled and popped after it, so that an error raised deep inside a codec can
 * say where it happened. A problem is counted and reported without stopping the fields that
 * follow.
 */
#include "platform/core/field_info.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/core/world.h"

namespace platform {
namespace {

// Resolves "/Root/Child" paths against the roots of every loaded scene (then the persistent one).
GameObject* FindInWorld(const ObjectPath& aPath) {
    if (aPath.names.empty()) return nullptr;
    // Depth-first, testing an object before its children, so the first match in that order wins.
    // The lambda takes itself as aSelf because it cannot name itself.
    auto search = [&](auto& aSelf, GameObject* aGo) -> GameObject* {
        if (aGo->name() == aPath.names[0]) return aGo;
        for (int i = 0; i < aGo->transform()->childCount(); ++i) {
            if (GameObject* f = aSelf(aSelf, aGo->transform()->GetChild(i)->gameObject())) return f;
        }
        return nullptr;
    };
    GameObject* start = nullptr;
    World::Current().ForEachRoot([&](GameObject* aRoot) {
        if (aPath.search) {
            start = search(search, aRoot);
        } else if (aRoot->name() == aPath.names[0]) {
            start = aRoot;
        }
        return start != nullptr;
    });
    // Names never hold '/', so each one is a single step down.
    for (size_t i = 1; start && i < aPath.names.size(); ++i) {
        Transform* child = start->transform()->Find(aPath.names[i]);
        start = child ? child->gameObject() : nullptr;
    }
    return start;
}

// Holds a borrowed pointer; null means that the built-in context is in use.
FieldContext*& DefaultSlot() {
    static FieldContext* slot = nullptr;
    return slot;
}

}  // namespace

bool FieldContext::ResolveObject(std::string_view aPath, const TypeInfo& aType, Object*& aOut) {
    ObjectPath path;
    std::string why;
    if (!ObjectPath::Parse(aPath, path, why)) {
        Error(why);
        return false;
    }
    GameObject* go = FindInWorld(path);
    if (!go) {
        Error("no object at '" + std::string(aPath) + "'");
        return false;
    }
    // From here aOut is overwritten even on failure, when it becomes null; the earlier failures
    // leave it untouched.
    aOut = SelectComponent(*go, aType, path.componentIndex);
    if (!aOut) {
        Error("the object at '" + std::string(aPath) + "' has no " + std::string(aType.Name()) +
              (path.componentIndex ? " #" + std::to_string(path.componentIndex) : std::string()));
        return false;
    }
    return true;
}

bool FieldContext::ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*&) {
    Error("cannot load the asset '" + std::string(aPath) + "' (" + std::string(aType.Name()) + ") here");
    return false;
}

// False means that the target is neither a game object nor a component. No error is reported and
// aOut is unchanged, so the caller has to handle that case.
bool FieldContext::NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut) {
    if (aTarget.GetType().IsA(GameObject::StaticType()) || aTarget.GetType().IsA(Component::StaticType())) {
        aOut = ComponentPath(aTarget, aType);
        return true;
    }
    return false;
}

void FieldContext::Error(std::string_view aMessage) {
    // Counted before the quiet test, so a quiet context still records that something failed.
    ++_errors;
    if (_quiet) return;
    std::string text = _prefix;
    if (!_location.empty()) text += "field '" + Location() + "': ";
    text += aMessage;
    Report(text);
}

void FieldContext::Report(const std::string& aMessage) {
    log::Error(aMessage);
}

void FieldContext::PushKey(std::string_view aKey) {
    _location.push_back({std::string(aKey), 0, false});
}
void FieldContext::PushIndex(size_t aIndex) {
    _location.push_back({{}, aIndex, true});
}
void FieldContext::Pop() {
    if (!_location.empty()) _location.pop_back();
}

// The keys "waves" and "delay" with index 2 between them give "waves[2].delay": an index attaches
// directly, while a key gets a dot unless it comes first.
std::string FieldContext::Location() const {
    std::string out;
    for (const Step& s : _location) {
        if (s.isIndex) {
            out += "[" + std::to_string(s.index) + "]";
        } else {
            if (!out.empty()) out += ".";
            out += s.key;
        }
    }
    return out;
}

FieldContext& FieldContext::Default() {
    static FieldContext builtIn;
    FieldContext* c = DefaultSlot();
    return c ? *c : builtIn;
}

// The context is not owned and must outlive its time as the default. Passing null brings back the
// built-in one.
void FieldContext::SetDefault(FieldContext* aContext) {
    DefaultSlot() = aContext;
}

FieldSet::~FieldSet() = default;

const FieldInfo* FieldSet::Find(std::string_view aName) const {
    for (const FieldInfo* f : _all) {
        if (f->Name() == aName) return f;
    }
    return nullptr;
}

const FieldInfo* FieldSet::FindByKey(std::string_view aKey) const {
    for (const FieldInfo* f : _all) {
        if (f->JsonKey() == aKey) return f;
    }
    return nullptr;
}

// Shares the base's FieldInfo pointers without owning them, so aBase must outlive this set. Fields
// added afterwards are checked against the inherited ones too.
void FieldSet::Inherit(const FieldSet& aBase) {
    for (const FieldInfo* f : aBase._all)
        _all.push_back(f);
}

// Both the name and the JSON key must be unique, since Find and FindByKey return the first match.
// A rejected field is destroyed and null comes back.
FieldInfo* FieldSet::Add(std::unique_ptr<FieldInfo> aField) {
    for (const FieldInfo* f : _all) {
        if (f->Name() == aField->Name() || f->JsonKey() == aField->JsonKey()) {
            log::Error("DeclareFields of " + _owner + ": a field named '" + aField->Name() +
                       "' is already declared (by " + f->Owner() + "); the second one is ignored.");
            return nullptr;
        }
    }
    FieldInfo* raw = aField.get();
    _owned.push_back(std::move(aField));
    _all.push_back(raw);
    return raw;
}

// Fields whose keys are absent keep their current values. A false result can still leave the other
// fields updated, as nothing is rolled back.
bool ReadFieldSet(const FieldSet& aSet, void* aInstance, const Json& aValue, FieldContext& aContext) {
    if (!aValue.is_object()) {
        aContext.Error("expected an object of fields, got " + json_io::Describe(aValue));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : aValue.items()) {
        const FieldInfo* f = aSet.FindByKey(key);
        // Pushed before the null test so that "no such field" names the unknown key.
        aContext.PushKey(key);
        if (!f) {
            aContext.Error("no such field");
            ok = false;
        } else if (!f->Read(aInstance, value, aContext)) {
            ok = false;
        }
        aContext.Pop();
    }
    return ok;
}

void WriteFieldSet(const FieldSet& aSet, const void* aInstance, Json& aOut, FieldContext& aContext) {
    aOut = Json::object();
    for (const FieldInfo* f : aSet) {
        aContext.PushKey(f->JsonKey());
        // Indexing creates the member as null, and the field then fills it in place.
        f->Write(aInstance, aOut[f->JsonKey()], aContext);
        aContext.Pop();
    }
}

bool GetField(const Object& aObject, std::string_view aName, Json& aOut, FieldContext* aContext) {
    FieldContext& context = aContext ? *aContext : FieldContext::Default();
    const FieldInfo* f = aObject.GetType().Fields().Find(aName);
    if (!f) {
        context.Error(std::string(aObject.GetType().Name()) + " has no field named '" + std::string(aName) +
                      "'");
        return false;
    }
    context.PushKey(f->JsonKey());
    f->Write(FieldInstance(aObject), aOut, context);
    context.Pop();
    return true;
}

bool SetField(Object& aObject, std::string_view aName, const Json& aValue, FieldContext* aContext) {
    FieldContext& context = aContext ? *aContext : FieldContext::Default();
    const FieldInfo* f = aObject.GetType().Fields().Find(aName);
    if (!f) {
        context.Error(std::string(aObject.GetType().Name()) + " has no field named '" + std::string(aName) +
                      "'");
        return false;
    }
    // The lookup uses the field's name, but the location shows its JSON key, as it does in
    // ReadFieldSet.
    context.PushKey(f->JsonKey());
    const bool ok = f->Read(FieldInstance(aObject), aValue, context);
    context.Pop();
    return ok;
}

void WriteFields(const Object& aObject, Json& aOut, FieldContext* aContext) {
    WriteFieldSet(aObject.GetType().Fields(), FieldInstance(aObject), aOut,
                  aContext ? *aContext : FieldContext::Default());
}

bool ReadFields(Object& aObject, const Json& aValue, FieldContext* aContext) {
    return ReadFieldSet(aObject.GetType().Fields(), FieldInstance(aObject), aValue,
                        aContext ? *aContext : FieldContext::Default());
}

}  // namespace platform
