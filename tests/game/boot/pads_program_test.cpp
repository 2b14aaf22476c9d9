// Paying and building in the real program, headless, on level 1: the hero gets five cash, stands on the
// first bed pad and pays it within three seconds; the bed is built and the next pads show. The game
// saves when it quits; started again, the pad is still completed, the bed still there, the cash what it
// was, and standing there again takes nothing. The cell block's door opens for the hero and closes
// behind it, and the hat pad hands out three hats.
#include <cmath>
#include <string>

#include "tests/game/boot/program_fixture.h"

namespace {

using quarrow::test::json;
using quarrow::test::Program;
using quarrow::test::Result;
namespace fs = std::filesystem;

class PadsProgram : public Program {
protected:
    json RunScript(const std::string& aScript, double aSeconds, const std::string& aDump = "state.json") {
        const std::string script = (dir / "script.txt").string();
        {
            std::ofstream f(script);
            f << aScript;
        }
        const int frames = static_cast<int>(std::lround(aSeconds * 60.0));
        Result r = Run({"--headless", "--frames", std::to_string(frames), "--fixed-dt", "0.0166667", "--seed",
                        "5", "--input-script", script, "--state-json", (dir / aDump).string()});
        EXPECT_EQ(r.status, 0) << r.output;
        output = r.output;
        return Dump(aDump);
    }
    static const json& Named(const json& aList, const std::string& aName) {
        for (const json& e : aList) {
            if (e["name"] == aName) return e;
        }
        static const json none;
        ADD_FAILURE() << "no entry named " << aName;
        return none;
    }
    static int Held(const json& aDump, const std::string& aThing) {
        int n = 0;
        for (const json& e : aDump["player"]["inventory"]) {
            if (e["name"] == aThing) n += e["quantity"].get<int>();
        }
        return n;
    }
    void ExpectNoProblems(const json& aDump) {
        EXPECT_EQ(aDump["log"]["errors"], 0) << output;
        EXPECT_EQ(aDump["log"]["warnings"], 0) << output;
        EXPECT_EQ(aDump["log"]["assertions"], 0) << output;
    }
    std::string output;
};

const char* kPayBedA1 =
    "t=0.5 console set cheat.thing cash\n"
    "t=0.5 console set cheat.count 5\n"
    "t=0.6 console cheat.Give\n"
    "t=1.0 console set hero.position [7, 0, 12.5]\n";

TEST_F(PadsProgram, TheFirstBedPadIsPaidBuildsTheBedAndStaysBuiltAfterARestart) {
    const json before = RunScript(kPayBedA1, 0.9, "before.json");
    EXPECT_EQ(Held(before, "cash"), 5);
    const json& fresh = Named(before["pads"], "L1_Pad_BedA1");
    EXPECT_TRUE(fresh["visible"].get<bool>());
    EXPECT_EQ(fresh["price"], 5);
    EXPECT_EQ(fresh["thing"], "cash");
    EXPECT_FALSE(Named(before["pads"], "L1_Pad_Kitchen")["visible"].get<bool>());
    EXPECT_FALSE(Named(before["reveals"], "L1_Bed_A1")["visible"].get<bool>());

    // Within three seconds of stepping on it (from a fresh start: the first run saved its five cash).
    fs::remove_all(dir / "data");
    const json paid = RunScript(kPayBedA1, 4.0, "paid.json");
    const json& pad = Named(paid["pads"], "L1_Pad_BedA1");
    EXPECT_TRUE(pad["completed"].get<bool>());
    EXPECT_EQ(pad["paid"], 5);
    EXPECT_FALSE(pad["visible"].get<bool>());
    EXPECT_EQ(Held(paid, "cash"), 0) << "five cash less";
    EXPECT_TRUE(Named(paid["reveals"], "L1_Bed_A1")["visible"].get<bool>());
    EXPECT_TRUE(Named(paid["pads"], "L1_Pad_Kitchen")["visible"].get<bool>());
    EXPECT_TRUE(Named(paid["pads"], "L1_Pad_BedA2")["visible"].get<bool>());
    EXPECT_FALSE(Named(paid["pads"], "L1_Pad_BedA3")["visible"].get<bool>());
    EXPECT_EQ(paid["flights"], 0);
    ExpectNoProblems(paid);

    // The run quit and saved; the next start finds the pad completed and builds the bed again. Five more
    // cash and standing where the pad was: nothing is paid twice.
    const json again = RunScript(kPayBedA1, 5.0, "again.json");
    EXPECT_TRUE(Named(again["pads"], "L1_Pad_BedA1")["completed"].get<bool>());
    EXPECT_EQ(Named(again["pads"], "L1_Pad_BedA1")["paid"], 5);
    EXPECT_TRUE(Named(again["reveals"], "L1_Bed_A1")["visible"].get<bool>());
    EXPECT_TRUE(Named(again["pads"], "L1_Pad_Kitchen")["visible"].get<bool>());
    EXPECT_EQ(Held(again, "cash"), 5);
    ExpectNoProblems(again);
}

TEST_F(PadsProgram, TheDoorOpensForTheHeroAndClosesBehindItAndTheHatPadHandsOutThree) {
    const std::string script =
        "t=0.5 console set hero.position [13.5, 0, 17]\n"
        "t=2.0 console set hero.position [17, 0, 6]\n";
    const json open = RunScript(script, 1.5, "open.json");
    EXPECT_EQ(Named(open["doors"], "L1_Door_CellA")["state"], "Opened");
    EXPECT_EQ(Named(open["doors"], "L1_Door_Dinner")["state"], "Closed");
    const json later = RunScript(script, 8.0, "later.json");
    EXPECT_EQ(Named(later["doors"], "L1_Door_CellA")["state"], "Closed");
    EXPECT_EQ(Held(later, "prison_hat"), 3) << "the hat pad's limit";
    EXPECT_EQ(Named(later["workbenches"], "L1_HatRack")["limit"], 6);
    ExpectNoProblems(later);
}

}  // namespace
