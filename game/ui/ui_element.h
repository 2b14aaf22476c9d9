#pragma once
// UIElement: the base of every view. It caches its widget and transform, reads and writes the widget's
// alpha, activates and deactivates its object, and anchors its widget to a target (the UI root, as
// every screen controller does right after creating its view).

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/widget.h"

namespace quarrow {

class UIElement : public platform::Component {
    QUARROW_TYPE(UIElement, platform::Component)
public:
    UIElement() = default;
    ~UIElement() override = default;

    // The last value given to SetActive (true at construction), not the object's own state.
    virtual bool Active() const { return _active; }
    virtual void SetActive(bool aActive);

    // Caches the widget and the transform once.
    void Initialize();
    platform::Widget* Widget();
    float Alpha();
    void SetAlpha(float aAlpha);

    // Stretches the widget over aTarget: left and bottom edges to the target's left and bottom, right
    // and top edges to its right and top, offset by the rounded margins (virtual pixels).
    void SetAnchor(platform::GameObject* aTarget, float aLeft, float aTop, float aRight, float aBottom);
    // Edges at the relative points aLeft, aBottom, aRight, aTop of aTarget, offset so that the widget
    // keeps its size centred on aPosition.
    void SetAnchor(platform::GameObject* aTarget, platform::Vector2 aPosition, float aLeft, float aTop,
                   float aRight, float aBottom);

protected:
    // The creation hook: subclasses call the base first.
    void Awake() override;

    platform::Ref<platform::Widget> _widget;
    platform::Ref<platform::Transform> _t;
    bool _active = true;
    bool _isInitialized = false;
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToEven(float aValue);

// An authored progress curve at aT; a curve left empty counts as linear (aT clamped to 0..1).
float EvaluateOrLinear(const platform::AnimationCurve& aCurve, float aT);

}  // namespace quarrow
