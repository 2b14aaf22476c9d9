#pragma once
// UIRoot: the top of a UI tree.
//
// A screen root lays its widgets out in virtual pixels with the origin at the screen's centre and y up;
// the UI is always activeHeight pixels tall and as wide as the screen's aspect makes it, so the design
// size 828 x 1792 fills a portrait phone and a wider screen simply shows more width. Its UI camera (an
// orthographic camera drawing after the 3-D scene) maps it to the screen.
//
// A world root is a canvas placed in the 3-D scene (pads and build places on the floor, 1 virtual pixel
// = 1 cm with a scale of 0.01): its widgets are projected through the main camera and drawn under the
// screen UI.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace platform {

enum class UIRootMode : int { Screen = 0, World = 1 };

class UIRoot final : public Component {
    QUARROW_TYPE(UIRoot, Component)
public:
    UIRootMode mode = UIRootMode::Screen;
    // The height of the UI in virtual pixels.
    int manualHeight = 1792;
    // World roots: the camera that projects them (null: the main camera). Screen roots: their UI
    // camera (null: the first UICamera under the root, else a plain mapping to the screen).
    Ref<Camera> camera;

    static void DeclareFields(Fields<UIRoot>& f) {
        f.Add("mode", &UIRoot::mode);
        f.Add("manualHeight", &UIRoot::manualHeight);
        f.Add("camera", &UIRoot::camera);
    }

    int activeHeight() const { return manualHeight > 0 ? manualHeight : 1; }
    // Virtual pixels of the UI: (ceil(activeHeight / screen height * screen width), activeHeight) for a
    // screen root; the design size for a world root.
    Vector2 Size() const;
    // The screen-root size for a UI aActiveHeight tall on an aScreenWidth x aScreenHeight screen, the
    // ceiling taken exactly in whole numbers (a float product would round 896.00006 up to 897 on a
    // 720 x 1440 screen). A screen without pixels counts as the design size.
    static Vector2 SizeFor(int aActiveHeight, int aScreenWidth, int aScreenHeight);
    // Screen pixels per virtual pixel (screen roots).
    float pixelScale() const;
    // Screen pixels (origin bottom left) to this root's space (screen roots).
    Vector2 ScreenToUi(Vector2 aScreen) const;

    // The first enabled screen root; failing that the first screen root in the loaded scenes, inactive
    // ones included (world roots never count); or null.
    static UIRoot* FindScreenRoot();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::UIRootMode, {platform::UIRootMode::Screen, "Screen"},
                   {platform::UIRootMode::World, "World"})
