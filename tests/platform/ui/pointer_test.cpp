// Pointer reports: hit testing by drawing order, capture of a pressed touch, clicks, hover with the
// mouse, and the "is the pointer over UI" questions the touch stick asks.
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_state.h"
#include "platform/ui/ui_event_listener.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// Drives the input state and the UI together, and keeps a log of the events its sprites hear, so a
// test can compare both their kind and their order.
class Pointers : public UiTest {
protected:
    // The base set-up has to run first: it cleans the world, which clears the current input, and
    // would undo the SetCurrent call below. The size given to the input matches the screen size
    // set there, so both use the same pixels.
    void SetUp() override {
        UiTest::SetUp();
        input.SetScreenSize(828, 1792);
        Input::SetCurrent(&input);
    }

    // One frame: the events, the input update, the UI's pointer pass.
    void Step(std::vector<InputEvent> aEvents = {}) {
        // Events go in before the update, and the UI reads the result afterwards. Events passed in
        // one call belong to the same frame, so a press and a later move need separate calls.
        for (const InputEvent& e : aEvents)
            input.Feed(e);
        input.Update(1.0f / 60.0f);
        UISystem::Current().ProcessPointers();
    }
    static InputEvent Down(int aId, Vector2 aAt) {
        return InputEvent::Touch(InputEventKind::TouchDown, aId, aAt);
    }
    static InputEvent Move(int aId, Vector2 aAt) {
        return InputEvent::Touch(InputEventKind::TouchMove, aId, aAt);
    }
    static InputEvent Up(int aId, Vector2 aAt) {
        return InputEvent::Touch(InputEventKind::TouchUp, aId, aAt);
    }

    // A sprite that records what it hears as "name:kind".
    Sprite* Target(const char* aName, Vector2 aAt, float aSize, int aDepth, Transform* aParent = nullptr) {
        Sprite* s = Add<Sprite>(aName, aSize, aSize, aAt, aParent);
        s->spriteName = "white";
        s->depth = aDepth;
        // The listener makes the sprite a pointer target. The handlers keep their own copy of the
        // name, because they run long after this function has returned.
        UIEventListener* l = UIEventListener::Get(s->gameObject());
        const std::string n = aName;
        l->EventOver.Subscribe([this, n](const PointerEvent&) { log.push_back(n + ":over"); });
        l->EventOut.Subscribe([this, n](const PointerEvent&) { log.push_back(n + ":out"); });
        // Of the logged kinds only the press carries the touch id, as in "a:press0", which lets a
        // test tell two fingers apart.
        l->EventPress.Subscribe(
            [this, n](const PointerEvent& e) { log.push_back(n + ":press" + std::to_string(e.touchId)); });
        l->EventRelease.Subscribe([this, n](const PointerEvent&) { log.push_back(n + ":release"); });
        l->EventClick.Subscribe([this, n](const PointerEvent&) { log.push_back(n + ":click"); });
        // The deltas add up over the whole test; clearing the log does not reset the sum.
        l->EventDrag.Subscribe([this, n](const PointerEvent& e) {
            log.push_back(n + ":drag");
            dragged += e.delta;
        });
        return s;
    }

    InputState input;
    std::vector<std::string> log;
    Vector2 dragged{0.0f};
};

TEST_F(Pointers, TheTopMostTargetByDrawingOrderIsHit) {
    // The last two rows set the depths against each other. In {5, 1, 0, 10} the low widget has the
    // greater widget depth, 5 against 1, but the high one wins because its panel is at 10.
    struct Case {
        int lowDepth, highDepth, lowPanel, highPanel;
        const char* expected;
    };
    // Widget depth orders within a panel; a panel's depth beats any widget depth inside it.
    const Case cases[] = {
        {0, 1, 0, 0, "high"}, {5, 1, 0, 0, "low"}, {5, 1, 0, 10, "high"}, {1, 5, 10, 0, "low"}};
    for (const Case& c : cases) {
        // Walks backwards because destroying a child shifts the indices of those after it. The UI
        // camera stays, since SetUp creates it only once, while the sprites of the previous case
        // must be gone before the next raycast.
        for (int i = rootObject->transform()->childCount(); i-- > 0;) {
            GameObject* child = rootObject->transform()->GetChild(i)->gameObject();
            if (!child->GetComponent<UICamera>()) World::Current().DestroyImmediate(child);
        }
        GameObject* lowPanel = GameObject::Create("LowPanel", rootObject->transform());
        lowPanel->AddComponent<UIPanel>()->depth = c.lowPanel;
        GameObject* highPanel = GameObject::Create("HighPanel", rootObject->transform());
        highPanel->AddComponent<UIPanel>()->depth = c.highPanel;
        // The low sprite spans x from -100 to 100 and the high one from -50 to 150. That puts x 20
        // inside both, -90 inside the low one only, and 300 outside both.
        Target("low", {0, 0}, 200, c.lowDepth, lowPanel->transform());
        Target("high", {50, 0}, 200, c.highDepth, highPanel->transform());
        Widget* hit = UISystem::Current().Raycast(ScreenPoint({20, 0}));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name(), c.expected)
            << c.lowDepth << " " << c.highDepth << " " << c.lowPanel << " " << c.highPanel;
        // Only the lower one covers this point.
        EXPECT_EQ(UISystem::Current().Raycast(ScreenPoint({-90, 0}))->gameObject()->name(), "low");
        EXPECT_EQ(UISystem::Current().Raycast(ScreenPoint({300, 0})), nullptr);
    }
}

