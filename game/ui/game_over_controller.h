#pragma once
// GameOverController: The level-failed screen. The controller takes its place in the Menu scenario now; its
// view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class GameOverController : public ViewlessController {};

}  // namespace quarrow
