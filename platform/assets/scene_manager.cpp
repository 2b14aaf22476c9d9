/*
 * Loads and unloads scenes, either at once or as queued operations that Update advances one at a
 * time. A load finds the file, compiles it, creates a scene marked as not loaded, lets a
 * DocumentBuilder fill it in steps, and finally marks it loaded and activates it. Both ways of
 * loading run through Advance and differ only in the budget. Operations keep a scene handle rather
 * than a pointer, because the scene may be closed between steps. Unloading refuses to close the
 * last loaded scene.
 */
#include "platform/assets/scene_manager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace platform {
using namespace assets;
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kSceneExtension = ".scene.json";

// The queue shares each operation with its caller; only the front one is worked on. The index is
// good only for the root in indexedRoot.
struct State {
    std::deque<std::shared_ptr<AsyncOperation>> queue;
    int workPerStep = 500;
    // Scene names to resource paths, from a scan of the asset root.
    std::map<std::string, std::string, std::less<>> index;
    std::string indexedRoot;
};

State& S() {
    static State* state = new State();
    return *state;
}

// Rebuilds the index from every scene file under the root: Levels/Intro.scene.json becomes the
// path "Levels/Intro" under the name "Intro". The walk uses error codes, so an unreadable folder
// does not throw.
void ScanScenes() {
    State& s = S();
    s.index.clear();
    s.indexedRoot = Resources::Root();
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator
             it(s.indexedRoot, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = fs::relative(it->path(), s.indexedRoot, ec).generic_string();
        // The size test comes first to keep the subtraction below from wrapping around; it also
        // skips a file named just ".scene.json".
        if (ec || rel.size() <= kSceneExtension.size() ||
            rel.compare(rel.size() - kSceneExtension.size(), kSceneExtension.size(), kSceneExtension) != 0) {
            continue;
        }
        found.push_back(rel.substr(0, rel.size() - kSceneExtension.size()));
    }
    // Sorted, so that the same files always give the same choice when two scenes share a name.
    std::sort(found.begin(), found.end());
    for (const std::string& path : found) {
        const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        // emplace leaves an existing entry alone, so the path that sorts first keeps the name.
        auto [it, added] = s.index.emplace(name, path);
        if (!added) {
            log::Warning("SceneManager: two scenes are named '" + name + "' ('" + it->second + "' and '" +
                         path + "'); the name loads the first, load the other by its path.");
        }
    }
}

std::string NameOf(std::string_view aPath) {
    const size_t slash = aPath.rfind('/');
    return std::string(slash == std::string_view::npos ? aPath : aPath.substr(slash + 1));
}

// Scenes still being built do not count, so one of them cannot stand in for the last loaded scene.
int LoadedCount() {
    World& world = World::Current();
    int n = 0;
    for (int i = 0; i < world.sceneCount(); ++i)
        n += world.GetSceneAt(i)->isLoaded() ? 1 : 0;
    return n;
}

}  // namespace

AsyncOperation::AsyncOperation(Kind aKind, std::string aSceneName)
    : _kind(aKind), _sceneName(std::move(aSceneName)) {}
AsyncOperation::~AsyncOperation() = default;

// Ends the operation either way; a failed one keeps the progress it had reached.
void AsyncOperation::Complete(bool aFailed) {
    _failed = aFailed;
    _done = true;
    if (!aFailed) _progress = 1.0f;
}

// Looks the scene up by handle on every call, so it gives null once the scene has been closed.
Scene* AsyncOperation::scene() const {
    if (_kind != Kind::Load || !_done || _failed) return nullptr;
    Scene* s = AssetLoader::SceneByHandle(_sceneHandle);
    return s && s->isLoaded() ? s : nullptr;
}

std::string SceneManager::FindScenePath(std::string_view aNameOrPath) {
    std::string why;
    if (!Resources::IsValidPath(aNameOrPath, &why)) {
        log::Error("SceneManager: bad scene path: " + why);
        return {};
    }
    std::error_code ec;
    // An exact file wins over the index, so a scene directly under the root is found before one of
    // that name in a subfolder.
    if (fs::is_regular_file(Resources::FileOf(aNameOrPath, kSceneExtension), ec))
        return std::string(aNameOrPath);
    // A slash marks a path, and the index knows only bare names.
    if (aNameOrPath.find('/') != std::string_view::npos) return {};
    State& s = S();
    // Scanned on first use and when the root changed; an older index is scanned once more on a miss (a
    // file added since), one just made is not.
    const bool scannedNow = s.indexedRoot != Resources::Root();
    if (scannedNow) ScanScenes();
    auto it = s.index.find(aNameOrPath);
    if (it == s.index.end() && !scannedNow) {
        ScanScenes();
        it = s.index.find(aNameOrPath);
    }
    return it != s.index.end() ? it->second : std::string();
}

