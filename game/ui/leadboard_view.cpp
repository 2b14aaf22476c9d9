/*
 * Runs the popup's opening and closing animations, passes clicks on the next button to EventNext,
 * and picks flag sprites by language or at random. Show subscribes to the button, brings in the
 * background and then the popup, and leaves the next button off until ShowNextButton asks for it.
 * Hide reverses this and switches the object off when the background has faded. Each animated
 * property keeps its tween in a member, which is killed before it is replaced.
 */
#include "game//ui/leadboard_view.h"
#include "platform/core/game_object.h"

#include "framework/utils/mox_random.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/enum_names.h"
#include "platform/system/app_info.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void LeadboardView::DeclareFields(platform::Fields<LeadboardView>& f) {
    f.Add("center", &LeadboardView::center);
    f.Add("popup", &LeadboardView::popup);
    f.Add("fade", &LeadboardView::fade);
    f.Add("list", &LeadboardView::list);
    f.Add("availableFlags", &LeadboardView::availableFlags);
    f.Add("btnNext", &LeadboardView::btnNext);
    f.Add("names", &LeadboardView::names);
}

void LeadboardView::OnDestroy() {
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    _tweenNext.Kill();
    ScreenView::OnDestroy();
}

void LeadboardView::Subscribe() {
    // Without this guard a second Show with no Hide between would subscribe twice, and one click
    // would raise EventNext twice.
    if (_isHasHandlers) return;
    _isHasHandlers = true;
    if (btnNext) _next = btnNext->EventClick.Subscribe([this] { EventNext.Raise(); });
}

void LeadboardView::Unsubscribe() {
    if (!_isHasHandlers) return;
    _isHasHandlers = false;
    if (btnNext) btnNext->EventClick.Unsubscribe(_next);
}

LeadboardView* LeadboardView::Show() {
    Subscribe();
    SetActive(true);
    SetAlpha(1.0f);
    if (btnNext) {
        _tweenNext.Kill();
        btnNext->SetAlpha(0.0f);
        btnNext->SetActive(false);
    }
    // Killing the fade tween also drops the completion that a running Hide left on it, which would
    // switch the reopened view off.
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    if (fade)
        _tweenFadeAlpha = UISpriteExtension::DoAlpha(fade.Get(), 0.0f, 0.75f, 0.25f).SetEase(Ease::OutSine);
    if (popup) {
        // The popup's tweens wait 0.25 s, so its start values are set now; otherwise it could show
        // at its old size and alpha during the wait.
        popup->SetAlpha(0.0f);
        popup->transform()->SetLocalScale(Vector3(0.5f));
        _tweenPopupAlpha =
            UIWidgetExtension::DoAlpha(popup.Get(), 0.0f, 1.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::OutSine);
        _tweenPopupScale = UIWidgetExtension::DoScale(popup.Get(), Vector3(0.5f), Vector3(1.0f), 0.25f)
                               .SetDelay(0.25f)
                               .SetEase(Ease::OutBack);
    }
    return this;
}

LeadboardView* LeadboardView::Hide() {
    // Clicks stop counting as soon as closing begins, while the button may still be on screen.
    Unsubscribe();
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    platform::Ref<LeadboardView> self = this;
    auto off = [self] {
        if (self) self->SetActive(false);
    };
    if (popup) {
        _tweenPopupAlpha = UIWidgetExtension::DoAlpha(popup.Get(), 0.0f, 0.25f).SetEase(Ease::OutSine);
        _tweenPopupScale =
            UIWidgetExtension::DoScale(popup.Get(), Vector3(0.5f), 0.25f).SetEase(Ease::InSine);
    }
    if (fade) {
        // The popup shrinks during the first 0.25 s and the background fades during the next, so
        // the view goes off after about 0.5 s. The switch-off hangs on this tween because it ends
        // last.
        _tweenFadeAlpha = UISpriteExtension::DoAlpha(fade.Get(), 0.0f, 0.25f)
                              .SetDelay(0.25f)
                              .SetEase(Ease::InSine)
                              .OnComplete(off);
    } else {
        off();
    }
    return this;
}

void LeadboardView::ShowNextButton(bool aVisible) {
    if (!btnNext) return;
    UIButtonTrigger* b = btnNext.Get();
    // Stops a pending hide from switching the button off after it has been shown again.
    _tweenNext.Kill();
    if (aVisible) {
        b->SetActive(true);
        _tweenNext = UIButtonTriggerExtension::DoAlpha(b, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    platform::Ref<UIButtonTrigger> ref = b;
    _tweenNext = UIButtonTriggerExtension::DoAlpha(b, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

std::string LeadboardView::GetRandomFlag() const {
    if (availableFlags.empty()) return std::string();
    // The upper bound is the last valid index, so 12 flags give 0 and 11. An empty list has to
    // return earlier, as its bound would be -1.
    const int i = moxwork::utils::MoxRandom::Range(0, static_cast<int>(availableFlags.size()) - 1);
    return availableFlags[static_cast<size_t>(i)].spriteName;
}

std::string LeadboardView::FlagForLanguage(std::string_view aLanguageName) const {
    if (availableFlags.empty()) return std::string();
    LanguageFlag language = LanguageFlag::English;
    // Tested before the enum lookup because a name such as "Chinese (Simplified)" is not in the
    // enum's name table, which has "ChineseSimp".
    if (aLanguageName.starts_with("Chinese")) {
        language = LanguageFlag::ChineseSimp;
    } else if (auto named = platform::EnumFromName<LanguageFlag>(aLanguageName)) {
        language = *named;
    }
    // The first entry for a language wins over later duplicates. English stands in only for a name
    // the enum does not know; a known language with no entry here takes the list's first flag.
    for (const FlagItem& item : availableFlags) {
        if (item.language == language) return item.spriteName;
    }
    return availableFlags.front().spriteName;
}

std::string LeadboardView::GetLocationFlag() const {
    return FlagForLanguage(platform::AppInfo::SystemLanguage());
}

}  // namespace quarrow
