/*
 * Draws the widgets of the registered roots and sends pointer reports to them. Two frame hooks
 * drive it: ProcessPointers before the update and Draw after the late update. Both start with
 * Collect, which flattens the trees into _entries sorted from back to front; Draw walks that list
 * forwards and raycasts walk it backwards. Entries refer to _views and _clips by index, so the
 * three are rebuilt together. Touch and hover state lives on between frames.
 */
#include "platform/ui/ui_system.h"

#include "platform/ui/font_library.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {
enum Kind : int { kOver = 0, kOut, kPress, kRelease, kClick, kDrag };

// Null on either side gives false, so a raycast that hits nothing counts as being off the widget.
bool IsSelfOrChild(const Widget* aWidget, const Widget* aAncestor) {
    return aWidget && aAncestor && aWidget->transform()->IsChildOf(aAncestor->transform());
}

// Positive when aP lies to the left of the line from aA to aB: (0, 0), (1, 0) and (0, 1) give 1.
float Cross(Vector2 aA, Vector2 aB, Vector2 aP) {
    return (aB.x - aA.x) * (aP.y - aA.y) - (aB.y - aA.y) * (aP.x - aA.x);
}
}  // namespace

UISystem& UISystem::Current() {
    static UISystem system;
    return system;
}

UISystem::UISystem() : _ownBatch(kWidgetCapacity) {
    _roots.reserve(32);
    _views.reserve(32);
    // This capacity is also a limit: Walk adds no entry, and likewise no clip rectangle, once the
    // reserved room is used up.
    _entries.reserve(kWidgetCapacity);
    _clips.reserve(256);
}

void UISystem::Attach(Application& aApplication, bool aDraw) {
    // Attaching again first removes the old hooks, so pointers are not processed twice in a frame.
    Detach();
    _app = &aApplication;
    _pointerHook = aApplication.AddHook(
        FramePhase::BeforeUpdate, [this] { ProcessPointers(); }, -100);
    _drawHook = aDraw ? aApplication.AddHook(
                            FramePhase::AfterLateUpdate, [this] { Draw(); }, 100)
                      : 0;
}

void UISystem::Detach() {
    if (_app) {
        _app->RemoveHook(_pointerHook);
        _app->RemoveHook(_drawHook);
    }
    _app = nullptr;
}

void UISystem::AddRoot(UIRoot* aRoot) {
    if (std::find(_roots.begin(), _roots.end(), aRoot) == _roots.end()) _roots.push_back(aRoot);
}

void UISystem::RemoveRoot(UIRoot* aRoot) {
    std::erase(_roots, aRoot);
    // Entries and views hold raw pointers into the trees, so they go with the root. Raycasts on
    // the collected list then find nothing until the next Collect.
    _entries.clear();
    _views.clear();
}

UIRoot* UISystem::FindScreenRoot() const {
    for (UIRoot* r : _roots) {
        if (r->mode == UIRootMode::Screen) return r;
    }
    return nullptr;
}

// Drops all presses and the hover without sending release or out reports. The negative mouse
// position makes ProcessPointers record the next position before it looks for hovers.
void UISystem::Reset() {
    for (TouchState& t : _touches)
        t = TouchState{};
    _mouseHover = nullptr;
    _lastMouse = Vector2(-1.0f);
    _entries.clear();
    _views.clear();
}

