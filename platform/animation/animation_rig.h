#pragma once
// AnimationRig: the body parts that a family of models shares, how the pose channels turn each one, and
// the masks that layers use to animate only some of them.
//
// Authored as a data asset:
//
//   { "type": "AnimationRig",
//     "parts": [
//       { "name": "hips", "path": "hips" },
//       { "name": "forearmL", "path": "hips/torso/armL/forearmL", "side": "Left", "tip": "Down",
//         "fold": "Forward", "defaults": { "bend": 10 } },
//       { "name": "axe", "path": "hips/torso/armR/forearmR/axe", "optional": true,
//         "defaults": { "scale": 0 } } ],
//     "masks": [
//       { "name": "Arms", "parts": [ { "part": "armL", "weight": 0.6 }, { "part": "forearmL" } ] } ] }
//
// A part is found under the animated object by its path of child names. "tip" is where the part points
// from its joint in the rest pose (Up for hips, torso, head; Down for hanging limbs), "fold" the way a
// positive bend moves the tip, "side" which way is outward for roll. "defaults" are the channel values
// the part holds where no clip animates it. An optional part may be missing from a model (props).
// A mask weight scales how much a layer may change that part; parts a mask leaves out stay as the
// layers below made them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/pose_channel.h"
#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

enum class RigSide : int { Centre = 0, Left = 1, Right = 2 };
enum class RigTip : int { Up = 0, Down = 1 };
enum class RigFold : int { Back = 0, Forward = 1 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::RigSide, {platform::RigSide::Centre, "Centre"},
                   {platform::RigSide::Left, "Left"}, {platform::RigSide::Right, "Right"})
QUARROW_ENUM_NAMES(platform::RigTip, {platform::RigTip::Up, "Up"}, {platform::RigTip::Down, "Down"})
QUARROW_ENUM_NAMES(platform::RigFold, {platform::RigFold::Back, "Back"},
                   {platform::RigFold::Forward, "Forward"})

namespace platform {

struct RigPart {
    std::string name;
    std::string path;
    RigSide side = RigSide::Centre;
    RigTip tip = RigTip::Up;
    RigFold fold = RigFold::Back;
    PoseValues defaults;
    bool optional = false;

    static void DeclareFields(Fields<RigPart>& f) {
        f.Add("name", &RigPart::name);
        f.Add("path", &RigPart::path);
        f.Add("side", &RigPart::side);
        f.Add("tip", &RigPart::tip);
        f.Add("fold", &RigPart::fold);
        f.Add("defaults", &RigPart::defaults);
        f.Add("optional", &RigPart::optional);
    }
};

struct RigMaskPart {
    std::string part;
    float weight = 1.0f;

    static void DeclareFields(Fields<RigMaskPart>& f) {
        f.Add("part", &RigMaskPart::part);
        f.Add("weight", &RigMaskPart::weight);
    }
};

struct RigMask {
    std::string name;
    std::vector<RigMaskPart> parts;

    static void DeclareFields(Fields<RigMask>& f) {
        f.Add("name", &RigMask::name);
        f.Add("parts", &RigMask::parts);
    }
};

class AnimationRig final : public DataAsset {
    QUARROW_TYPE(AnimationRig, DataAsset)
public:
    std::vector<RigPart> parts;
    std::vector<RigMask> masks;

    static void DeclareFields(Fields<AnimationRig>& f) {
        f.Add("parts", &AnimationRig::parts);
        f.Add("masks", &AnimationRig::masks);
    }

    void OnLoaded() override { Prepare(); }
    // Checks the authored data and prepares the lookups; a rig made in code calls it once filled in.
    // Problems are logged naming the file; returns IsValid().
    bool Prepare();
    bool IsValid() const { return _valid; }

    int PartCount() const { return static_cast<int>(parts.size()); }
    // Index of the part or mask of that name, or -1.
    int FindPart(std::string_view aName) const;
    int FindMask(std::string_view aName) const;
    // The default channel values of a part: kPoseChannelCount floats in channel order.
    const float* Defaults(int aPart) const {
        return &_defaults[static_cast<size_t>(aPart) * kPoseChannelCount];
    }
    // A mask's weight for every part (0 for parts it leaves out): PartCount floats.
    const float* MaskWeights(int aMask) const {
        return &_maskWeights[static_cast<size_t>(aMask) * parts.size()];
    }

    // The rotation that channel values give a part, relative to its rest rotation.
    Quaternion ChannelRotation(int aPart, const float* aChannels) const;

private:
    struct Signs {
        float pitch = 1.0f;  // swing and lean
        float bend = 1.0f;
        float roll = 1.0f;
    };
    std::vector<float> _defaults;
    std::vector<float> _maskWeights;
    std::vector<Signs> _signs;
    bool _valid = false;
};

}  // namespace platform
