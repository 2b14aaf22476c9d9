#pragma once
// What an animator layer is playing: its current state, or the state it is cross-fading into.

#include <string_view>

#include "platform/animation/animator_hash.h"

namespace platform {

struct AnimatorStateInfo {
    // Empty when there is no such state (no controller yet, or no cross-fade running).
    std::string_view name;
    std::string_view fullPath;  // "<layer>.<state>"
    int nameHash = 0;
    int fullPathHash = 0;
    // Cycles played since the state started: 1 at the end of the first, and growing past it (on
    // loops the fraction is the phase).
    float normalizedTime = 0.0f;
    // Seconds of one cycle at speed 1; for a blend tree, the weighted mix of its clips' lengths.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsValid() const { return !name.empty(); }
    // True for the state's name or its full path.
    bool IsName(std::string_view aName) const {
        const int hash = AnimatorHash(aName);
        return IsValid() && (hash == nameHash || hash == fullPathHash);
    }
};

}  // namespace platform