// Picks the projection of a root. A screen root uses its own camera, then the first UICamera below
// it, synced here before its matrices are read, then a plain mapping; a world root uses its own
// camera or the main one. False means there is no camera, and Collect leaves the root out.
bool UISystem::PrepareRoot(UIRoot& aRoot, RootView& aView) {
    aView.root = &aRoot;
    Camera* cam = aRoot.camera.Get();
    if (aRoot.mode == UIRootMode::Screen) {
        if (!cam) {
            if (UICamera* ui = aRoot.gameObject()->GetComponentInChildren<UICamera>()) {
                ui->Sync(aRoot);
                cam = ui->camera();
            }
        }
        if (!cam) {
            // No camera: the plain mapping of the root's virtual pixels onto the whole screen.
            const float s = aRoot.pixelScale();
            const float w = static_cast<float>(Screen::width());
            const float h = static_cast<float>(Screen::height());
            Matrix4x4 toClip(1.0f);
            // With height 1792 on a 720 x 1440 screen, s is about 0.804 and the factors come to 2
            // / 896 and 2 / 1792, so x = 448 and y = 896 land on the clip edge at 1.
            toClip[0][0] = 2.0f * s / w;
            toClip[1][1] = 2.0f * s / h;
            aView.worldToClip = toClip * aRoot.transform()->worldToLocalMatrix();
            aView.viewportOrigin = Vector2(0.0f);
            aView.viewportSize = Vector2(w, h);
            return true;
        }
    } else if (!cam) {
        cam = Camera::main();
    }
    if (!cam) return false;
    aView.worldToClip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    aView.viewportOrigin = Vector2(cam->pixelX(), cam->pixelY());
    aView.viewportSize = Vector2(cam->pixelWidth(), cam->pixelHeight());
    return true;
}

void UISystem::Collect() {
    _entries.clear();
    _views.clear();
    _clips.clear();
    _order = 0;
    // World roots draw first, under the screen UI.
    for (int pass = 0; pass < 2; ++pass) {
        const UIRootMode mode = pass == 0 ? UIRootMode::World : UIRootMode::Screen;
        for (UIRoot* root : _roots) {
            if (root->mode != mode || !root->isActiveAndEnabled()) continue;
            RootView view{};
            if (!PrepareRoot(*root, view)) continue;
            // The view index has to fit the top eight bits of the sort key.
            if (_views.size() >= 255) break;
            _views.push_back(view);
            Walk(root->transform(), static_cast<int>(_views.size()) - 1, 0, -1, 1.0f);
        }
    }
    // std::sort does not keep equal elements in order; the running number in the low bits of the
    // key does, so widgets of equal depth draw in hierarchy order.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    _stats.widgets = static_cast<int>(_entries.size());
}

// Goes down the tree depth first, with panel depth, clip and alpha passed by value, so that what a
// panel sets reaches its own branch and not its siblings. An inactive object cuts off its whole
// branch, while a disabled panel or widget is only skipped itself and its children are still
// visited.
void UISystem::Walk(Transform* aTransform, int aRoot, int aPanelDepth, int aClip, float aAlpha) {
    GameObject* go = aTransform->gameObject();
    if (!go->activeInHierarchy()) return;
    if (UIPanel* panel = go->GetComponent<UIPanel>(); panel && panel->enabled()) {
        // A nested panel's depth replaces the outer one, whereas its alpha multiplies with it.
        aPanelDepth = panel->depth;
        aAlpha *= panel->alpha;
        if (panel->clipping && _clips.size() < _clips.capacity()) {
            UIDrawContext c;
            Place(c, aRoot, *aTransform);
            const Vector2 half = panel->clipSize * 0.5f;
            Vector2 a, b;
            // Two opposite corners are projected and then ordered by min and max, as the transform
            // may swap them. If either is behind the camera, the outer clip stays in force.
            if (c.ToScreen(panel->clipOffset - half, a) && c.ToScreen(panel->clipOffset + half, b)) {
                ClipRect r{glm::min(a, b), glm::max(a, b)};
                if (aClip >= 0) {
                    // A nested clip can only shrink: an outer x range of 100..300 and an inner one
                    // of 50..200 leave 100..200.
                    r.min = glm::max(r.min, _clips[static_cast<size_t>(aClip)].min);
                    r.max = glm::min(r.max, _clips[static_cast<size_t>(aClip)].max);
                }
                _clips.push_back(r);
                aClip = static_cast<int>(_clips.size()) - 1;
            }
        }
    }
    if (Widget* w = go->GetComponent<Widget>(); w && w->enabled()) {
        // Runs on the way down, so a parent's anchors are updated before those of its children.
        w->UpdateAnchors();
        aAlpha *= w->alpha();
        w->_drawAlpha = aAlpha;
        if (_entries.size() < _entries.capacity()) {
            // The offset makes signed depths sort as unsigned numbers: -1 becomes 32767 and 0
            // becomes 32768. Clamping to 16 bits keeps an extreme depth from spilling into the
            // neighbouring fields.
            const uint64_t panel = static_cast<uint64_t>(std::clamp(aPanelDepth + 32768, 0, 65535));
            const uint64_t depth = static_cast<uint64_t>(std::clamp(w->depth + 32768, 0, 65535));
            // From the top: 8 bits root, 16 panel depth, 16 widget depth, 24 visiting order.
            // Within a root, a widget of depth 0 in a panel of depth 1 therefore draws over one of
            // depth 500 in a panel of depth 0.
            const uint64_t key =
                (uint64_t(aRoot) << 56) | (panel << 40) | (depth << 24) | uint64_t(_order++ & 0xFFFFFF);
            _entries.push_back({w, key, static_cast<int16_t>(aRoot), static_cast<int16_t>(aClip)});
        }
    }
    for (int i = 0; i < aTransform->childCount(); ++i)
        Walk(aTransform->GetChild(i), aRoot, aPanelDepth, aClip, aAlpha);
}

