/*
 * Projects widget-space rectangles and quads to screen pixels and appends them to the batch.
 * AddRect only expands its two corners for AddQuad, which projects, tints and clips. AddPixelRect
 * rounds and clips upright rectangles itself and hands the rest to AddRect. Results depend on the
 * matrix, viewport, clip and alpha fields, so these have to be set for the widget before it draws.
 */
#include "platform/ui/ui_draw_context.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool UIDrawContext::ToScreen(Vector2 aLocal, Vector2& aOut) const {
    const Vector4 c = toClip * Vector4(aLocal, 0.0f, 1.0f);
    // At or behind the camera plane w is near zero or negative, and the division would blow up or
    // mirror the point. aOut is left untouched then.
    if (c.w <= 1e-6f) return false;
    const Vector2 ndc(c.x / c.w, c.y / c.w);
    // Maps -1..1 to the viewport: with a width of 800 and origin 0, an ndc.x of 0.5 gives (0.25 +
    // 0.5) * 800 = 600.
    aOut = viewportOrigin + (ndc * 0.5f + Vector2(0.5f)) * viewportSize;
    return true;
}

void UIDrawContext::AddRect(Vector2 aMin, Vector2 aMax, const UvRect& aUv, const Color& aColor) {
    AddQuad(
        {aMin, Vector2(aMax.x, aMin.y), aMax, Vector2(aMin.x, aMax.y)},
        {Vector2(aUv.u0, aUv.v0), Vector2(aUv.u1, aUv.v0), Vector2(aUv.u1, aUv.v1), Vector2(aUv.u0, aUv.v1)},
        aColor);
}

void UIDrawContext::AddPixelRect(Vector2 aMin, Vector2 aMax, const UvRect& aUv, const Color& aColor) {
    Vector2 a, b;
    if (!ToScreen(aMin, a) || !ToScreen(aMax, b)) return;
    // The shift that brings the min corner onto a whole pixel.
    const Vector2 snap(std::round(a.x) - a.x, std::round(a.y) - a.y);
    // Only an upright, unmirrored rectangle snaps; anything rotated goes the general way.
    const Vector2 d = b - a;
    const Vector2 local = aMax - aMin;
    if (d.x > 0.0f && d.y > 0.0f && local.x > 0.0f && local.y > 0.0f) {
        Vector2 c;
        // The third corner shows whether the lower edge is level on screen; two opposite corners
        // alone can't reveal a rotation.
        if (ToScreen(Vector2(aMax.x, aMin.y), c) && std::fabs(c.y - a.y) < 0.01f) {
            // The size is rounded apart from the position, so equal glyphs keep equal widths
            // wherever they land: a.x = 10.4 and d.x = 7.3 give 10 to 17, while rounding both
            // edges would give 10 to 18.
            const Vector2 size(std::round(d.x), std::round(d.y));
            const Vector2 lo = a + snap;
            const Vector2 hi = lo + size;
            Vector2 uvLo(aUv.u0, aUv.v0), uvHi(aUv.u1, aUv.v1);
            Vector2 qlo = lo, qhi = hi;
            if (clip) {
                if (hi.x <= clipMin.x || lo.x >= clipMax.x || hi.y <= clipMin.y || lo.y >= clipMax.y) return;
                qlo = glm::max(lo, clipMin);
                qhi = glm::min(hi, clipMax);
                // The cut is carried into the texture as fractions of the uncut size: with lo.x =
                // 90, size.x = 20 and clipMin.x = 100, t0.x is 0.5 and the texture starts halfway
                // across.
                const Vector2 t0 = (qlo - lo) / size;
                const Vector2 t1 = (qhi - lo) / size;
                uvLo = Vector2(aUv.u0, aUv.v0) + (Vector2(aUv.u1, aUv.v1) - Vector2(aUv.u0, aUv.v0)) * t0;
                uvHi = Vector2(aUv.u0, aUv.v0) + (Vector2(aUv.u1, aUv.v1) - Vector2(aUv.u0, aUv.v0)) * t1;
            }
            Color col = aColor;
            col.a *= alpha;
            batch->AddQuad(texture, {qlo, Vector2(qhi.x, qlo.y), qhi, Vector2(qlo.x, qhi.y)},
                           {uvLo, Vector2(uvHi.x, uvLo.y), uvHi, Vector2(uvLo.x, uvHi.y)}, col);
            ++quads;
            return;
        }
    }
    AddRect(aMin, aMax, aUv, aColor);
}

void UIDrawContext::AddQuad(const std::array<Vector2, 4>& aCorners, const std::array<Vector2, 4>& aUvs,
                            const Color& aColor) {
    if (!batch) return;
    std::array<Vector2, 4> s;
    for (size_t i = 0; i < 4; ++i) {
        // One corner behind the camera drops the whole quad; nothing is cut at the near side.
        if (!ToScreen(aCorners[i], s[i])) return;
    }
    Color c = aColor;
    c.a *= alpha;
    if (c.a <= 0.0f) return;
    std::array<Vector2, 4> uv = aUvs;
    if (clip) {
        Vector2 lo = glm::min(glm::min(s[0], s[1]), glm::min(s[2], s[3]));
        Vector2 hi = glm::max(glm::max(s[0], s[1]), glm::max(s[2], s[3]));
        if (hi.x <= clipMin.x || lo.x >= clipMax.x || hi.y <= clipMin.y || lo.y >= clipMax.y) return;
        // An upright rectangle (corner 0 bottom left, 2 top right) is cut exactly; other shapes are kept
        // whole once they touch the clip area.
        auto same = [](float aA, float aB) { return std::fabs(aA - aB) < 0.01f; };
        // The two ordering tests also exclude mirrored rectangles and keep size above zero for the
        // division in uvAt.
        const bool upright = same(s[0].y, s[1].y) && same(s[2].y, s[3].y) && same(s[0].x, s[3].x) &&
                             same(s[1].x, s[2].x) && s[0].x < s[1].x && s[0].y < s[3].y;
        if (upright && (lo.x < clipMin.x || lo.y < clipMin.y || hi.x > clipMax.x || hi.y > clipMax.y)) {
            const Vector2 qlo = glm::max(lo, clipMin);
            const Vector2 qhi = glm::min(hi, clipMax);
            const Vector2 size = hi - lo;
            // Blends the four original texture corners by the position inside the uncut rectangle.
            // It reads lo, size and aUvs, not s, so s may already hold the cut corners when it is
            // called.
            auto uvAt = [&](Vector2 aP) {
                const Vector2 t = (aP - lo) / size;
                const Vector2 bottom = aUvs[0] + (aUvs[1] - aUvs[0]) * t.x;
                const Vector2 top = aUvs[3] + (aUvs[2] - aUvs[3]) * t.x;
                return bottom + (top - bottom) * t.y;
            };
            s = {qlo, Vector2(qhi.x, qlo.y), qhi, Vector2(qlo.x, qhi.y)};
            uv = {uvAt(s[0]), uvAt(s[1]), uvAt(s[2]), uvAt(s[3])};
        }
    }
    batch->AddQuad(texture, s, uv, c);
    ++quads;
}

}  // namespace platform
