#pragma once
// QuadBatch: textured or plain quads in the frame's pixels, drawn over everything the cameras drew, in
// the order they were added. The UI layer fills it every frame (before the Present hooks) and the
// renderer empties it after drawing. Storage is reserved up front; adding allocates nothing until the
// capacity is passed.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Texture;

// Texture coordinates: (0, 0) is the bottom left of the image, (1, 1) its top right.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

class QuadBatch {
public:
    struct Vertex {
        float x, y;
        float u, v;
        uint8_t color[4];
    };
    // Consecutive quads with the same texture.
    struct Run {
        const Texture* texture;
        int firstQuad;
        int quadCount;
    };

    explicit QuadBatch(int aCapacity = 4096);

    // A rectangle from aMin to aMax in pixels from the frame's bottom left. Without a texture the quad
    // is the plain colour. The texture must live until the frame is drawn.
    void AddRect(const Texture* aTexture, const Vector2& aMin, const Vector2& aMax, const UvRect& aUv = {},
                 const Color& aColor = Color::White());
    // Any four corners, counter-clockwise from the bottom left (rotated or skewed quads).
    void AddQuad(const Texture* aTexture, const std::array<Vector2, 4>& aCorners, const UvRect& aUv,
                 const Color& aColor);
    // Four corners with a texture coordinate each (triangles as quads with a repeated corner, fills).
    void AddQuad(const Texture* aTexture, const std::array<Vector2, 4>& aCorners, const std::array<Vector2, 4>& aUvs,
                 const Color& aColor);
    void Clear();

    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<Run>& runs() const { return _runs; }

    // The UV rectangle of a pixel rectangle given from the image's top left (as atlases list sprites).
    static UvRect PixelsToUv(const Texture& aTexture, int aX, int aY, int aWidth, int aHeight);

private:
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace platform
