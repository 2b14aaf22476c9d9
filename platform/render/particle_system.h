#pragma once
// ParticleSystem: a component that emits, moves and draws particles (chips, sparkles, puffs).
//
// Emission: bursts at set times and a steady rate, for `duration` seconds (again and again when
// looping). Each particle gets its lifetime, speed, size, rotation and colour from the settings' ranges,
// then falls with gravity, slows with drag and changes size and colour over its life. Everything comes
// from the system's own seeded generator, so the same settings, seed and frame times give the same
// particles. The particle store is sized once (maxParticles); playing allocates nothing.
//
// Play, Stop and Clear act on the systems of child objects too unless asked not to, so a multi-part
// effect is one object with a system per part. Disabling a system stops it and clears its particles.
//
// Authored as { "type": "ParticleSystem", "settings": { <ParticleSettings fields> } }; keys left out
// keep their defaults.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/pcg32.h"
#include "platform/render/aabb.h"
#include "platform/render/particle_settings.h"

namespace platform {

struct Particle {
    // World or local, as the settings' space says.
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    // Radians; radians per second.
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    // The axis chips spin about.
    Vector3 spinAxis{0.0f, 1.0f, 0.0f};
    Color color = Color::White();

    float Life01() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

enum class ParticleStopMode : int {
    // No new particles; the living ones finish their lives.
    StopEmitting = 0,
    StopEmittingAndClear = 1
};

class ParticleSystem final : public Component {
    QUARROW_TYPE(ParticleSystem, Component)
public:
    // The most particles one system may hold, whatever the settings ask for.
    static constexpr int kMaxParticlesLimit = 10000;

    ParticleSystem();
    ~ParticleSystem() override;

    static void DeclareFields(Fields<ParticleSystem>& f) { f.Add("settings", &ParticleSystem::_settings); }

    const ParticleSettings& settings() const { return _settings; }
    // Takes new settings; resizes the particle store when maxParticles changed (clearing it), so do it
    // while setting up, not every frame.
    void SetSettings(const ParticleSettings& aSettings);

    // Starts from the beginning (bursts at time 0 are emitted at once unless there is a start delay).
    void Play(bool aWithChildren = true);
    void Stop(bool aWithChildren = true, ParticleStopMode aMode = ParticleStopMode::StopEmitting);
    void Clear(bool aWithChildren = true);
    // Emits that many particles now, playing or not.
    void Emit(int aCount);
    // Advances by aSeconds outside the frame loop (tests, previews).
    void Simulate(float aSeconds, bool aWithChildren = true);

    // Played and not yet finished: still emitting, or particles still alive.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // This system (and with aWithChildren its children) is playing or has particles.
    bool IsAlive(bool aWithChildren = true) const;
    int particleCount() const { return _count; }
    // Seconds into the current emission cycle.
    float time() const { return _time; }
    std::span<const Particle> particles() const { return {_particles.data(), static_cast<size_t>(_count)}; }

    // What the renderer draws for a particle.
    Vector3 ParticleWorldPosition(const Particle& aParticle) const;
    float ParticleSize(const Particle& aParticle) const;
    Color ParticleColor(const Particle& aParticle) const;
    // The box around every particle (with its size); all zero with none.
    Aabb ComputeWorldBounds() const;

    uint64_t serial() const { return _serial; }

    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    // Sizes the particle store after the settings changed behind SetSettings's back (authored fields).
    void SyncStore();
    void Step(float aSeconds);
    void StepParticles(float aSeconds);
    void EmitOne();
    void EmitDueBursts();
    Vector3 RandomDirection();
    template <class F>
    void ForEachInTree(bool aWithChildren, F&& aCall);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    int _count = 0;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _rateAccumulator = 0.0f;
    uint32_t _burstsDone = 0;
    uint32_t _playCount = 0;
    bool _playing = false;
    bool _emitting = false;
    Pcg32 _rng;
    int _renderSlot = -1;
    uint64_t _serial;
};

}  // namespace platform
