/*
 * Runs the console actions by looking up the SaveService at each call, so the command can be
 * constructed before that service exists. When the lookup fails it asserts, and the action does
 * nothing.
 */
#include "game/shell/save_command.h"

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "game/shell/save_service.h"
#include "game/shell/service.h"

namespace quarrow {

namespace {
SaveService* FindService() {
    Service* service = moxwork::core::MoxEngine::Get<Service>();
    // A missing Service scenario and a scenario without the service both end in null here, so one
    // assert covers the two.
    SaveService* save = service ? service->Get<SaveService>() : nullptr;
    moxwork::utils::A::Assert(save == nullptr, "There is no SaveService in the Service scenario yet.",
                              "[SaveCommand]");
    return save;
}
}  // namespace

SaveCommand::SaveCommand()
    : platform::ConsoleCommand("save", "The world save: write it now, or read it back now.") {
    AddAction("WriteData", [this] { WriteData(); });
    AddAction("ReadData", [this] { ReadData(); });
}

void SaveCommand::WriteData() {
    if (SaveService* save = FindService()) save->WriteSave();
}

void SaveCommand::ReadData() {
    if (SaveService* save = FindService()) save->ReadSave();
}

}  // namespace quarrow
