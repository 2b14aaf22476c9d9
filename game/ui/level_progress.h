#pragma once
// LevelProgress: the HUD's level bar, with the current and the next level's numbers at its ends and a
// roller that travels along it. The fill maps the progress 0..1 onto fillOffset..1 - fillOffset, so the
// bar's ends stay under the two number circles.

#include "game/ui/ui_element.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class LevelProgress : public UIElement {
    QUARROW_TYPE(LevelProgress, UIElement)
public:
    platform::Ref<platform::Widget> container;
    platform::Ref<platform::Label> currentLevel;
    platform::Ref<platform::Label> nextLevel;
    platform::Ref<platform::Sprite> fill;
    platform::Ref<platform::Widget> roller;
    float fillOffset = 0.125f;
    float rollerStartPosition = -198.0f;
    float rollerEndPosition = 198.0f;
    float rollerVerticalOffset = 0.0f;

    static void DeclareFields(platform::Fields<LevelProgress>& f);

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int aLevel);
    int NextLevel() const { return _nextLevel; }
    void SetNextLevel(int aLevel);
    // Target and shown progress at once.
    float Progress() const { return _progress; }
    void SetProgressNow(float aProgress);
    // The target; the shown progress follows it.
    void SetProgress(float aProgress);
    float DisplayProgress() const { return _displayProgress; }

    void Show(bool aVisible);

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void Redraw();

    float _progress = 0.0f;
    float _displayProgress = 0.0f;
    bool _isAnimate = false;
    int _currentLevel = 1;
    int _nextLevel = 2;
    platform::Tween _tweenPosition;
    platform::Tween _tweenAlpha;
};

}  // namespace quarrow
