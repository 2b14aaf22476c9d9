#pragma once
// An animation event that an animator's update passed over (a clip's named time, such as an impact).

#include <string_view>

namespace platform {

class AnimationClip;

struct AnimationEventInfo {
    std::string_view name;
    // Seconds into the clip.
    float time = 0.0f;
    int layer = 0;
    int stateNameHash = 0;
    const AnimationClip* clip = nullptr;
};

}  // namespace platform
