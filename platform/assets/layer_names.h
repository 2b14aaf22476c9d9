#pragma once
// LayerNames: the names an asset folder gives the physics and render layers, so that scenes, prefabs
// and masks name layers ("Walls", "Characters", ["Ground", "Walls"]) instead of numbers.
//
//   { "type": "LayerNames",
//     "layers": [ { "index": 8, "name": "Ground" }, { "index": 9, "name": "Walls" } ] }
//
// The folder's "Data/layers" asset, when it has one, is applied by Resources before anything else is
// read from the folder (and again whenever the names were changed by hand since), on top of the
// built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"). An entry
// that would rename a built-in layer, use an index outside 0..31, repeat a name or an index, or have
// no name is reported with the file and the entry, and left out; the others apply.

#include <string>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"

namespace platform {

class LayerNames final : public DataAsset {
    QUARROW_TYPE(LayerNames, DataAsset)
public:
    static constexpr const char* kResourcePath = "Data/layers";

    struct Entry {
        int index = -1;
        std::string name;
        static void DeclareFields(Fields<Entry>& f) {
            f.Add("index", &Entry::index);
            f.Add("name", &Entry::name);
        }
    };
    std::vector<Entry> layers;

    static void DeclareFields(Fields<LayerNames>& f) { f.Add("layers", &LayerNames::layers); }

    // The built-in names, then these; the entries that are refused are reported (aSource names the file
    // in the messages). Returns how many entries were refused.
    int Apply(const std::string& aSource) const;
};

}  // namespace platform
