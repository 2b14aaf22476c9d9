#pragma once
// Input: the game's read-only view of the current input state.
//
//   if (Input::GetButton("Jump")) ...
//   const float h = Input::GetAxisRaw("Horizontal");
//   for (int i = 0; i < Input::touchCount(); ++i) { const Touch& t = Input::GetTouch(i); ... }
//
// It reads the state that the input service updates in the Input phase of every frame (or the one a
// test installs with SetCurrent). With none installed every query reads as "nothing pressed".

#include <functional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace platform {

class Input {
public:
    // The state queries read; null restores the empty default.
    static void SetCurrent(InputState* aState);
    static InputState& current();

    static bool GetKey(KeyCode aKey) { return current().GetKey(aKey); }
    static bool GetKeyDown(KeyCode aKey) { return current().GetKeyDown(aKey); }
    static bool GetKeyUp(KeyCode aKey) { return current().GetKeyUp(aKey); }
    static bool anyKey() { return current().anyKey(); }
    static bool anyKeyDown() { return current().anyKeyDown(); }

    static bool GetButton(std::string_view aName) { return current().GetButton(aName); }
    static bool GetButtonDown(std::string_view aName) { return current().GetButtonDown(aName); }
    static bool GetButtonUp(std::string_view aName) { return current().GetButtonUp(aName); }

    static float GetAxis(std::string_view aName) { return current().GetAxis(aName); }
    static float GetAxisRaw(std::string_view aName) { return current().GetAxisRaw(aName); }

    static int touchCount() { return current().touchCount(); }
    static const Touch& GetTouch(int aIndex) { return current().GetTouch(aIndex); }
    static const Touch* FindTouch(int aFingerId) { return current().FindTouch(aFingerId); }

    static Vector2 mousePosition() { return current().mousePosition(); }
    static bool GetMouseButton(int aButton) { return current().GetMouseButton(aButton); }
    static bool GetMouseButtonDown(int aButton) { return current().GetMouseButtonDown(aButton); }
    static bool GetMouseButtonUp(int aButton) { return current().GetMouseButtonUp(aButton); }
    static Vector2 mouseScrollDelta() { return current().mouseScrollDelta(); }

    // The pointer in screen pixels (origin bottom-left): the first touch while there is one, else the
    // mouse.
    static Vector2 pointerPosition();

    static int screenWidth() { return current().screenWidth(); }
    static int screenHeight() { return current().screenHeight(); }

    // Screen pixels to the UI's coordinates. The UI toolkit installs its conversion here; until then
    // (or after SetScreenToUi(nullptr)) points come back unchanged.
    static void SetScreenToUi(std::function<Vector2(Vector2)> aConvert);
    static Vector2 ScreenToUi(Vector2 aScreenPoint);
};

}  // namespace platform
