#include "game/ui/in_game_view.h"

#include "platform/core/game_object.h"

namespace quarrow {

void InGameView::Awake() {
    // The counters wait until a screen asks for them; the layout follows.
    if (cashBar) cashBar->SetActive(false);
    if (levelProgress) levelProgress->SetActive(false);
    ScreenView::Awake();
}

void InGameView::UpdateVisual(platform::Vector2, float) {
    if (!top) return;
    top->transform()->SetLocalPosition(
        platform::Vector3(0.0f, ViewHeight() * 0.5f - top->height * 0.5f + 10.0f, 0.0f));
}

}  // namespace quarrow
