#pragma once
// NavCommand: the debug console's "nav" command, for looking at the level's navigation by hand and from
// input scripts.
//
//   get nav                         whether the mesh is ready, its polygons, the build's time, the last path
//   set nav.from [20, 0, 4]         where the next path starts (and nav.to where it ends)
//   nav.Path                        asks the path service for a path from `from` to `to`; the answer comes on
//                                   a later frame, into `status` and `points` (and the log and the state
//                                   dump)
//   nav.Rebuild                     builds the loaded level's mesh again

#include <string>
#include <vector>

#include "platform/console/console_command.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace quarrow {

class NavCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(NavCommand, platform::ConsoleCommand)
public:
    // The last path asked for through the command.
    struct LastPath {
        bool asked = false;
        bool answered = false;
        platform::Vector3 from{0.0f};
        platform::Vector3 to{0.0f};
        std::string status;
        std::vector<platform::Vector3> points;
    };

    NavCommand();
    ~NavCommand() override;

    platform::Vector3 from{0.0f};
    platform::Vector3 to{0.0f};
    bool ready = false;
    int polygons = 0;
    double buildMs = 0.0;
    std::string status;
    std::vector<platform::Vector3> points;

    static void DeclareFields(platform::Fields<NavCommand>& f) {
        f.Add("from", &NavCommand::from);
        f.Add("to", &NavCommand::to);
        f.Add("ready", &NavCommand::ready);
        f.Add("polygons", &NavCommand::polygons);
        f.Add("buildMs", &NavCommand::buildMs);
        f.Add("status", &NavCommand::status);
        f.Add("points", &NavCommand::points);
    }

    void RefreshFields() override;
    bool IsReadOnlyField(std::string_view aField) const override {
        return aField != "from" && aField != "to";
    }

    void Path();
    void Rebuild();

    static const LastPath& Last();

private:
    uint64_t _pending = 0;
};

}  // namespace quarrow
