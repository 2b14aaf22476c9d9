/*
 * Folds layer names into one mask; NameToLayer's -1 for an unknown name makes With change nothing.
 */
#include "platform/core/layer_mask.h"

#include "platform/core/layers.h"

namespace platform {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> aNames) {
    LayerMask mask;
    for (std::string_view n : aNames)
        mask = mask.With(Layers::NameToLayer(n));
    return mask;
}

}  // namespace platform
