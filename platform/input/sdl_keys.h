#pragma once
// SDL scancodes to keys (internal to the input module: the one header here that names SDL).

#include <SDL.h>

#include "platform/input/key_code.h"

namespace platform {

// The key at that physical place; None for places the game has no name for.
KeyCode KeyFromScancode(SDL_Scancode aScancode);
// The inverse, for synthetic events in tests and tools; SDL_SCANCODE_UNKNOWN for None.
SDL_Scancode ScancodeFromKey(KeyCode aKey);
// SDL's left, right and middle mouse buttons as 0, 1, 2; -1 for the others.
inline int MouseButtonIndex(uint8_t aSdlButton) {
    switch (aSdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace platform
