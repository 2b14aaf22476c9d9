#pragma once
// UIDrawContext: what a widget's Fill writes its geometry through. Corners are given in the widget's
// own space; the context carries them to screen pixels (through the root's camera), clips them to the
// panel and tints them with the widget's final alpha.

#include <array>

#include "platform/core/math.h"
#include "platform/render/quad_batch.h"

namespace platform {

class Texture;
class Widget;

class UIDrawContext {
public:
    // Set by the UI system for each widget.
    QuadBatch* batch = nullptr;
    const Texture* texture = nullptr;
    // Widget space to clip space (x, y, w) then to screen pixels.
    Matrix4x4 toClip{1.0f};
    Vector2 viewportOrigin{0.0f};
    Vector2 viewportSize{1.0f};
    // Screen rectangle that clips axis-aligned quads (when clip is set).
    bool clip = false;
    Vector2 clipMin{0.0f};
    Vector2 clipMax{0.0f};
    // Multiplies every colour's alpha.
    float alpha = 1.0f;
    // Screen pixels per widget unit at the widget's origin (labels pick their glyph size from it).
    float pixelsPerUnit = 1.0f;
    // Quads added so far in the frame.
    int quads = 0;

    // Screen pixels of a point in widget space; false behind the camera.
    bool ToScreen(Vector2 aLocal, Vector2& aOut) const;
    // A rectangle in widget space with its texture rectangle.
    void AddRect(Vector2 aMin, Vector2 aMax, const UvRect& aUv, const Color& aColor);
    // Any four corners (counter-clockwise) with their texture coordinates.
    void AddQuad(const std::array<Vector2, 4>& aCorners, const std::array<Vector2, 4>& aUvs,
                 const Color& aColor);
    // A rectangle snapped to whole screen pixels (glyphs stay sharp).
    void AddPixelRect(Vector2 aMin, Vector2 aMax, const UvRect& aUv, const Color& aColor);
};

}  // namespace platform
