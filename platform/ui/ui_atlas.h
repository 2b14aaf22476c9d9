#pragma once
// UIAtlas: one premultiplied RGBA texture holding every sprite of the UI and the glyphs that labels
// need, so that a whole screen draws from a single texture.
//
// The default atlas is generated the first time it is asked for: the game's sprites are drawn from
// vector shapes on the CPU (and a few icons from colour emoji), no image files involved. Glyphs are
// added later, as text needs them; the texture picks up new pixels once per frame (Flush).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/quad_batch.h"
#include "platform/ui/atlas_packer.h"

namespace platform {

class ShapeCanvas;
class Texture;

// A sprite's place in the atlas and its nine-slice border, in atlas pixels.
struct SpriteData {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
    UvRect uv;

    bool HasBorder() const { return (borderLeft | borderBottom | borderRight | borderTop) != 0; }
};

class UIAtlas {
public:
    static constexpr int kDefaultSize = 2048;

    explicit UIAtlas(int aSize = kDefaultSize);
    ~UIAtlas();
    UIAtlas(const UIAtlas&) = delete;
    UIAtlas& operator=(const UIAtlas&) = delete;

    // The game's atlas, generated on first use.
    static UIAtlas& Default();

    int size() const { return _size; }
    // The sprite of that name, or null. Never allocates.
    const SpriteData* Find(std::string_view aName) const;
    int spriteCount() const { return static_cast<int>(_sprites.size()); }
    const SpriteData& SpriteAt(int aIndex) const { return *_sprites[static_cast<size_t>(aIndex)]; }

    // Adds a sprite drawn on a canvas, with 2 pixels of padding and its edge pixels extruded by one so
    // that bilinear sampling never bleeds in a neighbour. A name already present is replaced (logged).
    const SpriteData* Add(std::string_view aName, const ShapeCanvas& aCanvas, int aBorderLeft = 0,
                          int aBorderBottom = 0, int aBorderRight = 0, int aBorderTop = 0);
    // Room for aWidth x aHeight pixels with one pixel of padding (glyphs); false when the atlas is full.
    bool Reserve(int aWidth, int aHeight, int& aX, int& aY);
    // Forgets every glyph placed with Reserve and clears its pixels, so their room serves new ones; the
    // sprites stay. Whoever kept glyph places must not use them again (FontLibrary::BeginFrame).
    void ReleaseGlyphs();
    // Copies premultiplied RGBA pixels (top row first) to (aX, aY).
    void Write(int aX, int aY, int aWidth, int aHeight, std::span<const uint8_t> aPixels);
    UvRect UvOf(int aX, int aY, int aWidth, int aHeight) const;

    // The texture, with every pixel written so far uploaded (created on first call).
    const Texture* texture();
    // Hands pending pixels to the texture; called once per frame before drawing.
    void Flush();
    std::span<const uint8_t> pixels() const { return _pixels; }
    int usedHeight() const { return _packer.usedHeight(); }

private:
    int _size;
    AtlasPacker _packer;
    std::vector<uint8_t> _pixels;
    std::vector<std::unique_ptr<SpriteData>> _sprites;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>()(aKey); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> _byName;
    std::shared_ptr<Texture> _texture;
    bool _dirty = true;
};

// The placeholder a sprite draws when its own name is not in the atlas.
inline constexpr const char* kMissingSprite = "missing";

// Draws the game's sprite set into aAtlas (look of every sprite: docs/ui.md).
void BuildDefaultSprites(UIAtlas& aAtlas);

}  // namespace platform