void UISystem::Place(UIDrawContext& aContext, int aRoot, const Transform& aTransform) const {
    const RootView& view = _views[static_cast<size_t>(aRoot)];
    aContext.toClip = view.worldToClip * aTransform.localToWorldMatrix();
    aContext.viewportOrigin = view.viewportOrigin;
    aContext.viewportSize = view.viewportSize;
}

// Draw reuses one context for all widgets, so whatever differs between widgets must be set here.
// Hits goes through it too, which keeps the hit area in line with what is drawn.
void UISystem::Prepare(UIDrawContext& aContext, const Entry& aEntry) const {
    Place(aContext, aEntry.root, *aEntry.widget->transform());
    aContext.alpha = aEntry.widget->drawAlpha();
    aContext.clip = aEntry.clip >= 0;
    if (aContext.clip) {
        aContext.clipMin = _clips[static_cast<size_t>(aEntry.clip)].min;
        aContext.clipMax = _clips[static_cast<size_t>(aEntry.clip)].max;
    }
    Vector2 o, x;
    // Measures how long one widget unit upwards is on the screen. At 1792 virtual pixels on a 1440
    // pixel high screen that is about 0.80 for an unscaled widget; 0 means a point was behind the
    // camera.
    if (aContext.ToScreen(Vector2(0.0f), o) && aContext.ToScreen(Vector2(0.0f, 1.0f), x)) {
        aContext.pixelsPerUnit = glm::length(x - o);
    } else {
        aContext.pixelsPerUnit = 0.0f;
    }
}

// Fills the batch given, else the renderer's overlay, else an own batch that is emptied on each
// use, so that filling and the statistics also work without a renderer.
void UISystem::Draw(QuadBatch* aBatch) {
    // Glyphs forgotten for room go before anything points at them this frame.
    FontLibrary::Current().BeginFrame();
    Collect();
    QuadBatch* target = aBatch;
    if (!target) {
        if (Renderer* r = Renderer::Current()) {
            target = &r->overlay();
        } else {
            _ownBatch.Clear();
            target = &_ownBatch;
        }
    }
    UIAtlas& atlas = UIAtlas::Default();
    UIDrawContext context;
    context.batch = target;
    context.texture = atlas.texture();
    const int quadsBefore = target->quadCount();
    const size_t runsBefore = target->runs().size();
    for (const Entry& e : _entries) {
        if (e.widget->drawAlpha() <= 0.001f) continue;
        Prepare(context, e);
        e.widget->Fill(context);
    }
    // Fill may have written new glyphs after texture() was called above. This uploads them into
    // the same texture the quads already point at.
    atlas.Flush();
    // The batch may hold quads from elsewhere, so the statistics count only the growth since the
    // start.
    _stats.quads = target->quadCount() - quadsBefore;
    _stats.drawCalls = static_cast<int>(target->runs().size() - runsBefore);
    if (runsBefore > 0 && _stats.quads > 0 && target->runs()[runsBefore - 1].texture == context.texture) {
        // The first of our quads joined the run already there.
        _stats.drawCalls = std::max(_stats.drawCalls, 1);
    }
}

