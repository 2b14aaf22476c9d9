/*
 * Keeps one CPU pixel array for sprites and glyphs and mirrors it to a single texture. Add and
 * Reserve take places from the packer; Add, Write and ReleaseGlyphs change only the array and set
 * _dirty, and Flush, also reached through texture(), uploads the whole array. Places count rows
 * from the top, and UvOf turns them into bottom-up texture coordinates.
 */
#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/shape_canvas.h"

namespace platform {

UIAtlas::UIAtlas(int aSize)
    : _size(aSize), _packer(aSize, aSize), _pixels(size_t(aSize) * size_t(aSize) * 4, 0) {
    _sprites.reserve(128);
    _byName.reserve(128);
}

UIAtlas::~UIAtlas() = default;

UIAtlas& UIAtlas::Default() {
    static UIAtlas* atlas = [] {
        auto* a = new UIAtlas(kDefaultSize);
        BuildDefaultSprites(*a);
        return a;
    }();
    return *atlas;
}

const SpriteData* UIAtlas::Find(std::string_view aName) const {
    auto it = _byName.find(aName);
    return it == _byName.end() ? nullptr : _sprites[static_cast<size_t>(it->second)].get();
}

// Adding a name again destroys the earlier SpriteData, so pointers to it from Find or Add must be
// dropped. Returns null, with the pixels unchanged, when the packer has no room.
const SpriteData* UIAtlas::Add(std::string_view aName, const ShapeCanvas& aCanvas, int aBorderLeft,
                               int aBorderBottom, int aBorderRight, int aBorderTop) {
    const int w = aCanvas.width();
    const int h = aCanvas.height();
    int x = 0, y = 0;
    // Two pixels on each side: a 10 x 10 sprite takes 14 x 14, so a place at (0, 0) puts the
    // sprite at (2, 2).
    if (!_packer.Place(w + 4, h + 4, x, y)) {
        log::Error("UIAtlas: no room left for the sprite '" + std::string(aName) + "'.");
        return nullptr;
    }
    x += 2;
    y += 2;
    aCanvas.CopyTo(_pixels, _size, x, y);
    // Extrude the edge pixels by one.
    auto copyPixel = [&](int aFromX, int aFromY, int aToX, int aToY) {
        std::memcpy(&_pixels[(size_t(aToY) * size_t(_size) + size_t(aToX)) * 4],
                    &_pixels[(size_t(aFromY) * size_t(_size) + size_t(aFromX)) * 4], 4);
    };
    for (int i = 0; i < w; ++i) {
        copyPixel(x + i, y, x + i, y - 1);
        copyPixel(x + i, y + h - 1, x + i, y + h);
    }
    // Runs from -1 to h so that it also copies the rows just added above and below; that fills the
    // four corners, which would stay empty if the columns went first.
    for (int j = -1; j <= h; ++j) {
        copyPixel(x, y + j, x - 1, y + j);
        copyPixel(x + w - 1, y + j, x + w, y + j);
    }
    auto sprite = std::make_unique<SpriteData>();
    sprite->name = std::string(aName);
    sprite->x = x;
    sprite->y = y;
    sprite->width = w;
    sprite->height = h;
    sprite->borderLeft = aBorderLeft;
    sprite->borderBottom = aBorderBottom;
    sprite->borderRight = aBorderRight;
    sprite->borderTop = aBorderTop;
    sprite->uv = UvOf(x, y, w, h);
    _dirty = true;
    auto it = _byName.find(aName);
    if (it != _byName.end()) {
        log::Warning("UIAtlas: the sprite '" + std::string(aName) +
                     "' was added twice; the later one is used.");
        _sprites[static_cast<size_t>(it->second)] = std::move(sprite);
        return _sprites[static_cast<size_t>(it->second)].get();
    }
    _byName.emplace(std::string(aName), static_cast<int>(_sprites.size()));
    _sprites.push_back(std::move(sprite));
    return _sprites.back().get();
}

bool UIAtlas::Reserve(int aWidth, int aHeight, int& aX, int& aY) {
    if (!_packer.Place(aWidth + 2, aHeight + 2, aX, aY, AtlasPacker::Kind::Glyph)) return false;
    aX += 1;
    aY += 1;
    return true;
}

void UIAtlas::ReleaseGlyphs() {
    // Whole rows are zeroed across the atlas, so the packer must report only rows that hold no
    // sprite.
    _packer.Clear(AtlasPacker::Kind::Glyph, [this](int aY, int aHeight) {
        std::memset(&_pixels[size_t(aY) * size_t(_size) * 4], 0, size_t(aHeight) * size_t(_size) * 4);
    });
    _dirty = true;
}

void UIAtlas::Write(int aX, int aY, int aWidth, int aHeight, std::span<const uint8_t> aPixels) {
    for (int row = 0; row < aHeight; ++row) {
        std::memcpy(&_pixels[(size_t(aY + row) * size_t(_size) + size_t(aX)) * 4],
                    &aPixels[size_t(row) * size_t(aWidth) * 4], size_t(aWidth) * 4);
    }
    _dirty = true;
}

// With a 2048 atlas, y = 0 and height 512 give v from 0.75 to 1.
UvRect UIAtlas::UvOf(int aX, int aY, int aWidth, int aHeight) const {
    const float s = static_cast<float>(_size);
    return {static_cast<float>(aX) / s, 1.0f - static_cast<float>(aY + aHeight) / s,
            static_cast<float>(aX + aWidth) / s, 1.0f - static_cast<float>(aY) / s};
}

const Texture* UIAtlas::texture() {
    Flush();
    return _texture.get();
}

void UIAtlas::Flush() {
    if (!_dirty && _texture) return;
    if (!_texture) {
        TextureSettings settings;
        settings.premultiplied = true;
        _texture = Texture::Create(_size, _size, _pixels, settings, "ui_atlas");
    } else {
        // The texture object stays the same, so a pointer taken from texture() before the upload
        // still holds.
        _texture->SetPixels(_pixels);
    }
    _dirty = false;
}

}  // namespace platform
