// The level's navigation in the real program: level 1's mesh is built in the game loop after the level
// has loaded, and a path asked for through the "nav" console command is answered on a later frame,
// through the reception's way out and the cell door, into the state dump.
#include <fstream>

#include "tests/game/boot/program_fixture.h"

namespace {

using quarrow::test::json;

class NavigationProgram : public quarrow::test::Program {};

TEST_F(NavigationProgram, APathAskedForFromTheConsoleIsAnsweredIntoTheDump) {
    {
        std::ofstream script(dir / "nav.script");
        script << "t=0.5 console set nav.from [20, 0, 4]\n"
                  "t=0.5 console set nav.to [7, 0, 17]\n"
                  "t=0.6 console nav.Path\n";
    }
    std::vector<std::string> args = Headless("60");
    args.push_back("--input-script");
    args.push_back((dir / "nav.script").string());
    const quarrow::test::Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Navigation: mesh built in "), std::string::npos) << r.output;
    const json dump = Dump();
    const json& nav = dump["navigation"];
    EXPECT_EQ(nav["level"], "Level_01_ColdCreek");
    EXPECT_EQ(nav["ready"], true);
    EXPECT_GT(nav["polygons"].get<int>(), 20);
    const json& path = nav["lastPath"];
    ASSERT_EQ(path["status"], "Found") << nav.dump();
    ASSERT_GE(path["points"].size(), 3u);
    // Out of the reception by its north gap (x 18.5 to 21.5 at z 8), into the cells by their door (x 12,
    // z 15.5 to 18.5).
    bool outOfReception = false, intoTheCells = false;
    for (const json& p : path["points"]) {
        const double x = p[0].get<double>(), z = p[2].get<double>();
        outOfReception = outOfReception || (x > 18.0 && x < 22.0 && z > 7.0 && z < 9.5);
        intoTheCells = intoTheCells || (x > 11.0 && x < 13.5 && z > 15.0 && z < 19.0);
    }
    EXPECT_TRUE(outOfReception) << path.dump();
    EXPECT_TRUE(intoTheCells) << path.dump();
    EXPECT_EQ(dump["log"]["errors"], 0) << r.output;
    EXPECT_EQ(dump["log"]["warnings"], 0) << r.output;
}

}  // namespace
