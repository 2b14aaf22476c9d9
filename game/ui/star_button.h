#pragma once
// StarButton: one of the rate-us screen's five stars. Lighting it springs the gold star in over the
// grey one; unlighting springs it out.

#include "game/ui/ui_button_trigger.h"
#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class StarButton : public UIElement {
    QUARROW_TYPE(StarButton, UIElement)
public:
    platform::Event<int> EventClick;
    platform::Ref<platform::Sprite> sprBackground;
    platform::Ref<platform::Sprite> sprStar;

    static void DeclareFields(platform::Fields<StarButton>& f) {
        f.Add("sprBackground", &StarButton::sprBackground);
        f.Add("sprStar", &StarButton::sprStar);
    }

    int Index() const { return _index; }
    void SetIndex(int aIndex) { _index = aIndex; }
    bool IsSelected() const { return _isSelected; }
    void SetActivity(bool aLit);
    UIButtonTrigger* Trigger() const { return _trigger.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<UIButtonTrigger> _trigger;
    platform::Subscription _click;
    platform::Tween _tweenScale;
    platform::Tween _tweenAlpha;
    int _index = 0;
    bool _isSelected = false;
};

}  // namespace quarrow
