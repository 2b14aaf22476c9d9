/*
 * Ties the navigation mesh to the level's life. Attach subscribes to the level manager and its
 * loader: a finished load starts a build with Settings(), and the start of unloading clears the
 * mesh. The mesh, the level's name and the build's progress live in platform::Navigation, so the
 * functions here keep nothing but a flag for a warning given once. A static contributor adds that
 * navigation state to the state dump, with the last path asked through NavCommand.
 */
#include "game/shell/level_navigation.h"

#include <nlohmann/json.hpp>

#include "framework/utils/a.h"
#include "game/shell/game_layers.h"
#include "game/shell/level_manager.h"
#include "game/shell/navigation_command.h"
#include "platform/assets/resources.h"
#include "platform/core/state_report.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/path_service.h"

namespace quarrow {
namespace {

constexpr const char* kNavigationSender = "[LevelNavigation]";

// The navigation fields of the state dump.
const platform::StateReport::Contributor kNavigationReport("navigation", [](platform::Json& aRoot) {
    using platform::Navigation;
    const platform::NavMesh* mesh = Navigation::navMesh();
    platform::Json n = platform::Json::object();
    n["level"] = Navigation::levelName();
    n["building"] = Navigation::IsBuilding();
    // Asks the service that answers paths whether it holds a mesh; the counts below come from
    // Navigation's own mesh pointer and are 0 when it is null.
    n["ready"] = Navigation::DefaultService().navMesh() != nullptr;
    n["polygons"] = mesh ? mesh->polygonCount() : 0;
    n["tiles"] = mesh ? mesh->builtTileCount() : 0;
    n["tileGrid"] = mesh ? mesh->tileCount() : 0;
    n["buildFrames"] = Navigation::lastBuildFrames();
    n["rebuiltTiles"] = Navigation::rebuiltTileCount();
    n["dirtyTiles"] = Navigation::dirtyTileCount();
    n["watched"] = Navigation::watchedCount();
    n["pendingPaths"] = platform::PathService::Current().pendingCount();
    const NavCommand::LastPath& last = NavCommand::Last();
    if (last.asked) {
        platform::Json path = platform::Json::object();
        path["from"] = platform::Json::array({last.from.x, last.from.y, last.from.z});
        path["to"] = platform::Json::array({last.to.x, last.to.y, last.to.z});
        // An unanswered request is dumped as "waiting" with an empty points array.
        path["status"] = last.answered ? last.status : std::string("waiting");
        platform::Json points = platform::Json::array();
        for (const platform::Vector3& p : last.points)
            points.push_back(platform::Json::array({p.x, p.y, p.z}));
        path["points"] = std::move(points);
        n["lastPath"] = std::move(path);
    }
    aRoot["navigation"] = std::move(n);
});

}  // namespace

platform::NavMeshSettings LevelNavigation::Defaults() {
    platform::NavMeshSettings s;
    // The prisoners' capsule is 0.3 m wide and 1.6 m tall; a little room keeps them off the walls.
    s.agentRadius = 0.35f;
    s.agentHeight = 1.8f;
    s.agentClimb = 0.3f;
    s.cellSize = 0.2f;
    s.tileSize = 64;
    s.tilesPerFrame = 4;
    s.layers = platform::LayerMask((1 << GameLayers::kGround) | (1 << GameLayers::kWalls) |
                                   (1 << GameLayers::kFurniture) | (1 << GameLayers::kBreakable) |
                                   (1 << GameLayers::kGate));
    s.walkableLayers = platform::LayerMask(1 << GameLayers::kGround);
    return s;
}

platform::NavMeshSettings LevelNavigation::Settings() {
    if (const auto* asset =
            platform::Resources::Load<NavigationSettings>(NavigationSettings::kResourcePath)) {
        return asset->mesh;
    }
    // Set for the rest of the run, so later loads without the asset fall back to Defaults()
    // silently.
    static bool reported = false;
    if (!reported) {
        reported = true;
        moxwork::utils::A::Warning(std::string("No ") + NavigationSettings::kResourcePath +
                                       ": the navigation mesh is built with the game's default agent.",
                                   kNavigationSender);
    }
    return Defaults();
}

void LevelNavigation::Attach(LevelManager& aManager) {
    // The handler outlives this call, so it holds a Ref and checks it instead of keeping the
    // reference.
    platform::Ref<LevelManager> manager(&aManager);
    aManager.EventFinishLoading.Subscribe([manager] {
        const LevelManager* m = manager.Get();
        // With no manager or loader the name is empty, and the build is still started.
        LevelLoaded(m && m->Loader() ? m->Loader()->CurrentScene() : std::string());
    });
    // The loader is looked up only here: without one at this moment, no later unload clears the
    // mesh. A second Attach would subscribe both handlers again.
    if (LevelLoader* loader = aManager.Loader()) {
        loader->EventBeginUnloading.Subscribe([](const std::string&, float) { LevelUnloading(); });
    }
}

void LevelNavigation::LevelLoaded(const std::string& aLevelName) {
    // Settings are fetched for each build, so nav.Rebuild goes through the same lookup as a level
    // load.
    platform::Navigation::BeginBuildFromLevel(Settings(), aLevelName);
}

void LevelNavigation::LevelUnloading() {
    platform::Navigation::Clear();
}

const std::string& LevelNavigation::CurrentLevel() {
    return platform::Navigation::levelName();
}

}  // namespace quarrow
