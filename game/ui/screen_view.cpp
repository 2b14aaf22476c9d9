/*
 * Ties a view's layout to the resize handler: one layout on waking, another on each resize event,
 * until destruction unsubscribes.
 */
#include "game/ui/screen_view.h"

#include "game/ui/resize_screen_handler.h"
#include "platform/core/world.h"

namespace quarrow {

void ScreenView::Awake() {
    UIElement::Awake();
    _resize = platform::World::Current().FindObjectOfType<ResizeScreenHandler>(true);
    if (ResizeScreenHandler* r = _resize.Get()) {
        // The callback holds a Ref and tests it, so an event arriving after the view is gone does
        // nothing.
        platform::Ref<ScreenView> self = this;
        _resizeSubscription = r->OnResizeEvent([self](platform::Vector2 aSize, float aScale) {
            if (self) self->UpdateVisual(aSize, aScale);
        });
        UpdateVisual(platform::Vector2(r->Width(), r->Height()), r->Scale());
    } else {
        // Without a handler the view is laid out once, at the design size.
        UpdateVisual(platform::Vector2(828.0f, 1792.0f), 1.0f);
    }
}

void ScreenView::OnDestroy() {
    if (ResizeScreenHandler* r = _resize.Get()) r->EventResized.Unsubscribe(_resizeSubscription);
    _resize = nullptr;
}

void ScreenView::UpdateVisual(platform::Vector2, float) {}

float ScreenView::ViewHeight() {
    platform::Widget* w = Widget();
    // 1812 is the design height 1792 plus the 10 pixel margin at both ends; likewise the width 848
    // is 828 + 20.
    return w ? w->height : 1812.0f;
}

float ScreenView::ViewWidth() {
    platform::Widget* w = Widget();
    return w ? w->width : 848.0f;
}

}  // namespace quarrow
