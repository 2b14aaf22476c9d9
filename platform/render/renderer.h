#pragma once
// Renderer: draws the scene's cameras into the window's frame.
//
// Each frame (Render): every enabled camera in depth order clears its rectangle, culls the mesh
// renderers and particle systems of its layers against its view, draws the opaque ones (batched and
// instanced by mesh and material), then the blob shadows, then everything transparent back to front;
// the overlay quads go on top. The frame is drawn into the renderer's own framebuffer (multisampled when
// asked), so screenshots read the same pixels in every mode; Present then shows it letterboxed in the
// desktop window (nothing to do off-screen).
//
// Destroy the renderer before its window. Not creating one at all is the headless mode: components still
// register and simulate, and no GPU is touched. After warm-up a frame allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/application.h"

namespace platform {

class Window;
class QuadBatch;
struct Image;

struct RendererSettings {
    // Multisampling of the frame (clamped to what the GPU offers); 0 or 1: none.
    int msaaSamples = 4;
    // Room reserved up front for one camera's draws (mesh instances) and quads (particles, shadows);
    // more grows the storage once.
    int instanceCapacity = 4096;
    int quadCapacity = 8192;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    // Objects drawn and objects skipped by the frustum test (mesh renderers and particle systems).
    int visibleObjects = 0;
    int culledObjects = 0;
    int instances = 0;
    int particles = 0;
    int blobShadows = 0;
    int64_t triangles = 0;
};

class Renderer {
public:
    // Null on failure (a shader that does not build, no framebuffer), with the reason in aError.
    static std::unique_ptr<Renderer> Create(Window& aWindow, const RendererSettings& aSettings = {},
                                            std::string* aError = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer created last and still alive, or null (headless).
    static Renderer* Current();

    // Draws every camera and the overlay into the frame.
    void Render();
    // Shows the frame in the desktop window: DrawToWindow, then the swap. Nothing off-screen.
    void Present();
    // Copies the frame letterboxed (black bars) into the window's own framebuffer and leaves that bound,
    // so something else (a debug console) may draw on top before Window::SwapBuffers. Windowed only.
    void DrawToWindow();
    void RenderFrame() {
        Render();
        Present();
    }
    // Draws each frame as one of the application's Present hooks (and stops when the renderer goes).
    void Attach(Application& aApplication, int aOrder = 0);
    void Detach();

    // Blocks until the GPU has finished everything asked so far (benchmarks, frame pacing).
    void WaitForGpu() const;

    // The last frame drawn, top row first.
    bool CaptureFrame(Image& aOut) const;
    bool SaveScreenshot(std::string_view aPath, std::string* aError = nullptr) const;

    // Screen-space quads drawn on top of the next frame (then emptied).
    QuadBatch& overlay();
    const RenderStats& stats() const;
    const RendererSettings& settings() const;
    // The frame's size in pixels (the window's frame size when it was last drawn).
    int frameWidth() const;
    int frameHeight() const;
    // Frames drawn so far.
    int64_t frameCount() const;
    Window& window() const;

private:
    struct State;
    explicit Renderer(Window& aWindow);
    std::unique_ptr<State> _state;
};

}  // namespace platform
