/*
 * Translates between SDL scancodes and keys in both directions from one pair of constant tables.
 * Both functions try the runs first, where a match is plain offset arithmetic, then search the
 * single pairs, and fall back to the "no key" value of their result type. As both directions read
 * the same rows, a key added to a table works both ways at once.
 */
#include "platform/input/sdl_keys.h"

namespace platform {
namespace {
struct Pair {
    SDL_Scancode scancode;
    KeyCode key;
};
// Places whose scancodes are not in a run with their neighbours.
constexpr Pair kSingles[] = {
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
};
// Runs of places that SDL and the key list both number in the same order.
struct Run {
    SDL_Scancode first;
    KeyCode firstKey;
    int count;
};
// A run holds only while both enumerations stay consecutive over its whole count, so a key
// inserted into the middle of one in the key list would shift the mapping of those after it. The
// digit runs start at 1 because SDL numbers 0 after 9 while the key list puts it before 1; both
// zeros are therefore singles.
constexpr Run kRuns[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1, 9},
};
}  // namespace

KeyCode KeyFromScancode(SDL_Scancode aScancode) {
    for (const Run& r : kRuns) {
        // SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A, so it gives KeyCode::A + 2, which is
        // KeyCode::C. A scancode below the run gives a negative offset, hence the test on both
        // ends.
        const int offset = static_cast<int>(aScancode) - static_cast<int>(r.first);
        if (offset >= 0 && offset < r.count)
            return static_cast<KeyCode>(static_cast<int>(r.firstKey) + offset);
    }
    for (const Pair& p : kSingles) {
        if (p.scancode == aScancode) return p.key;
    }
    return KeyCode::None;
}

SDL_Scancode ScancodeFromKey(KeyCode aKey) {
    for (const Run& r : kRuns) {
        const int offset = static_cast<int>(aKey) - static_cast<int>(r.firstKey);
        if (offset >= 0 && offset < r.count)
            return static_cast<SDL_Scancode>(static_cast<int>(r.first) + offset);
    }
    for (const Pair& p : kSingles) {
        if (p.key == aKey) return p.scancode;
    }
    // None and Count end up here, since neither lies in a run or has a row among the singles.
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace platform
