/*
 * Scrolls a long list with a small pool of rows. Pointer events only record the pointer and the
 * pressed state; Step, run each frame, turns them into a drag, a glide or a spring back, lets a
 * travel override the scroll, and lays the rows out last so that they use the final value. Callers
 * set the data callbacks first, then call UpdateContent for the heights and bounds, then ToPlace.
 * A travel ends in FinishTravel, which hands the player's look to the pooled row and reports
 * completion.
 */
#include "game/ui/leadboard_list.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/a.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void LeadboardList::DeclareFields(platform::Fields<LeadboardList>& f) {
    f.Add("container", &LeadboardList::container);
    f.Add("itemTemplate", &LeadboardList::itemTemplate);
    f.Add("rowHeight", &LeadboardList::rowHeight);
    f.Add("padding", &LeadboardList::padding);
    f.Add("currentRow", &LeadboardList::currentRow);
    f.Add("curve", &LeadboardList::curve);
    f.Add("scrollDuration", &LeadboardList::scrollDuration);
}

void LeadboardList::Awake() {
    UIElement::Awake();
    if (platform::Widget* w = Widget()) w->raycastTarget = true;
    if (currentRow) currentRow->SetUsed(false);
}

void LeadboardList::OnDestroy() {
    _tweenCurrentScale.Kill();
}

LeadboardList* LeadboardList::OnCompleteAnimation(std::function<void()> aCallback) {
    _completeCallback.Set(std::move(aCallback));
    return this;
}

LeadboardList* LeadboardList::UpdateContent() {
    _moveFromIndex = -1;
    _moveToIndex = -1;
    const int n = OnQuantity ? std::max(0, OnQuantity()) : 0;
    _visibleHeight = container ? container->height : (Widget() ? Widget()->height : 0.0f);
    _listHeight = rowHeight * static_cast<float>(n);
    // The best row (the last index) at the top edge, the first row at the bottom edge.
    _scrollTopBound = _visibleHeight * 0.5f - rowHeight * 0.5f - rowHeight * static_cast<float>(n - 2);
    // Scrolling towards the best row makes the scroll more negative, so the top bound is the
    // smaller number. With rows of 140, a visible height of 1000 and 1000 rows, the top bound is
    // -139290 and this one is -290, where row 0 (content height -140) sits at -430, half a row
    // above the bottom edge.
    _scrollBottomBound = -_visibleHeight * 0.5f + rowHeight * 1.5f;
    _scrollY = _scrollBottomBound;
    // A list that fits is centred and both bounds meet there: 3 rows lie at -140, 0 and 140,
    // giving a scroll of 0.
    if (_visibleHeight >= _listHeight) {
        _scrollY = -rowHeight * static_cast<float>(n - 3) * 0.5f;
        _scrollTopBound = _scrollBottomBound = _scrollY;
    }
    _velocity = 0.0f;
    return this;
}

LeadboardList* LeadboardList::SetPlace(int aIndex) {
    _scrollY = -rowHeight * static_cast<float>(aIndex - 1);
    return this;
}

LeadboardList* LeadboardList::ToPlace(int aFrom, int aTo) {
    _moveFromIndex = aFrom;
    _moveToIndex = aTo;
    SetPlace(aFrom);
    _velocity = 0.0f;
    if (LeadboardRow* row = currentRow.Get()) {
        row->SetUsed(true);
        row->HideIndicators();
        row->transform()->SetLocalScale(Vector3(1.0f));
        row->transform()->SetLocalPosition(Vector3(0.0f));
        _tweenCurrentScale.Kill();
        _tweenCurrentScale = UIWidgetExtension::DoScale(row->Widget(), Vector3(1.25f), 0.25f)
                                 .SetDelay(0.25f)
                                 .SetEase(Ease::OutBack);
        if (aFrom < aTo) {
            row->ShowUpIndicator(true);
        } else {
            row->ShowDownIndicator(true);
        }
    }
    _isScrollTo = true;
    _travelEnding = false;
    _startScrollY = _scrollY;
    _endScrollY = -rowHeight * static_cast<float>(aTo - 1);
    _scrollTime = 0.0f;
    return this;
}

// Drag distances are added straight to the scroll, so the pointer has to be in UI units; without a
// UI root the screen position is used as it is.
float LeadboardList::PointerY(const platform::PointerEvent& aEvent) const {
    const platform::UIRoot* root = gameObject()->GetComponentInParent<platform::UIRoot>();
    return root ? root->ScreenToUi(aEvent.position).y : aEvent.position.y;
}

void LeadboardList::OnPointerPress(const platform::PointerEvent& aEvent) {
    _isPressed = true;
    _isReleased = false;
    _pointerY = PointerY(aEvent);
}

void LeadboardList::OnPointerDrag(const platform::PointerEvent& aEvent) {
    _pointerY = PointerY(aEvent);
}

