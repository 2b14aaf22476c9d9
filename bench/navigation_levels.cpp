// links: all_modules
// The levels' navigation meshes as the game builds them (the settings of "Data/navigation"): level 1's
// own scene, and a synthetic yard of level 3's size (64 x 48 m: perimeter, reception, three cell blocks
// two of them behind gates, a dinner hall, an infirmary, beds, tables, 14 crates, 12 trees, 8 rocks).
//
// Counters: the whole build at once (ms, tiles, polygons); the build as the game runs it, a few tiles
// per frame (frames, the longest frame's ms: what a frame the player sees may cost); the update after a
// gate has slid open (only the tiles it touched); a path across the yard. The plain reference is the
// same geometry built as one tile with the same settings; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/shell/game_layers.h"
#include "game/shell/level_navigation.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_area.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace {

using namespace platform;
using quarrow::GameLayers;

std::map<std::string, double>& Results() {
    static std::map<std::string, double> results;
    return results;
}

double Ms(std::chrono::steady_clock::time_point aBegan) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aBegan).count();
}

void Reset() {
    Navigation::Clear();
    SceneManager::Reset();
    World::Current().Reset();
    Time::Reset();
    Physics::ResetSettings();
}

GameObject* Box(const Vector3& aCentre, const Vector3& aSize, int aLayer) {
    GameObject* go = World::Current().CreateObject("Box");
    go->SetLayer(aLayer);
    go->transform()->SetPosition(aCentre);
    go->AddComponent<BoxCollider>()->SetSize(aSize);
    return go;
}

// A wall along x (aAlongX) or z from a to b at c, 1.2 m high, with the openings given (centre, width).
void Wall(bool aAlongX, float aC, float aA, float aB, std::vector<std::pair<float, float>> aGaps = {}) {
    std::sort(aGaps.begin(), aGaps.end());
    float from = aA;
    auto piece = [&](float aTo) {
        if (aTo - from < 0.05f) return;
        const float mid = 0.5f * (from + aTo), length = aTo - from;
        if (aAlongX) {
            Box(Vector3(mid, 0.6f, aC), Vector3(length, 1.2f, 0.36f), GameLayers::kWalls);
        } else {
            Box(Vector3(aC, 0.6f, mid), Vector3(0.36f, 1.2f, length), GameLayers::kWalls);
        }
    };
    for (const auto& [centre, width] : aGaps) {
        piece(centre - width * 0.5f);
        from = centre + width * 0.5f;
    }
    piece(aB);
}

