// What the renderer draws, probed pixel by pixel in small off-screen frames.
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_mesh.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/platform/render/test_scenes.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// Renders 64 by 64 off-screen frames and compares chosen pixels and the renderer's counters with
// values worked out by hand. A test places a camera and some models, calls Frame to draw and read
// back the picture, and probes it with PixelIs. The world and the current RenderSettings are
// shared state read at drawing time, so tests change a component or setting and simply call Frame
// again. Clearing the scene also resets those settings, so changes to them must follow it. A
// second fixture at the end runs whole application frames to count allocations.
class Draws : public RenderTest {
protected:
    // These values must be set in the constructor: the base SetUp reads them while opening the
    // window and creating the renderer, so a change in a test body would come too late.
    Draws() {
        frameWidth = 64;
        frameHeight = 64;
        rendererSettings.msaaSamples = 0;
    }
    void SetUp() override {
        RenderTest::SetUp();
        // Has to follow the base SetUp, which resets the render settings. It also runs when that
        // SetUp skips for want of a GL context, which does no harm as it touches settings only.
        RenderSettings::Current().fog = false;
    }
    // A camera at the origin looking along +Z at upright quads (square frame, 90 degrees: at distance d
    // the frame spans 2d).
    Camera* FrontCamera(const Color& aBackground = Color::Black()) {
        Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1}, aBackground);
        cam->SetFieldOfView(90.0f);
        return cam;
    }
    // The quad is centred on its position. Under FrontCamera one of size s at distance d covers s
    // / (2d) of the frame: size 2 at distance 2 fills the middle half, pixels 16 to 48. The
    // renderer is returned so that tests can go on to change its object, layer or alpha.
    static MeshRenderer* Quad(const char* aName, float aSize, const Vector3& aPosition,
                              std::shared_ptr<Material> aMaterial) {
        return AddModel(aName, UprightQuad(aSize, aSize), std::move(aMaterial), aPosition);
    }
};

::testing::AssertionResult PixelIs(const Image& aImage, int aX, int aY, int aR, int aG, int aB,
                                   int aTolerance = 3) {
    // Alpha takes no part in the comparison. Returning a result instead of asserting here makes a
    // failure point at the calling test's line, and the tolerance absorbs rounding such as 127
    // against 128.
    const Rgba p = PixelAt(aImage, aX, aY);
    if (std::abs(p.r - aR) <= aTolerance && std::abs(p.g - aG) <= aTolerance &&
        std::abs(p.b - aB) <= aTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << aX << ", " << aY << ") is " << p.r << ", " << p.g << ", " << p.b
           << "; expected about " << aR << ", " << aG << ", " << aB;
}

TEST_F(Draws, ClearColourUnlitColourAndTheFrameOrientation) {
    FrontCamera(Color(0, 0, 1));
    // A red quad in the top half of the picture, a green one at the right: rows run top first, columns left
    // to right, as the viewer sees them.
    Quad("Top", 2.0f, {0, 1, 2}, Material::Unlit(Color(1, 0, 0)))->transform()->SetLocalScale({2, 1, 1});
    // At distance 2 one unit is 16 pixels, so this quad covers columns 48 to 64 and rows 40 to 56,
    // with the probe (56, 48) at its centre. The pixel (8, 48) lies outside both quads and shows
    // the background.
    Quad("Right", 1.0f, {1.5f, -1.0f, 2}, Material::Unlit(Color(0, 1, 0)));
    const Image frame = Frame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_TRUE(PixelIs(frame, 32, 8, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 56, 48, 0, 255, 0));
    EXPECT_TRUE(PixelIs(frame, 8, 48, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, 8, 48).a, 255);
}

TEST_F(Draws, LayersOutsideTheCullingMaskAreNotDrawn) {
    Camera* cam = FrontCamera();
    MeshRenderer* q = Quad("Q", 2.0f, {0, 0, 2}, Material::Unlit(Color::White()));
    q->gameObject()->SetLayer(8);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 255, 255));
    // The mask has one bit per layer; this clears bit 8 and keeps the rest.
    cam->SetCullingMask(~(1u << 8));
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 0, 0));
    // The mask still excludes layer 8, so the quad returns because its layer changed. Disabling it
    // afterwards is then the only reason for it to vanish.
    q->gameObject()->SetLayer(0);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 255, 255));
    q->SetEnabled(false);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 0, 0));
}

