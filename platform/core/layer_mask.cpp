/*
 * Builds a mask by looking each name up in the Layers table. The bits follow the names in force at
 * the call, so renaming a layer later leaves the mask unchanged.
 */
#include "platform/core/layer_mask.h"

#include <string>

#include "platform/core/layers.h"
#include "platform/core/log.h"

namespace platform {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> aNames) {
    LayerMask mask;
    for (std::string_view n : aNames) {
        const int layer = Layers::NameToLayer(n);
        if (layer < 0) {
            log::Error("LayerMask: there is no layer named \"" + std::string(n) +
                       "\"; it is left out of the mask");
            continue;
        }
        mask = mask.With(layer);
    }
    return mask;
}

}  // namespace platform
