// The carried stack: columns filled in order, removal that lets the upper visuals slide down, the
// inventory events that drive it, visuals reused from the pool, and the sway.
#include <gtest/gtest.h>

#include <vector>

#include "game/character/backpack.h"
#include "game/character/character_backpack_system.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// Tests on this class call the backpack directly; BackpackEvents below reaches it through the
// inventory. Each test must call MakeHero() first, as the pointers are null until then.
class Stack : public GameplayTest {
protected:
    // A hero with an inventory and a backpack of aColumns columns (containerHeight 1, offset -0.5).
    void MakeHero(int aColumns, bool aRegister = true) {
        hero = Entity("hero", {}, false);
        // Kept inactive while it is put together, so that all the columns are in place when the
        // hero is switched on below.
        hero->SetActive(false);
        inventory = hero->AddComponent<Inventory>();
        backpack = hero->AddComponent<Backpack>();
        for (int i = 0; i < aColumns; ++i) {
            platform::GameObject* c =
                platform::World::Current().CreateObject("container" + std::to_string(i), hero->transform());
            // Each column stands 0.3 further behind the hero than the one before: z is -0.3 for
            // the first and -0.6 for the second.
            c->transform()->SetLocalPosition({0, 1, -0.3f * static_cast<float>(i + 1)});
            // The order of adding is the column number that Layout() reports.
            backpack->containers.emplace_back(c->transform());
        }
        hero->SetActive(true);
        // A test that passes false can fill the inventory first and register the hero later.
        if (aRegister) Register(hero);
    }
    // Column and local height of each visual on the stack, bottom first.
    std::vector<std::pair<int, float>> Layout() const {
        // Heights are local to the column's container, so they start again at -1.0 in each column.
        std::vector<std::pair<int, float>> out;
        for (const auto& v : backpack->Presets)
            out.emplace_back(backpack->ColumnOf(v.Get()), v->transform()->localPosition().y);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& v : backpack->Presets)
            out.push_back(v->Preset->name());
        return out;
    }
    platform::GameObject* hero = nullptr;
    Inventory* inventory = nullptr;
    Backpack* backpack = nullptr;
};

TEST_F(Stack, ColumnsFillInOrderAndTheLastOneGrows) {
    // The fifth thing would sit at 0.0 in column 0, so it starts column 1 at -1.0. The ninth
    // reaches 0.0 in column 1, but with no third column it stays there and the stack grows on to
    // 0.5.
    MakeHero(2);
    // Things of height 0.25: four to a column, then the last column keeps stacking.
    const std::vector<std::pair<int, float>> expected = {
        {0, -1.0f}, {0, -0.75f}, {0, -0.5f}, {0, -0.25f}, {1, -1.0f}, {1, -0.75f},
        {1, -0.5f}, {1, -0.25f}, {1, 0.0f},  {1, 0.25f},  {1, 0.5f},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_TRUE(backpack->AddVisualItem(Preset("cash")));
    // Exact comparison works because every height is a multiple of 0.25, which a float holds
    // without rounding.
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(backpack->ContainerIndex, 1);
}

TEST_F(Stack, TakingOneLetsOnlyTheVisualsAboveItSlideDown) {
    MakeHero(1);
    for (const char* name : {"wood", "stone", "wood"})
        backpack->AddVisualItem(Preset(name));
    // Both pointers are taken now because the removal drops the upper wood from Presets, and the
    // test still has to watch it hide.
    BackpackItem* stone = backpack->Presets[1].Get();
    BackpackItem* upperWood = backpack->Presets[2].Get();
    // The stack is wood at -1.0, stone at -0.75, wood at -0.5. The topmost match goes, so the
    // stone has nothing missing beneath it.
    ASSERT_TRUE(backpack->RemoveVisualItem(Preset("wood")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"wood", "stone"}));
    EXPECT_FALSE(upperWood->IsShown());
    Seconds(0.5f);
    EXPECT_FALSE(upperWood->gameObject()->activeSelf()) << "hidden, then inactive";
    EXPECT_FLOAT_EQ(stone->transform()->localPosition().y, -0.75f) << "the stone stays where it was";

    // Now the bottom wood goes, and the stone's place drops from -0.75 to -1.0.
    ASSERT_TRUE(backpack->RemoveVisualItem(Preset("wood")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"stone"}));
    // A single frame catches the stone on its way; half a second later it must have landed
    // exactly.
    Frame();
    EXPECT_GT(stone->transform()->localPosition().y, -1.0f) << "it slides, it does not jump";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(stone->transform()->localPosition().y, -1.0f);
    EXPECT_FALSE(backpack->RemoveVisualItem(Preset("cash"))) << "no visual of it: nothing changes";
    EXPECT_EQ(Names(), (std::vector<std::string>{"stone"}));
}

