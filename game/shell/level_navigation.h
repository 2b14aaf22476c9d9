#pragma once
// LevelNavigation: the level's navigation mesh in the game loop. Attached to the level manager, it
// starts the mesh's build once a level has loaded (its entities registered, its systems initialised)
// and drops the mesh as the level begins to unload; the navigation service does the rest (tiles over
// the next frames, rebuilt where gates, breakables and revealed furniture change; see docs/physics.md).
//
// The settings are "Data/navigation" (NavigationSettings): the prisoners' agent, the layers whose
// colliders count (floors walkable; walls, furniture, breakables and gates only block) and the build's
// pace. A level narrows the mesh to where agents walk with a NavMeshArea.

#include <string>

#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"
#include "platform/navigation/nav_mesh_settings.h"

namespace quarrow {

class LevelManager;

class NavigationSettings : public platform::DataAsset {
    QUARROW_TYPE(NavigationSettings, platform::DataAsset)
public:
    static constexpr const char* kResourcePath = "Data/navigation";

    platform::NavMeshSettings mesh;

    static void DeclareFields(platform::Fields<NavigationSettings>& f) {
        f.Add("mesh", &NavigationSettings::mesh);
    }
};

class LevelNavigation {
public:
    // Builds each level's mesh after it has loaded and clears it when the level begins unloading.
    static void Attach(LevelManager& aManager);
    // The settings of "Data/navigation"; without it (reported once) the game's agent on the game's layers.
    static platform::NavMeshSettings Settings();
    // The agent and layers the game uses when "Data/navigation" is missing.
    static platform::NavMeshSettings Defaults();
    // Starts the build for the level now loaded (Attach does it after every load).
    static void LevelLoaded(const std::string& aLevelName);
    static void LevelUnloading();
    // The level whose mesh is built or being built ("" when none).
    static const std::string& CurrentLevel();
};

}  // namespace quarrow
