// The level's wiring: action lists run at once or step by step with their delays, targets accept calls
// while active and once-only targets only once, receivers hear what their behaviour accepted, and
// trigger zones run their steps when the first valid object enters or the last one leaves.
#include <string>
#include <vector>

#include "game/items/dropper.h"
#include "game/items/interactive_dropper.h"
#include "game/items/thing_checker.h"
#include "game/items/trigger_behaviour.h"
#include "tests/game/items/flow_fixture.h"

namespace quarrow::test {

// A target that notes every call it accepted.
class RecordingTarget : public InteractiveBehaviour {
    QUARROW_TYPE(RecordingTarget, InteractiveBehaviour)
public:
    // The strings are copies, since the views passed in need not outlive the call. The frame
    // number lets tests measure the delay between two calls.
    struct Call {
        std::string caller, port, arguments;
        int64_t frame;
    };
    std::vector<Call> calls;
    // Refuses while inactive, before anything is noted, so `calls` holds accepted calls alone. The
    // note comes before FinishCall, which passes the call on to the receivers and switches a
    // once-only target off.
    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override {
        if (!isActive) return false;
        // A call may come without a caller; it is noted with an empty name.
        calls.push_back({aCaller ? aCaller->name() : "", std::string(aPort), std::string(aArguments),
                         platform::Time::frameCount()});
        return FinishCall(aCaller, aPort, aArguments);
    }
};

// A component beside a behaviour that hears what it accepted.
class RecordingReceiver : public platform::Component, public IActionReciever {
    QUARROW_TYPE(RecordingReceiver, platform::Component)
public:
    std::vector<std::string> ports;
    // Notes the port and ignores caller and arguments: the tests ask which calls reached the
    // receiver, not what they carried.
    bool CallAction(platform::GameObject*, std::string_view aPort, std::string_view) override {
        ports.emplace_back(aPort);
        return true;
    }
};

}  // namespace quarrow::test

using namespace quarrow;
using namespace quarrow::test;