TEST_F(Draws, FrustumCullingSkipsWhatIsOutOfView) {
    FrontCamera();
    auto m = Material::Unlit(Color::White());
    Quad("InView", 1.0f, {0, 0, 3}, m);
    Quad("Behind", 1.0f, {0, 0, -3}, m);
    // At distance 3 the view reaches from -3 to 3, so x = -30 is far outside. Together with the
    // quad behind the camera and the one past the far plane, that makes the three culled objects.
    Quad("FarLeft", 1.0f, {-30, 0, 3}, m);
    Quad("BeyondFar", 1.0f, {0, 0, 2000}, m);
    Frame();
    EXPECT_EQ(renderer->stats().visibleObjects, 1);
    EXPECT_EQ(renderer->stats().culledObjects, 3);
    EXPECT_EQ(renderer->stats().instances, 1);
}

TEST_F(Draws, SameMeshAndMaterialDrawAsOneInstancedCall) {
    FrontCamera();
    // All fifty objects hold the same mesh and material. Quad is not used because it would build a
    // new mesh on each call.
    auto mesh = Upload(UprightQuad(0.2f, 0.2f));
    auto material = Material::Unlit(Color::White());
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Q");
        // The row runs from x = -1.5 to 1.44, inside the 3 units visible to either side at this
        // distance, so culling removes none of them.
        go->transform()->SetPosition({-1.5f + 0.06f * static_cast<float>(i), 0, 3});
        go->AddComponent<MeshRenderer>()->Set(mesh, material);
    }
    Frame();
    EXPECT_EQ(renderer->stats().instances, 50);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(Draws, TransparentObjectsBlendBackToFrontWhateverTheirOrder) {
    FrontCamera();
    auto red = Material::Unlit(Color(1, 0, 0, 0.5f));
    red->blend = BlendMode::Transparent;
    auto blue = Material::Unlit(Color(0, 0, 1, 0.5f));
    blue->blend = BlendMode::Transparent;
    // Near blue over far red, added in both orders: blue over (red over black) = (64, 0, 128).
    for (bool nearFirst : {true, false}) {
        // Each pass needs an empty world, or the quads of the previous one would blend in too.
        // This resets the settings as well, so fog must be switched off again; the materials
        // survive because the test holds them.
        CleanScene();
        RenderSettings::Current().fog = false;
        FrontCamera();
        if (nearFirst) Quad("Near", 2.0f, {0, 0, 2}, blue);
        Quad("Far", 2.0f, {0, 0, 3}, red);
        if (!nearFirst) Quad("Near", 2.0f, {0, 0, 2}, blue);
        // Red over black gives (128, 0, 0), and blue over that gives (64, 0, 128). Blending in the
        // wrong order would give (128, 0, 64).
        EXPECT_TRUE(PixelIs(Frame(), 32, 32, 64, 0, 128));
    }
}

TEST_F(Draws, RendererAlphaFadesAnOpaqueMaterial) {
    FrontCamera();
    MeshRenderer* q = Quad("Q", 2.0f, {0, 0, 2}, Material::Unlit(Color::White()));
    // The material stays opaque, yet this object must blend: half white over black is 128. Mixing
    // in linear light would give about 186 instead.
    q->SetAlpha(0.5f);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 128, 128, 128));
    q->SetAlpha(1.0f);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 255, 255));
}

TEST_F(Draws, CamerasDrawInDepthOrderInTheirRectangles) {
    Camera* back = FrontCamera(Color(1, 0, 0));
    Camera* front = FrontCamera(Color(0, 1, 0));
    // FrontCamera tags each camera as the main one, so the second loses the tag to leave a single
    // main camera.
    front->gameObject()->SetTag("Untagged");
    front->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    back->SetDepth(0);
    front->SetDepth(1);
    Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 8, 32, 0, 255, 0)) << "the later camera's left half";
    EXPECT_TRUE(PixelIs(frame, 56, 32, 255, 0, 0)) << "the earlier camera's right half";
    // An overlay camera clearing depth only keeps what was drawn under it.
    front->SetRect({});
    // With its colour clear off, this camera no longer paints its green background. The corner
    // therefore shows the red left by the earlier camera, while the quad appears on top in the
    // middle.
    front->SetClearFlags(CameraClearFlags::DepthOnly);
    Quad("Q", 0.5f, {0, 0, 2}, Material::Unlit(Color(0, 0, 1)));
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, 0, 0, 255));
    EXPECT_TRUE(PixelIs(frame, 4, 4, 255, 0, 0));
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(Draws, OrthographicCameraSpansTwiceItsSize) {
    Camera* cam = FrontCamera();
    cam->SetOrthographic(true);
    // A size of 2 is half the view's height, so 4 units fill 64 pixels and the quad covers 16 to
    // 48. The probes at 18 and at 12 and 52 sit on either side of those edges. In perspective a
    // quad this far away would be under 2 pixels wide.
    cam->SetOrthographicSize(2.0f);
    // A 2 x 2 quad far away fills the middle half of the picture whatever its distance.
    Quad("Q", 2.0f, {0, 0, 40}, Material::Unlit(Color::White()));
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, 255, 255, 255));
    EXPECT_TRUE(PixelIs(frame, 18, 18, 255, 255, 255));
    EXPECT_TRUE(PixelIs(frame, 12, 32, 0, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 32, 52, 0, 0, 0));
}

