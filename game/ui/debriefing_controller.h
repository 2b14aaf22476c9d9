#pragma once
// DebriefingController: The level-complete screen. The controller takes its place in the Menu scenario now;
// its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class DebriefingController : public ViewlessController {};

}  // namespace quarrow