void LeadboardList::OnPointerRelease(const platform::PointerEvent& aEvent) {
    _pointerY = PointerY(aEvent);
    _isPressed = false;
    _isReleased = true;
}

int LeadboardList::UsedRows() const {
    int n = 0;
    for (const platform::Ref<LeadboardRow>& r : _rows)
        n += r && r->IsUsed() ? 1 : 0;
    return n;
}

LeadboardRow* LeadboardList::RowAt(int aIndex) const {
    for (const platform::Ref<LeadboardRow>& r : _rows) {
        if (r && r->IsUsed() && r->index == aIndex) return r.Get();
    }
    return nullptr;
}

LeadboardRow* LeadboardList::TakeRow() {
    for (const platform::Ref<LeadboardRow>& r : _rows) {
        if (r && !r->IsUsed()) return r.Get();
    }
    if (!itemTemplate) return nullptr;
    platform::Transform* parent = container ? container->transform() : transform();
    platform::GameObject* go = platform::Instantiate(itemTemplate, parent);
    LeadboardRow* row = go ? go->GetComponent<LeadboardRow>() : nullptr;
    if (!row) {
        moxwork::utils::A::Warning("The leaderboard's row template has no LeadboardRow.", "[LeadboardList]",
                                   this);
        if (go) platform::Destroy(go);
        // Dropping the template keeps the warning to one and stops a new instance from being made
        // and destroyed every frame.
        itemTemplate = platform::Template();
        return nullptr;
    }
    row->SetUsed(false);
    _rows.push_back(row);
    return row;
}

void LeadboardList::Release() {
    for (const platform::Ref<LeadboardRow>& r : _rows) {
        if (!r || !r->IsUsed() || r->time == _frame) continue;
        r->SetUsed(false);
        if (OnReleaseData) OnReleaseData(r->index);
    }
}

void LeadboardList::UpdateScroll() {
    // The new number makes every row's stamp stale. Rows stamped again below survive Release; with
    // no data none is stamped, so all of them go.
    ++_frame;
    const int n = OnQuantity ? OnQuantity() : 0;
    const float reach = _visibleHeight * 0.5f + rowHeight * 0.5f + padding;
    if (n > 0 && rowHeight > 0.0f) {
        // lo and hi are a rounded-out guess that wanted() then trims. With rows of 140, a visible
        // height of 1000 and padding of 130, reach is 700; centred on row 500 (scroll -69860) this
        // gives 495 to 505, and wanted() drops both ends, as they lie exactly 700 away, leaving
        // nine rows.
        const int lo = std::max(0, static_cast<int>(std::floor((-reach - _scrollY) / rowHeight + 1.0f)));
        const int hi = std::min(n - 1, static_cast<int>(std::ceil((reach - _scrollY) / rowHeight + 1.0f)));
        // Rows still wanted keep their place; the others are let go before any new row is taken, so a
        // jump across the list reuses the rows it leaves.
        auto wanted = [&](int aIndex) {
            return std::fabs(rowHeight * static_cast<float>(aIndex - 1) + _scrollY) < reach;
        };
        for (int i = lo; i <= hi; ++i) {
            if (!wanted(i)) continue;
            if (LeadboardRow* shown = RowAt(i)) shown->time = _frame;
        }
        Release();
        for (int i = lo; i <= hi; ++i) {
            if (!wanted(i) || RowAt(i)) continue;
            LeadboardRow* row = TakeRow();
            if (!row) break;
            row->SetUsed(true);
            row->index = i;
            row->time = _frame;
            row->position = rowHeight * static_cast<float>(i - 1);
            // Data is asked for only when a row enters, so a row already shown keeps its old text.
            // Indices rise towards the best place while the shown number falls: place 845 of 1000
            // reads 155.
            if (OnRequestData) {
                const Row& data = OnRequestData(i);
                row->SetData(data.name, n - data.place, data.flag, data.isPlayer);
            }
            // Both ends of a travel are laid out unseen while the separate travelling row stands
            // for the player; FinishTravel makes them visible again.
            row->SetAlpha(i == _moveFromIndex || i == _moveToIndex ? 0.0f : 1.0f);
        }
    } else {
        Release();
    }
    for (const platform::Ref<LeadboardRow>& r : _rows) {
        if (r && r->IsUsed()) r->SetScroll(_scrollY);
    }
}

