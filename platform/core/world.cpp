/*
 * Owns the scenes and runs the life cycle of their objects: creation, activation hooks, deferred
 * or immediate destruction, and lookup by name or tag. Destroy only marks and queues;
 * FlushDestroyed drains the queue through DestroyImmediate, which hands over to FreeObject or
 * FreeComponent. Both switch things off first, announce the freeing, run OnDestroy and only then
 * release memory, so hooks still see live objects. Scenes list just their root objects, and
 * everything deeper is reached through the transforms, so an object's scene pointer and the root
 * lists have to change together.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace platform {

World& World::Current() {
    // Never destroyed: objects freed during static destruction could reach statics already gone.
    static World* world = new World();
    return *world;
}

World::World() {
    _destroyQueue.reserve(256);
    _destroyScratch.reserve(256);
    Reset();
}

World::~World() {
    // Free every object while the scenes still exist.
    FreeAllObjects();
}

void World::FreeAllObjects() {
    for (auto& s : _scenes) {
        // FreeObject takes the root out of this list, so back() is read afresh each time until the
        // list is empty.
        while (!s->_roots.empty())
            FreeObject(s->_roots.back());
    }
    if (_persistent) {
        while (!_persistent->_roots.empty())
            FreeObject(_persistent->_roots.back());
    }
}

void World::Reset() {
    _destroyQueue.clear();
    FreeAllObjects();
    // OnDestroy hooks may have queued more objects during the freeing, so the queue is emptied
    // once more.
    _destroyQueue.clear();
    _scenes.clear();
    // Kept outside _scenes, so FindScene, SetActiveScene and CloseScene do not reach it.
    _persistentOwned = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    _persistent = _persistentOwned.get();
    // Assigned outright: CreateScene fills _activeScene only when it is null, and here it can
    // still hold the address of a scene just cleared.
    _activeScene = CreateScene("Main");
}

Scene* World::CreateScene(std::string_view aName) {
    _scenes.push_back(std::make_unique<Scene>(aName, _nextSceneHandle++));
    Scene* s = _scenes.back().get();
    if (!_activeScene) _activeScene = s;
    return s;
}

// The pointer is compared with the owned scenes before it is dereferenced, so null or a scene
// outside the list gives false.
bool World::SetActiveScene(Scene* aScene) {
    for (auto& s : _scenes) {
        if (s.get() == aScene && aScene->isLoaded()) {
            _activeScene = aScene;
            return true;
        }
    }
    return false;
}

Scene* World::FindScene(std::string_view aName) const {
    for (const auto& s : _scenes) {
        if (s->name() == aName) return s.get();
    }
    return nullptr;
}

void World::CloseScene(Scene* aScene) {
    if (!aScene || aScene == _persistent) return;
    auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [aScene](const auto& p) { return p.get() == aScene; });
    if (it == _scenes.end()) return;
    while (!aScene->_roots.empty())
        FreeObject(aScene->_roots.back());
    _scenes.erase(it);
    // The first loaded scene in creation order takes over; with none left, the active scene is
    // null until CreateScene or SetActiveScene sets one.
    if (_activeScene == aScene) {
        _activeScene = nullptr;
        for (auto& s : _scenes) {
            if (s->isLoaded()) {
                _activeScene = s.get();
                break;
            }
        }
    }
}

void World::DontDestroyOnLoad(GameObject* aObject) {
    if (!aObject) return;
    MoveToScene(aObject->transform()->root()->gameObject(), _persistent);
}

void World::MoveToScene(GameObject* aObject, Scene* aScene) {
    if (!aObject || !aScene || aObject->transform()->parent()) return;
    if (aObject->_scene == aScene) return;
    // Must come before AssignScene, because RemoveRoot searches the list of the scene the object
    // still points to.
    RemoveRoot(aObject);
    AssignScene(aObject->transform(), aScene);
    AddRoot(aScene, aObject);
}

void World::AssignScene(Transform* aSubtree, Scene* aScene) {
    aSubtree->gameObject()->_scene = aScene;
    for (Transform* c : aSubtree->_children)
        AssignScene(c, aScene);
}

GameObject* World::CreateObject(std::string_view aName, Transform* aParent) {
    Scene* scene = aParent ? aParent->gameObject()->scene() : _activeScene;
    auto* go = new GameObject(aName, scene);
    if (aParent) {
        // Local values are kept, so a new child starts at its parent's origin with unit local
        // scale. SetParent also updates the active state, which the root branch has to do itself.
        go->_transform->SetParent(aParent, false);
    } else {
        AddRoot(scene, go);
        go->UpdateActiveInHierarchy(true);
    }
    return go;
}

void World::AddRoot(Scene* aScene, GameObject* aObject) {
    if (!aScene) aScene = _activeScene;
    aObject->_scene = aScene;
    aScene->_roots.push_back(aObject);
}

// An object that is not in the list is left alone; CreateObject relies on this, as SetParent
// detaches a new child that was never a root.
void World::RemoveRoot(GameObject* aObject) {
    if (Scene* s = aObject->_scene) {
        auto& roots = s->_roots;
        auto it = std::find(roots.begin(), roots.end(), aObject);
        if (it != roots.end()) roots.erase(it);
    }
}

void World::Destroy(Object* aObject) {
    if (!aObject || aObject->_destroyPending) return;
    if (aObject->GetType().IsA(Transform::StaticType())) {
        log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject instead.",
                   aObject);
        return;
    }
    aObject->_destroyPending = true;
    _destroyQueue.emplace_back(aObject);
}

void World::DestroyImmediate(Object* aObject) {
    if (!aObject) return;
    // Transform is itself a Component, so its test has to precede the general one; otherwise
    // FreeComponent would take the transform away from its object.
    if (aObject->GetType().IsA(GameObject::StaticType())) {
        FreeObject(static_cast<GameObject*>(aObject));
    } else if (aObject->GetType().IsA(Transform::StaticType())) {
        log::Error("DestroyImmediate: a Transform cannot be destroyed on its own; destroy its GameObject.",
                   aObject);
    } else if (aObject->GetType().IsA(Component::StaticType())) {
        FreeComponent(static_cast<Component*>(aObject));
    }
}

void World::FlushDestroyed() {
    // Freeing runs hooks that may destroy more; keep going until nothing is left. Each batch is swapped
    // out so that new requests land in the (already reserved) queue.
    while (!_destroyQueue.empty()) {
        std::swap(_destroyQueue, _destroyScratch);
        for (const Ref<Object>& r : _destroyScratch) {
            if (Object* o = r.Get()) DestroyImmediate(o);  // null: freed with an earlier item of the batch
        }
        _destroyScratch.clear();
    }
}

// Awake runs once, even for a disabled component, while OnEnable waits until the component is
// active and enabled. Both flags are set before their hook, so a hook that leads back here does
// not fire it again.
void World::NotifyActivated(Component& aComponent) {
    if (!aComponent._awake) {
        aComponent._awake = true;
        aComponent.Awake();
    }
    // Checked after Awake, which may have switched the component off.
    if (aComponent._enableNotified || !aComponent.isActiveAndEnabled()) return;
    aComponent._enableNotified = true;
    if (_listener) _listener->ComponentEnabled(aComponent);
    aComponent.OnEnable();
}

// Only a component that was told it is enabled is told it is disabled, so the two hooks stay
// paired.
void World::NotifyDeactivated(Component& aComponent) {
    if (!aComponent._enableNotified) return;
    aComponent._enableNotified = false;
    if (_listener) _listener->ComponentDisabled(aComponent);
    aComponent.OnDisable();
}

void World::FreeObject(GameObject* aObject) {
    // 1. Switch the subtree off (OnDisable where enabled), as destruction does in every engine.
    aObject->_destroyPending = true;
    Transform* parent = aObject->_transform->parent();
    aObject->UpdateActiveInHierarchy(false);
    // 2. Tell every component of the subtree, so framework registries drop their pointers, then run
    //    OnDestroy, parents before children.
    auto notify = [this](auto& aSelf, GameObject* aGo) -> void {
        // Marks the whole subtree, so a Destroy call from a hook on one of these game objects is
        // ignored.
        aGo->_destroyPending = true;
        // Indexes are used because a hook may grow the vector, which would invalidate iterators.
        // All components of one object are announced before its first OnDestroy; its children
        // follow after that.
        for (size_t i = 0; i < aGo->_components.size(); ++i) {
            Component& c = *aGo->_components[i];
            if (_listener) _listener->ComponentFreeing(c);
            c.OnFreeing();
        }
        for (size_t i = 0; i < aGo->_components.size(); ++i) {
            Component& c = *aGo->_components[i];
            if (c._awake) {
                c._awake = false;
                c.OnDestroy();
            }
        }
        for (size_t i = 0; i < aGo->_transform->_children.size(); ++i) {
            aSelf(aSelf, aGo->_transform->_children[i]->gameObject());
        }
    };
    notify(notify, aObject);
    // 3. Unlink and free, children first.
    if (parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), aObject->_transform), siblings.end());
        aObject->_transform->_parent = nullptr;
    } else {
        RemoveRoot(aObject);
    }
    // Children leave the list before they are deleted, so no freed pointer stays in it. For A with
    // children B and C, OnDestroy runs in the order A, B, C and deletion in the order C, B, A.
    auto release = [](auto& aSelf, GameObject* aGo) -> void {
        auto& children = aGo->_transform->_children;
        while (!children.empty()) {
            GameObject* child = children.back()->gameObject();
            children.pop_back();
            aSelf(aSelf, child);
        }
        delete aGo;
    };
    release(release, aObject);
}

// Unlike in FreeObject, the sibling components live on, so they are told while this one still
// exists and before its OnDestroy. Without a game object there is no owner to remove it from, and
// it is deleted directly.
void World::FreeComponent(Component* aComponent) {
    GameObject* go = aComponent->_gameObject;
    aComponent->_destroyPending = true;
    NotifyDeactivated(*aComponent);
    if (_listener) _listener->ComponentFreeing(*aComponent);
    aComponent->OnFreeing();
    if (go) {
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* other = go->_components[i].get();
            if (other != aComponent) other->OnComponentFreeing(*aComponent);
        }
    }
    if (aComponent->_awake) {
        aComponent->_awake = false;
        aComponent->OnDestroy();
    }
    if (go) {
        go->RemoveComponentNow(aComponent);  // frees it
    } else {
        delete aComponent;
    }
}

GameObject* World::FindIn(std::string_view aNameOrPath, bool aIncludeInactive) const {
    std::string_view path = aNameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Bed" has lost its slash by now and is searched by name at any depth; "Stage/Room/Bed"
    // splits into the root "Stage" and the rest "Room/Bed".
    size_t slash = path.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = path.substr(slash + 1);
        ForEachRoot([&](GameObject* aRoot) {
            if (aRoot->name() != rootName) return false;
            Transform* t = aRoot->transform()->Find(rest);
            if (t && (aIncludeInactive || t->gameObject()->activeInHierarchy())) {
                found = t->gameObject();
                return true;
            }
            return false;
        });
        return found;
    }
    auto search = [&](auto& aSelf, GameObject* aGo) -> bool {
        if (!aIncludeInactive && !aGo->activeInHierarchy()) return false;  // nothing below is active
        if (aGo->name() == path) {
            found = aGo;
            return true;
        }
        for (Transform* c : aGo->transform()->_children) {
            if (aSelf(aSelf, c->gameObject())) return true;
        }
        return false;
    };
    ForEachRoot([&](GameObject* aRoot) { return search(search, aRoot); });
    return found;
}

GameObject* World::Find(std::string_view aNameOrPath) const {
    return FindIn(aNameOrPath, false);
}

GameObject* World::FindIncludingInactive(std::string_view aNameOrPath) const {
    return FindIn(aNameOrPath, true);
}

namespace {
// Visits the active objects below aGo, depth-first in child order, until aVisit returns true (inactive
// subtrees are skipped: nothing below an inactive object is active).
template <class F>
bool WalkActive(GameObject* aGo, F& aVisit) {
    if (!aGo->activeInHierarchy()) return false;
    if (aVisit(aGo)) return true;
    Transform* t = aGo->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (WalkActive(t->GetChild(i)->gameObject(), aVisit)) return true;
    }
    return false;
}
}  // namespace

GameObject* World::FindWithTag(std::string_view aTag) const {
    GameObject* found = nullptr;
    auto visit = [&](GameObject* aGo) {
        if (aGo->CompareTag(aTag)) found = aGo;
        return found != nullptr;
    };
    ForEachRoot([&](GameObject* aRoot) { return WalkActive(aRoot, visit); });
    return found;
}

void World::FindGameObjectsWithTag(std::string_view aTag, std::vector<GameObject*>& aOut) const {
    auto visit = [&](GameObject* aGo) {
        // Appends without clearing aOut; returning false below keeps the walk going through all
        // active objects.
        if (aGo->CompareTag(aTag)) aOut.push_back(aGo);
        return false;
    };
    ForEachRoot([&](GameObject* aRoot) { return WalkActive(aRoot, visit); });
}

}  // namespace platform
