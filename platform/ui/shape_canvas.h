#pragma once
// ShapeCanvas: a small CPU raster for drawing the UI atlas from vector shapes.
//
// Shapes are given as signed distance functions in pixels (negative inside), so every edge is
// anti-aliased by its exact coverage of the pixel. Coordinates are centred on the canvas with y up, as
// the sprite recipes are written; colours are straight (not premultiplied) and composited "over" into a
// premultiplied buffer.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// Signed distance helpers (pixels, negative inside).
namespace sdf {
float Circle(Vector2 aP, Vector2 aCentre, float aRadius);
// A rectangle centred on aCentre with half size aHalf and corner radius aRadius.
float RoundedBox(Vector2 aP, Vector2 aCentre, Vector2 aHalf, float aRadius);
// A capsule (rounded segment) from aA to aB of radius aRadius.
float Capsule(Vector2 aP, Vector2 aA, Vector2 aB, float aRadius);
// Exact distance to a closed polygon (any winding); negative inside (even-odd).
float Polygon(Vector2 aP, std::span<const Vector2> aPoints);
// A ring: the band of aWidth around the circle of aRadius.
float Ring(Vector2 aP, Vector2 aCentre, float aRadius, float aWidth);
// Regular star with aPoints tips, outer and inner radius, first tip straight up.
std::vector<Vector2> StarPoints(Vector2 aCentre, int aPoints, float aOuter, float aInner,
                                float aRotation = 0.0f);
inline float Union(float aA, float aB) {
    return aA < aB ? aA : aB;
}
inline float Intersect(float aA, float aB) {
    return aA > aB ? aA : aB;
}
inline float Subtract(float aA, float aB) {
    return aA > -aB ? aA : -aB;
}
}  // namespace sdf

class ShapeCanvas {
public:
    using Field = std::function<float(Vector2)>;

    ShapeCanvas(int aWidth, int aHeight);

    int width() const { return _width; }
    int height() const { return _height; }

    // Composites the shape in aColor; aSoftness > 0 widens the edge into a blur of that many pixels.
    void Fill(const Field& aShape, const Color& aColor, float aSoftness = 0.0f);
    // The outline band of aWidth centred on the shape's edge.
    void Stroke(const Field& aShape, float aWidth, const Color& aColor);
    // Any per-pixel colour (gradients): aShade returns a straight colour with its coverage in alpha.
    void Shade(const std::function<Color(Vector2)>& aShade);
    // Composites a premultiplied RGBA image (top row first) scaled bilinearly into the rectangle
    // centred on aCentre of aSize pixels; aTint multiplies it.
    void Blit(std::span<const uint8_t> aPixels, int aWidth, int aHeight, Vector2 aCentre, Vector2 aSize,
              const Color& aTint = Color::White());

    // Premultiplied RGBA8, top row first.
    void CopyTo(std::span<uint8_t> aOut, int aStride, int aX, int aY) const;
    const std::vector<float>& pixels() const { return _pixels; }
    // The premultiplied pixel at (x, y) counted from the top left.
    Color At(int aX, int aY) const;

private:
    void Over(int aIndex, const Color& aColor, float aCoverage);
    Vector2 Centre(int aX, int aY) const;

    int _width;
    int _height;
    std::vector<float> _pixels;  // premultiplied RGBA
};

}  // namespace platform
