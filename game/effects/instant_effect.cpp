/*
 * Starts a particle effect at a given point and loads the countdown that its system runs down;
 * Stop, called by that system or by hand, raises the flag that sends the object back to its pool.
 */
#include "game/effects/instant_effect.h"

#include "framework/utils/a.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace quarrow {

using moxwork::utils::A;

platform::ParticleSystem* InstantEffect::Particles() const {
    return _particles.Get();
}

void InstantEffect::Awake() {
    PooledInstant::Awake();
    _particles = GetComponent<platform::ParticleSystem>();
    A::Assert(!_particles, "`" + gameObject()->name() + "` has no ParticleSystem: it shows nothing.",
              Sender(), this);
}

void InstantEffect::Play(const platform::Vector3& aPosition) {
    if (platform::Transform* t = _t.Get()) t->SetPosition(aPosition);
    // A repeat call during play only moves the effect: with 0.1 s left, it still ends in 0.1 s.
    if (_isPlaying) return;
    platform::ParticleSystem* particles = _particles.Get();
    // Without particles it still runs its course (none), so that it goes back to its pool.
    _duration = particles ? particles->settings().duration : 0.0f;
    if (particles) particles->Play();
    // Cleared so that a replay between Stop and the system's next pass is not returned to the pool
    // mid-play.
    _isStopped = false;
    _isPlaying = true;
}

void InstantEffect::Stop() {
    if (!_isPlaying) return;
    if (platform::ParticleSystem* particles = _particles.Get()) particles->Stop();
    _duration = 0.0f;
    _isStopped = true;
    _isPlaying = false;
}

}  // namespace quarrow
