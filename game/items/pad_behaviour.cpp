/*
 * Animates a pad that a visitor can stand on: its scale, opacity, background colour and fill. Each
 * of the four has its own tween handle, and the tweens write through the setters, whose stored or
 * applied values are where the next tween can start. The ports show and hide the pad, Update turns
 * changes of _isSelected into tweens through a small state machine, and a completed fill raises
 * _isOutput. The touch handlers only record the visitor.
 */
#include "game/items/pad_behaviour.h"

#include "framework/utils/a.h"
#include "game/items/interactive_area.h"
#include "game/items/inventory.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace quarrow {

using moxwork::utils::A;
using platform::Ease;

namespace {
// An authored curve eases the tween; without one the pad keeps its usual feel.
platform::Tween& Eased(platform::Tween& aTween, const platform::AnimationCurve& aCurve, Ease aFallback) {
    if (aCurve.Empty()) {
        aTween.SetEase(aFallback);
    } else {
        aTween.SetEase(aCurve);
    }
    return aTween;
}
}  // namespace

const std::vector<std::string>& PadBehaviour::Ports() const {
    static const std::vector<std::string> ports{kDefaultPort, kShowPort, kHidePort};
    return ports;
}

void PadBehaviour::Awake() {
    InteractiveBehaviour::Awake();
    if (platform::Transform* c = container.Get()) {
        // Each mesh's alpha is recorded as its full value, so this must run before the startHidden
        // branch below fades everything to 0.
        std::vector<platform::MeshRenderer*> meshes;
        c->gameObject()->GetComponentsInChildren(meshes, true);
        for (platform::MeshRenderer* m : meshes) {
            // The background mesh is left out because SetBackgroundColor applies the fade to it;
            // listed here as well, it would have two writers for its alpha.
            if (m != meshBackground.Get()) _meshes.push_back({m, m->alpha()});
        }
    }
    if (InteractiveArea* area = interactiveArea.Get()) {
        _subscribedArea = area;
        area->EventJustTouch.Subscribe(this, &PadBehaviour::AreaTouchHandler);
        area->EventJustEndTouch.Subscribe(this, &PadBehaviour::AreaEndTouchHandler);
    }
    if (startHidden) {
        // Hidden from the first frame: fully faded, switched off, nothing animated.
        _shown = false;
        // 1.5 is also the scale at which Show(false) ends, so a pad hidden from the start matches
        // one hidden later.
        SetScale(1.5f);
        SetUiAlpha(0.0f);
        SetFill(0.0f);
        SetActivity(false, false);
    } else {
        SetActivity(true, false);
    }
}

void PadBehaviour::OnFreeing() {
    // The tweens' callbacks hold a bare `this`, so they must be stopped before the pad goes away.
    KillTweens();
    if (InteractiveArea* area = _subscribedArea.Get()) {
        area->EventJustTouch.Unsubscribe(this, &PadBehaviour::AreaTouchHandler);
        area->EventJustEndTouch.Unsubscribe(this, &PadBehaviour::AreaEndTouchHandler);
    }
    _subscribedArea = nullptr;
}

void PadBehaviour::KillTweens() {
    _tweenScale.Kill();
    _tweenAlpha.Kill();
    _tweenFill.Kill();
    _tweenColor.Kill();
}

Inventory* PadBehaviour::OtherInventory() const {
    return _otherInventory.Get();
}

// Both fields change together: a touch by an object without an inventory clears the visitor as
// well.
void PadBehaviour::AreaTouchHandler(platform::GameObject* aObject) {
    Inventory* inventory = InteractiveArea::InventoryOf(aObject);
    _otherInventory = inventory;
    _isInside = inventory != nullptr;
}

void PadBehaviour::AreaEndTouchHandler(platform::GameObject*) {
    _otherInventory = nullptr;
    _isInside = false;
}

