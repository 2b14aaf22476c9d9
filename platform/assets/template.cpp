/*
 * Reads, writes and remaps the JSON form of a reference that may point at either a prefab or an
 * object. Read tells the two apart by the form of the string and sets at most one of them; Write
 * and name() then try the prefab first.
 */
#include "platform/assets/template.h"

#include <nlohmann/json.hpp>

#include "platform/core/object_path.h"

namespace platform {

const std::string& Template::name() const {
    static const std::string empty;
    if (const Prefab* p = prefab()) return p->name();
    if (const GameObject* o = object()) return o->name();
    return empty;
}

bool FieldCodec<Template>::Read(Template& aValue, const Json& aJson, FieldContext& aContext) {
    // Clearing first means a failed read leaves an empty template, and a prefab from an earlier
    // value cannot survive next to a newly read object.
    aValue = Template();
    if (aJson.is_null()) return true;
    if (!aJson.is_string()) {
        aContext.Error("expected a template (a prefab's resource path or an object path \"/...\"), got " +
                       json_io::Describe(aJson));
        return false;
    }
    const std::string& text = aJson.get_ref<const std::string&>();
    if (text.empty()) return true;
    Object* target = nullptr;
    if (ObjectPath::IsObjectPath(text)) {
        if (!aContext.ResolveObject(text, GameObject::StaticType(), target)) return false;
        aValue._object = static_cast<GameObject*>(target);
        return true;
    }
    if (!aContext.ResolveAsset(text, Prefab::StaticType(), target)) return false;
    aValue._prefab = static_cast<Prefab*>(target);
    return true;
}

void FieldCodec<Template>::Write(const Template& aValue, Json& aOut, FieldContext& aContext) {
    if (const Prefab* p = aValue.prefab()) {
        aOut = p->path();
        return;
    }
    // An object is named like any reference; an empty template (or one whose object is gone) is null.
    detail::WriteReference(aValue.object(), GameObject::StaticType(), aOut, aContext);
}

void FieldCodec<Template>::Remap(Template& aValue, const ObjectRemap& aRemap) {
    // Only an object that has a counterpart in the map is redirected to the copy; other objects,
    // and prefabs, stay as they are.
    if (GameObject* o = aValue.object()) {
        if (Object* copy = aRemap.Map(o)) aValue._object = static_cast<GameObject*>(copy);
    }
}

}  // namespace platform
