#pragma once
// ResizeScreenHandler: watches the screen size once per frame, after every per-frame update, and tells
// the views when it changed, with the UI's size in virtual pixels and its scale against the design
// width. The first frame always counts as a change.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

class ResizeScreenHandler : public platform::Component {
    QUARROW_TYPE(ResizeScreenHandler, platform::Component)
public:
    // (UI size in virtual pixels, UI width / design width)
    platform::Event<platform::Vector2, float> EventResized;

    int defaultScreenWidth = 828;
    int defaultScreenHeight = 1792;

    float Width() const { return _width; }
    float Height() const { return _height; }
    float Scale() const { return _scale; }
    // Subscribes without calling: a view that needs its layout now calls its own UpdateVisual with
    // Width, Height and Scale.
    platform::Subscription OnResizeEvent(std::function<void(platform::Vector2, float)> aCallback);

    void LateUpdate() override;

protected:
    void Awake() override;

private:
    platform::Ref<platform::UIRoot> _uiRoot;
    int _prevWidth = -1;
    int _prevHeight = -1;
    float _width = 828.0f;
    float _height = 1792.0f;
    float _scale = 0.0f;
};

}  // namespace quarrow
