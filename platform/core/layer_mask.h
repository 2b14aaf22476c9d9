#pragma once
// LayerMask: a set of the 32 layers, as physics casts and cameras take it. Authored as a list of layer
// names (see Layers); the bits are the same as those of the framework's integer masks.

#include <initializer_list>
#include <string_view>

namespace platform {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int aValue) : value(aValue) {}
    bool operator==(const LayerMask&) const = default;

    constexpr bool Contains(int aLayer) const {
        return aLayer >= 0 && aLayer < 32 && (static_cast<unsigned>(value) & (1u << aLayer)) != 0;
    }
    constexpr LayerMask With(int aLayer) const {
        return (aLayer >= 0 && aLayer < 32)
                   ? LayerMask(static_cast<int>(static_cast<unsigned>(value) | (1u << aLayer)))
                   : *this;
    }
    // The mask of the named layers; an unknown name is reported as an error and left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> aNames);
    static constexpr LayerMask Everything() { return LayerMask(-1); }
};

}  // namespace platform
