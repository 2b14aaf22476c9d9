/*
 * Turns a label's text into placed glyphs and draws them as quads from the atlas. Fill chooses a
 * pixel scale and calls Layout, which returns at once while its inputs match those of the last
 * layout. Otherwise Layout runs LayoutAt, repeatedly when shrinking, then cuts lines or resizes
 * the widget and records the inputs. LayoutAt leaves glyphs, line widths and line skip in screen
 * pixels, and Fill and PrintedSize divide by the scale of that layout to return to widget units.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_markup.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/utf8.h"

namespace platform {
namespace {
constexpr int kMaxColourDepth = 8;
}

Label::Label() {
    _glyphs.reserve(32);
    _lineWidths.reserve(4);
}

// Places the text in one pass with a pen that moves right in screen pixels. A word that crosses
// the limit is moved down after its glyphs were placed. An aMaxWidth of 0 turns wrapping off. The
// stored glyph pointers belong to the font library and hold only for its current generation.
void Label::LayoutAt(int aFace, int aPixelSize, float aMaxWidth, int aOutline) {
    FontLibrary& fonts = FontLibrary::Current();
    _glyphs.clear();
    _lineWidths.clear();
    const FaceMetrics m = fonts.Metrics(aFace, aPixelSize);
    _lineSkip = m.lineSkip + static_cast<int>(std::lround(spacingY * _pixelScale));
    const float spacing = spacingX * _pixelScale;
    Color stack[kMaxColourDepth];
    int depth = 0;
    // Glyph colours start from the label's RGB with alpha 1; color.a is not carried into them.
    Color current(color.r, color.g, color.b, 1.0f);
    float pen = 0.0f;
    int line = 0;
    size_t lineStart = 0;
    // Index in _glyphs of the current line's latest space, or -1 while the line has no place to
    // break.
    long lastSpace = -1;
    char32_t prev = 0;
    const bool wrap = multiLine && aMaxWidth > 0.0f;
    for (size_t i = 0; i < text.size();) {
        // A zero from ReadTag means no tag starts here, so the bracket falls through and prints as
        // a character. The loop has no increment: the tag's length or utf8::Next must move i on.
        if (supportEncoding && text[i] == '[') {
            Color tag;
            bool pop = false;
            if (const size_t n = markup::ReadTag(text, i, tag, pop)) {
                if (pop) {
                    if (depth > 0) current = stack[--depth];
                } else {
                    // When the stack is full a tag still takes effect, but the colour before it is
                    // not saved.
                    if (depth < kMaxColourDepth) stack[depth++] = current;
                    current = tag;
                }
                i += n;
                continue;
            }
        }
        const char32_t cp = utf8::Next(text, i);
        // Dropped so that "\r\n" makes one line break.
        if (cp == U'\r') continue;
        if (cp == U'\n' && multiLine) {
            _lineWidths.push_back(pen);
            ++line;
            pen = 0.0f;
            lineStart = _glyphs.size();
            lastSpace = -1;
            prev = 0;
            continue;
        }
        // A newline gets here only in a single-line label, where it prints as a space, as a tab
        // does.
        const char32_t shown = cp == U'\n' || cp == U'\t' ? U' ' : cp;
        const GlyphInfo* g = fonts.Glyph(aFace, aPixelSize, 0, shown);
        if (!g) continue;
        // The outline is stored for drawing only. Advance, kerning and wrapping use the plain
        // glyph, so an outline does not change where the text breaks.
        const GlyphInfo* o = aOutline > 0 ? fonts.Glyph(aFace, aPixelSize, aOutline, shown) : nullptr;
        float x = pen + (prev ? static_cast<float>(fonts.Kerning(aFace, aPixelSize, prev, shown)) : 0.0f);
        const float advance = static_cast<float>(g->advance) + spacing;
        // The test uses the bitmap's right edge, not the advance: with a limit of 100, a glyph 8
        // wide at x 95 with offset 1 ends at 104 and wraps. Spaces never wrap, and a line's first
        // glyph stays even if it is too wide, so no empty lines arise.
        if (wrap && shown != U' ' && x + static_cast<float>(g->width + g->offsetX) > aMaxWidth &&
            _glyphs.size() > lineStart) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                // Move the word after the last space to a new line.
                const size_t first = static_cast<size_t>(lastSpace) + 1;
                // The old line ends where its last space begins. With advances of 10 and glyphs 10
                // wide, "ab cd" at a limit of 45 wraps at d (x 40): the line's width becomes 20, c
                // moves from 30 to 0 and d from 40 to 10.
                _lineWidths.push_back(_glyphs[static_cast<size_t>(lastSpace)].x);
                // If the space was the last glyph placed, there is nothing to move and the new
                // glyph itself starts at 0.
                const float shift = first < _glyphs.size() ? _glyphs[first].x : x;
                for (size_t k = first; k < _glyphs.size(); ++k) {
                    _glyphs[k].x -= shift;
                    _glyphs[k].line = line + 1;
                }
                x -= shift;
                lineStart = first;
            } else {
                // With no space on the line, the word is broken right before this glyph.
                _lineWidths.push_back(pen);
                x = 0.0f;
                lineStart = _glyphs.size();
            }
            ++line;
            lastSpace = -1;
        }
        _glyphs.push_back({x, line, g, o, current});
        if (shown == U' ') lastSpace = static_cast<long>(_glyphs.size()) - 1;
        pen = x + advance;
        prev = shown;
    }
    // The last line is closed here, so there is at least one line even for empty text, and
    // _lineWidths has one entry per line.
    _lineWidths.push_back(pen);
    _lines = line + 1;
    // Trailing spaces do not count towards a line's width.
    for (size_t k = _glyphs.size(); k-- > 0;) {
        const Placed& p = _glyphs[k];
        if (p.glyph->width == 0 && static_cast<size_t>(p.line) < _lineWidths.size() &&
            (k + 1 == _glyphs.size() || _glyphs[k + 1].line != p.line)) {
            _lineWidths[static_cast<size_t>(p.line)] = p.x;
        }
    }
}

float Label::WidestLine() const {
    float widest = 0.0f;
    for (float w : _lineWidths)
        widest = std::max(widest, w);
    return widest;
}

// Brings the layout up to date for aPixelScale; a scale of 0 or less counts as 1. A new field that
// affects the layout must join both the comparison below and the record at the end, or changes to
// it will not show.
void Label::Layout(float aPixelScale) {
    if (aPixelScale <= 0.0f) aPixelScale = 1.0f;
    // Packs the small settings into one word for comparison. Center, ShrinkContent, Outline,
    // multiLine, supportEncoding and two lines give 0x23201.
    const uint32_t flags = uint32_t(alignment) | (uint32_t(overflow) << 4) | (uint32_t(effect) << 8) |
                           (multiLine ? 1u << 12 : 0u) | (supportEncoding ? 1u << 13 : 0u) |
                           (uint32_t(maxLineCount & 0xFF) << 16);
    const bool resizes = overflow == TextOverflow::ResizeFreely;
    // Sizes that the overflow mode writes itself are left out of the comparison. The colour is
    // included because it is stored in each glyph; effectColor is not, since Fill reads it when
    // drawing. The generation check keeps forgotten glyphs from being drawn.
    if (_laidScale == aPixelScale && _laidText == text && _laidFont == font && _laidSize == fontSize &&
        _laidFlags == flags && (resizes || _laidWidth == width) &&
        (resizes || overflow == TextOverflow::ResizeHeight || _laidHeight == height) &&
        _laidEffect == effectDistance && _laidSpacing[0] == spacingX && _laidSpacing[1] == spacingY &&
        _laidColor == color && _laidGeneration == FontLibrary::Current().generation()) {
        return;
    }
    _pixelScale = aPixelScale;
    FontLibrary& fonts = FontLibrary::Current();
    const int face = fonts.FaceIndex(font);
    int size = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * aPixelScale)),
                          FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
    // The outline shrinks with the font but stays at least 1 pixel: a distance of 2 at scale 1.5
    // is 3 pixels at full size, and 2 (1.5 rounded) once the font is halved.
    auto outlineAt = [&](int aSize) {
        if (effect != TextEffect::Outline) return 0;
        const float k = static_cast<float>(aSize) / (static_cast<float>(fontSize) * aPixelScale);
        return std::max(1, static_cast<int>(std::lround(effectDistance.x * aPixelScale * k)));
    };
    const float maxWidth = (overflow == TextOverflow::ResizeFreely) ? 0.0f : width * aPixelScale;
    const float maxHeight = height * aPixelScale;
    for (;;) {
        _pixelSize = size;
        LayoutAt(face, size, maxWidth, outlineAt(size));
        // Only ShrinkContent tries further sizes; at the smallest size it accepts the result even
        // if the text still overflows.
        if (overflow != TextOverflow::ShrinkContent || size <= FontLibrary::kMinPixelSize) break;
        const float widest = WidestLine();
        const bool fitsLines = maxLineCount <= 0 || _lines <= maxLineCount;
        const bool fits = static_cast<float>(_lines * _lineSkip) <= maxHeight + 0.5f &&
                          widest <= width * aPixelScale + 0.5f;
        if (fits && fitsLines) break;
        // Straight to the size the overshoot suggests (every size tried is rasterised and kept), then
        // one step at a time from there.
        float k = 1.0f;
        // If the widest line is 320 and 200 are allowed, k is 0.625 and size 48 drops to 30. When
        // only the line count is too high, k stays 1 and the size falls by one, so each round
        // makes progress.
        if (widest > width * aPixelScale + 0.5f && widest > 0.0f)
            k = std::min(k, width * aPixelScale / widest);
        const float tall = static_cast<float>(_lines * _lineSkip);
        if (tall > maxHeight + 0.5f && tall > 0.0f) k = std::min(k, maxHeight / tall);
        const int guess = static_cast<int>(std::floor(static_cast<float>(size) * k));
        size = std::max(FontLibrary::kMinPixelSize, std::min(size - 1, guess));
    }
    if (overflow == TextOverflow::ClampContent ||
        (maxLineCount > 0 && overflow != TextOverflow::ShrinkContent)) {
        // With a height of 100 and a line skip of 38, two lines are kept. Other modes that get
        // here are cut by maxLineCount alone, and one line always stays.
        int keep =
            _lineSkip > 0 ? static_cast<int>((maxHeight + 0.5f) / static_cast<float>(_lineSkip)) : _lines;
        if (overflow != TextOverflow::ClampContent) keep = _lines;
        if (maxLineCount > 0) keep = std::min(keep, maxLineCount);
        keep = std::max(keep, 1);
        if (keep < _lines) {
            // Glyphs, widths and line count must be cut together, because Fill looks up
            // _lineWidths by each glyph's line.
            std::erase_if(_glyphs, [keep](const Placed& p) { return p.line >= keep; });
            _lineWidths.resize(static_cast<size_t>(keep));
            _lines = keep;
        }
    }
    if (overflow == TextOverflow::ResizeFreely || overflow == TextOverflow::ResizeHeight) {
        // Done after the cut, so removed lines do not add to the size.
        if (overflow == TextOverflow::ResizeFreely) width = std::ceil(WidestLine() / aPixelScale);
        height = std::ceil(static_cast<float>(_lines * _lineSkip) / aPixelScale);
    }
    _laidText = text;
    _laidFont = font;
    _laidSize = fontSize;
    _laidFlags = flags;
    _laidScale = aPixelScale;
    _laidWidth = width;
    _laidHeight = height;
    _laidEffect = effectDistance;
    _laidSpacing[0] = spacingX;
    _laidSpacing[1] = spacingY;
    _laidColor = color;
    _laidGeneration = fonts.generation();
}

float Label::LadderScale(float aScale, int aFontSize) {
    if (aScale <= 0.0f || aFontSize <= 0) return aScale;
    // Pixel sizes a tenth apart: 4, 5, 6, ... 12, 13, 15, 16, 18, 20, 22, 24, 26, 29, 32, 35, ...
    const float pixels = static_cast<float>(aFontSize) * aScale;
    // Small sizes snap to whole pixels, at least 1: font size 10 at scale 0.93 gives 9 pixels,
    // returned as the scale 0.9.
    if (pixels <= 12.0f) return std::max(1.0f, std::round(pixels)) / static_cast<float>(aFontSize);
    const float step = std::log(1.1f);
    // Size 32 at scale 0.53 is 16.96 pixels, nearest to rung 4; 12 * 1.1^4 rounds to 18, which
    // returns 0.5625.
    const float rung = std::round(std::log(pixels / 12.0f) / step);
    return std::round(12.0f * std::exp(rung * step)) / static_cast<float>(aFontSize);
}

// Shares its layout with Fill, so measuring at another scale makes the next Fill lay the text out
// again. In the resize modes it also changes the widget's size.
Vector2 Label::PrintedSize(float aPixelScale) {
    Layout(aPixelScale);
    return Vector2(WidestLine(), static_cast<float>(_lines * _lineSkip)) / _pixelScale;
}

void Label::Fill(UIDrawContext& aContext) {
    if (text.empty() || aContext.pixelsPerUnit <= 0.0f) return;
    // Screen roots map whole virtual pixels to a steady scale; keep three decimals so float noise does
    // not lay the text out again every frame.
    const float exact = std::round(aContext.pixelsPerUnit * 1000.0f) / 1000.0f;
    if (_seenScale < 0.0f) {
        // Seen for the first time: nothing has moved yet, so it is laid out sharp.
        _seenScale = exact;
        _steadyFrames = kSteadyFrames;
    } else if (exact == _seenScale) {
        // After a change resets the count to 0, the second unchanged frame brings it to 2 and the
        // text turns sharp.
        if (_steadyFrames < kSteadyFrames) ++_steadyFrames;
    } else {
        _seenScale = exact;
        _steadyFrames = 0;
    }
    // While the scale moves (a popup springing in, a world label as the camera travels) the text is
    // laid out at the nearest size of a fixed ladder and stretched the rest of the way, so an animation
    // rasterises a bounded set of glyph sizes instead of new ones every frame; once the scale holds
    // still the text is laid out sharp at its exact size.
    // Text on a world canvas changes scale with every step of the camera and stops anywhere: it always
    // keeps to the ladder.
    if (!_rootKnown) {
        // Looked up once and kept; a label without a root counts as not being in the world.
        const UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
        _inWorld = root && root->mode == UIRootMode::World;
        _rootKnown = true;
    }
    Layout(_steadyFrames >= kSteadyFrames && !_inWorld ? exact : LadderScale(exact, fontSize));
    if (_glyphs.empty()) return;
    const UIRect r = localRect();
    // Uses the scale of the layout, not the one on the screen, so text laid out at a ladder size
    // still takes up its proper size in widget units.
    const float inv = 1.0f / _pixelScale;
    const float blockHeight = static_cast<float>(_lines * _lineSkip) * inv;
    float top;
    if (pivot.y > 0.66f) {
        top = r.yMax;
    } else if (pivot.y < 0.34f) {
        top = r.yMin + blockHeight;
    } else {
        top = r.centre().y + blockHeight * 0.5f;
    }
    auto lineLeft = [&](int aLine) {
        const float w = _lineWidths[static_cast<size_t>(aLine)] * inv;
        switch (alignment) {
            case TextAlignment::Left:
                return r.xMin;
            case TextAlignment::Right:
                return r.xMax - w;
            default:
                return r.xMin + (r.width() - w) * 0.5f;
        }
    };
    auto emit = [&](const GlyphInfo* aGlyph, const Placed& aPlaced, Vector2 aOffset, const Color& aColor) {
        if (!aGlyph || aGlyph->width <= 0) return;
        const float x0 =
            lineLeft(aPlaced.line) + (aPlaced.x + static_cast<float>(aGlyph->offsetX)) * inv + aOffset.x;
        const float y1 =
            top - (static_cast<float>(aPlaced.line * _lineSkip + aGlyph->offsetY)) * inv + aOffset.y;
        aContext.AddPixelRect({x0, y1 - static_cast<float>(aGlyph->height) * inv},
                              {x0 + static_cast<float>(aGlyph->width) * inv, y1}, aGlyph->uv, aColor);
    };
    // The effect goes out for the whole text before any plain glyph, so one letter's outline does
    // not cover its neighbour.
    if (effect == TextEffect::Outline) {
        for (const Placed& p : _glyphs)
            emit(p.outline, p, Vector2(0.0f), effectColor);
    } else if (effect == TextEffect::Shadow) {
        for (const Placed& p : _glyphs)
            emit(p.glyph, p, Vector2(effectDistance.x, -effectDistance.y), effectColor);
    }
    for (const Placed& p : _glyphs)
        emit(p.glyph, p, Vector2(0.0f), p.color);
}

}  // namespace platform