TEST_F(Draws, SunSkyAndGroundLight) {
    // Looking straight down at a flat white floor: lit by the sun and the sky.
    AddCamera({0, 5, 0}, {0, 0, 0.001f})->SetFieldOfView(60.0f);
    AddModel("Floor", Plane(20, 20, Color::White()), Material::Lit(Color::White()), {0, 0, 0});
    RenderSettings& rs = RenderSettings::Current();
    rs.SetSunAngles(90.0f, 0.0f);
    // With ambient light off, the sun alone counts. Halving linear light scales each encoded
    // channel by the same factor, so the red of 255 becomes 186, the green of 244 becomes 178 and
    // the blue of 224 becomes 163.
    rs.sunIntensity = 0.5f;
    rs.ambientIntensity = 0.0f;
    // Linear 0.5 is about 186 in sRGB.
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 186, 178, 163)) << "a sun of #FFF4E0 at half intensity";
    rs.sunColor = Color::White();
    rs.sunIntensity = 0.0f;
    rs.ambientIntensity = 1.0f;
    // Sky and ground get colours with no channel in common, so any share of ground light on the
    // floor would show up as red.
    rs.skyColor = Color(0, 1, 0);
    rs.groundColor = Color(1, 0, 0);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 255, 0)) << "a floor facing up sees the sky only";
    // The light now points away from the floor's normal. Its contribution must stop at zero; a
    // negative one would darken the green from the sky.
    rs.SetSunAngles(-90.0f, 0.0f);
    rs.sunIntensity = 1.0f;
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 255, 0)) << "a sun from below lights nothing on top";
}

TEST_F(Draws, FlatAndSmoothShadingOfASphere) {
    RenderSettings& rs = RenderSettings::Current();
    rs.ambientIntensity = 0.0f;
    rs.SetSunAngles(0.0f, 90.0f);  // from the left of the picture
    FrontCamera();
    // The sphere has few segments on purpose, so that its facets are several pixels wide.
    MeshRenderer* ball =
        AddModel("Ball", Sphere(1.0f, Color::White(), 8, 6), Material::Lit(Color::White()), {0, 0, 2.5f});
    // Flat: neighbouring pixels inside one facet share a shade; smooth: they differ across the ball.
    auto spread = [](const Image& aFrame) {
        int distinct = 0;
        int previous = -1;
        // The ball's outline starts near column 18, so the scan crosses some background and then
        // the left half of the ball, on the side of the sun.
        for (int x = 12; x < 32; ++x) {
            const int r = PixelAt(aFrame, x, 32).r;
            // This counts runs of equal red, not different values, so a shade that comes back
            // counts again. The start value of -1 makes the first pixel count as one run.
            if (r != previous) ++distinct;
            previous = r;
        }
        return distinct;
    };
    const int flat = spread(Frame());
    // Changes the material already in use, so the next frame must pick up the new shading without
    // the model being rebuilt.
    ball->material()->shading = ShadingMode::Smooth;
    const int smooth = spread(Frame());
    EXPECT_LE(flat, 6);
    EXPECT_GE(smooth, 10);
}

TEST_F(Draws, FogFadesDistantObjectsIntoTheFogColour) {
    RenderSettings& rs = RenderSettings::Current();
    // The fixture switches fog off, so this test has to turn it on again.
    rs.fog = true;
    rs.fogColor = Color(0, 1, 0);
    rs.fogStart = 5.0f;
    rs.fogEnd = 10.0f;
    FrontCamera();
    MeshRenderer* q = Quad("Q", 8.0f, {0, 0, 4}, Material::Unlit(Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 0, 0));
    // The quad moves from distance 4, before the fog starts, to 20, past its end, where only the
    // fog colour remains. Scaled to 40 units it still fills the whole view.
    q->transform()->SetPosition({0, 0, 20});
    q->transform()->SetLocalScale({5, 5, 1});
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 255, 0));
    q->material()->fog = false;
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 0, 0)) << "materials may opt out";
}

