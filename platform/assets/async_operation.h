#pragma once
// AsyncOperation: a scene load or unload in progress, advanced by SceneManager::Update once per frame.
//
// Loading reports progress from 0 up to 0.9 while the scene's objects are built; there it waits, with
// every object built but held inactive, until allowSceneActivation is true; activating the scene (Awake
// and OnEnable of its components) makes it 1 and done. EventCompleted is raised once, when it is done
// (also when it failed); handlers subscribed after that are not called.

#include <memory>
#include <string>

#include "platform/core/event.h"

namespace platform {

class Scene;
class DocumentBuilder;

class AsyncOperation {
public:
    enum class Kind { Load, Unload };

    AsyncOperation(Kind aKind, std::string aSceneName);
    ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    Kind kind() const { return _kind; }
    const std::string& sceneName() const { return _sceneName; }
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // True when the scene could not be found, read or built (the operation is done then).
    bool failed() const { return _failed; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool aAllow) { _allowActivation = aAllow; }
    // The scene loaded, while it stays loaded; null for unloads, failures and loads still under way.
    Scene* scene() const;

    Event<AsyncOperation&> EventCompleted;

private:
    friend class SceneManager;
    Kind _kind;
    std::string _sceneName;
    std::string _path;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    bool _started = false;
    int _sceneHandle = 0;
    std::unique_ptr<DocumentBuilder> _builder;
};

}  // namespace platform
