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
using platform::Tween;
using platform::Vector3;

float AlphaOf(platform::Widget& aWidget) {
    return aWidget.alpha();
}
void SetAlphaOf(platform::Widget& aWidget, float aAlpha) {
    aWidget.SetAlpha(aAlpha);
}
float AlphaOf(UIButtonTrigger& aTrigger) {
    return aTrigger.Alpha();
}
void SetAlphaOf(UIButtonTrigger& aTrigger, float aAlpha) {
    aTrigger.SetAlpha(aAlpha);
}

// Every tween holds a weak reference and is linked to the target's object: once the target is freed
// the tween is dropped and its setter never runs.
template <class C>
Tween Linked(Tween aTween, C* aTarget) {
    return aTween.SetLink(Ref<platform::Object>(aTarget->gameObject()));
}

template <class C>
Tween AlphaTo(C* aTarget, float aAlpha, float aDuration) {
    if (!aTarget) return Tween();
    Ref<C> t = aTarget;
    return Linked(platform::tween::To([t] { return t ? AlphaOf(*t) : 0.0f; },
                                      [t](float aValue) {
                                          if (t) SetAlphaOf(*t, aValue);
                                      },
                                      aAlpha, aDuration),
                  aTarget);
}
template <class C>
Tween AlphaFromTo(C* aTarget, float aFrom, float aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<C> t = aTarget;
    return Linked(platform::tween::FromTo(
                      [t](float aValue) {
                          if (t) SetAlphaOf(*t, aValue);
                      },
                      aFrom, aTo, aDuration),
                  aTarget);
}
template <class C>
Tween PositionTo(C* aTarget, const Vector3& aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::To([t] { return t ? t->localPosition() : Vector3(0.0f); },
                                      [t](const Vector3& aValue) {
                                          if (t) t->SetLocalPosition(aValue);
                                      },
                                      aTo, aDuration),
                  aTarget);
}
template <class C>
Tween PositionFromTo(C* aTarget, const Vector3& aFrom, const Vector3& aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::FromTo(
                      [t](const Vector3& aValue) {
                          if (t) t->SetLocalPosition(aValue);
                      },
                      aFrom, aTo, aDuration),
                  aTarget);
}
template <class C>
Tween ScaleTo(C* aTarget, const Vector3& aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::To([t] { return t ? t->localScale() : Vector3(1.0f); },
                                      [t](const Vector3& aValue) {
                                          if (t) t->SetLocalScale(aValue);
                                      },
                                      aTo, aDuration),
                  aTarget);
}
template <class C>
Tween ScaleFromTo(C* aTarget, const Vector3& aFrom, const Vector3& aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::FromTo(
                      [t](const Vector3& aValue) {
                          if (t) t->SetLocalScale(aValue);
                      },
                      aFrom, aTo, aDuration),
                  aTarget);
}
Quaternion AboutZ(float aDegrees) {
    return platform::EulerToRotation(Vector3(0.0f, 0.0f, aDegrees));
}

}  // namespace

Tween UIWidgetExtension::DoAlpha(platform::Widget* aTarget, float aAlpha, float aDuration) {
    return AlphaTo(aTarget, aAlpha, aDuration);
}
Tween UIWidgetExtension::DoAlpha(platform::Widget* aTarget, float aFrom, float aTo, float aDuration) {
    return AlphaFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UIWidgetExtension::DoPosition(platform::Widget* aTarget, const Vector3& aPosition, float aDuration) {
    return PositionTo(aTarget, aPosition, aDuration);
}
Tween UIWidgetExtension::DoPosition(platform::Widget* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                    float aDuration) {
    return PositionFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UIWidgetExtension::DoScale(platform::Widget* aTarget, const Vector3& aScale, float aDuration) {
    return ScaleTo(aTarget, aScale, aDuration);
}
Tween UIWidgetExtension::DoScale(platform::Widget* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                 float aDuration) {
    return ScaleFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UIWidgetExtension::DoRotation(platform::Widget* aTarget, float aAngle, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::To([t] { return t ? t->localRotation() : platform::IdentityRotation(); },
                                      [t](const Quaternion& aValue) {
                                          if (t) t->SetLocalRotation(aValue);
                                      },
                                      AboutZ(aAngle), aDuration),
                  aTarget);
}
Tween UIWidgetExtension::DoRotation(platform::Widget* aTarget, float aFrom, float aTo, float aDuration) {
    if (!aTarget) return Tween();
    Ref<platform::Transform> t = aTarget->transform();
    return Linked(platform::tween::FromTo(
                      [t](const Quaternion& aValue) {
                          if (t) t->SetLocalRotation(aValue);
                      },
                      AboutZ(aFrom), AboutZ(aTo), aDuration),
                  aTarget);
}

Tween UISpriteExtension::DoAlpha(platform::Sprite* aTarget, float aAlpha, float aDuration) {
    return AlphaTo<platform::Widget>(aTarget, aAlpha, aDuration);
}
Tween UISpriteExtension::DoAlpha(platform::Sprite* aTarget, float aFrom, float aTo, float aDuration) {
    return AlphaFromTo<platform::Widget>(aTarget, aFrom, aTo, aDuration);
}
Tween UISpriteExtension::DoPosition(platform::Sprite* aTarget, const Vector3& aPosition, float aDuration) {
    return PositionTo(aTarget, aPosition, aDuration);
}
Tween UISpriteExtension::DoPosition(platform::Sprite* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                    float aDuration) {
    return PositionFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UISpriteExtension::DoScale(platform::Sprite* aTarget, const Vector3& aScale, float aDuration) {
    return ScaleTo(aTarget, aScale, aDuration);
}
Tween UISpriteExtension::DoScale(platform::Sprite* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                 float aDuration) {
    return ScaleFromTo(aTarget, aFrom, aTo, aDuration);
}

Tween UILabelExtension::DoAlpha(platform::Label* aTarget, float aAlpha, float aDuration) {
    return AlphaTo<platform::Widget>(aTarget, aAlpha, aDuration);
}
Tween UILabelExtension::DoAlpha(platform::Label* aTarget, float aFrom, float aTo, float aDuration) {
    return AlphaFromTo<platform::Widget>(aTarget, aFrom, aTo, aDuration);
}
Tween UILabelExtension::DoPosition(platform::Label* aTarget, const Vector3& aPosition, float aDuration) {
    return PositionTo(aTarget, aPosition, aDuration);
}
Tween UILabelExtension::DoPosition(platform::Label* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                   float aDuration) {
    return PositionFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UILabelExtension::DoScale(platform::Label* aTarget, const Vector3& aScale, float aDuration) {
    return ScaleTo(aTarget, aScale, aDuration);
}
Tween UILabelExtension::DoScale(platform::Label* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                float aDuration) {
    return ScaleFromTo(aTarget, aFrom, aTo, aDuration);
}

Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration) {
    return AlphaTo(aTarget, aAlpha, aDuration);
}
Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aFrom, float aTo, float aDuration) {
    return AlphaFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aPosition,
                                           float aDuration) {
    return PositionTo(aTarget, aPosition, aDuration);
}
Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                           float aDuration) {
    return PositionFromTo(aTarget, aFrom, aTo, aDuration);
}
Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aScale, float aDuration) {
    return ScaleTo(aTarget, aScale, aDuration);
}
Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aFrom, const Vector3& aTo,
                                        float aDuration) {
    return ScaleFromTo(aTarget, aFrom, aTo, aDuration);
}

}  // namespace quarrow