TEST_F(Stack, ThingsLeaveFromTheTopOrFromTheBackpackWhenEmpty) {
    MakeHero(1);
    hero->transform()->SetPosition({3, 0, 4});
    platform::Vector3 p;
    platform::Quaternion r;
    // With nothing on the stack the output point is the hero's own position.
    backpack->GetOutputPosition(p, r);
    EXPECT_EQ(p, platform::Vector3(3, 0, 4));
    backpack->AddVisualItem(Preset("cash"));
    backpack->AddVisualItem(Preset("wood"));
    backpack->GetOutputPosition(p, r);
    EXPECT_EQ(p, backpack->Presets.back()->transform()->position());
}

// Adds the system that turns inventory events into visuals, so these tests change only the
// inventory and look at the stack.
class BackpackEvents : public Stack {
protected:
    void SetUp() override {
        Stack::SetUp();
        moxwork::core::MoxEngine::Add(&system, 0);
    }
    void TearDown() override {
        // The engine was given a pointer to a member of this fixture, so it has to let go before
        // the fixture is destroyed.
        moxwork::core::MoxEngine::Remove(&system);
        Stack::TearDown();
    }
    CharacterBackpackSystem system;
};

TEST_F(BackpackEvents, TheStackFollowsTheInventoryOneVisualPerEvent) {
    MakeHero(2);
    inventory->Pickup(Preset("cash"), 1);
    inventory->Give(Preset("wood"), 1);
    inventory->Give(Preset("wood"), 5);   // one visual per event, whatever the quantity
    inventory->Pickup(Preset("key"), 1);  // no stack template: counted, not shown
    EXPECT_EQ(Names(), (std::vector<std::string>{"cash", "wood", "wood"}));
    // The cash lies at the bottom, so taking it leaves the two woods in their order.
    EXPECT_TRUE(inventory->Take(Preset("cash"), 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"wood", "wood"}));
    // A refused take must leave the stack alone.
    EXPECT_FALSE(inventory->Take(Preset("stone"), 1));
    EXPECT_EQ(Names().size(), 2u);
    inventory->Clear();
    EXPECT_TRUE(Names().empty());
    // Clearing also rewinds the filling position to the first column and its starting height, so
    // the next thing starts a new stack.
    EXPECT_EQ(backpack->ContainerIndex, 0);
    EXPECT_FLOAT_EQ(backpack->ContainerHeight, -0.5f);
}

TEST_F(BackpackEvents, InitialisingShowsWhatIsHeldAndShownOnTheStack) {
    MakeHero(2, false);
    // Added before the hero is registered. Unlike a single event with a quantity, initialising
    // shows one visual per unit: three cash give three visuals, and the two keys give none.
    inventory->Add(Preset("cash"), 3);
    inventory->Add(Preset("key"), 2);
    Register(hero);
    moxwork::core::MoxEngine::Initialize();
    EXPECT_EQ(Names(), (std::vector<std::string>{"cash", "cash", "cash"}));
}

TEST_F(BackpackEvents, RemovedVisualsAreReusedForTheSamePreset) {
    MakeHero(1);
    inventory->Pickup(Preset("cash"), 1);
    // Kept to prove later that the very same object returns, not just one with the same preset.
    BackpackItem* first = backpack->Presets[0].Get();
    inventory->Take(Preset("cash"), 1);
    // The visual counts as pooled at once, with no frame run in between.
    EXPECT_EQ(backpack->PoolCount(), 1);
    inventory->Pickup(Preset("wood"), 1);  // another preset: a new visual
    inventory->Pickup(Preset("cash"), 1);  // the pooled one comes back
    EXPECT_EQ(backpack->Presets.back().Get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(backpack->PoolCount(), 0);
    // It was hidden on its way to the pool, so it has to be back at full size once shown again.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1.0f);
}

TEST_F(BackpackEvents, AnEntityThatLeavesNoLongerDrivesItsStack) {
    MakeHero(1);
    inventory->Pickup(Preset("cash"), 1);
    moxwork::core::MoxEngine::RemoveEntity(hero->GetComponent<moxwork::core::MoxEntity>());
    // The inventory itself still takes the cash; only the link to the stack is cut, so the one
    // visual from before stays alone.
    inventory->Pickup(Preset("cash"), 1);
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(Stack, TheColumnsLeanAgainstTheMotionAndSettle) {
    MakeHero(1);
    platform::Transform* column = backpack->containers[0].Get();
    // Running forward (+z) at 4.5 m/s for a second: the columns tip back.
    for (int i = 0; i < 60; ++i) {
        // One equal step before each frame gives the sway a steady speed to react to.
        hero->transform()->Translate({0, 0, 4.5f * quarrow::test::kFrame});
        Frame();
    }
    // A turn of -3 degrees about x gives up().z = -sin(3°), about -0.052, so the two limits
    // describe nearly the same lean, once as the reported angle and once on the column itself.
    EXPECT_LT(backpack->SwayAngles().x, -3.0f);
    EXPECT_LT(column->up().z, -0.05f);
    // Standing still: it swings back and comes to rest upright.
    Seconds(3.0f);
    // Checked within a tolerance because a swing that dies away only comes close to zero.
    EXPECT_NEAR(backpack->SwayAngles().x, 0.0f, 0.05f);
    EXPECT_NEAR(column->up().z, 0.0f, 1e-3f);
}

}  // namespace
