/*
 * Finds fonts on disk, opens them through SDL_ttf and turns single characters into trimmed white
 * images stored in a shared UI atlas. Glyph is the main path: it looks in the glyph cache, gets an
 * open font from Font, rasterises, then reserves and writes atlas space. When the atlas is full it
 * only sets a flag, and BeginFrame later empties cache and atlas glyphs together. Whole strings
 * and colour emoji skip the atlas and are returned as RGBA pixels.
 */
#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/ui_atlas.h"

namespace platform {
namespace {
// Searched in this order, so a file present in two of them is taken from the earlier one.
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                     "/usr/share/fonts/truetype", "/usr/local/share/fonts"};

// SDL surfaces of any format as RGBA8 rows.
bool SurfaceToRgba(SDL_Surface* aSurface, std::vector<uint8_t>& aOut, int& aWidth, int& aHeight) {
    if (!aSurface) return false;
    // ABGR8888 names the packed value; on a little-endian machine the bytes in memory run R, G, B,
    // A. The caller still owns aSurface, and only this converted copy is freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(aSurface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    aWidth = rgba->w;
    aHeight = rgba->h;
    aOut.resize(size_t(aWidth) * size_t(aHeight) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface pitch may be larger than width * 4, while the output
    // has no padding.
    for (int y = 0; y < aHeight; ++y) {
        std::memcpy(&aOut[size_t(y) * size_t(aWidth) * 4],
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(aWidth) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Packs the four values into separate bit ranges so that different glyphs cannot collide. Face 1,
// size 24, outline 2 and 'A' (0x41) give 0x1020018000041. The size must fit in 12 bits and the
// outline in 8.
uint64_t GlyphKey(int aFace, int aPixelSize, int aOutline, char32_t aCodePoint) {
    return (uint64_t(aFace & 0xFF) << 48) | (uint64_t(aOutline & 0xFF) << 40) |
           (uint64_t(aPixelSize & 0xFFF) << 24) | uint64_t(aCodePoint & 0xFFFFFF);
}
}  // namespace

FontLibrary& FontLibrary::Current() {
    // Created on first use and never deleted, so the destructor does not run for this instance at
    // program exit.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary(UIAtlas* aAtlas) : _atlas(aAtlas) {
    // If SDL_ttf was already started elsewhere, TTF_Init is skipped and the library counts as
    // ready.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log::Error(std::string("FontLibrary: SDL_ttf could not start: ") + TTF_GetError());
    } else {
        _ttfReady = true;
    }
    // The order matters: FaceIndex returns positions in this list and falls back to 0, which must
    // stay DejaVuSans-Bold to match its warning.
    _faces.push_back({"DejaVuSans-Bold", "DejaVuSans-Bold.ttf"});
    _faces.push_back({"DejaVuSans", "DejaVuSans.ttf"});
    _faces.push_back({"DejaVuSansMono-Bold", "DejaVuSansMono-Bold.ttf"});
    _glyphs.reserve(2048);
    _fonts.reserve(64);
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    if (_emoji) TTF_CloseFont(_emoji);
}

UIAtlas& FontLibrary::Atlas() {
    // The default atlas is looked up on first need, not in the constructor, when none was passed
    // in.
    if (!_atlas) _atlas = &UIAtlas::Default();
    return *_atlas;
}

std::string FontLibrary::FontPath(std::string_view aFile) {
    for (const char* dir : kFontDirs) {
        std::filesystem::path p = std::filesystem::path(dir) / std::string(aFile);
        std::error_code ec;
        // The error_code overload reports a failed lookup as "not found" instead of throwing, so
        // the search moves on to the next directory.
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

int FontLibrary::FaceIndex(std::string_view aName) {
    for (size_t i = 0; i < _faces.size(); ++i) {
        if (_faces[i].name == aName) return static_cast<int>(i);
    }
    // An empty name takes face 0 silently; only a name that matches nothing is logged.
    if (!aName.empty())
        log::Warning("FontLibrary: unknown font '" + std::string(aName) + "'; DejaVuSans-Bold is used.");
    return 0;
}

_TTF_Font* FontLibrary::Font(int aFace, int aPixelSize) {
    if (!_ttfReady || aFace < 0 || aFace >= static_cast<int>(_faces.size())) return nullptr;
    aPixelSize = std::clamp(aPixelSize, kMinPixelSize, kMaxPixelSize);
    // Face in the upper bits, size in the lower 16: face 1 at size 24 gives 0x10018. The clamp
    // comes first so that out-of-range sizes share one open font.
    const uint32_t key = (uint32_t(aFace) << 16) | uint32_t(aPixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    Face& face = _faces[static_cast<size_t>(aFace)];
    const std::string path = FontPath(face.file);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), aPixelSize);
    if (!font) {
        // A failure is not cached in _fonts, so later calls try again, but the error is logged
        // once per face.
        if (!face.reported) {
            log::Error("FontLibrary: the font file '" + face.file + "' could not be opened" +
                       (path.empty() ? std::string(" (not installed)") : std::string(": ") + TTF_GetError()) +
                       ".");
            face.reported = true;
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);
    return font;
}

FaceMetrics FontLibrary::Metrics(int aFace, int aPixelSize) {
    FaceMetrics m;
    if (TTF_Font* f = Font(aFace, aPixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

int FontLibrary::Kerning(int aFace, int aPixelSize, char32_t aLeft, char32_t aRight) {
    TTF_Font* f = Font(aFace, aPixelSize);
    if (!f) return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(aLeft), static_cast<Uint32>(aRight));
}

const GlyphInfo* FontLibrary::Glyph(int aFace, int aPixelSize, int aOutline, char32_t aCodePoint) {
    // Clamped before the key is built, so requests that end up at the same size and outline share
    // one cache entry.
    aPixelSize = std::clamp(aPixelSize, kMinPixelSize, kMaxPixelSize);
    aOutline = std::clamp(aOutline, 0, 64);
    const uint64_t key = GlyphKey(aFace, aPixelSize, aOutline, aCodePoint);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return &it->second;

    TTF_Font* font = Font(aFace, aPixelSize);
    if (!font) return nullptr;
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(aCodePoint))) {
        // Reported once per face and character, whatever the size and outline asked.
        const uint64_t missing = (static_cast<uint64_t>(aFace) << 32) | static_cast<uint64_t>(aCodePoint);
        if (aCodePoint != U'?' && _missingReported.insert(missing).second) {
            char code[16];
            std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(aCodePoint));
            log::Warning("FontLibrary: the font '" + _faces[static_cast<size_t>(aFace)].name +
                         "' has no glyph for " + code + "; '?' is shown instead.");
        }
        // The recursion goes one level deep at most, since '?' itself takes the nullptr branch.
        // The copy shares the atlas area of '?' and is cached under the missing character's key,
        // so the next request stops at the lookup.
        const GlyphInfo* fallback = aCodePoint == U'?' ? nullptr : Glyph(aFace, aPixelSize, aOutline, U'?');
        GlyphInfo copy = fallback ? *fallback : GlyphInfo{};
        return &_glyphs.emplace(key, copy).first->second;
    }
    GlyphInfo g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Read while the outline is 0, so the advance is that of the plain glyph whatever outline is
    // asked.
    TTF_GlyphMetrics32(font, static_cast<Uint32>(aCodePoint), &minX, &maxX, &minY, &maxY, &advance);
    g.advance = advance;
    g.valid = true;
    TTF_SetFontOutline(font, aOutline);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(aCodePoint), SDL_Color{255, 255, 255, 255});
    // The font object is shared through _fonts, so an outline left set would leak into Metrics,
    // Kerning and RenderText.
    TTF_SetFontOutline(font, 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    const bool ok = SurfaceToRgba(surface, rgba, w, h);
    if (surface) SDL_FreeSurface(surface);
    if (ok) {
        // Trim to the covered pixels; remember where they sat.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 >= x0 && y1 >= y0) {
            const int tw = x1 - x0 + 1;
            const int th = y1 - y0 + 1;
            std::vector<uint8_t> trimmed(size_t(tw) * size_t(th) * 4);
            for (int y = 0; y < th; ++y) {
                for (int x = 0; x < tw; ++x) {
                    const uint8_t* s = &rgba[(size_t(y + y0) * size_t(w) + size_t(x + x0)) * 4];
                    uint8_t* d = &trimmed[(size_t(y) * size_t(tw) + size_t(x)) * 4];
                    // White glyphs, premultiplied: every channel is the coverage.
                    d[0] = d[1] = d[2] = d[3] = s[3];
                }
            }
            int ax = 0, ay = 0;
            if (Atlas().Reserve(tw, th, ax, ay)) {
                Atlas().Write(ax, ay, tw, th, trimmed);
                g.width = tw;
                g.height = th;
                // Rendering with an outline widens the image on each side, so the outline is
                // subtracted to stay relative to the plain glyph. With outline 2 and the first
                // covered column at 1, offsetX is -1.
                g.offsetX = x0 - aOutline;
                g.offsetY = y0 - aOutline;
                g.uv = Atlas().UvOf(ax, ay, tw, th);
            } else {
                // Not kept: the next frame starts from an empty glyph space and asks again.
                _evictPending = true;
                return &_blank;
            }
        }
    }
    return &_glyphs.emplace(key, g).first->second;
}

void FontLibrary::BeginFrame() {
    if (!_evictPending) return;
    _evictPending = false;
    // Cached entries hold uv values into the space released next, so both must go together. This
    // destroys the entries that Glyph returned pointers to; such pointers must not be kept across
    // this call, and _generation changes whenever it happens.
    _glyphs.clear();
    Atlas().ReleaseGlyphs();
    ++_generation;
    ++_evictions;
    if (!_fullReported) {
        log::Info("FontLibrary: the UI atlas had no room left for text; its glyphs are drawn afresh.");
        _fullReported = true;
    }
}

bool FontLibrary::RenderText(int aFace, int aPixelSize, std::string_view aUtf8, std::vector<uint8_t>& aRgba,
                             int& aWidth, int& aHeight) {
    TTF_Font* font = Font(aFace, aPixelSize);
    if (!font) return false;
    // The view need not end in a zero byte, which SDL_ttf requires, hence the copy.
    const std::string text(aUtf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    const bool ok = SurfaceToRgba(s, aRgba, aWidth, aHeight);
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool FontLibrary::RenderEmoji(char32_t aCodePoint, std::vector<uint8_t>& aRgba, int& aWidth, int& aHeight) {
    if (!_emojiTried) {
        // Set before the attempt, so a missing font is searched for and logged only once.
        _emojiTried = true;
        const std::string path = FontPath("NotoColorEmoji.ttf");
        // A bitmap font: SDL_ttf picks its one strike (109 px) whatever size is asked.
        if (!path.empty() && _ttfReady) _emoji = TTF_OpenFont(path.c_str(), 109);
        if (!_emoji)
            log::Warning(
                "FontLibrary: no colour emoji font (fonts-noto-color-emoji); emoji icons stay blank.");
    }
    if (!_emoji || !TTF_GlyphIsProvided32(_emoji, static_cast<Uint32>(aCodePoint))) return false;
    SDL_Surface* s =
        TTF_RenderGlyph32_Blended(_emoji, static_cast<Uint32>(aCodePoint), SDL_Color{255, 255, 255, 255});
    const bool ok = SurfaceToRgba(s, aRgba, aWidth, aHeight);
    if (s) SDL_FreeSurface(s);
    if (!ok) return false;
    for (size_t i = 0; i < aRgba.size(); i += 4) {
        const unsigned a = aRgba[i + 3];
        // Premultiplies colour by alpha, with 127 added to round to nearest: colour 200 at alpha
        // 128 becomes 25727 / 255 = 100. RenderText does not do this and leaves its colour
        // straight.
        for (int k = 0; k < 3; ++k)
            aRgba[i + size_t(k)] = static_cast<uint8_t>((aRgba[i + size_t(k)] * a + 127) / 255);
    }
    return true;
}

}  // namespace platform
