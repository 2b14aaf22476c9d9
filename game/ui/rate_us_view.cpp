/*
 * Builds the star row once in Awake, then turns clicks into events for its owner. A star click
 * goes to SelectStar, which relights the whole row; a click on the rate button counts the lit
 * stars at that moment and raises the number. Show subscribes the buttons and Hide unsubscribes
 * them, while PopupFrame animates the screen's main parts. The maybe-later button and the smiley
 * have tweens of their own, which OnDestroy stops along with the frame's.
 */
#include "game//ui/rate_us_view.h"
#include "platform/core/game_object.h"

#include "game/ui/ui_tween_extensions.h"
#include "platform/assets/instantiate.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void RateUsView::DeclareFields(platform::Fields<RateUsView>& f) {
    f.Add("top", &RateUsView::top);
    f.Add("popup", &RateUsView::popup);
    f.Add("background", &RateUsView::background);
    f.Add("lblTitle", &RateUsView::lblTitle);
    f.Add("lblDesc", &RateUsView::lblDesc);
    f.Add("btnRate", &RateUsView::btnRate);
    f.Add("btnMaybeLater", &RateUsView::btnMaybeLater);
    f.Add("starButtonTemplate", &RateUsView::starButtonTemplate);
    f.Add("container", &RateUsView::container);
    f.Add("interval", &RateUsView::interval);
    f.Add("sprSmile", &RateUsView::sprSmile);
    f.Add("ratingSmiles", &RateUsView::ratingSmiles);
}

void RateUsView::Awake() {
    ScreenView::Awake();
    if (!starButtonTemplate) return;
    platform::Transform* parent = container ? container->transform() : transform();
    for (int i = 0; i < kStars; ++i) {
        platform::GameObject* go = platform::Instantiate(starButtonTemplate, parent);
        if (!go) break;
        go->SetActive(true);
        // Centres five stars on the parent's origin: with an interval of 86 they stand at -172,
        // -86, 0, 86 and 172. The factor -2 is half of kStars - 1, so changing kStars means
        // changing it too.
        go->transform()->SetLocalPosition(
            Vector3(-2.0f * interval + static_cast<float>(i) * interval, 0.0f, 0.0f));
        StarButton* star = go->GetComponent<StarButton>();
        if (!star) continue;
        // The star carries its own index, so selection does not depend on its place in _stars,
        // which shifts if a copy without a StarButton is skipped.
        star->SetIndex(i);
        _stars.push_back(star);
    }
    if (sprSmile) sprSmile->gameObject()->SetActive(false);
}

void RateUsView::OnDestroy() {
    _frame.Kill();
    _tweenMaybeLater.Kill();
    _tweenSmilePosition.Kill();
    _tweenSmileScale.Kill();
    _tweenSmileAlpha.Kill();
    ScreenView::OnDestroy();
}

void RateUsView::Subscribe() {
    // A second subscription would raise each event twice for one click.
    if (_isHasHandlers) return;
    _isHasHandlers = true;
    if (btnRate) _rate = btnRate->EventClick.Subscribe([this] { EventRate.Raise(GetStarsAmount()); });
    if (btnMaybeLater) _later = btnMaybeLater->EventClick.Subscribe([this] { EventMaybeLater.Raise(); });
    _starClicks.clear();
    for (const platform::Ref<StarButton>& star : _stars) {
        // A missing star still gets an empty entry, because Unsubscribe matches _starClicks to
        // _stars by position.
        _starClicks.push_back(star ? star->EventClick.Subscribe([this](int aIndex) { SelectStar(aIndex); })
                                   : platform::Subscription{});
    }
}

void RateUsView::Unsubscribe() {
    if (!_isHasHandlers) return;
    _isHasHandlers = false;
    if (btnRate) btnRate->EventClick.Unsubscribe(_rate);
    if (btnMaybeLater) btnMaybeLater->EventClick.Unsubscribe(_later);
    for (size_t i = 0; i < _stars.size() && i < _starClicks.size(); ++i) {
        if (_stars[i]) _stars[i]->EventClick.Unsubscribe(_starClicks[i]);
    }
    _starClicks.clear();
}

