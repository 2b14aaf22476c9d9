#pragma once
// InstantEffect: a pooled particle effect that plays once at a position. It lasts as long as the
// duration configured on its particle system (the root system of a multi-part effect), then its system
// (InstantEffectSystem) stops it and returns it to its pool.
//
//   { "name": "fx_pickup", "components": [
//       { "type": "MoxPoolable" }, { "type": "MoxEntity" }, { "type": "InstantEffect" },
//       { "type": "ParticleSystem", "settings": { "duration": 0.4, ... } } ], "children": [ ... ] }

#include "game/effects/pooled_instant.h"
#include "platform/core/fields.h"

namespace platform {
class ParticleSystem;
}

namespace quarrow {

class InstantEffect : public PooledInstant {
    QUARROW_TYPE(InstantEffect, PooledInstant)
public:
    // Authored for reference; the particle system's duration is what counts.
    float duration = 1.0f;

    static void DeclareFields(platform::Fields<InstantEffect>& f) {
        f.Add("duration", &InstantEffect::duration);
    }

    // Moves to aPosition (world) and, unless already playing, starts the particles.
    void Play(const platform::Vector3& aPosition);
    void Stop() override;

    platform::ParticleSystem* Particles() const;

    void Awake() override;

protected:
    const char* Sender() const override { return "[InstantEffect]"; }

private:
    platform::Ref<platform::ParticleSystem> _particles;
};

}  // namespace quarrow
