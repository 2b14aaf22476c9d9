#pragma once
// ParticleSettings: everything a particle system is authored with, as plain data.
//
// Ranges pick uniformly between min and max per particle; curves and gradients are evaluated over a
// particle's life (0 at birth, 1 at death) with straight lines between at most four keys.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace platform {

class RenderMesh;
class Texture;

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float aValue) : min(aValue), max(aValue) {}
    constexpr FloatRange(float aMin, float aMax) : min(aMin), max(aMax) {}
    float Lerp(float aT) const { return min + (max - min) * aT; }
};

// A multiplier over life. No keys: always 1.
struct ParticleCurve {
    static constexpr int kMaxKeys = 4;
    int count = 0;
    std::array<float, kMaxKeys> times{};
    std::array<float, kMaxKeys> values{};

    ParticleCurve& Add(float aTime, float aValue);
    float Evaluate(float aT) const;
    // 1 until aFrom, then down to 0 at the end of life ("shrink over the last 30 %": From(0.7)).
    static ParticleCurve ShrinkAtEnd(float aFrom);
    // aStart to aEnd in a straight line.
    static ParticleCurve Linear(float aStart, float aEnd);
};

// A colour multiplier (alpha included) over life. No keys: white.
struct ParticleGradient {
    static constexpr int kMaxKeys = 4;
    int count = 0;
    std::array<float, kMaxKeys> times{};
    std::array<Color, kMaxKeys> colors{};

    ParticleGradient& Add(float aTime, const Color& aColor);
    Color Evaluate(float aT) const;
    // White with alpha going from aStart to aEnd.
    static ParticleGradient Fade(float aStart, float aEnd);
};

// Where particles are born and which way they start (in the system's local frame).
enum class ParticleShape : int {
    // At the centre, any direction.
    Point = 0,
    // Inside a ball of `radius` (on its surface with `fromShell`), moving outwards.
    Sphere = 1,
    // From a disc of `radius` in the XZ plane, moving up (+Y) within `angle` degrees of the axis.
    Cone = 2,
    // On a flat ring of `radius` in the XZ plane (inside the disc unless `fromShell`), moving outwards
    // along the floor.
    Circle = 3
};

enum class ParticleSpace : int {
    // Particles stay where they were born while the system moves on.
    World = 0,
    // Particles move with the system's object.
    Local = 1
};

enum class ParticleRenderMode : int {
    // Quads facing the camera.
    Billboard = 0,
    // Quads lying flat, facing up (rings on the floor).
    Horizontal = 1,
    // Little spinning lit boxes (wood chips, splinters, stone chunks); `chipSize` gives their shape.
    Chip = 2,
    // A mesh per particle, lit like a chip.
    Mesh = 3
};

// The picture on a billboard or flat quad.
enum class ParticleSprite : int {
    // A soft round puff (dust, steam).
    SoftDisc = 0,
    // A round disc with a crisp edge.
    Disc = 1,
    // A four-pointed sparkle.
    Star4 = 2,
    // A filled rectangle (confetti, leaves).
    Rectangle = 3,
    // A thin ring.
    Ring = 4,
    // The texture given in `texture`.
    Texture = 5
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

struct ParticleSettings {
    static constexpr int kMaxBursts = 4;
    static constexpr int kMaxColors = 6;

    // Main.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startDelay = 0.0f;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{1.0f};
    // The quad's height, or the chip's scale, in metres.
    FloatRange startSize{0.1f};
    // Width and height factors of a quad (confetti 0.09 x 0.05: size 0.09, aspect (1, 0.55)).
    Vector2 quadAspect{1.0f, 1.0f};
    // A chip's box in units of its size.
    Vector3 chipSize{1.0f};
    // Degrees; spin in degrees per second.
    FloatRange startRotation{0.0f};
    FloatRange angularVelocity{0.0f};
    // Start colours: one of them at random, or (with `blendStartColors`) a random mix of the first two.
    std::array<Color, kMaxColors> startColors{Color::White()};
    int startColorCount = 1;
    bool blendStartColors = false;
    // Acceleration along world Y in m/s^2 (down is negative).
    float gravity = -9.8f;
    // Fraction of the velocity lost per second.
    float drag = 0.0f;
    int maxParticles = 64;
    ParticleSpace space = ParticleSpace::World;
    bool useUnscaledTime = false;

    // Emission.
    float rateOverTime = 0.0f;
    std::array<ParticleBurst, kMaxBursts> bursts{};
    int burstCount = 0;

    // Shape.
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.0f;
    float angle = 25.0f;
    bool fromShell = false;
    // Euler degrees turning the shape within the system.
    Vector3 shapeRotation{0.0f};

    // Over life.
    ParticleCurve sizeOverLife;
    ParticleGradient colorOverLife;

    // Rendering.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleSprite sprite = ParticleSprite::SoftDisc;
    BlendMode blend = BlendMode::Transparent;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderMesh> mesh;
    // Later systems at the same distance draw on top.
    int sortingOrder = 0;

    // The same seed plays the same particles.
    uint32_t seed = 1;

    ParticleSettings& AddBurst(float aTime, int aCount);
    ParticleSettings& SetColors(std::initializer_list<Color> aColors);
};

}  // namespace platform
