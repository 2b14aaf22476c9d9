/*
 * Holds one process-wide table of layer names and a counter that goes up with each accepted
 * change. Both are function-local statics, so they are ready on first use, built-in names
 * included, even during static initialisation elsewhere.
 */
#include "platform/core/layers.h"

#include <array>

namespace platform {
namespace {
using NameTable = std::array<std::string, Layers::kCount>;

void SetBuiltInNames(NameTable& aNames) {
    for (auto& n : aNames)
        n.clear();
    aNames[0] = "Default";
    aNames[1] = "TransparentFX";
    aNames[2] = "Ignore Raycast";
    aNames[4] = "Water";
    aNames[5] = "UI";
}

int& VersionCounter() {
    static int version = 0;
    return version;
}

NameTable& Names() {
    static NameTable names = [] {
        NameTable n;
        SetBuiltInNames(n);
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
    ++VersionCounter();
}

int Layers::NameToLayer(std::string_view aName) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (aName.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        // Of layers sharing a name, the lowest index wins.
        if (Names()[static_cast<size_t>(i)] == aName) return i;
    }
    return -1;
}

void Layers::Reset() {
    SetBuiltInNames(Names());
    ++VersionCounter();
}

int Layers::Version() {
    return VersionCounter();
}

}  // namespace platform