// Tests the projected corners in screen pixels, so rotated widgets and world roots need no special
// case. A widget with a corner behind the camera cannot be hit, nor can a point outside its clip
// rectangle; points on the edge count as inside.
bool UISystem::Hits(const Entry& aEntry, Vector2 aScreen) const {
    UIDrawContext c;
    Prepare(c, aEntry);
    const UIRect r = aEntry.widget->localRect();
    std::array<Vector2, 4> s;
    const Vector2 corners[4] = {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
    for (size_t i = 0; i < 4; ++i) {
        if (!c.ToScreen(corners[i], s[i])) return false;
    }
    if (c.clip && (aScreen.x < c.clipMin.x || aScreen.y < c.clipMin.y || aScreen.x > c.clipMax.x ||
                   aScreen.y > c.clipMax.y))
        return false;
    // Inside a convex quad the point is on the same side of all four edges, whichever way the
    // corners run. For a square from 0 to 10, (5, 5) gives 50 four times; (15, 5) gives 50 for the
    // bottom edge and -50 for the right one, a miss.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float d = Cross(s[i], s[(i + 1) % 4], aScreen);
        anyPositive |= d > 0.0f;
        anyNegative |= d < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

// Collects afresh, so it sees the current layout at the cost of walking all trees; pointer
// handling calls RaycastCollected to share one Collect among its tests.
Widget* UISystem::Raycast(Vector2 aScreenPoint) {
    Collect();
    return RaycastCollected(aScreenPoint);
}

// The last entry is drawn on top, so the search runs from the end. The enabled state is checked
// again because handlers may have changed it since Collect. Alpha plays no part here.
Widget* UISystem::RaycastCollected(Vector2 aScreenPoint) const {
    for (size_t i = _entries.size(); i-- > 0;) {
        const Entry& e = _entries[i];
        if (!e.widget->raycastTarget || !e.widget->isActiveAndEnabled()) continue;
        if (Hits(e, aScreenPoint)) return e.widget;
    }
    return nullptr;
}

// True while a touch that began on a widget is held, even after it slid off. Ids start at -1, so
// id 0 uses slot 1.
bool UISystem::IsTouchOnUI(int aTouchId) const {
    const int slot = aTouchId + 1;
    if (slot < 0 || slot >= kTouchSlots) return false;
    return _touches[static_cast<size_t>(slot)].active && _touches[static_cast<size_t>(slot)].pressed;
}

Widget* UISystem::PressedWidget(int aTouchId) const {
    const int slot = aTouchId + 1;
    if (slot < 0 || slot >= kTouchSlots) return nullptr;
    return _touches[static_cast<size_t>(slot)].pressed.Get();
}

void UISystem::Dispatch(Widget* aWidget, int aKind, const PointerEvent& aEvent) {
    if (!aWidget) return;
    PointerEvent e = aEvent;
    e.widget = aWidget;
    _currentTouchId = e.touchId;
    // The first object from the widget up that has handlers hears the report.
    for (Transform* t = aWidget->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        bool handled = false;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            auto* h = dynamic_cast<IPointerHandler*>(c);
            // Disabled handlers do not count as handling, so the report can still climb to the
            // parent. On the object that takes it, each enabled handler hears it, and e.widget
            // stays the widget that was hit.
            if (!h || !c->isActiveAndEnabled()) continue;
            handled = true;
            switch (aKind) {
                case kOver:
                    h->OnPointerOver(e);
                    break;
                case kOut:
                    h->OnPointerOut(e);
                    break;
                case kPress:
                    h->OnPointerPress(e);
                    break;
                case kRelease:
                    h->OnPointerRelease(e);
                    break;
                case kClick:
                    h->OnPointerClick(e);
                    break;
                default:
                    h->OnPointerDrag(e);
                    break;
            }
        }
        // The root's object is the last one asked, so a report never leaves its UI tree.
        if (handled || go->GetComponent<UIRoot>()) break;
    }
}

// Follows one pointer from press to release. The widget hit at the start keeps the pointer until
// it ends: drags, over and out go to it wherever the pointer is. The caller must have checked that
// aTouchId + 1 is a valid slot.
void UISystem::HandleTouch(int aTouchId, int aPhase, Vector2 aPosition, Vector2 aDelta) {
    TouchState& s = _touches[static_cast<size_t>(aTouchId + 1)];
    PointerEvent e;
    e.touchId = aTouchId;
    e.position = aPosition;
    e.delta = aDelta;
    const auto phase = static_cast<TouchPhase>(aPhase);
    if (phase == TouchPhase::Began) {
        // A new press on a slot still in use cancels the old one first, so its widget gets its
        // release. The nested call clears the slot and goes no deeper.
        if (s.active) HandleTouch(aTouchId, static_cast<int>(TouchPhase::Canceled), aPosition, Vector2(0.0f));
        Widget* hit = RaycastCollected(aPosition);
        s.active = true;
        s.pressed = hit;
        s.hovered = hit;
        s.over = hit != nullptr;
        if (hit) {
            Dispatch(hit, kOver, e);
            Dispatch(hit, kPress, e);
        }
        return;
    }
    if (!s.active) return;
    Widget* pressed = s.pressed.Get();
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // A touch that began beside the widgets stays active but never picks one up later.
        if (!pressed) return;
        if (aDelta != Vector2(0.0f)) Dispatch(pressed, kDrag, e);
        // The drag handler may have destroyed the widget or reset the touches, so the reference is
        // read again.
        pressed = s.pressed.Get();
        if (!pressed) return;
        // A hit on a child, such as an icon on a button, still counts as over; another widget
        // lying on top does not.
        const bool overNow = IsSelfOrChild(RaycastCollected(aPosition), pressed);
        if (overNow != s.over) {
            s.over = overNow;
            Dispatch(pressed, overNow ? kOver : kOut, e);
        }
        return;
    }
    // Ended or canceled.
    const bool wasOver = s.over;
    // The slot is cleared before any handler runs, so a handler that asks IsTouchOnUI finds this
    // touch already gone.
    s = TouchState{};
    if (!pressed) return;
    Dispatch(pressed, kRelease, e);
    // A canceled touch never clicks. The raycast comes after the release report, so a widget
    // disabled by its release handler gets no click.
    if (phase == TouchPhase::Ended && IsSelfOrChild(RaycastCollected(aPosition), pressed))
        Dispatch(pressed, kClick, e);
    if (wasOver) Dispatch(pressed, kOut, e);
}

