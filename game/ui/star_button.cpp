/*
 * Shows one star as lit or unlit and reports clicks by index. A click does not light the star
 * itself: the owner answers EventClick by calling SetActivity, which animates only when the state
 * changes.
 */
#include "game//ui/star_button.h"
#include "platform/core/game_object.h"

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void StarButton::Awake() {
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    if (UIButtonTrigger* t = _trigger.Get()) {
        _click = t->EventClick.Subscribe([this] {
            if (!EventClick.Empty()) EventClick.Raise(_index);
        });
    }
    // Starts hidden and transparent, matching _isSelected being false.
    if (sprStar) {
        sprStar->gameObject()->SetActive(false);
        sprStar->SetAlpha(0.0f);
    }
}

void StarButton::OnDestroy() {
    if (UIButtonTrigger* t = _trigger.Get()) t->EventClick.Unsubscribe(_click);
    _tweenScale.Kill();
    _tweenAlpha.Kill();
}

void StarButton::SetActivity(bool aLit) {
    // Without a star sprite the state is still recorded, so IsSelected stays correct.
    if (!sprStar) {
        _isSelected = aLit;
        return;
    }
    platform::Sprite* star = sprStar.Get();
    if (aLit) {
        // Switched on before the tweens, as an earlier fade-out may have left the object off.
        star->gameObject()->SetActive(true);
        if (!_isSelected) {
            // Stops a fade-out still in progress, which would otherwise pull scale and alpha the
            // other way.
            _tweenScale.Kill();
            _tweenAlpha.Kill();
            _tweenAlpha = UISpriteExtension::DoAlpha(star, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutBack);
            _tweenScale =
                UISpriteExtension::DoScale(star, Vector3(0.0f), Vector3(1.0f), 0.25f).SetEase(Ease::OutBack);
        }
    } else if (_isSelected) {
        _tweenScale.Kill();
        _tweenAlpha.Kill();
        _tweenAlpha = UISpriteExtension::DoAlpha(star, 1.0f, 0.0f, 0.25f).SetEase(Ease::OutBack);
        // The star is switched off once it has shrunk; the Ref guards against the sprite being
        // destroyed first.
        platform::Ref<platform::Sprite> ref = star;
        _tweenScale = UISpriteExtension::DoScale(star, Vector3(1.0f), Vector3(0.0f), 0.25f)
                          .SetEase(Ease::OutBack)
                          .OnComplete([ref] {
                              if (ref) ref->gameObject()->SetActive(false);
                          });
    }
    _isSelected = aLit;
}

}  // namespace quarrow
