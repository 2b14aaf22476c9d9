/*
 * Stores an inventory as preset names with quantities and rebuilds it by looking those names up in
 * a shared ThingsDB. Only these two values are written, so anything else an entry holds does not
 * come back.
 */
#include "game/shell/inventory_loader.h"

#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_data.h"
#include "framework/json/mox_json_object.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/items/inventory.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"

namespace quarrow {

using namespace moxwork::json;
using moxwork::utils::A;

ThingsDB* InventoryLoader::Database() {
    static platform::Ref<ThingsDB> db;
    // Tried again on a later call if the load gave nothing, so a failure is not remembered.
    if (!db) db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
    return db.Get();
}

void InventoryLoader::WriteData(MoxJSONHandle aData, const Inventory& aInventory) {
    MoxJSONHandle list = MoxJSONArray::Create();
    for (const auto& entry : aInventory.items) {
        MoxJSONHandle item = MoxJSONObject::Create();
        item["name"] = MoxJSONData::Create(entry->preset ? entry->preset->name() : std::string());
        item["quantity"].SetAsInt(entry->quantity);
        list.Add(item);
    }
    aData["inventory"] = list;
}

void InventoryLoader::ReadData(MoxJSONHandle aData, Inventory& aInventory) {
    ThingsDB* db = Database();
    MoxJSONHandle list = aData["inventory"];
    // Comes before Clear, so a save with no list at all also leaves the current items alone.
    if (!list || list.NumChildren() == 0) return;
    aInventory.Clear();
    for (int i = 0; i < list.NumChildren(); ++i) {
        MoxJSONHandle element = list[i];
        ThingPreset* preset = db ? db->Get(element["name"].Value()) : nullptr;
        if (!preset) continue;
        int quantity = element["quantity"].AsInt();
        // For example, 12000 is cut to 10000 with a warning, while zero or a negative number
        // passes this test and then gives nothing.
        if (quantity > kMaxQuantity) {
            A::Warning(moxwork::utils::Format("Stored quantity {0} of `{1}` is out of range; {2} given.",
                                              quantity, preset->name(), kMaxQuantity),
                       "[InventoryLoader]");
            quantity = kMaxQuantity;
        }
        for (int u = 0; u < quantity; ++u)
            aInventory.Give(preset, 1, 1.0f);
    }
}

}  // namespace quarrow
