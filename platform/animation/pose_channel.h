#pragma once
// The channels a body part's pose is made of, as clips and rigs author them.
//
// Angles are degrees, applied on top of the part's rest pose (its local placement when the animator
// bound it):
//   swing  about the joint's x axis; + moves the part's tip forward
//   bend   knee or elbow; + folds the joint (the rig says which way each joint folds)
//   lean   pitch, the same axis as swing; + forward (the two add up)
//   yaw    about the part's up axis; + turns it to the left
//   roll   about the part's forward axis; + moves the tip outward (to the model's right for parts on
//          the centre line)
//   x y z  offsets from the rest position, in the parent's frame (metres)
//   scale  factor on the rest scale

#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace platform {

enum class PoseChannel : int { Swing = 0, Bend, Lean, Yaw, Roll, X, Y, Z, Scale };
inline constexpr int kPoseChannelCount = 9;

// One value per channel: what a part holds where no clip says otherwise.
struct PoseValues {
    float swing = 0.0f;
    float bend = 0.0f;
    float lean = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scale = 1.0f;

    // In channel order.
    void CopyTo(float* aOut) const {
        const float v[kPoseChannelCount] = {swing, bend, lean, yaw, roll, x, y, z, scale};
        for (int i = 0; i < kPoseChannelCount; ++i)
            aOut[i] = v[i];
    }

    static void DeclareFields(Fields<PoseValues>& f) {
        f.Add("swing", &PoseValues::swing);
        f.Add("bend", &PoseValues::bend);
        f.Add("lean", &PoseValues::lean);
        f.Add("yaw", &PoseValues::yaw);
        f.Add("roll", &PoseValues::roll);
        f.Add("x", &PoseValues::x);
        f.Add("y", &PoseValues::y);
        f.Add("z", &PoseValues::z);
        f.Add("scale", &PoseValues::scale);
    }
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::PoseChannel, {platform::PoseChannel::Swing, "swing"},
                   {platform::PoseChannel::Bend, "bend"}, {platform::PoseChannel::Lean, "lean"},
                   {platform::PoseChannel::Yaw, "yaw"}, {platform::PoseChannel::Roll, "roll"},
                   {platform::PoseChannel::X, "x"}, {platform::PoseChannel::Y, "y"},
                   {platform::PoseChannel::Z, "z"}, {platform::PoseChannel::Scale, "scale"})
