// The character's fields of the state dump: the hero's turn, speed, ground contact, animator and stick
// under "player", and the camera rig at the top level.

#include <nlohmann/json.hpp>

#include "framework/core/mox_engine.h"
#include "framework/utils/mox_vector.h"
#include "game/character/camera_follower.h"
#include "game/character/hero_command.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_character_third_person.h"
#include "game/character/touch_stick_controller.h"
#include "game/shell/menu.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/object_path.h"
#include "platform/core/state_report.h"
#include "platform/core/world.h"

namespace quarrow {
namespace {

using platform::Json;

Json Vector(const platform::Vector3& aV) {
    return Json::array({aV.x, aV.y, aV.z});
}

// Degrees, -180..180, positive clockwise seen from above (0 faces +z, 90 faces +x).
float Yaw(const platform::Quaternion& aRotation) {
    // Dropping the y component of the turned forward axis leaves only the heading, so pitch does
    // not affect the angle.
    const platform::Vector3 f = aRotation * platform::axes::kForward;
    return moxwork::utils::MoxVector::SignedAngle(platform::axes::kForward, platform::Vector3(f.x, 0.0f, f.z),
                                                  platform::axes::kUp);
}

// Follows the chain from controller to animation to animator, either of which may be unset; the
// result is then JSON null, not an object with empty fields.
Json Animator(const MoxCharacterThirdPerson& aController) {
    MoxCharacterAnimationMelee* animation = aController.characterAnimation.Get();
    platform::Animator* animator = animation ? animation->animator.Get() : nullptr;
    if (!animator) return nullptr;
    Json out;
    // Only layer 0 is reported, so a state playing on another layer does not show here.
    out["state"] = std::string(animator->GetCurrentAnimatorStateInfo(0).name);
    out["forward"] = animator->GetFloat("Forward");
    out["right"] = animator->GetFloat("Right");
    out["turn"] = animator->GetFloat("Turn");
    return out;
}

// Gives null when there is no menu or it has no touch stick, which a reader can tell apart from a
// stick that is present but untouched.
Json Stick() {
    Menu* menu = moxwork::core::MoxEngine::Get<Menu>();
    TouchStickController* stick = menu ? menu->GetController<TouchStickController>() : nullptr;
    if (!stick) return nullptr;
    const platform::Vector2 d = stick->Direction();
    return Json{{"touched", stick->IsTouched()}, {"direction", Json::array({d.x, d.y})}};
}

const platform::StateReport::Contributor kPlayer("character movement", [](Json& aRoot) {
    platform::GameObject* hero = HeroCommand::FindHero();
    // The hero is tested first, so without one the player entry is neither read nor created. A
    // player value that is not an object gets no fields.
    if (hero && aRoot["player"].is_object()) {
        Json& player = aRoot["player"];
        auto* controller = hero->GetComponent<MoxCharacterThirdPerson>();
        player["rotation"] = Yaw(hero->transform()->rotation());
        // Without a controller, speed and ground contact fall back to 0 and false, while the
        // animator becomes null.
        player["speed"] = controller ? controller->HorizontalSpeed() : 0.0f;
        player["grounded"] = controller ? controller->OnGround : false;
        player["animator"] = controller ? Animator(*controller) : Json(nullptr);
        player["stick"] = Stick();
    }
    CameraFollower* camera = platform::World::Current().FindObjectOfType<CameraFollower>(true);
    if (!camera) {
        // The camera key is written even when there is no rig, so its absence reads as an explicit
        // null. Returning here is harmless to the player's fields, which are already filled in.
        aRoot["camera"] = nullptr;
        return;
    }
    Json c;
    c["position"] = Vector(camera->transform()->position());
    // Pitch and yaw are the rig's own mouse angles, vertical and horizontal, not values derived
    // from its transform's rotation.
    c["pitch"] = camera->mouseY();
    c["yaw"] = camera->mouseX();
    platform::Transform* target = camera->target.Get();
    c["target"] = target ? Json(platform::PathFromSceneRoot(*target->gameObject())) : Json(nullptr);
    aRoot["camera"] = c;
});

}  // namespace
}  // namespace quarrow
