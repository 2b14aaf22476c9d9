/*
 * Rebuilds the global layer name table from the asset's list: the table goes back to the built-in
 * names, then entries are taken in file order, so the first to claim a name or an index keeps it.
 * A refused entry is logged and counted without stopping the rest.
 */
#include "platform/assets/layer_names.h"

#include "platform/core/layers.h"
#include "platform/core/log.h"

namespace platform {

int LayerNames::Apply(const std::string& aSource) const {
    Layers::Reset();
    std::vector<bool> named(Layers::kCount, false);
    for (int i = 0; i < Layers::kCount; ++i)
        named[static_cast<size_t>(i)] = !Layers::Name(i).empty();
    int refused = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Entry& e = layers[i];
        const std::string where = aSource + ": layers[" + std::to_string(i) + "]: ";
        auto refuse = [&](const std::string& aWhy) {
            log::Error(where + aWhy + "; the entry is left out");
            ++refused;
        };
        // The range test must come first, because the last test uses the index as a subscript of
        // named.
        if (e.index < 0 || e.index >= Layers::kCount) {
            refuse("the index " + std::to_string(e.index) + " is not a layer (0..31)");
        } else if (e.name.empty()) {
            refuse("layer " + std::to_string(e.index) + " has no name");
        } else if (const int taken = Layers::NameToLayer(e.name); taken >= 0) {
            refuse("the name \"" + e.name + "\" is already layer " + std::to_string(taken));
        } else if (named[static_cast<size_t>(e.index)]) {
            refuse("layer " + std::to_string(e.index) + " is already named \"" + Layers::Name(e.index) +
                   "\"");
        } else {
            Layers::SetName(e.index, e.name);
            // After 8 "Ground", an entry 8 "Floor" is refused by this mark, and 9 "Ground" by the
            // name lookup.
            named[static_cast<size_t>(e.index)] = true;
        }
    }
    return refused;
}

}  // namespace platform
