/*
 * Holds one process-wide State with the current mesh and the default path service. BuildFromLevel
 * gathers the static colliders, builds a mesh and swaps it in. The service keeps a plain pointer
 * to the mesh that State owns, so that pointer must be reset before the mesh is freed.
 */
#include "platform/navigation/navigation.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/runtime/application.h"

namespace platform {
namespace {
struct State {
    std::unique_ptr<NavMesh> mesh;
    NavMeshPathService service;
    double buildMilliseconds = 0.0;
};
State& S() {
    // Never destroyed: components freed during static destruction may still cancel requests.
    static State* state = new State();
    return *state;
}
}  // namespace

NavMeshPathService& Navigation::DefaultService() {
    return S().service;
}

void Navigation::Attach(Application& aApplication) {
    // The current service is looked up each frame, so the hook follows a later change of service.
    aApplication.AddHook(FramePhase::BeforeUpdate, [] { PathService::Current().ProcessRequests(); });
}

bool Navigation::BuildFromLevel(const NavMeshSettings& aSettings) {
    const auto began = std::chrono::steady_clock::now();
    NavMeshGeometry geometry;
    geometry.AddStaticColliders(aSettings.layers);
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, aSettings, &error);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    State& s = S();
    s.buildMilliseconds = ms;
    // A failed build leaves the previous mesh and the service as they were, though the build time
    // is already updated.
    if (!mesh) {
        log::Error("Navigation: no navigation mesh for this level: " + error + ".");
        return false;
    }
    char line[160];
    std::snprintf(line, sizeof(line), "Navigation: mesh built in %.1f ms: %d polygons from %d triangles.", ms,
                  mesh->polygonCount(), geometry.triangleCount());
    log::Info(line);
    // Detached first, so the service never points at the old mesh while the assignment frees it.
    s.service.SetNavMesh(nullptr);
    s.mesh = std::move(mesh);
    s.service.SetNavMesh(s.mesh.get());
    return true;
}

void Navigation::Clear() {
    State& s = S();
    s.service.SetNavMesh(nullptr);
    s.mesh.reset();
}

const NavMesh* Navigation::navMesh() {
    return S().mesh.get();
}

double Navigation::lastBuildMilliseconds() {
    // Zero until the first build; failed builds count too.
    return S().buildMilliseconds;
}

}  // namespace platform
