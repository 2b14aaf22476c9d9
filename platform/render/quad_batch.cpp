/*
 * Collects quads as four vertices each, plus runs that group neighbouring quads of one texture.
 * AddRect and the UvRect form of AddQuad only work out corners, and both end in the AddQuad that
 * stores them.
 */
#include "platform/render/quad_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace platform {
QuadBatch::QuadBatch(int aCapacity) {
    _vertices.reserve(static_cast<size_t>(std::max(1, aCapacity)) * 4);
    _runs.reserve(256);
}

void QuadBatch::AddRect(const Texture* aTexture, const Vector2& aMin, const Vector2& aMax, const UvRect& aUv,
                        const Color& aColor) {
    AddQuad(
        aTexture,
        {Vector2(aMin.x, aMin.y), Vector2(aMax.x, aMin.y), Vector2(aMax.x, aMax.y), Vector2(aMin.x, aMax.y)},
        aUv, aColor);
}

void QuadBatch::AddQuad(const Texture* aTexture, const std::array<Vector2, 4>& aCorners, const UvRect& aUv,
                        const Color& aColor) {
    AddQuad(
        aTexture, aCorners,
        {Vector2(aUv.u0, aUv.v0), Vector2(aUv.u1, aUv.v0), Vector2(aUv.u1, aUv.v1), Vector2(aUv.u0, aUv.v1)},
        aColor);
}

void QuadBatch::AddQuad(const Texture* aTexture, const std::array<Vector2, 4>& aCorners,
                        const std::array<Vector2, 4>& aUvs, const Color& aColor) {
    const auto& uvs = aUvs;
    const uint8_t c[4] = {ChannelToByte(aColor.r), ChannelToByte(aColor.g), ChannelToByte(aColor.b),
                          ChannelToByte(aColor.a)};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({aCorners[static_cast<size_t>(i)].x,
                             aCorners[static_cast<size_t>(i)].y,
                             uvs[static_cast<size_t>(i)].x,
                             uvs[static_cast<size_t>(i)].y,
                             {c[0], c[1], c[2], c[3]}});
    }
    // Only the last run can grow, which keeps the drawing order: textures A, A, B, A give three
    // runs, starting at quads 0, 2 and 3. A null texture forms runs of its own. The quad's
    // vertices are already stored here, hence quadCount() - 1.
    if (_runs.empty() || _runs.back().texture != aTexture) {
        _runs.push_back({aTexture, quadCount() - 1, 0});
    }
    ++_runs.back().quadCount;
}

void QuadBatch::Clear() {
    // Clearing a vector keeps its capacity, so the next fill reuses the storage.
    _vertices.clear();
    _runs.clear();
}

// Flips y, since pixels count down from the top and v counts up: in an image 64 high, y 0 with
// height 16 gives v from 0.75 to 1.
UvRect QuadBatch::PixelsToUv(const Texture& aTexture, int aX, int aY, int aWidth, int aHeight) {
    const float w = static_cast<float>(std::max(1, aTexture.width()));
    const float h = static_cast<float>(std::max(1, aTexture.height()));
    return {static_cast<float>(aX) / w, 1.0f - static_cast<float>(aY + aHeight) / h,
            static_cast<float>(aX + aWidth) / w, 1.0f - static_cast<float>(aY) / h};
}

}  // namespace platform
