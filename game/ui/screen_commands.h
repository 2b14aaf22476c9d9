#pragma once
// The debug console's screen commands, for people and for input scripts:
//
//   set screen.name SettingsController    which screen (a controller's type name, as in the state dump)
//   screen.Show / screen.Hide             opens or closes it through its controller
//   level.Complete / level.Fail           ends the current level as won or lost (the end screens open)

#include <string>

#include "platform/console/console_command.h"
#include "platform/core/fields.h"

namespace quarrow {

class IController;

class ScreenCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(ScreenCommand, platform::ConsoleCommand)
public:
    std::string name;
    static void DeclareFields(platform::Fields<ScreenCommand>& f) { f.Add("name", &ScreenCommand::name); }

    ScreenCommand();
    // The Menu scenario's controller of that type name, or null (reported with the names there are).
    static IController* Find(const std::string& aTypeName);
    bool Show();
    bool Hide();
};

class LevelCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(LevelCommand, platform::ConsoleCommand)
public:
    LevelCommand();
    // False (the reason reported) when no level is loaded, the curtain is down over a level change, or
    // an end screen is already up.
    static bool Complete();
    static bool Fail();
};

}  // namespace quarrow
