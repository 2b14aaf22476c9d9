#pragma once
// SaveCommand: the debug console's "save" command, writing and reading the world save by hand.
//
//   save.WriteData   stores the world save now
//   save.ReadData    applies the stored world save to the level now

#include "platform/console/console_command.h"
#include "platform/core/fields.h"

namespace quarrow {

class SaveCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(SaveCommand, platform::ConsoleCommand)
public:
    SaveCommand();

    // Nothing reads it; it is there to show a field in the console.
    bool someValue = false;
    static void DeclareFields(platform::Fields<SaveCommand>& f) {
        f.Add("someValue", &SaveCommand::someValue);
    }

    void Execute() override {}
    void WriteData();
    void ReadData();
};

}  // namespace quarrow
