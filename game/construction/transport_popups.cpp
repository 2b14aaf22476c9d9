/*
 * Hands the values held by each popup info to its view. Every method that takes a view casts it to
 * the class it can fill and does nothing for another kind.
 */
#include "game/construction/transport_popups.h"

namespace quarrow {

// Only stores the names; they reach the view in PrepareView, so set them before it runs.
// RedrawView sends values alone.
void CargoPopupInfo::SetIcons(std::string_view aIconA, std::string_view aIconB) {
    _iconNameA = aIconA;
    _iconNameB = aIconB;
}

void CargoPopupInfo::PrepareView(InfoView& aView) {
    if (auto* view = dynamic_cast<CargoInfoView*>(&aView)) view->SetIcons(_iconNameA, _iconNameB);
}

void CargoPopupInfo::RedrawView(InfoView& aView) {
    if (auto* view = dynamic_cast<CargoInfoView*>(&aView))
        view->SetValues(_totalA, _valueA, _totalB, _valueB);
}

void CraftingPopupInfo::RedrawView(InfoView& aView) {
    if (auto* view = dynamic_cast<CraftingInfoView*>(&aView)) view->SetValues(_fillTotal, _fillValue, _value);
}

void LocomotivePopupInfo::RedrawView(InfoView& aView) {
    if (auto* view = dynamic_cast<SimpleInfoView*>(&aView)) {
        view->SetTotal(_total);
        view->SetValue(_value);
        view->SetFillTotal(_fillTotal);
        view->SetFillValue(_fillValue);
    }
}

}  // namespace quarrow
