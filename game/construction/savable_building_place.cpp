/*
 * Stores a build pad's switch and inventory under this object's name and puts both back on load.
 * The pad and its inventory are looked up on first need and then kept, so saving and loading do
 * not depend on Awake, which only checks the placement and warns.
 */
#include "game/construction/savable_building_place.h"

#include "framework/json/mox_json_object.h"
#include "framework/utils/a.h"
#include "game/construction/build_place.h"
#include "game/items/inventory.h"
#include "game/shell/inventory_loader.h"

namespace quarrow {

using moxwork::json::MoxJSONHandle;
using moxwork::json::MoxJSONObject;
using moxwork::utils::A;

void SavableBuildingPlace::Awake() {
    BuildPlace* place = Place();
    if (!place) {
        A::Warning(gameObject()->name() + ": no BuildPlace on this object or above it; nothing is saved.",
                   kSender, this);
    } else if (place->gameObject() == gameObject()) {
        A::Warning(gameObject()->name() +
                       ": saves its pad from the pad's own object, so the progress goes with the pad when it "
                       "completes; put it on a child with its own entity.",
                   kSender, this);
    }
}

BuildPlace* SavableBuildingPlace::Place() {
    // An empty ref is searched for again on each call, so a pad that was not found the first time
    // can still be picked up later.
    if (!_place) _place = gameObject()->GetComponentInParent<BuildPlace>();
    return _place.Get();
}

Inventory* SavableBuildingPlace::PlaceInventory() {
    if (!_inventory) {
        if (BuildPlace* place = Place()) _inventory = place->GetComponent<Inventory>();
    }
    return _inventory.Get();
}

void SavableBuildingPlace::WriteData(MoxJSONHandle aTarget) {
    BuildPlace* place = Place();
    Inventory* inventory = PlaceInventory();
    if (!place || !inventory) return;
    MoxJSONHandle data = MoxJSONObject::Create();
    data["is_active"].SetAsInt(place->IsActive() ? 1 : 0);
    InventoryLoader::WriteData(data, *inventory);
    // The object's name is the key, so two savers writing to one target need different names;
    // ReadData looks the entry up by the same name.
    aTarget[gameObject()->name()] = data;
}

void SavableBuildingPlace::ReadData(MoxJSONHandle aSource) {
    BuildPlace* place = Place();
    Inventory* inventory = PlaceInventory();
    MoxJSONHandle data = aSource[gameObject()->name()];
    if (!place || !inventory || !data || !data.AsObject()) return;
    InventoryLoader::ReadData(data, *inventory);
    const bool active = data["is_active"].AsInt() > 0;
    // The inventory is already filled here, so a completed pad gets its contents back but keeps
    // its current visibility and switch.
    if (place->IsCompleted()) return;
    place->Show(active);
    place->SetActivity(active, false);
}

}  // namespace quarrow
