#pragma once
// A clean world with a screen UI root (and its UI camera), optionally an off-screen window and renderer
// for pictures. Goldens live in tests/data/ui/; QUARROW_UPDATE_GOLDENS=1 writes them afresh (look at
// them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/clean_world.h"

namespace quarrow::test {

inline void CleanUiWorld() {
    platform::TweenManager::Current().KillAll();
    ::quarrow::test::CleanWorld();
    platform::UISystem::Current().Reset();
    platform::Input::SetCurrent(nullptr);
}

inline std::filesystem::path UiTestOutputDir() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "quarrow_ui_tests";
    std::filesystem::create_directories(dir);
    return dir;
}

inline void ExpectMatchesUiGolden(const platform::Image& aActual, const std::string& aName) {
    // The UI goldens allow half as many differing pixels as the renderer's.
    platform::ImageCompareOptions o;
    o.channelTolerance = 16;
    o.maxDifferingFraction = 0.005;
    ExpectMatchesGoldenIn(aActual, "ui", aName, aName, o, UiTestOutputDir());
}

// A screen root with its UI camera, in a clean world.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        CleanUiWorld();
        platform::Screen::SetSize(828, 1792);
        rootObject = platform::GameObject::Create("UI Root");
        rootObject->SetLayer(5);
        root = rootObject->AddComponent<platform::UIRoot>();
        platform::GameObject* cam = platform::GameObject::Create("UI Camera", rootObject->transform());
        cam->SetLayer(5);
        cam->AddComponent<platform::UICamera>();
    }
    void TearDown() override {
        CleanUiWorld();
        platform::Screen::Reset();
    }

    // A widget of type T under aParent (the root when null) at aPosition.
    template <class T>
    T* Add(const char* aName, float aWidth, float aHeight, platform::Vector2 aPosition = {},
           platform::Transform* aParent = nullptr) {
        platform::GameObject* go =
            platform::GameObject::Create(aName, aParent ? aParent : rootObject->transform());
        go->transform()->SetLocalPosition(platform::Vector3(aPosition, 0.0f));
        T* w = go->AddComponent<T>();
        w->SetDimensions(aWidth, aHeight);
        return w;
    }

    // Screen pixels of a point in the root's virtual pixels (828 x 1792 screen: centre origin, y up).
    platform::Vector2 ScreenPoint(platform::Vector2 aUi) const {
        const float s = root->pixelScale();
        return aUi * s + platform::Vector2(platform::Screen::width(), platform::Screen::height()) * 0.5f;
    }

    platform::GameObject* rootObject = nullptr;
    platform::UIRoot* root = nullptr;
};

// The same with an off-screen window and renderer of the given size, or a skip without GL.
class UiRenderTest : public UiTest {
protected:
    void Open(int aWidth, int aHeight) {
        platform::WindowSettings ws;
        ws.mode = platform::WindowMode::Offscreen;
        ws.width = aWidth;
        ws.height = aHeight;
        std::string error;
        window = platform::Window::Open(ws, &error);
        if (!window) GTEST_SKIP() << "No GL context could be created off-screen: " << error;
        renderer = platform::Renderer::Create(*window, {}, &error);
        ASSERT_TRUE(renderer) << error;
        KeepDriverLoaded();
        platform::Screen::SetSize(aWidth, aHeight);
    }
    void TearDown() override {
        UiTest::TearDown();
        renderer.reset();
        window.reset();
    }
    platform::Image Frame() {
        platform::UISystem::Current().Draw();
        renderer->RenderFrame();
        platform::Image image;
        EXPECT_TRUE(renderer->CaptureFrame(image));
        return image;
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

}  // namespace quarrow::test
