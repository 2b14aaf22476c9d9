#pragma once
// LobbyController: The lobby: the level number and the first touch that starts play. The controller takes its
// place in the Menu scenario now; its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class LobbyController : public ViewlessController {};

}  // namespace quarrow
