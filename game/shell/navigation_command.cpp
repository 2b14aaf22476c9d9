/*
 * Sends path requests from the console and keeps the latest question and its answer in one static
 * record, which the state dump can read without a command object. Path() resets the record and
 * sends the request, the callback fills in the answer, and RefreshFields copies it into the
 * console's fields. _pending holds the open request's id, 0 meaning none.
 */
#include "game/shell/navigation_command.h"

#include <cstdio>

#include "framework/utils/a.h"
#include "game/shell/level_navigation.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/path_service.h"

namespace quarrow {
namespace {

constexpr const char* kNavCommandSender = "[NavCommand]";

NavCommand::LastPath& LastAnswer() {
    static NavCommand::LastPath last;
    return last;
}

std::string PointsText(const std::vector<platform::Vector3>& aPoints) {
    std::string text;
    char one[64];
    for (const platform::Vector3& p : aPoints) {
        // The space goes before every point but the first; snprintf cuts a point longer than 63
        // characters instead of overrunning the buffer.
        std::snprintf(one, sizeof(one), "%s(%.2f, %.2f, %.2f)", text.empty() ? "" : " ", p.x, p.y, p.z);
        text += one;
    }
    return text;
}

}  // namespace

NavCommand::NavCommand()
    : ConsoleCommand("nav", "The level's navigation mesh: paths by hand (set from and to, then Path)") {
    AddAction("Path", [this] { Path(); });
    AddAction("Rebuild", [this] { Rebuild(); });
}

NavCommand::~NavCommand() {
    // The callback captures this, so an open request must not outlive the command.
    if (_pending != 0) platform::PathService::Current().Cancel(_pending);
}

const NavCommand::LastPath& NavCommand::Last() {
    return LastAnswer();
}

void NavCommand::RefreshFields() {
    const platform::NavMesh* mesh = platform::Navigation::navMesh();
    ready = platform::Navigation::DefaultService().navMesh() != nullptr;
    polygons = mesh ? mesh->polygonCount() : 0;
    buildMs = platform::Navigation::lastBuildMilliseconds();
    const LastPath& last = LastAnswer();
    // Empty before the first request, then "waiting", then the result's status name or number.
    status = last.asked ? (last.answered ? last.status : "waiting") : "";
    points = last.points;
}

void NavCommand::Path() {
    // Only the newest request may answer: an older one would write its points under the new from
    // and to.
    if (_pending != 0) platform::PathService::Current().Cancel(_pending);
    LastPath& last = LastAnswer();
    last = LastPath{};
    last.asked = true;
    last.from = from;
    last.to = to;
    _pending =
        platform::PathService::Current().RequestPath(from, to, [this](const platform::PathResult& aResult) {
            _pending = 0;
            LastPath& answer = LastAnswer();
            answer.answered = true;
            answer.status = platform::EnumNameOrNumber(aResult.status);
            answer.points.assign(aResult.points.begin(), aResult.points.end());
            moxwork::utils::A::Log("Path: " + answer.status +
                                       (aResult.ok() ? ", " + std::to_string(answer.points.size()) +
                                                           " points: " + PointsText(answer.points)
                                                     : ": " + std::string(aResult.error())),
                                   kNavCommandSender);
        });
}

void NavCommand::Rebuild() {
    // Copied, since the build started below is given this name while Navigation holds the
    // original.
    const std::string level = platform::Navigation::levelName();
    // Refused only when both are missing; a mesh with an empty level name is still rebuilt.
    if (level.empty() && !platform::Navigation::navMesh()) {
        moxwork::utils::A::Warning("No level's mesh to build again.", kNavCommandSender);
        return;
    }
    LevelNavigation::LevelLoaded(level);
}

}  // namespace quarrow
