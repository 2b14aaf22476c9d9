#pragma once
// One finger on the screen (or the mouse standing in for one), as the input state reports it per frame.

#include "platform/core/math.h"

namespace platform {

// Where a touch is in its life during the current frame.
//   Began       the finger came down this frame
//   Moved       it moved since the previous frame
//   Stationary  it is down and did not move
//   Ended       it was lifted this frame (the touch is gone next frame)
//   Canceled    the system took it away (focus lost, too many fingers); gone next frame
enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// The finger id of the touch that the left mouse button makes. Fingers use 0 and up, so the mouse never
// collides with a real finger.
inline constexpr int kMouseTouchId = -1;

struct Touch {
    // Stable for the life of the touch: 0..9 for fingers (the lowest free number when it began),
    // kMouseTouchId for the mouse.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom-left corner, y up.
    Vector2 position{0.0f};
    // Change of position since the previous frame (zero on the frame it began).
    Vector2 deltaPosition{0.0f};
    // Where it began.
    Vector2 startPosition{0.0f};

    bool isMouse() const { return fingerId == kMouseTouchId; }
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace platform
