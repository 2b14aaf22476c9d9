#pragma once
// PopupNotifyView: a one-line message that rises into place, waits and floats away: fades in over 0.25 s
// while it rises 100 px over 1.5 s, then moves up 25 px and fades out in 0.25 s, and says it is done.

#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace quarrow {

class PopupNotifyView : public UIElement {
    QUARROW_TYPE(PopupNotifyView, UIElement)
public:
    platform::Event<> EventComplete;
    platform::Ref<platform::Label> description;
    platform::Ref<platform::Widget> container;

    static void DeclareFields(platform::Fields<PopupNotifyView>& f) {
        f.Add("description", &PopupNotifyView::description);
        f.Add("container", &PopupNotifyView::container);
    }

    void SetDescription(std::string_view aText);
    // Starts the sequence; nothing while one is running.
    void Show();
    bool IsAnimating() const { return _isAnimate; }

protected:
    void OnFreeing() override;

private:
    void Rise();
    void Leave();

    bool _isAnimate = false;
    platform::Tween _tweenAlpha;
    platform::Tween _tweenPosition;
};

}  // namespace quarrow
