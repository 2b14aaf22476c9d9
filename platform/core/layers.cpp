#include "platform/core/layers.h"

#include <array>

namespace platform {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

const std::string& Layers::Name(int aLayer) {
    static const std::string empty;
    if (aLayer < 0 || aLayer >= kCount) return empty;
    return Names()[static_cast<size_t>(aLayer)];
}

void Layers::SetName(int aLayer, std::string_view aName) {
    if (aLayer < 0 || aLayer >= kCount) return;
    Names()[static_cast<size_t>(aLayer)] = aName;
}

int Layers::NameToLayer(std::string_view aName) {
    if (aName.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (Names()[static_cast<size_t>(i)] == aName) return i;
    }
    return -1;
}

void Layers::Reset() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

}  // namespace platform
