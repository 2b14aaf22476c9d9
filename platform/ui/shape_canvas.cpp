/*
 * Draws antialiased shapes into a float RGBA image on the CPU. The sdf functions return a signed
 * distance in pixels, negative inside a shape, and Fill turns that distance into coverage for each
 * pixel. Drawing calls blend over what is already there, so their order decides what ends up on
 * top. Pixels are held with colour multiplied by alpha, and that form is kept through to CopyTo
 * and At.
 */
#include "platform/ui/shape_canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace sdf {

float Circle(Vector2 aP, Vector2 aCentre, float aRadius) {
    return glm::length(aP - aCentre) - aRadius;
}

// The radius is capped by the half extents, so half sizes 10 and 4 with radius 6 use 4. The first
// term measures outside the inner box, the second inside it. For that box the point (10, 0) gives
// q = (4, 0) and 4 + 0 - 4 = 0, right on the edge.
float RoundedBox(Vector2 aP, Vector2 aCentre, Vector2 aHalf, float aRadius) {
    const float r = std::min({aRadius, aHalf.x, aHalf.y});
    const Vector2 q = glm::abs(aP - aCentre) - aHalf + Vector2(r);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Capsule(Vector2 aP, Vector2 aA, Vector2 aB, float aRadius) {
    const Vector2 pa = aP - aA;
    const Vector2 ba = aB - aA;
    const float len2 = glm::dot(ba, ba);
    // The clamp holds the nearest point between the two ends, which makes the caps round.
    // Coinciding ends give h = 0 and so a circle.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - aRadius;
}

float Polygon(Vector2 aP, std::span<const Vector2> aPoints) {
    const size_t n = aPoints.size();
    // Too few points count as far outside, so a fill draws nothing.
    if (n < 3) return 1e9f;
    // best stays a squared distance until the end, which leaves a single square root for the whole
    // outline.
    float best = glm::dot(aP - aPoints[0], aP - aPoints[0]);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 e = aPoints[j] - aPoints[i];
        const Vector2 w = aP - aPoints[i];
        const float len2 = glm::dot(e, e);
        const Vector2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        best = std::min(best, glm::dot(b, b));
        const bool c1 = aP.y >= aPoints[i].y;
        const bool c2 = aP.y < aPoints[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed flips the result, so either winding order works. The mixed >= and <
        // tests count a vertex shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

float Ring(Vector2 aP, Vector2 aCentre, float aRadius, float aWidth) {
    // Radius 10 and width 4 put the edges at 8 and 12; a distance of 9 gives 1 - 2 = -1, inside
    // the band.
    return std::fabs(glm::length(aP - aCentre) - aRadius) - aWidth * 0.5f;
}

// Outer and inner corners alternate counter-clockwise, starting with a tip pointing up when
// aRotation is 0. Five points step by 36 degrees: a tip at 90, a notch at 126, the next tip at
// 162.
std::vector<Vector2> StarPoints(Vector2 aCentre, int aPoints, float aOuter, float aInner, float aRotation) {
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(aPoints) * 2);
    for (int i = 0; i < aPoints * 2; ++i) {
        const float a =
            glm::radians(90.0f + aRotation + 180.0f * static_cast<float>(i) / static_cast<float>(aPoints));
        const float r = (i % 2 == 0) ? aOuter : aInner;
        points.push_back(aCentre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return points;
}

}  // namespace sdf

// The buffer size is computed from the raised _width and _height, so both must be declared before
// _pixels. The canvas starts fully transparent.
ShapeCanvas::ShapeCanvas(int aWidth, int aHeight)
    : _width(std::max(1, aWidth)),
      _height(std::max(1, aHeight)),
      _pixels(size_t(_width) * size_t(_height) * 4, 0.0f) {}

// Maps a pixel, row 0 at the top, to its middle in shape space: origin at the canvas centre, y up.
// On a 4 by 4 canvas pixel (0, 0) becomes (-1.5, 1.5).
Vector2 ShapeCanvas::Centre(int aX, int aY) const {
    return {static_cast<float>(aX) + 0.5f - static_cast<float>(_width) * 0.5f,
            static_cast<float>(_height) * 0.5f - static_cast<float>(aY) - 0.5f};
}

// aColor comes with plain alpha and is multiplied here. Red at alpha 0.5 over an empty pixel
// stores (0.5, 0, 0, 0.5).
void ShapeCanvas::Over(int aIndex, const Color& aColor, float aCoverage) {
    const float a = std::clamp(aColor.a * aCoverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = &_pixels[size_t(aIndex) * 4];
    const float keep = 1.0f - a;
    p[0] = aColor.r * a + p[0] * keep;
    p[1] = aColor.g * a + p[1] * keep;
    p[2] = aColor.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void ShapeCanvas::Fill(const Field& aShape, const Color& aColor, float aSoftness) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float d = aShape(Centre(x, y));
            float coverage;
            if (aSoftness > 0.0f) {
                // The smooth ramp is aSoftness wide and centred on the edge: full at -aSoftness /
                // 2, half at 0, none at +aSoftness / 2.
                const float t = std::clamp(0.5f - d / aSoftness, 0.0f, 1.0f);
                coverage = t * t * (3.0f - 2.0f * t);
            } else {
                // A ramp one pixel wide, which relies on the field being a distance in pixels:
                // 0.25 outside still covers a quarter.
                coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (coverage > 0.0f) Over(y * _width + x, aColor, coverage);
        }
    }
}

void ShapeCanvas::Stroke(const Field& aShape, float aWidth, const Color& aColor) {
    // The absolute distance turns the edge into the middle of a band, so half the width lies
    // inside the shape and half outside.
    Fill([&](Vector2 p) { return std::fabs(aShape(p)) - aWidth * 0.5f; }, aColor);
}

void ShapeCanvas::Shade(const std::function<Color(Vector2)>& aShade) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Color c = aShade(Centre(x, y));
            if (c.a > 0.0f) Over(y * _width + x, c, 1.0f);
        }
    }
}

