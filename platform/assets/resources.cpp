/*
 * Turns resource paths into files under one asset root, loads them through AssetLoader and keeps
 * the resulting assets and prefabs in a process-wide cache. A load checks the path, looks in the
 * cache, and only then builds a file name with FileOf, which brings the folder's layer names up to
 * date first. Entries go into the cache before their contents are processed, so references that
 * lead back to them end there instead of loading again. Text and bytes are not cached, and the two
 * functions taking text directly hand their result to the caller.
 */
#include "platform/assets/resources.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/assets/asset_loader.h"
#include "platform/assets/layer_names.h"
#include "platform/core/field_info.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"

namespace platform {
using namespace assets;
namespace {

namespace fs = std::filesystem;

struct Cache {
    std::string root;
    bool rootChosen = false;
    // Empty means no root was set, and Root() then searches for one.
    std::string explicitRoot;
    // A null entry is a path that failed to load; it is not tried (nor reported) again.
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> assets;
    std::unordered_map<std::string, std::unique_ptr<Prefab>> prefabs;
    // The root whose layer names are in effect, and the names' version right after applying them.
    std::string layersRoot;
    int layersVersion = -1;
    bool applyingLayers = false;
};

Cache& C() {
    // Never destroyed: assets may be reached from objects that outlive static destruction.
    static Cache* cache = new Cache();
    return *cache;
}

// Tries the environment variable, then "assets" in the working directory, then "assets" beside the
// executable and in each directory above it. For /opt/game/bin/app that means
// /opt/game/bin/assets, /opt/game/assets, /opt/assets and /assets. The fallback is a relative path
// that may not exist, so a missing folder shows up only when a file is read.
std::string FindDefaultRoot() {
    if (const char* env = std::getenv("QUARROW_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec && fs::is_directory(cwd / "assets", ec)) return (cwd / "assets").string();
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
            // The parent of "/" is "/" again, so without this the loop would never end.
            if (dir == dir.root_path()) break;
        }
    }
    return "assets";
}

// The default context of the reflection layer learns to name and load assets once this module is used.
class ResourcesContext final : public FieldContext {
public:
    bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override {
        return AssetLoader::ResolveAssetReference(aPath, aType, aOut, *this);
    }
    bool NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut) override {
        return AssetLoader::NameAsset(aTarget, aOut) || FieldContext::NameReference(aTarget, aType, aOut);
    }
};

// The initializer runs for its side effect, during static initialization. The context is never
// deleted, so the pointer given to SetDefault stays good until the process ends.
const bool kContextInstalled = [] {
    static ResourcesContext* context = new ResourcesContext();
    FieldContext::SetDefault(context);
    return true;
}();

std::string Label(std::string_view aPath, std::string_view aExtension) {
    return std::string(aPath) + std::string(aExtension);
}

// Parses and compiles prefab text into aPrefab; it keeps the document only when a root came out of it.
void CompileInto(Prefab& aPrefab, std::string_view aText, const std::string& aLabel) {
    Json root;
    if (!AssetLoader::ParseJson(aText, aLabel, root)) return;
    // While this flag is set, FindLoadedPrefab hands out the prefab although it has no document
    // yet; that is how a reference back to it resolves during compilation.
    AssetLoader::SetCompiling(aPrefab, true);
    std::shared_ptr<Document> doc = AssetLoader::Compile(root, aLabel, AssetLoader::Kind::Prefab, &aPrefab);
    AssetLoader::SetCompiling(aPrefab, false);
    if (!doc->roots.empty()) AssetLoader::SetDocument(aPrefab, std::move(doc));
}

}  // namespace

// Takes effect at the next Root() call; an empty directory brings back the default search. Cached
// assets and prefabs are not dropped, so paths already loaded keep answering from the cache until
// UnloadAll.
void Resources::SetRoot(std::string_view aDirectory) {
    Cache& c = C();
    c.explicitRoot = aDirectory;
    c.rootChosen = false;
}

// The choice is made once and kept, so later changes to the environment or working directory have
// no effect until SetRoot is called again.
const std::string& Resources::Root() {
    Cache& c = C();
    if (!c.rootChosen) {
        c.root = c.explicitRoot.empty() ? FindDefaultRoot() : c.explicitRoot;
        c.rootChosen = true;
    }
    return c.root;
}

