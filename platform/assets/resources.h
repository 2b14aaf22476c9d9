#pragma once
// Resources: assets, prefabs, text and bytes by resource path, from the text files under the asset root.
//
// A resource path names a file under the root without its extension, exactly as the game writes it:
// "Data/Things/things_database" is <root>/Data/Things/things_database.asset.json, "UI/LobbyView/LobbyView"
// is <root>/UI/LobbyView/LobbyView.prefab.json. Paths come from authored data, so they are checked: no
// absolute paths, no "." or ".." parts, no backslashes, nothing outside the root.
//
// The root, in order of precedence: SetRoot (the game's --assets flag), the environment variable
// QUARROW_ASSETS, then the first "assets" folder found in the working directory or next to the
// executable or any folder above it (so a build under build/<preset>/ finds the repository's assets/).
//
// Assets and prefabs are loaded once and cached for the whole process (failures too, so a missing file
// is reported once); the pointers returned stay valid. Text and bytes are read from the file each time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/assets/prefab.h"

namespace platform {

class Resources {
public:
    // The asset root as a folder path. An empty aDirectory goes back to the default search.
    static void SetRoot(std::string_view aDirectory);
    static const std::string& Root();

    // A data asset of type T (or derived), or a prefab when T is Prefab. Null, with an error in the log,
    // when the path is bad, the file is missing or broken, or the asset is of another type.
    template <class T>
    static T* Load(std::string_view aPath) {
        if constexpr (std::is_same_v<T, Prefab>) {
            return LoadPrefab(aPath);
        } else {
            static_assert(std::is_base_of_v<DataAsset, T>,
                          "Resources::Load takes a DataAsset type or Prefab");
            return static_cast<T*>(LoadAsset(aPath, T::StaticType()));
        }
    }
    static DataAsset* LoadAsset(std::string_view aPath, const TypeInfo& aType);
    static Prefab* LoadPrefab(std::string_view aPath);

    // The text of "<path>.txt", "<path>.json" or "<path>.bytes" (the first that exists), or of the file
    // itself when the path names one with its extension.
    static std::optional<std::string> LoadText(std::string_view aPath);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view aPath);

    // Names the layers as the root's "Data/layers" asset says (LayerNames), unless those names are in
    // effect already. Every read from the folder does this first, so callers rarely need to.
    static void ApplyLayerNames();

    // Checks a resource path; on failure says why.
    static bool IsValidPath(std::string_view aPath, std::string* aWhy = nullptr);
    // The file of a resource path with that extension (".prefab.json"), under the root.
    static std::string FileOf(std::string_view aPath, std::string_view aExtension);

    // Already loaded (or failed) assets without loading or reporting anything; null otherwise.
    static DataAsset* FindLoadedAsset(std::string_view aPath);
    static Prefab* FindLoadedPrefab(std::string_view aPath);

    // Frees every cached asset and prefab (their Refs read null afterwards). For tests and tools only:
    // pointers returned earlier dangle.
    static void UnloadAll();

    // Compiles prefab text that is not a file (tools, fuzzing); aPath names it in messages. Not cached.
    static std::unique_ptr<Prefab> CompilePrefabText(std::string_view aPath, std::string_view aText);
    // Loads a data asset from text that is not a file; not cached.
    static std::unique_ptr<DataAsset> ReadAssetText(std::string_view aPath, std::string_view aText);
};

}  // namespace platform
