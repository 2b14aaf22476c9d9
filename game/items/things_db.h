#pragma once
// ThingsDB: the database of every thing preset, authored at "Data/Things/things_database".

#include <string_view>
#include <vector>

#include "game/items/thing_preset.h"
#include "platform/core/ref.h"

namespace quarrow {

class ThingsDB : public platform::DataAsset {
    QUARROW_TYPE(ThingsDB, platform::DataAsset)
public:
    static constexpr const char* kResourcePath = "Data/Things/things_database";

    std::vector<platform::Ref<ThingPreset>> things;

    static void DeclareFields(platform::Fields<ThingsDB>& f) { f.Add("things", &ThingsDB::things); }

    // The first preset of that asset name (exact, case-sensitive), or null.
    ThingPreset* Get(std::string_view aName) const;
    // The first preset of that kind, or null.
    ThingPreset* Get(ThingKind aKind) const;
    // The preset itself if the database holds it, or null.
    ThingPreset* Get(const ThingPreset* aPreset) const;
    std::vector<ThingPreset*> GetByCategory(ThingCategory aCategory) const;
    // Appends every preset of that kind (the target is not cleared).
    void SelectThingsBy(ThingKind aKind, std::vector<ThingPreset*>& aTarget) const;
};

}  // namespace quarrow
