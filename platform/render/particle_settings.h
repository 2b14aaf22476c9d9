#pragma once
// ParticleSettings: everything a particle system is authored with, as plain data.
//
// Ranges pick uniformly between min and max per particle; curves and gradients are evaluated over a
// particle's life (0 at birth, 1 at death) with straight lines between at most four keys.
//
// Every field is authored (see DeclareFields below and docs/effects.md): a range as a number or
// [min, max], a curve as [[time, value], ...], a gradient as [[time, colour], ...], bursts as
// [{ "time": 0, "count": 8 }], start colours as a list of colours, enumerations by name. The texture and
// mesh of textured or mesh particles are set in code.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/core/fields.h"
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
    bool operator==(const FloatRange&) const = default;
};

// A short list kept inside the settings, so that settings copy without allocating.
template <class T, int N>
struct InlineList {
    static constexpr int kCapacity = N;
    std::array<T, N> items{};
    int count = 0;

    constexpr InlineList() = default;
    constexpr InlineList(std::initializer_list<T> aItems) {
        for (const T& item : aItems)
            Add(item);
    }
    // False (and nothing added) when full.
    constexpr bool Add(const T& aItem) {
        if (count >= N) return false;
        items[static_cast<size_t>(count++)] = aItem;
        return true;
    }
    constexpr void Clear() { count = 0; }
    constexpr int size() const { return count; }
    constexpr bool empty() const { return count == 0; }
    constexpr T& operator[](int aIndex) { return items[static_cast<size_t>(aIndex)]; }
    constexpr const T& operator[](int aIndex) const { return items[static_cast<size_t>(aIndex)]; }
    constexpr const T* begin() const { return items.data(); }
    constexpr const T* end() const { return items.data() + count; }
    bool operator==(const InlineList& aOther) const {
        if (count != aOther.count) return false;
        for (int i = 0; i < count; ++i) {
            if (!((*this)[i] == aOther[i])) return false;
        }
        return true;
    }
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

    bool operator==(const ParticleCurve& aOther) const;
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

    bool operator==(const ParticleGradient& aOther) const;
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

    bool operator==(const ParticleBurst&) const = default;
    static void DeclareFields(Fields<ParticleBurst>& f) {
        f.Add("time", &ParticleBurst::time);
        f.Add("count", &ParticleBurst::count);
    }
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
    // None reads as white.
    InlineList<Color, kMaxColors> startColors{Color::White()};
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
    InlineList<ParticleBurst, kMaxBursts> bursts;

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

    // Everything but the texture and the mesh, which are shared and set in code.
    static void DeclareFields(Fields<ParticleSettings>& f);
};

// A range: one number (min = max) or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static std::string Name() { return "FloatRange"; }
    static bool Read(FloatRange& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const FloatRange& aValue, Json& aOut, FieldContext& aContext);
};

// Keys as [[time, value], ...]; an empty list is the constant 1.
template <>
struct FieldCodec<ParticleCurve> {
    static std::string Name() { return "ParticleCurve"; }
    static bool Read(ParticleCurve& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const ParticleCurve& aValue, Json& aOut, FieldContext& aContext);
};

// Keys as [[time, colour], ...] with colours as the Color codec reads them; an empty list is white.
template <>
struct FieldCodec<ParticleGradient> {
    static std::string Name() { return "ParticleGradient"; }
    static bool Read(ParticleGradient& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const ParticleGradient& aValue, Json& aOut, FieldContext& aContext);
};

// An array of at most N elements; a longer one keeps its first N and reports the rest.
template <class T, int N>
struct FieldCodec<InlineList<T, N>> {
    static std::string Name() { return "list<" + FieldCodec<T>::Name() + ", " + std::to_string(N) + ">"; }
    static bool Read(InlineList<T, N>& aValue, const Json& aJson, FieldContext& aContext) {
        if (!json_io::IsArray(aJson)) {
            aContext.Error("expected an array, got " + json_io::Describe(aJson));
            return false;
        }
        const size_t n = json_io::ArraySize(aJson);
        InlineList<T, N> result;
        bool ok = true;
        for (size_t i = 0; i < n && i < static_cast<size_t>(N); ++i) {
            aContext.PushIndex(i);
            T element{};
            if (!FieldCodec<T>::Read(element, json_io::ArrayAt(aJson, i), aContext)) ok = false;
            result.Add(element);
            aContext.Pop();
        }
        if (n > static_cast<size_t>(N)) {
            aContext.Error("holds at most " + std::to_string(N) + " entries; the other " +
                           std::to_string(n - static_cast<size_t>(N)) + " are left out");
            ok = false;
        }
        aValue = result;
        return ok;
    }
    static void Write(const InlineList<T, N>& aValue, Json& aOut, FieldContext& aContext) {
        json_io::SetArray(aOut);
        for (int i = 0; i < aValue.size(); ++i) {
            aContext.PushIndex(static_cast<size_t>(i));
            FieldCodec<T>::Write(aValue[i], json_io::Append(aOut), aContext);
            aContext.Pop();
        }
    }
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::ParticleShape, {platform::ParticleShape::Point, "Point"},
                   {platform::ParticleShape::Sphere, "Sphere"}, {platform::ParticleShape::Cone, "Cone"},
                   {platform::ParticleShape::Circle, "Circle"})
QUARROW_ENUM_NAMES(platform::ParticleSpace, {platform::ParticleSpace::World, "World"},
                   {platform::ParticleSpace::Local, "Local"})
QUARROW_ENUM_NAMES(platform::ParticleRenderMode, {platform::ParticleRenderMode::Billboard, "Billboard"},
                   {platform::ParticleRenderMode::Horizontal, "Horizontal"},
                   {platform::ParticleRenderMode::Chip, "Chip"}, {platform::ParticleRenderMode::Mesh, "Mesh"})
QUARROW_ENUM_NAMES(platform::ParticleSprite, {platform::ParticleSprite::SoftDisc, "SoftDisc"},
                   {platform::ParticleSprite::Disc, "Disc"}, {platform::ParticleSprite::Star4, "Star4"},
                   {platform::ParticleSprite::Rectangle, "Rectangle"},
                   {platform::ParticleSprite::Ring, "Ring"}, {platform::ParticleSprite::Texture, "Texture"})
