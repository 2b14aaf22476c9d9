// links: platform_render
// Off-screen frames of a yard of 2,000 small lit primitives at 414 x 896 (half the design size), with blob
// shadows under a quarter of them and a particle effect, on whatever GL the machine has (llvmpipe in CI).
// Counters: heap allocations per frame after warm-up (goal 0), draw calls, objects drawn and culled.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/platform/render/test_shapes.h"

// The tests' counting allocator (it replaces the global operator new), compiled into this program.
#include "tests/support/alloc_counter.cpp"

namespace {
using namespace platform;
using platform::mesh::HexColor;

void BuildYard(int aCount) {
    World::Current().Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    const Quaternion orbit = EulerToRotation({55.0f, -90.0f, 0.0f});
    camGo->transform()->SetPositionAndRotation(orbit * Vector3(0.0f, 0.0f, -20.0f), orbit);
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(55.0f);
    cam->SetClipPlanes(0.5f, 90.0f);
    cam->SetBackgroundColor(HexColor(0x7DB957));

    const std::shared_ptr<RenderMesh> meshes[] = {
        quarrow::test::Upload(quarrow::test::Box({0.9f, 0.72f, 0.9f}, Color::White()), "crate"),
        quarrow::test::Upload(quarrow::test::Sphere(0.4f, Color::White()), "ball"),
        quarrow::test::Upload(quarrow::test::Cylinder(0.2f, 1.2f, Color::White(), 8), "post"),
        quarrow::test::Upload(quarrow::test::Cone(0.5f, 0.7f, Color::White(), 4), "roof"),
    };
    const std::shared_ptr<Material> materials[] = {
        Material::Lit(HexColor(0xC98B4A)),
        Material::Lit(HexColor(0x9EA3A8)),
        Material::Lit(HexColor(0x2F4A7A), ShadingMode::Smooth),
        Material::Lit(HexColor(0xFA5C5C)),
        Material::Lit(HexColor(0x6DBE54)),
        Material::Lit(HexColor(0xDCE1E7)),
    };
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>()->Set(
        quarrow::test::Upload(quarrow::test::Plane(60, 60, Color::White()), "ground"),
        Material::Lit(HexColor(0xDCC896)));
    // Small props on a 40-wide grid 0.3 m apart (12 m across, 15 m deep): nearly all in view, the far
    // rows past the top of the picture culled.
    for (int i = 0; i < aCount; ++i) {
        GameObject* go = GameObject::Create("Prop");
        const float x = -9.0f + 0.3f * static_cast<float>(i / 40);
        const float z = -6.0f + 0.3f * static_cast<float>(i % 40);
        go->transform()->SetPosition({x, 0.15f, z});
        go->transform()->SetLocalScale(Vector3(0.35f));
        go->transform()->SetLocalEulerAngles({0.0f, static_cast<float>((i * 37) % 360), 0.0f});
        go->AddComponent<MeshRenderer>()->Set(meshes[i % 4], materials[(i / 4) % 6]);
        if (i % 4 == 0) go->AddComponent<BlobShadow>()->SetRadius(0.15f);
    }
    GameObject* fx = particle_presets::Create(ParticlePreset::BuildPoof);
    fx->GetComponent<ParticleSystem>()->SetSettings([&] {
        ParticleSettings s = fx->GetComponent<ParticleSystem>()->settings();
        s.looping = true;
        return s;
    }());
    fx->GetComponent<ParticleSystem>()->Play();
}

void RenderYard(benchmark::State& aState, int aSamples) {
    WindowSettings ws;
    ws.mode = WindowMode::Offscreen;
    ws.width = 414;
    ws.height = 896;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    if (!window) {
        aState.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    RendererSettings rs;
    rs.msaaSamples = aSamples;
    std::unique_ptr<Renderer> renderer = Renderer::Create(*window, rs, &error);
    if (!renderer) {
        aState.SkipWithError(error.c_str());
        return;
    }
    BuildYard(2000);
    auto frame = [&] {
        Time::BeginFrame(1.0f / 60.0f);
        World::Current().FindObjectOfType<ParticleSystem>()->Simulate(1.0f / 60.0f);
        renderer->Render();
        renderer->WaitForGpu();
    };
    for (int i = 0; i < 120; ++i)
        frame();  // warm-up: storage and the driver's shader variants
    int64_t frames = 0;
    quarrow::test::AllocationCounter counter;
    for (auto _ : aState) {
        frame();
        ++frames;
    }
    const int64_t allocations = counter.Count();
    aState.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    aState.counters["draw_calls"] = renderer->stats().drawCalls;
    aState.counters["drawn"] = renderer->stats().visibleObjects;
    aState.counters["culled"] = renderer->stats().culledObjects;
    aState.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    World::Current().Reset();
    renderer.reset();
    window.reset();
}

void BM_Render2000Primitives(benchmark::State& aState) {
    RenderYard(aState, 4);
}
void BM_Render2000PrimitivesNoMsaa(benchmark::State& aState) {
    RenderYard(aState, 0);
}
BENCHMARK(BM_Render2000Primitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render2000PrimitivesNoMsaa)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
