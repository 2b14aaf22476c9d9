#pragma once
// What happened to a window, as the event pump hands it to the window module.

#include <cstdint>

namespace platform {

enum class WindowEventKind : int {
    Shown,
    Hidden,
    Exposed,
    Moved,
    // The user or the system resized it: data1 x data2 in window points.
    Resized,
    // Its size changed for any reason (after Resized, or set by the program): data1 x data2.
    SizeChanged,
    Minimised,
    Maximised,
    Restored,
    MouseEntered,
    MouseLeft,
    FocusGained,
    FocusLost,
    // The close button: SDL asks the game to quit afterwards when it was the last window.
    CloseRequested,
    Other
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Other;
    uint32_t windowId = 0;
    int data1 = 0;
    int data2 = 0;
};

}  // namespace platform
