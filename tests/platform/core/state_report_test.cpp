/*
 * Checks that contributors registered by file-level objects are run by AddTo on a caller's JSON
 * root and may add to what it holds. One that throws ends up in reportErrors as its name, a colon
 * and the exception text.
 */
#include "platform/core/state_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using platform::Json;
using platform::StateReport;

// Registered at static initialisation, like the game modules' contributors.
const StateReport::Contributor kExtendsPlayer("test.player", [](Json& aRoot) {
    // Without the check, operator[] would create a missing player object.
    if (aRoot.contains("player")) aRoot["player"]["speed"] = 3.5;
});
const StateReport::Contributor kThrows("test.throws", [](Json&) { throw std::runtime_error("no level"); });
const StateReport::Contributor kAfterTheThrow("test.after", [](Json& aRoot) { aRoot["after"] = true; });

TEST(StateReport, ContributorsExtendTheCoreFieldsAndAFailingOneIsNamedWhileTheRestStillRun) {
    Json root = {{"player", {{"name", "Hero"}}}};
    StateReport::AddTo(root);
    EXPECT_EQ(root["player"]["name"], "Hero");
    EXPECT_EQ(root["player"]["speed"], 3.5);
    EXPECT_EQ(root["after"], true);
    ASSERT_EQ(root["reportErrors"].size(), 1u);
    EXPECT_EQ(root["reportErrors"][0], "test.throws: no level");
}

}  // namespace
