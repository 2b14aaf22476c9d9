// Things changing hands on pads: selection by preset, the ring's second, the queue a filter prepares,
// one unit per interval, flights that land 0.75 s later, and no unit ever counted that its giver did not
// give.
#include <cmath>

#include "tests/game/items/flow_fixture.h"

using namespace quarrow;
using namespace quarrow::test;

namespace {

// Runs whole visits to pads: a hero enters an area, the ring fills, a filter queues units and
// sends them one by one, and the inventories are counted at the end. An input pad moves units from
// hero to storage, an output pad from storage to hero. Enter and Exit only report the visit; the
// work happens in the frames run afterwards, so each test must step far enough for the ring, the
// intervals and the last flight. Quantities count by kind, which matters where two presets share
// one.
class Flow : public FlowTest {};

TEST_F(Flow, AnOutputPadHandsOutOneUnitPerIntervalUpToItsLimit) {
    Inventory* hero = MakeHero();
    Inventory* pile = MakeStorage("Pile");
    pile->Give(wood, 25, 1.0f);
    Pad pad = MakeOutputPad(pile, wood, 10);

    pad.area->Enter(hero->gameObject());
    // RunUntil tests its condition before each frame and so stops on the very frame output begins,
    // which makes the time read below the moment the first unit left.
    ASSERT_TRUE(RunUntil([&] { return pad.outputFilter->IsOutput(); }, 3.0f));
    // A fresh filter's delay is 0: the first unit leaves on the frame the ring is full.
    EXPECT_EQ(Quantity(pile, wood), 24);
    EXPECT_EQ(Quantity(hero, wood), 0) << "a unit reaches the hero only when it lands";
    EXPECT_TRUE(hero->IsLocked()) << "the receiver is locked while a unit flies to it";
    const double firstLeft = platform::Time::time();

    ASSERT_TRUE(RunUntil([&] { return Quantity(hero, wood) == 1; }, 2.0f));
    EXPECT_NEAR(platform::Time::time() - firstLeft, 0.75, 2 * kFrame);
    // By then two or three more have left (at 0.25, 0.5 and about 0.75 s), all still in the air.
    const int left = 25 - Quantity(pile, wood);
    EXPECT_GE(left, 3);
    EXPECT_LE(left, 4);
    // One of the units that left has landed, hence the minus one: with 4 gone from the pile, 3 are
    // in the air.
    EXPECT_EQ(ThingMoveAnimation::ActiveCount(), left - 1);

    // At 0.25 s apart the tenth unit leaves about 2.25 s after the first and lands about 3 s after
    // it, so 4 s more covers the whole transfer.
    Run(4.0f);
    EXPECT_EQ(Quantity(hero, wood), 10);
    EXPECT_EQ(Quantity(pile, wood), 15);
    EXPECT_FALSE(pad.outputFilter->IsOutput());
    EXPECT_EQ(ThingMoveAnimation::ActiveCount(), 0);
    EXPECT_FALSE(hero->IsLocked());
}

TEST_F(Flow, AnInputQueueTakesTheSmallerOfWhatTheVisitorHoldsAndWhatTheReceiverLacks) {
    struct Case {
        int carried, held, limit, moved;
    };
    // The units moved are the smaller of carried and limit - held: for the first case min(4, 10 -
    // 7) = 3, for the third min(6, 10 - 10) = 0, so no output starts at all.
    const Case cases[] = {{4, 7, 10, 3}, {2, 0, 10, 2}, {6, 10, 10, 0}, {5, 0, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "carried " << c.carried << ", held " << c.held << ", limit " << c.limit);
        Inventory* hero = MakeHero(c.carried);
        Inventory* box = MakeStorage("Box");
        if (c.held > 0) box->Give(cash, c.held, 1.0f);
        Pad pad = MakeInputPad(box, cash, c.limit);
        // Called directly, with no frame run, so the queue can be read before any unit leaves it.
        // The real visit below then starts from the same stock, and the totals must still show a
        // single transfer: 7 + 3 = 10 in the box and 4 - 3 = 1 with the hero.
        pad.inputFilter->TurnOn(hero);
        if (c.moved == 0) {
            EXPECT_FALSE(pad.inputFilter->IsOutput());
        } else {
            ASSERT_EQ(pad.inputFilter->OutputList().size(), 1u);
            EXPECT_EQ(pad.inputFilter->OutputList()[0].count, c.moved);
        }
        pad.area->Enter(hero->gameObject());
        Run(4.0f);
        EXPECT_EQ(Quantity(box, cash), c.held + c.moved);
        EXPECT_EQ(Quantity(hero, cash), c.carried - c.moved);
        // The cases share one world, so the objects of this one are removed, and a frame run,
        // before the next builds its own.
        platform::World::Current().Destroy(hero->gameObject());
        platform::World::Current().Destroy(box->gameObject());
        platform::World::Current().Destroy(pad.input->gameObject());
        Frame();
    }
}

TEST_F(Flow, APadSelectsByThePresetItselfNotOnlyByItsKind) {
    Inventory* hero = MakeHero();
    hero->Give(cashB, 5, 1.0f);
    Inventory* box = MakeStorage("Box");
    Pad pad = MakeInputPad(box, cash, 10);
    pad.area->Enter(hero->gameObject());
    Run(2.0f);
    EXPECT_TRUE(pad.input->IsInside());
    EXPECT_FALSE(pad.input->IsSelected());
    EXPECT_FLOAT_EQ(pad.input->Fill(), 0.0f);
    EXPECT_EQ(Quantity(box, cash), 0);

    // Holding the preset itself selects it; the other preset of the kind is counted but never taken.
    hero->Give(cash, 2, 1.0f);
    // The hero never left the area: gaining the right preset while standing on the pad is enough
    // to select it and start the ring.
    Run(3.0f);
    EXPECT_EQ(Quantity(box, cash), 2);
    // Looked up by preset because Quantity would add both presets of the kind together and could
    // not tell which one was taken.
    EXPECT_EQ(hero->GetByPreset(cashB)->quantity, 5);
    EXPECT_EQ(hero->GetByPreset(cash), nullptr);
}

TEST_F(Flow, SteppingOffDuringTheFillMovesNothingAndEmptiesTheRing) {
    Inventory* hero = MakeHero(5);
    Inventory* box = MakeStorage("Box");
    Pad pad = MakeInputPad(box, cash, 10);
    pad.area->Enter(hero->gameObject());
    Run(0.5f);
    EXPECT_GT(pad.input->Fill(), 0.2f);
    EXPECT_LT(pad.input->Fill(), 0.8f);
    pad.area->Exit(hero->gameObject());
    // The two checks after leaving fall at 0.25 s and 0.75 s, on either side of the half second
    // the ring takes to empty.
    Run(0.25f);
    EXPECT_GT(pad.input->Fill(), 0.0f) << "the ring empties over half a second";
    Run(0.5f);
    EXPECT_FLOAT_EQ(pad.input->Fill(), 0.0f);
    Run(1.0f);
    EXPECT_FALSE(pad.input->IsOutput());
    EXPECT_EQ(Quantity(box, cash), 0);
    EXPECT_EQ(Quantity(hero, cash), 5);
}

TEST_F(Flow, AFailedTakeGivesNothingAndEndsTheTransfer) {
    // The queue is prepared from what the hero holds; then the hero loses units some other way.
    for (bool afterAnimation : {false, true}) {
        SCOPED_TRACE(afterAnimation ? "given on landing" : "given at once");
        Inventory* hero = MakeHero(6);
        Inventory* box = MakeStorage("Box");
        Pad pad = MakeInputPad(box, cash, 10);
        pad.inputFilter->giveItemAfterAnimation = afterAnimation;
        pad.area->Enter(hero->gameObject());
        ASSERT_TRUE(RunUntil([&] { return pad.inputFilter->IsOutput(); }, 3.0f));
        ASSERT_EQ(pad.inputFilter->OutputList()[0].count, 5) << "one unit already on its way";
        // Of 6 units one has left and 4 are taken here, so one more can go and the next take fails
        // although the queue still lists units. The box ends at 1 + 1 = 2 in both modes.
        hero->Take(cash, 4);  // one left to give
        Run(3.0f);
        EXPECT_EQ(Quantity(box, cash), 2) << "nothing made from nothing";
        EXPECT_EQ(Quantity(hero, cash), 0);
        EXPECT_FALSE(pad.inputFilter->IsOutput());
        platform::World::Current().Destroy(hero->gameObject());
        platform::World::Current().Destroy(box->gameObject());
        platform::World::Current().Destroy(pad.input->gameObject());
        Frame();
    }
    // And an output filter whose stock is emptied under it.
    Inventory* hero = MakeHero();
    Inventory* pile = MakeStorage("Pile");
    pile->Give(wood, 5, 1.0f);
    Pad pad = MakeOutputPad(pile, wood, 10);
    pad.area->Enter(hero->gameObject());
    ASSERT_TRUE(RunUntil([&] { return pad.outputFilter->IsOutput(); }, 3.0f));
    // The same sum on the output side: 5 - 1 sent - 3 taken leaves 1, so the hero ends with 2.
    pile->Take(wood, 3);  // one left
    Run(3.0f);
    EXPECT_EQ(Quantity(hero, wood), 2);
    EXPECT_EQ(Quantity(pile, wood), 0);
}

TEST_F(Flow, CashIsConservedWhileItFlowsOntoAPad) {
    Inventory* hero = MakeHero(7);
    Inventory* box = MakeStorage("Box");
    Pad pad = MakeInputPad(box, cash, 20);
    // Credited on landing, a unit in flight is in neither inventory, so the carried count has to
    // be the third term of the sum.
    pad.inputFilter->giveItemAfterAnimation = true;
    pad.area->Enter(hero->gameObject());
    for (int i = 0; i < 300; ++i) {
        Frame();
        ASSERT_EQ(Quantity(hero, cash) + Quantity(box, cash) + ThingMoveAnimation::CarriedCount(), 7)
            << "frame " << i;
    }
    // The sum would also hold if nothing moved, so this makes sure the cash did flow.
    EXPECT_EQ(Quantity(box, cash), 7);
}

TEST_F(Flow, AnIdleOutputPadStartsAgainWhenItsStockIsRefilled) {
    Inventory* hero = MakeHero();
    Inventory* pile = MakeStorage("Pile");
    pile->Give(wood, 1, 1.0f);
    Pad pad = MakeOutputPad(pile, wood, 3);
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    ASSERT_EQ(Quantity(hero, wood), 1);
    ASSERT_FALSE(pad.outputFilter->IsOutput());
    // No frame runs between this call and the check below, so the queue must be prepared within
    // Give itself.
    pile->Give(wood, 1, 1.0f);
    EXPECT_TRUE(pad.outputFilter->IsOutput()) << "the refill prepared the queue again";
    Run(2.0f);
    EXPECT_EQ(Quantity(hero, wood), 2);
    // Stepping off and refilling does nothing until the next visit.
    pad.area->Exit(hero->gameObject());
    Run(1.0f);
    // The hero holds 2 of a limit of 3, so there is still room for one: nothing moves because the
    // visit is over, not because the limit is reached.
    pile->Give(wood, 2, 1.0f);
    Run(2.0f);
    EXPECT_EQ(Quantity(hero, wood), 2);
}

TEST_F(Flow, AnOutputPadsLimitIsWhatTheHeroMayCarryAway) {
    Inventory* hero = MakeHero();
    hero->Give(hat, 1, 1.0f);
    Inventory* rack = MakeStorage("Rack");
    rack->Give(hat, 6, 1.0f);
    // The hat already worn counts against the limit: 3 - 1 = 2 move, leaving 6 - 2 = 4 on the
    // rack.
    Pad pad = MakeOutputPad(rack, hat, 3);
    pad.area->Enter(hero->gameObject());
    Run(4.0f);
    EXPECT_EQ(Quantity(hero, hat), 3);
    EXPECT_EQ(Quantity(rack, hat), 4);
}

TEST_F(Flow, APadThatReachesNoInventoryWarnsAndMovesNothing) {
    Inventory* hero = MakeHero(5);
    // With no storage the pad gets no link, and the warning is already there once the pad is
    // activated, before anyone steps on it.
    Pad pad = MakeInputPad(nullptr, cash, 10);
    EXPECT_TRUE(problems->Has("InputPad: Can't find Inventory component in the linked objects!"));
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    EXPECT_EQ(Quantity(hero, cash), 5);
}

TEST_F(Flow, UnitsWithoutAFlyingCopyStillArrive) {
    Inventory* hero = MakeHero();
    hero->Give(key, 2, 1.0f);
    Inventory* box = MakeStorage("Box");
    Pad pad = MakeInputPad(box, key, 5);
    // With no copy there is no landing to wait for, yet both units must be credited. The log holds
    // one warning for the two of them.
    pad.inputFilter->giveItemAfterAnimation = true;
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    EXPECT_EQ(Quantity(box, key), 2);
    EXPECT_EQ(problems->Count(platform::LogLevel::Warning), 1) << problems->All();
}

TEST_F(Flow, TheDelayIsNotResetBetweenVisits) {
    Inventory* hero = MakeHero(10);
    Inventory* box = MakeStorage("Box");
    Pad pad = MakeInputPad(box, cash, 20);
    // Half a second away plus about a second of ring is less than this 2 s interval, so a kept
    // delay is still above 0 when output resumes. A delay set back to 0 would let a second unit
    // leave at once.
    pad.inputFilter->takeInterval = 2.0f;
    pad.area->Enter(hero->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Quantity(box, cash) == 1; }, 3.0f));
    pad.area->Exit(hero->gameObject());
    Run(0.5f);
    pad.area->Enter(hero->gameObject());
    ASSERT_TRUE(RunUntil([&] { return pad.inputFilter->IsOutput(); }, 3.0f));
    // The interval that started on the first visit is still running down.
    EXPECT_EQ(Quantity(box, cash), 1);
    EXPECT_GT(pad.inputFilter->Delay(), 0.0f);
}

}  // namespace