TEST_F(Draws, BlobShadowDarkensTheFloorUnderItsObject) {
    // The target is slightly off the vertical because looking exactly along the up axis would
    // leave the camera's sideways direction undefined.
    AddCamera({0, 6, 0}, {0, 0, 0.001f}, Color::Black())->SetFieldOfView(60.0f);
    AddModel("Floor", Plane(20, 20, Color::White()), Material::Unlit(Color::White()), {0, 0, 0});
    GameObject* thing = GameObject::Create("Thing");
    // The object has no mesh, so the shadow is the only thing it adds to the picture.
    thing->AddComponent<BlobShadow>()->SetRadius(1.0f);
    thing->GetComponent<BlobShadow>()->SetAlpha(0.5f);
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, 128, 128, 128));
    EXPECT_TRUE(PixelIs(frame, 4, 4, 255, 255, 255));
    EXPECT_EQ(renderer->stats().blobShadows, 1);
    // Lifted 2 m over its floor it is paler.
    thing->transform()->SetPosition({0, 2, 0});
    // The floor height is given explicitly, so the shadow stays on the ground while its object is
    // 2 m above. The check asks only for clearly paler than the 128 seen before, not for an exact
    // fade.
    thing->GetComponent<BlobShadow>()->SetFloorHeight(0.0f);
    EXPECT_GT(PixelAt(Frame(), 32, 32).r, 150);
}

TEST_F(Draws, ParticlesDrawAsQuadsAndChips) {
    FrontCamera(Color::Black());
    ParticleSettings s;
    s.gravity = 0.0f;
    s.startSpeed = 0.0f;
    s.startSize = 0.8f;
    s.startLifetime = 10.0f;
    s.sprite = ParticleSprite::Disc;
    s.SetColors({Color(1, 1, 0)});
    s.AddBurst(0.0f, 1);
    GameObject* a = GameObject::Create("Quads");
    a->transform()->SetPosition({-0.8f, 0, 2});
    a->AddComponent<ParticleSystem>()->SetSettings(s);
    // The first system already has its settings, so changing the same object now affects only the
    // second one.
    s.renderMode = ParticleRenderMode::Chip;
    s.blend = BlendMode::Opaque;
    s.SetColors({Color(0, 1, 1)});
    GameObject* b = GameObject::Create("Chips");
    b->transform()->SetPosition({0.8f, 0, 2});
    b->AddComponent<ParticleSystem>()->SetSettings(s);
    a->GetComponent<ParticleSystem>()->Play();
    b->GetComponent<ParticleSystem>()->Play();
    const Image frame = Frame();
    // No time is simulated: the burst at time 0 fires on Play. At distance 2 the centres at x =
    // -0.8 and 0.8 fall on columns 19 and 45, which are the two probes.
    EXPECT_TRUE(PixelIs(frame, 19, 32, 255, 255, 0));
    const Rgba chip = PixelAt(frame, 45, 32);
    EXPECT_EQ(chip.r, 0);
    // The shade of a lit chip depends on how its faces are turned to the light, so green gets only
    // a lower bound, while red must stay at zero.
    EXPECT_GT(chip.g, 60) << "a lit cyan chip";
    EXPECT_EQ(renderer->stats().particles, 2);
    EXPECT_TRUE(PixelIs(frame, 32, 4, 0, 0, 0));
}

// 2 x 2 texture, rows top first: red, green / blue, white.
std::shared_ptr<Texture> Checker(bool aPremultiplied = false) {
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureSettings ts;
    // Nearest filtering gives each texel a hard-edged block; smoothing would mix neighbouring
    // colours. The texels are opaque, so their values are the same whether read as premultiplied
    // or not.
    ts.filter = TextureFilter::Nearest;
    ts.premultiplied = aPremultiplied;
    return Texture::Create(2, 2, pixels, ts, "checker");
}

