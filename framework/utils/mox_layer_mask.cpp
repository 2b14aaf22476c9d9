/*
 * Converts between layer masks and lists of layer names, and tests layers against a mask. Nothing
 * is stored here: the names come from platform::Layers on each call.
 */
#include "framework/utils/mox_layer_mask.h"

#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace moxwork::utils {

bool MoxLayerMask::IsInLayerMask(const platform::GameObject* aObject, int aMask) {
    return aObject && IsInLayerMask(aObject->layer(), aMask);
}

std::vector<std::string> MoxLayerMask::MaskToNames(int aMask) {
    const platform::LayerMask mask(aMask);
    std::vector<std::string> names;
    for (int i = 0; i < platform::Layers::kCount; ++i) {
        if (!mask.Contains(i)) continue;
        // A set bit whose layer has no name is dropped, so the mask cannot always be rebuilt from
        // the names.
        const std::string& n = platform::Layers::Name(i);
        if (!n.empty()) names.push_back(n);
    }
    return names;
}

int MoxLayerMask::NamesToMask(const std::vector<std::string>& aNames) {
    // An unknown name gives layer -1, which With leaves out.
    platform::LayerMask mask;
    // With gives back a new mask, so each result is assigned before the next name.
    for (const std::string& n : aNames)
        mask = mask.With(platform::Layers::NameToLayer(n));
    return mask.value;
}

}  // namespace moxwork::utils
