#pragma once
// UISystem: walks every UI root once per frame, draws the widgets in order and turns touches and the
// mouse into pointer reports.
//
// Drawing: world roots first, then screen roots; within a root by panel depth, then widget depth, then
// tree order. Everything comes from the atlas texture, so a screen is a handful of draw calls. The
// quads go to the renderer's overlay (drawn after the 3-D cameras), or to the system's own batch when
// there is no renderer (headless runs and tests read it there).
//
// Pointers: a touch that begins over a widget with raycastTarget set presses the top-most such widget
// (by drawing order) and is captured by it: it hears the drags and the release wherever the finger
// goes, and a click when the finger lifts over it again. The mouse without a button hovers.
//
// After warm-up a frame allocates nothing: lists are reserved up front and reused.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/quad_batch.h"
#include "platform/runtime/application.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {

class Transform;
class UIRoot;
class UIPanel;
class Widget;

struct UIStats {
    int widgets = 0;
    int quads = 0;
    int drawCalls = 0;
};

class UISystem {
public:
    static constexpr int kWidgetCapacity = 4096;
    static constexpr int kTouchSlots = 11;

    static UISystem& Current();

    UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Pointers in the BeforeUpdate phase, drawing in the AfterLateUpdate phase (unless aDraw is false:
    // a headless run still hears touches but draws nothing).
    void Attach(Application& aApplication, bool aDraw = true);
    void Detach();

    // Reads the input state and raises the pointer reports of this frame.
    void ProcessPointers();
    // Updates anchors and alphas and draws every root into aBatch (the renderer's overlay when null and
    // a renderer exists, else the system's own batch).
    void Draw(QuadBatch* aBatch = nullptr);
    // Updates anchors and alphas and orders the widgets without drawing.
    void Collect();

    // The top-most pointer target at that screen point, or null.
    Widget* Raycast(Vector2 aScreenPoint);
    // True when a pointer target is under that screen point.
    bool IsOverUI(Vector2 aScreenPoint) { return Raycast(aScreenPoint) != nullptr; }
    // True while that touch is held by a widget (it began on one).
    bool IsTouchOnUI(int aTouchId) const;
    // The touch being reported right now (inside a pointer hook), else the last one reported.
    int currentTouchId() const { return _currentTouchId; }
    // The widget that holds that touch, or null.
    Widget* PressedWidget(int aTouchId) const;

    const UIStats& stats() const { return _stats; }
    const QuadBatch& ownBatch() const { return _ownBatch; }

    // Roots register themselves while enabled.
    void AddRoot(UIRoot* aRoot);
    void RemoveRoot(UIRoot* aRoot);
    UIRoot* FindScreenRoot() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

    // Forgets every touch and root-independent state (tests).
    void Reset();

private:
    struct Entry {
        Widget* widget;
        uint64_t key;
        int16_t root;
        int16_t clip;
    };
    struct RootView {
        UIRoot* root;
        Matrix4x4 worldToClip;
        Vector2 viewportOrigin;
        Vector2 viewportSize;
    };
    struct ClipRect {
        Vector2 min, max;
    };
    struct TouchState {
        bool active = false;
        Ref<Widget> pressed;
        Ref<Widget> hovered;
        bool over = false;
    };

    void Walk(Transform* aTransform, int aRoot, int aPanelDepth, int aClip, float aAlpha);
    bool PrepareRoot(UIRoot& aRoot, RootView& aView);
    // The mapping from aTransform's space to screen pixels through root view aRoot.
    void Place(UIDrawContext& aContext, int aRoot, const Transform& aTransform) const;
    void Prepare(UIDrawContext& aContext, const Entry& aEntry) const;
    bool Hits(const Entry& aEntry, Vector2 aScreen) const;
    Widget* RaycastCollected(Vector2 aScreenPoint) const;
    void Dispatch(Widget* aWidget, int aKind, const PointerEvent& aEvent);
    void HandleTouch(int aTouchId, int aPhase, Vector2 aPosition, Vector2 aDelta);

    std::vector<UIRoot*> _roots;
    std::vector<RootView> _views;
    std::vector<Entry> _entries;
    std::vector<ClipRect> _clips;
    int _order = 0;
    QuadBatch _ownBatch;
    UIStats _stats;
    std::array<TouchState, kTouchSlots> _touches;
    Ref<Widget> _mouseHover;
    Vector2 _lastMouse{-1.0f};
    int _currentTouchId = 0;
    Application* _app = nullptr;
    Application::HookId _pointerHook = 0;
    Application::HookId _drawHook = 0;
};

}  // namespace platform
