#pragma once
// HeroCommand: the debug console's "hero" command, for tests and for trying the level by hand.
//
//   get hero                     the hero's position and horizontal speed
//   set hero.position [7, 0, 12]  moves the hero and its body there at once, standing still
//
// The hero is the object tagged "Player". speed (metres per second, horizontal) can only be read.

#include "platform/console/console_command.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace quarrow {

class HeroCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(HeroCommand, platform::ConsoleCommand)
public:
    HeroCommand();

    platform::Vector3 position{0.0f};
    float speed = 0.0f;

    static void DeclareFields(platform::Fields<HeroCommand>& f) {
        f.Add("position", &HeroCommand::position);
        f.Add("speed", &HeroCommand::speed);
    }

    void RefreshFields() override;
    std::string ApplyField(std::string_view aField) override;
    bool IsReadOnlyField(std::string_view aField) const override { return aField == "speed"; }

    // The hero's object, or null.
    static platform::GameObject* FindHero();
    // Puts the hero at aPosition at once (body, model and camera), standing still. False without a hero.
    static bool Teleport(const platform::Vector3& aPosition);
};

}  // namespace quarrow
