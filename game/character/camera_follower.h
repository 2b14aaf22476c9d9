#pragma once
// CameraFollower: the camera rig that trails the hero. Until the follow behaviour arrives it holds the
// authored view of the level still; the bootstrap registers it for injection either way.

#include "platform/core/fields.h"
#include "platform/core/game_object.h"

namespace quarrow {

class CameraFollower : public platform::Component {
    QUARROW_TYPE(CameraFollower, platform::Component)
};

}  // namespace quarrow
