#pragma once
// InGameController: The in-game HUD. The controller takes its place in the Menu scenario now; its view
// arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class InGameController : public ViewlessController {};

}  // namespace quarrow
