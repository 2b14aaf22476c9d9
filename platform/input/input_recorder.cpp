/*
 * Subscribes to the pump's EventDispatched and writes each event that has a script form as one
 * frame-stamped line. The file pointer doubles as the recording flag, and the pump must outlive
 * the recording because Stop calls back into it.
 */
#include "platform/input/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input_script.h"

namespace platform {

InputRecorder::~InputRecorder() {
    Stop();
}

bool InputRecorder::Start(const std::string& aPath, EventPump& aPump, int aScreenWidth, int aScreenHeight) {
    // Ends any running recording first, so one recorder never holds two files or subscriptions.
    Stop();
    _file = std::fopen(aPath.c_str(), "w");
    if (!_file) {
        log::Error("[Input] cannot record input to '" + aPath + "': " + std::strerror(errno));
        return false;
    }
    std::fprintf(_file,
                 "# input recorded by Quarrow; screen %d x %d; frame stamps from the start of recording\n",
                 aScreenWidth, aScreenHeight);
    _pump = &aPump;
    _startFrame = Time::frameCount();
    _lines = 0;
    _subscription = aPump.EventDispatched.Subscribe([this](const InputEvent& aEvent) { Write(aEvent); });
    return true;
}

void InputRecorder::Stop() {
    if (!_file) return;
    // Unsubscribes before closing, so Write cannot run on a closed file.
    _pump->EventDispatched.Unsubscribe(_subscription);
    std::fclose(_file);
    _file = nullptr;
    _pump = nullptr;
}

void InputRecorder::Write(const InputEvent& aEvent) {
    char command[512];
    // Events without a text form are skipped and not counted.
    if (InputScript::FormatCommand(aEvent, command, sizeof(command)) == 0) return;
    // An event polled before the first frame of recording belongs to that first frame.
    int64_t frame = Time::frameCount() - _startFrame;
    if (frame < 0) frame = 0;
    std::fprintf(_file, "frame=%lld %s\n", static_cast<long long>(frame), command);
    ++_lines;
}

}  // namespace platform
