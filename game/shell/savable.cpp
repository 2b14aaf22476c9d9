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

void SavableInventory::WriteData(MoxJSONHandle aTarget) {
    if (!_inventory) _inventory = GetComponent<Inventory>();
    if (!_inventory) return;
    MoxJSONHandle data = MoxJSONObject::Create();
    InventoryLoader::WriteData(data, *_inventory);
    aTarget[gameObject()->name()] = data;
}

void SavableInventory::ReadData(MoxJSONHandle aSource) {
    if (!_inventory) _inventory = GetComponent<Inventory>();
    MoxJSONHandle data = aSource[gameObject()->name()];
    if (!_inventory || !data || !data.AsObject()) return;
    InventoryLoader::ReadData(data, *_inventory);
}

}  // namespace quarrow