bool PadBehaviour::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                              std::string_view aArguments) {
    // An inactive pad refuses the call before FinishCall is reached.
    if (!isActive) return false;
    if (aPort == kDefaultPort) {
        A::Log("Not implemented yet!", Sender(), this);
    } else if (aPort == kShowPort) {
        Show(true);
        SetActivity(true, true);
    } else if (aPort == kHidePort) {
        Show(false);
        SetActivity(false, false);
    }
    // A port that matches none of the above changes nothing on the pad but still gets here.
    return FinishCall(aCaller, aPort, aArguments);
}

void PadBehaviour::SetActivity(bool aValue, bool aAnimate) {
    // This flag gates Update, so an inactive pad does not react to selection. It changes at once,
    // even when the colour fades.
    _padActive = aValue;
    const platform::Color target = aValue ? activeColor : inactiveColor;
    _tweenColor.Kill();
    // Only a pad with a background sprite fades its colour; one that has just a background mesh
    // switches at once.
    if (!aAnimate || !sprBackground) {
        SetBackgroundColor(target);
        return;
    }
    // The tween starts from the stored colour, so a change made in the middle of a fade carries on
    // without a jump.
    _tweenColor = platform::tween::To([this] { return BackgroundColor(); },
                                      [this](const platform::Color& aColor) { SetBackgroundColor(aColor); },
                                      target, 0.25f)
                      .SetEase(Ease::Linear)
                      .SetLink(platform::Ref<platform::Object>(gameObject()));
}

// Showing starts from fixed values, scale 0.5 and opacity 0, whatever the pad looks like at that
// moment. Hiding starts from the current ones, so a hide that interrupts a show does not jump; the
// pad then grows to 1.5 as it fades out.
void PadBehaviour::Show(bool aVisible) {
    _shown = aVisible;
    if (aVisible) {
        _isSelected = false;
        SetFill(0.0f);
        TweenScale(0.5f, 1.0f, 0.75f, showCurve);
        TweenAlpha(0.0f, 1.0f, 0.75f, showCurve);
    } else {
        _tweenScale.Kill();
        _tweenScale = platform::tween::To([this] { return Scale(); },
                                          [this](float aScale) { SetScale(aScale); }, 1.5f, 0.25f)
                          .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenScale, hideCurve, Ease::InBack);
        _tweenAlpha.Kill();
        _tweenAlpha = platform::tween::To([this] { return UiAlpha(); },
                                          [this](float aAlpha) { SetUiAlpha(aAlpha); }, 0.0f, 0.25f)
                          .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenAlpha, hideCurve, Ease::InSine);
    }
}

// States: 0 idle, 1 just selected, 2 still selected, 3 just released. Three updates selected and
// two released, starting from 0, give 1, 2, 2, 3, 0. The tweens start only on entering 1 and 3;
// started on every frame, they would keep beginning again.
void PadBehaviour::Update() {
    if (!_padActive) return;
    if (_isSelected) {
        if (_state == 0) {
            _state = 1;
            _tweenScale.Kill();
            _tweenScale = platform::tween::To([this] { return Scale(); },
                                              [this](float aScale) { SetScale(aScale); }, 1.2f, 0.25f)
                              .SetLink(platform::Ref<platform::Object>(gameObject()));
            Eased(_tweenScale, overCurve, Ease::OutBack);
            _tweenFill.Kill();
            // The fill takes one second from wherever it stands: a ring still at 0.4 needs the
            // same second for the remaining 0.6. _isOutput is raised by the completion, not by the
            // selection itself.
            _tweenFill = platform::tween::To([this] { return _fill; },
                                             [this](float aFill) { SetFill(aFill); }, 1.0f, 1.0f)
                             .SetLink(platform::Ref<platform::Object>(gameObject()))
                             .OnComplete([this] { _isOutput = true; });
            Eased(_tweenFill, fillCurve, Ease::Linear);
        } else if (_state == 1) {
            _state = 2;
        }
    } else if (_state == 1 || _state == 2) {
        _state = 3;
        // Output stops as soon as the selection ends, without waiting for the half second the ring
        // takes to empty.
        _isOutput = false;
        _tweenScale.Kill();
        _tweenScale = platform::tween::To([this] { return Scale(); },
                                          [this](float aScale) { SetScale(aScale); }, 1.0f, 0.5f)
                          .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenScale, outCurve, Ease::OutSine);
        _tweenFill.Kill();
        _tweenFill =
            platform::tween::To([this] { return _fill; }, [this](float aFill) { SetFill(aFill); }, 0.0f, 0.5f)
                .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenFill, fillCurve, Ease::Linear);
    } else if (_state == 3) {
        _state = 0;
    }
}

