#pragma once
// A generator local to one generated mesh, seeded from the shape's own seed, so that building a rock
// never draws from (or shifts) the game's global random stream. std::mt19937 is fully specified by the
// standard, so the same seed gives the same rock on every platform; the float conversion is ours for
// the same reason (the standard distributions are not specified bit for bit).

#include <cstdint>
#include <random>

namespace platform::mesh {

class SeededRandom {
public:
    explicit SeededRandom(uint32_t aSeed) : _engine(aSeed) {}
    // Uniform on [0, 1).
    float Value() { return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f); }
    // Uniform on [aMin, aMax).
    float Range(float aMin, float aMax) { return aMin + (aMax - aMin) * Value(); }
    // Uniform on 0..aCount-1 (aCount > 0).
    uint32_t Index(uint32_t aCount) { return static_cast<uint32_t>(_engine() % aCount); }

    // Mixes a sub-seed into a seed (one generator per part of a composed shape).
    static uint32_t Mix(uint32_t aSeed, uint32_t aPart) {
        uint32_t x = aSeed ^ (aPart * 0x9E3779B9u + 0x7F4A7C15u);
        x ^= x >> 16;
        x *= 0x85EBCA6Bu;
        x ^= x >> 13;
        x *= 0xC2B2AE35u;
        x ^= x >> 16;
        return x;
    }

private:
    std::mt19937 _engine;
};

}  // namespace platform::mesh
