#include "framework/utils/mox_layer_mask.h"

#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace moxwork::utils {

bool MoxLayerMask::IsInLayerMask(const platform::GameObject* aObject, int aMask) {
    return aObject && IsInLayerMask(aObject->layer(), aMask);
}

std::vector<std::string> MoxLayerMask::MaskToNames(int aMask) {
    std::vector<std::string> names;
    for (int i = 0; i < platform::Layers::kCount; ++i) {
        if ((aMask & (1 << i)) == 0) continue;
        const std::string& n = platform::Layers::Name(i);
        if (!n.empty()) names.push_back(n);
    }
    return names;
}

int MoxLayerMask::NamesToMask(const std::vector<std::string>& aNames) {
    int mask = 0;
    for (const std::string& n : aNames) {
        int layer = platform::Layers::NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace moxwork::utils