namespace {

// Builders for targets, lists and steps. Each object is created with Authoring, given its
// components and fields, and activated last, so that its components start with their settings
// already in place. Tests that build objects by hand keep the same order.
class Actions : public FlowTest {
protected:
    RecordingTarget* MakeTarget(std::string_view aName) {
        platform::GameObject* go = Authoring(aName);
        auto* target = go->AddComponent<RecordingTarget>();
        Activate(go, false);
        return target;
    }
    // Gives a list on its own object named "List", the name that the report of a missing target
    // quotes. The items and the once flag are set before activation.
    ActionList* MakeList(std::vector<ActionItem> aItems, bool aOnce = false) {
        platform::GameObject* go = Authoring("List");
        auto* list = go->AddComponent<ActionList>();
        list->list = std::move(aItems);
        list->once = aOnce;
        Activate(go, false);
        return list;
    }
    // Builds one step. The target may be null, which the test of the missing target uses on
    // purpose; the mode decides between calling the port and switching the target on or off.
    static ActionItem Step(InteractiveBehaviour* aTarget, std::string aPort, float aDelay = 0.0f,
                           ActionMode aMode = ActionMode::Call) {
        ActionItem item;
        item.target = aTarget;
        item.port = std::move(aPort);
        item.delay = aDelay;
        item.mode = aMode;
        return item;
    }
};

TEST_F(Actions, ADelayedRunTakesAFrameForEveryStepAndWaitsEachDelay) {
    RecordingTarget* t = MakeTarget("Target");
    ActionList* list = MakeList({Step(t, "A"), Step(t, "B", 0.5f), Step(t, "C")});
    int completed = 0;
    list->OnComplete([&] { ++completed; });
    platform::GameObject* caller = platform::World::Current().CreateObject("Caller");
    Frame();
    // Taken right before the call, so the frame of the first step can be checked as exactly one
    // later.
    const int64_t start = platform::Time::frameCount();
    list->CallAction(caller, true);
    EXPECT_TRUE(t->calls.empty()) << "even a step without delay runs in a later frame";
    // One second is enough: a frame for A, about 30 frames for the half-second delay of B, and one
    // more for C.
    Run(1.0f);
    ASSERT_EQ(t->calls.size(), 3u);
    EXPECT_EQ(t->calls[0].frame, start + 1);
    // Two frames of tolerance, because a delay ends on a whole frame: about 28 to 32 frames
    // between A and B are accepted.
    EXPECT_NEAR(static_cast<double>(t->calls[1].frame - t->calls[0].frame) * kFrame, 0.5, 2 * kFrame);
    EXPECT_EQ(t->calls[2].frame, t->calls[1].frame + 1);
    EXPECT_EQ(t->calls[0].caller, "Caller");
    EXPECT_EQ(t->calls[1].port, "B");
    EXPECT_EQ(completed, 1);

    // The immediate run does all three and the callback within the call; a second run without a new
    // callback calls nothing.
    t->calls.clear();
    list->OnComplete([&] { ++completed; });
    list->CallAction(caller, false);
    EXPECT_EQ(t->calls.size(), 3u);
    EXPECT_EQ(completed, 2);
    list->CallAction(caller, false);
    EXPECT_EQ(completed, 2);
    // The notes were cleared before the two immediate runs, so three steps each make six.
    EXPECT_EQ(t->calls.size(), 6u);
}

TEST_F(Actions, AOnceListRunsOnlyOnceAndOtherListsPassEachRunsCaller) {
    RecordingTarget* t = MakeTarget("Target");
    ActionList* once = MakeList({Step(t, "Show")}, true);
    platform::GameObject* first = platform::World::Current().CreateObject("First");
    platform::GameObject* second = platform::World::Current().CreateObject("Second");
    once->CallAction(first, false);
    // The second run must be refused even though the target itself is still active; the once rule
    // here belongs to the list.
    once->CallAction(second, false);
    ASSERT_EQ(t->calls.size(), 1u);

    ActionList* again = MakeList({Step(t, "Show")});
    again->CallAction(first, true);
    // Started before the first run has made its step, so two runs are under way together. A list
    // that kept one shared caller would note "Second" twice.
    again->CallAction(second, true);
    Run(0.1f);
    ASSERT_EQ(t->calls.size(), 3u);
    EXPECT_EQ(t->calls[1].caller, "First");
    EXPECT_EQ(t->calls[2].caller, "Second");
}

TEST_F(Actions, EnableAndDisableSwitchActivityAndAMissingTargetIsReportedAndSkipped) {
    RecordingTarget* t = MakeTarget("Target");
    int changes = 0;
    t->EventActivityChanged.Subscribe([&](InteractiveBehaviour*) { ++changes; });
    ActionItem missing = Step(nullptr, "Show");
    // Traced in order: Disable is the first change, Show is refused, the step without a target is
    // reported and passed over, the second Disable changes nothing, Enable is the second change,
    // and Hide is accepted. That leaves one call and two changes.
    ActionList* list =
        MakeList({Step(t, "", 0, ActionMode::Disable), Step(t, "Show"), missing,
                  Step(t, "", 0, ActionMode::Disable), Step(t, "", 0, ActionMode::Enable), Step(t, "Hide")});
    // The immediate form runs all six steps inside this call, so the results can be checked
    // without a frame.
    list->CallAction(nullptr, false);
    ASSERT_EQ(t->calls.size(), 1u) << "the inactive target refused Show silently";
    EXPECT_EQ(t->calls[0].port, "Hide");
    EXPECT_EQ(changes, 2) << "disabling an inactive target raises nothing";
    EXPECT_TRUE(problems->Has("Can't find target for `List`."));
}

TEST_F(Actions, ABehaviourAcceptsWhileActiveForwardsToItsReceiversAndHonoursOnce) {
    platform::GameObject* go = Authoring("Door");
    auto* target = go->AddComponent<RecordingTarget>();
    auto* receiver = go->AddComponent<RecordingReceiver>();
    target->isOnce = true;
    Activate(go, false);
    EXPECT_TRUE(target->CallAction(nullptr, "Open", ""));
    // A once-only target switches itself off after its first accepted call. The next call then
    // fails the ordinary active check, so the receiver never hears "Close".
    EXPECT_FALSE(target->isActive);
    EXPECT_FALSE(target->CallAction(nullptr, "Close", ""));
    EXPECT_EQ(receiver->ports, (std::vector<std::string>{"Open"}));
}

// Adds sensors and visitors to the list helpers. Tests call Enter and Exit directly in place of
// real collisions, which gives them full control over the order of touches.
class Triggers : public Actions {
protected:
    // The tags decide who counts as a visitor: objects tagged otherwise are ignored on entering
    // and on leaving. The frame after activation lets the trigger start before the first Enter.
    TriggerBehaviour* MakeTrigger(TriggerTouchMode aMode, std::vector<ActionItem> aItems) {
        platform::GameObject* go = Authoring("Sensor");
        auto* trigger = go->AddComponent<TriggerBehaviour>();
        trigger->touchMode = aMode;
        trigger->tags = {"Player", "Prisoner"};
        trigger->list = std::move(aItems);
        Activate(go, false);
        Frame();
        return trigger;
    }
    // The default tag is one that MakeTrigger accepts; pass another, such as "Untagged", for an
    // object the sensor should ignore.
    platform::GameObject* Visitor(std::string_view aName, std::string_view aTag = "Player") {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->SetTag(aTag);
        return go;
    }
    // A step carries its own touch mode, apart from the trigger's. The trigger's mode says which
    // touches it reacts to, the step's mode on which of them this step runs.
    static ActionItem Touch(InteractiveBehaviour* aTarget, std::string aPort, TriggerTouchMode aMode,
                            float aDelay = 0.0f) {
        ActionItem item = Step(aTarget, std::move(aPort), aDelay);
        item.touchMode = aMode;
        return item;
    }
};

TEST_F(Triggers, AnEndTouchTriggerFiresOnlyWhenTheLastValidObjectLeaves) {
    RecordingTarget* t = MakeTarget("Target");
    TriggerBehaviour* trigger =
        MakeTrigger(TriggerTouchMode::EndTouch, {Touch(t, "Close", TriggerTouchMode::EndTouch)});
    platform::GameObject* hero = Visitor("Hero");
    platform::GameObject* prisoner = Visitor("Prisoner", "Prisoner");
    platform::GameObject* stranger = Visitor("Crate", "Untagged");
    trigger->Enter(hero);
    trigger->Enter(prisoner);
    trigger->Enter(stranger);
    // Hero and prisoner count; the untagged crate does not.
    EXPECT_EQ(trigger->InsideCount(), 2);
    trigger->Exit(prisoner);
    trigger->Exit(stranger);
    // The frame gives a wrongly started step time to show. The hero is still inside, so neither
    // exit above may fire the trigger.
    Frame();
    EXPECT_TRUE(t->calls.empty());
    trigger->Exit(hero);
    Frame();
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(t->calls[0].caller, "Hero") << "the remembered object is the caller";
    // A second object entering and leaving on its own fires again (a new touch).
    trigger->Enter(prisoner);
    // Entering and leaving without a frame in between still counts as a full touch, since the
    // count goes from 0 to 1 and back.
    trigger->Exit(prisoner);
    Frame();
    EXPECT_EQ(t->calls.size(), 2u);
}

TEST_F(Triggers, ADoorSensorOpensOnEnteringAndClosesAfterItsDelayOnLeaving) {
    RecordingTarget* door = MakeTarget("Door");
    TriggerBehaviour* sensor = MakeTrigger(TriggerTouchMode::BeganAndEndTouch,
                                           {Touch(door, "Open", TriggerTouchMode::BeganTouch),
                                            Touch(door, "Close", TriggerTouchMode::EndTouch, 0.4f)});
    platform::GameObject* hero = Visitor("Hero");
    sensor->Enter(hero);
    ASSERT_EQ(door->calls.size(), 1u) << "a step without delay runs at once";
    EXPECT_EQ(door->calls[0].port, "Open");
    sensor->Exit(hero);
    // The two runs stand on either side of the 0.4 s delay: after 0.3 s the door must still be
    // open, after 0.5 s in all it must have been closed.
    Run(0.3f);
    EXPECT_EQ(door->calls.size(), 1u);
    Run(0.2f);
    ASSERT_EQ(door->calls.size(), 2u);
    EXPECT_EQ(door->calls[1].port, "Close");
}

TEST_F(Triggers, AOnceTriggerRunsItsListOnce) {
    RecordingTarget* t = MakeTarget("Target");
    TriggerBehaviour* trigger =
        MakeTrigger(TriggerTouchMode::BeganTouch, {Touch(t, "Show", TriggerTouchMode::BeganTouch)});
    // Set after the trigger has started, so the flag has to be looked at when a touch happens.
    trigger->isOnce = true;
    platform::GameObject* hero = Visitor("Hero");
    trigger->Enter(hero);
    trigger->Exit(hero);
    // The hero has left, so this is a new touch that would run the list again if the trigger were
    // not once-only.
    trigger->Enter(hero);
    Frame();
    EXPECT_EQ(t->calls.size(), 1u);
}

TEST_F(Triggers, AKeyCheckLetsInOnlyHoldersOfTheKey) {
    RecordingTarget* t = MakeTarget("Target");
    platform::GameObject* go = Authoring("Gate");
    auto* checker = go->AddComponent<ThingChecker>();
    // One unit of the key is asked for. The checker sits on the same object as the trigger, where
    // the trigger looks for it.
    checker->items.push_back({key, 1});
    auto* trigger = go->AddComponent<TriggerBehaviour>();
    trigger->checkForKeyThing = true;
    trigger->list = {Touch(t, "Open", TriggerTouchMode::BeganTouch)};
    Activate(go, false);
    Frame();
    Inventory* hero = MakeHero();
    platform::GameObject* bare = Visitor("Bare");
    // A visitor without an inventory cannot be checked, so it is reported and turned away.
    trigger->Enter(bare);
    EXPECT_TRUE(problems->Has("Object `Bare` required inventory for checking key object!"));
    trigger->Enter(hero->gameObject());
    EXPECT_TRUE(t->calls.empty());
    hero->Give(key, 1, 1.0f);
    // The hero enters again without having left. This works because a refused visitor is not
    // counted as inside; otherwise the gate would stay shut for someone who fetched the key.
    trigger->Enter(hero->gameObject());
    EXPECT_EQ(t->calls.size(), 1u);

    // Without its checker the trigger says so when it starts.
    platform::GameObject* lone = Authoring("Lone");
    lone->AddComponent<TriggerBehaviour>()->checkForKeyThing = true;
    Activate(lone, false);
    Frame();
    EXPECT_TRUE(problems->Has("Required ThingChecker component!"));
}

// Runs without a fixture, so it cleans the world itself before and after. No engine frame runs
// either: each call of Update stands for one frame of the area.
TEST(InteractiveAreaTouch, TheTouchCycleRaisesOneTouchAndOneLeaveAFrameApart) {
    CleanWorld();
    platform::GameObject* go = platform::World::Current().CreateObject("Zone");
    auto* area = go->AddComponent<InteractiveArea>();
    platform::GameObject* hero = platform::World::Current().CreateObject("Hero");
    hero->SetTag("Player");
    platform::GameObject* prisoner = platform::World::Current().CreateObject("Prisoner");
    prisoner->SetTag("Prisoner");
    std::vector<std::string> events;
    area->EventJustTouch.Subscribe([&](platform::GameObject* o) { events.push_back("touch " + o->name()); });
    area->EventJustEndTouch.Subscribe(
        [&](platform::GameObject* o) { events.push_back("left " + o->name()); });

    area->Enter(prisoner);
    area->Update();
    EXPECT_TRUE(events.empty()) << "only tagged objects touch";
    area->Enter(hero);
    area->Update();
    area->Update();
    // State 2 holds for as long as the hero stays inside. The touch event came once on the way
    // there and is not raised again by later updates.
    EXPECT_EQ(area->TouchState(), 2);
    // A second collider of the hero leaving does not end the touch while another is inside.
    area->Enter(hero);
    area->Exit(hero);
    area->Update();
    EXPECT_EQ(area->TouchState(), 2);
    area->Exit(hero);
    area->Update();
    EXPECT_EQ(area->TouchState(), 3);
    // Back on the very next frame: noticed only once the leave frame has passed.
    area->Enter(hero);
    area->Update();
    EXPECT_EQ(area->TouchState(), 3);
    // The hero leaves again before the area has noticed the return, so the state falls from 3 to 0
    // and this short visit adds no second pair of events.
    area->Exit(hero);
    area->Update();
    EXPECT_EQ(area->TouchState(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"touch Hero", "left Hero"}));
    CleanWorld();
}

}  // namespace

