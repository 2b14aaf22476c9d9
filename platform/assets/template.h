#pragma once
// Template: what pools, state machines and views copy objects from. It is either a prefab asset (authored
// as its resource path, "Effects/fx_burst") or an object in the same prefab or scene (authored as an
// object path, "/Dots/dot"); Instantiate takes both alike, and name() is what the copies are called.

#include <string>
#include <string_view>

#include "platform/assets/prefab.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {

class Template {
public:
    Template() = default;
    explicit Template(const Prefab* aPrefab) : _prefab(const_cast<Prefab*>(aPrefab)) {}
    explicit Template(GameObject* aObject) : _object(aObject) {}

    const Prefab* prefab() const { return _prefab.Get(); }
    GameObject* object() const { return _object.Get(); }
    // The name of the prefab's root or of the object; empty when there is no template.
    const std::string& name() const;
    explicit operator bool() const { return prefab() != nullptr || object() != nullptr; }
    bool operator==(const Template& aOther) const {
        return _prefab == aOther._prefab && _object == aOther._object;
    }

private:
    friend struct FieldCodec<Template>;
    Ref<Prefab> _prefab;
    Ref<GameObject> _object;
};

template <>
struct FieldCodec<Template> {
    static std::string Name() { return "Template"; }
    static bool Read(Template& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const Template& aValue, Json& aOut, FieldContext& aContext);
    static void Remap(Template& aValue, const ObjectRemap& aRemap);
};

}  // namespace platform
