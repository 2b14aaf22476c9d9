#pragma once
// Internal: SDL events into Dear ImGui's input for the debug console.
//
// Everything comes from the events themselves, never from SDL's polled device state (mouse state,
// modifier state, keyboard focus): synthetic events then drive the console exactly as real ones do, and
// off-screen runs, which have no focused window, work the same. A press and release that both arrive
// between two frames still count as a click or a key press in the next frame.

#include <bitset>
#include <cstdint>

union SDL_Event;

namespace platform::detail {

class ImGuiSdlInput {
public:
    static constexpr int kKeyCount = 512;

    ImGuiSdlInput() = default;
    ~ImGuiSdlInput();
    ImGuiSdlInput(const ImGuiSdlInput&) = delete;
    ImGuiSdlInput& operator=(const ImGuiSdlInput&) = delete;

    // Sets up the current ImGui context's key map and clipboard; events of other windows than aWindowId
    // are ignored (0: take every window's).
    void Install(uint32_t aWindowId);

    // Follows the mouse's position, whether the console is open or not, so that opening it does not
    // start from a stale place. No ImGui context needed.
    void Track(const SDL_Event& aEvent);
    // Feeds one event to the current context.
    void Feed(const SDL_Event& aEvent);

    // Around ImGui::NewFrame: before it, the mouse as this frame sees it; after it, the keys released in
    // the same frame they went down in are let go.
    void BeginFrame();
    void EndFrame();

    // Lets go of every key and button (the console opened or closed).
    void Reset();

private:
    bool OurWindow(uint32_t aWindowId) const {
        return _windowId == 0 || aWindowId == 0 || aWindowId == _windowId;
    }

    uint32_t _windowId = 0;
    float _mouseX = 0.0f;
    float _mouseY = 0.0f;
    bool _mouseInside = false;
    bool _mouseHeld[3] = {false, false, false};
    bool _mousePressed[3] = {false, false, false};
    std::bitset<kKeyCount> _pressedThisFrame;
    std::bitset<kKeyCount> _releaseAfterFrame;
    // What SDL last gave for the clipboard; SDL's memory, freed on the next read.
    char* _clipboard = nullptr;
};

}  // namespace platform::detail
