#pragma once
// The frame time the game's fixtures step by: one 60th of a second, as --fixed-dt 0.0166667 does.

namespace quarrow::test {

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace quarrow::test
