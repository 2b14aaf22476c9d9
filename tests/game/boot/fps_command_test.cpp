// The "fps" console command with the game's own overlay: made on first use under the UI root, anchored
// to its top left corner, showing the rate and the build's version; toggled, and made again after the
// world it lived in is gone.
#include "game/boot/fps_command.h"

#include <gtest/gtest.h>

#include "game/services/build_version.h"
#include "game/services/fps_monitor.h"
#include "game/services/label_text_sink.h"
#include "platform/assets/resources.h"
#include "platform/console/console_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/ui/widget.h"
#include "tests/support/clean_world.h"

namespace quarrow::test {
namespace {

class FpsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        CleanWorld();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        command = registry.Add<FpsCommand>();
        root = platform::World::Current().CreateObject(FpsCommand::kRootName);
    }
    void TearDown() override {
        CleanWorld();
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot("");
    }
    static FpsMonitor* Monitor() {
        platform::GameObject* overlay = platform::World::Current().Find("FpsMonitor(Clone)");
        if (!overlay) overlay = platform::World::Current().Find("FpsMonitor");
        return overlay ? overlay->GetComponent<FpsMonitor>() : nullptr;
    }

    platform::ConsoleRegistry registry;
    platform::Application app;
    FpsCommand* command = nullptr;
    platform::GameObject* root = nullptr;
};

TEST_F(FpsCommandTest, TogglesTheGamesOverlayUnderTheUiRoot) {
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->IsShown());
    registry.Run("fps");
    ASSERT_TRUE(command->IsShown());
    FpsMonitor* monitor = Monitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->Root(), root);
    EXPECT_EQ(monitor->transform()->parent(), root->transform());
    auto* widget = monitor->GetComponent<platform::Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->leftAnchor.target.Get(), root->transform());
    EXPECT_EQ(widget->leftAnchor.absolute, 100);
    EXPECT_FLOAT_EQ(widget->topAnchor.relative, 1.0f);
    EXPECT_EQ(widget->topAnchor.absolute, -200);

    // The authored labels take the text: the version at once, the rate from the first frame on.
    ASSERT_NE(dynamic_cast<LabelTextSink*>(monitor->lblFps.Get()), nullptr);
    EXPECT_EQ(monitor->Version(), BuildVersion::Current());
    for (int i = 0; i < 30; ++i)
        app.Frame(0.02f);
    EXPECT_GT(monitor->Fps(), 0);
    EXPECT_EQ(monitor->lblFps->Text(), FpsMonitor::NumberText(monitor->Fps()));

    registry.Run("fps");
    EXPECT_FALSE(command->IsShown());
    EXPECT_FALSE(monitor->IsVisible());
    registry.Run("fps.Show");
    EXPECT_TRUE(command->IsShown());
    EXPECT_EQ(Monitor(), monitor);  // shown again, not made twice
}

TEST_F(FpsCommandTest, IsMadeAgainAfterItsWorldIsGoneAndReportsAMissingRoot) {
    ASSERT_TRUE(command->Show());
    CleanWorld();
    EXPECT_FALSE(command->IsShown());  // the handle reads as null, not as a freed overlay
    EXPECT_FALSE(command->Show());     // and with no root there is nothing to put it under
    root = platform::World::Current().CreateObject(FpsCommand::kRootName);
    EXPECT_TRUE(command->Show());
    EXPECT_NE(Monitor(), nullptr);
}

}  // namespace
}  // namespace quarrow::test
