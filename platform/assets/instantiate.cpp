/*
 * Copies an object tree into the world from a compiled prefab or from a live object; the overloads
 * taking a path or a template find their source and pass it on. Prefabs go through a
 * DocumentBuilder, which is stepped, then activated. Live objects are copied in three passes: list
 * the tree, create objects and components, then copy fields and redirect references. Both ways
 * hold activation back until the fields are set.
 */
#include "platform/assets/instantiate.h"

#include <string>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/template.h"
#include "platform/core/field_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

GameObject* Instantiate(const Prefab& aPrefab, Transform* aParent, std::string_view aName) {
    if (!aPrefab.IsValid()) {
        log::Error("Instantiate: the prefab '" + aPrefab.path() +
                   "' could not be loaded; nothing is created.");
        return nullptr;
    }
    // The builder takes a shared_ptr, but the prefab keeps ownership, so this one has a deleter
    // that does nothing. The prefab must therefore outlive the builder, which ends with this call.
    DocumentBuilder builder(
        std::shared_ptr<const assets::Document>(aPrefab.document(), [](const assets::Document*) {}), aParent,
        aName);
    // With this budget one Step call builds the whole tree, where scene loading spreads the work
    // over many.
    int unlimited = INT32_MAX;
    builder.Step(unlimited);
    builder.Activate();
    return builder.FirstRoot();
}

GameObject* Instantiate(std::string_view aPath, Transform* aParent, std::string_view aName) {
    Prefab* prefab = Resources::LoadPrefab(aPath);
    if (!prefab) {
        log::Error("Instantiate: no prefab '" + std::string(aPath) + "'; nothing is created.");
        return nullptr;
    }
    return Instantiate(*prefab, aParent, aName);
}

GameObject* Instantiate(const Template& aTemplate, Transform* aParent, std::string_view aName) {
    if (const Prefab* p = aTemplate.prefab()) return Instantiate(*p, aParent, aName);
    if (const GameObject* o = aTemplate.object()) return Instantiate(*o, aParent, aName);
    log::Error("Instantiate: the template is empty (or its object is gone); nothing is created.");
    return nullptr;
}

GameObject* Instantiate(const GameObject& aOriginal, Transform* aParent, std::string_view aName) {
    // The original's tree is listed first: the copy may be going under the original itself.
    struct Item {
        const GameObject* source;
        int parent;
        GameObject* copy = nullptr;
    };
    // Breadth first, so a parent stands before its children and its copy exists when theirs are
    // made. A with children B and C, and D under B, lists as A(-1), B(0), C(0), D(1).
    std::vector<Item> items{{&aOriginal, -1}};
    for (size_t i = 0; i < items.size(); ++i) {
        const Transform* t = items[i].source->transform();
        for (int c = 0; c < t->childCount(); ++c)
            items.push_back({t->GetChild(c)->gameObject(), static_cast<int>(i)});
    }
    World& world = World::Current();
    ObjectRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    for (Item& item : items) {
        const GameObject& src = *item.source;
        Transform* parent =
            item.parent < 0 ? aParent : items[static_cast<size_t>(item.parent)].copy->transform();
        GameObject* go = world.CreateObject(
            item.parent < 0 && !aName.empty() ? aName : std::string_view(src.name()), parent);
        // The root stays inactive while the tree is filled, so children can take their own flags
        // at once without waking up.
        go->SetActive(item.parent < 0 ? false : src.activeSelf());
        go->SetTag(src.tag());
        go->SetLayer(src.layer());
        const Transform* st = src.transform();
        go->transform()->SetLocalPosition(st->localPosition());
        go->transform()->SetLocalRotation(st->localRotation());
        go->transform()->SetLocalScale(st->localScale());
        item.copy = go;
        remap.Add(&src, go);
        remap.Add(st, go->transform());
        // Slot 0 is the transform, which the new object already has; its values were set above.
        for (int c = 1; c < src.ComponentCount(); ++c) {
            const Component* sc = src.GetComponentAt(c);
            if (sc->IsDestroyPending()) continue;
            Component* cc = go->AddComponent(sc->GetType());
            if (!cc) continue;  // reported by AddComponent
            if (!sc->enabled()) cc->SetEnabled(false);
            remap.Add(sc, cc);
            pairs.emplace_back(sc, cc);
        }
    }
    // Runs only once every copy is in remap, so a field may refer to an object later in the list.
    for (const auto& [src, copy] : pairs) {
        for (const FieldInfo* f : src->GetType().Fields()) {
            f->Copy(FieldInstance(*copy), FieldInstance(*src));
            f->Remap(FieldInstance(*copy), remap);
        }
    }
    GameObject* root = items.front().copy;
    root->SetActive(aOriginal.activeSelf());
    return root;
}

}  // namespace platform
