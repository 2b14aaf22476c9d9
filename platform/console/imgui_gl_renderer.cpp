/*
 * Turns Dear ImGui's draw lists into OpenGL draw calls, either onto a given framebuffer or over a
 * picture held in memory. Init must have succeeded, with an ImGui context and a GL context
 * current, before the drawing calls do anything; they also return early once the GL context has
 * been replaced. Draw saves the GL state, maps ImGui's points to target pixels, uploads each list
 * into one shared pair of buffers and restores the state at the end. DrawOver copies the picture
 * into a texture behind a private framebuffer, sends it through Draw and reads the pixels back.
 */
#include "platform/console/imgui_gl_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/render/gl_api.h"
#include "platform/render/image.h"

namespace platform::detail {
namespace {

// Locations 0, 1 and 2 must match the attribute pointers set in Init. The projection carries the
// scale, the origin and the row order, so one shader serves both window framebuffers and pictures.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The font atlas holds white texels with the glyph coverage in alpha, so the product is text in
// the vertex colour. Solid shapes sample a white texel of the same atlas and need no second
// shader.
constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// Undoes the cast Init makes for SetTexID: ImGui only carries the GL name along as an opaque
// value.
GLuint TextureName(ImTextureID aId) {
    return static_cast<GLuint>(reinterpret_cast<intptr_t>(aId));
}

// The state the console's drawing changes, read before and put back after.
struct SavedState {
    GLint drawFbo = 0, readFbo = 0, program = 0, vao = 0, arrayBuffer = 0, texture = 0, activeTexture = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint scissor[4] = {0, 0, 0, 0};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint blendEqRgb = 0, blendEqAlpha = 0;
    GLboolean blend = GL_FALSE, cull = GL_FALSE, depth = GL_FALSE, scissorTest = GL_FALSE;

    void Save() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The texture binding belongs to the active unit, so the caller's unit is read first and
        // unit 0, the one Draw uses, is selected before its binding is read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void Enable(GLenum aCap, GLboolean aOn) {
        if (aOn) {
            glEnable(aCap);
        } else {
            glDisable(aCap);
        }
    }
    void Restore() const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
        glUseProgram(static_cast<GLuint>(program));
        // The index buffer binding is part of the vertex array, so it comes back with this call.
        // The GL_ARRAY_BUFFER binding is not, and needs its own restore.
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active from Draw, so the saved texture returns to the unit it was read
        // from. Selecting the caller's unit first would put it on the wrong one.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        Enable(GL_BLEND, blend);
        Enable(GL_CULL_FACE, cull);
        Enable(GL_DEPTH_TEST, depth);
        Enable(GL_SCISSOR_TEST, scissorTest);
    }
};

}  // namespace

ImGuiGlRenderer::~ImGuiGlRenderer() {
    Release();
}

// Goes back to the empty state, so it may run on a renderer that was never set up. When the
// generation differs the names are only forgotten: a newer context may have given the same numbers
// to other objects, and deleting them would destroy those.
void ImGuiGlRenderer::Release() {
    // Objects of a context that has gone went with it.
    if (_generation != 0 && _generation == GpuGeneration()) {
        if (_vao) glDeleteVertexArrays(1, &_vao);
        const GLuint buffers[2] = {_vbo, _ibo};
        // GL ignores the name 0 here, so objects not made yet, such as the picture texture before
        // the first DrawOver, need no test.
        glDeleteBuffers(2, buffers);
        const GLuint textures[2] = {_fontTexture, _pictureTexture};
        glDeleteTextures(2, textures);
        if (_pictureFbo) glDeleteFramebuffers(1, &_pictureFbo);
    }
    _vao = _vbo = _ibo = _fontTexture = _pictureFbo = _pictureTexture = 0;
    _pictureWidth = _pictureHeight = 0;
    _generation = 0;
}

// May be called again after the context was replaced, since it releases the old set first. If
// Build fails, _vao is still 0 and ready() stays false. Fonts have to be in the ImGui atlas by
// now, because it is uploaded here and not looked at again.
bool ImGuiGlRenderer::Init(std::string* aError) {
    Release();
    if (GpuGeneration() == 0) {
        if (aError) *aError = "there is no GL context (open the window first)";
        return false;
    }
    if (!_program.Build("debug console", kVertex, kFragment, aError)) return false;
    _uProjection = _program.Uniform("uProjection");
    _uTexture = _program.Uniform("uTexture");
    _generation = GpuGeneration();

    GLint lastVao = 0, lastBuffer = 0, lastTexture = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The bound vertex array records this binding, which is why Draw binds _vao and never _ibo.
    // Binding another index buffer before the vertex array is put back would replace it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised on the way to the shader: 255 arrives as 1.0 and 51 as
    // 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(lastVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastBuffer));

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // The texture has no mipmaps, and GL's default minifying filter expects them; without this
    // line the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    // Text commands hand this name back through GetTexID when they are drawn.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
    return true;
}

