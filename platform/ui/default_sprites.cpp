// The game's sprite set, drawn from vector shapes (and a few colour emoji) when the atlas is first used.
// Sizes are the sprites' own pixels (1 atlas pixel = 1 virtual pixel); nine-slice borders follow the
// sizes. Icons sit in 96-pixel cells drawn at 88.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/shape_canvas.h"
#include "platform/ui/ui_atlas.h"

namespace platform {
namespace {

// Unpacks 0xRRGGBB into 0..1 channels, eight bits each; the masks drop any bits above the low 24,
// so alpha can only come from aAlpha. 0x1E2A44 gives 30, 42 and 68, over 255: about 0.12, 0.16 and
// 0.27.
constexpr Color Rgb(uint32_t aRgb, float aAlpha = 1.0f) {
    return Color(static_cast<float>((aRgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((aRgb >> 8) & 0xFF) / 255.0f, static_cast<float>(aRgb & 0xFF) / 255.0f,
                 aAlpha);
}

// The UI palette.
constexpr Color kWhite = Rgb(0xFFFFFF);
constexpr Color kNavy = Rgb(0x1E2A44);
constexpr Color kMuted = Rgb(0x8A94A6);
constexpr Color kGreen = Rgb(0x4CC34A);
constexpr Color kGreenLip = Rgb(0x2E8F2E);
constexpr Color kBlue = Rgb(0x3D8BFF);
constexpr Color kBlueLip = Rgb(0x2A62C0);
constexpr Color kRed = Rgb(0xFA5C5C);
constexpr Color kRedLip = Rgb(0xC43D3D);
constexpr Color kGold = Rgb(0xFFC93C);
constexpr Color kGoldDark = Rgb(0xE09A1A);
constexpr Color kLightGrey = Rgb(0xD5DAE1);
constexpr Color kGreyEdge = Rgb(0xA9B2BF);
constexpr Color kOrange = Rgb(0xF5892B);
constexpr Color kOrangeDark = Rgb(0xD96C12);
constexpr Color kMedicalRed = Rgb(0xE04848);
constexpr Color kSteelDark = Rgb(0x7C8796);
constexpr Color kWoodDark = Rgb(0x8E5A2C);

using V = Vector2;
using F = ShapeCanvas::Field;

// Draws each sprite on a canvas of its own and hands it to the atlas under its name. It keeps only
// a reference to the atlas, so it must not outlive it; BuildDefaultSprites holds one on the stack
// for the length of the build.
class Builder {
public:
    explicit Builder(UIAtlas& aAtlas) : _atlas(aAtlas) {}

    // aDraw runs before Add returns, so drawing lambdas may capture the caller's locals by
    // reference. aBorder is used for all four nine-slice sides; 0 leaves a sprite without borders.
    template <class Draw>
    void Add(const char* aName, int aWidth, int aHeight, Draw&& aDraw, int aBorder = 0) {
        ShapeCanvas c(aWidth, aHeight);
        aDraw(c);
        _atlas.Add(aName, c, aBorder, aBorder, aBorder, aBorder);
    }

    void Emoji(const char* aName, int aCell, int aDrawn, char32_t aCodePoint) {
        ShapeCanvas c(aCell, aCell);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // The size test sends an empty bitmap to the fallback too, and keeps the division below
        // from dividing by zero.
        if (FontLibrary::Current().RenderEmoji(aCodePoint, rgba, w, h) && w > 0 && h > 0) {
            // One factor for both axes, taken from the longer side, keeps the picture's
            // proportions. A 136 x 128 bitmap drawn at 88 gets k = 0.647 and comes out 88 x 82.8.
            const float k = static_cast<float>(aDrawn) / static_cast<float>(std::max(w, h));
            c.Blit(rgba, w, h, V(0.0f), V(static_cast<float>(w) * k, static_cast<float>(h) * k));
        } else {
            // Without the emoji font the icon keeps its place as a plain disc.
            c.Fill([&](V p) { return sdf::Circle(p, V(0), static_cast<float>(aDrawn) * 0.4f); }, kLightGrey);
        }
        _atlas.Add(aName, c);
    }

    // Text centred on aCentre in aColor (the atlas uses it for the coin's "$").
    static void Text(ShapeCanvas& aCanvas, const char* aText, int aPixelSize, V aCentre,
                     const Color& aColor) {
        FontLibrary& f = FontLibrary::Current();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // When the text cannot be rendered, the canvas is left as it was: a coin then shows its
        // disc and ring without the sign.
        if (!f.RenderText(f.FaceIndex("DejaVuSans-Bold"), aPixelSize, aText, rgba, w, h)) return;
        // White text with straight alpha: premultiply before blitting.
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3];
        aCanvas.Blit(rgba, w, h, aCentre, V(static_cast<float>(w), static_cast<float>(h)), aColor);
    }

private:
    UIAtlas& _atlas;
};

// The shape helpers return signed distance fields in pixels, negative inside and positive outside,
// measured from the cell's centre with y pointing up. They capture by value, so a field stays
// usable after the helper's arguments are gone.
F Disc(V aCentre, float aRadius) {
    return [=](V p) { return sdf::Circle(p, aCentre, aRadius); };
}
F Box(V aCentre, V aHalf, float aRadius) {
    return [=](V p) { return sdf::RoundedBox(p, aCentre, aHalf, aRadius); };
}
F Seg(V aA, V aB, float aRadius) {
    return [=](V p) { return sdf::Capsule(p, aA, aB, aRadius); };
}
F Poly(std::vector<V> aPoints) {
    return [pts = std::move(aPoints)](V p) { return sdf::Polygon(p, pts); };
}
F Ring(V aCentre, float aRadius, float aWidth) {
    return [=](V p) { return sdf::Ring(p, aCentre, aRadius, aWidth); };
}
// Lowering the distance by aBy moves the outline out by that many pixels, and a negative aBy moves
// it in. With aBy = 2, a point 1.5 pixels outside the old edge reads -0.5 and is now inside.
F Grow(F aShape, float aBy) {
    return [=](V p) { return aShape(p) - aBy; };
}
// Growing a polygon turns its outer corners into arcs of radius aBy, which is what rounds it. The
// shape also gets larger by aBy, so the points passed in must leave that much room in the cell.
F Rounded(F aShape, float aBy) {
    return Grow(std::move(aShape), aBy);
}
// Turns counter-clockwise about the origin for positive degrees, y being up: (0, 30) turned by -60
// lands at about (26, 15), up and to the right.
V Rot(V aP, float aDegrees) {
    const float a = glm::radians(aDegrees);
    return {aP.x * std::cos(a) - aP.y * std::sin(a), aP.x * std::sin(a) + aP.y * std::cos(a)};
}
// A bar of aLength x aThickness rotated about aCentre.
F Bar(V aCentre, float aLength, float aThickness, float aDegrees) {
    // The point is turned back by the angle instead of turning the box. Rotation keeps lengths, so
    // the result is still a distance in pixels.
    return [=](V p) {
        return sdf::RoundedBox(Rot(p - aCentre, -aDegrees), V(0), V(aLength, aThickness) * 0.5f, 2.0f);
    };
}
// White shape with a band of aWidth in aEdge around it (drawn as one outline outside, then the fill).
void Outlined(ShapeCanvas& c, const F& aShape, const Color& aFill, const Color& aEdge, float aWidth) {
    // The grown shape has to go first: the fill then covers all but its outer aWidth pixels, and
    // the shape itself keeps its full size.
    c.Fill(Grow(aShape, aWidth), aEdge);
    c.Fill(aShape, aFill);
}

// The 44 pixel border holds the whole 36 pixel corner and its 2 pixel margin, so corners keep
// their shape when a button is stretched; the middle 40 pixels take up the change.
void Button(Builder& b, const char* aName, const Color& aMain, const Color& aLip) {
    b.Add(
        aName, 128, 128,
        [&](ShapeCanvas& c) {
            c.Fill(Box(V(0, 0), V(62, 62), 36), aLip);
            // The face spans y from -52 to 62 over a lip that spans -62 to 62, so 10 pixels of lip
            // show along the bottom only.
            c.Fill(Box(V(0, 5), V(62, 57), 36), aMain);
            c.Fill(
                [](V p) {
                    // The gloss strip covers y 31 to 49 and is cut by the face's own outline, so
                    // it cannot spill past the rounded corners. It lies wholly within the top
                    // border, which keeps its height fixed when the button is made taller.
                    return sdf::Intersect(sdf::RoundedBox(p, V(0, 5), V(62, 57), 36),
                                          sdf::RoundedBox(p, V(0, 40), V(46, 9), 9));
                },
                Color(1, 1, 1, 0.25f));
        },
        44);
}

void Flags(Builder& b) {
    struct Flag {
        const char* name;
        std::function<void(ShapeCanvas&)> draw;
    };
    // The frame fills the 72 x 50 cell exactly. The drawings below start from it or cut their
    // shapes with it, so every flag gets the same rounded corners.
    const F frame = Box(V(0), V(36, 25), 8);
    // Frame and shape are both copied into the new field, so it depends on nothing local to this
    // function.
    auto clipTo = [frame](F aShape) { return F([=](V p) { return sdf::Intersect(frame(p), aShape(p)); }); };
    auto hBands = [&](ShapeCanvas& c, std::vector<Color> aColours) {
        // Bands share the height equally, from the top down. A thicker band is made by repeating
        // its colour: the four entries of flag_es are 12.5 pixels each, so its middle colour is 25
        // high.
        const float h = 50.0f / static_cast<float>(aColours.size());
        for (size_t i = 0; i < aColours.size(); ++i) {
            const float top = 25.0f - h * static_cast<float>(i);
            // Each band reaches half a pixel past both its edges, so neighbours overlap and no gap
            // shows at the seam. The half width of 40 runs beyond the frame's 36 and leaves the
            // ends to the clip.
            c.Fill(clipTo(Box(V(0, top - h * 0.5f), V(40, h * 0.5f + 0.5f), 0)), aColours[i]);
        }
    };
    auto vBands = [&](ShapeCanvas& c, std::vector<Color> aColours) {
        const float w = 72.0f / static_cast<float>(aColours.size());
        for (size_t i = 0; i < aColours.size(); ++i) {
            // Left to right, three bands are 24 wide and start at -36, -12 and 12.
            const float left = -36.0f + w * static_cast<float>(i);
            c.Fill(clipTo(Box(V(left + w * 0.5f, 0), V(w * 0.5f + 0.5f, 30), 0)), aColours[i]);
        }
    };
    auto star = [&](ShapeCanvas& c, V aAt, float aR, const Color& aColour) {
        c.Fill(Poly(sdf::StarPoints(aAt, 5, aR, aR * 0.4f)), aColour);
    };
    // The draw functions hold references to the helpers above, so they may only run while this
    // function does; the loop below is their only use.
    const std::vector<Flag> flags = {
        {"flag_en",
         [&](ShapeCanvas& c) {
             c.Fill(frame, Rgb(0x012169));
             // 34.8 degrees is the slope of the frame's diagonal, atan(25 / 36), and 100 is longer
             // than that diagonal (about 88), so the clip cuts the bars at the corners. Order
             // matters here: each white bar must lie under its red one, and the upright cross over
             // both diagonals.
             c.Fill(clipTo(Bar(V(0), 100, 10, 34.8f)), kWhite);
             c.Fill(clipTo(Bar(V(0), 100, 10, -34.8f)), kWhite);
             c.Fill(clipTo(Bar(V(0), 100, 4, 34.8f)), Rgb(0xC8102E));
             c.Fill(clipTo(Bar(V(0), 100, 4, -34.8f)), Rgb(0xC8102E));
             c.Fill(clipTo(Box(V(0), V(40, 8), 0)), kWhite);
             c.Fill(clipTo(Box(V(0), V(8, 30), 0)), kWhite);
             // Half widths of 5 over 8 leave 3 pixels of white on either side of the red cross.
             c.Fill(clipTo(Box(V(0), V(40, 5), 0)), Rgb(0xC8102E));
             c.Fill(clipTo(Box(V(0), V(5, 30), 0)), Rgb(0xC8102E));
         }},
        {"flag_ru",
         [&](ShapeCanvas& c) {
             hBands(c, {kWhite, Rgb(0x0039A6), Rgb(0xD52B1E)});
         }},
        {"flag_es",
         [&](ShapeCanvas& c) {
             hBands(c, {Rgb(0xAA151B), Rgb(0xF1BF00), Rgb(0xF1BF00), Rgb(0xAA151B)});
         }},
        {"flag_de",
         [&](ShapeCanvas& c) {
             hBands(c, {Rgb(0x000000), Rgb(0xDD0000), Rgb(0xFFCE00)});
         }},
        {"flag_fr",
         [&](ShapeCanvas& c) {
             vBands(c, {Rgb(0x0055A4), kWhite, Rgb(0xEF4135)});
         }},
        {"flag_tr",
         [&](ShapeCanvas& c) {
             c.Fill(frame, Rgb(0xE30A17));
             c.Fill(
                 [](V p) {
                     // The smaller circle is shifted right until it reaches past the larger one (x
                     // = 3.6 against 2), which opens the crescent on the right and leaves it 6.4
                     // pixels thick on the left.
                     return sdf::Subtract(sdf::Circle(p, V(-10, 0), 12), sdf::Circle(p, V(-6, 0), 9.6f));
                 },
                 kWhite);
             star(c, V(9, 0), 6, kWhite);
         }},
        {"flag_pt",
         [&](ShapeCanvas& c) {
             c.Fill(frame, Rgb(0xFF0000));
             // Covers x from -36 to -8 over the red; the disc that follows is centred on that seam
             // at x = -8.
             c.Fill(clipTo(Box(V(-22, 0), V(14, 30), 0)), Rgb(0x006600));
             c.Fill(Disc(V(-8, 0), 8), Rgb(0xFFCC00));
         }},
        {"flag_cn",
         [&](ShapeCanvas& c) {
             c.Fill(frame, Rgb(0xDE2910));
             star(c, V(-22, 11), 8, Rgb(0xFFDE00));
         }},
        {"flag_jp",
         [&](ShapeCanvas& c) {
             c.Fill(frame, kWhite);
             c.Fill(Disc(V(0), 14), Rgb(0xBC002D));
         }},
        {"flag_kr",
         [&](ShapeCanvas& c) {
             c.Fill(frame, kWhite);
             // The second term is negative where y > 0.3x, so this keeps the half of the disc
             // above a line tilted by about 17 degrees. The next fill flips the sign for the other
             // half along the same line.
             c.Fill([](V p) { return sdf::Intersect(sdf::Circle(p, V(0), 12), -p.y + 0.3f * p.x); },
                    Rgb(0xCD2E3A));
             c.Fill([](V p) { return sdf::Intersect(sdf::Circle(p, V(0), 12), p.y - 0.3f * p.x); },
                    Rgb(0x0047A0));
         }},
        {"flag_id",
         [&](ShapeCanvas& c) {
             hBands(c, {Rgb(0xFF0000), kWhite});
         }},
        {"flag_sa",
         [&](ShapeCanvas& c) {
             c.Fill(frame, Rgb(0x006C35));
             c.Fill(Box(V(0, 4), V(20, 3), 1), kWhite);
             c.Fill(Box(V(2, -8), V(18, 1.5f), 1), kWhite);
         }},
    };
    for (const Flag& f : flags) {
        b.Add(f.name, 72, 50, [&](ShapeCanvas& c) {
            f.draw(c);
            // Stroked after the flag's own drawing so that no band covers it; the faint line gives
            // white areas, as in flag_jp, a visible edge.
            c.Stroke(frame, 1.0f, Color(0, 0, 0, 0.12f));
        });
    }
}

}  // namespace

// Names given here are the keys sprites are looked up by, so renaming one makes its users draw
// kMissingSprite. Within each drawing later fills cover earlier ones, so the order of the fills is
// part of the picture.
void BuildDefaultSprites(UIAtlas& aAtlas) {
    Builder b(aAtlas);
    // A local, unlike the palette constants, so the drawings that use it have to capture it.
    const Color navy15(kNavy.r, kNavy.g, kNavy.b, 0.15f);

    // A constant distance of -10 puts every pixel deep inside the shape, so the tile is solid
    // right up to its edges and stretches without a seam.
    b.Add(
        "white", 8, 8, [](ShapeCanvas& c) { c.Fill([](V) { return -10.0f; }, kWhite); }, 3);
    // What a sprite whose name is not in the atlas draws: a grey tile crossed in red, so a missing
    // picture is seen without breaking the screen.
    b.Add(kMissingSprite, 32, 32, [](ShapeCanvas& c) {
        c.Fill(Box(V(0), V(15, 15), 3), kLightGrey);
        c.Fill(Seg(V(-10, -10), V(10, 10), 2.0f), kRed);
        c.Fill(Seg(V(-10, 10), V(10, -10), 2.0f), kRed);
    });
    b.Add(
        "panel", 96, 96, [](ShapeCanvas& c) { c.Fill(Box(V(0), V(47, 47), 40), kWhite); }, 40);
    // The corner radius equals the half size, so the shape is a full disc; the 46 pixel borders
    // leave 4 pixels in the middle to stretch into straight sides.
    b.Add(
        "pill", 96, 96, [](ShapeCanvas& c) { c.Fill(Box(V(0), V(47, 47), 47), kWhite); }, 46);
    b.Add(
        "panel_shadow", 128, 128,
        [](ShapeCanvas& c) { c.Fill(Box(V(0), V(50, 50), 48), Color(0, 0, 0, 0.3f), 24.0f); }, 56);
    Button(b, "btn_green", kGreen, kGreenLip);
    Button(b, "btn_blue", kBlue, kBlueLip);
    Button(b, "btn_red", kRed, kRedLip);
    Button(b, "btn_grey", kLightGrey, kGreyEdge);
    // Two equal discs 8 pixels apart: the grey one shows as a crescent under the white one.
    // Together they reach y = -64 and 64, the full height of the cell.
    b.Add("btn_round", 128, 128, [](ShapeCanvas& c) {
        c.Fill(Disc(V(0, -4), 60), Rgb(0xC9D1DC));
        c.Fill(Disc(V(0, 4), 60), kWhite);
    });
    // A border of 16 is half the height, so the top and bottom borders meet and only the 32 pixels
    // between the round ends stretch.
    b.Add(
        "bar", 64, 32, [](ShapeCanvas& c) { c.Fill(Box(V(0), V(31, 15), 15), kWhite); }, 16);
    b.Add("circle", 128, 128, [](ShapeCanvas& c) { c.Fill(Disc(V(0), 63), kWhite); });
    b.Add("dot", 32, 32, [](ShapeCanvas& c) { c.Fill(Disc(V(0), 13), kWhite); });
    b.Add("ring", 160, 160, [](ShapeCanvas& c) { c.Fill(Ring(V(0), 74.5f, 10), kWhite); });
    b.Add("bubble", 136, 156, [&](ShapeCanvas& c) {
        const F shape = [](V p) {
            const float disc = sdf::Circle(p, V(0, 10), 66);
            const float tail = sdf::RoundedBox(p, V(0, -64), V(14, 12), 4) - 0.0f;
            // The upper corners lie inside the disc (62.6 from its centre, radius 66), so the tail
            // joins it without a notch.
            const std::vector<V> tri = {V(-18, -50), V(18, -50), V(0, -76)};
            return sdf::Union(disc, sdf::Union(sdf::Polygon(p, tri) - 2.0f, tail + 100.0f));
        };
        c.Fill(Grow(shape, 2.0f), navy15);
        c.Fill(shape, kWhite);
    });
    b.Add("badge", 220, 220, [](ShapeCanvas& c) {
        const F outer = Rounded(Poly(sdf::StarPoints(V(0), 6, 100, 72)), 6);
        c.Fill(outer, kGoldDark);
        // Shrinking the same star by 8 leaves an even dark rim of that width.
        c.Fill(Grow(outer, -8), kGold);
        c.Fill(Rounded(Poly(sdf::StarPoints(V(0, 2), 5, 52, 22)), 3), kWhite);
    });
    b.Add("coin", 96, 96, [](ShapeCanvas& c) {
        c.Fill(Disc(V(0), 46), kGold);
        c.Fill(Ring(V(0), 38, 4), kGoldDark);
        Builder::Text(c, "$", 56, V(0, 0), kGoldDark);
        // Taking a circle shifted to the lower right out of a larger one leaves a crescent at the
        // upper left, about 9 pixels at its thickest. It is drawn last, so the shine also lies
        // over the ring and the sign.
        c.Fill([](V p) { return sdf::Subtract(sdf::Circle(p, V(0), 42), sdf::Circle(p, V(5, -5), 40)); },
               Color(1, 1, 1, 0.35f));
    });
    b.Add("coin_stack", 128, 128, [](ShapeCanvas& c) {
        // Coins are drawn from the bottom up, at y = -44, -30 and -16, so each one covers the back
        // of the coin below.
        for (int i = 0; i < 3; ++i) {
            const float y = -44.0f + 14.0f * static_cast<float>(i);
            const F ellipse = [y](V p) {
                const V q((p.x + 14.0f) / 48.0f, (p.y - y) / 20.0f);
                // Scaling by the short half axis turns the ratio back into pixels. That is exact
                // at the top and bottom but too small at the sides, where one pixel outside reads
                // as 20 / 48 = 0.42, so the stroke below comes out wider there.
                return (glm::length(q) - 1.0f) * 20.0f;
            };
            const F side = [y](V p) { return sdf::RoundedBox(p, V(-14.0f, y - 5.0f), V(48, 6), 0); };
            c.Fill(side, kGoldDark);
            c.Fill(ellipse, kGold);
            c.Stroke(ellipse, 3.0f, kGoldDark);
        }
        c.Fill(Disc(V(26, 14), 40), kGold);
        c.Fill(Ring(V(26, 14), 33, 4), kGoldDark);
        Builder::Text(c, "$", 46, V(26, 14), kGoldDark);
    });
    b.Add("blob_shadow", 64, 64, [](ShapeCanvas& c) {
        // Opacity falls evenly from 0.6 at the centre to 0 at 31 pixels: 0.3 at 15.5. The max
        // keeps the corners, some 45 pixels out, from going negative.
        c.Shade([](V p) { return Color(0, 0, 0, 0.6f * std::max(0.0f, 1.0f - glm::length(p) / 31.0f)); });
    });
    b.Add("star4", 64, 64,
          [](ShapeCanvas& c) { c.Fill(Rounded(Poly(sdf::StarPoints(V(0), 4, 30, 8)), 1), kWhite); });
    b.Add("ico_settings", 96, 96, [](ShapeCanvas& c) {
        c.Fill(
            [](V p) {
                float d = sdf::Circle(p, V(0), 30);
                for (int i = 0; i < 8; ++i) {
                    // Turning the point in steps of 45 degrees lets one upright tooth stand for
                    // all eight. The tooth starts at y = 27, inside the disc of radius 30, so no
                    // gap opens between them.
                    const V q = Rot(p, -45.0f * static_cast<float>(i));
                    d = sdf::Union(d, sdf::RoundedBox(q, V(0, 34), V(8, 7), 2));
                }
                // The hole is cut after the teeth are joined, so nothing added before can fill it
                // again.
                return sdf::Subtract(d, sdf::Circle(p, V(0), 12));
            },
            kNavy);
    });
    b.Add("ico_close", 96, 96, [](ShapeCanvas& c) {
        c.Fill([](V p) { return sdf::Union(Bar(V(0), 64, 14, 45)(p), Bar(V(0), 64, 14, -45)(p)); }, kWhite);
    });
    b.Add("ico_skip", 96, 96, [](ShapeCanvas& c) {
        c.Fill(Rounded(Poly({V(-38, 28), V(-2, 0), V(-38, -28)}), 2), kWhite);
        c.Fill(Rounded(Poly({V(2, 28), V(38, 0), V(2, -28)}), 2), kWhite);
    });
    b.Add("ico_restart", 96, 96, [](ShapeCanvas& c) {
        // A 300 degree arc open at the upper right, with the arrow head at its end.
        c.Fill(
            [](V p) {
                const float ring = sdf::Ring(p, V(0), 30, 12);
                // Swapping the usual arguments of atan2 measures the angle from up and clockwise:
                // a point straight to the right gives 90.
                const float a = glm::degrees(std::atan2(p.x, p.y));  // clockwise from up
                const bool gap = a > 0.0f && a < 60.0f;
                // Inside the gap the distance is held at 6 or more, which counts as outside, so
                // nothing is drawn there.
                return gap ? std::max(ring, 6.0f) : ring;
            },
            kNavy);
        // The arc's end at 60 degrees clockwise, about (26, 15). Rot turns counter-clockwise,
        // hence the minus sign.
        const V tip = Rot(V(0, 30), -60.0f);
        c.Fill(Rounded(Poly({tip + Rot(V(-14, 0), -60), tip + Rot(V(16, 0), -60), tip + Rot(V(0, -18), -60)}),
                       1),
               kNavy);
    });
    auto speaker = [](ShapeCanvas& c, const Color& aColour) {
        c.Fill(Box(V(-22, 0), V(9, 12), 2), aColour);
        c.Fill(Rounded(Poly({V(-18, 12), V(2, 28), V(2, -28), V(-18, -12)}), 2), aColour);
    };
    b.Add("ico_sound_on", 96, 96, [&](ShapeCanvas& c) {
        speaker(c, kNavy);
        for (float r : {16.0f, 30.0f})
            c.Fill(
                [r](V p) {
                    // The second term is negative only where x - 2 > 5 + 0.75 |y|: a wedge that
                    // opens to the right from x = 7. It cuts each ring down to a sound wave in
                    // front of the speaker.
                    return sdf::Intersect(sdf::Ring(p, V(2, 0), r, 6),
                                          8.0f + std::fabs(p.y) * 1.2f - (p.x - 2.0f) * 1.6f);
                },
                kNavy);
    });
    b.Add("ico_sound_off", 96, 96, [&](ShapeCanvas& c) {
        speaker(c, kMuted);
        c.Fill([](V p) { return sdf::Union(Bar(V(22, 0), 28, 6, 45)(p), Bar(V(22, 0), 28, 6, -45)(p)); },
               kMuted);
    });
    auto phone = [](ShapeCanvas& c, const Color& aColour) {
        c.Fill(
            [](V p) {
                // The screen is a hole, so whatever lies behind the icon shows through. It sits 2
                // pixels high, which leaves 6 pixels of body above it and 10 below.
                return sdf::Subtract(sdf::RoundedBox(p, V(0), V(18, 30), 6),
                                     sdf::RoundedBox(p, V(0, 2), V(12, 22), 2));
            },
            aColour);
    };
    b.Add("ico_vibro_on", 96, 96, [&](ShapeCanvas& c) {
        phone(c, kNavy);
        // The side's sign mirrors one zigzag: x runs between 31 and 37 on the right and between
        // -31 and -37 on the left.
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 31.0f;
            c.Fill(Seg(V(x, 16), V(x + side * 6, 6), 2.5f), kNavy);
            c.Fill(Seg(V(x + side * 6, 6), V(x, -4), 2.5f), kNavy);
            c.Fill(Seg(V(x, -4), V(x + side * 6, -14), 2.5f), kNavy);
        }
    });
    b.Add("ico_vibro_off", 96, 96, [&](ShapeCanvas& c) {
        phone(c, kMuted);
        // The white bar is 2 pixels thicker and 4 longer than the one drawn over it, leaving a
        // thin gap that sets the slash off from the phone in the same colour.
        c.Fill(Bar(V(0), 84, 7, 45), kWhite);
        c.Fill(Bar(V(0), 80, 5, 45), kMuted);
    });
    b.Add("toggle_track", 168, 80, [](ShapeCanvas& c) { c.Fill(Box(V(0), V(83, 39), 39), kWhite); });
    b.Add("toggle_knob", 72, 72, [](ShapeCanvas& c) {
        // The shadow disc is 1 larger and 3 lower than the knob, so it shows 4 pixels at the
        // bottom and nothing at the top.
        c.Fill(Disc(V(0, -2), 34), Color(0, 0, 0, 0.15f));
        c.Fill(Disc(V(0, 1), 33), kWhite);
    });
    b.Add("stick_base", 280, 280, [](ShapeCanvas& c) {
        c.Fill(Disc(V(0), 132), Color(1, 1, 1, 0.2f));
        c.Fill(Ring(V(0), 132, 14), kWhite);
    });
    b.Add("stick_knob", 128, 128, [&](ShapeCanvas& c) {
        c.Fill(Disc(V(0), 63), kWhite);
        c.Fill(Disc(V(0), 44), navy15);
    });
    // Both states use one outline, so switching between star_on and star_off changes the colours
    // and never the size.
    const F starShape = Rounded(Poly(sdf::StarPoints(V(0, -2), 5, 40, 18)), 4);
    b.Add("star_on", 96, 96, [&](ShapeCanvas& c) { Outlined(c, starShape, kGold, kGoldDark, 4); });
    b.Add("star_off", 96, 96, [&](ShapeCanvas& c) { Outlined(c, starShape, kLightGrey, kGreyEdge, 4); });
    b.Add("arrow_up", 64, 64, [](ShapeCanvas& c) {
        c.Fill(
            [](V p) { return sdf::Union(Seg(V(-20, -8), V(0, 14), 7)(p), Seg(V(20, -8), V(0, 14), 7)(p)); },
            kGreen);
    });
    b.Add("arrow_down", 64, 64, [](ShapeCanvas& c) {
        c.Fill(
            [](V p) { return sdf::Union(Seg(V(-20, 8), V(0, -14), 7)(p), Seg(V(20, 8), V(0, -14), 7)(p)); },
            kRed);
    });
    b.Add("needle", 40, 260, [](ShapeCanvas& c) {
        const F shape = [](V p) {
            const float bar =
                sdf::Polygon(p, std::vector<V>{V(-14, -108), V(14, -108), V(0, 124), V(0, 124)});
            const float taper =
                sdf::Polygon(p, std::vector<V>{V(-14, -108), V(14, -108), V(2, 124), V(-2, 124)});
            // The hub's centre is 22 pixels above the bottom of the cell, room for its radius of
            // 16 and the 4 pixel outline. Anything that turns the needle about its hub has to use
            // that point.
            return sdf::Union(sdf::Union(bar, taper), sdf::Circle(p, V(0, -108), 16));
        };
        c.Fill(Grow(shape, 4), kWhite);
        c.Fill(shape, kNavy);
    });
    b.Add("roller_arc", 380, 150, [](ShapeCanvas& c) {
        // The circle's centre lies below the 150 pixel cell; only the band between radii 190 and
        // 270 is drawn, which tops out at y = 70, inside the half height of 75.
        const V centre(0, -200);
        const Color sectors[5] = {kBlue, kGreen, kGold, kGreen, kBlue};
        for (int i = 0; i < 5; ++i) {
            // Five sectors of 16 degrees cover -40 to 40, measured clockwise from up.
            const float from = -40.0f + 16.0f * static_cast<float>(i);
            c.Fill(
                [=](V p) {
                    const V d = p - centre;
                    const float r = glm::length(d);
                    const float band = std::max(190.0f - r, r - 270.0f);
                    const float a = glm::degrees(std::atan2(d.x, d.y));
                    // Degrees past the nearer edge, times the length of one degree at this radius,
                    // give pixels like the band's distance, so the max below compares like with
                    // like. At r = 230, 2 degrees outside is about 8 pixels.
                    const float ang = std::max(from - a, a - (from + 16.0f)) * glm::radians(1.0f) * r;
                    return std::max(band, ang);
                },
                sectors[i]);
        }
        // Only the four inner borders, at -24, -8, 8 and 24 degrees, get a line; starting at 1
        // leaves the outer ends bare. Drawn after the sectors, the lines cover the seams.
        for (int i = 1; i < 5; ++i) {
            const float a = -40.0f + 16.0f * static_cast<float>(i);
            const V dir = Rot(V(0, 1), -a);
            c.Fill(Seg(centre + dir * 190.0f, centre + dir * 270.0f, 1.5f), kWhite);
        }
    });
    b.Add("hand", 160, 190, [](ShapeCanvas& c) {
        // Centred coordinates: the cell's (46, 184) from the bottom left is (-34, 89).
        const F shape = [](V p) {
            float d = sdf::RoundedBox(p, V(-4, -45), V(45, 40), 22);
            // The pointing finger ends at y = 74 + 15 = 89. With the 6 pixel outline that is 95,
            // exactly the half height of the cell, so a longer finger would be cut off.
            d = sdf::Union(d, sdf::Capsule(p, V(-34, -20), V(-34, 74), 15));
            d = sdf::Union(d, sdf::Capsule(p, V(30, -60), V(54, -28), 14));
            for (int i = 0; i < 3; ++i) {
                const float x = -8.0f + 18.0f * static_cast<float>(i);
                d = sdf::Union(d, sdf::Capsule(p, V(x, -10), V(x, 2), 12));
            }
            return d;
        };
        c.Fill(Grow(shape, 6), kNavy);
        c.Fill(shape, kWhite);
        for (int i = 0; i < 2; ++i) {
            // x = 1 and 19 are midway between the folded fingers at -8, 10 and 28.
            const float x = 1.0f + 18.0f * static_cast<float>(i);
            c.Fill(Seg(V(x, -6), V(x, 6), 1.5f), Color(kNavy.r, kNavy.g, kNavy.b, 0.35f));
        }
    });
    b.Add("hand_wave", 128, 128, [](ShapeCanvas& c) { c.Fill(Ring(V(0), 59, 8), kWhite); });
    b.Add("hl_ring", 256, 256, [](ShapeCanvas& c) {
        c.Fill(Ring(V(0), 110, 18), Color(kGold.r, kGold.g, kGold.b, 0.35f), 14.0f);
        c.Fill(Ring(V(0), 110, 18), kGold);
    });
    b.Add("tut_arrow", 110, 130, [](ShapeCanvas& c) {
        const F shape =
            Rounded(Poly({V(0, 58), V(48, 5), V(16, 5), V(16, -58), V(-16, -58), V(-16, 5), V(-48, 5)}), 1);
        c.Fill(Grow(shape, 6), kWhite);
        c.Fill(shape, kGold);
    });
    b.Add("pad_bg", 220, 220, [](ShapeCanvas& c) {
        c.Fill(Box(V(0), V(109, 109), 44), kWhite);
        c.Stroke(Box(V(0), V(95, 95), 34), 6, Color(1, 1, 1, 0.6f));
    });
    b.Add("pad_ring", 196, 196, [](ShapeCanvas& c) { c.Fill(Ring(V(0), 90, 14), kWhite); });
    for (const auto& [name, colour] :
         {std::pair{"hb_fill_player", kGreen}, std::pair{"hb_fill_enemy", kRed}}) {
        b.Add(
            name, 64, 24,
            [colour = colour](ShapeCanvas& c) {
                // A radius and a border of about half the height keep the round ends intact while
                // the 40 pixels between them stretch with the bar's width.
                c.Fill(Box(V(0), V(31, 11), 11), colour);
                c.Fill(
                    [](V p) {
                        return sdf::Intersect(sdf::RoundedBox(p, V(0), V(31, 11), 11),
                                              sdf::RoundedBox(p, V(0, 6), V(24, 2.5f), 2.5f));
                    },
                    Color(1, 1, 1, 0.25f));
            },
            12);
    }
    // The crown is the upper half-disc above an Orange dark band, the brim sticks out to the right.
    auto hatUp = [](ShapeCanvas& c) {
        // The second term is negative above y = -12, which keeps the upper half of the circle. The
        // band then covers that flat cut, and the brim reaches x = 48, 12 pixels past the band.
        c.Fill([](V p) { return sdf::Intersect(sdf::Circle(p, V(-4, -12), 40), -(p.y + 12.0f)); }, kOrange);
        c.Fill(Box(V(-4, -10), V(40, 5), 2), kOrangeDark);
        c.Fill(Box(V(4, -22), V(44, 7), 4), kOrangeDark);
    };
    b.Add("ico_hat", 96, 96, hatUp);
    // The same drawing under a second name, so either icon can be changed without touching the
    // other.
    b.Add("ico_need_hat", 96, 96, hatUp);
    b.Add("ico_need_first_aid", 96, 96, [](ShapeCanvas& c) {
        c.Fill(Box(V(0), V(40, 40), 14), kWhite);
        c.Stroke(Box(V(0), V(40, 40), 14), 2, Color(0, 0, 0, 0.12f));
        c.Fill(Box(V(0), V(28, 9), 3), kMedicalRed);
        c.Fill(Box(V(0), V(9, 28), 3), kMedicalRed);
    });
    b.Add("ico_rail_small", 96, 96, [](ShapeCanvas& c) {
        // The cross pieces go first, at y = -30, -10, 10 and 30, so that both long bars lie on top
        // of them.
        for (int i = 0; i < 4; ++i)
            c.Fill(Box(V(0, -30.0f + 20.0f * static_cast<float>(i)), V(36, 5), 2), kWoodDark);
        c.Fill(Box(V(-20, 0), V(4, 42), 2), kSteelDark);
        c.Fill(Box(V(20, 0), V(4, 42), 2), kSteelDark);
    });
    b.Emoji("ico_need_cell", 96, 88, 0x1F6CF);
    b.Emoji("ico_need_food", 96, 88, 0x1F357);
    b.Emoji("ico_need_release", 96, 88, 0x1F513);
    b.Emoji("ico_need_plate", 96, 88, 0x1F37D);
    b.Emoji("ico_need_tablet", 96, 88, 0x1F48A);
    b.Emoji("ico_cash", 96, 88, 0x1F4B5);
    b.Emoji("ico_wood", 96, 88, 0x1FAB5);
    b.Emoji("ico_stone", 96, 88, 0x1FAA8);
    b.Emoji("ico_plate", 96, 88, 0x1F37D);
    b.Emoji("ico_tablet", 96, 88, 0x1F48A);
    b.Emoji("ico_key", 96, 88, 0x1F511);
    // The position in this list is the number in the sprite's name, smile_0 to smile_5, so
    // reordering it changes which face each name shows.
    const char32_t smiles[6] = {0x1F636, 0x1F61E, 0x1F641, 0x1F610, 0x1F642, 0x1F60D};
    for (int i = 0; i < 6; ++i)
        b.Emoji(("smile_" + std::to_string(i)).c_str(), 136, 128, smiles[i]);
    b.Emoji("emo_siren", 160, 150, 0x1F6A8);
    Flags(b);
}

}  // namespace platform