// Starts from aFrom instead of the current scale. The old tween is killed first so that two never
// write the scale in the same frame.
void PadBehaviour::TweenScale(float aFrom, float aTo, float aDuration,
                              const platform::AnimationCurve& aCurve) {
    _tweenScale.Kill();
    _tweenScale = platform::tween::FromTo([this](float aScale) { SetScale(aScale); }, aFrom, aTo, aDuration)
                      .SetLink(platform::Ref<platform::Object>(gameObject()));
    Eased(_tweenScale, aCurve, Ease::OutBack);
}

void PadBehaviour::TweenAlpha(float aFrom, float aTo, float aDuration,
                              const platform::AnimationCurve& aCurve) {
    _tweenAlpha.Kill();
    _tweenAlpha = platform::tween::FromTo([this](float aAlpha) { SetUiAlpha(aAlpha); }, aFrom, aTo, aDuration)
                      .SetLink(platform::Ref<platform::Object>(gameObject()));
    // OutSine stays between the two ends, whereas the OutBack used for the scale runs past its
    // target and would take the opacity above 1.
    Eased(_tweenAlpha, aCurve, Ease::OutSine);
}

// The value is stored even when the pad has neither kind of ring, because the fill tweens read
// _fill as their starting point.
void PadBehaviour::SetFill(float aFill) {
    _fill = aFill;
    if (platform::Sprite* ring = sprFill.Get()) ring->SetFillAmount(aFill);
    if (RingFill* ring = ringFill.Get()) ring->SetFill(aFill);
}

void PadBehaviour::SetScale(float aScale) {
    if (platform::Transform* t = container.Get()) t->SetLocalScale(platform::Vector3(aScale));
}

// Reading x is enough because SetScale writes one value to all three axes. Without a container the
// scale counts as 1.
float PadBehaviour::Scale() const {
    const platform::Transform* t = container.Get();
    return t ? t->localScale().x : 1.0f;
}

void PadBehaviour::SetUiAlpha(float aAlpha) {
    _uiAlpha = aAlpha;
    if (platform::Widget* w = uiContainer.Get()) w->SetAlpha(aAlpha);
    // The fade multiplies the recorded alpha: a mesh recorded at 0.5 is drawn at 0.25 when the pad
    // is half faded, and returns to 0.5 at full opacity.
    for (const FadedMesh& m : _meshes) {
        if (platform::MeshRenderer* r = m.mesh.Get()) r->SetAlpha(m.alpha * aAlpha);
    }
    // Setting the same colour again brings the new opacity to the background mesh, which is not in
    // _meshes. _uiAlpha must already hold the new value here.
    SetBackgroundColor(_backgroundColor);
}

float PadBehaviour::UiAlpha() const {
    return _uiAlpha;
}

void PadBehaviour::SetBackgroundColor(const platform::Color& aColor) {
    // The colour is stored unfaded. If the faded one were kept, each call would fade it again: 0.8
    // at half opacity would go to 0.4, then 0.2.
    _backgroundColor = aColor;
    if (platform::Sprite* s = sprBackground.Get()) s->SetColor(aColor);
    if (platform::MeshRenderer* m = meshBackground.Get()) {
        platform::Color faded = aColor;
        faded.a *= _uiAlpha;
        m->SetColor(faded);
    }
}

platform::Color PadBehaviour::BackgroundColor() const {
    return _backgroundColor;
}

}  // namespace quarrow
