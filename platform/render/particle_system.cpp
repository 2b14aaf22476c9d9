/*
 * Runs the life of an effect's particles in a store of set size whose first _count slots are the
 * living ones. Play resets the emission clock and reseeds the generator; each Step then moves and
 * retires the living particles before it advances the clock, which turns the rate and the due
 * bursts into calls to Emit. Emit goes through EmitOne, which draws the starting values and places
 * the particle in local or world space. The position, size, colour and bounds queries only read
 * that state.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {
constexpr float kTwoPi = 6.2831853071795864f;
}  // namespace

ParticleSystem::ParticleSystem() : _serial(RenderRegistry::NextSerial()) {
    _particles.resize(static_cast<size_t>(_settings.maxParticles));
    _rng.Seed(_settings.seed, 0);
}

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Current().particleSystems.Remove(this);
}

void ParticleSystem::OnEnable() {
    SyncStore();
    RenderRegistry::Current().particleSystems.Add(this);
    // Plays this system alone: a child system has its own OnEnable and playOnAwake, and playing
    // the whole tree from here could restart one that has already begun.
    if (_settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Current().particleSystems.Remove(this);
    _playing = false;
    _emitting = false;
    _count = 0;
}

void ParticleSystem::SetSettings(const ParticleSettings& aSettings) {
    _settings = aSettings;
    SyncStore();
}

void ParticleSystem::SyncStore() {
    // Authored data sets the fields directly (no SetSettings), so the store follows maxParticles here.
    _settings.maxParticles = std::clamp(_settings.maxParticles, 0, kMaxParticlesLimit);
    if (static_cast<int>(_particles.size()) != _settings.maxParticles) {
        // A new size replaces the whole store, so the living particles are lost and spans taken
        // earlier from particles() no longer hold.
        _particles.assign(static_cast<size_t>(_settings.maxParticles), Particle{});
        _count = 0;
    }
    _count = std::min(_count, _settings.maxParticles);
}

void ParticleSystem::Awake() {
    SyncStore();
}

template <class F>
void ParticleSystem::ForEachInTree(bool aWithChildren, F&& aCall) {
    aCall(*this);
    if (!aWithChildren || !transform()) return;
    // The lambda receives itself as aSelf because it has no name to recurse by. It goes down
    // through children without a system too, so a system below a plain grouping object is still
    // found.
    auto walk = [&aCall](auto& aSelf, Transform* aParent) -> void {
        for (int i = 0; i < aParent->childCount(); ++i) {
            Transform* child = aParent->GetChild(i);
            if (ParticleSystem* s = child->gameObject()->GetComponent<ParticleSystem>()) aCall(*s);
            aSelf(aSelf, child);
        }
    };
    walk(walk, transform());
}

void ParticleSystem::Play(bool aWithChildren) {
    ForEachInTree(aWithChildren, [](ParticleSystem& s) {
        s.SyncStore();
        // The play count goes into the seeding, so a replay is seeded differently from the run
        // before it, while the same sequence of plays stays repeatable. Particles still alive from
        // an earlier run are kept.
        s._rng.Seed(s._settings.seed, s._playCount++);
        s._playing = true;
        s._emitting = true;
        s._time = 0.0f;
        s._rateAccumulator = 0.0f;
        s._burstsDone = 0;
        s._delayLeft = std::max(0.0f, s._settings.startDelay);
        if (s._delayLeft <= 0.0f) s.EmitDueBursts();
    });
}

void ParticleSystem::Stop(bool aWithChildren, ParticleStopMode aMode) {
    ForEachInTree(aWithChildren, [aMode](ParticleSystem& s) {
        s._emitting = false;
        if (aMode == ParticleStopMode::StopEmittingAndClear) s._count = 0;
        // With StopEmitting and particles left, _playing stays true until Step sees the last one
        // die.
        if (s._count == 0) s._playing = false;
    });
}

void ParticleSystem::Clear(bool aWithChildren) {
    ForEachInTree(aWithChildren, [](ParticleSystem& s) {
        s._count = 0;
        if (!s._emitting) s._playing = false;
    });
}

void ParticleSystem::Emit(int aCount) {
    SyncStore();
    for (int i = 0; i < aCount; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float aSeconds, bool aWithChildren) {
    ForEachInTree(aWithChildren, [aSeconds](ParticleSystem& s) { s.Step(aSeconds); });
}

bool ParticleSystem::IsAlive(bool aWithChildren) const {
    bool alive = false;
    const_cast<ParticleSystem*>(this)->ForEachInTree(
        aWithChildren, [&alive](ParticleSystem& s) { alive = alive || s._playing || s._count > 0; });
    return alive;
}

void ParticleSystem::Update() {
    Step(_settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Step(float aSeconds) {
    const float dt = std::max(0.0f, aSeconds);
    // Living particles move before new ones are emitted, so a newborn keeps age 0 and its spawn
    // position until the next step.
    StepParticles(dt);
    if (_emitting) {
        float left = dt;
        if (_delayLeft > 0.0f) {
            if (left < _delayLeft) {
                _delayLeft -= left;
                left = 0.0f;
            } else {
                // Only the time beyond the delay enters the cycle: with 0.05 s of delay left and a
                // step of 0.2 s, emission advances by 0.15 s.
                left -= _delayLeft;
                _delayLeft = 0.0f;
                EmitDueBursts();
            }
        }
        const float duration = std::max(0.0f, _settings.duration);
        // Each pass covers the time up to the end of the cycle or of the step, so a long step can
        // span several cycles. With duration 1, _time 0.9 and a step of 0.3, the first pass takes
        // 0.1 and wraps, and the second leaves _time at 0.2.
        while (_emitting && _delayLeft <= 0.0f) {
            const float toEnd = duration - _time;
            const float step = std::min(left, toEnd);
            // Sets the exact duration at the end of a cycle, since a rounded sum could fall just
            // short of it and miss the wrap below.
            _time = step >= toEnd ? duration : _time + step;
            left -= step;
            _rateAccumulator += _settings.rateOverTime * step;
            if (_rateAccumulator >= 1.0f) {
                const int n = static_cast<int>(_rateAccumulator);
                // The fraction is carried over, so low rates still emit: 10 per second over 0.25 s
                // gives 2.5, which emits 2 and keeps 0.5.
                _rateAccumulator -= static_cast<float>(n);
                Emit(n);
            }
            // Must run before the wrap clears _burstsDone, or a burst timed exactly at the
            // duration would be lost.
            EmitDueBursts();
            if (_time < duration) break;  // the frame's time is used up inside the cycle
            if (!_settings.looping) {
                _emitting = false;
                break;
            }
            _time = 0.0f;
            _burstsDone = 0;
            // With no duration each pass uses up no time, so left would not shrink and the loop
            // would not end.
            if (duration <= 0.0f) break;  // a looping system of no length emits its t = 0 bursts once a frame
            EmitDueBursts();
            if (left <= 0.0f) break;
        }
    }
    if (!_emitting && _count == 0) _playing = false;
}

void ParticleSystem::EmitDueBursts() {
    for (int i = 0; i < _settings.bursts.size(); ++i) {
        const uint32_t bit = 1u << i;
        const ParticleBurst& b = _settings.bursts[i];
        // The bit for each burst index keeps it from firing again on later steps of the same
        // cycle, as its time stays in the past.
        if (!(_burstsDone & bit) && b.time <= _time) {
            _burstsDone |= bit;
            Emit(b.count);
        }
    }
}

void ParticleSystem::StepParticles(float aSeconds) {
    if (_count == 0) return;
    Vector3 gravity(0.0f, _settings.gravity, 0.0f);
    if (_settings.space == ParticleSpace::Local && transform()) {
        // Gravity is given along the world's y axis, so for local particles it is turned into the
        // object's space; otherwise a tilted object would tilt the fall.
        gravity = transform()->InverseTransformDirection(gravity);
    }
    // Clamped at 0 so that strong drag over a long step stops a particle instead of reversing it:
    // drag 2 over 0.1 s keeps 0.8 of the velocity, over 1 s none.
    const float damping = std::max(0.0f, 1.0f - _settings.drag * aSeconds);
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += aSeconds;
        if (p.age >= p.lifetime) {
            // The last living particle fills the hole and i stays put, so the moved one is still
            // stepped this time. Particle order is therefore not stable.
            p = _particles[static_cast<size_t>(--_count)];
            continue;
        }
        p.velocity += gravity * aSeconds;
        p.velocity *= damping;
        p.position += p.velocity * aSeconds;
        p.rotation += p.angularVelocity * aSeconds;
        ++i;
    }
}

Vector3 ParticleSystem::RandomDirection() {
    // Uniform on the sphere: z uniform in -1..1, angle uniform.
    const float z = _rng.Value() * 2.0f - 1.0f;
    const float a = _rng.Value() * kTwoPi;
    // The radius of the sphere's slice at height z, for example 0.866 at z = 0.5. The max keeps
    // rounding from passing a negative number to the square root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Does nothing when the store is full. The slot may hold a dead particle's data, so every field is
// written. The draws come in a fixed order, and adding or moving one changes the particles a given
// seed produces.
void ParticleSystem::EmitOne() {
    if (_count >= _settings.maxParticles || _count >= static_cast<int>(_particles.size())) return;
    Particle& p = _particles[static_cast<size_t>(_count++)];
    const ParticleSettings& s = _settings;
    p.age = 0.0f;
    p.lifetime = std::max(1e-4f, s.startLifetime.Lerp(_rng.Value()));
    const float speed = s.startSpeed.Lerp(_rng.Value());
    p.size = s.startSize.Lerp(_rng.Value());
    p.rotation = glm::radians(s.startRotation.Lerp(_rng.Value()));
    p.angularVelocity = glm::radians(s.angularVelocity.Lerp(_rng.Value()));
    const float pick = _rng.Value();
    const int colors = s.startColors.size();
    if (colors == 0) {
        p.color = Color::White();
    } else if (s.blendStartColors && colors >= 2) {
        p.color = Color::Lerp(s.startColors[0], s.startColors[1], pick);
    } else {
        // Picks one colour with equal chance: with 3 colours a pick of 0.5 gives index 1. The min
        // keeps a pick of 1 inside the list.
        p.color = s.startColors[std::min(colors - 1, static_cast<int>(pick * static_cast<float>(colors)))];
    }

    Vector3 position(0.0f);
    Vector3 direction(0.0f, 1.0f, 0.0f);
    switch (s.shape) {
        case ParticleShape::Point:
            direction = RandomDirection();
            break;
        case ParticleShape::Sphere: {
            direction = RandomDirection();
            // The cube root spreads particles evenly through the volume: a draw of 0.125 gives
            // half the radius, which encloses an eighth of the sphere.
            const float r = s.fromShell ? s.radius : s.radius * std::cbrt(_rng.Value());
            position = direction * r;
            break;
        }
        case ParticleShape::Cone: {
            const float a = _rng.Value() * kTwoPi;
            // The square root does the same for a disc's area: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the disc.
            const float r = s.fromShell ? s.radius : s.radius * std::sqrt(_rng.Value());
            position = {std::cos(a) * r, 0.0f, std::sin(a) * r};
            // Uniform over the cone's solid angle.
            const float cosMax = std::cos(glm::radians(std::clamp(s.angle, 0.0f, 180.0f)));
            // The cosine of the tilt from +y, uniform between cosMax and 1. An angle of 60 gives
            // 0.5 to 1, 0 sends everything straight up and 180 covers the whole sphere.
            const float c = 1.0f - _rng.Value() * (1.0f - cosMax);
            const float sn = std::sqrt(std::max(0.0f, 1.0f - c * c));
            const float phi = _rng.Value() * kTwoPi;
            direction = {sn * std::cos(phi), c, sn * std::sin(phi)};
            break;
        }
        case ParticleShape::Circle: {
            const float a = _rng.Value() * kTwoPi;
            const float r = s.fromShell ? s.radius : s.radius * std::sqrt(_rng.Value());
            direction = {std::cos(a), 0.0f, std::sin(a)};
            position = direction * r;
            break;
        }
    }
    // Turns the shape about its own origin, before the object's transform applies.
    if (s.shapeRotation != Vector3(0.0f)) {
        const Quaternion q = EulerToRotation(s.shapeRotation);
        position = q * position;
        direction = q * direction;
    }
    if (s.space == ParticleSpace::World && transform()) {
        // World particles take the object's transform once, at birth, so they stay behind when it
        // moves; local ones get it in ParticleWorldPosition.
        position = transform()->TransformPoint(position);
        direction = transform()->TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    p.spinAxis = RandomDirection();
}

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& aParticle) const {
    if (_settings.space == ParticleSpace::Local && transform())
        return transform()->TransformPoint(aParticle.position);
    return aParticle.position;
}

float ParticleSystem::ParticleSize(const Particle& aParticle) const {
    return aParticle.size * _settings.sizeOverLife.Evaluate(aParticle.Life01());
}

Color ParticleSystem::ParticleColor(const Particle& aParticle) const {
    return aParticle.color * _settings.colorOverLife.Evaluate(aParticle.Life01());
}

Aabb ParticleSystem::ComputeWorldBounds() const {
    if (_count == 0) return {};
    const float shape = std::max({_settings.quadAspect.x, _settings.quadAspect.y, _settings.chipSize.x,
                                  _settings.chipSize.y, _settings.chipSize.z, 1.0f});
    Aabb box;
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const Vector3 w = ParticleWorldPosition(p);
        // Reaches out by the full size times the largest shape factor: size 0.2 with factor 1.5
        // gives 0.3 each way.
        const Vector3 half(std::fabs(p.size) * shape);
        const Aabb one{w - half, w + half};
        if (i == 0) {
            // The first box replaces the default one, which would otherwise pull the world origin
            // into the bounds.
            box = one;
        } else {
            box.Encapsulate(one.min);
            box.Encapsulate(one.max);
        }
    }
    return box;
}

}  // namespace platform
