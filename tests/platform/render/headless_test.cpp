// The headless mode: the scene with its render components runs without any window, video or GPU.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/platform/render/test_scenes.h"

using namespace platform;

namespace {

// Runs the diorama and a particle effect for a fixed number of frames, then checks that nothing
// graphical was started and that the scene still answers questions.
TEST(Headless, SimulatesTheSceneWithoutTouchingVideoOrGpu) {
    quarrow::test::CleanScene();
    ApplicationSettings settings;
    // The fixed step makes the simulated time independent of the machine: 30 frames of 1/60 s are
    // 0.5 s, just enough for the 0.4 s effect checked at the end.
    settings.fixedFrameTime = 1.0f / 60.0f;
    settings.frameLimit = 30;
    settings.headless = true;
    Application app(settings);
    quarrow::test::BuildDiorama();
    GameObject* fx = particle_presets::Create(ParticlePreset::CoinSparkles);
    fx->GetComponent<ParticleSystem>()->Play();
    EXPECT_EQ(app.Run(), 30);

    // With 0 as its argument SDL_WasInit returns the mask of all initialised subsystems, so zero
    // means none.
    EXPECT_EQ(SDL_WasInit(0), 0u) << "no SDL subsystem was started";
    EXPECT_EQ(detail::GpuGeneration(), 0u) << "no GL context was made";
    EXPECT_EQ(Renderer::Current(), nullptr);
    // With no window to measure, the screen reports its design size, which gives the camera checks
    // below their aspect.
    EXPECT_EQ(Screen::width(), Screen::kDesignWidth);
    EXPECT_EQ(Screen::height(), Screen::kDesignHeight);
    // Cameras, bounds and particles work all the same.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 hero = World::Current().Find("Hero")->transform()->position();
    const Vector3 v = cam->WorldToViewportPoint(hero);
    EXPECT_GT(v.x, 0.0f);
    EXPECT_LT(v.x, 1.0f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_LT(v.y, 1.0f);
    EXPECT_FALSE(fx->GetComponent<ParticleSystem>()->IsAlive()) << "the 0.4 s effect ran its course in 0.5 s";
    quarrow::test::CleanScene();
}

}  // namespace