// Level 3's layout, built from boxes on the game's layers. The gates are returned.
std::vector<GameObject*> BuildYard() {
    Box(Vector3(32.0f, -0.5f, 24.0f), Vector3(64.0f, 1.0f, 48.0f), GameLayers::kGround);
    Box(Vector3(32.0f, -0.5f, 24.0f), Vector3(100.0f, 1.0f, 90.0f), GameLayers::kGround)->SetName("Grass");
    // Perimeter, with the reception's exit.
    Wall(true, 0.0f, 0.0f, 64.0f, {{32.0f, 4.0f}});
    Wall(true, 47.0f, 0.0f, 64.0f);
    Wall(false, 0.0f, 0.0f, 47.0f);
    Wall(false, 64.0f, 0.0f, 47.0f);
    // Reception x 26-38, z 0-8, open to the north.
    Wall(false, 26.0f, 0.0f, 8.0f);
    Wall(false, 38.0f, 0.0f, 8.0f);
    Wall(true, 8.0f, 26.0f, 38.0f, {{32.0f, 3.0f}});
    // Cell A x 2-14, z 10-26, door east.
    Wall(true, 10.0f, 2.0f, 14.0f);
    Wall(true, 26.0f, 2.0f, 14.0f);
    Wall(false, 2.0f, 10.0f, 26.0f);
    Wall(false, 14.0f, 10.0f, 26.0f, {{16.0f, 3.0f}});
    // Cell B x 2-18, z 30-47 and cell C x 46-62 behind gates; the infirmary x 24-40, z 36-47 between.
    Wall(true, 30.0f, 2.0f, 18.0f);
    Wall(false, 18.0f, 30.0f, 47.0f, {{39.0f, 3.0f}});
    Wall(true, 30.0f, 46.0f, 62.0f);
    Wall(false, 46.0f, 30.0f, 47.0f, {{39.0f, 3.0f}});
    Wall(true, 36.0f, 24.0f, 40.0f, {{32.0f, 3.0f}});
    Wall(false, 24.0f, 36.0f, 47.0f);
    Wall(false, 40.0f, 36.0f, 47.0f);
    // Dinner hall x 46-62, z 10-26, door west.
    Wall(true, 10.0f, 46.0f, 62.0f);
    Wall(true, 26.0f, 46.0f, 62.0f);
    Wall(false, 46.0f, 10.0f, 26.0f, {{16.0f, 3.0f}});
    std::vector<GameObject*> gates;
    for (const float x : {18.0f, 46.0f}) {
        GameObject* gate = Box(Vector3(x, 0.6f, 39.0f), Vector3(0.2f, 1.2f, 3.0f), GameLayers::kGate);
        gates.push_back(gate);
    }
    // Beds in the cells and the infirmary, tables in the hall, stations.
    for (const float z : {12.5f, 16.5f, 20.5f, 24.0f})
        Box(Vector3(4.0f, 0.3f, z), Vector3(0.95f, 0.6f, 2.0f), GameLayers::kFurniture);
    for (const float z : {33.0f, 37.5f, 42.0f}) {
        Box(Vector3(4.0f, 0.3f, z), Vector3(0.95f, 0.6f, 2.0f), GameLayers::kFurniture);
        Box(Vector3(60.0f, 0.3f, z), Vector3(0.95f, 0.6f, 2.0f), GameLayers::kFurniture);
    }
    for (const float x : {27.0f, 32.0f, 37.0f})
        Box(Vector3(x, 0.35f, 45.0f), Vector3(1.1f, 0.7f, 2.1f), GameLayers::kFurniture);
    for (const Vector3 t :
         {Vector3(50.0f, 0.0f, 13.5f), Vector3(50.0f, 0.0f, 19.5f), Vector3(55.5f, 0.0f, 13.5f)})
        Box(t + Vector3(0.0f, 0.4f, 0.0f), Vector3(2.4f, 0.8f, 1.2f), GameLayers::kFurniture);
    for (const Vector3 s :
         {Vector3(61.0f, 0.0f, 23.0f), Vector3(39.0f, 0.0f, 39.0f), Vector3(29.0f, 0.0f, 6.0f)})
        Box(s + Vector3(0.0f, 0.5f, 0.0f), Vector3(1.4f, 1.0f, 1.0f), GameLayers::kFurniture);
    // Breakables: crates across the yard, trees in the south corners, rocks in the quarry.
    for (int i = 0; i < 14; ++i) {
        const float x = 18.0f + 2.1f * static_cast<float>(i);
        Box(Vector3(x, 0.41f, i % 2 ? 13.0f : 23.0f), Vector3(0.92f, 0.82f, 0.92f), GameLayers::kBreakable);
    }
    for (int i = 0; i < 12; ++i) {
        const float x =
            i < 6 ? 3.0f + 3.5f * static_cast<float>(i) : 42.0f + 3.5f * static_cast<float>(i - 6);
        Box(Vector3(x, 1.0f, 3.0f + static_cast<float>(i % 3)), Vector3(0.6f, 2.0f, 0.6f),
            GameLayers::kBreakable);
    }
    for (int i = 0; i < 8; ++i)
        Box(Vector3(22.0f + 3.0f * static_cast<float>(i), 0.4f, 31.5f), Vector3(1.0f, 0.8f, 0.9f),
            GameLayers::kBreakable);
    auto* area = World::Current().CreateObject("L3_NavArea")->AddComponent<NavMeshArea>();
    area->transform()->SetPosition(Vector3(32.0f, 0.0f, 23.5f));
    area->size = Vector3(66.0f, 10.0f, 49.0f);
    Physics::SyncTransforms();
    return gates;
}

NavMeshSettings GameSettings() {
    return quarrow::LevelNavigation::Settings();
}

void Report(benchmark::State& aState, const char* aKey, double aMs) {
    Results()[aKey] = aMs;
    aState.counters["ms"] = aMs;
}

void BM_Level1WholeBuild(benchmark::State& aState) {
    Reset();
    SceneManager::LoadScene("Levels/Level_01_ColdCreek");
    Physics::SyncTransforms();
    double total = 0.0;
    int runs = 0;
    for (auto _ : aState) {
        const auto began = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Navigation::BuildFromLevel(GameSettings(), "Level_01_ColdCreek"));
        total += Ms(began);
        ++runs;
    }
    Report(aState, "level1", total / runs);
    aState.counters["tiles"] = Navigation::navMesh()->tileCount();
    aState.counters["polygons"] = Navigation::navMesh()->polygonCount();
    Reset();
}

void BM_Level3YardWholeBuild(benchmark::State& aState) {
    Reset();
    BuildYard();
    double total = 0.0;
    int runs = 0;
    for (auto _ : aState) {
        const auto began = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Navigation::BuildFromLevel(GameSettings(), "yard"));
        total += Ms(began);
        ++runs;
    }
    Report(aState, "yard", total / runs);
    aState.counters["tiles"] = Navigation::navMesh()->tileCount();
    aState.counters["polygons"] = Navigation::navMesh()->polygonCount();
    Reset();
}

