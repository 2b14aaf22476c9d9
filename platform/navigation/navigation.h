#pragma once
// Navigation: the level's navigation mesh, kept up to date with the level, and the default path service
// that searches it.
//
// The level loader calls BeginBuildFromLevel once a level has loaded. The mesh is built from the solid
// colliders on the settings' layers (floors on the walkable layers are walked on, the rest only blocks),
// tile by tile, a few tiles per frame (tilesPerFrame), so that no frame stalls; path requests made
// meanwhile wait and are answered once the whole mesh is there. The build time is measured and logged.
//
// Nothing is baked in for good: every collider the mesh was built from stays watched, so that when one
// moves (a gate slides open), is disabled or deactivated (a crate broken, a bed revealed) or is
// destroyed, the tiles it covered and covers now are rebuilt, while the rest of the mesh, and the old
// tiles until their replacement is ready, keep serving. A moving collider is waited for until it has
// rested for settleFrames. Colliders created after the build are not watched; MarkDirty rebuilds an
// area by hand (after adding level geometry in code).
//
// Attach hooks all of it into an application's frame: first the watch and the tiles due, then the path
// requests of the frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh_settings.h"

namespace platform {

class Application;
class NavMesh;
class NavMeshPathService;

class Navigation {
public:
    // Frames a moved collider must rest before the tiles under it are rebuilt.
    static constexpr int kSettleFrames = 6;

    static void Attach(Application& aApplication);

    // Starts building the level's mesh (replacing the previous one); the tiles follow over the next
    // frames. False, with an error in the log, when nothing walkable is there to build from.
    // aLevelName names the level in the log and in levelName().
    static bool BeginBuildFromLevel(const NavMeshSettings& aSettings = {}, std::string_view aLevelName = {});
    // The same, every tile now (tests, tools). False, with an error in the log, when nothing walkable
    // comes out.
    static bool BuildFromLevel(const NavMeshSettings& aSettings = {}, std::string_view aLevelName = {});
    // Drops the mesh and the watch (level unloaded); pending requests are then answered with NoNavMesh.
    static void Clear();

    // One frame's work (Attach calls it before answering requests): the watch, then at most
    // tilesPerFrame tiles due.
    static void Update();
    // Rebuilds the tiles over that box on the next updates.
    static void MarkDirty(const Vector3& aMin, const Vector3& aMax);

    static const NavMesh* navMesh();
    // The level of the last build ("" without a name, and after Clear).
    static const std::string& levelName();
    // True while the level's first build is under way (requests wait).
    static bool IsBuilding();
    // Tiles waiting to be rebuilt.
    static int dirtyTileCount();
    // Colliders watched.
    static int watchedCount();
    // Milliseconds the level's whole build took (the tile work of every frame it spanned), and frames.
    static double lastBuildMilliseconds();
    static int lastBuildFrames();
    // Tiles rebuilt since the level's build, and the milliseconds the longest frame of that work took.
    static int64_t rebuiltTileCount();
    static double longestUpdateMilliseconds();
    static NavMeshPathService& DefaultService();
};

}  // namespace platform
