#include "game/shell/savable.h"

#include "framework/json/mox_json_object.h"
#include "game/items/inventory.h"
#include "game/shell/inventory_loader.h"

namespace quarrow {

using moxwork::json::MoxJSONHandle;
using moxwork::json::MoxJSONObject;

void SavableInventory::Awake() {
    _inventory = GetComponent<Inventory>();
}

Inventory* SavableInventory::TargetInventory() {
    // Looked up again whenever none is known: the object may not have woken yet, or the old one is gone.
    if (!_inventory) _inventory = GetComponent<Inventory>();
    return _inventory.Get();
}

void SavableInventory::WriteData(MoxJSONHandle aTarget) {
    Inventory* inventory = TargetInventory();
    if (!inventory) return;
    MoxJSONHandle data = MoxJSONObject::Create();
    InventoryLoader::WriteData(data, *inventory);
    aTarget[gameObject()->name()] = data;
}

void SavableInventory::ReadData(MoxJSONHandle aSource) {
    Inventory* inventory = TargetInventory();
    MoxJSONHandle data = aSource[gameObject()->name()];
    if (!inventory || !data || !data.AsObject()) return;
    InventoryLoader::ReadData(data, *inventory);
}

}  // namespace quarrow
