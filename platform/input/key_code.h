#pragma once
// Keyboard keys, named after their place on a US keyboard.
//
// Keys are physical positions, not the characters a layout prints: WASD stays under the left hand on an
// AZERTY keyboard too. The names below are the ones input scripts use ("Space", "LeftShift", "W").

#include "platform/core/enum_names.h"

namespace platform {

// clang-format off
#define QUARROW_KEY_CODES(KEY)                                                                               \
    KEY(None)                                                                                                \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)        \
    KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                      \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)          \
    KEY(Alpha8) KEY(Alpha9)                                                                                  \
    KEY(Space) KEY(Return) KEY(Escape) KEY(Backspace) KEY(Tab) KEY(Delete) KEY(Insert) KEY(Home)             \
    KEY(End) KEY(PageUp) KEY(PageDown) KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)            \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)             \
    KEY(Minus) KEY(Equals) KEY(LeftBracket) KEY(RightBracket) KEY(Backslash) KEY(Semicolon) KEY(Quote)       \
    KEY(BackQuote) KEY(Comma) KEY(Period) KEY(Slash)                                                         \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)       \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6)               \
    KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply)           \
    KEY(KeypadMinus) KEY(KeypadPlus) KEY(KeypadEnter)
// clang-format on

#define QUARROW_KEY_CODE_ENUMERATOR(Name) Name,
enum class KeyCode : int { QUARROW_KEY_CODES(QUARROW_KEY_CODE_ENUMERATOR) Count };
#undef QUARROW_KEY_CODE_ENUMERATOR

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key of that name, ignoring case ("space" finds Space); None when there is no such key.
KeyCode KeyFromName(std::string_view aName);
// The key's name ("LeftShift"); empty for values outside the enumeration.
std::string_view KeyName(KeyCode aKey);

}  // namespace platform

#define QUARROW_KEY_CODE_NAME_ENTRY(Name) {platform::KeyCode::Name, #Name},
QUARROW_ENUM_NAMES(platform::KeyCode, QUARROW_KEY_CODES(QUARROW_KEY_CODE_NAME_ENTRY))
#undef QUARROW_KEY_CODE_NAME_ENTRY