// The reference: the same colliders as one Recast tile, built straight from their triangles.
void BM_Level3YardOneTileReference(benchmark::State& aState) {
    Reset();
    BuildYard();
    NavMeshSettings settings = GameSettings();
    // The yard's colliders without the grass around it, so that both cover the same ground.
    NavMeshGeometry geometry;
    std::vector<Collider*> colliders;
    Physics::GetStaticColliders(colliders, settings.layers);
    for (const Collider* c : colliders) {
        if (c->gameObject()->name() == "Grass") continue;
        geometry.AddCollider(*c, settings.walkableLayers.Contains(c->gameObject()->layer()));
    }
    settings.tileSize = 0;
    double total = 0.0;
    int runs = 0;
    for (auto _ : aState) {
        const auto began = std::chrono::steady_clock::now();
        auto mesh = NavMesh::Build(geometry, settings);
        benchmark::DoNotOptimize(mesh.get());
        total += Ms(began);
        ++runs;
    }
    Report(aState, "reference", total / runs);
    Reset();
}

void BM_Level3YardSpreadOverFrames(benchmark::State& aState) {
    Reset();
    BuildYard();
    int frames = 0;
    double longest = 0.0;
    for (auto _ : aState) {
        Navigation::BeginBuildFromLevel(GameSettings(), "yard");
        frames = 0;
        while (Navigation::IsBuilding()) {
            Time::BeginFrame(1.0f / 60.0f);
            const auto began = std::chrono::steady_clock::now();
            Navigation::Update();
            longest = std::max(longest, Ms(began));
            ++frames;
        }
    }
    aState.counters["frames"] = frames;
    Report(aState, "longest_frame", longest);
    Reset();
}

void BM_Level3YardGateOpens(benchmark::State& aState) {
    Reset();
    std::vector<GameObject*> gates = BuildYard();
    Navigation::BuildFromLevel(GameSettings(), "yard");
    double total = 0.0, longest = 0.0;
    int runs = 0;
    float side = 1.0f;
    for (auto _ : aState) {
        // Slide the north gate 3 m along its wall (and back the next time), then let the mesh catch up.
        gates[0]->transform()->SetPosition(Vector3(18.0f, 0.6f, side > 0.0f ? 42.0f : 39.0f));
        side = -side;
        double work = 0.0;
        for (int f = 0; f < Navigation::kSettleFrames + 8; ++f) {
            Time::BeginFrame(1.0f / 60.0f);
            const auto began = std::chrono::steady_clock::now();
            Navigation::Update();
            const double ms = Ms(began);
            work += ms;
            longest = std::max(longest, ms);
        }
        total += work;
        ++runs;
    }
    Report(aState, "gate", total / runs);
    aState.counters["longest_frame_ms"] = longest;
    aState.counters["tiles_per_change"] = static_cast<double>(Navigation::rebuiltTileCount()) / runs;
    Reset();
}

void BM_Level3YardPathAcross(benchmark::State& aState) {
    Reset();
    BuildYard();
    Navigation::BuildFromLevel(GameSettings(), "yard");
    std::vector<Vector3> points;
    points.reserve(256);
    for (auto _ : aState) {
        // From the reception to the far end of the dinner hall.
        benchmark::DoNotOptimize(
            Navigation::navMesh()->FindPath(Vector3(32.0f, 0.0f, 4.0f), Vector3(60.0f, 0.0f, 24.0f), points));
    }
    aState.counters["corners"] = static_cast<double>(points.size());
    aState.SetItemsProcessed(aState.iterations());
    Reset();
}

}  // namespace

BENCHMARK(BM_Level1WholeBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level3YardWholeBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level3YardOneTileReference)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level3YardSpreadOverFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Level3YardGateOpens)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Level3YardPathAcross)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    log::SetConsoleQuiet(true);
    GameLayers::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& r = Results();
    auto at = [&](const char* aKey) { return r.count(aKey) ? r.at(aKey) : 0.0; };
    std::printf(
        "navigation build, level 1: %.1f ms; level-3-sized yard: %.1f ms (goal under 20 ms, or spread)\n",
        at("level1"), at("yard"));
    if (at("reference") > 0.0) {
        std::printf("yard, tiled build / one-tile reference: %.2f (%.1f ms / %.1f ms)\n",
                    at("yard") / at("reference"), at("yard"), at("reference"));
    }
    std::printf("yard, longest frame while the build is spread over frames: %.1f ms\n", at("longest_frame"));
    if (at("yard") > 0.0) {
        std::printf("yard, update after a gate opens / whole build: %.2f (%.1f ms / %.1f ms)\n",
                    at("gate") / at("yard"), at("gate"), at("yard"));
    }
    return 0;
}
