#pragma once
// FullBodyIK: the hand effectors of a character's body IK. After the animator has posed the model
// (LateUpdate), each hand with a position weight above 0 is pulled towards its effector's point by
// turning the arm and forearm (two-bone IK).
//
// The bones are authored, or found by name under this object ("armL", "forearmL", "armR",
// "forearmR") when left empty. The hand is a point on the forearm (handOffset, in the forearm's frame;
// the left hand mirrors it in x). elbowHint is where a straight arm bends to, in this object's frame,
// for the right arm (the left mirrors it).
//
// The solve always starts from the animator's pose: when the animator has not written a new pose since
// the last solve (it updates in the physics step, or not at all this frame), the arms are put back as it
// left them first, so that partial weights do not creep. Without an animator it solves from whatever
// the arms hold.

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ik/ik_effector.h"

namespace platform {

class Animator;

enum class IKEffectorType : int { LeftHand = 0, RightHand = 1 };

class FullBodyIK final : public Component {
    QUARROW_TYPE(FullBodyIK, Component)
public:
    Ref<Transform> leftArm;
    Ref<Transform> leftForearm;
    Ref<Transform> rightArm;
    Ref<Transform> rightForearm;
    Vector3 handOffset{0.0f, -0.24f, 0.0f};
    Vector3 elbowHint{0.3f, 0.0f, -1.0f};

    IKEffector& leftHand() { return _leftHand; }
    IKEffector& rightHand() { return _rightHand; }
    IKEffector& GetEffector(IKEffectorType aType) {
        return aType == IKEffectorType::LeftHand ? _leftHand : _rightHand;
    }

    // The world position of a hand as posed now.
    Vector3 HandPosition(IKEffectorType aType) const;
    // One solve by hand (LateUpdate calls it).
    void Solve();

    void LateUpdate() override { Solve(); }

    static void DeclareFields(Fields<FullBodyIK>& f) {
        f.Add("leftArm", &FullBodyIK::leftArm);
        f.Add("leftForearm", &FullBodyIK::leftForearm);
        f.Add("rightArm", &FullBodyIK::rightArm);
        f.Add("rightForearm", &FullBodyIK::rightForearm);
        f.Add("handOffset", &FullBodyIK::handOffset);
        f.Add("elbowHint", &FullBodyIK::elbowHint);
        f.Add("leftHand", &FullBodyIK::_leftHand);
        f.Add("rightHand", &FullBodyIK::_rightHand);
    }

private:
    struct Saved {
        Quaternion arm{1.0f, 0.0f, 0.0f, 0.0f};
        Quaternion forearm{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void FindBones();
    void SolveHand(IKEffector& aEffector, Transform* aArm, Transform* aForearm, float aMirror);

    IKEffector _leftHand;
    IKEffector _rightHand;
    Ref<Animator> _animator;
    bool _searched = false;
    bool _hasSaved = false;
    uint32_t _solvedVersion = 0;
    Saved _left;
    Saved _right;
};

}  // namespace platform
