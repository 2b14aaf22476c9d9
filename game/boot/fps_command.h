#pragma once
// FpsCommand: the debug console's "fps" command, showing and hiding the frame-rate overlay.
//
//   fps        shows the overlay, or hides it when it shows
//   fps.Show   shows it (made on first use, under the start scene's UI root, with the build's version)
//   fps.Hide   hides it
//
// The --fps flag shows it from the start.

#include "platform/console/console_command.h"
#include "platform/core/ref.h"

namespace quarrow {

class FpsMonitor;

class FpsCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(FpsCommand, platform::ConsoleCommand)
public:
    // The object the overlay is put under.
    static constexpr const char* kRootName = "UIRoot";

    FpsCommand();

    void Execute() override;
    // False (the reason logged) when the overlay cannot be made.
    bool Show();
    void Hide();
    bool IsShown() const;

private:
    platform::Ref<FpsMonitor> _monitor;
};

}  // namespace quarrow
