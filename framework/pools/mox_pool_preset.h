#pragma once
// MoxPoolPreset: an authored list of templates to pool, with their initial counts and growth rules.

#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"

namespace moxwork::pools {

class MoxPoolPreset : public platform::DataAsset {
    QUARROW_TYPE(MoxPoolPreset, platform::DataAsset)
public:
    struct Item {
        // What the pool instantiates; its name is the pool's name.
        platform::Template template_;
        int initialSize = 0;
        bool isGrow = false;
        bool isLimitCapacity = false;
        // Cap on the instances the pool ever creates, initial ones included.
        int maxCapacity = 0;
        bool isOpened = false;

        static void DeclareFields(platform::Fields<Item>& f) {
            f.Add("template", &Item::template_);
            f.Add("initialSize", &Item::initialSize);
            f.Add("isGrow", &Item::isGrow);
            f.Add("isLimitCapacity", &Item::isLimitCapacity);
            f.Add("maxCapacity", &Item::maxCapacity);
            f.Add("isOpened", &Item::isOpened);
        }
    };

    std::vector<Item> items;

    static void DeclareFields(platform::Fields<MoxPoolPreset>& f) { f.Add("items", &MoxPoolPreset::items); }
};

}  // namespace moxwork::pools
