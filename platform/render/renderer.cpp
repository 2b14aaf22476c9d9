/*
 * Turns the enabled render components into OpenGL draw calls, one camera after another, in an
 * off-screen frame that can then be copied to the window or read back as an image. Render makes
 * sure the target fits, sorts the cameras and runs RenderCamera for each. That sets the camera
 * state, lets Collect cull and sort, has the Add... methods write instances and batches, and ends
 * with DrawBatch for each batch. The overlay goes on top, and a multisampled frame is resolved
 * last. Mesh and texture data reach the GPU when a batch first needs them. Window, context and
 * Init must come before any drawing.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_api.h"
#include "platform/render/gpu_program.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_mesh.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/window.h"

namespace platform {
namespace {

// Set by Create once Init has succeeded, and cleared by the destructor of the renderer it points
// to. With two renderers alive, the one created last is current.
Renderer* gCurrent = nullptr;

// Per-instance data of the mesh program (locations 4..11).
struct MeshInstance {
    // 16 floats (64 bytes), 9 floats (36) and 4 floats (16) make 116 bytes. EnsureMesh writes the
    // resulting offsets 0, 64 and 100 as plain numbers, so a field added or moved here has to be
    // carried over there.
    float model[16];
    float normal[9];
    float color[4];
};
// The array goes to the GPU as raw bytes with sizeof(MeshInstance) as the stride, so padding
// between the fields would shift what the shader reads. The assert stops the build in that case.
static_assert(sizeof(MeshInstance) == 29 * sizeof(float));

// Per-instance data of the quad program (locations 1..3).
struct QuadInstance {
    // World position in the first three floats and the rotation angle in the fourth. The offsets
    // 16 and 24 of size and color are written out in Init and must follow any change here.
    float positionRotation[4];
    float size[2];
    float color[4];
};
// 4 + 2 + 4 floats, 40 bytes with no padding, for the same reason as with MeshInstance.
static_assert(sizeof(QuadInstance) == 10 * sizeof(float));

// The kind decides which pointers of a DrawItem are set and which Add... method may take it: Mesh
// and ParticleMeshes go to AddMeshBatches, ParticleQuads to AddQuadBatch, Trail to AddTrailBatch.
enum class ItemKind : uint8_t { Mesh, ParticleMeshes, ParticleQuads, Trail };

// One visible object as Collect found it for the current camera. Collect starts each item zeroed
// and fills just what its kind needs: a Mesh has renderer, mesh and material, a Trail has little
// more than trail. The pointers own nothing, and both item lists are rebuilt for every camera, so
// an item must not be kept beyond that.
struct DrawItem {
    ItemKind kind;
    BlendMode blend;
    const MeshRenderer* renderer;
    const ParticleSystem* particles;
    const TrailRenderer* trail;
    const RenderMesh* mesh;
    const Material* material;
    Color color;
    // Filled for items with a mesh that may end up in the opaque list: material id in the upper 32
    // bits, mesh id in the lower. The transparent sort does not look at it.
    uint64_t key;
    // Distance of the bounds' centre along the camera's forward axis. The opaque sort does not
    // read it.
    float depth;
    int sortingOrder;
    uint64_t serial;
};

enum class BatchKind : uint8_t { Meshes, Quads };

// One instanced draw call. A Meshes batch uses mesh and material, a Quads batch uses sprite,
// texture and horizontal; the fields of the other kind stay zero or null.
struct Batch {
    BatchKind kind;
    BlendMode blend;
    bool doubleSided;
    bool horizontal;
    bool fog;
    int sprite;
    const RenderMesh* mesh;
    const Material* material;
    const Texture* texture;
    // An index into meshInstances or quadInstances, depending on kind. It is an index and not a
    // pointer because those vectors may reallocate while later batches are still being added.
    int first;
    int count;
};

// These numbers are sent to the quad shader as uSprite, in the same number space as the
// ParticleSprite values that AddQuadBatch casts to int. A change has to match both the enum and
// the shader. DrawBatch also recognises the shadow batch by its number.
constexpr int kSpriteRectangle = 3;
constexpr int kSpriteBlobShadow = 6;

// Raises each channel to 2.2 to go from a display colour to roughly linear light, and scales by
// the intensity afterwards so that the intensity acts linearly. A channel of 0.5 becomes about
// 0.218, and with an intensity of 0.45 about 0.098.
Vector3 LinearLight(const Color& aColor, float aIntensity) {
    return Vector3(std::pow(aColor.r, 2.2f), std::pow(aColor.g, 2.2f), std::pow(aColor.b, 2.2f)) * aIntensity;
}

// BlendMode::Premultiplied adds the source colour with a factor of one, so alpha has to be in the
// colour already. (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
Color Premultiply(const Color& aColor) {
    return {aColor.r * aColor.a, aColor.g * aColor.a, aColor.b * aColor.a, aColor.a};
}

// Whether a camera with that culling mask draws the component's object.
bool InMask(uint32_t aMask, const Component& aComponent) {
    return LayerMask(static_cast<int>(aMask)).Contains(aComponent.gameObject()->layer());
}

// Copies the matrices as they lie in memory. glm stores them column after column, which is the
// order in which the vertex attributes of EnsureMesh read them back.
void WriteInstance(MeshInstance& aOut, const Matrix4x4& aModel, const glm::mat3& aNormal,
                   const Color& aColor) {
    std::memcpy(aOut.model, &aModel[0][0], sizeof(aOut.model));
    std::memcpy(aOut.normal, &aNormal[0][0], sizeof(aOut.normal));
    aOut.color[0] = aColor.r;
    aOut.color[1] = aColor.g;
    aOut.color[2] = aColor.b;
    aOut.color[3] = aColor.a;
}

// Normals need the inverse transpose to stay perpendicular to a surface that is scaled unevenly. A
// matrix squashed flat or almost to a point has no usable inverse, so the identity is returned
// there instead of infinities. A uniform scale of 0.00005 has a determinant of 1.25e-13 and takes
// that way out.
glm::mat3 NormalMatrix(const Matrix4x4& aModel) {
    const glm::mat3 m(aModel);
    if (std::fabs(glm::determinant(m)) < 1e-12f) return glm::mat3(1.0f);
    return glm::inverseTranspose(m);
}

// A unit cube centred on its pivot, one flat quad per face, front faces clockwise from outside.
std::shared_ptr<RenderMesh> MakeUnitCube() {
    // Six faces with four corners each: corners are not shared between faces because each face
    // needs its own normal. Two triangles per face make the 36 indices.
    Vector3 positions[24];
    Vector3 normals[24];
    uint32_t indices[36];
    // Each row holds a face's normal and one direction lying in that face; the second direction
    // follows from their cross product.
    const Vector3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}},
                                 {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}}};
    for (int f = 0; f < 6; ++f) {
        const Vector3 n = faces[f][0];
        const Vector3 u = faces[f][1] * 0.5f;
        const Vector3 v = glm::cross(u, n);  // cross(v, u) = n/4: the winding below faces outwards
        const Vector3 c = n * 0.5f;
        // For the first face n is (1, 0, 0), u is (0, 0.5, 0) and v is (0, 0, -0.5). The corners
        // come out as (0.5, -0.5, 0.5), (0.5, -0.5, -0.5), (0.5, 0.5, -0.5) and (0.5, 0.5, 0.5),
        // walking once around the face.
        const Vector3 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
        for (int k = 0; k < 4; ++k) {
            positions[f * 4 + k] = corners[k];
            normals[f * 4 + k] = n;
        }
        const uint32_t b = static_cast<uint32_t>(f * 4);
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::memcpy(&indices[f * 6], quad, sizeof(quad));
    }
    // data points at the local arrays, so the mesh has to be created before this function returns.
    MeshData data;
    data.positions = positions;
    data.normals = normals;
    data.indices = indices;
    return RenderMesh::Create(data, "particle chip");
}

// Sets blending and depth writing together. Blended modes still test against depth but do not
// write it, so a see-through surface does not hide what is drawn after it. Opaque returns early
// because it is the one mode that writes depth.
void SetBlend(BlendMode aMode) {
    switch (aMode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            return;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // The separate alpha factors gather coverage in the target: alpha 0.5 over an empty 0
            // gives 0.5, where the colour factors would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and, with the factors zero and one, leaves the alpha of the
            // target as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(GL_FALSE);
}

}  // namespace

// Everything the renderer keeps between frames, together with the scratch lists of the camera
// being drawn. The lists are members so that their memory is reused from frame to frame.
struct Renderer::State {
    Window* window = nullptr;
    RendererSettings settings;
    RenderStats stats;
    int64_t frames = 0;
    Application* application = nullptr;
    Application::HookId hook = 0;

    // The frame: a multisampled target resolved into a plain one (or the plain one alone).
    int samples = 0;
    int width = 0;
    int height = 0;
    // Compared with the window's own counter in EnsureTarget. The start value differs from any
    // counter that begins low, and resolveFbo being 0 forces the first build in any case.
    uint32_t sizeVersion = 0xFFFFFFFFu;
    // These three stay 0 when samples is 0. Render takes a nonzero msaaFbo as the sign that it has
    // to draw there and resolve afterwards.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;

    // The three structs below hold the uniform locations of these programs. Init fills them by
    // position, not by name, so a field added or moved here needs the same change in the list
    // there; the compiler would not notice two ints changing places.
    detail::GpuProgram meshProgram, quadProgram, overlayProgram;
    struct {
        int viewProjection, vertexColors, cameraPosition, sunDirection, sunLight, skyLight, groundLight,
            fogColor, fog, lit, flat, textured, texture;
    } mesh{};
    struct {
        int viewProjection, cameraRight, cameraUp, horizontal, sprite, texture, cameraPosition, fogColor, fog;
    } quad{};
    struct {
        int frameSize, texture, premultiplied;
    } over{};

    // Shared by all meshes: the vertex array of each mesh points its instance attributes at this
    // buffer. Its name must therefore stay the same while those arrays are in use; just its
    // contents are replaced.
    GLuint meshInstanceVbo = 0;
    GLuint quadVao = 0, quadCornerVbo = 0, quadInstanceVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    // How many quads the overlay index buffer covers at present. DrawOverlay raises it when a
    // frame needs more and does not shrink it.
    int overlayIndexQuads = 0;
    GLuint whiteTexture = 0;

    std::shared_ptr<RenderMesh> chipMesh;
    Material chipMaterial;

    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<Batch> batches;
    std::vector<MeshInstance> meshInstances;
    std::vector<QuadInstance> quadInstances;
    // Depth and particle index, refilled by AddQuadBatch for each particle system.
    std::vector<std::pair<float, int>> particleOrder;
    std::vector<uint32_t> overlayIndices;
    QuadBatch overlay;

    // The current camera.
    Matrix4x4 viewProjection{1.0f};
    // RenderCamera writes this and the fields below before Collect. Culling, depth sorting, trail
    // angles and the uniforms all read them, so they must belong to one and the same camera.
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};
    Frustum frustum{};

    State() : overlay(1024) {}
    // Runs after the body of ~Renderer, which leaves the frame target to this destructor.
    ~State() { DestroyTarget(); }

    bool Init(std::string* aError);
    void DestroyTarget();
    bool EnsureTarget(std::string* aError);
    void EnsureMesh(const RenderMesh& aMesh);
    GLuint EnsureTexture(const Texture* aTexture);
    void Upload(GLuint aVbo, const void* aData, size_t aBytes);

    void RenderCamera(const Camera& aCamera);
    void Collect(uint32_t aMask);
    void AddMeshBatches(const DrawItem& aItem, bool aJoinPrevious);
    void AddQuadBatch(const DrawItem& aItem);
    void AddTrailBatch(const DrawItem& aItem);
    void AddShadowBatch(uint32_t aMask);
    // Makes the quads added since aFirst one batch; returns how many there were.
    int CloseQuadBatch(int aFirst, BlendMode aBlend, bool aHorizontal, int aSprite, const Texture* aTexture);
    void SetFrameUniforms();
    void DrawBatch(const Batch& aBatch);
    void DrawOverlay();
};

// Builds what does not depend on the scene: programs, shared buffers, vertex arrays, the chip mesh
// and the fixed GL state. It needs a current context and the window and settings already stored in
// the state. On failure it returns false with part of this in place, and Create then drops the
// renderer.
bool Renderer::State::Init(std::string* aError) {
    using namespace detail::shaders;
    if (!meshProgram.Build("mesh", kMeshVertex, kMeshFragment, aError)) return false;
    if (!quadProgram.Build("quad", kQuadVertex, kQuadFragment, aError)) return false;
    if (!overlayProgram.Build("overlay", kOverlayVertex, kOverlayFragment, aError)) return false;

    const detail::GpuProgram& m = meshProgram;
    mesh = {m.Uniform("uViewProjection"),
            m.Uniform("uVertexColors"),
            m.Uniform("uCameraPosition"),
            m.Uniform("uSunDirection"),
            m.Uniform("uSunLight"),
            m.Uniform("uSkyLight"),
            m.Uniform("uGroundLight"),
            m.Uniform("uFogColor"),
            m.Uniform("uFog"),
            m.Uniform("uLit"),
            m.Uniform("uFlat"),
            m.Uniform("uTextured"),
            m.Uniform("uTexture")};
    const detail::GpuProgram& q = quadProgram;
    quad = {q.Uniform("uViewProjection"), q.Uniform("uCameraRight"), q.Uniform("uCameraUp"),
            q.Uniform("uHorizontal"),     q.Uniform("uSprite"),      q.Uniform("uTexture"),
            q.Uniform("uCameraPosition"), q.Uniform("uFogColor"),    q.Uniform("uFog")};
    const detail::GpuProgram& o = overlayProgram;
    over = {o.Uniform("uFrameSize"), o.Uniform("uTexture"), o.Uniform("uPremultiplied")};

    glGenBuffers(1, &meshInstanceVbo);

    // Quads: four corners of a unit square (a strip), instance data bound per batch.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    // The vertex array records the attribute layout and which buffer each attribute reads.
    // DrawBatch later just binds it and refills quadInstanceVbo, and the pointers set here remain
    // valid because the buffer name does not change.
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadCornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &quadInstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstanceVbo);
    const GLsizei quadStride = sizeof(QuadInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, quadStride, nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, quadStride, reinterpret_cast<const void*>(16));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, quadStride, reinterpret_cast<const void*>(24));
    // A divisor of 1 moves these attributes on once per instance, while the corner at location 0
    // keeps moving per vertex. Four corners are thus combined with one QuadInstance.
    for (GLuint loc = 1; loc <= 3; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }

    glGenVertexArrays(1, &overlayVao);
    glBindVertexArray(overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glGenBuffers(1, &overlayIbo);
    // The element buffer binding is part of the vertex array, so this one comes back whenever
    // overlayVao is bound. Unbinding the array on the next line keeps later index buffer binds
    // from changing it. The attribute pointers are left to DrawOverlay.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    chipMesh = MakeUnitCube();
    chipMaterial.lit = true;
    chipMaterial.shading = ShadingMode::Flat;
    // MakeUnitCube supplies no vertex colours; a chip gets its colour from its instance.
    chipMaterial.vertexColors = false;

    // The capacities are just reserved, and the vectors grow beyond them when a scene needs it.
    // The minimum of 16 also catches zero and negative settings, which would turn into huge
    // numbers in the cast to size_t.
    const size_t instances = static_cast<size_t>(std::max(16, settings.instanceCapacity));
    const size_t quads = static_cast<size_t>(std::max(16, settings.quadCapacity));
    cameras.reserve(16);
    opaque.reserve(instances);
    transparent.reserve(instances);
    batches.reserve(instances);
    meshInstances.reserve(instances);
    quadInstances.reserve(quads);
    particleOrder.reserve(quads);

    // No other method here sets these five states again. Code that changes them in the same
    // context has to put them back, or faces are culled the wrong way round and pixel rows are
    // read with the wrong padding.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The wish is capped by what the driver offers: 8 samples with a limit of 4 give 4, while 1, 0
    // or less give 0. A limit of 1 would leave 1 here, which the next line makes 0 as well, so
    // that 0 is the one value for a frame without multisampling.
    samples = settings.msaaSamples > 1
                  ? std::min(settings.msaaSamples, std::max(1, static_cast<int>(maxSamples)))
                  : 0;
    if (samples == 1) samples = 0;
    return EnsureTarget(aError);
}

// Handles that were not created are 0, and GL ignores those in its delete calls, so this works for
// a half-built target too. The handles are zeroed so that EnsureTarget sees there is no target.
void Renderer::State::DestroyTarget() {
    if (detail::GpuGeneration() == 0) return;
    const GLuint fbos[2] = {msaaFbo, resolveFbo};
    const GLuint rbs[4] = {msaaColor, msaaDepth, resolveColor, resolveDepth};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = resolveDepth = 0;
}

// Gives back the present target while the window's size version stands still, which makes it cheap
// enough for Render to call every frame. Otherwise the old target is dropped and a new one is
// built in the new size. It changes the framebuffer binding when it builds, so a caller has to
// bind what it needs afterwards.
bool Renderer::State::EnsureTarget(std::string* aError) {
    if (sizeVersion == window->sizeVersion() && resolveFbo) return true;
    DestroyTarget();
    sizeVersion = window->sizeVersion();
    // A window can report a size of zero, and an attachment without any area would leave the
    // framebuffer incomplete.
    width = std::max(1, window->frameWidth());
    height = std::max(1, window->frameHeight());

    auto makeRenderbuffer = [this](GLenum aFormat, int aSamples) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (aSamples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, aSamples, aFormat, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, aFormat, width, height);
        }
        return rb;
    };
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    resolveColor = makeRenderbuffer(GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    // Depth is needed here just when the scene is drawn straight into this framebuffer. With
    // multisampling it receives nothing but the resolved colour.
    if (samples == 0) {
        resolveDepth = makeRenderbuffer(GL_DEPTH24_STENCIL8, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 0) {
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        // Colour and depth must have the same sample count for the framebuffer to be complete.
        // Size and colour format equal those of resolveColor, as the resolving blit in Render
        // expects.
        msaaColor = makeRenderbuffer(GL_RGBA8, samples);
        msaaDepth = makeRenderbuffer(GL_DEPTH24_STENCIL8, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        const std::string message = "Renderer: the " + std::to_string(width) + " x " +
                                    std::to_string(height) + " frame buffer is incomplete (status 0x" +
                                    std::to_string(status) +
                                    "); try without multisampling (RendererSettings::msaaSamples = 0).";
        log::Error(message);
        if (aError) *aError = message;
        return false;
    }
    return true;
}

// Works in two steps. Vertex array and buffers are made once per GPU generation, and the packed
// data is uploaded whenever the mesh's version differs from the one last sent. A mesh that did not
// change costs two comparisons. The early return leaves the vertex array unbound, so DrawBatch
// binds it itself.
void Renderer::State::EnsureMesh(const RenderMesh& aMesh) {
    detail::GpuMesh& gpu = aMesh.gpu();
    const unsigned generation = detail::GpuGeneration();
    if (gpu.generation != generation) {
        // Names from another generation mean nothing in this one, so they are forgotten and not
        // deleted.
        gpu = {};
        gpu.generation = generation;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const GLsizei stride = sizeof(detail::PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(detail::PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(detail::PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(detail::PackedVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(detail::PackedVertex, uv)));
        // Instance data: every batch is uploaded to the start of the stream buffer, so these pointers never
        // change (a changing layout makes some drivers rebuild their vertex fetch on every draw).
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceVbo);
        const GLsizei instanceStride = sizeof(MeshInstance);
        // A matrix attribute takes one location per column: 4 to 7 for the model matrix, 16 bytes
        // apart, and 8 to 10 for the normal matrix, 12 bytes apart from byte 64. Location 5 reads
        // from byte 16 and location 9 from byte 76.
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, instanceStride,
                                  reinterpret_cast<const void*>(c * 16));
        }
        for (GLuint c = 0; c < 3; ++c) {
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, instanceStride,
                                  reinterpret_cast<const void*>(64 + c * 12));
        }
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, instanceStride, reinterpret_cast<const void*>(100));
        for (GLuint loc = 4; loc <= 11; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    }
    if (gpu.version == aMesh.version()) return;
    // Binding the vertex array also brings back its index buffer, which the
    // GL_ELEMENT_ARRAY_BUFFER uploads below write to.
    glBindVertexArray(gpu.vao);
    const auto& vertices = aMesh.packedVertices();
    const auto& indices = aMesh.packedIndices();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Storage is kept while the data fits. A mesh of 100 vertices that shrinks to 60 is written
    // into the old buffer and the capacity stays 100; growing to 120 allocates anew. Stale data
    // behind the new end does no harm, as the draw call goes by the mesh's index count.
    if (vertices.size() > gpu.vertexCapacity || gpu.vertexCapacity == 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(detail::PackedVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        gpu.vertexCapacity = static_cast<unsigned>(vertices.size());
    } else if (!vertices.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices.size() * sizeof(detail::PackedVertex)),
                        vertices.data());
    }
    if (indices.size() > gpu.indexCapacity || gpu.indexCapacity == 0) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gpu.indexCapacity = static_cast<unsigned>(indices.size());
    } else if (!indices.empty()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());
    }
    gpu.version = aMesh.version();
}

GLuint Renderer::State::EnsureTexture(const Texture* aTexture) {
    if (!aTexture) return whiteTexture;
    detail::GpuTexture& gpu = aTexture->gpu();
    const unsigned generation = detail::GpuGeneration();
    // The same scheme as in EnsureMesh: the generation tells whether the GL name is still usable,
    // the version whether the pixels are up to date.
    if (gpu.generation != generation) {
        gpu = {};
        gpu.generation = generation;
        glGenTextures(1, &gpu.name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (gpu.version != aTexture->version()) {
        const int w = aTexture->width();
        const int h = aTexture->height();
        // Allocates the storage without data, since the rows are then sent one by one in reverse.
        // With a height of 4, source row 0 lands in texture row 3 and source row 3 in texture row
        // 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Rows arrive top first; texture coordinates count from the bottom.
        const uint8_t* pixels = aTexture->pixels().data();
        for (int y = 0; y < h; ++y) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - 1 - y, w, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
        }
        // Just level 0 is uploaded. The minifying filter must therefore be one without mipmaps, as
        // GL's default would treat the texture as incomplete.
        const GLint filter = aTexture->settings().filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = aTexture->settings().wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.version = aTexture->version();
    }
    return gpu.name;
}

// Leaves aVbo bound to GL_ARRAY_BUFFER, which DrawOverlay counts on when it sets its attribute
// pointers right after the call.
void Renderer::State::Upload(GLuint aVbo, const void* aData, size_t aBytes) {
    glBindBuffer(GL_ARRAY_BUFFER, aVbo);
    // Fresh storage of just this size: the driver need not wait for earlier draws still reading the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(aBytes), aData, GL_STREAM_DRAW);
}

// Fills the two item lists for the current camera from the registry. Position, forward axis and
// frustum have to be set first. The counters in stats add up over the cameras of a frame, so an
// object seen by two cameras counts twice.
void Renderer::State::Collect(uint32_t aMask) {
    opaque.clear();
    transparent.clear();
    // Measures along the view direction, not in a straight line. From a camera at the origin
    // looking along +Z, a box centred at (3, 0, 10) has depth 10. Everything in a plane facing the
    // camera thus gets the same depth.
    auto depthOf = [this](const Aabb& aBox) {
        return glm::dot(aBox.Center() - cameraPosition, cameraForward);
    };

    for (const MeshRenderer* r : RenderRegistry::Current().meshRenderers.items()) {
        const RenderMesh* m = r->mesh().get();
        const Material* material = r->material().get();
        // Items with nothing to draw or on a layer this camera leaves out are passed over without
        // counting as culled.
        if (!m || m->empty() || !material || !InMask(aMask, *r)) continue;
        const Aabb bounds = r->worldBounds();
        if (!frustum.Intersects(bounds)) {
            ++stats.culledObjects;
            continue;
        }
        ++stats.visibleObjects;
        DrawItem item{};
        item.kind = ItemKind::Mesh;
        item.renderer = r;
        item.mesh = m;
        item.material = material;
        item.color = material->color * r->color();
        item.blend = material->blend;
        // A material meant to be opaque still has to blend once the combined colour is
        // see-through, for example a material alpha of 1 times a renderer alpha of 0.5. The margin
        // below 1 keeps rounding from moving solid objects into the sorted list.
        if (item.blend == BlendMode::Opaque && item.color.a < 0.999f) item.blend = BlendMode::Transparent;
        item.sortingOrder = material->sortingOrder;
        item.serial = r->serial();
        if (item.blend == BlendMode::Opaque) {
            // Sorting by this number puts items with the same material side by side, and within
            // those the ones with the same mesh. Material 2 with mesh 7 gives 0x0000000200000007.
            // Batches can be joined just between neighbours, so this order decides how many draw
            // calls remain.
            item.key = (uint64_t(material->id()) << 32) | m->id();
            opaque.push_back(item);
        } else {
            item.depth = depthOf(bounds);
            transparent.push_back(item);
        }
    }

    for (const ParticleSystem* p : RenderRegistry::Current().particleSystems.items()) {
        if (p->particleCount() == 0 || !InMask(aMask, *p)) continue;
        const Aabb bounds = p->ComputeWorldBounds();
        if (!frustum.Intersects(bounds)) {
            ++stats.culledObjects;
            continue;
        }
        ++stats.visibleObjects;
        const ParticleSettings& s = p->settings();
        DrawItem item{};
        item.particles = p;
        item.blend = s.blend;
        item.sortingOrder = s.sortingOrder;
        item.serial = p->serial();
        item.depth = depthOf(bounds);
        if (s.renderMode == ParticleRenderMode::Chip || s.renderMode == ParticleRenderMode::Mesh) {
            item.kind = ItemKind::ParticleMeshes;
            // A system set to Mesh but without one falls back to the chip cube. Both modes share
            // chipMaterial, so the material of a particle mesh is not chosen per system.
            item.mesh = s.renderMode == ParticleRenderMode::Mesh && s.mesh ? s.mesh.get() : chipMesh.get();
            item.material = &chipMaterial;
            if (item.mesh->empty()) continue;
            item.key = (uint64_t(chipMaterial.id()) << 32) | item.mesh->id();
            (item.blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
        } else {
            item.kind = ItemKind::ParticleQuads;
            // Quads go into the depth-sorted list whatever their blend mode is.
            transparent.push_back(item);
        }
    }

    for (const TrailRenderer* t : RenderRegistry::Current().trailRenderers.items()) {
        if (t->pointCount() == 0 || !InMask(aMask, *t)) continue;
        const Aabb bounds = t->ComputeWorldBounds();
        if (!frustum.Intersects(bounds)) {
            ++stats.culledObjects;
            continue;
        }
        ++stats.visibleObjects;
        DrawItem item{};
        item.kind = ItemKind::Trail;
        item.trail = t;
        // Trails have no opaque form here: they are put into the sorted list and blended by their
        // alpha.
        item.blend = t->blend == BlendMode::Opaque ? BlendMode::Transparent : t->blend;
        item.sortingOrder = t->sortingOrder;
        item.serial = t->serial();
        item.depth = depthOf(bounds);
        transparent.push_back(item);
    }

    // std::sort does not keep equal elements in order. The serial settles ties, so the order does
    // not depend on the registry's list, which Remove reshuffles.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.serial < b.serial;
    });
}

// Appends the item's instances to meshInstances and covers them with a batch: one instance for a
// mesh, one per particle of sufficient size for a system. With aJoinPrevious the last batch is
// extended if it draws the same thing. Two crates sharing mesh and material give first 0, count 1,
// and then an instance at 1; as 0 + 1 equals 1, the batch grows to count 2 and one draw call does
// for both.
void Renderer::State::AddMeshBatches(const DrawItem& aItem, bool aJoinPrevious) {
    const int first = static_cast<int>(meshInstances.size());
    if (aItem.kind == ItemKind::Mesh) {
        const Matrix4x4& model = aItem.renderer->transform()->localToWorldMatrix();
        Color c = aItem.color;
        if (aItem.blend == BlendMode::Premultiplied) c = Premultiply(c);
        meshInstances.emplace_back();
        WriteInstance(meshInstances.back(), model, NormalMatrix(model), c);
    } else {
        const ParticleSystem& p = *aItem.particles;
        const Vector3 shape = p.settings().chipSize;
        for (const Particle& particle : p.particles()) {
            const float size = p.ParticleSize(particle);
            // Leaves out particles too small to see, and keeps size away from zero before the
            // scale is used as a divisor below.
            if (size < 1e-5f) continue;
            const Quaternion spin = glm::angleAxis(particle.rotation, particle.spinAxis);
            const glm::mat3 r = glm::mat3_cast(spin);
            const Vector3 scale = shape * size;
            Matrix4x4 model(r);
            // Scaling the columns of the rotation is the same as multiplying it by a scale matrix
            // on the right, so the chip is scaled along its own axes before it is turned.
            model[0] *= scale.x;
            model[1] *= scale.y;
            model[2] *= scale.z;
            model[3] = Vector4(p.ParticleWorldPosition(particle), 1.0f);
            // For a rotation with scale, the inverse transpose is the same rotation with its
            // columns divided by the scale. A chip stretched to 2 along x has that column doubled
            // in the model and halved here. This saves the general inverse of NormalMatrix for
            // each particle.
            glm::mat3 normal = r;
            normal[0] /= scale.x;
            normal[1] /= scale.y;
            normal[2] /= scale.z;
            meshInstances.emplace_back();
            WriteInstance(meshInstances.back(), model, normal, p.ParticleColor(particle));
        }
    }
    const int count = static_cast<int>(meshInstances.size()) - first;
    // An empty batch must not be stored, because DrawBatch takes the address of the element at
    // first, which might not exist.
    if (count == 0) return;
    stats.particles += aItem.kind == ItemKind::Mesh ? 0 : count;
    // The last condition makes sure the new instances follow directly on those of the batch, since
    // a batch can describe just one unbroken range.
    if (aJoinPrevious && !batches.empty() && batches.back().kind == BatchKind::Meshes &&
        batches.back().mesh == aItem.mesh && batches.back().material == aItem.material &&
        batches.back().blend == aItem.blend && batches.back().first + batches.back().count == first) {
        batches.back().count += count;
        return;
    }
    Batch b{};
    b.kind = BatchKind::Meshes;
    b.blend = aItem.blend;
    b.mesh = aItem.mesh;
    b.material = aItem.material;
    b.doubleSided = aItem.material->doubleSided;
    b.fog = aItem.material->fog;
    b.first = first;
    b.count = count;
    batches.push_back(b);
}

// Writes one quad instance per particle with a size above zero, all with the same blend mode,
// sprite and texture, so a system costs one draw call. Quads of different systems are not mixed by
// depth; Collect orders the systems as wholes.
void Renderer::State::AddQuadBatch(const DrawItem& aItem) {
    const ParticleSystem& p = *aItem.particles;
    const ParticleSettings& s = p.settings();
    const std::span<const Particle> particles = p.particles();
    // Blended quads are drawn far to near within their system too.
    particleOrder.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const float depth = glm::dot(p.ParticleWorldPosition(particles[i]) - cameraPosition, cameraForward);
        particleOrder.emplace_back(depth, static_cast<int>(i));
    }
    // The order matters where a quad covers part of what lies behind it. Additive quads sum up to
    // the same result in any order and keep the order of the particle list. The index breaks ties
    // so that equal depths do not flicker.
    if (s.blend == BlendMode::Transparent || s.blend == BlendMode::Premultiplied) {
        std::sort(particleOrder.begin(), particleOrder.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    }
    const int first = static_cast<int>(quadInstances.size());
    for (const auto& entry : particleOrder) {
        const Particle& particle = particles[static_cast<size_t>(entry.second)];
        const float size = p.ParticleSize(particle);
        if (size <= 0.0f) continue;
        Color c = p.ParticleColor(particle);
        if (s.blend == BlendMode::Premultiplied) c = Premultiply(c);
        const Vector3 w = p.ParticleWorldPosition(particle);
        // The corner coordinates run from -0.5 to 0.5, so these are full widths and heights, not
        // half ones.
        quadInstances.push_back({{w.x, w.y, w.z, particle.rotation},
                                 {size * s.quadAspect.x, size * s.quadAspect.y},
                                 {c.r, c.g, c.b, c.a}});
    }
    stats.particles += CloseQuadBatch(first, s.blend, s.renderMode == ParticleRenderMode::Horizontal,
                                      static_cast<int>(s.sprite),
                                      s.sprite == ParticleSprite::Texture ? s.texture.get() : nullptr);
}

// Needs at least one point, which Collect ensures by passing over empty trails. The segments are
// written from the oldest to the newest, and the one from the last point to the object closes the
// trail.
void Renderer::State::AddTrailBatch(const DrawItem& aItem) {
    const TrailRenderer& t = *aItem.trail;
    const int count = t.pointCount();
    const int first = static_cast<int>(quadInstances.size());
    // One camera-facing rectangle per segment, from the oldest point to the object, each as wide and as
    // coloured as the trail is at the segment's middle; half a width of overlap hides the joints.
    Vector3 from = t.PointPosition(0);
    float fromAge = t.PointAge01(0);
    // Runs one step beyond the points: at i == count the end is the head, with age 0. A trail with
    // a single point therefore still gets one segment.
    for (int i = 1; i <= count; ++i) {
        const bool head = i == count;
        const Vector3 to = head ? t.HeadPosition() : t.PointPosition(i);
        const float toAge = head ? 0.0f : t.PointAge01(i);
        const Vector3 along = to - from;
        const float length = glm::length(along);
        if (length > 1e-5f) {
            // Age 0 is the object's end and takes the start values, age 1 the end values. With
            // widths from 0.4 to 0 and ages 0.5 and 0.3 at the ends of a segment, the middle has
            // age 0.4 and a width of 0.24. A segment 1 long is then drawn 1.12 long, 0.06 more at
            // either end.
            const float age = 0.5f * (fromAge + toAge);
            const float width = t.startWidth + (t.endWidth - t.startWidth) * age;
            Color c{t.startColor.r + (t.endColor.r - t.startColor.r) * age,
                    t.startColor.g + (t.endColor.g - t.startColor.g) * age,
                    t.startColor.b + (t.endColor.b - t.startColor.b) * age,
                    t.startColor.a + (t.endColor.a - t.startColor.a) * age};
            if (aItem.blend == BlendMode::Premultiplied) c = Premultiply(c);
            if (width > 0.0f && c.a > 0.0f) {
                // The direction of the segment as the camera sees it, in radians: 0 along the
                // camera's right, a quarter turn along its up. The quad turned by this angle
                // follows the trail on screen.
                const float angle = std::atan2(glm::dot(along, cameraUp), glm::dot(along, cameraRight));
                const Vector3 mid = (from + to) * 0.5f;
                quadInstances.push_back(
                    {{mid.x, mid.y, mid.z, angle}, {length + width * 0.5f, width}, {c.r, c.g, c.b, c.a}});
            }
        }
        // Moves on even if the segment was too short or invisible, so that the next one starts
        // where this one ended.
        from = to;
        fromAge = toAge;
    }
    // The count is not used: trail segments do not go into stats.particles, though DrawBatch does
    // count them as instances.
    CloseQuadBatch(first, aItem.blend, false, kSpriteRectangle, nullptr);
}

// Gathers all visible shadows into a single batch. They need no sorting among themselves: black
// quads that overlap darken the floor by the product of their remaining light, which is the same
// in either order.
void Renderer::State::AddShadowBatch(uint32_t aMask) {
    const int first = static_cast<int>(quadInstances.size());
    for (const BlobShadow* shadow : RenderRegistry::Current().blobShadows.items()) {
        if (!InMask(aMask, *shadow)) continue;
        const Vector3 c = shadow->ShadowCenter();
        const float r = shadow->EffectiveRadius();
        // The test uses a sphere around the centre. A radius of zero or less means there is no
        // shadow to draw.
        if (r <= 0.0f || !frustum.Intersects(c, r)) continue;
        const float a = shadow->EffectiveAlpha();
        quadInstances.push_back({{c.x, c.y, c.z, 0.0f}, {r * 2.0f, r * 2.0f}, {0.0f, 0.0f, 0.0f, a}});
    }
    stats.blobShadows += CloseQuadBatch(first, BlendMode::Transparent, true, kSpriteBlobShadow, nullptr);
}

// aFirst must be the size of quadInstances before the caller added its quads. If nothing was
// added, no batch is made and 0 comes back, so callers need not check for it. Quads are drawn from
// both sides and with fog.
int Renderer::State::CloseQuadBatch(int aFirst, BlendMode aBlend, bool aHorizontal, int aSprite,
                                    const Texture* aTexture) {
    const int count = static_cast<int>(quadInstances.size()) - aFirst;
    if (count == 0) return 0;
    Batch b{};
    b.kind = BatchKind::Quads;
    b.blend = aBlend;
    b.horizontal = aHorizontal;
    b.sprite = aSprite;
    b.texture = aTexture;
    b.fog = true;
    b.doubleSided = true;
    b.first = aFirst;
    b.count = count;
    batches.push_back(b);
    return count;
}

// Sets what stays the same for all batches of one camera. Uniform values stay with their program
// when another one is used, so DrawBatch can switch between the two and set just the values that
// differ per batch. It runs again for each camera because the matrices change.
void Renderer::State::SetFrameUniforms() {
    const RenderSettings& rs = RenderSettings::Current();
    const Vector3 sun = LinearLight(rs.sunColor, rs.sunIntensity);
    const Vector3 sky = LinearLight(rs.skyColor, rs.ambientIntensity);
    const Vector3 ground = LinearLight(rs.groundColor, rs.ambientIntensity);
    // Scaled to unit length here, so a direction set by hand need not have it. A zero vector has
    // no direction and would give invalid numbers.
    const Vector3 sunDirection = glm::normalize(rs.sunDirection);

    meshProgram.Use();
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(mesh.cameraPosition, 1, &cameraPosition[0]);
    glUniform3fv(mesh.sunDirection, 1, &sunDirection[0]);
    glUniform3fv(mesh.sunLight, 1, &sun[0]);
    glUniform3fv(mesh.skyLight, 1, &sky[0]);
    glUniform3fv(mesh.groundLight, 1, &ground[0]);
    // The fog colour is passed as it is, without LinearLight, unlike the three lights above.
    glUniform3f(mesh.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    // Sampler 0 stands for texture unit 0, the unit DrawBatch makes active before it binds a
    // texture.
    glUniform1i(mesh.texture, 0);

    quadProgram.Use();
    glUniformMatrix4fv(quad.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(quad.cameraRight, 1, &cameraRight[0]);
    glUniform3fv(quad.cameraUp, 1, &cameraUp[0]);
    glUniform3fv(quad.cameraPosition, 1, &cameraPosition[0]);
    glUniform3f(quad.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform1i(quad.texture, 0);
}

// Draws one batch and sets all the state that varies between batches, so it does not depend on
// what the batch before left behind. SetFrameUniforms must have run for this camera.
void Renderer::State::DrawBatch(const Batch& aBatch) {
    const RenderSettings& rs = RenderSettings::Current();
    const float fogOn = rs.fog && aBatch.fog ? 1.0f : 0.0f;
    // The inverse of the fog's depth, so the shader is given a factor and need not divide. The
    // defaults 30 and 90 give 1/60. The lower limit covers a start and end that are equal or
    // swapped.
    const float fogScale = 1.0f / std::max(1e-3f, rs.fogEnd - rs.fogStart);
    SetBlend(aBatch.blend);
    if (aBatch.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    ++stats.drawCalls;
    if (aBatch.kind == BatchKind::Meshes) {
        const RenderMesh& m = *aBatch.mesh;
        const Material& material = *aBatch.material;
        meshProgram.Use();
        glUniform1f(mesh.vertexColors, material.vertexColors ? 1.0f : 0.0f);
        glUniform1i(mesh.lit, material.lit ? 1 : 0);
        glUniform1i(mesh.flat, material.shading == ShadingMode::Flat ? 1 : 0);
        glUniform1i(mesh.textured, material.texture ? 1 : 0);
        glUniform3f(mesh.fog, rs.fogStart, fogScale, fogOn);
        glActiveTexture(GL_TEXTURE0);
        EnsureTexture(material.texture.get());
        // May create or refill the mesh's buffers and changes bindings while doing so, so it has
        // to come before the vertex array is bound for the draw.
        EnsureMesh(m);
        glBindVertexArray(m.gpu().vao);
        // Each batch replaces the contents of the shared instance buffer, starting at byte 0 where
        // the attribute pointers look. Upload and draw must therefore stay together as a pair for
        // each batch.
        Upload(meshInstanceVbo, &meshInstances[static_cast<size_t>(aBatch.first)],
               static_cast<size_t>(aBatch.count) * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m.indexCount()), GL_UNSIGNED_INT, nullptr,
                                aBatch.count);
        stats.instances += aBatch.count;
        stats.triangles += static_cast<int64_t>(m.triangleCount()) * aBatch.count;
        return;
    }
    quadProgram.Use();
    glUniform1i(quad.horizontal, aBatch.horizontal ? 1 : 0);
    glUniform1i(quad.sprite, aBatch.sprite);
    glUniform3f(quad.fog, rs.fogStart, fogScale, fogOn);
    glActiveTexture(GL_TEXTURE0);
    EnsureTexture(aBatch.texture);
    glBindVertexArray(quadVao);
    Upload(quadInstanceVbo, &quadInstances[static_cast<size_t>(aBatch.first)],
           static_cast<size_t>(aBatch.count) * sizeof(QuadInstance));
    if (aBatch.sprite == kSpriteBlobShadow) {
        // Just above the floor it lies on, without fighting it for depth.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the quad slightly towards the viewer in depth. The offset is
        // switched off again after the draw, since it would otherwise shift later batches as well.
        glPolygonOffset(-1.0f, -4.0f);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, aBatch.count);
    if (aBatch.sprite == kSpriteBlobShadow) glDisable(GL_POLYGON_OFFSET_FILL);
    stats.instances += aBatch.count;
    stats.triangles += 2 * aBatch.count;
}

// Draws the scene as one camera sees it into its part of the frame. Culling, batching and drawing
// all happen before the next camera starts, because the lists and the camera fields are shared.
void Renderer::State::RenderCamera(const Camera& aCamera) {
    const ViewportRect& r = aCamera.rect();
    // Rounds the edges and not the width, so neighbouring views meet without a gap or overlap. In
    // a frame 101 wide, a left half ends at lround(50.5) = 51 and a right half starts at 51.
    // Clamping keeps a rectangle that reaches beyond the frame inside it, and one with no area
    // left is skipped.
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x * static_cast<float>(width))), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y * static_cast<float>(height))), 0, height);
    const int x1 =
        std::clamp(static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(width))), 0, width);
    const int y1 =
        std::clamp(static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(height))), 0, height);
    if (x1 <= x0 || y1 <= y0) return;
    ++stats.cameras;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport but respects the scissor, so without it a camera with a small
    // view would wipe the whole frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // Clearing depth has no effect while depth writes are off, as they are after a blended draw.
    glDepthMask(GL_TRUE);
    if (aCamera.clearFlags() == CameraClearFlags::SolidColor) {
        const Color& c = aCamera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (aCamera.clearFlags() == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const Transform* t = aCamera.transform();
    const Quaternion rotation = t->rotation();
    cameraPosition = t->position();
    cameraForward = rotation * axes::kForward;
    cameraRight = rotation * axes::kRight;
    cameraUp = rotation * axes::kUp;
    viewProjection = aCamera.projectionMatrix() * aCamera.worldToCameraMatrix();
    // Taken from the same matrix the shaders get, so culling agrees with what ends up on screen.
    frustum = Frustum::FromMatrix(viewProjection);

    Collect(aCamera.cullingMask());
    // The batches hold indices into the two instance vectors, so all three have to be emptied
    // together.
    batches.clear();
    meshInstances.clear();
    quadInstances.clear();
    for (size_t i = 0; i < opaque.size(); ++i)
        AddMeshBatches(opaque[i], true);
    // Shadows come after the opaque objects, whose depth they are tested against, and before the
    // blended ones, which are then drawn over them.
    AddShadowBatch(aCamera.cullingMask());
    for (const DrawItem& item : transparent) {
        if (item.kind == ItemKind::ParticleQuads) {
            AddQuadBatch(item);
        } else if (item.kind == ItemKind::Trail) {
            AddTrailBatch(item);
        } else {
            // Blended meshes start a batch of their own for each item, leaving the far-to-near
            // order of the list as the order of the draw calls.
            AddMeshBatches(item, false);
        }
    }
    // The camera's area has been cleared by now, so a camera that sees nothing still shows its
    // background.
    if (batches.empty()) return;

    SetFrameUniforms();
    glEnable(GL_DEPTH_TEST);
    for (const Batch& b : batches)
        DrawBatch(b);
    // Turns depth writes back on and blending off, so the next pass starts from a known state.
    SetBlend(BlendMode::Opaque);
    glBindVertexArray(0);
}

// Draws the queued 2D quads over the whole frame, with no depth test and after all cameras.
// Vertices are uploaded every time, while the index buffer is reused, since its contents depend on
// nothing but the number of quads.
void Renderer::State::DrawOverlay() {
    const int quads = overlay.quadCount();
    if (quads == 0) return;
    if (quads > overlayIndexQuads) {
        // At least doubles, so a slowly growing overlay does not rebuild the buffer each frame: 10
        // quads give room for 10, and 12 in the next frame give room for 20.
        overlayIndexQuads = std::max(quads, overlayIndexQuads * 2);
        overlayIndices.resize(static_cast<size_t>(overlayIndexQuads) * 6);
        for (uint32_t q = 0; q < static_cast<uint32_t>(overlayIndexQuads); ++q) {
            // Corners run counter-clockwise on screen; culling is off for the overlay anyway.
            const uint32_t b = q * 4;
            // Two triangles sharing the diagonal from the first to the third corner. Quad 1 gives
            // 4, 5, 6 and 4, 6, 7.
            const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&overlayIndices[q * 6], six, sizeof(six));
        }
        // The vertex array has to be bound first, as the upload goes to whichever index buffer
        // belongs to the bound array.
        glBindVertexArray(overlayVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlayIndices.size() * sizeof(uint32_t)), overlayIndices.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(overlayVao);
    const auto& vertices = overlay.vertices();
    Upload(overlayVbo, vertices.data(), vertices.size() * sizeof(QuadBatch::Vertex));
    const GLsizei stride = sizeof(QuadBatch::Vertex);
    // An attribute pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // which is overlayVbo after the Upload above.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadBatch::Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadBatch::Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadBatch::Vertex, color)));

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    overlayProgram.Use();
    glUniform2f(over.frameSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(over.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // A run is a stretch of neighbouring quads with one texture. The runs are drawn in the order
    // they were added, so later quads lie on top.
    for (const QuadBatch::Run& run : overlay.runs()) {
        const bool premultiplied = run.texture && run.texture->settings().premultiplied;
        SetBlend(premultiplied ? BlendMode::Premultiplied : BlendMode::Transparent);
        glUniform1i(over.premultiplied, premultiplied ? 1 : 0);
        EnsureTexture(run.texture);
        glBindVertexArray(overlayVao);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(
            GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    SetBlend(BlendMode::Opaque);
    glBindVertexArray(0);
}

Renderer::Renderer(Window& aWindow) : _state(std::make_unique<State>()) {
    _state->window = &aWindow;
}

// The settings must be stored and the context made current before Init, which uses both. On
// failure the error is logged and handed over, null is returned, and Current() stays as it was.
std::unique_ptr<Renderer> Renderer::Create(Window& aWindow, const RendererSettings& aSettings,
                                           std::string* aError) {
    std::unique_ptr<Renderer> r(new Renderer(aWindow));
    r->_state->settings = aSettings;
    aWindow.MakeCurrent();
    std::string error;
    if (!r->_state->Init(&error)) {
        log::Error("Renderer: " + error);
        if (aError) *aError = error;
        return nullptr;
    }
    gCurrent = r.get();
    return r;
}

// Detaches first, because the hook holds a pointer to this renderer and must not fire once it is
// gone. GL objects are deleted just while GpuGeneration() is not 0; the frame target follows in
// ~State.
Renderer::~Renderer() {
    Detach();
    // Destroying an older renderer must not unset a newer one that has taken its place.
    if (gCurrent == this) gCurrent = nullptr;
    State& s = *_state;
    if (detail::GpuGeneration() != 0) {
        const GLuint buffers[5] = {s.meshInstanceVbo, s.quadCornerVbo, s.quadInstanceVbo, s.overlayVbo,
                                   s.overlayIbo};
        glDeleteBuffers(5, buffers);
        const GLuint arrays[2] = {s.quadVao, s.overlayVao};
        glDeleteVertexArrays(2, arrays);
        glDeleteTextures(1, &s.whiteTexture);
    }
}

Renderer* Renderer::Current() {
    return gCurrent;
}

// Draws one complete frame off screen; showing it is left to Present or DrawToWindow. If no target
// can be built, it returns with empty stats and the frame is not counted.
void Renderer::Render() {
    State& s = *_state;
    s.stats = {};
    if (!s.EnsureTarget(nullptr)) return;
    const GLuint drawFbo = s.msaaFbo ? s.msaaFbo : s.resolveFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.width, s.height);
    glDepthMask(GL_TRUE);
    // Clears the whole target to black, so areas that no camera covers do not keep the picture of
    // the last frame.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sorts a copy, because each camera remembers its place in the registry's list and would be
    // wrong about it if that list were reordered.
    s.cameras.clear();
    for (Camera* c : RenderRegistry::Current().cameras.items())
        s.cameras.push_back(c);
    // Cameras with a lower depth draw first, so higher ones end up on top where their areas
    // overlap. Equal depths go by creation order.
    std::sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->serial() < b->serial();
    });
    for (const Camera* c : s.cameras)
        s.RenderCamera(*c);
    s.DrawOverlay();
    // Overlay quads last for one frame: whoever wants to see them again has to add them again
    // before the next Render.
    s.overlay.Clear();

    if (s.msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
        // Copying from a multisampled framebuffer to a plain one averages the samples. Source and
        // destination must have the same size for that, so any scaling waits until DrawToWindow.
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++s.frames;
}

// Does nothing unless the window is in Windowed mode; the frame stays readable through
// CaptureFrame either way.
void Renderer::Present() {
    if (_state->window->mode() != WindowMode::Windowed) return;
    DrawToWindow();
    _state->window->SwapBuffers();
}

// Copies the finished frame into the window's viewport without swapping, so a caller can still
// draw over it before the swap.
void Renderer::DrawToWindow() {
    State& s = *_state;
    Window& w = *s.window;
    if (w.mode() != WindowMode::Windowed || !s.resolveFbo) return;
    const PixelRect& v = w.viewport();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would limit both the clear and the blit. The clear covers the whole window, so
    // the borders around a viewport that does not fill it are black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w.drawableWidth(), w.drawableHeight());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With equal sizes each pixel is copied as it is; filtering is used just when the picture has
    // to be scaled.
    const bool sameSize = v.width == s.width && v.height == s.height;
    glBlitFramebuffer(0, 0, s.width, s.height, v.x, v.y, v.x + v.width, v.y + v.height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Hooks the renderer into the Present phase of the application's frame. Detaching first means that
// a second call moves the hook and does not add another one. The hook captures this, so the
// renderer has to stay at its address while attached.
void Renderer::Attach(Application& aApplication, int aOrder) {
    Detach();
    _state->application = &aApplication;
    _state->hook = aApplication.AddHook(
        FramePhase::Present, [this] { RenderFrame(); }, aOrder);
}

// Can be called at any time, also without a hook or twice in a row, since the stored application
// is reset to null.
void Renderer::Detach() {
    State& s = *_state;
    // Only while that application is still the one running (it may have gone first).
    if (s.application && Application::Current() == s.application) s.application->RemoveHook(s.hook);
    s.application = nullptr;
    s.hook = 0;
}

// Blocks until the GPU has finished all commands given so far, which is useful for timing but
// stalls the frame.
void Renderer::WaitForGpu() const {
    glFinish();
}

// Reads the last rendered frame from the resolved target, so it works without a visible window and
// does not include anything drawn to the window itself. Returns false and leaves aOut alone while
// no frame has been completed.
bool Renderer::CaptureFrame(Image& aOut) const {
    const State& s = *_state;
    if (!s.resolveFbo || s.frames == 0) return false;
    aOut.Resize(s.width, s.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, aOut.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up; images top down.
    const size_t row = static_cast<size_t>(s.width) * 4;
    // Swaps rows from the outside in, up to the middle. With 4 rows, 0 trades with 3 and 1 with 2;
    // with an odd height the middle row stays in place.
    for (int y = 0; y < s.height / 2; ++y) {
        std::swap_ranges(
            aOut.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            aOut.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            aOut.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(s.height - 1 - y) * row));
    }
    return true;
}

bool Renderer::SaveScreenshot(std::string_view aPath, std::string* aError) const {
    Image image;
    if (!CaptureFrame(image)) {
        if (aError) *aError = "No frame has been drawn yet.";
        return false;
    }
    return WritePng(image, aPath, aError);
}

// Quads can be added here at any time before Render, which draws them and then empties the batch.
QuadBatch& Renderer::overlay() {
    return _state->overlay;
}
// The numbers of the latest Render, which resets them at its start. In between they stay readable.
const RenderStats& Renderer::stats() const {
    return _state->stats;
}
const RendererSettings& Renderer::settings() const {
    return _state->settings;
}
// The size of the frame target, not of the window. It follows a change of the window at the next
// Render and is at least 1 after Create.
int Renderer::frameWidth() const {
    return _state->width;
}
int Renderer::frameHeight() const {
    return _state->height;
}
// Counts the frames that were drawn to the end, whether or not they were shown.
int64_t Renderer::frameCount() const {
    return _state->frames;
}
Window& Renderer::window() const {
    return *_state->window;
}

}  // namespace platform
