/*
 * Builds tweens that move one property of a UI object towards a value. A policy type (Alpha,
 * LocalPosition, LocalScale or LocalRotation) says where the property lives and how to read and
 * write it, and PropertyTo or PropertyFromTo wraps it in closures for the tweening library. Widget
 * and button functions call these two templates directly, while sprite and label functions forward
 * to the widget ones. A null target gives a default-constructed Tween at every entry point, since
 * all of them end in one of the two templates.
 */
#include "game/ui/ui_tween_extensions.h"

#include "game/ui/ui_button_trigger.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {
namespace {

using platform::Quaternion;
using platform::Ref;
using platform::Transform;
using platform::Tween;
using platform::Vector3;

// What a tween drives: a weak reference to where the value lives (the target itself or its transform),
// how the value is read and written there, and what a read gives once that is gone.
struct Alpha {
    // The overloads pick the holder by target type. A button is held as itself rather than as its
    // widget, so reads and writes pass through its own Alpha and SetAlpha.
    static Ref<platform::Widget> Holder(platform::Widget* aTarget) { return aTarget; }
    static Ref<UIButtonTrigger> Holder(UIButtonTrigger* aTarget) { return aTarget; }
    static float Get(platform::Widget& aWidget) { return aWidget.alpha(); }
    static float Get(UIButtonTrigger& aTrigger) { return aTrigger.Alpha(); }
    static void Set(platform::Widget& aWidget, float aAlpha) { aWidget.SetAlpha(aAlpha); }
    static void Set(UIButtonTrigger& aTrigger, float aAlpha) { aTrigger.SetAlpha(aAlpha); }
    static float Gone() { return 0.0f; }
};
// Shared by the three transform policies. Holder takes any target type with a transform(), so
// widgets and buttons need no overloads of their own; it dereferences aTarget, so the null check
// must come first.
struct OnTransform {
    template <class C>
    static Ref<Transform> Holder(C* aTarget) {
        return aTarget->transform();
    }
};
struct LocalPosition : OnTransform {
    static Vector3 Get(Transform& aT) { return aT.localPosition(); }
    static void Set(Transform& aT, const Vector3& aValue) { aT.SetLocalPosition(aValue); }
    static Vector3 Gone() { return Vector3(0.0f); }
};
struct LocalScale : OnTransform {
    static Vector3 Get(Transform& aT) { return aT.localScale(); }
    static void Set(Transform& aT, const Vector3& aValue) { aT.SetLocalScale(aValue); }
    // One is the unscaled value, where zero would read as an object shrunk to nothing.
    static Vector3 Gone() { return Vector3(1.0f); }
};
struct LocalRotation : OnTransform {
    static Quaternion Get(Transform& aT) { return aT.localRotation(); }
    static void Set(Transform& aT, const Quaternion& aValue) { aT.SetLocalRotation(aValue); }
    static Quaternion Gone() { return platform::IdentityRotation(); }
};

// Every tween holds a weak reference and is linked to the target's object: once the target is freed
// the tween is dropped and its setter never runs.
template <class C>
Tween Linked(Tween aTween, C* aTarget) {
    // The link follows the game object, not the component or transform that the closures hold, so
    // they still test h themselves.
    return aTween.SetLink(Ref<platform::Object>(aTarget->gameObject()));
}

// P is named by the caller; C and V are deduced. No start value is passed: the library gets it
// through the getter, so the tween sets out from the property's value at that time.
template <class P, class C, class V>
Tween PropertyTo(C* aTarget, const V& aTo, float aDuration) {
    // Must precede Holder, which for the transform policies calls through aTarget.
    if (!aTarget) return Tween();
    const auto h = P::Holder(aTarget);
    // Both closures copy h and test it on every call, because they outlive this function and the
    // target may be freed between two calls.
    return Linked(platform::tween::To([h] { return h ? P::Get(*h) : P::Gone(); },
                                      [h](const V& aValue) {
                                          if (h) P::Set(*h, aValue);
                                      },
                                      aTo, aDuration),
                  aTarget);
}
// Takes the start from aFrom instead of a getter, so the property's current value has no influence
// and P::Gone is not used.
template <class P, class C, class V>
Tween PropertyFromTo(C* aTarget, const V& aFrom, const V& aTo, float aDuration) {
    if (!aTarget) return Tween();
    const auto h = P::Holder(aTarget);
    return Linked(platform::tween::FromTo(
                      [h](const V& aValue) {
                          if (h) P::Set(*h, aValue);
                      },
                      aFrom, aTo, aDuration),
                  aTarget);
}

// Turns an angle into an orientation with no x or y tilt. Whole turns are lost: 10 and 370 degrees
// give the same orientation.
Quaternion AboutZ(float aDegrees) {
    return platform::EulerToRotation(Vector3(0.0f, 0.0f, aDegrees));
}

}  // namespace

