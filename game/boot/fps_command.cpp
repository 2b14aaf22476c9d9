#include "game/boot/fps_command.h"

#include "game/services/build_version.h"
#include "game/services/fps_monitor.h"

namespace quarrow {

FpsCommand::FpsCommand() : platform::ConsoleCommand("fps", "The frame-rate overlay: show it or hide it.") {
    AddAction("Show", [this] { Show(); });
    AddAction("Hide", [this] { Hide(); });
}

void FpsCommand::Execute() {
    if (IsShown()) {
        Hide();
    } else {
        Show();
    }
}

bool FpsCommand::Show() {
    // A level change or a reset of the world destroys the overlay; the handle then reads as null.
    if (!_monitor) {
        _monitor = FpsMonitor::Create(kRootName);
        if (!_monitor) return false;
        _monitor->SetVersion(BuildVersion::Current());
    }
    _monitor->SetVisible(true);
    return true;
}

void FpsCommand::Hide() {
    if (_monitor) _monitor->SetVisible(false);
}

bool FpsCommand::IsShown() const {
    return _monitor && _monitor->IsVisible();
}

}  // namespace quarrow
