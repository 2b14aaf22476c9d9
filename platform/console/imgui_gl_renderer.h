#pragma once
// Internal: Dear ImGui's draw lists on OpenGL 3.3 core or OpenGL ES 3.0, through libepoxy, with the
// shaders in the language subset the renderer's own shaders use.
//
// It draws onto the window's framebuffer (the console over the shown frame), or over a copy of the
// renderer's frame for screenshots. The GL state it changes is put back afterwards, so the renderer
// finds things as it left them.

#include <string>

#include "platform/render/gpu_program.h"

struct ImDrawData;

namespace platform {
struct Image;
}

namespace platform::detail {

// Where ImGui's coordinates (points, origin top left) land: pixel = origin + (point - display pos) *
// scale, counted from the target's top left. Rows of a window framebuffer run bottom up; those of a
// picture kept top row first (as images are) run top down.
struct ImGuiTarget {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    bool topRowFirst = false;
};

class ImGuiGlRenderer {
public:
    ImGuiGlRenderer() = default;
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // Builds the program, the buffers and the current ImGui context's font texture, under the current GL
    // context. False with the reason.
    bool Init(std::string* aError);
    bool ready() const { return _vao != 0; }

    void Draw(const ImDrawData& aData, const ImGuiTarget& aTarget);
    // Draws over aPicture (top row first, as Renderer::CaptureFrame gives it) and reads the result back
    // into it.
    bool DrawOver(const ImDrawData& aData, Image& aPicture, float aScale, float aOriginX, float aOriginY);

private:
    void Release();
    bool EnsurePictureTarget(int aWidth, int aHeight);

    GpuProgram _program;
    int _uProjection = -1;
    int _uTexture = -1;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ibo = 0;
    unsigned _fontTexture = 0;
    unsigned _pictureFbo = 0;
    unsigned _pictureTexture = 0;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    unsigned _generation = 0;
};

}  // namespace platform::detail