RateUsView* RateUsView::Show() {
    Subscribe();
    SetActive(true);
    SetAlpha(1.0f);
    if (btnRate) {
        btnRate->SetAlpha(1.0f);
        btnRate->SetActive(true);
    }
    // The popup waits 0.25 s and takes 0.25 s, so it is fully in at 0.5 s, together with the top
    // bar's slide.
    _frame.Show(background.Get(), top.Get(), popup.Get(), ViewHeight(), {0.75f, 0.25f});
    return this;
}

// Input stops at once, but the view stays active until the exit ends, 0.1 + 0.5 = 0.6 s later,
// since the tweens still have to be seen. Calling it again during the exit starts the timing anew,
// as the frame kills its running tweens first. The callback holds a Ref because the view may be
// gone by then.
RateUsView* RateUsView::Hide() {
    Unsubscribe();
    platform::Ref<RateUsView> self = this;
    _frame.Hide(background.Get(), top.Get(), popup.Get(), ViewHeight(), 0.1f, [self] {
        if (self) self->SetActive(false);
    });
    return this;
}

void RateUsView::Reset() {
    for (const platform::Ref<StarButton>& star : _stars) {
        if (star) star->SetActivity(false);
    }
}

// Sets every star, not just the clicked one, so a lower choice also puts out the stars above it.
// Index 2 lights 0, 1 and 2 and clears 3 and 4, which GetStarsAmount then counts as 3.
void RateUsView::SelectStar(int aIndex) {
    for (const platform::Ref<StarButton>& star : _stars) {
        if (star) star->SetActivity(aIndex >= star->Index());
    }
}

int RateUsView::GetStarsAmount() const {
    int lit = 0;
    for (const platform::Ref<StarButton>& star : _stars)
        lit += star && star->IsSelected() ? 1 : 0;
    return lit;
}

void RateUsView::ShowMaybeLaterButton(bool aVisible) {
    if (!btnMaybeLater) return;
    UIButtonTrigger* b = btnMaybeLater.Get();
    // Stops a fade-out still running, whose completion would switch off a button that has just
    // been shown.
    _tweenMaybeLater.Kill();
    if (aVisible) {
        b->SetActive(true);
        _tweenMaybeLater = UIButtonTriggerExtension::DoAlpha(b, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    // The button is deactivated only after the fade, or it would vanish at once.
    platform::Ref<UIButtonTrigger> ref = b;
    _tweenMaybeLater =
        UIButtonTriggerExtension::DoAlpha(b, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
}

// Pops the smiley in over 0.25 s, then floats it from 90 to 500 over 1.5 s, and the end of the
// float starts the fade-out, 1.75 s after the call. An index outside ratingSmiles changes nothing,
// so a short list simply shows no smiley for the higher ratings.
void RateUsView::SpawnSmile(int aIndex) {
    if (!sprSmile || aIndex < 0 || aIndex >= static_cast<int>(ratingSmiles.size())) return;
    platform::Sprite* smile = sprSmile.Get();
    smile->SetSprite(ratingSmiles[static_cast<size_t>(aIndex)]);
    smile->gameObject()->SetActive(true);
    _tweenSmilePosition.Kill();
    _tweenSmileScale.Kill();
    _tweenSmileAlpha.Kill();
    _tweenSmileAlpha = UISpriteExtension::DoAlpha(smile, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutBack);
    _tweenSmileScale =
        UISpriteExtension::DoScale(smile, Vector3(0.0f), Vector3(1.0f), 0.25f).SetEase(Ease::OutBack);
    platform::Ref<RateUsView> self = this;
    _tweenSmilePosition =
        UISpriteExtension::DoPosition(smile, Vector3(0, 90, 0), Vector3(0, 500, 0), 1.5f)
            .SetDelay(0.25f)
            .SetEase(Ease::InSine)
            .OnComplete([self] {
                // Checked again because the view or the sprite may have been destroyed during the
                // float.
                if (!self || !self->sprSmile) return;
                self->_tweenSmileAlpha =
                    UISpriteExtension::DoAlpha(self->sprSmile.Get(), 1.0f, 0.0f, 0.25f).SetEase(Ease::InSine);
            });
}

// The bar's rest position depends on the view's height, so it is worked out again on a resize. The
// arguments are not needed, as ViewHeight supplies the height.
void RateUsView::UpdateVisual(platform::Vector2, float) {
    if (top) top->transform()->SetLocalPosition(PopupFrame::TopRest(ViewHeight(), top->height));
}

}  // namespace quarrow
