#pragma once
// Widget: the base of everything the UI draws. A rectangle of width x height virtual pixels around its
// pivot (0..1 on each axis, (0.5, 0.5) = centred on the transform's position), with a colour whose alpha
// multiplies down the tree, a depth that orders drawing within its panel, and four edge anchors that
// tie its edges to a target (another widget, a root or any transform) and follow it when it changes.
//
// Widgets live in the scene graph under a UIRoot; the UI system walks them every frame, updates their
// anchors, computes their final alpha and draws them in depth order.

#include <array>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/ui/anchor_point.h"

namespace platform {

class UIDrawContext;

// A rectangle in a widget's own transform space.
struct UIRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 centre() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
};

class Widget : public Component {
    QUARROW_TYPE(Widget, Component)
public:
    Widget() = default;
    ~Widget() override = default;

    // Authored.
    Color color = Color::White();
    float width = 100.0f;
    float height = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    int depth = 0;
    // Hit by pointers (buttons and touch areas switch it on).
    bool raycastTarget = false;
    AnchorPoint leftAnchor;
    AnchorPoint bottomAnchor;
    AnchorPoint rightAnchor;
    AnchorPoint topAnchor;

    static void DeclareFields(Fields<Widget>& f) {
        f.Add("color", &Widget::color);
        f.Add("width", &Widget::width);
        f.Add("height", &Widget::height);
        f.Add("pivot", &Widget::pivot);
        f.Add("depth", &Widget::depth);
        f.Add("raycastTarget", &Widget::raycastTarget);
        f.Add("leftAnchor", &Widget::leftAnchor);
        f.Add("bottomAnchor", &Widget::bottomAnchor);
        f.Add("rightAnchor", &Widget::rightAnchor);
        f.Add("topAnchor", &Widget::topAnchor);
    }

    float alpha() const { return color.a; }
    void SetAlpha(float aAlpha) { color.a = aAlpha < 0.0f ? 0.0f : (aAlpha > 1.0f ? 1.0f : aAlpha); }
    void SetColor(const Color& aColor) { color = aColor; }
    void SetDimensions(float aWidth, float aHeight) {
        width = aWidth < 0.0f ? 0.0f : aWidth;
        height = aHeight < 0.0f ? 0.0f : aHeight;
    }
    // This widget's alpha times that of every widget and panel above it.
    float finalAlpha() const;

    // The rectangle around the pivot in the widget's own space, and its corners in world space
    // (bottom left, bottom right, top right, top left).
    UIRect localRect() const;
    std::array<Vector3, 4> worldCorners() const;

    // Ties every edge to aTarget: relative point and absolute offset per edge.
    void SetAnchor(Transform* aTarget, float aLeftRelative, int aLeftAbsolute, float aBottomRelative,
                   int aBottomAbsolute, float aRightRelative, int aRightAbsolute, float aTopRelative,
                   int aTopAbsolute);
    void ResetAnchors();
    bool isAnchored() const {
        return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
    }
    // Moves and sizes the widget to its anchors now (the UI system does it every frame).
    void UpdateAnchors();

    // The final alpha the UI system computed in this frame's walk.
    float drawAlpha() const { return _drawAlpha; }
    // Adds the widget's geometry (nothing for a plain widget, which groups and sizes its children).
    virtual void Fill(UIDrawContext& /*aContext*/) {}

    // The rectangle of any anchor target in aSpace's coordinates: a widget's rectangle, a root's screen,
    // or a bare transform's position as a point. False when the target cannot be read.
    static bool TargetRect(const Transform& aTarget, const Transform* aSpace, UIRect& aOut);

private:
    friend class UISystem;
    float _drawAlpha = 1.0f;
};

}  // namespace platform
