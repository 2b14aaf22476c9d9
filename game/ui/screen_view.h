#pragma once
// ScreenView: the base of every screen's view. When it is created it finds the start scene's
// ResizeScreenHandler, lays itself out once with the handler's current size and then again whenever the
// screen size changes (UpdateVisual). Views place their bars relative to their own widget's height, so
// a wide desktop window shows the same screen with more room at the sides.
//
// Every reference a view holds to its parts may be missing (a broken or placeholder prefab): views
// check before use, so a screen always opens.

#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quarrow {

class ResizeScreenHandler;

class ScreenView : public UIElement {
    QUARROW_TYPE(ScreenView, UIElement)
public:
    // Places the view's parts for a UI of aSize virtual pixels (aScale: its width / the design width).
    virtual void UpdateVisual(platform::Vector2 aSize, float aScale);

    // The view widget's height (the root's height plus the controller's margins), or the design height
    // plus the margins while it has no widget.
    float ViewHeight();
    float ViewWidth();

    ResizeScreenHandler* resizeHandler() const { return _resize.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<ResizeScreenHandler> _resize;
    platform::Subscription _resizeSubscription;
};

}  // namespace quarrow
