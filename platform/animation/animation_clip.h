#pragma once
// AnimationClip: keyframe curves on the pose channels of named rig parts, the root velocity the clip
// moves its character with, and named events at clip times.
//
// Authored as a data asset:
//
//   { "type": "AnimationClip",
//     "length": 0.6, "loop": true, "rootVelocity": [0, 0, 2.0],
//     "channels": [
//       { "part": "legL", "channel": "swing",
//         "curve": { "keys": [ {"t": 0, "v": 30}, {"t": 0.3, "v": -30}, {"t": 0.6, "v": 30} ] } } ],
//     "events": [ { "time": 0.5, "name": "Impact" } ] }
//
// Curves are AnimationCurves (keys without tangents ease in and out). "length" defaults to the time of
// the last key (1 s for a clip whose keys all sit at 0). "rootVelocity" is in metres per second in the
// animated object's own frame (+z forward). Channels a clip leaves out keep the rig's defaults.

#include <string>
#include <vector>

#include "platform/animation/pose_channel.h"
#include "platform/assets/data_asset.h"
#include "platform/core/animation_curve.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

struct ClipChannel {
    std::string part;
    PoseChannel channel = PoseChannel::Swing;
    AnimationCurve curve;

    static void DeclareFields(Fields<ClipChannel>& f) {
        f.Add("part", &ClipChannel::part);
        f.Add("channel", &ClipChannel::channel);
        f.Add("curve", &ClipChannel::curve);
    }
};

struct ClipEvent {
    float time = 0.0f;
    std::string name;

    static void DeclareFields(Fields<ClipEvent>& f) {
        f.Add("time", &ClipEvent::time);
        f.Add("name", &ClipEvent::name);
    }
};

class AnimationClip final : public DataAsset {
    QUARROW_TYPE(AnimationClip, DataAsset)
public:
    float length = 0.0f;
    bool loop = true;
    Vector3 rootVelocity{0.0f};
    std::vector<ClipChannel> channels;
    std::vector<ClipEvent> events;

    static void DeclareFields(Fields<AnimationClip>& f) {
        f.Add("length", &AnimationClip::length);
        f.Add("loop", &AnimationClip::loop);
        f.Add("rootVelocity", &AnimationClip::rootVelocity);
        f.Add("channels", &AnimationClip::channels);
        f.Add("events", &AnimationClip::events);
    }

    void OnLoaded() override { Prepare(); }
    // Checks the authored data, settles the length and sorts the events by time; a clip made in code
    // calls it once filled in. Problems are logged naming the file; returns IsValid().
    bool Prepare();
    bool IsValid() const { return _valid; }

private:
    bool _valid = false;
};

}  // namespace platform
