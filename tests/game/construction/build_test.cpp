// Build pads: selection by the priced preset, payment one unit per interval, completion at the price
// (also when overpaid), what the list reveals, and progress that survives a save and a reload without
// anything paid twice.
#include "framework/json/mox_json.h"
#include "framework/json/mox_json_object.h"
#include "game/shell/savable.h"
#include "tests/game/construction/construction_fixture.h"

using namespace quarrow;
using namespace quarrow::test;

namespace {

// Adds nothing to ConstructionTest and only names the suite. In these tests a hero enters a pad's
// area, units go from its inventory to the pad's, and the pad's action list runs once the price is
// met.
class Build : public ConstructionTest {};

TEST_F(Build, PayingThePriceCompletesThePadAndRevealsWhatItBuilt) {
    Inventory* hero = MakeHero(8);
    BuildReveal* bed = MakeReveal("Bed");
    // The next pad is made first, and hidden, because the list of the paid pad refers to its
    // place.
    BuildPad next = MakeBuildPad("NextPad", wood, 6, {}, true);
    BuildPad pad = MakeBuildPad("BedPad", cash, 5, {Call(bed, "Show"), Call(next.place, "Show", 0.2f)});
    EXPECT_FALSE(bed->IsRevealed());
    EXPECT_FALSE(next.place->IsShown());
    EXPECT_EQ(pad.place->Quantity(), 5);

    pad.area->Enter(hero->gameObject());
    bool done = false;
    // Stops on the very frame of completion, so the checks right after it see the pad before its
    // list has had time to run.
    for (float t = 0.0f; t < 3.0f && !done; t += kFrame) {
        Frame();
        // Checked on every frame, also while units are on their way: each one belongs either to
        // the hero or to the pad, so the sum stays at 8.
        ASSERT_EQ(Quantity(hero, cash) + Quantity(pad.inventory, cash), 8) << "cash conserved at " << t;
        done = pad.place->IsCompleted();
    }
    ASSERT_TRUE(done) << "paid within 3 s";
    EXPECT_EQ(Quantity(hero, cash), 3);
    // The pad has nothing left to do, but its save must stay registered or the completion would be
    // missing from the next save.
    EXPECT_FALSE(Registered(pad.place)) << "a completed pad leaves the engine";
    EXPECT_TRUE(Registered(pad.savable)) << "its save stays";
    EXPECT_FALSE(pad.place->IsShown());
    Run(0.5f);
    EXPECT_TRUE(bed->IsRevealed());
    EXPECT_TRUE(next.place->IsShown());
    EXPECT_TRUE(next.place->IsActive());
    EXPECT_FALSE(pad.place->isActive) << "its list disabled it first";
    // The hero has never left the area, so this would show a completed pad that goes on charging.
    Run(3.0f);
    EXPECT_EQ(Quantity(hero, cash), 3) << "nothing more is taken";
}

TEST_F(Build, AHeroWithLessThanThePricePaysWhatItHasAndResumesWhenItPicksUpMore) {
    Inventory* hero = MakeHero(3);
    BuildPad pad = MakeBuildPad("Pad", cash, 5);
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    // All 3 units are paid and 2 of the 5 remain. The 4 given later cover those 2 and leave the
    // hero with 2, without entering the area again.
    EXPECT_EQ(Quantity(pad.inventory, cash), 3);
    EXPECT_EQ(pad.place->Quantity(), 2);
    EXPECT_TRUE(pad.place->IsSelected()) << "it stays selected after the hero runs dry";
    EXPECT_FALSE(pad.place->IsCompleted());
    hero->Give(cash, 4, 1.0f);
    Run(1.5f);
    EXPECT_TRUE(pad.place->IsCompleted());
    EXPECT_EQ(Quantity(hero, cash), 2);
}

TEST_F(Build, APadPaidPastItsPriceStillCompletes) {
    Inventory* hero = MakeHero(4);
    BuildPad pad = MakeBuildPad("Pad", cash, 5);
    // Units now count for the pad when they land and not when they set out, which is what lets
    // more arrive than the price asks for.
    pad.filter->giveItemAfterAnimation = true;
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    ASSERT_EQ(Quantity(pad.inventory, cash), 4);
    // Two units land together: the last of the price and one more that was still in the air.
    Inventory* other = MakeStorage("Other");
    // The pad holds 4 of 5 and both units fly for the same 0.75 s, so the count goes from 4 to 6
    // without stopping at 5. Completion therefore has to accept anything at or above the price.
    for (int i = 0; i < 2; ++i) {
        ThingMoveAnimation::Launch(cash, {}, platform::Quaternion(1, 0, 0, 0), pad.place->transform(), 0.75f)
            ->SetDelivery(pad.inventory, cash, other, false);
    }
    ASSERT_TRUE(RunUntil([&] { return pad.place->IsCompleted(); }, 3.0f));
    EXPECT_EQ(Quantity(pad.inventory, cash), 6);
    EXPECT_EQ(pad.place->Quantity(), 0) << "the label never shows a negative price";

    // A save that holds more than the price (restored in one go) completes as well.
    BuildPad restored = MakeBuildPad("Restored", cash, 5);
    // The entry is found under the name of the pad's save object, and its 7 units are over the
    // price of 5 from the start.
    moxwork::json::MoxJSONHandle data = moxwork::json::MoxJSON::Parse(
        R"({"Restored_save": {"is_active": 1, "inventory": [{"name": "cash", "quantity": 7}]}})");
    restored.savable->ReadData(data);
    Frame();
    EXPECT_TRUE(restored.place->IsCompleted());
}

// Neither pad has a hero near it: one costs nothing and the other is filled directly. Completion
// has to follow from what the pad holds, not from a payment arriving.
TEST_F(Build, APadThatIsAlreadyPaidCompletesOnItsFirstFrame) {
    BuildReveal* free = MakeReveal("Free");
    BuildReveal* restored = MakeReveal("Restored");
    BuildPad zero = MakeBuildPad("Zero", cash, 0, {Call(free, "Show")});
    BuildPad held = MakeBuildPad("Held", wood, 4, {Call(restored, "Show")});
    held.inventory->Give(wood, 4, 1.0f);
    Frame();
    EXPECT_TRUE(zero.place->IsCompleted());
    EXPECT_TRUE(held.place->IsCompleted());
    Run(0.2f);
    EXPECT_TRUE(free->IsRevealed());
    EXPECT_TRUE(restored->IsRevealed());
}

TEST_F(Build, TheLabelShowsThePriceLessWhatThePadHolds) {
    platform::GameObject* go = Authoring("Pad");
    go->AddComponent<moxwork::core::MoxEntity>();
    auto* place = go->AddComponent<BuildPlace>();
    auto* inventory = go->AddComponent<Inventory>();
    auto* filter = go->AddComponent<InputFilter>();
    filter->items.push_back({cash, inventory, 10});
    go->AddComponent<ActionList>();
    // Wakes the pad but leaves registration to the AddEntity call below, so the 7 units are in the
    // inventory before the entity joins. The label must count them then, 10 - 7 = 3, and
    // afterwards follow each change without a frame.
    Activate(go, false);
    inventory->Give(cash, 7, 1.0f);
    moxwork::core::MoxEngine::AddEntity(go->GetComponent<moxwork::core::MoxEntity>());
    EXPECT_EQ(place->Quantity(), 3);
    inventory->Give(cash, 1, 1.0f);
    EXPECT_EQ(place->Quantity(), 2);
}

TEST_F(Build, AHeroWithoutThePricedPresetNeverSelectsThePad) {
    Inventory* hero = MakeHero();
    // Nine of each is more than the price, so only the kind of item can be the reason for the
    // refusal.
    hero->Give(cashB, 9, 1.0f);
    hero->Give(wood, 9, 1.0f);
    BuildPad pad = MakeBuildPad("Pad", cash, 5);
    pad.area->Enter(hero->gameObject());
    Run(3.0f);
    EXPECT_FALSE(pad.place->IsSelected());
    EXPECT_FLOAT_EQ(pad.place->Fill(), 0.0f);
    EXPECT_EQ(Quantity(pad.inventory, cash), 0);
}

TEST_F(Build, AHiddenPadTakesNothingUntilItIsShown) {
    Inventory* hero = MakeHero(5);
    BuildPad pad = MakeBuildPad("Pad", cash, 5, {}, true);
    pad.area->Enter(hero->gameObject());
    Run(2.0f);
    EXPECT_EQ(Quantity(hero, cash), 5);
    // The hero already stands in the area, so showing the pad must be enough for it to be selected
    // and paid.
    EXPECT_TRUE(pad.place->CallAction(nullptr, "Show", ""));
    Run(3.0f);
    EXPECT_TRUE(pad.place->IsCompleted());
}

TEST_F(Build, ACompletedPadRefusesEveryCall) {
    BuildPad pad = MakeBuildPad("Pad", cash, 0);
    Frame();
    ASSERT_TRUE(pad.place->IsCompleted());
    // Completion has switched the flag off. Setting it again leaves completion itself as the only
    // reason for the call to be refused.
    pad.place->isActive = true;
    EXPECT_FALSE(pad.place->CallAction(nullptr, "Show", ""));
    EXPECT_FALSE(pad.place->IsShown());
}

class BuildSave : public ConstructionTest {
protected:
    // The members the pads' saves and the hero's save write, as the world save holds them.
    moxwork::json::MoxJSONHandle Write(std::initializer_list<Savable*> aSavables) {
        moxwork::json::MoxJSONHandle root = moxwork::json::MoxJSONObject::Create();
        for (Savable* s : aSavables)
            s->WriteData(root);
        // Going through text and back gives the reader only what a written save would hold, and
        // nothing shared with the objects that wrote it.
        return moxwork::json::MoxJSON::Parse(root.ToString());
    }
    SavablePlayer* SaveOf(Inventory* aHero) {
        // Switched off while the component is added, so that it wakes with the hero and not in the
        // middle of AddComponent.
        aHero->gameObject()->SetActive(false);
        auto* save = aHero->gameObject()->AddComponent<SavablePlayer>();
        aHero->gameObject()->SetActive(true);
        return save;
    }
    // The level as authored: a bed pad revealing a bed and the next pad, and that pad.
    struct Level {
        Inventory* hero;
        SavablePlayer* heroSave;
        BuildReveal* bed;
        BuildPad bedPad, nextPad;
    };
    Level MakeLevel(int aCash) {
        Level l;
        l.hero = MakeHero(aCash);
        l.heroSave = SaveOf(l.hero);
        l.bed = MakeReveal("L1_Bed_A1");
        // Made before the bed pad, whose list needs its place.
        l.nextPad = MakeBuildPad("L1_Pad_BedA2", cash, 6, {}, true);
        l.bedPad =
            MakeBuildPad("L1_Pad_BedA1", cash, 5, {Call(l.bed, "Show"), Call(l.nextPad.place, "Show")});
        return l;
    }
    void Reload() {
        // Everything in a Level made earlier goes with the world, so after this call only the save
        // may be used and a new Level has to be built.
        platform::World::Current().Reset();
        Frame();
    }
};

TEST_F(BuildSave, ACompletedPadStaysCompletedAfterAReloadAndRebuildsWithoutPayingTwice) {
    Level before = MakeLevel(8);
    before.bedPad.area->Enter(before.hero->gameObject());
    ASSERT_TRUE(RunUntil([&] { return before.bedPad.place->IsCompleted(); }, 3.0f));
    // Gives the list time to show the next pad, so that the save records it as shown.
    Run(0.5f);
    ASSERT_TRUE(before.nextPad.place->IsShown());
    moxwork::json::MoxJSONHandle save =
        Write({before.heroSave, before.bedPad.savable, before.nextPad.savable});

    Reload();
    Level after = MakeLevel(8);
    // The casts give the braced list a single element type, which the loop needs.
    for (Savable* s : {static_cast<Savable*>(after.heroSave), static_cast<Savable*>(after.bedPad.savable),
                       static_cast<Savable*>(after.nextPad.savable)})
        s->ReadData(save);
    Frame();
    EXPECT_TRUE(after.bedPad.place->IsCompleted());
    EXPECT_FALSE(after.bedPad.place->IsShown());
    Run(0.5f);
    // The bed has no save of its own. It is back because the restored pad runs its list again,
    // which must happen without charging the hero.
    EXPECT_TRUE(after.bed->IsRevealed());
    EXPECT_TRUE(after.nextPad.place->IsShown());
    // The new hero was made with 8, so 3 proves that the save was read: 8 less the price of 5.
    EXPECT_EQ(Quantity(after.hero, cash), 3) << "the cash the hero had at the save, nothing taken again";
    // Standing on the completed pad's place takes nothing.
    after.bedPad.area->Enter(after.hero->gameObject());
    Run(3.0f);
    EXPECT_EQ(Quantity(after.hero, cash), 3);
}

TEST_F(BuildSave, APartlyPaidPadKeepsWhatWasPaidAndAHiddenPadStaysHidden) {
    Level before = MakeLevel(3);
    before.bedPad.area->Enter(before.hero->gameObject());
    Run(3.0f);
    ASSERT_EQ(Quantity(before.bedPad.inventory, cash), 3);
    // With its cash spent the hero still holds something, so the save is taken from an inventory
    // that is not empty.
    before.hero->Give(wood, 1, 1.0f);
    moxwork::json::MoxJSONHandle save =
        Write({before.heroSave, before.bedPad.savable, before.nextPad.savable});

    Reload();
    Level after = MakeLevel(3);
    after.heroSave->ReadData(save);
    after.bedPad.savable->ReadData(save);
    after.nextPad.savable->ReadData(save);
    Frame();
    EXPECT_FALSE(after.bedPad.place->IsCompleted());
    EXPECT_EQ(after.bedPad.place->Quantity(), 2);
    EXPECT_TRUE(after.bedPad.place->IsShown());
    EXPECT_FALSE(after.nextPad.place->IsShown());
    EXPECT_FALSE(after.nextPad.place->IsActive());
    // The hero was built with 3 again, so 0 shows that reading replaces what it holds and does not
    // add to it.
    EXPECT_EQ(Quantity(after.hero, cash), 0);
}

TEST_F(BuildSave, ASaveOnThePadsOwnObjectIsReported) {
    platform::GameObject* go = Authoring("L1_Pad_Wrong");
    go->AddComponent<BuildPlace>();
    go->AddComponent<Inventory>();
    // A pad's place leaves the engine on completion while its save has to stay, so the save
    // belongs on another object. Waking the pad is enough for the mistake to be reported.
    go->AddComponent<SavableBuildingPlace>();
    Activate(go, false);
    EXPECT_TRUE(problems->Has("L1_Pad_Wrong: saves its pad from the pad's own object"));
}

}  // namespace
