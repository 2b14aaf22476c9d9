// links: platform_navigation
// Building the navigation mesh of a 40 x 40 m level with 30 obstacles (from the colliders, as the level
// loader does, and from ready geometry), and one path query across it.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/box_collider.h"

namespace {

using namespace platform;

// Starts from an empty world, so colliders from an earlier benchmark cannot end up in this one's
// mesh.
void BuildLevel() {
    World::Current().Reset();
    auto box = [](const Vector3& aPosition, const Vector3& aSize) {
        GameObject* go = World::Current().CreateObject("Static");
        go->transform()->SetPosition(aPosition);
        go->AddComponent<BoxCollider>()->SetSize(aSize);
    };
    // One unit thick and centred at -0.5, which puts the walkable top at y = 0.
    box(Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
    // Thirty obstacles of mixed sizes: crates, benches, walls.
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows, with x from -16 to 16 and z from -15 to 13. Obstacle 8 is in
        // column 2, row 1, at x = -3.2, z = -8.
        const float x = -16.0f + 6.4f * static_cast<float>(i % 6);
        const float z = -15.0f + 7.0f * static_cast<float>(i / 6);
        // Six columns is a multiple of three sizes, so each column repeats a single size: columns
        // 0 and 3 hold the long thin walls.
        const Vector3 size = (i % 3 == 0)   ? Vector3(4.0f, 2.0f, 0.4f)
                             : (i % 3 == 1) ? Vector3(1.0f)
                                            : Vector3(2.0f, 0.6f, 0.8f);
        // Lifting the centre by half the height stands the obstacle on the floor.
        box(Vector3(x, size.y * 0.5f, z), size);
    }
}

void FromColliders(benchmark::State& aState) {
    BuildLevel();
    for (auto _ : aState) {
        benchmark::DoNotOptimize(Navigation::BuildFromLevel());
    }
    // Read from the shared mesh that the last build left behind, so it has to come before Clear.
    aState.counters["polygons"] = Navigation::navMesh()->polygonCount();
    Navigation::Clear();
    World::Current().Reset();
}

void FromGeometry(benchmark::State& aState) {
    BuildLevel();
    NavMeshGeometry geometry;
    // Gathering the colliders happens once, outside the loop, unlike in FromColliders; here only
    // the build from ready triangles is timed.
    geometry.AddStaticColliders();
    for (auto _ : aState) {
        auto mesh = NavMesh::Build(geometry, NavMeshSettings{});
        benchmark::DoNotOptimize(mesh.get());
    }
    aState.counters["triangles"] = geometry.triangleCount();
    World::Current().Reset();
}

void PathAcross(benchmark::State& aState) {
    BuildLevel();
    NavMeshGeometry geometry;
    geometry.AddStaticColliders();
    auto mesh = NavMesh::Build(geometry, NavMeshSettings{});
    std::vector<Vector3> points;
    // The same vector serves every query, and room is set aside first so that its growth does not
    // disturb the timing.
    points.reserve(256);
    for (auto _ : aState) {
        benchmark::DoNotOptimize(
            mesh->FindPath(Vector3(-19.0f, 0.0f, -19.0f), Vector3(19.0f, 0.0f, 19.0f), points));
    }
    aState.counters["corners"] = static_cast<double>(points.size());
    World::Current().Reset();
}

}  // namespace

BENCHMARK(FromColliders)->Unit(benchmark::kMillisecond);
BENCHMARK(FromGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(PathAcross)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
