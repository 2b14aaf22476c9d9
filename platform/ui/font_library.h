#pragma once
// FontLibrary: TrueType faces through SDL_ttf and the glyph cache that labels draw from.
//
// Faces are known by name ("DejaVuSans-Bold", "DejaVuSans", "DejaVuSansMono-Bold"); each glyph is
// rendered once per face, pixel size and outline width and kept in the UI atlas, so text and sprites
// share one texture. Looking up a cached glyph never allocates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/quad_batch.h"

struct _TTF_Font;

namespace platform {

class UIAtlas;

struct GlyphInfo {
    // The bitmap in the atlas (empty for blanks) and its offset from the pen at the line's top, y down.
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
    UvRect uv;
    bool valid = false;
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int lineSkip = 0;
};

class FontLibrary {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    // The library whose glyphs go into the default atlas.
    static FontLibrary& Current();

    // Glyphs go into aAtlas (null: the default atlas, found when the first glyph is needed).
    explicit FontLibrary(UIAtlas* aAtlas = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face of that name (an unknown name logs once and gives the default face, 0).
    int FaceIndex(std::string_view aName);
    static constexpr const char* kDefaultFace = "DejaVuSans-Bold";

    // A glyph at aPixelSize with an outline of aOutline pixels (0: the plain glyph). A code point the
    // face lacks comes back as '?'. Null only when the face cannot be opened.
    const GlyphInfo* Glyph(int aFace, int aPixelSize, int aOutline, char32_t aCodePoint);
    int Kerning(int aFace, int aPixelSize, char32_t aLeft, char32_t aRight);
    FaceMetrics Metrics(int aFace, int aPixelSize);

    // Renders a line of text into straight-alpha RGBA (white text), for the atlas generator. False when
    // the face cannot be opened.
    bool RenderText(int aFace, int aPixelSize, std::string_view aUtf8, std::vector<uint8_t>& aRgba,
                    int& aWidth, int& aHeight);
    // A colour emoji as premultiplied RGBA at the emoji font's own size. False when there is no emoji
    // font or no such emoji.
    bool RenderEmoji(char32_t aCodePoint, std::vector<uint8_t>& aRgba, int& aWidth, int& aHeight);

    int glyphCount() const { return static_cast<int>(_glyphs.size()); }

    // Once a frame, before anything is laid out: when the atlas ran out of room for glyphs, every glyph
    // is forgotten and its room freed, and the generation goes up so that text lays itself out (and
    // rasterises what it shows) afresh. Glyphs asked for while the atlas is full come back blank until
    // then.
    void BeginFrame();
    // Changes whenever glyphs have been forgotten: layouts made under another generation are stale.
    int generation() const { return _generation; }
    // Times the glyphs have been forgotten for room.
    int evictions() const { return _evictions; }

private:
    _TTF_Font* Font(int aFace, int aPixelSize);
    static std::string FontPath(std::string_view aFile);

    UIAtlas& Atlas();

    UIAtlas* _atlas;
    bool _ttfReady = false;
    struct Face {
        std::string name;
        std::string file;
        bool reported = false;
    };
    std::vector<Face> _faces;
    std::unordered_map<uint32_t, _TTF_Font*> _fonts;
    std::unordered_map<uint64_t, GlyphInfo> _glyphs;
    // What a glyph reads as while the atlas is full.
    GlyphInfo _blank;
    _TTF_Font* _emoji = nullptr;
    bool _emojiTried = false;
    bool _fullReported = false;
    bool _evictPending = false;
    int _generation = 0;
    int _evictions = 0;
    // (face, code point) of characters a face lacks that have been reported.
    std::unordered_set<uint64_t> _missingReported;
};

}  // namespace platform
