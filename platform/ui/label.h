#pragma once
// Label: a widget that prints text in a TrueType face.
//
// Text wraps at the widget's width (multi-line labels) and is aligned left, centred or right inside it,
// vertically by the pivot (top, middle or bottom). What does not fit is handled by the overflow mode:
// ShrinkContent makes the font smaller until it fits, ClampContent cuts the lines that do not fit,
// ResizeFreely sizes the widget to the text, ResizeHeight keeps the width and grows the height. An
// outline (drawn with the face's own stroker) or a drop shadow sets text over busy backgrounds apart.
// "[RRGGBB]...[-]" colours parts of the text (see text_markup.h).
//
// Glyphs are rasterised at the size they have on the screen and cached in the UI atlas; the layout is
// kept until the text, the size or the screen scale change, so a static label costs nothing per frame.

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/ui/widget.h"

namespace platform {

struct GlyphInfo;

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };
enum class TextOverflow : int { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class TextEffect : int { None = 0, Shadow = 1, Outline = 2 };

class Label : public Widget {
    QUARROW_TYPE(Label, Widget)
public:
    Label();

    std::string text;
    std::string font = "DejaVuSans-Bold";
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::Center;
    TextOverflow overflow = TextOverflow::ShrinkContent;
    bool multiLine = true;
    // 0: no limit.
    int maxLineCount = 0;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Black();
    // Outline: its width in virtual pixels (x); shadow: its offset right and down.
    Vector2 effectDistance{2.0f, 2.0f};
    // Reads the colour markup; off, brackets print as they are.
    bool supportEncoding = true;

    static void DeclareFields(Fields<Label>& f) {
        f.Add("text", &Label::text);
        f.Add("font", &Label::font);
        f.Add("fontSize", &Label::fontSize);
        f.Add("alignment", &Label::alignment);
        f.Add("overflow", &Label::overflow);
        f.Add("multiLine", &Label::multiLine);
        f.Add("maxLineCount", &Label::maxLineCount);
        f.Add("spacingX", &Label::spacingX);
        f.Add("spacingY", &Label::spacingY);
        f.Add("effect", &Label::effect);
        f.Add("effectColor", &Label::effectColor);
        f.Add("effectDistance", &Label::effectDistance);
        f.Add("supportEncoding", &Label::supportEncoding);
    }

    void SetText(std::string_view aText) {
        if (text != aText) text = aText;
    }
    // Lays the text out for a pixel scale (screen pixels per virtual pixel; 1 when unsure) and returns
    // the printed size in virtual pixels.
    Vector2 PrintedSize(float aPixelScale = 1.0f);
    // Lines and glyphs of the last layout.
    int lineCount() const { return _lines; }
    int glyphCount() const { return static_cast<int>(_glyphs.size()); }
    // The font size in virtual pixels the last layout settled on (smaller after shrinking).
    float finalFontSize() const {
        return _pixelScale > 0.0f ? static_cast<float>(_pixelSize) / _pixelScale : 0.0f;
    }

    void Fill(UIDrawContext& aContext) override;

    // The scale nearest aScale at which aFontSize lands on a rung of the animation ladder of pixel
    // sizes (whole pixels up to 12, then a tenth apart).
    static float LadderScale(float aScale, int aFontSize);
    // Frames a scale must hold before text is laid out at it exactly.
    static constexpr int kSteadyFrames = 2;

private:
    struct Placed {
        float x;
        int line;
        const GlyphInfo* glyph;
        const GlyphInfo* outline;
        Color color;
    };
    void Layout(float aPixelScale);
    void LayoutAt(int aFace, int aPixelSize, float aMaxWidth, int aOutline);
    // Screen pixels of the last layout's widest line.
    float WidestLine() const;

    std::vector<Placed> _glyphs;
    std::vector<float> _lineWidths;
    int _lines = 0;
    int _lineSkip = 0;
    int _pixelSize = 0;
    float _pixelScale = 0.0f;
    // What the layout was made from.
    std::string _laidText;
    std::string _laidFont;
    float _laidScale = -1.0f;
    float _laidWidth = -1.0f;
    float _laidHeight = -1.0f;
    uint32_t _laidFlags = 0;
    int _laidSize = 0;
    Vector2 _laidEffect{0.0f};
    float _laidSpacing[2] = {0.0f, 0.0f};
    Color _laidColor;
    // The font library's generation of the glyphs the layout points at.
    int _laidGeneration = -1;
    // The scale the last frames drew at, and for how many frames it has held.
    float _seenScale = -1.0f;
    int _steadyFrames = 0;
    // Whether it draws on a world canvas (found on its first drawing).
    bool _rootKnown = false;
    bool _inWorld = false;
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::TextAlignment, {platform::TextAlignment::Left, "Left"},
                   {platform::TextAlignment::Center, "Center"}, {platform::TextAlignment::Right, "Right"})
QUARROW_ENUM_NAMES(platform::TextOverflow, {platform::TextOverflow::ShrinkContent, "ShrinkContent"},
                   {platform::TextOverflow::ClampContent, "ClampContent"},
                   {platform::TextOverflow::ResizeFreely, "ResizeFreely"},
                   {platform::TextOverflow::ResizeHeight, "ResizeHeight"})
QUARROW_ENUM_NAMES(platform::TextEffect, {platform::TextEffect::None, "None"},
                   {platform::TextEffect::Shadow, "Shadow"}, {platform::TextEffect::Outline, "Outline"})
