// The generated atlas: every sprite the screens name exists, is not empty and sits inside the texture
// without overlapping another; shapes are anti-aliased and premultiplied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/image.h"
#include "platform/ui/atlas_packer.h"
#include "platform/ui/shape_canvas.h"
#include "platform/ui/ui_atlas.h"

using namespace platform;

namespace {

// Every sprite of the game's list.
const char* const kSprites[] = {"white",          "panel",
                                "pill",           "panel_shadow",
                                "btn_green",      "btn_blue",
                                "btn_red",        "btn_grey",
                                "btn_round",      "bar",
                                "circle",         "dot",
                                "ring",           "bubble",
                                "badge",          "coin",
                                "coin_stack",     "blob_shadow",
                                "star4",          "ico_settings",
                                "ico_close",      "ico_skip",
                                "ico_restart",    "ico_sound_on",
                                "ico_sound_off",  "ico_vibro_on",
                                "ico_vibro_off",  "toggle_track",
                                "toggle_knob",    "stick_base",
                                "stick_knob",     "star_on",
                                "star_off",       "arrow_up",
                                "arrow_down",     "needle",
                                "roller_arc",     "hand",
                                "hand_wave",      "hl_ring",
                                "tut_arrow",      "pad_bg",
                                "pad_ring",       "hb_fill_player",
                                "hb_fill_enemy",  "ico_hat",
                                "ico_need_hat",   "ico_need_first_aid",
                                "ico_rail_small", "ico_need_cell",
                                "ico_need_food",  "ico_need_release",
                                "ico_need_plate", "ico_need_tablet",
                                "ico_cash",       "ico_wood",
                                "ico_stone",      "ico_plate",
                                "ico_tablet",     "ico_key",
                                "smile_0",        "smile_1",
                                "smile_2",        "smile_3",
                                "smile_4",        "smile_5",
                                "emo_siren",      "flag_en",
                                "flag_ru",        "flag_es",
                                "flag_de",        "flag_fr",
                                "flag_tr",        "flag_pt",
                                "flag_cn",        "flag_jp",
                                "flag_kr",        "flag_id",
                                "flag_sa"};

// Counts the pixels in the sprite's rectangle whose alpha is above zero, so even a faint shadow or
// an anti-aliased edge counts as drawn. The caller compares the result with the sprite's area.
int CoveredPixels(const UIAtlas& aAtlas, const SpriteData& aSprite) {
    int covered = 0;
    for (int y = aSprite.y; y < aSprite.y + aSprite.height; ++y) {
        for (int x = aSprite.x; x < aSprite.x + aSprite.width; ++x) {
            // The texture is one row-major array with four bytes per pixel, and byte 3 is alpha.
            // In an atlas 1024 wide, pixel (10, 2) has its alpha at (2 * 1024 + 10) * 4 + 3 =
            // 8235. The casts to size_t come before the multiplication, so the index is not
            // computed in int.
            if (aAtlas.pixels()[(size_t(y) * size_t(aAtlas.size()) + size_t(x)) * 4 + 3] > 0) ++covered;
        }
    }
    return covered;
}

TEST(UIAtlas, EverySpriteOfTheGameExistsAndIsDrawn) {
    UIAtlas& atlas = UIAtlas::Default();
    for (const char* name : kSprites) {
        const SpriteData* s = atlas.Find(name);
        // Fatal on purpose: the lines below dereference the sprite, so a missing name has to end
        // the test here.
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->width, 0) << name;
        // More than a twentieth of the rectangle has to be covered. The 64 x 32 "bar" has 2048
        // pixels, and 2048 / 20 is 102 in integers, so it needs at least 103. Thin shapes such as
        // rings still pass, while a sprite that was given room but never drawn fails.
        EXPECT_GT(CoveredPixels(atlas, *s), s->width * s->height / 20) << name << " is (nearly) empty";
        EXPECT_LE(s->x + s->width, atlas.size()) << name;
        EXPECT_LE(s->y + s->height, atlas.size()) << name;
    }
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    // Writes a picture for people to look at and asserts nothing, so it runs only when the
    // variable is set.
    if (std::getenv("QUARROW_UI_PREVIEW")) {
        Image img;
        // The image is as wide as the atlas, so one byte index fits both arrays in the loop below.
        // Its height stops at the used rows, which leaves out the empty rest of the texture.
        img.Resize(atlas.size(), atlas.usedHeight());
        // Over a slate background, so white sprites show.
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            const int a = atlas.pixels()[i + 3];
            const int bg[3] = {90, 110, 140};
            // The atlas colour is already multiplied by its alpha, so only the background is
            // weighted. White at alpha 128 is stored as 128, and over the background's 90 it gives
            // 128 + 90 * 127 / 255 = 172.
            for (int k = 0; k < 3; ++k)
                img.pixels[i + size_t(k)] =
                    static_cast<uint8_t>(atlas.pixels()[i + size_t(k)] + bg[k] * (255 - a) / 255);
            img.pixels[i + 3] = 255;
        }
        WritePng(img, (std::filesystem::temp_directory_path() / "quarrow_ui_atlas.png").string());
    }
}

