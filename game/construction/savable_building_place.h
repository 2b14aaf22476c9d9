#pragma once
// SavableBuildingPlace: keeps a build pad's progress in the world save: "is_active" (the pad's own
// switch) and what has been paid. It lives on a child of the pad with its own entity, so that it stays
// registered, and saved, after the pad completes and leaves the engine; after a reload the pad finds its
// full price again, completes on its first frame and replays its list, so what it built is built again
// and nothing is paid twice.

#include "game/shell/savable.h"

namespace quarrow {

class BuildPlace;

class SavableBuildingPlace : public Savable {
    QUARROW_TYPE(SavableBuildingPlace, Savable)
public:
    static constexpr const char* kSender = "[SavableBuildingPlace]";

    void WriteData(moxwork::json::MoxJSONHandle aTarget) override;
    void ReadData(moxwork::json::MoxJSONHandle aSource) override;

    BuildPlace* Place();
    Inventory* PlaceInventory();

protected:
    void Awake() override;

private:
    platform::Ref<BuildPlace> _place;
    platform::Ref<Inventory> _inventory;
};

}  // namespace quarrow
