// The console's cheat command: things given and taken one unit at a time through the hero's inventory,
// so its events fire; mistakes are reported with what to type instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/cheat_command.h"
#include "game/items/inventory.h"
#include "platform/console/console_registry.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// Each test types console lines as a player would and looks at the hero's inventory and the events
// it raised. Settings such as cheat.thing stay in the console between lines, so a test sets them
// once and can then give and take. The hero is found by its Player tag, which is why the set-up
// tags the entity.
class Cheat : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        console.Add<CheatCommand>();
        platform::GameObject* hero = Entity("L1_Hero");
        hero->SetTag("Player");
        inventory = hero->AddComponent<Inventory>();
        // One entry is noted per event, so the tests can tell three single units from one gift of
        // three.
        inventory->EventGive.Subscribe([this](Inventory*, Inventory::Item*) { events.push_back("Give"); });
        inventory->EventTake.Subscribe([this](Inventory*, Inventory::Item*) { events.push_back("Take"); });
    }
    void Run(const std::string& aLine) { console.Run(aLine); }
    platform::ConsoleRegistry console;
    Inventory* inventory = nullptr;
    std::vector<std::string> events;
};

TEST_F(Cheat, GivesAndTakesOneUnitAtATime) {
    Run("set cheat.thing \"wood\"");
    Run("set cheat.count 3");
    Run("cheat.Give");
    EXPECT_EQ(inventory->GetQuantityBy(Preset("wood")), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"Give", "Give", "Give"}));
    // Forgets the gifts, so the list below holds the takes alone.
    events.clear();
    Run("set cheat.count 5");
    Run("cheat.Take");  // only three are held: three come off
    EXPECT_EQ(inventory->GetQuantityBy(Preset("wood")), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Take", "Take", "Take"}));
}

TEST_F(Cheat, AnUnknownThingIsNamedWithTheThingsThereAre) {
    Run("set cheat.thing \"gold\"");
    Run("cheat.Give");
    EXPECT_TRUE(Logged("No thing preset is named `gold`; set cheat.thing to one of: cash, wood, stone"));
    EXPECT_TRUE(inventory->items.empty());
}

TEST_F(Cheat, WithoutAHeroNothingHappensButAWarning) {
    // The inventory still exists, but without the tag the command can no longer find its hero.
    platform::World::Current().FindWithTag("Player")->SetTag("Untagged");
    Run("set cheat.thing \"cash\"");
    Run("cheat.Give");
    EXPECT_TRUE(Logged("There is no hero with an inventory to cheat for."));
    EXPECT_TRUE(inventory->items.empty());
}

}  // namespace
