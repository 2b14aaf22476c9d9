// The state dump's count of things in the air: the flying copies moving units between holders.
#include <nlohmann/json.hpp>
#include "game/items/thing_move_animation.h"

#include "platform/core/state_report.h"

namespace quarrow {
namespace {

const platform::StateReport::Contributor kFlights("flights", [](platform::Json& aRoot) {
    aRoot["flights"] = ThingMoveAnimation::ActiveCount();
});

}  // namespace
}  // namespace quarrow
