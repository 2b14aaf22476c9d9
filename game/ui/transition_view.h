#pragma once
// TransitionView: the full-screen curtain that covers a level change. It fades in from nothing and out
// again in a quarter of a second, and reports each completion once to whoever asked.

#include "game/ui/preloader_view.h"
#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"

namespace quarrow {

class TransitionView : public UIElement {
    QUARROW_TYPE(TransitionView, UIElement)
public:
    static constexpr float kFadeDuration = 0.25f;

    platform::Event<> EventShowComplete;
    platform::Event<> EventHideComplete;
    platform::Ref<PreloaderView> preloader;

    static void DeclareFields(platform::Fields<TransitionView>& f) {
        f.Add("preloader", &TransitionView::preloader);
    }

    // Activates and fades in from alpha 0 after aDelay.
    TransitionView* Show(float aDelay);
    // Fades out, then deactivates.
    TransitionView* Hide();
    // Fully opaque at once: a fade that is running stops where it is (a hide's completion, which would
    // deactivate the curtain, never comes), and no event or callback runs.
    TransitionView* ShowImmediately();
    TransitionView* OnShowComplete(std::function<void()> aCallback);
    TransitionView* OnHideComplete(std::function<void()> aCallback);

protected:
    void OnDestroy() override;

private:
    platform::Callback<> _showFinishCallback;
    platform::Callback<> _hideFinishCallback;
    platform::Tween _tweenAlpha;
};

}  // namespace quarrow
