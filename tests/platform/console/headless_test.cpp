// Headless runs: no console window and no ImGui at all, while typed commands still run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/console/console_registry.h"
#include "platform/console/debug_console.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/runtime/application.h"
#include "tests/platform/console/test_commands.h"

using namespace platform;
using quarrow::test::SaveLikeCommand;

namespace {

// Runs ten frames of a headless application, executes command lines from a hook in the frame loop,
// and then checks that the commands took effect while no console, renderer, ImGui context or SDL
// subsystem came into being.
TEST(HeadlessConsole, CommandsRunFromTextWithoutAnyWindowOrImGui) {
    ApplicationSettings settings;
    settings.fixedFrameTime = 1.0f / 60.0f;
    settings.frameLimit = 10;
    settings.headless = true;
    Application app(settings);
    InputService input(app, {.headless = true, .screenWidth = 828, .screenHeight = 1792});
    ConsoleRegistry registry;
    auto* save = registry.Add<SaveLikeCommand>();
    ASSERT_NE(save, nullptr);
    int frame = 0;
    app.AddHook(FramePhase::AfterUpdate, [&] {
        // The counter goes up here once per frame, and the next line reads the same value. Both
        // frames, 3 and 5, lie within the limit of 10, so both lines run before Run returns.
        if (++frame == 3) registry.Run("save.WriteData");
        if (frame == 5) registry.Run("set save.someValue true");
    });
    EXPECT_EQ(app.Run(), 10);

    EXPECT_EQ(save->writes, 1);
    EXPECT_TRUE(save->someValue);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "no ImGui context";
    EXPECT_EQ(DebugConsole::Current(), nullptr);
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u) << "no SDL subsystem was started";
}

}  // namespace
