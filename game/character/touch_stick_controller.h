#pragma once
// TouchStickController: The floating touch stick. The controller takes its place in the Menu scenario now;
// its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class TouchStickController : public ViewlessController {};

}  // namespace quarrow