void LeadboardList::FinishTravel() {
    LeadboardRow* travelling = currentRow.Get();
    // The target row may have been laid out with other data, so it copies what the travelling row
    // shows. It is null when that index is not laid out, and then only the clean-up below happens.
    if (LeadboardRow* target = RowAt(_moveToIndex)) {
        if (travelling) {
            if (target->lblName && travelling->lblName) target->lblName->SetText(travelling->lblName->text);
            if (target->lblPlace && travelling->lblPlace)
                target->lblPlace->SetText(travelling->lblPlace->text);
            if (target->sprFlag && travelling->sprFlag)
                target->sprFlag->SetSprite(travelling->sprFlag->spriteName);
        }
        target->SetHighlight(true);
        target->SetAlpha(1.0f);
    }
    if (travelling) travelling->SetUsed(false);
    if (LeadboardRow* from = RowAt(_moveFromIndex)) from->SetAlpha(1.0f);
    // Cleared before the callback runs, so that a callback starting another travel does not have
    // its indices wiped.
    _moveFromIndex = -1;
    _moveToIndex = -1;
    _travelEnding = false;
    _completeCallback.Invoke();
}

void LeadboardList::Update() {
    Step(platform::Time::deltaTime());
}

void LeadboardList::Step(float aDeltaTime) {
    const double now = platform::Time::unscaledTime();
    const bool taller = _listHeight > _visibleHeight;
    if (_isPressed && !_isDrag) {
        _y1 = _y2 = _scrollY;
        _t1 = _t2 = now;
        _isDrag = true;
        // Keeps the content under the finger from the first frame: pressing at 200 with the scroll
        // at -1000 gives 1200, so moving to 260 scrolls to -940.
        _dragOffset = _pointerY - _scrollY;
    }
    if (!_isPressed && _isDrag) {
        _isDrag = false;
        // The flick speed is measured from the older of two samples, which spreads it over more
        // than the last frame. The check below avoids dividing by a zero time.
        const double dt = (now - _t2) * ACCEL_FACTOR;
        _velocity = dt > 1e-6 ? static_cast<float>((_scrollY - _y2) / dt) : 0.0f;
    }
    if (_isDrag && taller) {
        const float before = _scrollY;
        _scrollY = _pointerY - _dragOffset;
        if (now - _t2 > 0.01) {
            _t2 = _t1;
            _t1 = now;
            _y2 = _y1;
            _y1 = before;
        }
    } else if (std::fabs(_velocity) > 1e-5f) {
        _scrollY += _velocity * aDeltaTime;
        // Applied per call, not per second: a speed of 1000 falls to the 0.1 cut-off after 88
        // frames.
        _velocity *= DECAY_FACTOR;
        if (std::fabs(_velocity) <= 0.1f) _velocity = 0.0f;
    }
    if (_isScrollTo) {
        _scrollTime += aDeltaTime;
        const float t = scrollDuration > 0.0f ? std::min(1.0f, _scrollTime / scrollDuration) : 1.0f;
        const float f = EvaluateOrLinear(curve, t);
        // Overwrites whatever the drag or glide did above, so the list cannot be pulled away
        // during a travel.
        _scrollY = _startScrollY + (_endScrollY - _startScrollY) * f;
        if (LeadboardRow* row = currentRow.Get(); row && row->lblPlace) {
            const int n = OnQuantity ? OnQuantity() : 0;
            // The number follows the same eased fraction as the scroll: halfway from 845 to 875 is
            // 860, shown as 140 of 1000.
            const float place =
                static_cast<float>(_moveFromIndex) + static_cast<float>(_moveToIndex - _moveFromIndex) * f;
            char text[16];
            LeadboardRow::PlaceText(n - static_cast<int>(std::lround(place)), text);
            row->lblPlace->SetText(text);
        }
        if (_scrollTime >= scrollDuration && !_travelEnding) {
            // Holds off the spring back until the player's row has shrunk and FinishTravel has
            // run. Centring a row near either end puts the scroll past its bound, so the spring
            // would otherwise slide the target away from under the travelling row.
            _travelEnding = true;
            _isScrollTo = false;
            // Lands exactly on the target even if the curve does not end at 1.
            _scrollY = _endScrollY;
            if (LeadboardRow* row = currentRow.Get()) {
                row->ShowUpIndicator(false);
                row->ShowDownIndicator(false);
                _tweenCurrentScale.Kill();
                platform::Ref<LeadboardList> self = this;
                _tweenCurrentScale = UIWidgetExtension::DoScale(row->Widget(), Vector3(1.0f), 0.25f)
                                         .SetEase(Ease::OutBack)
                                         .OnComplete([self] {
                                             if (self) self->FinishTravel();
                                         });
            } else {
                FinishTravel();
            }
        }
    } else if (!_isDrag && _isReleased && taller && !_travelEnding) {
        // Closes a share of the remaining gap each frame, about 7% at 60 frames a second. The cap
        // at 1 keeps a long frame from overshooting the bound.
        const float f = std::min(1.0f, aDeltaTime * 4.0f);
        if (_scrollY < _scrollTopBound) _scrollY += (_scrollTopBound - _scrollY) * f;
        if (_scrollY > _scrollBottomBound) _scrollY += (_scrollBottomBound - _scrollY) * f;
    }
    UpdateScroll();
}

}  // namespace quarrow
