/*
 * Passes the scenario's name to the base; systems come through Create.
 */
#include "game/shell/service.h"

namespace quarrow {

Service::Service() : MoxScenario("Service") {}

}  // namespace quarrow