TEST_F(Pointers, WidgetsThatAreNotTargetsOrAreInactiveAreNotHit) {
    Sprite* target = Target("button", {0, 0}, 200, 0);
    // Covers the whole button and has the greater depth, yet the ray has to pass through it to the
    // target below.
    Sprite* cover = Add<Sprite>("decoration", 400, 400, {0, 0});
    cover->depth = 10;  // drawn on top, but not a pointer target
    EXPECT_EQ(UISystem::Current().Raycast(ScreenPoint({0, 0})), target);
    // With the target inactive the result is null, so the ray does not fall back to the
    // decoration.
    target->gameObject()->SetActive(false);
    EXPECT_EQ(UISystem::Current().Raycast(ScreenPoint({0, 0})), nullptr);
}

TEST_F(Pointers, APressedTouchIsCapturedUntilReleased) {
    // The two sprites span x -100 to 100 and 200 to 400, so a move from 0 to 300 leaves one and
    // lands squarely on the other.
    Target("a", {0, 0}, 200, 0);
    Target("b", {300, 0}, 200, 0);
    Step({Down(0, ScreenPoint({0, 0}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:press0"}));
    EXPECT_TRUE(UISystem::Current().IsTouchOnUI(0));
    log.clear();
    // Leaving "a" for "b": "a" keeps the touch, hears the drag and the out; "b" hears nothing.
    Step({Move(0, ScreenPoint({300, 0}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:drag", "a:out"}));
    EXPECT_FLOAT_EQ(dragged.x, 300.0f);
    log.clear();
    // Released over "b": a release for "a" but no click.
    Step({Up(0, ScreenPoint({300, 0}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:release"}));
    EXPECT_FALSE(UISystem::Current().IsTouchOnUI(0));
    log.clear();
    // Back and released over "a": over again, then release, click and out.
    Step({Down(0, ScreenPoint({0, 0}))});
    Step({Move(0, ScreenPoint({300, 0}))});
    Step({Move(0, ScreenPoint({10, 10}))});
    // Drops what the press and the two slides logged, so the comparison below sees the release
    // frame alone. It ends with an "out" because the finger was still over "a" when it lifted.
    log.clear();
    Step({Up(0, ScreenPoint({10, 10}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:release", "a:click", "a:out"}));
}

TEST_F(Pointers, TwoFingersPressTwoTargetsWithTheirIds) {
    Target("a", {0, 0}, 200, 0);
    Target("b", {300, 0}, 200, 0);
    // Both presses arrive in one frame. Each touch is handled completely before the next, so the
    // log holds over and press for touch 0 and then the same for touch 1, without mixing them.
    Step({Down(0, ScreenPoint({0, 0})), Down(1, ScreenPoint({300, 0}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:press0", "b:over", "b:press1"}));
    EXPECT_EQ(UISystem::Current().PressedWidget(1)->gameObject()->name(), "b");
    // The current id still names the last touch handled after the pass has ended.
    EXPECT_EQ(UISystem::Current().currentTouchId(), 1);
}

TEST_F(Pointers, ATouchThatStartsBesideTheUiIsNotOnIt) {
    Target("a", {0, 0}, 200, 0);
    Step({Down(0, ScreenPoint({0, 600}))});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(UISystem::Current().IsTouchOnUI(0));
    // This question is about a point alone, whatever the fingers do, whereas IsTouchOnUI is about
    // where a touch was pressed.
    EXPECT_FALSE(UISystem::Current().IsOverUI(ScreenPoint({0, 600})));
    EXPECT_TRUE(UISystem::Current().IsOverUI(ScreenPoint({0, 0})));
    // Sliding onto a widget later does not press it.
    Step({Move(0, ScreenPoint({0, 0}))});
    Step({Up(0, ScreenPoint({0, 0}))});
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointers, TheMouseHoversWithoutAButton) {
    Target("a", {0, 0}, 200, 0);
    // Starts beside the sprite, so the next move is a real crossing of its edge. The log is not
    // cleared between the steps, so the last comparison also shows that nothing was reported
    // twice.
    Step({InputEvent::Mouse(InputEventKind::MouseMove, 0, ScreenPoint({0, 600}))});
    Step({InputEvent::Mouse(InputEventKind::MouseMove, 0, ScreenPoint({0, 0}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:over"}));
    Step({InputEvent::Mouse(InputEventKind::MouseMove, 0, ScreenPoint({0, 600}))});
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:out"}));
}

TEST_F(Pointers, WorldCanvasesAreHitThroughTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    // The tag is how Camera::main() finds this camera, and the checks below use it to turn world
    // points into screen pixels.
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 10, -10});
    cam->transform()->LookAt({0, 0, 0});
    // A pad lying flat on the floor: 1 virtual pixel = 1 cm.
    GameObject* canvas = GameObject::Create("Pad Canvas");
    // At this scale the 220-pixel pad is 2.2 world units wide and reaches 1.1 from its centre, so
    // the point 3 units to the side is clearly off it.
    canvas->transform()->SetLocalScale(Vector3(0.01f));
    // A quarter turn about the x axis lays the upright canvas flat on the floor.
    canvas->transform()->SetLocalEulerAngles({90, 0, 0});
    canvas->AddComponent<UIRoot>()->mode = UIRootMode::World;
    Sprite* pad = Target("pad", {0, 0}, 220, 0, canvas->transform());
    // The camera already returns screen pixels, so the result goes straight to the raycast.
    // ScreenPoint would be wrong here, because it converts from the screen root's virtual pixels.
    const Vector3 onScreen = Camera::main()->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(UISystem::Current().Raycast(Vector2(onScreen)), pad);
    const Vector3 beside = Camera::main()->WorldToScreenPoint({3, 0, 0});
    EXPECT_EQ(UISystem::Current().Raycast(Vector2(beside)), nullptr);
}

}  // namespace
