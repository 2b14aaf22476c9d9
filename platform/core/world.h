#pragma once
// World: the store of every scene and scene object of the process.
//
// It creates objects, finds them by name, tag or type, and frees what was destroyed at the end of each
// frame (FlushDestroyed), so that nothing is freed while a frame is still walking it.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace platform {

// Informed of component state changes; the runtime's frame loop uses it to keep its update lists.
class IComponentListener {
public:
    virtual ~IComponentListener() = default;
    virtual void ComponentEnabled(Component& aComponent) = 0;
    virtual void ComponentDisabled(Component& aComponent) = 0;
    // Called before OnDestroy, whether or not the component was awake.
    virtual void ComponentFreeing(Component& aComponent) = 0;
};

class World {
public:
    // The process-wide world.
    static World& Current();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Destroys every object and scene at once and starts again with one empty active scene ("Main").
    // For tests and for shutting down; never call it from inside a component hook.
    void Reset();

    // Scenes.
    Scene* CreateScene(std::string_view aName);
    Scene* activeScene() const { return _activeScene; }
    bool SetActiveScene(Scene* aScene);
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* GetSceneAt(int aIndex) const { return _scenes[static_cast<size_t>(aIndex)].get(); }
    Scene* FindScene(std::string_view aName) const;
    // Frees the scene's objects now and forgets the scene. The active scene moves to the first other
    // loaded scene. The persistent scene cannot be closed.
    void CloseScene(Scene* aScene);
    // Objects moved here survive the closing of their scene.
    Scene* persistentScene() const { return _persistent; }
    void DontDestroyOnLoad(GameObject* aObject);
    // Moves a root object (with its subtree) to another scene.
    void MoveToScene(GameObject* aObject, Scene* aScene);

    // Objects.
    GameObject* CreateObject(std::string_view aName, Transform* aParent = nullptr);
    // Deferred: the object (or component) is freed by the next FlushDestroyed. Destroying an object
    // destroys its whole subtree. A transform cannot be destroyed on its own.
    void Destroy(Object* aObject);
    // Frees at once; for tools and tests, not for code that may be inside a walk.
    void DestroyImmediate(Object* aObject);
    // Frees everything destroyed so far (including what is destroyed while freeing).
    void FlushDestroyed();
    int pendingDestroyCount() const { return static_cast<int>(_destroyQueue.size()); }

    // Finds an active object by name, or by a path of names from a root ("Stage/Room"), in the loaded
    // scenes in load order. Inactive objects are not found.
    GameObject* Find(std::string_view aNameOrPath) const;
    // The same search, but inactive objects count too.
    GameObject* FindIncludingInactive(std::string_view aNameOrPath) const;
    GameObject* FindWithTag(std::string_view aTag) const;
    void FindGameObjectsWithTag(std::string_view aTag, std::vector<GameObject*>& aOut) const;
    // The first component of that type in the loaded scenes (then the persistent scene), or null.
    template <class T>
    T* FindObjectOfType(bool aIncludeInactive = false) const {
        T* found = nullptr;
        ForEachRoot([&](GameObject* aRoot) {
            found = aRoot->GetComponentInChildren<T>(aIncludeInactive);
            return found != nullptr;
        });
        return found;
    }

    // Visits the roots of every loaded scene in order, then the persistent scene's; stops when the
    // visitor returns true.
    template <class F>
    bool ForEachRoot(F&& aVisit) const {
        for (const auto& s : _scenes) {
            for (size_t i = 0; i < s->_roots.size(); ++i) {
                if (aVisit(s->_roots[i])) return true;
            }
        }
        for (size_t i = 0; i < _persistent->_roots.size(); ++i) {
            if (aVisit(_persistent->_roots[i])) return true;
        }
        return false;
    }

    void SetComponentListener(IComponentListener* aListener) { _listener = aListener; }
    IComponentListener* componentListener() const { return _listener; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Activation changes.
    void NotifyActivated(Component& aComponent);
    void NotifyDeactivated(Component& aComponent);
    void FreeObject(GameObject* aObject);
    void FreeComponent(Component* aComponent);
    void AddRoot(Scene* aScene, GameObject* aObject);
    void RemoveRoot(GameObject* aObject);
    // Frees the objects of every scene, the persistent one included.
    void FreeAllObjects();
    // Marks aSubtree and everything below it as belonging to aScene.
    static void AssignScene(Transform* aSubtree, Scene* aScene);
    GameObject* FindIn(std::string_view aNameOrPath, bool aIncludeInactive) const;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::unique_ptr<Scene> _persistentOwned;
    Scene* _persistent = nullptr;
    int _nextSceneHandle = 1;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _destroyScratch;
    IComponentListener* _listener = nullptr;
};

// Deferred destruction of an object or component (see World::Destroy).
inline void Destroy(Object* aObject) {
    World::Current().Destroy(aObject);
}

}  // namespace platform
