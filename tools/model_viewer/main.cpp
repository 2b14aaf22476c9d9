// quarrow_model_viewer: renders one prefab off-screen under the game's camera angle and lighting and
// writes the picture as a PNG, for looking at models without running the game.
//
//   quarrow_model_viewer <resource path> --out file.png [--size WxH] [--yaw deg] [--pitch deg]
//                        [--distance m] [--no-floor] [--assets DIR]
//
// The path is a prefab's resource path ("Models/Characters/hero"). --yaw turns the model about its
// pivot (0: as a level places it; the camera looks along -X, so the model's front faces the picture's
// right); --pitch and --distance move the camera (the default distance fits the model). Prints the
// triangle count and the size of the model; exits 1 when the prefab logged any error or warning.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/model_preview.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace {

using namespace platform;

struct Options {
    std::string path;
    std::string out;
    std::string assets;
    int width = 600;
    int height = 600;
    float yaw = 0.0f;
    ModelPreviewSettings preview;
};

int Usage(const char* aProgram, bool aAsked) {
    std::fprintf(aAsked ? stdout : stderr,
                 "usage: %s <resource path> --out file.png [--size WxH] [--yaw deg] [--pitch deg]\n"
                 "          [--distance m] [--no-floor] [--assets DIR]\n",
                 aProgram);
    return aAsked ? 0 : 2;
}

bool ParseFloat(const char* aText, float& aOut) {
    char* end = nullptr;
    aOut = std::strtof(aText, &end);
    return end != aText && *end == '\0';
}

bool Parse(int argc, char** argv, Options& aOptions) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(a, "--out") && hasValue) {
            aOptions.out = argv[++i];
        } else if (!std::strcmp(a, "--assets") && hasValue) {
            aOptions.assets = argv[++i];
        } else if (!std::strcmp(a, "--size") && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &aOptions.width, &aOptions.height) != 2 ||
                aOptions.width < 16 || aOptions.height < 16 || aOptions.width > 4096 ||
                aOptions.height > 4096) {
                std::fprintf(stderr, "--size wants WxH between 16 and 4096, got %s\n", argv[i]);
                return false;
            }
        } else if (!std::strcmp(a, "--yaw") && hasValue) {
            if (!ParseFloat(argv[++i], aOptions.yaw)) return false;
        } else if (!std::strcmp(a, "--pitch") && hasValue) {
            if (!ParseFloat(argv[++i], aOptions.preview.pitch)) return false;
        } else if (!std::strcmp(a, "--distance") && hasValue) {
            if (!ParseFloat(argv[++i], aOptions.preview.distance)) return false;
        } else if (!std::strcmp(a, "--no-floor")) {
            aOptions.preview.floor = false;
        } else if (a[0] != '-' && aOptions.path.empty()) {
            aOptions.path = a;
        } else {
            return false;
        }
    }
    return !aOptions.path.empty() && !aOptions.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return Usage(argv[0], true);
    }
    Options options;
    if (!Parse(argc, argv, options)) return Usage(argv[0], false);
    if (!options.assets.empty()) Resources::SetRoot(options.assets);

    WindowSettings ws;
    ws.mode = WindowMode::Offscreen;
    ws.width = options.width;
    ws.height = options.height;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create(*window, {}, &error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    log::ResetCounts();
    GameObject* model = Instantiate(options.path);
    if (!model) {
        std::fprintf(stderr, "cannot load the prefab '%s' from %s\n", options.path.c_str(),
                     Resources::Root().c_str());
        return 1;
    }
    const int problems = log::Count(LogLevel::Warning) + log::Count(LogLevel::Error);
    // Measured as authored, before the turn.
    const Aabb b = ModelPreview::Bounds(*model);
    model->transform()->SetLocalEulerAngles(model->transform()->localEulerAngles() +
                                            Vector3(0.0f, options.yaw, 0.0f));

    ModelPreview::Stage(*model, static_cast<float>(options.width) / static_cast<float>(options.height),
                        options.preview);
    renderer->RenderFrame();
    if (!renderer->SaveScreenshot(options.out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const Vector3 size = b.max - b.min;
    std::printf("%s: %zu triangles, %.2f x %.2f x %.2f m (top %.2f m), %d problems; written to %s\n",
                options.path.c_str(), ModelPreview::TriangleCount(*model), size.x, size.y, size.z, b.max.y,
                problems, options.out.c_str());
    return problems > 0 ? 1 : 0;
}
