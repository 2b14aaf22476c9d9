// Automatic doors, gates and risers: states that chain, ports that act only from the matching side, a
// sensor that opens the door for the hero and closes it behind, and a state without an entry reported
// and left alone.
#include "game/construction/auto_door_one.h"
#include "game/items/trigger_behaviour.h"
#include "tests/game/construction/construction_fixture.h"

using namespace quarrow;
using namespace quarrow::test;
using State = AutoDoorOne::State;

namespace {

class Doors : public ConstructionTest {
protected:
    // The level's jail door: slides 1.95 m into the wall in 0.35 s, each move chained to its rest.
    AutoDoorOne* MakeDoor(bool aOnce = false, bool aWithClose = true) {
        platform::GameObject* go = Authoring("L1_Door_CellA");
        auto* door = go->AddComponent<AutoDoorOne>();
        platform::GameObject* leaf = platform::World::Current().CreateObject("leaf", go->transform());
        door->model = leaf->transform();
        door->isOnce = aOnce;
        const platform::Vector3 shut{0, 0, 0}, open{-1.95f, 0, 0};
        // The order of the entries is part of the set-up, because a chained state goes on to the
        // entry after it: Open leads to Opened, and Close, being last, wraps round to Closed.
        // Without Close the opening half still works.
        door->states = {{State::Closed, shut, shut, 0.0f, {}, platform::Ease::Linear, false},
                        {State::Open, shut, open, 0.35f, {}, platform::Ease::OutCubic, true},
                        {State::Opened, open, open, 0.0f, {}, platform::Ease::Linear, false}};
        if (aWithClose)
            door->states.push_back({State::Close, open, shut, 0.35f, {}, platform::Ease::OutCubic, true});
        Activate(go, false);
        // One frame passes before the door is handed out, so tests find it already resting in
        // Closed, its first entry.
        Frame();
        return door;
    }
    // Local x runs from 0 when shut to -1.95 when fully open, so a smaller value means a wider
    // opening.
    static float LeafX(AutoDoorOne* aDoor) { return aDoor->model->localPosition().x; }
};

TEST_F(Doors, OpeningChainsIntoOpenedAndClosingIntoClosed) {
    AutoDoorOne* door = MakeDoor();
    EXPECT_EQ(door->CurrentState(), State::Closed);
    EXPECT_TRUE(door->CallAction(nullptr, "Open", ""));
    // 0.2 s of the 0.35 s move is 57% of the time, which the cubic ease-out turns into about 92%
    // of the way, near -1.8: well off the start but not yet at rest.
    Run(0.2f);
    EXPECT_EQ(door->CurrentState(), State::Open);
    EXPECT_LT(LeafX(door), -0.5f);
    EXPECT_GT(LeafX(door), -1.95f);
    Run(0.3f);
    EXPECT_EQ(door->CurrentState(), State::Opened);
    EXPECT_FLOAT_EQ(LeafX(door), -1.95f);
    // On an opened door the Default port closes it, so this takes the same Close to Closed path as
    // the Close port.
    door->CallAction(nullptr, "Default", "");
    Run(0.5f);
    // Close chains on to the next entry after it, wrapping to the first: Closed.
    EXPECT_EQ(door->CurrentState(), State::Closed);
    EXPECT_FLOAT_EQ(LeafX(door), 0.0f);
}

TEST_F(Doors, APortFromTheWrongSideChangesNothingButStillUsesAOnceDoor) {
    AutoDoorOne* door = MakeDoor(true);
    // The door is already closed, so nothing moves, yet the call returns true and counts as the
    // single use; the Open that follows is refused.
    EXPECT_TRUE(door->CallAction(nullptr, "Close", ""));
    Run(0.5f);
    EXPECT_EQ(door->CurrentState(), State::Closed);
    EXPECT_FALSE(door->CallAction(nullptr, "Open", "")) << "the once-only door was used up";
    Run(0.5f);
    EXPECT_EQ(door->CurrentState(), State::Closed);
}

TEST_F(Doors, AskingForTheCurrentStateDoesNotRestartIt) {
    AutoDoorOne* door = MakeDoor();
    door->CallAction(nullptr, "Open", "");
    Run(0.2f);
    const float halfway = LeafX(door);
    // A restart would put the leaf back at x = 0, to the right of halfway, so one more frame with
    // a smaller x shows that the running move was kept.
    door->SetState(State::Open);
    Frame();
    EXPECT_LT(LeafX(door), halfway) << "it went on from where it was";
}

TEST_F(Doors, OpeningWhileClosingStartsTheOpeningFromItsOwnStart) {
    AutoDoorOne* door = MakeDoor();
    door->CallAction(nullptr, "Open", "");
    Run(0.5f);
    door->CallAction(nullptr, "Close", "");
    // After 0.1 s of closing the leaf has covered about 64% of the way and stands near -0.7.
    // Opening restarts at 0 and gets only one frame, so it lands above -0.5; carrying on from -0.7
    // would stay below it.
    Run(0.1f);
    ASSERT_LT(LeafX(door), -0.5f) << "part way closed";
    door->CallAction(nullptr, "Open", "");
    Frame();
    EXPECT_GT(LeafX(door), -0.5f) << "the leaf jumped back to the opening's start";
}

TEST_F(Doors, AStateWithoutAnEntryIsReportedOnceAndTheDoorStaysAsItIs) {
    AutoDoorOne* door = MakeDoor(false, false);
    door->CallAction(nullptr, "Open", "");
    Run(0.5f);
    ASSERT_EQ(door->CurrentState(), State::Opened);
    // The missing state is asked for twice, directly and through the port, while the warning count
    // below must still be one.
    EXPECT_FALSE(door->SetState(State::Close));
    door->CallAction(nullptr, "Close", "");
    Run(0.5f);
    EXPECT_EQ(door->CurrentState(), State::Opened);
    EXPECT_FLOAT_EQ(LeafX(door), -1.95f);
    EXPECT_EQ(problems->Count(platform::LogLevel::Warning), 1) << problems->All();
    EXPECT_TRUE(problems->Has("L1_Door_CellA: the door has no state `Close`"));
}

TEST_F(Doors, ASensorOpensTheDoorForTheHeroAndClosesItBehind) {
    AutoDoorOne* door = MakeDoor();
    platform::GameObject* go = Authoring("L1_Door_CellA_Sensor");
    auto* sensor = go->AddComponent<TriggerBehaviour>();
    // The sensor has to react to both entering and leaving, because its two items are split by
    // touch mode: close is marked for the end of the touch, and open keeps the default mode.
    sensor->touchMode = TriggerTouchMode::BeganAndEndTouch;
    sensor->tags = {"Player", "Prisoner"};
    ActionItem open, close;
    open.target = door;
    open.port = "Open";
    close.target = door;
    close.port = "Close";
    close.touchMode = TriggerTouchMode::EndTouch;
    close.delay = 0.4f;
    sensor->list = {open, close};
    Activate(go, false);
    Inventory* hero = MakeHero();

    sensor->Enter(hero->gameObject());
    Run(0.5f);
    EXPECT_EQ(door->CurrentState(), State::Opened);
    sensor->Exit(hero->gameObject());
    Run(0.3f);
    EXPECT_EQ(door->CurrentState(), State::Opened) << "it waits 0.4 s before closing";
    // This brings the time since the exit to 0.9 s, more than the 0.4 s delay plus the 0.35 s
    // closing move.
    Run(0.6f);
    EXPECT_EQ(door->CurrentState(), State::Closed);
}

}  // namespace
