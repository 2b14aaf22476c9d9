#pragma once
// The game's reusable particle effects, built from particle systems: one object per effect with one
// system per part (the root's system lasts as long as the whole effect, so players of the effect can
// read its duration there).
//
//   ChopChips    a hit on a tree: wood chips spinning up and out, a few leaves fluttering down (0.9 s)
//   CoinSparkles picking something up: gold sparkles rising and a white ring opening on the floor (0.4 s)
//   DustPuff     soft dust clouds swelling and fading where something was struck (0.7 s)
//   BuildPoof    something built: a floor-level dust ring, rising gold stars and confetti (1.0 s)

#include <span>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/render/particle_settings.h"

namespace platform {

class GameObject;
class Transform;

enum class ParticlePreset : int { ChopChips = 0, CoinSparkles = 1, DustPuff = 2, BuildPoof = 3 };

namespace particle_presets {

inline constexpr int kMaxParts = 3;

struct Part {
    std::string_view name;
    ParticleSettings settings;
};

// The preset's name ("ChopChips", ...).
std::string_view Name(ParticlePreset aPreset);
// The parts of the preset, the root's first; returns how many were written (at most kMaxParts).
int Parts(ParticlePreset aPreset, std::span<Part, kMaxParts> aOut);
// The effect's length in seconds (the root system's duration).
float Duration(ParticlePreset aPreset);
// A new active object (named after the preset) holding the preset's systems, not yet playing.
// aSeed varies the particles between copies while keeping each copy reproducible.
GameObject* Create(ParticlePreset aPreset, Transform* aParent = nullptr, uint32_t aSeed = 1);

}  // namespace particle_presets
}  // namespace platform

QUARROW_ENUM_NAMES(platform::ParticlePreset, {platform::ParticlePreset::ChopChips, "ChopChips"},
                   {platform::ParticlePreset::CoinSparkles, "CoinSparkles"},
                   {platform::ParticlePreset::DustPuff, "DustPuff"},
                   {platform::ParticlePreset::BuildPoof, "BuildPoof"})