// Does one step of work and returns true when the operation has ended, whether it succeeded or
// failed; false asks for another call.
bool SceneManager::Advance(AsyncOperation& aOp, int aBudget) {
    World& world = World::Current();
    if (aOp._kind == AsyncOperation::Kind::Unload) {
        // Looked up when the operation's turn comes, not when it was queued, so it can unload a
        // scene that an earlier operation in the queue loads.
        Scene* scene = GetSceneByName(aOp._sceneName);
        if (!scene) {
            log::Error("SceneManager: cannot unload '" + aOp._sceneName + "': no such scene is loaded.");
            aOp.Complete(true);
            return true;
        }
        if (LoadedCount() <= 1) {
            log::Error("SceneManager: cannot unload '" + aOp._sceneName + "': it is the last loaded scene.");
            aOp.Complete(true);
            return true;
        }
        world.CloseScene(scene);
        aOp.Complete(false);
        return true;
    }

    if (!aOp._started) {
        aOp._started = true;
        aOp._path = FindScenePath(aOp._sceneName);
        if (aOp._path.empty()) {
            log::Error("SceneManager: no scene '" + aOp._sceneName + "' under '" + Resources::Root() + "'.");
            aOp.Complete(true);
            return true;
        }
        const std::string label = aOp._path + std::string(kSceneExtension);
        std::string text, error;
        Json root;
        if (!AssetLoader::ReadFile(Resources::FileOf(aOp._path, kSceneExtension), text, error)) {
            log::Error("SceneManager: " + error);
            aOp.Complete(true);
            return true;
        }
        if (!AssetLoader::ParseJson(text, label, root)) {
            aOp.Complete(true);
            return true;
        }
        std::shared_ptr<Document> doc = AssetLoader::Compile(root, label, AssetLoader::Kind::Scene, nullptr);
        Scene* scene = world.CreateScene(NameOf(aOp._path));
        scene->SetPath(aOp._path);
        // Until this is set back, GetSceneByName, GetSceneAt and the loaded count pass over the
        // half-built scene.
        scene->SetLoaded(false);
        // From here on the operation carries the scene's own name, even if the caller gave a path.
        aOp._sceneName = scene->name();
        aOp._sceneHandle = scene->handle();
        aOp._builder = std::make_unique<DocumentBuilder>(std::move(doc), scene);
        aOp._progress = 0.0f;
        // LoadScene passes INT32_MAX and goes straight on to build.
        if (aBudget != INT32_MAX) return false;  // reading and checking the file was this step's work
    }

    // Other code may have closed the scene since the last step, so the builder must not be touched
    // before this check.
    Scene* scene = AssetLoader::SceneByHandle(aOp._sceneHandle);
    if (!scene) {
        log::Error("SceneManager: the scene '" + aOp._sceneName + "' was closed while it loaded.");
        aOp._builder.reset();
        aOp.Complete(true);
        return true;
    }
    if (!aOp._builder->IsBuilt()) {
        aOp._builder->Step(aBudget);
        const int total = aOp._builder->Total();
        // Building fills the range up to 0.9: with 50 of 200 units done, 0.9 * 50 / 200 gives
        // 0.225. An empty document counts as 0.9 at once, which also avoids dividing by zero.
        aOp._progress =
            total > 0 ? 0.9f * static_cast<float>(aOp._builder->Done()) / static_cast<float>(total) : 0.9f;
        if (aOp._builder->IsBuilt()) aOp._progress = 0.9f;
    }
    // A built scene waits here at 0.9 until activation is allowed. It stays at the front of the
    // queue meanwhile, so the operations behind it wait too.
    if (!aOp._builder->IsBuilt() || !aOp._allowActivation) return false;
    // Set before Activate, so code that activation runs already finds this scene as loaded.
    scene->SetLoaded(true);
    aOp._builder->Activate();
    aOp._builder.reset();
    aOp.Complete(false);
    return true;
}

