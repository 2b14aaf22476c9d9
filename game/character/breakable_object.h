#pragma once
// BreakableObject: a prop that reacts to melee hits. Each hit knocks every part away from the attacker
// (AimedPart::Hit) and, with a flashDuration above 0, tints the prop's renderers with flashColor for
// that long, so every hit is seen even when it does not change the prop's stage.

#include <vector>

#include "game/character/aimed_part.h"
#include "platform/core/math.h"

namespace platform {
class MeshRenderer;
}

namespace quarrow {

class BreakableObject : public platform::Component {
    QUARROW_TYPE(BreakableObject, platform::Component)
public:
    std::vector<platform::Ref<AimedPart>> parts;
    // Tint multiplied into every renderer of the prop during a flash (above 1 brightens).
    platform::Color flashColor{1.6f, 1.6f, 1.6f, 1.0f};
    float flashDuration = 0.0f;

    static void DeclareFields(platform::Fields<BreakableObject>& f) {
        f.Add("parts", &BreakableObject::parts);
        f.Add("flashColor", &BreakableObject::flashColor);
        f.Add("flashDuration", &BreakableObject::flashDuration);
    }

    // Knocks every part away from the attacker (its transform's position), and flashes.
    void MeleeHit(const platform::Transform* aAttacker);
    bool IsFlashing() const { return _flashLeft > 0.0f; }

    void Update() override;
    void OnDisable() override { EndFlash(); }

private:
    void EndFlash();

    struct Tinted {
        platform::Ref<platform::MeshRenderer> renderer;
        platform::Color color;
    };
    std::vector<Tinted> _tinted;
    std::vector<platform::MeshRenderer*> _scratch;
    float _flashLeft = 0.0f;
};

}  // namespace quarrow
