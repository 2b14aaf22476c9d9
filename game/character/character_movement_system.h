#pragma once
// CharacterMovementSystem: steers the hero. Every frame, for each character node (from the last to
// the first), the controller's UpdateMovement and then the input step: the stick's direction while it
// is touched, else the keyboard's axes, turned through the camera rig's rotation into a horizontal
// unit direction, at half length (walk) while the stick is out less than half way or left Shift is held
// and at full length (run) otherwise (the two swap with walkByDefault); C crouches and "Jump" jumps
// when the character may. Every physics step, each controller's physics-step movement.
//
// The camera follower (injected, or found in the scene) focuses on a character when its node comes and
// on nothing when it goes; the touch stick is taken from the Menu scenario on the first frame.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/character_node.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace quarrow {

class CameraFollower;
class TouchStickController;

class CharacterMovementSystem : public moxwork::core::ISystem,
                                public moxwork::core::IExecuteSystem,
                                public moxwork::core::IExecuteFixedSystem {
public:
    static constexpr float kWalkThreshold = 0.25f;  // squared stick length below which the hero walks

    CameraFollower* cameraFollower = nullptr;

    static void DeclareFields(platform::Fields<CharacterMovementSystem>& f);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void ExecuteFixed() override;

    // The move request for stick or key input (h, v) seen through a camera of aCameraRotation, for a
    // character whose up is aUp (the input step's core, for tests).
    static platform::Vector3 MoveRequest(platform::Vector2 aInput,
                                         const platform::Quaternion& aCameraRotation,
                                         const platform::Vector3& aUp, bool aSlowKey, bool aWalkByDefault);

    moxwork::core::MoxNodeList<CharacterNode>* Nodes() const { return _nodes; }
    TouchStickController* touchStick() const { return _touchStick; }

private:
    void InputStep(CharacterNode& aNode);
    static bool IsBot(const CharacterNode& aNode);

    moxwork::core::MoxNodeList<CharacterNode>* _nodes = nullptr;
    platform::Subscription _added;
    platform::Subscription _removed;
    TouchStickController* _touchStick = nullptr;
    bool _firstFrame = true;
};

}  // namespace quarrow
