/*
 * Draws the level bar from a shown progress that trails a target. SetProgress moves only the
 * target and lets Update close the gap frame by frame, while SetProgressNow sets both and draws at
 * once. Both routes end in Redraw, which places the fill and the roller from the shown value. Show
 * slides and fades the whole bar, independently of the progress.
 */
#include "game//ui/level_progress.h"
#include "platform/core/game_object.h"

#include <cmath>
#include <string>

#include "game/ui/ui_tween_extensions.h"
#include "platform/core/time.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void LevelProgress::DeclareFields(platform::Fields<LevelProgress>& f) {
    f.Add("container", &LevelProgress::container);
    f.Add("currentLevel", &LevelProgress::currentLevel);
    f.Add("nextLevel", &LevelProgress::nextLevel);
    f.Add("fill", &LevelProgress::fill);
    f.Add("roller", &LevelProgress::roller);
    f.Add("fillOffset", &LevelProgress::fillOffset);
    f.Add("rollerStartPosition", &LevelProgress::rollerStartPosition);
    f.Add("rollerEndPosition", &LevelProgress::rollerEndPosition);
    f.Add("rollerVerticalOffset", &LevelProgress::rollerVerticalOffset);
}

void LevelProgress::OnDestroy() {
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
}

void LevelProgress::SetCurrentLevel(int aLevel) {
    _currentLevel = aLevel;
    if (currentLevel) currentLevel->SetText(std::to_string(aLevel));
}

void LevelProgress::SetNextLevel(int aLevel) {
    _nextLevel = aLevel;
    if (nextLevel) nextLevel->SetText(std::to_string(aLevel));
}

void LevelProgress::SetProgressNow(float aProgress) {
    _progress = aProgress;
    _displayProgress = aProgress;
    _isAnimate = false;
    Redraw();
}

void LevelProgress::SetProgress(float aProgress) {
    _progress = aProgress;
    _isAnimate = true;
}

void LevelProgress::Redraw() {
    // With fillOffset 0.125, progress 0 fills 0.125, 0.5 fills 0.5 and 1 fills 0.875.
    if (fill) fill->SetFillAmount(fillOffset + (1.0f - 2.0f * fillOffset) * _displayProgress);
    if (roller) {
        // The two absolute values add up to the track's length as long as the start is not right
        // of zero and the end not left of it. From -198 to 198 the length is 396, so progress 0.25
        // puts the roller at 99 - 198 = -99.
        const float x = (std::fabs(rollerStartPosition) + std::fabs(rollerEndPosition)) * _displayProgress +
                        rollerStartPosition;
        roller->transform()->SetLocalPosition(Vector3(x, rollerVerticalOffset, 0.0f));
    }
}

void LevelProgress::Update() {
    if (!_isAnimate) return;
    // Each frame covers a share of the remaining gap, so the bar slows as it nears the target.
    // With 0.02 s frames and a target of 1 it goes 0, 0.02, 0.0396.
    _displayProgress += (_progress - _displayProgress) * platform::Time::deltaTime();
    // Steps this small would creep towards the target for a long time, so the last hundredth is
    // jumped. The absolute value makes this work for a falling target too.
    if (std::fabs(_progress - _displayProgress) < 0.01f) {
        _displayProgress = _progress;
        _isAnimate = false;
    }
    Redraw();
}

void LevelProgress::Show(bool aVisible) {
    platform::Widget* c = container ? container.Get() : Widget();
    _tweenPosition.Kill();
    // Also drops a running hide's completion, which would switch the bar off after it had been
    // shown again.
    _tweenAlpha.Kill();
    if (aVisible) {
        SetActive(true);
        if (!c) return;
        // The alpha tween below is given no start value, so the bar is made transparent first.
        c->SetAlpha(0.0f);
        _tweenPosition =
            UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), Vector3(0.0f), 0.25f).SetEase(Ease::OutSine);
        _tweenAlpha = UIWidgetExtension::DoAlpha(c, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    // With no widget to animate there is no completion to wait for, so the object goes off
    // directly.
    if (!c) {
        SetActive(false);
        return;
    }
    _tweenPosition = UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), 0.25f).SetEase(Ease::InSine);
    platform::Ref<LevelProgress> self = this;
    _tweenAlpha = UIWidgetExtension::DoAlpha(c, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace quarrow
