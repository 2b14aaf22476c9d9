// Text under a moving scale: a label springing in (or a world label as the camera travels) rasterises a
// bounded ladder of glyph sizes, and is laid out sharp at its exact size once the scale holds still.
#include "platform/ui/font_library.h"
#include "platform/ui/shape_canvas.h"
#include "platform/ui/ui_atlas.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

class Labels : public UiTest {};

TEST_F(Labels, AScaleAnimationRasterisesABoundedLadderOfSizes) {
    Label* label = Add<Label>("title", 1200, 100);
    label->text = "QUARROW LADDER";
    label->fontSize = 72;
    label->effect = TextEffect::Outline;
    UISystem::Current().Draw();
    const int before = FontLibrary::Current().glyphCount();
    // Half to full size over 200 frames: 37 whole pixel sizes from 36 to 72 go by.
    for (int i = 0; i <= 200; ++i) {
        label->transform()->SetLocalScale(Vector3(0.5f + 0.5f * static_cast<float>(i) / 200.0f));
        UISystem::Current().Draw();
    }
    const int added = FontLibrary::Current().glyphCount() - before;
    // 12 distinct characters (the space included), plain and outlined, on the rungs from 38 to 73.
    EXPECT_LE(added, 12 * 2 * 9) << "a new size every frame would add about " << 12 * 2 * 37;
    // Held still, it is laid out at its exact size: 72 virtual pixels at scale 1.
    UISystem::Current().Draw();
    UISystem::Current().Draw();
    EXPECT_FLOAT_EQ(label->finalFontSize(), 72.0f);
}

TEST_F(Labels, OnAWorldCanvasTextKeepsToTheLadderEvenWhenStill) {
    GameObject* canvas = GameObject::Create("Canvas");
    auto* world = canvas->AddComponent<UIRoot>();
    world->mode = UIRootMode::World;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    canvas->transform()->SetLocalScale(Vector3(0.01f));
    auto* label = GameObject::Create("price", canvas->transform())->AddComponent<Label>();
    label->SetDimensions(200, 80);
    label->fontSize = 56;
    label->text = "25";
    for (int i = 0; i < 5; ++i)
        UISystem::Current().Draw();
    const int before = FontLibrary::Current().glyphCount();
    for (int i = 0; i < 60; ++i) {
        cam->transform()->SetPosition(Vector3(0, 0, -10.0f + 0.01f * static_cast<float>(i)));
        UISystem::Current().Draw();
        UISystem::Current().Draw();
        UISystem::Current().Draw();
    }
    EXPECT_LE(FontLibrary::Current().glyphCount() - before, 2 * 3) << "a still camera at 60 places";
}

TEST_F(Labels, TheLadderKeepsSmallSizesWholeAndLargeOnesATenthApart) {
    struct Case {
        float scale;
        int fontSize;
        float pixels;
    };
    // Rungs: 4, 5, ... 12, then 12 x 1.1^n rounded: 13, 15, 16, 18, 19, 21, 23, 26, 28, 31, 34, 38, 41,
    // 46, 50, 55, 61, 67, 73, ...
    for (const Case& c : {Case{0.1f, 40, 4.0f}, Case{0.3f, 40, 12.0f}, Case{0.5f, 72, 38.0f},
                          Case{1.0f, 72, 73.0f}, Case{1.0f, 48, 50.0f}, Case{0.45f, 40, 18.0f}}) {
        EXPECT_FLOAT_EQ(Label::LadderScale(c.scale, c.fontSize) * static_cast<float>(c.fontSize), c.pixels)
            << c.scale << " x " << c.fontSize;
    }
}

TEST_F(Labels, ShrinkingToFitJumpsStraightToTheSizeThatFits) {
    Label* label = Add<Label>("level", 200, 110);
    label->fontSize = 80;
    label->multiLine = false;
    label->overflow = TextOverflow::ShrinkContent;
    label->text = "Level 99999";
    const int before = FontLibrary::Current().glyphCount();
    const Vector2 printed = label->PrintedSize(1.0f);
    EXPECT_LE(printed.x, 200.5f);
    EXPECT_LT(label->finalFontSize(), 50.0f);
    // Stepping down one pixel at a time would rasterise every size from 80 down.
    EXPECT_LE(FontLibrary::Current().glyphCount() - before, 8 * 4) << "8 characters at a few sizes at most";
}

}  // namespace

namespace {

TEST(FontLibraryRoom, AFullAtlasForgetsItsGlyphsAtTheNextFrameAndTextDrawsAgain) {
    // A small atlas with a sprite in it: glyphs fill the rest, then make room for themselves again.
    platform::UIAtlas atlas(256);
    platform::ShapeCanvas canvas(64, 64);
    canvas.Fill([](platform::Vector2) { return -1.0f; }, platform::Color::White());
    const platform::SpriteData* sprite = atlas.Add("block", canvas);
    ASSERT_NE(sprite, nullptr);
    const uint8_t spritePixel =
        atlas.pixels()[(size_t(sprite->y + 10) * 256 + size_t(sprite->x + 10)) * 4 + 3];
    FontLibrary fonts(&atlas);
    const int face = fonts.FaceIndex("DejaVuSans-Bold");
    int blank = -1;
    for (int size = 20; size < 120 && blank < 0; size += 4) {
        const platform::GlyphInfo* g = fonts.Glyph(face, size, 0, U'W');
        if (!g) GTEST_SKIP() << "no font";
        if (g->width == 0) blank = size;
    }
    ASSERT_GT(blank, 0) << "the small atlas never filled";
    EXPECT_EQ(fonts.evictions(), 0) << "nothing is forgotten in the middle of a frame";
    const int generation = fonts.generation();
    fonts.BeginFrame();
    EXPECT_EQ(fonts.evictions(), 1);
    EXPECT_NE(fonts.generation(), generation);
    EXPECT_EQ(fonts.glyphCount(), 0);
    const platform::GlyphInfo* again = fonts.Glyph(face, blank, 0, U'W');
    EXPECT_GT(again->width, 0) << "the freed room takes the glyph that did not fit";
    // The sprite kept its place and its pixels.
    EXPECT_EQ(atlas.Find("block"), sprite);
    EXPECT_EQ(atlas.pixels()[(size_t(sprite->y + 10) * 256 + size_t(sprite->x + 10)) * 4 + 3], spritePixel);
    fonts.BeginFrame();
    EXPECT_EQ(fonts.evictions(), 1) << "only when it was full";
}

}  // namespace
