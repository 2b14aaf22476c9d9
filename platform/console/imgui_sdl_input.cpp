/*
 * Translates SDL events into the input state Dear ImGui reads each frame. Install comes first and
 * ties the object to one window and to the current ImGui context. Track follows only the mouse
 * position and touches no ImGui state, while Feed handles buttons, wheel, text, keys and focus, so
 * a click needs both. BeginFrame belongs before ImGui starts its frame and EndFrame after it:
 * between them, a press and release that both arrived since the last frame still count as held for
 * one frame.
 */
#include "platform/console/imgui_sdl_input.h"

#include <SDL.h>
#include <imgui.h>

#include <cfloat>

namespace platform::detail {
namespace {

// SDL counts left, middle, right as 1, 2, 3, while ImGui wants left, right, middle as 0, 1, 2.
// Other buttons give -1, which Feed drops before it indexes its arrays.
int MouseButtonIndex(uint8_t aButton) {
    switch (aButton) {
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

// SDL hands over a string the caller must free, but ImGui goes on reading the returned pointer
// after this call. The text is therefore kept in the user data slot until the next request or the
// destructor frees it.
const char* GetClipboard(void* aUserData) {
    char*& text = *static_cast<char**>(aUserData);
    if (text) SDL_free(text);
    text = SDL_GetClipboardText();
    return text ? text : "";
}

void SetClipboard(void*, const char* aText) {
    SDL_SetClipboardText(aText);
}

}  // namespace

ImGuiSdlInput::~ImGuiSdlInput() {
    if (_clipboard) SDL_free(_clipboard);
}

void ImGuiSdlInput::Install(uint32_t aWindowId) {
    _windowId = aWindowId;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "quarrow_sdl_events";
    // The keys ImGui's widgets know, by SDL scancode (the index into io.KeysDown).
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
    io.GetClipboardTextFn = &GetClipboard;
    io.SetClipboardTextFn = &SetClipboard;
    // ImGui keeps the address of this member, so the object has to stay in place and alive while
    // the context may use the clipboard.
    io.ClipboardUserData = &_clipboard;
}

void ImGuiSdlInput::Track(const SDL_Event& aEvent) {
    switch (aEvent.type) {
        case SDL_MOUSEMOTION:
            if (!OurWindow(aEvent.motion.windowID)) return;
            _mouseX = static_cast<float>(aEvent.motion.x);
            _mouseY = static_cast<float>(aEvent.motion.y);
            // Motion or a click inside the window is enough to mark the mouse as back, so no enter
            // event is handled.
            _mouseInside = true;
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!OurWindow(aEvent.button.windowID)) return;
            _mouseX = static_cast<float>(aEvent.button.x);
            _mouseY = static_cast<float>(aEvent.button.y);
            _mouseInside = true;
            return;
        case SDL_WINDOWEVENT:
            if (OurWindow(aEvent.window.windowID) && aEvent.window.event == SDL_WINDOWEVENT_LEAVE)
                _mouseInside = false;
            return;
        default:
            return;
    }
}

void ImGuiSdlInput::Feed(const SDL_Event& aEvent) {
    ImGuiIO& io = ImGui::GetIO();
    switch (aEvent.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!OurWindow(aEvent.button.windowID)) return;
            const int b = MouseButtonIndex(aEvent.button.button);
            if (b < 0) return;
            const bool down = aEvent.type == SDL_MOUSEBUTTONDOWN;
            _mouseHeld[b] = down;
            // Remembers the press even if the release arrives before the next frame. After down
            // and up, held is false and pressed is true, so BeginFrame reports the button down
            // once and up in the frame after.
            if (down) _mousePressed[b] = true;
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (!OurWindow(aEvent.wheel.windowID)) return;
            // A flipped wheel reports reversed signs, and this turns them back. The amounts are
            // added up because several wheel events can arrive before one frame.
            const float flip = aEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            io.MouseWheelH += aEvent.wheel.preciseX * flip;
            io.MouseWheel += aEvent.wheel.preciseY * flip;
            return;
        }
        case SDL_TEXTINPUT:
            if (!OurWindow(aEvent.text.windowID)) return;
            io.AddInputCharactersUTF8(aEvent.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (!OurWindow(aEvent.key.windowID)) return;
            const int key = static_cast<int>(aEvent.key.keysym.scancode);
            // Scancode 0 is SDL's unknown key. The upper bound keeps the code inside KeysDown and
            // the two bit sets.
            if (key <= 0 || key >= kKeyCount) return;
            const bool down = aEvent.type == SDL_KEYDOWN;
            const size_t k = static_cast<size_t>(key);
            if (down) {
                io.KeysDown[key] = true;
                _pressedThisFrame.set(k);
                // Pressed again before the frame: down, up, down must leave the key held, so the
                // pending release is cancelled.
                _releaseAfterFrame.reset(k);
            } else if (_pressedThisFrame.test(k)) {
                // Down and up between two frames: held for one frame, so the widget sees the press.
                _releaseAfterFrame.set(k);
            } else {
                io.KeysDown[key] = false;
            }
            const uint16_t mod = aEvent.key.keysym.mod;
            // Taken from the event's own mask, which covers the left and right keys alike, and not
            // from the tracked key states.
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
            return;
        }
        case SDL_WINDOWEVENT:
            if (!OurWindow(aEvent.window.windowID)) return;
            if (aEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                io.AddFocusEvent(false);
                // Keys and buttons let go while another window has the focus may send no release
                // here, so without this they would stay down.
                Reset();
            } else if (aEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                io.AddFocusEvent(true);
            }
            return;
        default:
            return;
    }
}

void ImGuiSdlInput::BeginFrame() {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui reads -FLT_MAX as no mouse at all, so nothing stays hovered after the pointer has left
    // the window.
    io.MousePos = _mouseInside ? ImVec2(_mouseX, _mouseY) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) {
        io.MouseDown[b] = _mouseHeld[b] || _mousePressed[b];
        _mousePressed[b] = false;
    }
}

// Lets go of the keys that were tapped within one frame, now that the widgets have seen them.
// Clearing the pressed set matters too: it makes a later release of a key that is still held take
// effect at once in Feed.
void ImGuiSdlInput::EndFrame() {
    if (_releaseAfterFrame.any()) {
        ImGuiIO& io = ImGui::GetIO();
        for (int k = 0; k < kKeyCount; ++k) {
            if (_releaseAfterFrame.test(static_cast<size_t>(k))) io.KeysDown[k] = false;
        }
        _releaseAfterFrame.reset();
    }
    _pressedThisFrame.reset();
}

// Drops everything held, pending or typed but keeps the mouse position, which Track goes on
// following.
void ImGuiSdlInput::Reset() {
    for (int b = 0; b < 3; ++b)
        _mouseHeld[b] = _mousePressed[b] = false;
    _pressedThisFrame.reset();
    _releaseAfterFrame.reset();
    // GetIO needs a current context. The object's own flags are cleared even when there is none.
    if (ImGui::GetCurrentContext()) {
        ImGuiIO& io = ImGui::GetIO();
        for (bool& k : io.KeysDown)
            k = false;
        for (bool& m : io.MouseDown)
            m = false;
        io.KeyShift = io.KeyCtrl = io.KeyAlt = io.KeySuper = false;
        io.ClearInputCharacters();
    }
}

}  // namespace platform::detail
