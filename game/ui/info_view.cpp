/*
 * Places a panel by local position and clears its busy mark before listeners hear that it has
 * hidden.
 */
#include "game/ui/info_view.h"

namespace quarrow {

void InfoView::SetPosition(const platform::Vector3& aPosition) {
    transform()->SetLocalPosition(aPosition);
}

void InfoView::OnHide() {
    IsBusy = false;
    EventHidden.Raise(Index);
}

}  // namespace quarrow
