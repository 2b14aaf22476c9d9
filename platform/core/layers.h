#pragma once
// The 32 named layers shared by physics, rendering and the layer-mask helpers.

#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer's name, or an empty string for an unnamed layer (or an index outside 0..31).
    static const std::string& Name(int aLayer);
    static void SetName(int aLayer, std::string_view aName);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view aName);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void Reset();
    // Bumped by every SetName and Reset, so that whoever applied a set of names can tell whether they
    // still hold.
    static int Version();
};

}  // namespace platform
