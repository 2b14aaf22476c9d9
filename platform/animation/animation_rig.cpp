/*
 * Turns an authored rig into flat lookup tables and uses them to convert pose channel values into
 * rotations. Prepare must run before ChannelRotation, Defaults or MaskWeights, because they index
 * tables it fills, without a range check. Changing parts or masks afterwards calls for another
 * Prepare, which rebuilds the tables from scratch.
 */
#include "platform/animation/animation_rig.h"

#include <cmath>
#include <string>

#include "platform/animation/asset_problems.h"

namespace platform {

bool AnimationRig::Prepare() {
    AssetProblems problems(*this);
    _signs.assign(parts.size(), Signs{});
    _defaults.assign(parts.size() * kPoseChannelCount, 0.0f);
    for (size_t i = 0; i < parts.size(); ++i) {
        const RigPart& p = parts[i];
        const std::string where = AssetProblems::Item("part", i, p.name);
        if (p.name.empty()) problems.Error(where, "a part needs a \"name\"");
        if (p.path.empty())
            problems.Error(where, "a part needs a \"path\" of child names under the animated object");
        for (size_t j = 0; j < i; ++j) {
            // Unnamed parts are left out here, as they already have an error of their own.
            if (!p.name.empty() && parts[j].name == p.name) {
                problems.Error(where, "a second part of that name (part names are unique)");
            }
        }
        // Swing and lean move the tip forward: about +x for a part pointing up, -x for one hanging down.
        Signs& s = _signs[i];
        s.pitch = p.tip == RigTip::Down ? -1.0f : 1.0f;
        // Forward gives bend the same sign as swing. A hanging forearm that folds forward has
        // pitch -1 and bend -1; a hanging part that folds back has bend 1.
        s.bend = p.fold == RigFold::Forward ? s.pitch : -s.pitch;
        // Roll moves the tip outward: to -x on the left side, to +x otherwise.
        const float outward = p.side == RigSide::Left ? -1.0f : 1.0f;
        // A hanging part gets -1 on the left and 1 on the right; one pointing up gets the
        // opposite, as its tip lies on the other side of the joint.
        s.roll = outward * (p.tip == RigTip::Down ? 1.0f : -1.0f);
        p.defaults.CopyTo(&_defaults[i * kPoseChannelCount]);
    }

    // One row of part weights for each mask: with 3 parts, part 2 of mask 1 sits at 1 * 3 + 2 = 5.
    // Entries stay 0 unless a valid mask part sets them.
    _maskWeights.assign(masks.size() * parts.size(), 0.0f);
    for (size_t m = 0; m < masks.size(); ++m) {
        const RigMask& mask = masks[m];
        const std::string where = AssetProblems::Item("mask", m, mask.name);
        if (mask.name.empty()) problems.Error(where, "a mask needs a \"name\"");
        for (size_t j = 0; j < m; ++j) {
            if (!mask.name.empty() && masks[j].name == mask.name)
                problems.Error(where, "a second mask of that name");
        }
        for (const RigMaskPart& mp : mask.parts) {
            const int part = FindPart(mp.part);
            if (part < 0) {
                problems.Error(where, "no part named '" + mp.part + "' in this rig");
                continue;
            }
            // Negated so that a NaN weight is refused too.
            if (!(mp.weight >= 0.0f && mp.weight <= 1.0f)) {
                problems.Error(where, "part '" + mp.part + "': the weight must be between 0 and 1");
                continue;
            }
            _maskWeights[m * parts.size() + static_cast<size_t>(part)] = mp.weight;
        }
    }
    _valid = problems.ErrorCount() == 0;
    return _valid;
}

int AnimationRig::FindPart(std::string_view aName) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == aName) return static_cast<int>(i);
    }
    return -1;
}

int AnimationRig::FindMask(std::string_view aName) const {
    for (size_t i = 0; i < masks.size(); ++i) {
        if (masks[i].name == aName) return static_cast<int>(i);
    }
    return -1;
}

Quaternion AnimationRig::ChannelRotation(int aPart, const float* aChannels) const {
    const Signs& s = _signs[static_cast<size_t>(aPart)];
    // A hanging part that folds forward, with swing 30, lean 0 and bend 10, gets a pitch of -1 *
    // 30 + -1 * 10 = -40.
    const float pitch = s.pitch * (aChannels[static_cast<int>(PoseChannel::Swing)] +
                                   aChannels[static_cast<int>(PoseChannel::Lean)]) +
                        s.bend * aChannels[static_cast<int>(PoseChannel::Bend)];
    // A positive yaw channel turns left, which is a negative turn in the engine's (clockwise) yaw.
    const float yaw = -aChannels[static_cast<int>(PoseChannel::Yaw)];
    const float roll = s.roll * aChannels[static_cast<int>(PoseChannel::Roll)];
    return EulerToRotation(Vector3(pitch, yaw, roll));
}

}  // namespace platform
