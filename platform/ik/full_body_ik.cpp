/*
 * Each solve looks up missing bones once, settles which arm pose to start from, then bends the
 * left and right arms in turn with SolveTwoBoneIK. The saved rotations and the animator's pose
 * version carry over between solves: an unchanged version means the arms may still hold the
 * previous result, which is undone before bending again.
 */
#include "platform/ik/full_body_ik.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ik/find_descendant.h"
#include "platform/ik/two_bone_ik.h"

namespace platform {
namespace {

// Flips x only: with -1, {0.3, 0, -1} becomes {-0.3, 0, -1}; with 1 the value is unchanged.
Vector3 Mirrored(const Vector3& aValue, float aMirror) {
    return {aValue.x * aMirror, aValue.y, aValue.z};
}

}  // namespace

void FullBodyIK::FindBones() {
    if (!_searched) {
        // Set even when nothing is found, so the subtree is not walked again every frame; bones
        // added later are not picked up.
        _searched = true;
        Transform* root = transform();
        auto fill = [root](Ref<Transform>& aBone, const char* aName) {
            if (!aBone) aBone = FindDescendant(*root, aName);
        };
        fill(leftArm, "armL");
        fill(leftForearm, "forearmL");
        fill(rightArm, "armR");
        fill(rightForearm, "forearmR");
        _animator = gameObject()->GetComponentInParent<Animator>();
    }
}

Vector3 FullBodyIK::HandPosition(IKEffectorType aType) const {
    const bool left = aType == IKEffectorType::LeftHand;
    const Transform* forearm = (left ? leftForearm : rightForearm).Get();
    if (!forearm) return transform()->position();
    return forearm->TransformPoint(Mirrored(handOffset, left ? -1.0f : 1.0f));
}

void FullBodyIK::SolveHand(IKEffector& aEffector, Transform* aArm, Transform* aForearm, float aMirror) {
    if (!aArm || !aForearm || aEffector.positionWeight <= 0.0f) return;
    Vector3 goal;
    if (!aEffector.Goal(goal)) return;
    // A direction, so it is rotated into world space without the object's position.
    const Vector3 hint = transform()->rotation() * Mirrored(elbowHint, aMirror);
    SolveTwoBoneIK(*aArm, *aForearm, Mirrored(handOffset, aMirror), goal, hint, aEffector.positionWeight);
}

void FullBodyIK::Solve() {
    FindBones();
    Transform* arms[4] = {leftArm.Get(), leftForearm.Get(), rightArm.Get(), rightForearm.Get()};
    // Start from the animator's pose: restore it when the animator has not posed the model since.
    const Animator* animator = _animator.Get();
    // At weight 0.5 a hand 0.4 from its goal ends 0.2 away; solving again from that result would
    // leave 0.1.
    if (animator && _hasSaved && animator->poseVersion() == _solvedVersion) {
        if (arms[0] && arms[1]) {
            arms[0]->SetLocalRotation(_left.arm);
            arms[1]->SetLocalRotation(_left.forearm);
        }
        if (arms[2] && arms[3]) {
            arms[2]->SetLocalRotation(_right.arm);
            arms[3]->SetLocalRotation(_right.forearm);
        }
    } else if (animator) {
        // Read before SolveHand turns the bones, so that the saved pose is free of this solve's
        // result.
        if (arms[0] && arms[1]) _left = {arms[0]->localRotation(), arms[1]->localRotation()};
        if (arms[2] && arms[3]) _right = {arms[2]->localRotation(), arms[3]->localRotation()};
        _hasSaved = true;
        _solvedVersion = animator->poseVersion();
    }
    SolveHand(_leftHand, arms[0], arms[1], -1.0f);
    SolveHand(_rightHand, arms[2], arms[3], 1.0f);
}

}  // namespace platform
