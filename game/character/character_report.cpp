// The hero's part of the state dump: its health, the stack on its back as shown (each column's runs of
// one thing, bottom first) and its followers in trail order.
#include <nlohmann/json.hpp>

#include "game/character/backpack.h"
#include "game/character/health.h"
#include "game/character/snake.h"
#include "platform/core/state_report.h"
#include "platform/core/world.h"

namespace quarrow {
namespace {

// Builds one array per container by walking all presets in stored order and extending the last run
// while the name matches. Wood, wood, stone becomes wood 2 and stone 1, whereas wood, stone, wood
// stays three runs.
platform::Json Columns(const Backpack& aBackpack) {
    platform::Json columns = platform::Json::array();
    for (size_t c = 0; c < aBackpack.containers.size(); ++c) {
        platform::Json runs = platform::Json::array();
        for (const auto& ref : aBackpack.Presets) {
            const BackpackItem* v = ref.Get();
            // Skipped items do not end a run: two equal things still merge when a hidden item or
            // one from another column lies between them.
            if (!v || !v->IsShown() || aBackpack.ColumnOf(v) != static_cast<int>(c)) continue;
            const std::string name = v->Preset ? v->Preset->name() : std::string();
            if (!runs.empty() && runs.back()["thing"] == name) {
                runs.back()["count"] = runs.back()["count"].get<int>() + 1;
            } else {
                runs.push_back({{"thing", name}, {"count", 1}});
            }
        }
        columns.push_back(runs);
    }
    return columns;
}

const platform::StateReport::Contributor kHero("character", [](platform::Json& aRoot) {
    platform::GameObject* hero = platform::World::Current().FindWithTag("Player");
    // The contains test comes before the indexing because operator[] on a mutable JSON object
    // would insert a null player.
    if (!hero || !aRoot.contains("player") || !aRoot["player"].is_object()) return;
    platform::Json& player = aRoot["player"];
    const Health* health = hero->GetComponent<Health>();
    player["health"] = health ? platform::Json(health->Value()) : platform::Json(nullptr);
    const Backpack* backpack = hero->GetComponent<Backpack>();
    player["backpack"] = backpack ? Columns(*backpack) : platform::Json::array();
    platform::Json followers = platform::Json::array();
    if (const Snake* snake = hero->GetComponent<Snake>()) {
        for (const auto& f : snake->Followers()) {
            // References that no longer resolve are left out, so the array can be shorter than the
            // trail.
            if (const platform::Component* c = f.Get()) followers.push_back(c->gameObject()->name());
        }
    }
    player["followers"] = followers;
});

}  // namespace
}  // namespace quarrow
