/*
 * Answers action calls by filling a pooled dropper and launching it from this object's position.
 * "Default" loads the dropper from the whole inventory, while "Drop" first takes the units out and
 * then puts them in the dropper's own inventory. Both need a dropper from the pool, and the
 * object's action list runs last whatever came of the drop.
 */
#include "game/items/interactive_dropper.h"

#include <charconv>

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "game/effects/take_from_pool.h"
#include "game/items/action_list.h"
#include "game/items/dropper.h"
#include "game/items/inventory.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"

namespace quarrow {

using moxwork::utils::A;

namespace {
// "name:quantity"; the quantity is 0 when missing or not a whole number.
void SplitArguments(std::string_view aArguments, std::string_view& aName, int& aQuantity) {
    const size_t colon = aArguments.find(':');
    // Without a colon the position is npos, so the whole text becomes the name and the quantity
    // stays 0.
    aName = aArguments.substr(0, colon);
    aQuantity = 0;
    if (colon == std::string_view::npos) return;
    const std::string_view number = aArguments.substr(colon + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the rest of the text: "wood:3" gives 3, but "wood:3x" stops early and
    // gives 0.
    if (error == std::errc() && end == number.data() + number.size()) aQuantity = value;
}

void Launch(Dropper& aDropper) {
    aDropper.SelectThings();
    auto* entity = aDropper.GetComponent<moxwork::core::MoxEntity>();
    // A pooled dropper may still be registered, and it must not be added twice.
    if (entity && !entity->IsAddedToEngine()) moxwork::core::MoxEngine::AddEntity(entity);
}
}  // namespace

const std::vector<std::string>& InteractiveDropper::Ports() const {
    static const std::vector<std::string> ports{"Default", "Drop"};
    return ports;
}

void InteractiveDropper::Awake() {
    InteractiveBehaviour::Awake();
    _inventory = GetComponent<Inventory>();
    if (!thingsDB) thingsDB = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
}

Dropper* InteractiveDropper::TakeDropper() const {
    Dropper* dropper = TakeFromPool<Dropper>(Dropper::kPoolName, kSender);
    if (!dropper) return nullptr;
    dropper->transform()->SetPosition(transform()->position());
    // Delay, follow target and source may be left from the dropper's last use, so they are set
    // anew each time.
    dropper->Delay = 0.0f;
    dropper->Unfollow();
    dropper->Source = gameObject();
    return dropper;
}

bool InteractiveDropper::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                                    std::string_view aArguments) {
    Inventory* inventory = _inventory.Get();
    if (aPort == "Default") {
        if (inventory && inventory->dropLoot) {
            if (Dropper* dropper = TakeDropper()) {
                dropper->CopyFrom(*inventory);
                Launch(*dropper);
            }
        }
    } else if (aPort == "Drop") {
        std::string_view name;
        int quantity = 0;
        SplitArguments(aArguments, name, quantity);
        ThingPreset* preset = thingsDB ? thingsDB->Get(name) : nullptr;
        // The Take in the next test comes last because it changes the inventory: it is reached
        // only with a known preset and a positive quantity. Asking for 3 units from an entry of 2
        // fails and leaves the 2 in place.
        if (!preset) {
            A::Warning("Can't find `" + std::string(name) + "` in the ThingsDB.", kSender, this);
        } else if (quantity > 0 && inventory && inventory->Take(preset, quantity)) {
            if (Dropper* dropper = TakeDropper()) {
                if (Inventory* loot = dropper->OwnInventory()) {
                    // Whatever the pooled dropper still held would otherwise be thrown along with
                    // the requested units.
                    loot->Clear();
                    loot->Give(preset, quantity, 1.0f);
                }
                Launch(*dropper);
            } else {
                // No dropper to throw them: the units stay where they were.
                inventory->Give(preset, quantity, 1.0f);
            }
        }
    }
    if (ActionList* list = GetComponent<ActionList>()) list->CallAction(aCaller, true);
    return true;
}

}  // namespace quarrow
