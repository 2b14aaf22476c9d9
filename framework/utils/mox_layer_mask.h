#pragma once
// Layer-mask helpers over the platform's 32 named layers.

#include <string>
#include <vector>

#include "platform/core/layer_mask.h"

namespace platform {
class GameObject;
}

namespace moxwork::utils {

struct MoxLayerMask {
    // Whether the bit of the object's layer is set in the mask (false for a null object).
    static bool IsInLayerMask(const platform::GameObject* aObject, int aMask);
    static bool IsInLayerMask(int aLayer, int aMask) { return platform::LayerMask(aMask).Contains(aLayer); }
    // The names of the set layers in bit order; unnamed layers are skipped.
    static std::vector<std::string> MaskToNames(int aMask);
    // The mask of the named layers; unknown names are ignored.
    static int NamesToMask(const std::vector<std::string>& aNames);
};

}  // namespace moxwork::utils
