// Chopping, loot and carrying in the real program: the hero is put next to level 1's crates, trees and
// rocks (at the positions the state dump gives), chops them by itself, and the loot ends up on its back;
// pools stay within their caps; broken data is reported once, naming the object, and loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/boot/program_fixture.h"

namespace {

using namespace quarrow::test;

struct Spot {
    std::string name;
    double x = 0.0;
    double z = 0.0;
};

class ChopProgram : public Program {
protected:
    static constexpr double kFrame = 0.0166667;

    // The resource objects of level 1 of one kind, as a short run's dump places them.
    std::vector<Spot> Resources(const std::string& aKind) {
        EXPECT_EQ(Run(Headless("200")).status, 0);
        std::vector<Spot> out;
        const json dump = Dump();
        for (const auto& r : dump["resources"]) {
            if (r["kind"] == aKind) out.push_back({r["name"], r["position"][0], r["position"][2]});
        }
        return out;
    }
    // A script that, from t = aStart, stands the hero 1 m east of each spot in turn (it faces west, so
    // the object is right in front) for aChop seconds, then on the spot itself for aGather seconds.
    // Returns the time the script ends.
    double Visit(std::ostringstream& aScript, const std::vector<Spot>& aSpots, double aStart, double aChop,
                 double aGather) {
        double t = aStart;
        for (const Spot& s : aSpots) {
            aScript << "t=" << t << " console set hero.position [" << s.x + 1.0 << ", 0, " << s.z << "]\n";
            t += aChop;
            if (aGather > 0.0) {
                aScript << "t=" << t << " console set hero.position [" << s.x << ", 0, " << s.z << "]\n";
                t += aGather;
            }
        }
        return t;
    }
    // Runs the script for aSeconds (extra flags in aExtra) and returns the dump.
    json RunScript(const std::string& aScript, double aSeconds, std::vector<std::string> aExtra = {}) {
        std::ofstream(dir / "script.txt") << aScript;
        std::vector<std::string> args =
            Headless(std::to_string(static_cast<int>(std::ceil(aSeconds / kFrame))));
        args.push_back("--input-script");
        args.push_back((dir / "script.txt").string());
        args.insert(args.end(), aExtra.begin(), aExtra.end());
        last = Run(args);
        EXPECT_EQ(last.status, 0) << last.output;
        return Dump();
    }
    static const json* Resource(const json& aDump, const std::string& aName) {
        for (const auto& r : aDump["resources"]) {
            if (r["name"] == aName) return &r;
        }
        return nullptr;
    }
    static int Held(const json& aDump, const std::string& aThing) {
        for (const auto& e : aDump["player"]["inventory"]) {
            if (e["name"] == aThing) return e["quantity"];
        }
        return 0;
    }
    // The stack as shown, summed per thing.
    static std::map<std::string, int> Shown(const json& aDump) {
        std::map<std::string, int> out;
        for (const auto& column : aDump["player"]["backpack"]) {
            for (const auto& run : column)
                out[run["thing"]] += run["count"].get<int>();
        }
        return out;
    }
    static std::map<std::string, int> Inventory(const json& aDump) {
        std::map<std::string, int> out;
        for (const auto& e : aDump["player"]["inventory"]) {
            if (e["name"] != "door_key") out[e["name"]] = e["quantity"];
        }
        return out;
    }
    // A copy of the game's asset folder for a test to break, in its own folder.
    fs::path CopyAssets() {
        const fs::path copy = dir / "assets";
        fs::copy(QUARROW_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
        return copy;
    }
    static void Replace(const fs::path& aFile, const std::string& aFrom, const std::string& aTo) {
        std::string text = ReadFile(aFile);
        const size_t at = text.find(aFrom);
        ASSERT_NE(at, std::string::npos) << aFrom << " in " << aFile;
        text.replace(at, aFrom.size(), aTo);
        std::ofstream(aFile) << text;
    }
    // Cuts the text from aFrom up to (not including) aUntil out of the file.
    static void Cut(const fs::path& aFile, const std::string& aFrom, const std::string& aUntil) {
        std::string text = ReadFile(aFile);
        const size_t from = text.find(aFrom);
        ASSERT_NE(from, std::string::npos) << aFrom << " in " << aFile;
        const size_t until = text.find(aUntil, from);
        ASSERT_NE(until, std::string::npos) << aUntil << " in " << aFile;
        text.erase(from, until - from);
        std::ofstream(aFile) << text;
    }
    static int Count(const std::string& aText, const std::string& aPart) {
        int n = 0;
        for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
            ++n;
        return n;
    }
    Result last;
};

TEST_F(ChopProgram, EveryCrateBreaksAndItsLootEndsUpOnTheHerosBack) {
    const std::vector<Spot> crates = Resources("crate");
    ASSERT_EQ(crates.size(), 4u);
    std::ostringstream script;
    const double end = Visit(script, crates, 3.0, 3.5, 1.5);
    const json s = RunScript(script.str(), end + 1.0);
    for (const Spot& c : crates) {
        const json* r = Resource(s, c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_FALSE((*r)["alive"].get<bool>()) << c.name;
        EXPECT_EQ((*r)["stage"], 0) << c.name;
    }
    // Each crate's sure loot is 2 cash (4 inside, the two stage units at three in four).
    EXPECT_GE(Held(s, "cash"), 2 * static_cast<int>(crates.size()));
    EXPECT_EQ(s["pickupsNearHero"], 0);
    EXPECT_EQ(Shown(s), Inventory(s));
    EXPECT_EQ(s["log"]["warnings"], 0) << last.output;
    EXPECT_EQ(s["log"]["errors"], 0) << last.output;
}

// A tree comes down in three hits and a rock in four: one stage per hit, an effect per stage, and the
// last stage removes it; its wood or stone is carried.
TEST_F(ChopProgram, TreesAndRocksLoseOnePieceAHitAndGoAtTheLast) {
    struct Case {
        const char* kind;
        const char* thing;
        int health;
    };
    for (const Case& c : {Case{"tree", "wood", 3}, Case{"rock", "stone", 4}}) {
        SCOPED_TRACE(c.kind);
        const Spot target = Resources(c.kind).front();
        // Stopped just after each blow (the first lands about 0.6 s after arriving, then one a second),
        // then long after the last.
        for (int hits = 1; hits <= c.health + 1; ++hits) {
            std::ostringstream script;
            Visit(script, {target}, 3.0, 0.0, 0.0);
            const bool done = hits > c.health;
            const json s = RunScript(script.str(), 3.0 + (done ? c.health + 3.0 : 0.9 + (hits - 1)));
            const json* r = Resource(s, target.name);
            ASSERT_NE(r, nullptr);
            if (!done) {
                EXPECT_EQ((*r)["health"], c.health - hits) << hits << " hits";
                EXPECT_EQ((*r)["stage"], c.health - hits) << hits << " hits";
                EXPECT_EQ((*r)["changes"], hits);
                // Standing until its last stage has shown; the last hit takes it away soon after.
                if (hits < c.health) {
                    EXPECT_TRUE((*r)["alive"].get<bool>()) << hits << " hits";
                }
            } else {
                EXPECT_FALSE((*r)["alive"].get<bool>());
                EXPECT_EQ((*r)["stage"], 0);
                EXPECT_EQ((*r)["changes"], c.health);
                EXPECT_EQ((*r)["effects"], c.health) << "each stage change plays its effect";
                EXPECT_GE(Held(s, c.thing), 2) << "the sure loot";
                EXPECT_EQ(Shown(s), Inventory(s));
            }
        }
    }
}

// The hero's one-hit limit is per swing, so standing still by a rock it keeps chopping until the rock
// is gone, whichever way the limit is authored.
TEST_F(ChopProgram, AHeroStandingStillKeepsChoppingWhicheverWayItsHitLimitIsAuthored) {
    const Spot rock = Resources("rock").front();
    const fs::path assets = CopyAssets();
    for (const char* multiple : {"false", "true"}) {
        SCOPED_TRACE(multiple);
        const fs::path hero = assets / "World/Characters/hero.prefab.json";
        fs::copy_file(QUARROW_SOURCE_DIR "/assets/World/Characters/hero.prefab.json", hero,
                      fs::copy_options::overwrite_existing);
        Replace(hero, "\"allowMultipleDamage\": true", std::string("\"allowMultipleDamage\": ") + multiple);
        std::ostringstream script;
        Visit(script, {rock}, 3.0, 0.0, 0.0);
        const json s = RunScript(script.str(), 9.0, {"--assets", assets.string()});
        const json* r = Resource(s, rock.name);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE((*r)["alive"].get<bool>());
        EXPECT_EQ((*r)["changes"], 4);
    }
}

// A minute of chopping everything in level 1: no pool goes past its cap, and none makes anything new in
// the second half, once it is warm.
TEST_F(ChopProgram, AMinuteOfChoppingStaysWithinThePoolsAndMakesNothingOnceWarm) {
    EXPECT_EQ(Run(Headless("200")).status, 0);
    std::vector<Spot> all;
    const json first = Dump();
    for (const auto& r : first["resources"])
        all.push_back({r["name"], r["position"][0], r["position"][2]});
    ASSERT_EQ(all.size(), 15u);
    std::ostringstream script;
    const double end = Visit(script, all, 2.0, 3.0, 1.0);
    ASSERT_GT(end, 60.0);
    std::map<std::string, int> atHalf;
    const json half = RunScript(script.str(), end / 2);
    for (const auto& p : half["pools"])
        atHalf[p["name"]] = p["created"];
    const json s = RunScript(script.str(), end + 2.0);
    int alive = 0;
    for (const auto& r : s["resources"])
        alive += r["alive"].get<bool>() ? 1 : 0;
    EXPECT_LE(alive, 1) << "the hero chopped (nearly) everything";
    for (const auto& p : s["pools"]) {
        const std::string name = p["name"];
        if (!p["cap"].is_null()) {
            EXPECT_LE(p["created"].get<int>(), p["cap"].get<int>()) << name;
        }
        if (name.rfind("pick_", 0) == 0 || name.rfind("fx_", 0) == 0 || name.rfind("snd_", 0) == 0 ||
            name == "dropper") {
            EXPECT_FALSE(p["cap"].is_null()) << name << " may grow without a cap";
        }
    }
    // Warm: the second half of the minute made no more droppers, effects or sounds than the first had.
    for (const auto& p : s["pools"]) {
        const std::string name = p["name"];
        if (name == "dropper" || name.rfind("fx_", 0) == 0 || name.rfind("snd_", 0) == 0) {
            EXPECT_EQ(p["created"].get<int>(), atHalf[name]) << name;
        }
    }
    EXPECT_EQ(Shown(s), Inventory(s));
    EXPECT_EQ(s["log"]["warnings"], 0) << last.output;
}

// Broken data, several ways at once: crates with a stage list too short and a weightless loot group,
// and a second magnet on an object without an inventory. Each is reported once naming the object, the
// run goes on, and the loot still ends up on the hero's back.
TEST_F(ChopProgram, BrokenDataIsReportedOnceNamingTheObjectAndLosesNothing) {
    const std::vector<Spot> crates = Resources("crate");
    const fs::path assets = CopyAssets();
    const fs::path crate = assets / "World/Resources/crate.prefab.json";
    // Two stages for two hits (it needs three), and a group whose chances add up to nothing.
    Cut(crate, "{\n          \"transform\": \"/Pivot/Lid\",", "{\n          \"transform\": \"/Pivot/Body\",");
    Replace(crate, "\"quantity\": 4\n        }",
            "\"quantity\": 4\n        },\n        { \"preset\": \"Data/Things/tablet\", \"quantity\": 1, "
            "\"chance\": 0, "
            "\"group\": \"Alpha\" }");
    const fs::path hero = assets / "World/Characters/hero.prefab.json";
    Replace(hero, "{ \"type\": \"MoxCharacterAnimationMelee\" },",
            "{ \"type\": \"MoxCharacterAnimationMelee\" }, { \"type\": \"Magnet\" },");
    std::ostringstream script;
    const double end = Visit(script, crates, 3.0, 3.5, 1.5);
    const json s = RunScript(script.str(), end + 1.0, {"--assets", assets.string()});
    const std::string& out = last.output;
    for (const Spot& c : crates) {
        EXPECT_EQ(Count(out, "The visual state of `" + c.name + "` has 2 stages for a health of 2"), 1)
            << out;
        EXPECT_EQ(Count(out, "The loot group Alpha of `" + c.name + "` has no weight"), 1) << out;
        EXPECT_FALSE((*Resource(s, c.name))["alive"].get<bool>()) << c.name;
    }
    EXPECT_EQ(Count(out, "The magnet of `Model` has no Inventory"), 1) << out;
    EXPECT_EQ(Held(s, "tablet"), 0) << "a weightless group gives nothing";
    EXPECT_GE(Held(s, "cash"), 2 * static_cast<int>(crates.size()));
    EXPECT_EQ(s["pickupsNearHero"], 0);
    EXPECT_EQ(s["log"]["errors"], 0) << out;
}

}  // namespace
