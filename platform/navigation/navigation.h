#pragma once
// Navigation: the level's navigation mesh and the default path service that searches it.
//
// The level loader calls BuildFromLevel once a level has loaded (its static colliders are in place);
// the build time is measured and logged. Attach hooks the path service into an application's frame, so
// that requests are answered on the frames after they were made.

#include "platform/navigation/nav_mesh_settings.h"

namespace platform {

class Application;
class NavMesh;
class NavMeshPathService;

class Navigation {
public:
    static void Attach(Application& aApplication);
    // Builds the mesh from the enabled static solid colliders on aSettings.layers and hands it to the
    // default service (replacing the previous level's). False, with an error in the log, when nothing
    // walkable comes out.
    static bool BuildFromLevel(const NavMeshSettings& aSettings = {});
    // Drops the mesh (level unloaded); pending requests are then answered with NoNavMesh.
    static void Clear();
    static const NavMesh* navMesh();
    // Milliseconds the last build took.
    static double lastBuildMilliseconds();
    static NavMeshPathService& DefaultService();
};

}  // namespace platform
