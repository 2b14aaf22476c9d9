#pragma once
// Off-screen rendering for tests: a clean world, an off-screen window and a renderer, or a skip with the
// reason when no GL context can be had at all. Goldens live in tests/data/render/; run with
// QUARROW_UPDATE_GOLDENS=1 to write them afresh (then look at them before committing).

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "tests/support/clean_world.h"

namespace quarrow::test {

inline void CleanScene() {
    ::quarrow::test::CleanWorld();
    platform::RenderSettings::Reset();
}

// Keeps the GL driver's libraries mapped until the process ends. The driver frees some state only then,
// and a leak report can name the module it came from (and so be suppressed as the driver's) only while
// that module is still loaded.
inline void KeepDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* aInfo, size_t, void*) {
            const char* path = aInfo->dlpi_name;
            if (path &&
                (std::strstr(path, "/dri/") || std::strstr(path, "_mesa") || std::strstr(path, "libLLVM") ||
                 std::strstr(path, "libglapi") || std::strstr(path, "libgallium"))) {
                dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// Where failed comparisons leave their pictures.
inline std::filesystem::path TestOutputDir() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "quarrow_render_tests";
    std::filesystem::create_directories(dir);
    return dir;
}

// Loose enough for another driver's rounding and multisampling, tight enough to catch a missing object.
inline platform::ImageCompareOptions GoldenTolerance() {
    platform::ImageCompareOptions o;
    o.channelTolerance = 16;
    o.maxDifferingFraction = 0.01;
    return o;
}

// Compares aActual with <test data>/<aFolder>/<aName>.png under aTolerance. On a mismatch the frame and a
// difference picture are left in aOutputDir as <aOutputName>_actual.png and _diff.png;
// QUARROW_UPDATE_GOLDENS=1 writes the golden instead.
inline void ExpectMatchesGoldenIn(const platform::Image& aActual, const std::string& aFolder,
                                  const std::string& aName, const std::string& aOutputName,
                                  const platform::ImageCompareOptions& aTolerance = GoldenTolerance(),
                                  const std::filesystem::path& aOutputDir = TestOutputDir()) {
    const std::filesystem::path golden =
        std::filesystem::path(QUARROW_TEST_DATA) / aFolder / (aName + ".png");
    const std::filesystem::path actual = aOutputDir / (aOutputName + "_actual.png");
    std::string error;
    if (std::getenv("QUARROW_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(platform::WritePng(aActual, golden.string(), &error)) << error;
        return;
    }
    platform::Image expected;
    if (!platform::ReadPng(golden.string(), expected, &error)) {
        platform::WritePng(aActual, actual.string());
        FAIL() << error << " The frame was written to " << actual
               << "; run with QUARROW_UPDATE_GOLDENS=1 to make it the golden image.";
    }
    const platform::ImageComparison c = platform::CompareImages(aActual, expected, aTolerance);
    if (c.matches) return;
    const std::filesystem::path diff = aOutputDir / (aOutputName + "_diff.png");
    platform::WritePng(aActual, actual.string());
    platform::WritePng(platform::DifferenceImage(aActual, expected, aTolerance.channelTolerance),
                       diff.string());
    ADD_FAILURE() << "'" << aFolder << "/" << aName << "' does not match its golden image: " << c.Describe()
                  << ". See " << actual << " and " << diff << ".";
}

// The renderer's own goldens, in tests/data/render/.
inline void ExpectMatchesGolden(const platform::Image& aActual, const std::string& aName) {
    ExpectMatchesGoldenIn(aActual, "render", aName, aName);
}

class RenderTest : public ::testing::Test {
protected:
    // The frame size and GL flavour a test renders with (override before SetUp runs).
    int frameWidth = 207;
    int frameHeight = 448;
    platform::GraphicsApi api = platform::GraphicsApi::OpenGL33;
    platform::RendererSettings rendererSettings{};

    void SetUp() override {
        CleanScene();
        platform::WindowSettings ws;
        ws.mode = platform::WindowMode::Offscreen;
        ws.api = api;
        ws.width = frameWidth;
        ws.height = frameHeight;
        std::string error;
        window = platform::Window::Open(ws, &error);
        if (!window) GTEST_SKIP() << "No GL context could be created off-screen: " << error;
        KeepDriverLoaded();
        renderer = platform::Renderer::Create(*window, rendererSettings, &error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        CleanScene();
        renderer.reset();
        window.reset();
    }

    platform::Image Frame() {
        renderer->RenderFrame();
        platform::Image image;
        EXPECT_TRUE(renderer->CaptureFrame(image));
        return image;
    }

    // A camera tagged "MainCamera" at aPosition looking at aTarget.
    static platform::Camera* AddCamera(const platform::Vector3& aPosition, const platform::Vector3& aTarget,
                                       const platform::Color& aBackground = platform::Color(0.2f, 0.2f,
                                                                                            0.2f)) {
        platform::GameObject* go = platform::GameObject::Create("Camera");
        go->SetTag(platform::Camera::kMainCameraTag);
        go->transform()->SetPosition(aPosition);
        go->transform()->LookAt(aTarget);
        platform::Camera* cam = go->AddComponent<platform::Camera>();
        cam->SetBackgroundColor(aBackground);
        return cam;
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

// The pixel's channels.
struct Rgba {
    int r, g, b, a;
};
inline Rgba PixelAt(const platform::Image& aImage, int aX, int aY) {
    const uint8_t* p = aImage.At(aX, aY);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace quarrow::test