TEST_F(Draws, TexturedSpritesAndOverlayQuadsShowTheImageUpright) {
    FrontCamera();
    auto texture = Checker();
    // Size 2 at distance 1 fills the frame, so each texel covers a 32-pixel quarter and the probes
    // sit in the middle of them.
    Quad("Sprite", 2.0f, {0, 0, 1}, Material::Sprite(texture));
    Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 16, 16, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 48, 16, 0, 255, 0));
    EXPECT_TRUE(PixelIs(frame, 16, 48, 0, 0, 255));
    EXPECT_TRUE(PixelIs(frame, 48, 48, 255, 255, 255));

    CleanScene();
    FrontCamera(Color(0, 0, 0));
    // The overlay counts pixels from the bottom left; a quarter-screen quad in the top right showing the
    // atlas cell at the image's top right (green), and a half-transparent plain quad at the bottom left.
    QuadBatch& overlay = renderer->overlay();
    // The overlay's y runs upwards but picture rows run downwards, so this rectangle is found at
    // (48, 16). The batch takes a raw pointer, so the texture must stay alive until the frame is
    // drawn.
    overlay.AddRect(texture.get(), {32, 32}, {64, 64}, QuadBatch::PixelsToUv(*texture, 1, 0, 1, 1));
    overlay.AddRect(nullptr, {0, 0}, {32, 32}, {}, Color(1, 1, 1, 0.5f));
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 48, 16, 0, 255, 0));
    EXPECT_TRUE(PixelIs(frame, 16, 48, 128, 128, 128));
    EXPECT_TRUE(PixelIs(frame, 16, 16, 0, 0, 0));
    EXPECT_EQ(renderer->overlay().quadCount(), 0) << "emptied after drawing";
    // Nothing was added for this frame, so the quad is gone: overlay content has to be added anew
    // before each frame.
    EXPECT_TRUE(PixelIs(Frame(), 48, 16, 0, 0, 0));
}

TEST_F(Draws, PremultipliedTexturesBlendAsPremultiplied) {
    FrontCamera(Color(0, 0, 1));
    // A half-covered white texel stored premultiplied: (128, 128, 128, 128) over blue = (128, 128, 255).
    const uint8_t pixel[4] = {128, 128, 128, 128};
    TextureSettings ts;
    ts.premultiplied = true;
    auto texture = Texture::Create(1, 1, pixel, ts);
    renderer->overlay().AddRect(texture.get(), {0, 0}, {64, 64});
    // Blue is 128 + 255 * (1 - 128/255) = 255. Treating the texel as straight alpha would multiply
    // it by its coverage again and give about (64, 64, 191).
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 128, 128, 255));
}

TEST_F(Draws, MeshesAndTexturesUploadAgainAfterChangesAndUnderANewContext) {
    FrontCamera();
    Mesh red = UprightQuad(2, 2, Color(1, 0, 0));
    auto mesh = Upload(red);
    // AddModel sets up its own mesh, which is replaced here by the one the test holds and changes
    // below.
    AddModel("Q", red, Material::Unlit(Color::White()), {0, 0, 2})->SetMesh(mesh);
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 255, 0, 0));
    Mesh green = UprightQuad(2, 2, Color(0, 1, 0));
    // The mesh object stays the same and only its data changes, so the renderer must notice that
    // its uploaded copy is out of date.
    ASSERT_TRUE(mesh->SetData(MeshDataOf(green)));
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 255, 0));

    // A whole new window and renderer: the same mesh object draws again.
    renderer.reset();
    // The window goes after the renderer, as in TearDown, because the renderer was created on it
    // and draws with its GL context.
    window.reset();
    WindowSettings ws;
    ws.mode = WindowMode::Offscreen;
    ws.width = ws.height = 64;
    window = Window::Open(ws);
    ASSERT_TRUE(window);
    RendererSettings rs;
    rs.msaaSamples = 0;
    renderer = Renderer::Create(*window, rs);
    ASSERT_TRUE(renderer);
    // The data has not been set again since, so the mesh must be uploaded anew because the context
    // changed.
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 255, 0));
}

TEST_F(Draws, InvalidMeshDataLeavesAnEmptyMeshAndSaysWhy) {
    const Vector3 positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three positions, which is what makes this mesh invalid.
    const uint32_t indices[3] = {0, 1, 7};
    MeshData data;
    data.positions = positions;
    data.indices = indices;
    // The error count may already hold entries from before, so the test compares the difference.
    const int errors = log::Count(LogLevel::Error);
    auto mesh = RenderMesh::Create(data, "broken");
    EXPECT_TRUE(mesh->empty());
    EXPECT_EQ(log::Count(LogLevel::Error), errors + 1);
    // One RGBA pixel takes four bytes. Bad texture data yields null, unlike the mesh above, which
    // comes back as an empty object.
    const uint8_t pixels[3] = {1, 2, 3};
    EXPECT_EQ(Texture::Create(1, 1, pixels), nullptr);
    // Drawing an empty mesh is harmless.
    FrontCamera();
    GameObject::Create("Empty")->AddComponent<MeshRenderer>()->Set(mesh, Material::Unlit());
    EXPECT_TRUE(PixelIs(Frame(), 32, 32, 0, 0, 0));
}

