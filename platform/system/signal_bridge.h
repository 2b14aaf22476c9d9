#pragma once
// Turns POSIX signals into AppEvents reports on the main thread.
//
// SIGTERM, SIGINT and SIGHUP become a quit request; SIGTSTP (Ctrl+Z) becomes a suspend pause and SIGCONT
// its end. The handlers only set flags (nothing else is safe inside a signal handler); the main loop
// calls Poll once per frame, which reports what arrived since the last call:
//
//     SignalBridge::Install();
//     while (!AppEvents::IsQuitRequested()) {
//         SignalBridge::Poll();   // may raise EventQuitRequested and EventPause
//         ... one frame ...
//     }
//
// On a suspend, Poll first reports the pause (so subscribers write their saves), then stops the process
// as Ctrl+Z would; when the shell continues it, the same Poll call reports the end of the pause.

#include <functional>

namespace platform {

class SignalBridge {
public:
    // Installs the handlers (again: no effect); false, with the problem logged, when that fails.
    static bool Install();
    // Restores the handlers that were there before Install and drops signals not yet polled.
    static void Uninstall();
    static bool IsInstalled();

    // Main thread only: reports the signals caught since the last call.
    static void Poll();

    // What Poll does once it has reported a suspend. The default stops the process until SIGCONT; tests
    // put a recorder here. A null action restores the default.
    static void SetSuspendAction(std::function<void()> aAction);
};

}  // namespace platform
