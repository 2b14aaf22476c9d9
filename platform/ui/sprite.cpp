/*
 * Draws a named atlas sprite into the widget's rectangle: stretched whole, as nine slices, or
 * partly filled along an axis or around the centre. Fill gets the sprite through data(), which
 * keeps the last lookup, and then picks the geometry. FillSliced serves both full sliced sprites
 * and straight fills, because the rectangle that places the slices is separate from the one that
 * limits what shows. FillRadial builds partial round fills from triangles.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {

// Looks the name up again only when it has changed. _resolved tells a lookup that found nothing
// from one not yet made, so a failed name is neither searched nor logged on each call. Returns
// null for an empty or unknown name.
const SpriteData* Sprite::data() {
    if (!_resolved || _resolvedName != spriteName) {
        _resolvedName = spriteName;
        _resolved = true;
        _data = spriteName.empty() ? nullptr : UIAtlas::Default().Find(spriteName);
        if (!_data && !spriteName.empty())
            log::Warning("Sprite: no sprite '" + spriteName + "' in the UI atlas.", this);
    }
    return _data;
}

void Sprite::MakePixelPerfect() {
    if (const SpriteData* d = data())
        SetDimensions(static_cast<float>(d->width), static_cast<float>(d->height));
}

void Sprite::Fill(UIDrawContext& aContext) {
    const SpriteData* d = data();
    if (!d) {
        // A name that is not in the atlas (reported once) shows the placeholder over the widget.
        if (spriteName.empty()) return;
        // The placeholder is drawn in plain white, not tinted by the widget's colour; if it is
        // absent too, nothing is drawn.
        const SpriteData* missing = UIAtlas::Default().Find(kMissingSprite);
        if (!missing) return;
        const UIRect r = localRect();
        aContext.AddRect({r.xMin, r.yMin}, {r.xMax, r.yMax}, missing->uv, Color(1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    const UIRect r = localRect();
    // Only the RGB of the widget's colour is passed on; alpha is set to 1 here.
    const Color c(color.r, color.g, color.b, 1.0f);
    // A Sliced sprite without borders goes on to the plain stretched rectangle below. The last
    // argument, r again, means that nothing is cut off.
    if (spriteType == SpriteType::Sliced && d->HasBorder()) {
        FillSliced(aContext, *d, r, c, r);
        return;
    }
    if (spriteType != SpriteType::Filled) {
        aContext.AddRect({r.xMin, r.yMin}, {r.xMax, r.yMax}, d->uv, c);
        return;
    }
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    if (fillDirection == FillDirection::Radial360) {
        // A full circle is just the whole rectangle, so no triangles are needed.
        if (f >= 1.0f) {
            aContext.AddRect({r.xMin, r.yMin}, {r.xMax, r.yMax}, d->uv, c);
        } else {
            FillRadial(aContext, *d, r, c);
        }
        return;
    }
    // The part of the rectangle the fill shows.
    UIRect q = r;
    // For a width of 200 and a fill of 0.25, origin Right keeps the last 50 units and any other
    // origin the first 50. Vertical fills grow from the bottom unless the origin is Top.
    const bool horizontal = fillDirection == FillDirection::Horizontal;
    if (horizontal) {
        const float w = r.width() * f;
        if (fillOrigin == FillOrigin::Right) {
            q.xMin = r.xMax - w;
        } else {
            q.xMax = r.xMin + w;
        }
    } else if (fillOrigin == FillOrigin::Top) {
        q.yMin = r.yMax - r.height() * f;
    } else {
        q.yMax = r.yMin + r.height() * f;
    }
    if (d->HasBorder()) {
        // A sprite with a nine-slice border fills as sliced geometry cut at the fill's edge, so a
        // capsule bar keeps its round ends at any fill.
        FillSliced(aContext, *d, r, c, q);
        return;
    }
    // Otherwise the texture is cut with it.
    UvRect uv = d->uv;
    // The texture loses the same share as the rectangle, so the picture is uncovered rather than
    // squeezed. With u from 0.2 to 0.6 and a fill of 0.25, du is 0.1: a left fill shows 0.2 to
    // 0.3, a right fill 0.5 to 0.6.
    if (horizontal) {
        const float du = (d->uv.u1 - d->uv.u0) * f;
        if (fillOrigin == FillOrigin::Right) {
            uv.u0 = d->uv.u1 - du;
        } else {
            uv.u1 = d->uv.u0 + du;
        }
    } else {
        const float dv = (d->uv.v1 - d->uv.v0) * f;
        if (fillOrigin == FillOrigin::Top) {
            uv.v0 = d->uv.v1 - dv;
        } else {
            uv.v1 = d->uv.v0 + dv;
        }
    }
    aContext.AddRect({q.xMin, q.yMin}, {q.xMax, q.yMax}, uv, c);
}

// aRect decides where the nine slices lie and aShow which part of them is drawn. Corners keep
// their pixel size while the edges and the centre stretch.
void Sprite::FillSliced(UIDrawContext& aContext, const SpriteData& aSprite, const UIRect& aRect,
                        const Color& aColor, const UIRect& aShow) const {
    float bl = static_cast<float>(aSprite.borderLeft);
    float br = static_cast<float>(aSprite.borderRight);
    float bb = static_cast<float>(aSprite.borderBottom);
    float bt = static_cast<float>(aSprite.borderTop);
    // Borders shrink together when the widget is smaller than they are.
    if (bl + br > aRect.width() && bl + br > 0.0f) {
        // Borders of 20 and 30 in a width of 25 give k = 0.5, so they become 10 and 15 and the
        // middle column vanishes.
        const float k = aRect.width() / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > aRect.height() && bb + bt > 0.0f) {
        const float k = aRect.height() / (bb + bt);
        bb *= k;
        bt *= k;
    }
    // Texture coordinates per sprite pixel; the sprite's width and height must not be zero.
    const float uPerPx = (aSprite.uv.u1 - aSprite.uv.u0) / static_cast<float>(aSprite.width);
    const float vPerPx = (aSprite.uv.v1 - aSprite.uv.v0) / static_cast<float>(aSprite.height);
    const float xs[4] = {aRect.xMin, aRect.xMin + bl, aRect.xMax - br, aRect.xMax};
    const float ys[4] = {aRect.yMin, aRect.yMin + bb, aRect.yMax - bt, aRect.yMax};
    // Uses the sprite's own borders, not the shrunken ones, so a squeezed corner still shows its
    // whole picture. Entry i here matches entry i of xs, and likewise for vs and ys.
    const float us[4] = {aSprite.uv.u0, aSprite.uv.u0 + static_cast<float>(aSprite.borderLeft) * uPerPx,
                         aSprite.uv.u1 - static_cast<float>(aSprite.borderRight) * uPerPx, aSprite.uv.u1};
    const float vs[4] = {aSprite.uv.v0, aSprite.uv.v0 + static_cast<float>(aSprite.borderBottom) * vPerPx,
                         aSprite.uv.v1 - static_cast<float>(aSprite.borderTop) * vPerPx, aSprite.uv.v1};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Without fillCenter only the frame is drawn.
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Skipping empty slices also keeps lerp from dividing by zero.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            // Cut to the part that shows (a fill), moving the texture coordinates along.
            const float x0 = std::max(xs[x], aShow.xMin), x1 = std::min(xs[x + 1], aShow.xMax);
            const float y0 = std::max(ys[y], aShow.yMin), y1 = std::min(ys[y + 1], aShow.yMax);
            if (x1 <= x0 || y1 <= y0) continue;
            // Maps a cut position to its texture coordinate: a slice from x 0 to 100 with u 0.2 to
            // 0.4, cut at 25, gives 0.25.
            auto lerp = [](float aA, float aB, float aFrom, float aTo, float aAt) {
                return aA + (aB - aA) * ((aAt - aFrom) / (aTo - aFrom));
            };
            const UvRect uv{
                lerp(us[x], us[x + 1], xs[x], xs[x + 1], x0), lerp(vs[y], vs[y + 1], ys[y], ys[y + 1], y0),
                lerp(us[x], us[x + 1], xs[x], xs[x + 1], x1), lerp(vs[y], vs[y + 1], ys[y], ys[y + 1], y1)};
            aContext.AddRect({x0, y0}, {x1, y1}, uv, aColor);
        }
    }
}

void Sprite::FillRadial(UIDrawContext& aContext, const SpriteData& aSprite, const UIRect& aRect,
                        const Color& aColor) const {
    // Angles run clockwise (or counter-clockwise when inverted) from the origin's direction. The fill is
    // cut into triangles between the directions of the rectangle's corners and edge midpoints, so each
    // triangle's outer side lies on one straight edge and the texture maps exactly.
    const Vector2 c = aRect.centre();
    // Start direction in degrees clockwise from straight up; any origin but Top, Right and Bottom
    // starts at the left.
    const float start = fillOrigin == FillOrigin::Top      ? 0.0f
                        : fillOrigin == FillOrigin::Right  ? 90.0f
                        : fillOrigin == FillOrigin::Bottom ? 180.0f
                                                           : 270.0f;
    // Passing x before y to atan2 measures clockwise from up, so (1, 0) is 90. The result is
    // brought into 0 to 360: with origin Right, straight up comes out as -90 and becomes 270, or
    // 90 when inverted.
    auto phiOf = [&](Vector2 aDir) {
        float g = glm::degrees(std::atan2(aDir.x, aDir.y)) - start;  // clockwise from the origin
        if (invert) g = -g;
        g = std::fmod(g, 360.0f);
        if (g < 0.0f) g += 360.0f;
        return g;
    };
    const Vector2 half(aRect.width() * 0.5f, aRect.height() * 0.5f);
    // The reverse of phiOf: follows the ray from the centre to the side it meets first, hence the
    // smaller of the two distances. A ray almost parallel to a pair of sides gets a huge distance
    // to them, which avoids dividing by zero.
    auto pointAt = [&](float aPhi) {
        const float g = glm::radians(start + (invert ? -aPhi : aPhi));
        const Vector2 dir(std::sin(g), std::cos(g));
        const float tx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e30f;
        const float ty = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e30f;
        return c + dir * std::min(tx, ty);
    };
    // Room for 0, 360 and all eight directions between them.
    float breaks[10];
    int n = 0;
    breaks[n++] = 0.0f;
    const Vector2 dirs[8] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y},
                             {0.0f, half.y},     {half.x, 0.0f},    {0.0f, -half.y},  {-half.x, 0.0f}};
    for (const Vector2& d : dirs) {
        const float p = phiOf(d);
        // A direction at either end is left out because 0 and 360 are already in the list; with
        // origin Top, the top midpoint is such a one.
        if (p > 1e-4f && p < 360.0f - 1e-4f) breaks[n++] = p;
    }
    breaks[n++] = 360.0f;
    std::sort(breaks, breaks + n);
    const float end = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    // Maps a point by its position in the whole rectangle, so the picture stays put as the fill
    // grows.
    auto uvOf = [&](Vector2 aP) {
        const float tx = (aP.x - aRect.xMin) / std::max(1e-6f, aRect.width());
        const float ty = (aP.y - aRect.yMin) / std::max(1e-6f, aRect.height());
        return Vector2(aSprite.uv.u0 + (aSprite.uv.u1 - aSprite.uv.u0) * tx,
                       aSprite.uv.v0 + (aSprite.uv.v1 - aSprite.uv.v0) * ty);
    };
    const Vector2 uc = uvOf(c);
    for (int i = 0; i + 1 < n; ++i) {
        const float a0 = breaks[i];
        if (a0 >= end) break;
        // The last wedge is cut at the fill's end. On a square with origin Top and a fill of 0.3,
        // end is 108 and the wedges are 0 to 45, 45 to 90 and 90 to 108.
        const float a1 = std::min(breaks[i + 1], end);
        if (a1 - a0 < 1e-4f) continue;
        const Vector2 p0 = pointAt(a0);
        const Vector2 p1 = pointAt(a1);
        // Repeating the last corner turns the quad into a triangle.
        aContext.AddQuad({c, p0, p1, p1}, {uc, uvOf(p0), uvOf(p1), uvOf(p1)}, aColor);
    }
}

}  // namespace platform