// Compares each pair once, because the inner loop starts after the outer index, and then checks a
// few sizes and slicing borders that layouts can depend on.
TEST(UIAtlas, SpritesDoNotOverlapAndKeepTheirBorders) {
    UIAtlas& atlas = UIAtlas::Default();
    for (int i = 0; i < atlas.spriteCount(); ++i) {
        const SpriteData& a = atlas.SpriteAt(i);
        for (int j = i + 1; j < atlas.spriteCount(); ++j) {
            const SpriteData& b = atlas.SpriteAt(j);
            // One free side is enough to be apart, and it needs a gap of two pixels. A sprite at x
            // 0 with width 60 lets its right neighbour start at 62 or later. Without a gap,
            // filtered sampling at a sprite's edge could pick up colour from its neighbour.
            const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                               a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " touch";
        }
    }
    const SpriteData* panel = atlas.Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->borderLeft, 40);
    EXPECT_EQ(atlas.Find("btn_green")->borderTop, 44);
    EXPECT_EQ(atlas.Find("bar")->width, 64);
    EXPECT_EQ(atlas.Find("bar")->height, 32);
}

TEST(ShapeCanvas, EdgesAreAntiAliasedAndColoursPremultiplied) {
    ShapeCanvas c(32, 32);
    // The function returns a signed distance, negative inside the shape, for a point measured from
    // the middle of the canvas. The fractional radius of 10.3 keeps the edge off whole pixels.
    c.Fill([](Vector2 p) { return sdf::Circle(p, Vector2(0.0f), 10.3f); }, Color(1.0f, 0.0f, 0.0f, 0.5f));
    const Color centre = c.At(16, 16);
    EXPECT_NEAR(centre.a, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.r, 0.5f, 1e-5f);  // premultiplied
    // The corner is about 22 pixels from the middle, far outside the radius, so it has to stay
    // exactly zero.
    EXPECT_EQ(c.At(0, 0).a, 0.0f);
    // A pixel the edge crosses is partly covered.
    bool partial = false;
    // Row 16 runs through the circle and crosses its edge on both sides. The limits leave out the
    // empty outside at 0 and the full inside at 0.5, so only a blended edge pixel can set the
    // flag.
    for (int x = 0; x < 32; ++x) {
        const float a = c.At(x, 16).a;
        partial |= a > 0.01f && a < 0.49f;
    }
    EXPECT_TRUE(partial);
}

TEST(SignedDistance, PolygonsAndBoxesHaveTheirSigns) {
    const Vector2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The centre is 1 away from the nearest side, and the minus sign marks it as inside.
    EXPECT_NEAR(sdf::Polygon(Vector2(0.0f), square), -1.0f, 1e-5f);
    EXPECT_NEAR(sdf::Polygon(Vector2(3.0f, 0.0f), square), 2.0f, 1e-5f);
    // The size argument holds half extents: 5 - 2 = 3. Rounding trims only the corners, so it does
    // not change the distance straight out from a side.
    EXPECT_NEAR(sdf::RoundedBox(Vector2(5.0f, 0.0f), Vector2(0.0f), Vector2(2.0f, 1.0f), 0.5f), 3.0f, 1e-5f);
    // The point lies on the ring's centre line. A result of -1 shows that the last argument is the
    // full thickness, with half of it on either side of the radius.
    EXPECT_NEAR(sdf::Ring(Vector2(10.0f, 0.0f), Vector2(0.0f), 10.0f, 2.0f), -1.0f, 1e-5f);
}

TEST(AtlasPacker, FillsShelvesAndRefusesWhenFull) {
    AtlasPacker p(100, 100);
    int x = 0, y = 0;
    ASSERT_TRUE(p.Place(60, 40, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // 60 + 40 fills the row exactly, so the packer adds no spacing of its own; a caller that wants
    // gaps has to ask for larger rectangles.
    ASSERT_TRUE(p.Place(40, 40, x, y));
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0);
    // Nothing is left beside the first two, so a new shelf opens at y 40, right below the first,
    // and its 60 rows use up the remaining height.
    ASSERT_TRUE(p.Place(100, 60, x, y));
    EXPECT_EQ(y, 40);
    EXPECT_FALSE(p.Place(10, 10, x, y));
    // Wider than the whole area, so no shelf could take it.
    EXPECT_FALSE(p.Place(101, 1, x, y));
}

}  // namespace