Tween UIWidgetExtension::DoAlpha(platform::Widget* aTarget, float aAlpha, float aDuration) {
    return PropertyTo<Alpha>(aTarget, aAlpha, aDuration);
}
Tween UIWidgetExtension::DoAlpha(platform::Widget* aTarget, float aFrom, float aTo, float aDuration) {
    return PropertyFromTo<Alpha>(aTarget, aFrom, aTo, aDuration);
}
// The goal is in the parent's space, as localPosition is.
Tween UIWidgetExtension::DoPosition(platform::Widget* aTarget, const Vector3& aPosition, float aDuration) {
    return PropertyTo<LocalPosition>(aTarget, aPosition, aDuration);
}
Tween UIWidgetExtension::DoPosition(platform::Widget* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                    float aDuration) {
    return PropertyFromTo<LocalPosition>(aTarget, aFrom, aTo, aDuration);
}
Tween UIWidgetExtension::DoScale(platform::Widget* aTarget, const Vector3& aScale, float aDuration) {
    return PropertyTo<LocalScale>(aTarget, aScale, aDuration);
}
Tween UIWidgetExtension::DoScale(platform::Widget* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                 float aDuration) {
    return PropertyFromTo<LocalScale>(aTarget, aFrom, aTo, aDuration);
}
Tween UIWidgetExtension::DoRotation(platform::Widget* aTarget, float aAngle, float aDuration) {
    // The angle is converted first, so the tween runs between quaternions, not between degree
    // values.
    return PropertyTo<LocalRotation>(aTarget, AboutZ(aAngle), aDuration);
}
Tween UIWidgetExtension::DoRotation(platform::Widget* aTarget, float aFrom, float aTo, float aDuration) {
    return PropertyFromTo<LocalRotation>(aTarget, AboutZ(aFrom), AboutZ(aTo), aDuration);
}

// Sprites and labels are widgets: they tween exactly as a widget does.
Tween UISpriteExtension::DoAlpha(platform::Sprite* aTarget, float aAlpha, float aDuration) {
    return UIWidgetExtension::DoAlpha(aTarget, aAlpha, aDuration);
}
Tween UISpriteExtension::DoAlpha(platform::Sprite* aTarget, float aFrom, float aTo, float aDuration) {
    return UIWidgetExtension::DoAlpha(aTarget, aFrom, aTo, aDuration);
}
Tween UISpriteExtension::DoPosition(platform::Sprite* aTarget, const Vector3& aPosition, float aDuration) {
    return UIWidgetExtension::DoPosition(aTarget, aPosition, aDuration);
}
Tween UISpriteExtension::DoPosition(platform::Sprite* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                    float aDuration) {
    return UIWidgetExtension::DoPosition(aTarget, aFrom, aTo, aDuration);
}
Tween UISpriteExtension::DoScale(platform::Sprite* aTarget, const Vector3& aScale, float aDuration) {
    return UIWidgetExtension::DoScale(aTarget, aScale, aDuration);
}
Tween UISpriteExtension::DoScale(platform::Sprite* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                 float aDuration) {
    return UIWidgetExtension::DoScale(aTarget, aFrom, aTo, aDuration);
}

// The implicit step from Label* to Widget* needs the complete class, so label.h must stay included
// above.
Tween UILabelExtension::DoAlpha(platform::Label* aTarget, float aAlpha, float aDuration) {
    return UIWidgetExtension::DoAlpha(aTarget, aAlpha, aDuration);
}
Tween UILabelExtension::DoAlpha(platform::Label* aTarget, float aFrom, float aTo, float aDuration) {
    return UIWidgetExtension::DoAlpha(aTarget, aFrom, aTo, aDuration);
}
Tween UILabelExtension::DoPosition(platform::Label* aTarget, const Vector3& aPosition, float aDuration) {
    return UIWidgetExtension::DoPosition(aTarget, aPosition, aDuration);
}
Tween UILabelExtension::DoPosition(platform::Label* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                   float aDuration) {
    return UIWidgetExtension::DoPosition(aTarget, aFrom, aTo, aDuration);
}
Tween UILabelExtension::DoScale(platform::Label* aTarget, const Vector3& aScale, float aDuration) {
    return UIWidgetExtension::DoScale(aTarget, aScale, aDuration);
}
Tween UILabelExtension::DoScale(platform::Label* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                float aDuration) {
    return UIWidgetExtension::DoScale(aTarget, aFrom, aTo, aDuration);
}

// A button is a Component, not a Widget, so these functions cannot forward to UIWidgetExtension
// and instantiate the templates for UIButtonTrigger instead.
Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration) {
    return PropertyTo<Alpha>(aTarget, aAlpha, aDuration);
}
Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aFrom, float aTo, float aDuration) {
    return PropertyFromTo<Alpha>(aTarget, aFrom, aTo, aDuration);
}
Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aPosition,
                                           float aDuration) {
    return PropertyTo<LocalPosition>(aTarget, aPosition, aDuration);
}
Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                           float aDuration) {
    return PropertyFromTo<LocalPosition>(aTarget, aFrom, aTo, aDuration);
}
// Writes the transform's localScale directly, without the button's SetScale, and is a different
// tween from the one pressTween() returns.
Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aScale, float aDuration) {
    return PropertyTo<LocalScale>(aTarget, aScale, aDuration);
}
Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                        float aDuration) {
    return PropertyFromTo<LocalScale>(aTarget, aFrom, aTo, aDuration);
}

}  // namespace quarrow
