#pragma once
// RateUsController: The rate-us screen. The controller takes its place in the Menu scenario now; its view
// arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class RateUsController : public ViewlessController {};

}  // namespace quarrow
