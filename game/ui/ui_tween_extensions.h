/*
 * Offers static functions, grouped by target type, that each start one property tween and hand it
 * back. The overloads of a function differ by argument count: without a start value the tween sets
 * out from the current one, with it from the given one. The duration comes last in both forms. A
 * null target is accepted and gives a default-constructed Tween.
 */
#pragma once
// Tweens on widgets: alpha, local position, local scale and (widgets) rotation about z. Each starts at
// once through the tweening library with its default ease and is returned for the caller to keep, kill,
// ease, delay and complete. The from-to forms write the start value first. Every tween is linked to its
// target's object, so it stops by itself when that object is freed.

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace platform {
// Forward declarations are enough, since the functions take pointers only; a source file that
// converts a Sprite* or Label* to Widget* needs the full headers.
class Widget;
class Sprite;
class Label;
}  // namespace platform

namespace quarrow {

class UIButtonTrigger;

// The base set: the sprite and label functions forward here. Values are written to the widget's
// alpha or its transform, so position, scale and rotation are relative to the parent.
struct UIWidgetExtension {
    static platform::Tween DoAlpha(platform::Widget* aTarget, float aAlpha, float aDuration);
    // DoAlpha(w, 0.5f, 0.2f) goes to 0.5 over 0.2, while DoAlpha(w, 0.5f, 0.2f, 1.0f) goes from
    // 0.5 to 0.2 over 1.
    static platform::Tween DoAlpha(platform::Widget* aTarget, float aFrom, float aTo, float aDuration);
    static platform::Tween DoPosition(platform::Widget* aTarget, const platform::Vector3& aPosition,
                                      float aDuration);
    static platform::Tween DoPosition(platform::Widget* aTarget, const platform::Vector3& aFrom,
                                      const platform::Vector3& aTo, float aDuration);
    static platform::Tween DoScale(platform::Widget* aTarget, const platform::Vector3& aScale,
                                   float aDuration);
    static platform::Tween DoScale(platform::Widget* aTarget, const platform::Vector3& aFrom,
                                   const platform::Vector3& aTo, float aDuration);
    // Degrees about z.
    static platform::Tween DoRotation(platform::Widget* aTarget, float aAngle, float aDuration);
    // Both angles are absolute, not offsets from the present rotation, and the x and y angles are
    // written as zero.
    static platform::Tween DoRotation(platform::Widget* aTarget, float aFrom, float aTo, float aDuration);
};

struct UISpriteExtension {
    static platform::Tween DoAlpha(platform::Sprite* aTarget, float aAlpha, float aDuration);
    static platform::Tween DoAlpha(platform::Sprite* aTarget, float aFrom, float aTo, float aDuration);
    static platform::Tween DoPosition(platform::Sprite* aTarget, const platform::Vector3& aPosition,
                                      float aDuration);
    static platform::Tween DoPosition(platform::Sprite* aTarget, const platform::Vector3& aFrom,
                                      const platform::Vector3& aTo, float aDuration);
    static platform::Tween DoScale(platform::Sprite* aTarget, const platform::Vector3& aScale,
                                   float aDuration);
    static platform::Tween DoScale(platform::Sprite* aTarget, const platform::Vector3& aFrom,
                                   const platform::Vector3& aTo, float aDuration);
};

// Gives the same results as the widget functions with the same arguments, and like the sprite set
// leaves out rotation.
struct UILabelExtension {
    static platform::Tween DoAlpha(platform::Label* aTarget, float aAlpha, float aDuration);
    static platform::Tween DoAlpha(platform::Label* aTarget, float aFrom, float aTo, float aDuration);
    static platform::Tween DoPosition(platform::Label* aTarget, const platform::Vector3& aPosition,
                                      float aDuration);
    static platform::Tween DoPosition(platform::Label* aTarget, const platform::Vector3& aFrom,
                                      const platform::Vector3& aTo, float aDuration);
    static platform::Tween DoScale(platform::Label* aTarget, const platform::Vector3& aScale,
                                   float aDuration);
    static platform::Tween DoScale(platform::Label* aTarget, const platform::Vector3& aFrom,
                                   const platform::Vector3& aTo, float aDuration);
};

// The button's alpha goes through its own Alpha and SetAlpha; position and scale go to the
// transform of the object it sits on.
struct UIButtonTriggerExtension {
    static platform::Tween DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration);
    static platform::Tween DoAlpha(UIButtonTrigger* aTarget, float aFrom, float aTo, float aDuration);
    static platform::Tween DoPosition(UIButtonTrigger* aTarget, const platform::Vector3& aPosition,
                                      float aDuration);
    static platform::Tween DoPosition(UIButtonTrigger* aTarget, const platform::Vector3& aFrom,
                                      const platform::Vector3& aTo, float aDuration);
    static platform::Tween DoScale(UIButtonTrigger* aTarget, const platform::Vector3& aScale,
                                   float aDuration);
    static platform::Tween DoScale(UIButtonTrigger* aTarget, const platform::Vector3& aFrom,
                                   const platform::Vector3& aTo, float aDuration);
};

}  // namespace quarrow
