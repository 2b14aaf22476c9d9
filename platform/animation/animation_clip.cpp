/*
 * Validates a clip's channels and events and puts its derived data in order. The order of steps
 * matters: the channel pass finds the last key time, which settles a length left at zero, and the
 * length in turn bounds the event times. Errors make the clip invalid, a warning does not.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/asset_problems.h"

namespace platform {

bool AnimationClip::Prepare() {
    AssetProblems problems(*this);
    float lastKey = 0.0f;
    for (size_t i = 0; i < channels.size(); ++i) {
        const ClipChannel& c = channels[i];
        const std::string where =
            "channel " + std::to_string(i) + (c.part.empty() ? "" : " (" + c.part + ")");
        if (c.part.empty()) problems.Error(where, "a channel needs the \"part\" it animates");
        if (c.curve.Empty()) problems.Error(where, "the curve has no keys");
        lastKey = std::max(lastKey, c.curve.EndTime());
        // Looking only at earlier channels reports each clashing pair once.
        for (size_t j = 0; j < i; ++j) {
            if (channels[j].part == c.part && channels[j].channel == c.channel) {
                problems.Error(where, "the same part and channel are animated twice (channel " +
                                          std::to_string(j) + ")");
            }
        }
    }
    if (!std::isfinite(length) || length < 0.0f) {
        problems.Error("", "\"length\" must be a positive number of seconds");
        // Zero makes the next step pick a length as if none was given; the error still leaves the
        // clip invalid.
        length = 0.0f;
    }
    if (length == 0.0f) length = lastKey > 0.0f ? lastKey : 1.0f;
    if (lastKey > length + 1e-4f) {
        problems.Warning("", "keys run to " + std::to_string(lastKey) + " s, past the clip's length of " +
                                 std::to_string(length) + " s; they never play");
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const ClipEvent& e = events[i];
        const std::string where = AssetProblems::Item("event", i, e.name);
        if (e.name.empty()) problems.Error(where, "an event needs a \"name\"");
        // Negated so that a NaN time fails as well.
        if (!(e.time >= 0.0f && e.time <= length)) {
            problems.Error(where,
                           "the time must lie within the clip (0 to " + std::to_string(length) + " s)");
        }
    }
    // Stable, so events at the same time keep their authored order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& aA, const ClipEvent& aB) { return aA.time < aB.time; });
    _valid = problems.ErrorCount() == 0;
    return _valid;
}

}  // namespace platform
