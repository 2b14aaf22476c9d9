/*
 * Animates a stack visual's scale and local position with two separate tweens, so a visual can
 * slide while it grows or shrinks. Show and Hide share the scale tween, and MoveTo owns the
 * position tween. Starting a tween replaces the running one of its kind, so the last call wins.
 */
#include "game/character/backpack_item.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

void BackpackItem::Show() {
    _shown = true;
    gameObject()->SetActive(true);
    platform::Transform* t = transform();
    t->SetLocalScale(platform::Vector3(0.0f));
    // Killing a hide still in progress also drops its completion step, which would otherwise
    // deactivate the visual just shown.
    _scaleTween.Kill();
    _scaleTween = platform::tween::To([t] { return t->localScale().x; },
                                      [t](float aScale) { t->SetLocalScale(platform::Vector3(aScale)); },
                                      1.0f, kShowSeconds)
                      .SetEase(showCurve)
                      .SetLink(gameObject());
}

void BackpackItem::Hide() {
    _shown = false;
    platform::Transform* t = transform();
    platform::GameObject* object = gameObject();
    _scaleTween.Kill();
    // Starts from the current scale, so a visual hidden halfway through its show shrinks from
    // there without a jump.
    _scaleTween = platform::tween::To([t] { return t->localScale().x; },
                                      [t](float aScale) { t->SetLocalScale(platform::Vector3(aScale)); },
                                      0.0f, kHideSeconds)
                      .SetEase(hideCurve)
                      .SetLink(object)
                      .OnComplete([object] { object->SetActive(false); });
}

void BackpackItem::SetParent(platform::Transform* aParent) {
    // The kept world placement gives a following MoveTo its starting point, now expressed in the
    // new parent's space.
    transform()->SetParent(aParent, true);
}

void BackpackItem::MoveTo(const platform::Vector3& aLocalPosition) {
    platform::Transform* t = transform();
    _positionTween.Kill();
    _positionTween =
        platform::tween::To([t] { return t->localPosition(); },
                            [t](const platform::Vector3& aPosition) { t->SetLocalPosition(aPosition); },
                            aLocalPosition, kMoveSeconds)
            .SetEase(platform::Ease::InSine)
            .SetLink(gameObject());
}

void BackpackItem::OnDestroy() {
    // The tween callbacks hold a raw transform pointer, so neither tween may outlive the
    // component.
    _positionTween.Kill();
    _scaleTween.Kill();
}

}  // namespace quarrow
