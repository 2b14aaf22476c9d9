#pragma once
// SceneManager: loading scenes from "<path>.scene.json" files additively next to the scenes already
// loaded, and unloading them with all their objects.
//
// A scene is named by its resource path ("Levels/Level_01_ColdCreek") or by its name alone, the last
// part of that path ("Level_01_ColdCreek"), which is looked up among all scene files under the asset root.
//
// Asynchronous loading is frame-stepped: the main loop calls Update() once per frame, and each call does
// a bounded amount of work (reading and checking the file in one call, then at most WorkPerStep() objects,
// components and fields per call). Operations run one after the other in the order they were asked for;
// one that waits for allowSceneActivation holds back those after it. Loading never changes the active
// scene; SetActiveScene does.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/async_operation.h"

namespace platform {

class Scene;

class SceneManager {
public:
    // Loads at once (objects built, then activated); null with an error when it cannot be loaded.
    static Scene* LoadScene(std::string_view aNameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view aNameOrPath);

    // Frees the scene's objects (through the world) and forgets the scene. The last loaded scene cannot
    // be unloaded. Returns false (with an error) when there is no such loaded scene.
    static bool UnloadScene(Scene* aScene);
    static bool UnloadScene(std::string_view aName);
    // Done on the operation's turn in Update; fails when the scene is not loaded by then.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view aName);

    // The main loop's call, once per frame.
    static void Update();
    static bool IsBusy();

    // Loaded scenes (those still being built do not count).
    static int sceneCount();
    static Scene* GetSceneAt(int aIndex);
    static Scene* GetSceneByName(std::string_view aName);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* aScene);

    // Work units per Update for asynchronous loads (default 500; at least 1).
    static void SetWorkPerStep(int aUnits);
    static int WorkPerStep();

    // The resource path of a scene name or path ("" when there is none); names are looked up by file.
    static std::string FindScenePath(std::string_view aNameOrPath);

    // Drops every pending operation without finishing it (tests and shutdown).
    static void Reset();

private:
    static bool Advance(AsyncOperation& aOperation, int aBudget);
};

}  // namespace platform