// Source rows run top to bottom, and its colours must already be multiplied by alpha. That is why
// they are scaled by the tint's colour and alpha but not by their own alpha again.
void ShapeCanvas::Blit(std::span<const uint8_t> aPixels, int aWidth, int aHeight, Vector2 aCentre,
                       Vector2 aSize, const Color& aTint) {
    if (aWidth <= 0 || aHeight <= 0 || aPixels.size() < size_t(aWidth) * size_t(aHeight) * 4) return;
    const float left = aCentre.x - aSize.x * 0.5f;
    const float top = aCentre.y + aSize.y * 0.5f;
    auto sample = [&](int aX, int aY, int aC) {
        aX = std::clamp(aX, 0, aWidth - 1);
        aY = std::clamp(aY, 0, aHeight - 1);
        return static_cast<float>(aPixels[(size_t(aY) * size_t(aWidth) + size_t(aX)) * 4 + size_t(aC)]) /
               255.0f;
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Vector2 p = Centre(x, y);
            const float u = (p.x - left) / aSize.x;
            const float v = (top - p.y) / aSize.y;
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
            const float sx = u * static_cast<float>(aWidth) - 0.5f;
            const float sy = v * static_cast<float>(aHeight) - 0.5f;
            // floor and not a plain cast, as sx can be negative at the border: -0.25 gives texel
            // -1 and weight 0.75, and sample clamps texel -1 to 0.
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0);
            const float fy = sy - static_cast<float>(y0);
            float c[4];
            for (int k = 0; k < 4; ++k) {
                const float top0 = sample(x0, y0, k) * (1 - fx) + sample(x0 + 1, y0, k) * fx;
                const float bottom0 = sample(x0, y0 + 1, k) * (1 - fx) + sample(x0 + 1, y0 + 1, k) * fx;
                c[k] = top0 * (1 - fy) + bottom0 * fy;
            }
            const float a = c[3] * aTint.a;
            if (a <= 0.0f) continue;
            float* d = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
            const float keep = 1.0f - a;
            d[0] = c[0] * aTint.r * aTint.a + d[0] * keep;
            d[1] = c[1] * aTint.g * aTint.a + d[1] * keep;
            d[2] = c[2] * aTint.b * aTint.a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

// Overwrites the target without blending. aStride counts pixels, not bytes, and nothing is
// clipped, so the whole canvas has to fit at (aX, aY). With stride 10, offset (2, 1) starts at
// pixel 12, byte 48.
void ShapeCanvas::CopyTo(std::span<uint8_t> aOut, int aStride, int aX, int aY) const {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float* s = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
            uint8_t* d = &aOut[(size_t(aY + y) * size_t(aStride) + size_t(aX + x)) * 4];
            for (int k = 0; k < 4; ++k)
                d[k] = ChannelToByte(s[k]);
        }
    }
}

// The colour returned is still multiplied by its alpha. The coordinates must lie inside the
// canvas.
Color ShapeCanvas::At(int aX, int aY) const {
    const float* s = &_pixels[(size_t(aY) * size_t(_width) + size_t(aX)) * 4];
    return {s[0], s[1], s[2], s[3]};
}

}  // namespace platform
