#pragma once
// Screen: the size in pixels of the frame the game draws into.
//
// The game is laid out for a portrait phone of 828 x 1792 virtual pixels. Without a window (headless
// runs, tests) the screen reads as that design size; an open window sets it to the size of the frame it
// shows (the letterboxed area of a desktop window, or the off-screen frame).

namespace platform {

class Screen {
public:
    static constexpr int kDesignWidth = 828;
    static constexpr int kDesignHeight = 1792;

    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Sizes below 1 are clamped to 1.
    static void SetSize(int aWidth, int aHeight);
    // Back to the design size.
    static void Reset();
};

}  // namespace platform