// Bypasses the queue: the scene loads within this call, ahead of any operations waiting there, and
// no EventCompleted is raised.
Scene* SceneManager::LoadScene(std::string_view aNameOrPath) {
    AsyncOperation op(AsyncOperation::Kind::Load, std::string(aNameOrPath));
    Advance(op, INT32_MAX);
    return op.scene();
}

// Only queues the request; even a wrong name is not noticed until Update reaches it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view aNameOrPath) {
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, std::string(aNameOrPath));
    S().queue.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(Scene* aScene) {
    if (!aScene || !aScene->isLoaded()) {
        log::Error("SceneManager: cannot unload a scene that is not loaded.");
        return false;
    }
    World& world = World::Current();
    bool known = false;
    for (int i = 0; i < world.sceneCount(); ++i)
        known = known || world.GetSceneAt(i) == aScene;
    if (!known) {
        log::Error("SceneManager: cannot unload a scene the world does not hold.");
        return false;
    }
    if (LoadedCount() <= 1) {
        log::Error("SceneManager: cannot unload '" + aScene->name() + "': it is the last loaded scene.");
        return false;
    }
    world.CloseScene(aScene);
    return true;
}

bool SceneManager::UnloadScene(std::string_view aName) {
    Scene* scene = GetSceneByName(aName);
    if (!scene) {
        log::Error("SceneManager: cannot unload '" + std::string(aName) + "': no such scene is loaded.");
        return false;
    }
    return UnloadScene(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view aName) {
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, std::string(aName));
    S().queue.push_back(op);
    return op;
}

// Meant to be called repeatedly; each call advances only the front operation by one step.
void SceneManager::Update() {
    State& s = S();
    if (s.queue.empty()) return;
    // This copy keeps the operation alive after it leaves the queue, as the caller may have
    // dropped its own.
    std::shared_ptr<AsyncOperation> op = s.queue.front();
    if (!Advance(*op, s.workPerStep)) return;
    // Out of the queue before anyone hears of it: a handler may start the next operation.
    s.queue.pop_front();
    op->EventCompleted.Raise(*op);
}

bool SceneManager::IsBusy() {
    return !S().queue.empty();
}

int SceneManager::sceneCount() {
    return LoadedCount();
}

Scene* SceneManager::GetSceneAt(int aIndex) {
    World& world = World::Current();
    int n = 0;
    for (int i = 0; i < world.sceneCount(); ++i) {
        Scene* s = world.GetSceneAt(i);
        // The index counts loaded scenes only, as n grows just for those. If the second of three
        // scenes is still building, index 1 gives the third. A negative or too large index gives
        // null.
        if (s->isLoaded() && n++ == aIndex) return s;
    }
    return nullptr;
}

// The first match in world order wins when several loaded scenes share a name.
Scene* SceneManager::GetSceneByName(std::string_view aName) {
    World& world = World::Current();
    for (int i = 0; i < world.sceneCount(); ++i) {
        Scene* s = world.GetSceneAt(i);
        // By name or by the resource path it was loaded from, the two ways scenes are named.
        if (s->isLoaded() && (s->name() == aName || (!s->path().empty() && s->path() == aName))) return s;
    }
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}
bool SceneManager::SetActiveScene(Scene* aScene) {
    return World::Current().SetActiveScene(aScene);
}

void SceneManager::SetWorkPerStep(int aUnits) {
    // Zero and negative values become 1, so a step always has some budget to work with.
    S().workPerStep = aUnits < 1 ? 1 : aUnits;
}
int SceneManager::WorkPerStep() {
    return S().workPerStep;
}

// Drops the whole queue; the dropped operations are not completed and raise no event. Scenes
// already loaded and the work per step stay.
void SceneManager::Reset() {
    State& s = S();
    for (const auto& op : s.queue) {
        // A scene half built is closed with what it holds.
        if (op->_kind == AsyncOperation::Kind::Load && op->_started && !op->_done) {
            if (Scene* scene = AssetLoader::SceneByHandle(op->_sceneHandle))
                World::Current().CloseScene(scene);
        }
    }
    s.queue.clear();
    // An empty root never equals the current one, so the next lookup by name scans again.
    s.indexedRoot.clear();
}

}  // namespace platform
