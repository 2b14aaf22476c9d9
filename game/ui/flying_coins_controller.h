#pragma once
// FlyingCoinsController: Flies coins to the cash bar. The controller takes its place in the Menu scenario
// now; its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class FlyingCoinsController : public ViewlessController {};

}  // namespace quarrow