namespace {

// A chest with loot and a follow-up list, plus a view of the droppers it has thrown. Tests call
// the chest's ports and compare what left its inventory with what the thrown droppers carry.
class Droppers : public Actions {
protected:
    // Builds a chest at x = 3, where thrown droppers are later expected, holding 5 wood and 2
    // cash. The loot is given after activation. The list beside the dropper calls "Show" on a
    // target of its own, which shows whether the list ran.
    InteractiveDropper* MakeDropper(bool aDropLoot = true) {
        platform::GameObject* go = Authoring("Chest", {3, 0, 4});
        auto* inventory = go->AddComponent<Inventory>();
        inventory->dropLoot = aDropLoot;
        auto* dropper = go->AddComponent<InteractiveDropper>();
        go->AddComponent<ActionList>()->list = {Step(MakeTarget("Next"), "Show")};
        Activate(go, false);
        inventory->Give(wood, 5, 1.0f);
        inventory->Give(cash, 2, 1.0f);
        return dropper;
    }
    // The droppers out of their pool now, with what they carry.
    std::vector<Inventory*> Thrown() {
        std::vector<Inventory*> out;
        // A thrown dropper is found through the engine's entities, so one still waiting in its
        // pool is not counted. Entities without a Dropper are passed over.
        for (moxwork::core::MoxEntity* e : moxwork::core::MoxEngine::Entities()) {
            if (auto* d = e->GetComponent<Dropper>()) out.push_back(d->OwnInventory());
        }
        return out;
    }
};

TEST_F(Droppers, DropThrowsTheNamedUnitsAndDefaultSpillsEverything) {
    InteractiveDropper* chest = MakeDropper();
    Inventory* own = chest->GetComponent<Inventory>();
    EXPECT_TRUE(chest->CallAction(nullptr, "Drop", "wood:3"));
    ASSERT_EQ(Thrown().size(), 1u);
    // Three of the five wood move into the thrown dropper and two stay in the chest.
    EXPECT_EQ(Thrown()[0]->GetQuantityBy(wood), 3);
    EXPECT_EQ(Thrown()[0]->transform()->position().x, 3.0f);
    EXPECT_EQ(Quantity(own, wood), 2);

    // Without a quantity, or more than it holds, nothing is thrown.
    chest->CallAction(nullptr, "Drop", "wood");
    // Two wood are left at this point, so nine is too many and must throw nothing at all, not the
    // two that are there.
    chest->CallAction(nullptr, "Drop", "wood:9");
    chest->CallAction(nullptr, "Drop", "wood:x");
    EXPECT_EQ(Thrown().size(), 1u);
    chest->CallAction(nullptr, "Drop", "gold:1");
    EXPECT_TRUE(problems->Has("Can't find `gold` in the ThingsDB."));

    // Spills what the first drop left over: 2 wood and the untouched 2 cash, together in one new
    // dropper.
    chest->CallAction(nullptr, "Default", "");
    ASSERT_EQ(Thrown().size(), 2u);
    EXPECT_EQ(Thrown()[1]->GetQuantityBy(wood), 2);
    EXPECT_EQ(Thrown()[1]->GetQuantityBy(cash), 2);
}

TEST_F(Droppers, EveryCallRunsTheListAndAChestThatKeepsItsLootThrowsNothing) {
    InteractiveDropper* chest = MakeDropper(false);
    chest->isActive = false;
    EXPECT_TRUE(chest->CallAction(nullptr, "Default", "")) << "no active check";
    // Gives the list's single step the later frame it may need before its target is checked.
    Run(0.1f);
    EXPECT_TRUE(Thrown().empty());
    // The cast holds because MakeDropper put a RecordingTarget into this list's first step.
    auto* next = static_cast<RecordingTarget*>(chest->GetComponent<ActionList>()->list[0].target.Get());
    EXPECT_EQ(next->calls.size(), 1u);
}

}  // namespace
