#pragma once
// InventoryLoader: an inventory's "inventory" member of the world save: a list of { "name", "quantity" }.

#include "framework/json/mox_json_handle.h"

namespace quarrow {

class Inventory;
class ThingsDB;

class InventoryLoader {
public:
    InventoryLoader() = delete;

    // A stored quantity above this is corrupt data, not a real stack; it is clamped, so a damaged save
    // can never make the game give millions of units one by one.
    static constexpr int kMaxQuantity = 10000;

    // data["inventory"] = [ { "name": <preset>, "quantity": n }, ... ] in list order.
    static void WriteData(moxwork::json::MoxJSONHandle aData, const Inventory& aInventory);
    // Clears the inventory and gives every stored unit one at a time (so every listener sees one give per
    // unit); an empty list leaves the inventory as it is; unknown names are skipped.
    static void ReadData(moxwork::json::MoxJSONHandle aData, Inventory& aInventory);

    // The database the loader looks names up in (loaded once from its resource path).
    static ThingsDB* Database();
};

}  // namespace quarrow