void ImGuiGlRenderer::Draw(const ImDrawData& aData, const ImGuiTarget& aTarget) {
    // Besides the missing setup and the stale context, this keeps a zero width or height out of
    // the divisions in the projection.
    if (!ready() || _generation != GpuGeneration() || aTarget.width <= 0 || aTarget.height <= 0 ||
        aData.CmdListsCount == 0) {
        return;
    }
    SavedState saved;
    saved.Save();

    // GL_FRAMEBUFFER sets both the draw and the read binding, so SavedState keeps the two apart.
    glBindFramebuffer(GL_FRAMEBUFFER, aTarget.framebuffer);
    glViewport(0, 0, aTarget.width, aTarget.height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: alpha 0.25
    // over 1.0 gives 0.25 + 0.75 = 1.0. With GL_SRC_ALPHA it would fall to 0.8125 and leave
    // translucent patches in a screenshot.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Points to clip space; a picture kept top row first has its first row at clip y = -1.
    const float w = static_cast<float>(aTarget.width);
    const float h = static_cast<float>(aTarget.height);
    const float s = aTarget.scale;
    const float flip = aTarget.topRowFirst ? 1.0f : -1.0f;
    // The clip rectangles below apply the same origin, display position and scale. A change to one
    // mapping has to be made in the other, or shapes are cut in the wrong place.
    const float ox = aTarget.originX - aData.DisplayPos.x * s;
    const float oy = aTarget.originY - aData.DisplayPos.y * s;
    // Column by column, as GL reads it. With a 1600 by 1200 window, scale 2 and no offset, the
    // point (400, 0) gets x = 4 / 1600 * 400 - 1 = 0 and y = 1, the middle of the top edge; y =
    // 600 gives -1, the bottom.
    const float projection[16] = {
        2.0f * s / w,
        0.0f,
        0.0f,
        0.0f,  //
        0.0f,
        flip * 2.0f * s / h,
        0.0f,
        0.0f,  //
        0.0f,
        0.0f,
        -1.0f,
        0.0f,  //
        2.0f * ox / w - 1.0f,
        flip * (2.0f * oy / h - 1.0f),
        0.0f,
        1.0f,  //
    };
    _program.Use();
    glUniformMatrix4fv(_uProjection, 1, GL_FALSE, projection);
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);

    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < aData.CmdListsCount; ++n) {
        const ImDrawList& list = *aData.CmdLists[n];
        // glBufferData replaces the whole storage, so the lists can take turns in the same two
        // buffers without overwriting data that an earlier draw call still needs.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            // The console's own widgets set no callbacks; a custom one would be ours to run.
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so
                // calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            // The clip rectangle in target pixels, from the top left.
            const float x0 = std::max(0.0f, aTarget.originX + (cmd.ClipRect.x - aData.DisplayPos.x) * s);
            const float y0 = std::max(0.0f, aTarget.originY + (cmd.ClipRect.y - aData.DisplayPos.y) * s);
            const float x1 = std::min(w, aTarget.originX + (cmd.ClipRect.z - aData.DisplayPos.x) * s);
            const float y1 = std::min(h, aTarget.originY + (cmd.ClipRect.w - aData.DisplayPos.y) * s);
            // A rectangle wholly outside the target ends up empty or reversed after the clamping.
            // It shows nothing, and a negative size would be a GL error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // glScissor counts rows from the first one in memory. With h = 600 and a clip from y0
            // = 100 to y1 = 150, a window framebuffer needs 600 - 150 = 450, while a picture kept
            // top row first needs 100.
            const GLint sy = aTarget.topRowFirst ? static_cast<GLint>(y0) : static_cast<GLint>(h - y1);
            glScissor(static_cast<GLint>(x0), sy, static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, TextureName(cmd.GetTexID()));
            // With an index buffer bound, the last argument is a byte offset into it: IdxOffset
            // 300 with two-byte indices starts at byte 600.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
        }
    }
    saved.Restore();
}

// Keeps one texture and framebuffer for as long as the size stays the same, so repeated
// screenshots do not allocate again. The caller has to check the generation first, because the old
// names are deleted here without a test for that.
bool ImGuiGlRenderer::EnsurePictureTarget(int aWidth, int aHeight) {
    if (_pictureFbo && _pictureWidth == aWidth && _pictureHeight == aHeight) return true;
    if (_pictureFbo) glDeleteFramebuffers(1, &_pictureFbo);
    if (_pictureTexture) glDeleteTextures(1, &_pictureTexture);
    _pictureFbo = _pictureTexture = 0;
    GLint lastFbo = 0, lastTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &lastFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGenTextures(1, &_pictureTexture);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_pictureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _pictureTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(lastFbo));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    // The names go back to 0 on failure, so the next call tries again whatever size is still
    // stored.
    if (!complete) {
        glDeleteFramebuffers(1, &_pictureFbo);
        glDeleteTextures(1, &_pictureTexture);
        _pictureFbo = _pictureTexture = 0;
        return false;
    }
    _pictureWidth = aWidth;
    _pictureHeight = aHeight;
    return true;
}

// Expects four bytes per pixel in aPicture.pixels. False leaves the picture untouched; with
// nothing to draw, it comes back with the pixels it had.
bool ImGuiGlRenderer::DrawOver(const ImDrawData& aData, Image& aPicture, float aScale, float aOriginX,
                               float aOriginY) {
    if (!ready() || _generation != GpuGeneration() || aPicture.empty()) return false;
    if (!EnsurePictureTarget(aPicture.width, aPicture.height)) return false;
    // The picture goes in as it is, top row first, and the drawing follows it: no row flipping either way.
    GLint lastTexture = 0, lastRead = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &lastRead);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, aPicture.width, aPicture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    aPicture.pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));

    ImGuiTarget target;
    target.framebuffer = _pictureFbo;
    target.width = aPicture.width;
    target.height = aPicture.height;
    target.scale = aScale;
    target.originX = aOriginX;
    target.originY = aOriginY;
    target.topRowFirst = true;
    Draw(aData, target);

    // Draw has put the caller's framebuffers back, so the picture's must be bound again for
    // reading. Row 0 of the framebuffer is the picture's top row, which is the order glReadPixels
    // writes them in.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _pictureFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, aPicture.width, aPicture.height, GL_RGBA, GL_UNSIGNED_BYTE, aPicture.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(lastRead));
    return true;
}

}  // namespace platform::detail