// Checks the text of the path only, not whether a file exists. On failure aWhy, which may be null,
// receives the reason with at most the first 200 characters of the path.
bool Resources::IsValidPath(std::string_view aPath, std::string* aWhy) {
    auto fail = [&](const std::string& aReason) {
        if (aWhy) *aWhy = "'" + std::string(aPath.substr(0, 200)) + "' " + aReason;
        return false;
    };
    if (aPath.empty()) return fail("is empty");
    if (aPath.size() > 512) return fail("is longer than 512 characters");
    if (aPath.front() == '/') return fail("is absolute (resource paths are relative to the asset root)");
    for (char c : aPath) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return fail("holds a control character");
        if (c == '\\') return fail("holds a backslash (use '/')");
        if (c == ':') return fail("holds a ':'");
    }
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: for "UI/" start
    // becomes 3, the part there is empty, and the path is refused.
    while (start <= aPath.size()) {
        size_t slash = aPath.find('/', start);
        std::string_view part =
            aPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return fail("has an empty part");
        if (part == "." || part == "..")
            return fail("has a '.' or '..' part (it must stay inside the asset root)");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::FileOf(std::string_view aPath, std::string_view aExtension) {
    // Every file read from the folder comes through here: its layer names go first.
    ApplyLayerNames();
    return Root() + "/" + std::string(aPath) + std::string(aExtension);
}

void Resources::ApplyLayerNames() {
    Cache& c = C();
    // Loading the names asset comes back here through FileOf; the flag ends that recursion.
    if (c.applyingLayers) return;
    const std::string& root = Root();
    if (c.layersRoot == root && c.layersVersion == Layers::Version()) return;
    c.applyingLayers = true;
    // Recorded before the file is looked for, so a folder without layer names is not checked again
    // on every read.
    c.layersRoot = root;
    std::error_code ec;
    const std::string file = root + "/" + LayerNames::kResourcePath + ".asset.json";
    if (fs::is_regular_file(file, ec)) {
        if (const LayerNames* names = Load<LayerNames>(LayerNames::kResourcePath)) {
            names->Apply(std::string(LayerNames::kResourcePath) + ".asset.json");
        }
    }
    // Read after Apply, which itself changes the names; an earlier value would never match and the
    // names would be applied again for each file.
    c.layersVersion = Layers::Version();
    c.applyingLayers = false;
}

// Reads nothing and checks no type; a path never requested and one that failed both give null.
DataAsset* Resources::FindLoadedAsset(std::string_view aPath) {
    auto& assets = C().assets;
    auto it = assets.find(std::string(aPath));
    return it == assets.end() ? nullptr : it->second.get();
}

Prefab* Resources::FindLoadedPrefab(std::string_view aPath) {
    auto& prefabs = C().prefabs;
    auto it = prefabs.find(std::string(aPath));
    if (it == prefabs.end() || !it->second) return nullptr;
    Prefab* p = it->second.get();
    return (p->IsValid() || AssetLoader::IsCompiling(*p)) ? p : nullptr;
}

// The type is checked on cached assets too. A request for the wrong type gets null and an error,
// but the asset stays cached for callers asking for the right one.
DataAsset* Resources::LoadAsset(std::string_view aPath, const TypeInfo& aType) {
    std::string why;
    if (!IsValidPath(aPath, &why)) {
        log::Error("Resources.Load: bad resource path: " + why);
        return nullptr;
    }
    Cache& c = C();
    const std::string key(aPath);
    auto it = c.assets.find(key);
    if (it == c.assets.end()) {
        c.assets[key] = nullptr;  // marks the path while it loads, and for good when it fails
        const std::string label = Label(aPath, ".asset.json");
        std::string text, error;
        Json root;
        if (!AssetLoader::ReadFile(FileOf(aPath, ".asset.json"), text, error)) {
            log::Error("Resources.Load: no data asset '" + key + "' (" + error + ")");
        } else if (AssetLoader::ParseJson(text, label, root)) {
            // In the cache before its fields are read, so that assets referring back find it.
            AssetLoader::ReadAsset(root, aPath, label, [&](std::unique_ptr<DataAsset> aAsset) {
                c.assets[key] = std::move(aAsset);
            });
        }
        // Looked up afresh because assets loaded meanwhile may have rehashed the map, which
        // invalidates iterators.
        it = c.assets.find(key);
    }
    DataAsset* asset = it->second.get();
    if (!asset) return nullptr;
    if (!asset->GetType().IsA(aType)) {
        log::Error("Resources.Load: '" + key + "' is a " + std::string(asset->GetType().Name()) + ", not a " +
                   std::string(aType.Name()));
        return nullptr;
    }
    return asset;
}

Prefab* Resources::LoadPrefab(std::string_view aPath) {
    std::string why;
    if (!IsValidPath(aPath, &why)) {
        log::Error("Resources.Load: bad resource path: " + why);
        return nullptr;
    }
    Cache& c = C();
    const std::string key(aPath);
    auto it = c.prefabs.find(key);
    // A prefab still compiling is returned as it is, while one that failed earlier gives null
    // without touching the file again.
    if (it != c.prefabs.end()) return FindLoadedPrefab(aPath);
    const std::string label = Label(aPath, ".prefab.json");
    std::string text, error;
    if (!AssetLoader::ReadFile(FileOf(aPath, ".prefab.json"), text, error)) {
        log::Error("Resources.Load: no prefab '" + key + "' (" + error + ")");
        c.prefabs[key] = nullptr;
        return nullptr;
    }
    // In the cache before it compiles: references back to it (not nesting) find it.
    auto owned = std::make_unique<Prefab>();
    Prefab* prefab = owned.get();
    c.prefabs[key] = std::move(owned);
    AssetLoader::SetPath(*prefab, aPath);
    CompileInto(*prefab, text, label);
    // If parsing failed or no root came out, the entry stays in the cache and this lookup turns it
    // into null.
    return FindLoadedPrefab(aPath);
}

// The prefab belongs to the caller and never enters the cache. It is returned even when the text
// does not compile, so check it before use; it then has no document.
std::unique_ptr<Prefab> Resources::CompilePrefabText(std::string_view aPath, std::string_view aText) {
    auto prefab = std::make_unique<Prefab>();
    AssetLoader::SetPath(*prefab, aPath);
    CompileInto(*prefab, aText, Label(aPath, ".prefab.json"));
    return prefab;
}

// Null when the text does not parse or its type is unusable. The callback moves the asset into the
// local owner instead of the cache.
std::unique_ptr<DataAsset> Resources::ReadAssetText(std::string_view aPath, std::string_view aText) {
    Json root;
    const std::string label = Label(aPath, ".asset.json");
    if (!AssetLoader::ParseJson(aText, label, root)) return nullptr;
    std::unique_ptr<DataAsset> asset;
    AssetLoader::ReadAsset(root, aPath, label,
                           [&](std::unique_ptr<DataAsset> aAsset) { asset = std::move(aAsset); });
    return asset;
}

std::optional<std::string> Resources::LoadText(std::string_view aPath) {
    std::string why;
    if (!IsValidPath(aPath, &why)) {
        log::Error("Resources.LoadText: bad resource path: " + why);
        return std::nullopt;
    }
    static constexpr std::string_view kExtensions[] = {".txt", ".json", ".bytes", ""};
    // The first file that exists decides: "Data/intro" tries intro.txt, intro.json and intro.bytes
    // before the bare name. If that file cannot be read, the later ones are not tried.
    for (std::string_view ext : kExtensions) {
        const std::string file = FileOf(aPath, ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::string text, error;
        if (AssetLoader::ReadFile(file, text, error)) return text;
        log::Error("Resources.LoadText: " + error);
        return std::nullopt;
    }
    log::Error("Resources.LoadText: no text resource '" + std::string(aPath) + "' under '" + Root() + "'");
    return std::nullopt;
}

// Shares LoadText's search order, so where both x.txt and x.bytes exist the bytes come from x.txt.
std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view aPath) {
    std::optional<std::string> text = LoadText(aPath);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// Destroys the cached assets and prefabs, so raw pointers to them must not be used afterwards.
// Failed paths are forgotten too and may be tried again. Clearing layersRoot makes the next FileOf
// apply the layer names anew; the chosen root stays.
void Resources::UnloadAll() {
    Cache& c = C();
    c.assets.clear();
    c.prefabs.clear();
    c.layersRoot.clear();
}

}  // namespace platform
