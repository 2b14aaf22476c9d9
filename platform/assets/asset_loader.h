#pragma once
// The loading machinery behind Resources, SceneManager and Instantiate: reading and checking files,
// compiling prefab and scene documents, reading data assets, and building object trees from compiled
// documents. Not for game code; use the public headers of this folder.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/document.h"
#include "platform/core/ref.h"

namespace platform {

class Component;
class DataAsset;
class FieldContext;
class GameObject;
class Object;
class Prefab;
class Scene;
class Transform;
class TypeInfo;

class AssetLoader {
public:
    enum class Kind { Prefab, Scene };

    // Reads a file under the root; false (and a message in aError) when it cannot be read.
    static bool ReadFile(const std::string& aFile, std::string& aText, std::string& aError);
    // Parses text as JSON (comments allowed); on failure logs "<label>:<line>:<column>: ..." and
    // returns false.
    static bool ParseJson(std::string_view aText, std::string_view aLabel, Json& aOut);

    // Compiles a parsed prefab or scene file. Everything wrong is reported; what is sound is kept.
    static std::shared_ptr<assets::Document> Compile(const Json& aRoot, std::string_view aLabel, Kind aKind,
                                                     const Prefab* aSelf);
    // Reads a parsed data-asset file into a new asset of the type it names (null when the type is
    // unusable). The new asset goes to aKeep, which owns it from then on, before its fields are read,
    // so that assets referring to each other load.
    static DataAsset* ReadAsset(const Json& aRoot, std::string_view aPath, std::string_view aLabel,
                                const std::function<void(std::unique_ptr<DataAsset>)>& aKeep);

    // The shared handling of asset references (resource paths) in field values.
    static bool ResolveAssetReference(std::string_view aPath, const TypeInfo& aType, Object*& aOut,
                                      FieldContext& aContext);
    // The resource path of an asset or prefab; false for other objects.
    static bool NameAsset(const Object& aObject, std::string& aOut);

    // The loaded scene with that handle, or null once it has been closed.
    static Scene* SceneByHandle(int aHandle);

    static void SetPath(DataAsset& aAsset, std::string_view aPath);
    static void SetPath(Prefab& aPrefab, std::string_view aPath);
    static void SetDocument(Prefab& aPrefab, std::shared_ptr<const assets::Document> aDocument);
    static void SetCompiling(Prefab& aPrefab, bool aCompiling);
    static bool IsCompiling(const Prefab& aPrefab);
};

// Builds the objects of a compiled document, step by step or at once. Roots are created inactive, so
// that no component hears Awake or OnEnable before the whole tree exists and every field is set; Activate
// then gives the roots their authored active state.
class DocumentBuilder {
public:
    // Under aParent (null: the active scene), the first root renamed to aRootName when that is not empty.
    DocumentBuilder(std::shared_ptr<const assets::Document> aDocument, Transform* aParent,
                    std::string_view aRootName);
    // Roots are moved into aScene.
    DocumentBuilder(std::shared_ptr<const assets::Document> aDocument, Scene* aScene);

    // Does up to aBudget units of work (one per object, component or field); true once all is built.
    bool Step(int& aBudget);
    bool IsBuilt() const { return _phase == Phase::Built; }
    // Work units done so far and in all.
    int Done() const { return _done; }
    int Total() const { return _total; }
    void Activate();
    // The first root built (null when it was lost), and every root.
    GameObject* FirstRoot() const;
    void Roots(std::vector<GameObject*>& aOut) const;

private:
    enum class Phase { Objects, Fields, Built };
    struct Built {
        Ref<GameObject> object;
        std::vector<Ref<Component>> slots;
    };
    friend class ReplayContext;

    void BuildNode(size_t aIndex);

    std::shared_ptr<const assets::Document> _document;
    Ref<Transform> _parent;
    bool _hasParent = false;
    int _sceneHandle = 0;  // looked up when needed: the scene may be closed between steps
    std::string _rootName;
    std::vector<Built> _built;
    Phase _phase = Phase::Objects;
    size_t _node = 0;
    size_t _slot = 1;
    size_t _field = 0;
    int _done = 0;
    int _total = 0;
};

}  // namespace platform
