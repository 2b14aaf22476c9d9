/*
 * Steers the player's characters from touch, keyboard and button input and keeps the camera rig
 * aimed at them. AddedToEngine finds the rig and subscribes to the node list; from then on Execute
 * writes crouch, jump and move into each node's control state, and ExecuteFixed runs the
 * controllers' physics part. MoveRequest holds the direction arithmetic and touches no member, so
 * it can be called without an engine. RemovedFromEngine has to undo the two subscriptions, because
 * their lambdas capture this.
 */
#include "game/character/character_movement_system.h"

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/fsm/fsm_system.h"
#include "framework/inject/mox_inject.h"
#include "framework/utils/mox_vector.h"
#include "game/character/camera_follower.h"
#include "game/character/touch_stick_controller.h"
#include "game/shell/menu.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace quarrow {

using moxwork::core::MoxEngine;
using moxwork::utils::MoxVector;
using platform::Vector3;

void CharacterMovementSystem::DeclareFields(platform::Fields<CharacterMovementSystem>& f) {
    f.Add("CameraFollower", &CharacterMovementSystem::cameraFollower).Inject();
}

void CharacterMovementSystem::AddedToEngine() {
    try {
        moxwork::inject::MoxInject::Inject(this);
    } catch (const std::exception&) {
        // Without the game's injector (tools, tests) the scene's rig is used.
    }
    // Also covers an injection that succeeds but leaves the field empty. With no rig in the scene
    // either, the field stays null, which each later use checks for.
    if (!cameraFollower) cameraFollower = platform::World::Current().FindObjectOfType<CameraFollower>(true);
    _nodes = MoxEngine::GetNodes<CharacterNode>();
    _added = _nodes->EventNodeAdded.Subscribe([this](CharacterNode* aNode) {
        if (cameraFollower && aNode->Entity && !IsBot(*aNode))
            cameraFollower->FocusOn(aNode->Entity->transform());
    });
    _removed = _nodes->EventNodeRemoved.Subscribe([this](CharacterNode* aNode) {
        if (cameraFollower && !IsBot(*aNode)) cameraFollower->FocusOn(nullptr);
    });
    // RemovedFromEngine drops the touch stick, so adding the system again has to repeat the menu
    // lookup.
    _firstFrame = true;
}

void CharacterMovementSystem::RemovedFromEngine() {
    if (_nodes) {
        _nodes->EventNodeAdded.Unsubscribe(_added);
        _nodes->EventNodeRemoved.Unsubscribe(_removed);
    }
    _nodes = nullptr;
    _touchStick = nullptr;
}

bool CharacterMovementSystem::IsBot(const CharacterNode& aNode) {
    return aNode.Entity && aNode.Entity->Has<moxwork::fsm::FSMSystem>();
}

void CharacterMovementSystem::Execute() {
    if (_firstFrame) {
        _firstFrame = false;
        // Asked once only: if there is no Menu on this frame, the stick stays null and the axes
        // alone steer.
        if (Menu* menu = MoxEngine::Get<Menu>()) _touchStick = menu->GetController<TouchStickController>();
    }
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        // The count is read afresh because a step may shrink the list; an index past the new end
        // is then skipped, not read.
        if (i >= _nodes->Count()) continue;
        CharacterNode* node = (*_nodes)[i];
        if (IsBot(*node)) continue;
        node->CharacterPuppet->UpdateMovement();
        InputStep(*node);
    }
}

void CharacterMovementSystem::ExecuteFixed() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        CharacterNode* node = (*_nodes)[i];
        if (IsBot(*node)) continue;
        node->CharacterPuppet->FixedUpdateMovement();
    }
}

Vector3 CharacterMovementSystem::MoveRequest(platform::Vector2 aInput,
                                             const platform::Quaternion& aCameraRotation, const Vector3& aUp,
                                             bool aSlowKey, bool aWalkByDefault) {
    const Vector3 input(aInput.x, 0.0f, aInput.y);
    // The squared length serves both the zero test and the walk threshold. A stick at (0, 0.4)
    // gives 0.16, below 0.25, so the unit direction is halved; at (0, 0.5) it gives exactly 0.25
    // and the hero runs.
    const float s = glm::dot(input, input);
    Vector3 move(0.0f);
    if (s > 0.0f) {
        move = aCameraRotation * (input / std::sqrt(s));
        Vector3 up = aUp;
        if (!MoxVector::OrthoNormalize(up, move)) {
            // The camera looks straight along up: read the stick in the screen's plane instead, so that
            // pushing up still goes where the top of the screen is.
            move = aCameraRotation * Vector3(aInput.x, aInput.y, 0.0f);
            // The failed first attempt may have changed the working copy, so the second starts
            // again from the character's own up.
            up = aUp;
            MoxVector::OrthoNormalize(up, move);
        }
    }
    const bool slow = s < kWalkThreshold || aSlowKey;
    float factor = slow ? 0.5f : 1.0f;
    if (aWalkByDefault) factor = slow ? 1.0f : 0.5f;
    return move * factor;
}

void CharacterMovementSystem::InputStep(CharacterNode& aNode) {
    MoxUserControlThirdPerson& control = *aNode.CharacterControl;
    control.state.crouch = control.canCrouch && platform::Input::GetKey(platform::KeyCode::C);
    control.state.jump = control.canJump && platform::Input::GetButton("Jump");

    platform::Vector2 input(platform::Input::GetAxisRaw("Horizontal"),
                            platform::Input::GetAxisRaw("Vertical"));
    if (_touchStick && _touchStick->IsTouched()) input = _touchStick->Direction();

    // Without a rig the identity rotation applies, so pushing the stick up means world +z.
    const platform::Quaternion camera =
        cameraFollower ? cameraFollower->transform()->rotation() : platform::IdentityRotation();
    const Vector3 up = aNode.CharacterPuppet->transform()->up();
    control.state.move = MoveRequest(input, camera, up, platform::Input::GetKey(platform::KeyCode::LeftShift),
                                     control.walkByDefault);
}

}  // namespace quarrow
