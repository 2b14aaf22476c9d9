#pragma once
// PadBehaviour: what every pad on the floor shares (storage and workbench pads, build places). It owns
// the pad's look and its touch cycle: standing on a selected pad grows it and fills its ring for a
// second, after which IsOutput lets the pad's filter run; stepping off stops the flow at once, shrinks
// the pad and empties the ring. The systems decide when a pad is selected and switch its filter.
//
// Touch state: 0 idle, 1 just selected (grow and fill started), 2 selected, 3 just deselected. The ring
// reacts only while the pad's own switch (SetActivity(value, animate)) is on, which is separate from
// the inherited isActive (whether action calls are accepted). Ports: "Default" (not implemented),
// "Show" (shown and switched on), "Hide" (hidden and switched off). `startHidden` hides the pad at
// creation without animation, so a level can reveal it later.

#include <string>
#include <vector>

#include "game/items/interactive_area.h"
#include "game/items/interactive_behaviour.h"
#include "game/items/ring_fill.h"
#include "platform/core/animation_curve.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace quarrow {

class Inventory;

class PadBehaviour : public InteractiveBehaviour {
    QUARROW_TYPE(PadBehaviour, InteractiveBehaviour)
public:
    platform::Ref<InteractiveArea> interactiveArea;
    platform::Color activeColor = platform::Color::White();
    platform::Color inactiveColor = platform::Color::White();
    platform::Ref<platform::Sprite> sprBackground;
    // Scaled by the animations.
    platform::Ref<platform::Transform> container;
    // The ring, by fill amount.
    platform::Ref<platform::Sprite> sprFill;
    // Faded in and out.
    platform::Ref<platform::Widget> uiContainer;
    // The pad drawn in 3-D (in front of whoever stands on it): the background mesh that takes the active
    // and inactive colours, and the ring of segments. Every mesh under the container fades with the pad.
    platform::Ref<platform::MeshRenderer> meshBackground;
    platform::Ref<RingFill> ringFill;
    platform::AnimationCurve overCurve;
    platform::AnimationCurve outCurve;
    platform::AnimationCurve fillCurve;
    platform::AnimationCurve hideCurve;
    platform::AnimationCurve showCurve;
    bool startHidden = false;

    static void DeclareFields(platform::Fields<PadBehaviour>& f) {
        f.Add("interactiveArea", &PadBehaviour::interactiveArea);
        f.Add("activeColor", &PadBehaviour::activeColor);
        f.Add("inactiveColor", &PadBehaviour::inactiveColor);
        f.Add("sprBackground", &PadBehaviour::sprBackground);
        f.Add("container", &PadBehaviour::container);
        f.Add("sprFill", &PadBehaviour::sprFill);
        f.Add("uiContainer", &PadBehaviour::uiContainer);
        f.Add("meshBackground", &PadBehaviour::meshBackground);
        f.Add("ringFill", &PadBehaviour::ringFill);
        f.Add("overCurve", &PadBehaviour::overCurve);
        f.Add("outCurve", &PadBehaviour::outCurve);
        f.Add("fillCurve", &PadBehaviour::fillCurve);
        f.Add("hideCurve", &PadBehaviour::hideCurve);
        f.Add("showCurve", &PadBehaviour::showCurve);
        f.Add("startHidden", &PadBehaviour::startHidden);
    }

    static constexpr const char* kDefaultPort = "Default";
    static constexpr const char* kShowPort = "Show";
    static constexpr const char* kHidePort = "Hide";

    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    const std::vector<std::string>& Ports() const override;
    bool IsSupportPorts() const override { return true; }
    using InteractiveBehaviour::SetActivity;
    // The pad's own switch; the background takes the active or inactive colour, at once or over 0.25 s.
    void SetActivity(bool aValue, bool aAnimate);
    // Showing resets the ring and scales and fades the pad in; hiding scales it up and fades it out.
    void Show(bool aVisible);

    bool IsActive() const { return _padActive; }
    bool IsShown() const { return _shown; }
    bool IsInside() const { return _isInside; }
    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool aSelected) { _isSelected = aSelected; }
    bool IsOutput() const { return _isOutput; }
    // The inventory of whoever stands in the zone, or null.
    Inventory* OtherInventory() const;
    int State() const { return _state; }
    float Fill() const { return _fill; }

    void Update() override;

protected:
    void Awake() override;
    void OnFreeing() override;
    // The sender of this pad's messages.
    virtual std::string_view Sender() const { return "[PadBehaviour]"; }

    void AreaTouchHandler(platform::GameObject* aObject);
    void AreaEndTouchHandler(platform::GameObject* aObject);

private:
    void SetFill(float aFill);
    void SetScale(float aScale);
    float Scale() const;
    void SetUiAlpha(float aAlpha);
    float UiAlpha() const;
    void SetBackgroundColor(const platform::Color& aColor);
    platform::Color BackgroundColor() const;
    void TweenScale(float aFrom, float aTo, float aDuration, const platform::AnimationCurve& aCurve);
    void TweenAlpha(float aFrom, float aTo, float aDuration, const platform::AnimationCurve& aCurve);
    void KillTweens();

    struct FadedMesh {
        platform::Ref<platform::MeshRenderer> mesh;
        float alpha = 1.0f;
    };
    // The container's meshes (the background aside) with their own alphas, faded by the pad's.
    std::vector<FadedMesh> _meshes;
    float _uiAlpha = 1.0f;
    platform::Color _backgroundColor = platform::Color::White();

    bool _padActive = true;
    bool _shown = true;
    int _state = 0;
    bool _isInside = false;
    bool _isSelected = false;
    bool _isOutput = false;
    float _fill = 0.0f;
    platform::Ref<Inventory> _otherInventory;
    platform::Ref<InteractiveArea> _subscribedArea;
    platform::Tween _tweenScale;
    platform::Tween _tweenAlpha;
    platform::Tween _tweenFill;
    platform::Tween _tweenColor;
};

}  // namespace quarrow
