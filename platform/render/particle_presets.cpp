/*
 * Describes four one-shot effects as lists of ParticleSettings and turns them into objects with
 * particle systems. Each builder starts its parts from Burst, overrides what differs, fills the
 * caller's array and returns how many entries it wrote. Parts picks the builder, and both Duration
 * and Create go through it, so a change in a builder reaches both. Entry 0 becomes the root, so
 * its duration has to cover the other parts. Parts of one effect also need different seeds,
 * because Create derives the final seeds from them.
 */
#include "platform/render/particle_presets.h"

#include "platform/core/game_object.h"
#include "platform/mesh/hex_color.h"
#include "platform/render/particle_system.h"

namespace platform::particle_presets {
namespace {

using mesh::HexColor;

// Palette of the effects.
constexpr Color kEndGrain = HexColor(0xE3B778);
constexpr Color kBark = HexColor(0x8B5A2B);
constexpr Color kLeaf2 = HexColor(0x6DBE54);
constexpr Color kSparkle = HexColor(0xFFF3B0);
constexpr Color kDust = HexColor(0xE6DFCF);
constexpr Color kBuildDust = HexColor(0xF2EDE2);
constexpr Color kGold = HexColor(0xFFC93C);
constexpr Color kGreen = HexColor(0x4CC34A);
constexpr Color kBlue = HexColor(0x3D8BFF);
constexpr Color kRed = HexColor(0xFA5C5C);

// Effects burst once and end; the last 30 % of a life shrinks the particle away.
ParticleSettings Burst(float aDuration, int aCount) {
    ParticleSettings s;
    s.duration = aDuration;
    s.looping = false;
    // The cap equals the burst, so there is no headroom: a builder that adds a second burst or a
    // rate has to raise maxParticles too.
    s.maxParticles = aCount;
    s.AddBurst(0.0f, aCount);
    // At 85 % of its life a particle is at half size. Builders that want another curve assign a
    // whole new one over this.
    s.sizeOverLife = ParticleCurve::ShrinkAtEnd(0.7f);
    return s;
}

int ChopChips(std::span<Part, kMaxParts> aOut) {
    ParticleSettings chips = Burst(0.9f, 8);
    chips.renderMode = ParticleRenderMode::Chip;
    chips.blend = BlendMode::Opaque;
    // These are factors of startSize, so changing startSize scales the whole box and keeps its
    // proportions.
    chips.chipSize = {1.0f, 0.43f, 0.71f};  // 0.07 x 0.03 x 0.05
    chips.startSize = 0.07f;
    chips.SetColors({kEndGrain, kBark});
    chips.startSpeed = {3.0f, 5.0f};
    chips.shape = ParticleShape::Cone;
    chips.angle = 35.0f;
    chips.radius = 0.05f;
    chips.angularVelocity = {360.0f, 900.0f};
    chips.startLifetime = {0.5f, 0.7f};

    ParticleSettings leaves = Burst(0.9f, 4);
    leaves.renderMode = ParticleRenderMode::Billboard;
    leaves.sprite = ParticleSprite::Rectangle;
    leaves.startSize = 0.09f;
    leaves.quadAspect = {1.0f, 0.6f};
    leaves.SetColors({kLeaf2});
    leaves.startSpeed = {1.0f, 2.0f};
    // Much weaker than the default of -9.8 that the chips keep; together with the drag it lets the
    // leaves sink slowly.
    leaves.gravity = -2.0f;
    leaves.drag = 0.8f;
    leaves.shape = ParticleShape::Cone;
    leaves.angle = 60.0f;
    leaves.radius = 0.2f;
    leaves.startRotation = {0.0f, 360.0f};
    leaves.angularVelocity = {-240.0f, 240.0f};
    leaves.startLifetime = 0.9f;
    // The default seed is 1, which the chips use; sharing it would give both parts the same seed
    // in Create as well.
    leaves.seed = 2;

    aOut[0] = {"Chips", chips};
    aOut[1] = {"Leaves", leaves};
    return 2;
}

int CoinSparkles(std::span<Part, kMaxParts> aOut) {
    ParticleSettings stars = Burst(0.4f, 6);
    stars.sprite = ParticleSprite::Star4;
    stars.startSize = 0.14f;
    stars.SetColors({kSparkle});
    stars.startSpeed = {0.8f, 1.4f};
    stars.gravity = 0.0f;
    stars.shape = ParticleShape::Cone;
    stars.angle = 25.0f;
    stars.radius = 0.25f;
    stars.startLifetime = 0.35f;
    // Emptied first because Add appends: after Burst's three keys only one slot of four is free,
    // so the second and third key below would be dropped silently.
    stars.sizeOverLife = ParticleCurve();
    // With a life of 0.35 s the star grows from nothing to full size at 0.14 s, then shrinks away.
    stars.sizeOverLife.Add(0.0f, 0.0f).Add(0.4f, 1.0f).Add(1.0f, 0.0f);

    ParticleSettings ring = Burst(0.4f, 1);
    ring.renderMode = ParticleRenderMode::Horizontal;
    ring.sprite = ParticleSprite::Ring;
    ring.startSize = 0.2f;
    // With no speed, no gravity and the default Point shape the ring stays at the centre and only
    // its size changes.
    ring.startSpeed = 0.0f;
    ring.gravity = 0.0f;
    ring.startLifetime = 0.3f;
    ring.sizeOverLife = ParticleCurve::Linear(1.0f, 4.5f);  // 0.2 -> 0.9 m
    ring.colorOverLife = ParticleGradient::Fade(0.8f, 0.0f);
    ring.seed = 2;

    aOut[0] = {"Sparkles", stars};
    aOut[1] = {"Ring", ring};
    return 2;
}

int DustPuff(std::span<Part, kMaxParts> aOut) {
    ParticleSettings dust = Burst(0.7f, 4);
    dust.sprite = ParticleSprite::SoftDisc;
    dust.startSize = 0.25f;
    dust.SetColors({kDust});
    dust.startSpeed = {0.3f, 0.8f};
    dust.gravity = 0.0f;
    dust.drag = 1.5f;
    dust.shape = ParticleShape::Sphere;
    dust.radius = 0.15f;
    dust.startLifetime = 0.6f;
    dust.sizeOverLife = ParticleCurve::Linear(1.0f, 2.4f);  // 0.25 -> 0.6 m
    // Linear growth replaces the closing shrink, so the alpha has to reach 0 instead; otherwise
    // each puff would vanish abruptly at its largest.
    dust.colorOverLife = ParticleGradient::Fade(0.6f, 0.0f);
    aOut[0] = {"Dust", dust};
    return 1;
}

int BuildPoof(std::span<Part, kMaxParts> aOut) {
    ParticleSettings puffs = Burst(1.0f, 10);
    puffs.sprite = ParticleSprite::SoftDisc;
    puffs.startSize = 0.5f;
    puffs.SetColors({kBuildDust});
    puffs.startSpeed = 2.0f;
    puffs.gravity = 0.0f;
    puffs.drag = 1.2f;
    puffs.shape = ParticleShape::Circle;
    puffs.radius = 0.4f;
    // Starts the puffs on the rim of the 0.4 m circle. As they share one speed, drag and lifetime,
    // they spread as an even ring.
    puffs.fromShell = true;
    puffs.startLifetime = 0.6f;
    puffs.sizeOverLife = ParticleCurve::Linear(1.0f, 2.6f);  // 0.5 -> 1.3 m
    puffs.colorOverLife = ParticleGradient::Fade(0.8f, 0.0f);

    ParticleSettings stars = Burst(1.0f, 8);
    stars.sprite = ParticleSprite::Star4;
    stars.startSize = 0.22f;
    stars.SetColors({kGold});
    stars.startSpeed = 1.5f;
    stars.gravity = 0.0f;
    stars.shape = ParticleShape::Cone;
    stars.angle = 15.0f;
    stars.radius = 0.6f;
    stars.startLifetime = {0.6f, 0.8f};
    stars.seed = 2;

    ParticleSettings confetti = Burst(1.0f, 12);
    confetti.sprite = ParticleSprite::Rectangle;
    confetti.startSize = 0.09f;
    confetti.quadAspect = {1.0f, 0.55f};
    // Five of the six colour slots are used; SetColors drops whatever goes beyond kMaxColors
    // without a report.
    confetti.SetColors({kGold, kGreen, kBlue, kRed, Color::White()});
    confetti.startSpeed = {4.0f, 7.0f};
    confetti.gravity = -6.0f;
    confetti.drag = 1.5f;
    confetti.shape = ParticleShape::Cone;
    confetti.angle = 35.0f;
    confetti.radius = 0.2f;
    confetti.startRotation = {0.0f, 360.0f};
    confetti.angularVelocity = {-720.0f, 720.0f};
    // The longest life equals the effect's duration, so raising it means raising the duration of
    // the root part as well.
    confetti.startLifetime = {0.8f, 1.0f};
    confetti.seed = 3;

    aOut[0] = {"Puffs", puffs};
    aOut[1] = {"Stars", stars};
    aOut[2] = {"Confetti", confetti};
    return 3;
}

}  // namespace

std::string_view Name(ParticlePreset aPreset) {
    const std::string_view name = EnumToName(aPreset);
    return name.empty() ? "Unknown" : name;
}

// Entries past the returned count are left as the caller passed them, so read only that many.
int Parts(ParticlePreset aPreset, std::span<Part, kMaxParts> aOut) {
    switch (aPreset) {
        case ParticlePreset::ChopChips:
            return ChopChips(aOut);
        case ParticlePreset::CoinSparkles:
            return CoinSparkles(aOut);
        case ParticlePreset::DustPuff:
            return DustPuff(aOut);
        case ParticlePreset::BuildPoof:
            return BuildPoof(aOut);
    }
    // Reached only by a value outside the enumeration, such as a cast integer; callers see it as
    // an effect without parts.
    return 0;
}

float Duration(ParticlePreset aPreset) {
    Part parts[kMaxParts];
    return Parts(aPreset, parts) > 0 ? parts[0].settings.duration : 0.0f;
}

// A preset without parts still yields an object, named "Unknown" and without a particle system.
GameObject* Create(ParticlePreset aPreset, Transform* aParent, uint32_t aSeed) {
    Part parts[kMaxParts];
    const int n = Parts(aPreset, parts);
    GameObject* root = GameObject::Create(Name(aPreset), aParent);
    for (int i = 0; i < n; ++i) {
        // With aSeed 1, parts seeded 1, 2 and 3 get 112648, 120567 and 128486. Large seeds wrap
        // around as unsigned numbers, which is still reproducible.
        Part& part = parts[i];
        // Distinct streams per part and per copy.
        part.settings.seed = part.settings.seed * 7919u + aSeed * 104729u;
        // The first part sits on the root itself, which keeps the preset's name, so that part's
        // own name is not used here; later parts become children.
        GameObject* holder = i == 0 ? root : GameObject::Create(part.name, root->transform());
        holder->AddComponent<ParticleSystem>()->SetSettings(part.settings);
    }
    return root;
}

}  // namespace platform::particle_presets
