/*
 * Lets the console read and move the hero. RefreshFields copies the world's state into the
 * command's fields, and ApplyField checks a newly written position and passes it to Teleport. Both
 * look the hero up by tag on each call, so no pointer outlives a level change.
 */
#include "game/character/hero_command.h"

#include "framework/utils/mox_vector.h"
#include "game/character/camera_follower.h"
#include "game/character/mox_character_third_person.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

HeroCommand::HeroCommand()
    : ConsoleCommand("hero", "The hero: where it is (settable: moves it there) and how fast it goes") {}

platform::GameObject* HeroCommand::FindHero() {
    return platform::World::Current().FindWithTag("Player");
}

void HeroCommand::RefreshFields() {
    platform::GameObject* hero = FindHero();
    if (!hero) {
        position = platform::Vector3(0.0f);
        speed = 0.0f;
        return;
    }
    auto* body = hero->GetComponent<platform::Rigidbody>();
    position = body ? body->position() : hero->transform()->position();
    if (auto* controller = hero->GetComponent<MoxCharacterThirdPerson>()) {
        speed = controller->HorizontalSpeed();
    } else {
        const platform::Vector3 v = body ? body->velocity() : platform::Vector3(0.0f);
        speed = glm::length(platform::Vector3(v.x, 0.0f, v.z));
    }
}

std::string HeroCommand::ApplyField(std::string_view aField) {
    // An empty string means success; any other text is the error message.
    if (aField != "position") return {};
    if (!moxwork::utils::MoxVector::IsFinite(position)) return "the position must be three finite numbers";
    if (!Teleport(position)) return "there is no hero (an object tagged Player) in the level";
    return {};
}

bool HeroCommand::Teleport(const platform::Vector3& aPosition) {
    platform::GameObject* hero = FindHero();
    if (!hero) return false;
    // Only the first mover available is used: the controller, then the bare body, then the
    // transform. A bare body also has its velocity cleared, or it would drift on from the new
    // place.
    if (auto* controller = hero->GetComponent<MoxCharacterThirdPerson>()) {
        controller->Teleport(aPosition);
    } else if (auto* body = hero->GetComponent<platform::Rigidbody>()) {
        body->SetPosition(aPosition);
        body->SetVelocity(platform::Vector3(0.0f));
    } else {
        hero->transform()->SetPosition(aPosition);
    }
    if (auto* camera = platform::World::Current().FindObjectOfType<CameraFollower>(true)) {
        // The rig is reset only while it follows the hero, so a camera aimed elsewhere is not
        // disturbed.
        if (camera->target.Get() == hero->transform()) camera->ResetPosition();
    }
    return true;
}

}  // namespace quarrow
