#pragma once
// Sprite: a widget that draws one sprite of the UI atlas by name.
//
//   Simple  the sprite stretched over the widget;
//   Sliced  nine-patch: the corners keep their size, the edges and the centre stretch;
//   Filled  only fillAmount (0..1) of the sprite shows: from one side (horizontal, vertical) or as a
//           pie slice growing round the centre (radial, clockwise from 12 o'clock by default). A sprite
//           with a nine-slice border fills sideways as sliced geometry, so capsule bars keep their ends.

#include <string>

#include "platform/core/enum_names.h"
#include "platform/ui/widget.h"

namespace platform {

struct SpriteData;

enum class SpriteType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillDirection : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where a fill starts: horizontal Left/Right, vertical Bottom/Top, radial the direction of its first edge.
enum class FillOrigin : int { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Sprite : public Widget {
    QUARROW_TYPE(Sprite, Widget)
public:
    std::string spriteName;
    SpriteType spriteType = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    float fillAmount = 1.0f;
    // Radial fills run counter-clockwise instead.
    bool invert = false;
    // Sliced sprites: draw the centre patch.
    bool fillCenter = true;

    static void DeclareFields(Fields<Sprite>& f) {
        f.Add("spriteName", &Sprite::spriteName);
        f.Add("spriteType", &Sprite::spriteType);
        f.Add("fillDirection", &Sprite::fillDirection);
        f.Add("fillOrigin", &Sprite::fillOrigin);
        f.Add("fillAmount", &Sprite::fillAmount);
        f.Add("invert", &Sprite::invert);
        f.Add("fillCenter", &Sprite::fillCenter);
    }

    void SetSprite(std::string_view aName) { spriteName = aName; }
    void SetFillAmount(float aAmount) {
        fillAmount = aAmount < 0.0f ? 0.0f : (aAmount > 1.0f ? 1.0f : aAmount);
    }
    // The atlas entry, or null (a missing name is logged once per name change).
    const SpriteData* data();
    // Sizes the widget to the sprite's own pixels.
    void MakePixelPerfect();

    void Fill(UIDrawContext& aContext) override;

private:
    void FillRadial(UIDrawContext& aContext, const SpriteData& aSprite, const UIRect& aRect,
                    const Color& aColor) const;
    // The nine patches over aRect, cut to aShow.
    void FillSliced(UIDrawContext& aContext, const SpriteData& aSprite, const UIRect& aRect,
                    const Color& aColor, const UIRect& aShow) const;

    const SpriteData* _data = nullptr;
    std::string _resolvedName;
    bool _resolved = false;
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::SpriteType, {platform::SpriteType::Simple, "Simple"},
                   {platform::SpriteType::Sliced, "Sliced"}, {platform::SpriteType::Filled, "Filled"})
QUARROW_ENUM_NAMES(platform::FillDirection, {platform::FillDirection::Horizontal, "Horizontal"},
                   {platform::FillDirection::Vertical, "Vertical"},
                   {platform::FillDirection::Radial360, "Radial360"})
QUARROW_ENUM_NAMES(platform::FillOrigin, {platform::FillOrigin::Left, "Left"},
                   {platform::FillOrigin::Right, "Right"}, {platform::FillOrigin::Bottom, "Bottom"},
                   {platform::FillOrigin::Top, "Top"})
