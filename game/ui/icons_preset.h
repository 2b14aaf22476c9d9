/*
 * Maps an icon kind to a sprite name through a list of pairs held in a data asset. The
 * DeclareFields functions expose the list and its items by field name, and Get searches the list
 * in order. The enum's names are registered at the end, outside the namespace.
 */
#pragma once
// IconsPreset: which sprite shows each kind of icon (prisoner needs and the like), authored at
// "Data/icons_preset".

#include <string>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace quarrow {

// Each kind is also listed in the name table at the end of the file, so a new one has to be added
// in both places.
enum class IconKind : int {
    PrisonerHat = 0,
    PrisonerCell = 1,
    PrisonerFood = 2,
    PrisonerRelease = 3,
    PrisonerFoodPlate = 4,
    PrisonerSick = 5,
    PrisonerFirstAid = 6,
};

class IconsPreset : public platform::DataAsset {
    QUARROW_TYPE(IconsPreset, platform::DataAsset)
public:
    static constexpr const char* kResourcePath = "Data/icons_preset";

    struct IconItem {
        // An item whose kind is never set counts as PrisonerHat and can answer a lookup for it.
        IconKind kind = IconKind::PrisonerHat;
        std::string spriteName;
        static void DeclareFields(platform::Fields<IconItem>& f) {
            f.Add("kind", &IconItem::kind);
            f.Add("spriteName", &IconItem::spriteName);
        }
    };
    std::vector<IconItem> icons;
    static void DeclareFields(platform::Fields<IconsPreset>& f) { f.Add("icons", &IconsPreset::icons); }

    // The sprite of the first item of that kind, or "<none>".
    const std::string& Get(IconKind aKind) const {
        // Static because Get returns a reference; a local string would be gone by the time the
        // caller read it.
        static const std::string none = "<none>";
        for (const IconItem& i : icons) {
            // With two PrisonerFood items, "a" then "b", the result is "a". The reference points
            // into icons, so changing that list can invalidate it.
            if (i.kind == aKind) return i.spriteName;
        }
        return none;
    }
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::IconKind, {quarrow::IconKind::PrisonerHat, "PrisonerHat"},
                   {quarrow::IconKind::PrisonerCell, "PrisonerCell"}, {quarrow::IconKind::PrisonerFood, "PrisonerFood"},
                   {quarrow::IconKind::PrisonerRelease, "PrisonerRelease"},
                   {quarrow::IconKind::PrisonerFoodPlate, "PrisonerFoodPlate"},
                   {quarrow::IconKind::PrisonerSick, "PrisonerSick"},
                   {quarrow::IconKind::PrisonerFirstAid, "PrisonerFirstAid"})
