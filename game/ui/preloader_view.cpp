/*
 * Builds a ring of dots from a template and animates it by giving each dot a remaining time that
 * sets its alpha. Initialize runs on request or from the first Update; after that Update drains
 * the times and refills one dot per step. Show and Hide fade the whole widget separately, sharing
 * one tween so that a new request replaces the last.
 */
#include "game/ui/preloader_view.h"

#include <cmath>

#include "framework/utils/a.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace quarrow {

void PreloaderView::Initialize() {
    UIElement::Initialize();
    if (_isInit) return;
    // Set before the template check, so a missing template is warned about once; the list then
    // stays empty and Update has no dot to light.
    _isInit = true;
    _nextIndex = 0;
    _interval = fadeTime / 2.0f;
    if (!dotTemplate) {
        moxwork::utils::A::Warning("The spinner has no dot template.", "[PreloaderView]", this);
        return;
    }
    // A negative count cast straight to size_t would ask for an enormous reservation.
    _items.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        // With 8 dots the angles are 0, 45, 90 and so on; at 90 degrees and radius 100 the dot
        // sits at about (0, 100).
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        platform::GameObject* dot = platform::Instantiate(dotTemplate, transform());
        if (!dot) continue;
        // The template may be an inactive object kept in the view; the copies show.
        dot->SetActive(true);
        dot->transform()->SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, a));
        const float r = glm::radians(a);
        dot->transform()->SetLocalPosition(
            platform::Vector3(radius * std::cos(r), radius * std::sin(r), 0.0f));
        // The starting tail falls off by index: with fadeTime 0.25 the values are 0.25, 0.125,
        // 0.083 and so on. The same number also serves as the dot's first remaining time.
        const float alpha = fadeTime / static_cast<float>(i + 1);
        platform::Widget* w = dot->GetComponent<platform::Widget>();
        if (w) w->SetAlpha(alpha);
        _items.push_back({w, alpha});
    }
}

void PreloaderView::OnDestroy() {
    _tweenAlpha.Kill();
}

void PreloaderView::Update() {
    if (!_isInit) Initialize();
    const float dt = platform::Time::deltaTime();
    for (LoaderItem& item : _items) {
        // The 0.1 keeps a spent dot faintly visible, while a freshly lit one gets 1.1.
        if (item.sprite) item.sprite->SetAlpha(item.time / fadeTime + 0.1f);
        // With the defaults a lit dot drains from 0.25 to 0 in one second, which is also a full
        // turn of 8 steps of 0.125 seconds.
        item.time -= fadeSpeed * dt;
        if (item.time < 0.0f) item.time = 0.0f;
    }
    _interval -= dt;
    if (_interval < 0.0f && !_items.empty()) {
        _interval = fadeTime / 2.0f;
        _nextIndex -= 1;
        // Wraps by the dots actually made, since a failed copy leaves no slot. From index 0 with 8
        // dots the first step lights dot 7.
        if (_nextIndex < 0) _nextIndex = static_cast<int>(_items.size()) - 1;
        _items[static_cast<size_t>(_nextIndex)].time = fadeTime;
    }
}

void PreloaderView::Show(bool aAnimate) {
    SetActive(true);
    _tweenAlpha.Kill();
    if (!aAnimate) {
        SetAlpha(1.0f);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 1.0f, 0.25f).SetEase(platform::Ease::OutSine);
}

void PreloaderView::Hide(bool aAnimate) {
    _tweenAlpha.Kill();
    if (!aAnimate) {
        SetActive(false);
        return;
    }
    // The completion runs later, so it holds a Ref it can test instead of a bare pointer to a view
    // that may be gone.
    platform::Ref<PreloaderView> self = this;
    _tweenAlpha =
        UIWidgetExtension::DoAlpha(Widget(), 0.0f, 0.25f).SetEase(platform::Ease::InSine).OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

}  // namespace quarrow
