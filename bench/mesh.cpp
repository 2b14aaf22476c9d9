// links: platform_mesh
// Generation time of the heaviest procedural shapes and of batching a level's static parts.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_merge.h"
#include "platform/mesh/mesh_transform.h"
#include "platform/mesh/shape.h"

namespace {

using namespace platform;
using namespace platform::mesh;

// The caller builds the shape description once, before the loop. Each pass then generates a whole
// mesh and destroys it, so freeing its storage is timed too. Reading the vertex count gives the
// result a use.
void MakeOne(benchmark::State& aState, const Shape& aShape) {
    for (auto _ : aState) {
        Mesh mesh = MakeShape(aShape);
        benchmark::DoNotOptimize(mesh.VertexCount());
    }
}

void BM_SphereSmooth48x32(benchmark::State& aState) {
    MakeOne(aState, SphereShape{1.0f, 48, 32, Color::White(), Shading::Smooth});
}
// Only the first value is given here; the rest come from the defaults of SphereShape, so changing
// those changes what this measures.
void BM_SphereFlat12x8(benchmark::State& aState) {
    MakeOne(aState, SphereShape{1.0f});
}
void BM_RoundedBox8Steps(benchmark::State& aState) {
    MakeOne(aState, RoundedBoxShape{{1, 1, 1}, 0.2f, 8, Color::White(), Shading::Smooth});
}
void BM_RoundedBoxChamfer(benchmark::State& aState) {
    MakeOne(aState, RoundedBoxShape{});
}
void BM_Torus48x24(benchmark::State& aState) {
    MakeOne(aState, TorusShape{0.5f, 0.1f, 48, 24});
}
void BM_IcoSphereLevel4(benchmark::State& aState) {
    MakeOne(aState, IcoSphereShape{1.0f, 4});
}
void BM_Rock(benchmark::State& aState) {
    MakeOne(aState, RockShape{{1.1f, 0.7f, 0.95f}});
}
// The tree's description is evaluated once as an argument, so only turning it into a mesh is
// timed.
void BM_Tree(benchmark::State& aState) {
    MakeOne(aState, BroadleafTree());
}
void BM_Plane128(benchmark::State& aState) {
    MakeOne(aState, PlaneShape{{40, 40}, 128, 128});
}

// A level's walls, posts and floor tiles merged into one batch: 600 boxes placed and joined.
void BM_MergeLevelStatics(benchmark::State& aState) {
    std::vector<Mesh> parts;
    // The boxes form a grid 30 wide and 20 deep, spaced by their own width of 2 so that neighbours
    // meet edge to edge. Box 37 lands at x = 14, z = 2.
    for (int i = 0; i < 600; ++i) {
        Mesh box = MakeBox({{2.0f, 0.02f, 2.0f}});
        ApplyTransform(
            box, Placement{{static_cast<float>(i % 30) * 2.0f, 0.01f, static_cast<float>(i / 30) * 2.0f}});
        parts.push_back(std::move(box));
    }
    // Creating and placing the boxes is finished by now; the loop times the joining alone, with
    // the same parts going in on each pass.
    for (auto _ : aState) {
        Mesh batch = Merge(parts);
        benchmark::DoNotOptimize(batch.VertexCount());
    }
}

}  // namespace

BENCHMARK(BM_SphereSmooth48x32);
BENCHMARK(BM_SphereFlat12x8);
BENCHMARK(BM_RoundedBox8Steps);
BENCHMARK(BM_RoundedBoxChamfer);
BENCHMARK(BM_Torus48x24);
BENCHMARK(BM_IcoSphereLevel4);
BENCHMARK(BM_Rock);
BENCHMARK(BM_Tree);
BENCHMARK(BM_Plane128);
BENCHMARK(BM_MergeLevelStatics);
BENCHMARK_MAIN();