TEST_F(Draws, ScreenshotsRoundTripThroughPng) {
    FrontCamera(Color(0.2f, 0.4f, 0.6f));
    Quad("Q", 1.0f, {0, 0, 2}, Material::Unlit(Color(1, 0.5f, 0)));
    const Image frame = Frame();
    const std::string path = (TestOutputDir() / "screenshot_round_trip.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    Image read;
    ASSERT_TRUE(ReadPng(path, read, &error)) << error;
    // Zero tolerance and no differing pixels allowed: PNG is lossless, so the file must give back
    // the frame exactly.
    const ImageComparison c = CompareImages(read, frame, {0, 0.0});
    EXPECT_TRUE(c.matches) << c.Describe();
    // The folder does not exist, so saving must fail and name the path in its error instead of
    // creating the folder.
    EXPECT_FALSE(renderer->SaveScreenshot((TestOutputDir() / "no/such/folder/x.png").string(), &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

TEST_F(Draws, ResizingTheOffscreenFrameResizesScreenAndCapture) {
    FrontCamera();
    // The screen size must follow at once, before any frame has been drawn, and the existing
    // renderer must then draw at the new size.
    window->SetFrameSize(40, 80);
    EXPECT_EQ(Screen::width(), 40);
    EXPECT_EQ(Screen::height(), 80);
    const Image frame = Frame();
    EXPECT_EQ(frame.width, 40);
    EXPECT_EQ(frame.height, 80);
    EXPECT_EQ(renderer->frameWidth(), 40);
}

// Uses the base fixture's 207 by 448 frame and default renderer settings instead of the small
// frames above.
class FrameAllocations : public RenderTest {};

TEST_F(FrameAllocations, FramesAllocateNothingAfterWarmUp) {
    ApplicationSettings settings;
    settings.fixedFrameTime = 1.0f / 60.0f;
    Application app(settings);
    // From here on app.Frame also draws, so the count covers simulation and rendering together.
    renderer->Attach(app);
    BuildDiorama();
    auto texture = Checker();
    GameObject* fx = particle_presets::Create(ParticlePreset::ChopChips);
    GameObject* sparkles = particle_presets::Create(ParticlePreset::CoinSparkles);
    fx->transform()->SetPosition({-1, 1, 0});
    // A half-faded object brings the blended drawing path into the measured frames as well.
    World::Current().Find("Hero")->GetComponentInChildren<MeshRenderer>()->SetAlpha(0.5f);
    auto frame = [&] {
        // The overlay is emptied by drawing, so it is refilled each time, with one textured and
        // one plain quad.
        renderer->overlay().AddRect(texture.get(), {0, 0}, {20, 20});
        renderer->overlay().AddRect(nullptr, {20, 0}, {40, 20}, {}, Color(1, 0, 0, 0.5f));
        app.Frame();
    };
    // The same stretch of play twice: effects fired, then 30 frames. The first pass is the warm-up (the
    // driver compiles its shader variants as new states first appear, our lists reach their size); the
    // second must allocate nothing.
    auto stretch = [&] {
        fx->GetComponent<ParticleSystem>()->Play();
        sparkles->GetComponent<ParticleSystem>()->Play();
        for (int i = 0; i < 30; ++i)
            frame();
    };
    stretch();
    const int64_t drawnBefore = renderer->frameCount();
    AllocationCounter counter;
    stretch();
    EXPECT_EQ(counter.Count(), 0) << "allocations in 30 frames after warm-up";
    EXPECT_EQ(renderer->frameCount(), drawnBefore + 30) << "the Present hook draws every frame";
    // After this the application still runs frames but the renderer's count must stand still. It
    // also has to come before the end of the test, where the application is destroyed while the
    // renderer lives on until TearDown.
    renderer->Detach();
    app.Frame();
    EXPECT_EQ(renderer->frameCount(), drawnBefore + 30);
}

}  // namespace
