#pragma once
// SDL scancodes to keys (internal to the input module: the one header here that names SDL).

#include <SDL.h>

#include "platform/input/key_code.h"

namespace platform {

// The key at that physical place; None for places the game has no name for.
KeyCode KeyFromScancode(SDL_Scancode aScancode);
// The inverse, for synthetic events in tests and tools; SDL_SCANCODE_UNKNOWN for None.
SDL_Scancode ScancodeFromKey(KeyCode aKey);

}  // namespace platform