void UISystem::ProcessPointers() {
    // One Collect serves all touches and the hover of this frame.
    Collect();
    bool seen[kTouchSlots] = {};
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        const int slot = t.fingerId + 1;
        if (slot < 0 || slot >= kTouchSlots) continue;
        seen[slot] = true;
        HandleTouch(t.fingerId, static_cast<int>(t.phase), t.position, t.deltaPosition);
    }
    // A touch that vanished without ending (the input state was replaced) is let go.
    for (int slot = 0; slot < kTouchSlots; ++slot) {
        // The slot index turns back into an id by taking one off: slot 3 is touch 2. Cancelling
        // sends release, and out if it was over, but no click.
        if (_touches[static_cast<size_t>(slot)].active && !seen[slot])
            HandleTouch(slot - 1, static_cast<int>(TouchPhase::Canceled), Vector2(0.0f), Vector2(0.0f));
    }
    // The mouse hovers while no button is down.
    const Vector2 mouse = Input::mousePosition();
    // Negative means no position is known yet; the first one is only stored, so a resting mouse
    // hovers nothing until it moves.
    if (_lastMouse.x < 0.0f) {
        _lastMouse = mouse;
    } else if (!_touches[0].active && mouse != _lastMouse) {
        // Not updated during a press, so a mouse that was dragged counts as moved once the press
        // ends and its hover is looked up again.
        _lastMouse = mouse;
        Widget* hit = RaycastCollected(mouse);
        Widget* old = _mouseHover.Get();
        if (hit != old) {
            PointerEvent e;
            e.touchId = kMouseTouchId;
            e.position = mouse;
            if (old) Dispatch(old, kOut, e);
            // Stored between the two reports, so the new hover is already in place when its
            // handler runs.
            _mouseHover = hit;
            if (hit) Dispatch(hit, kOver, e);
        }
    }
}

}  // namespace platform
