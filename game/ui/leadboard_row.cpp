/*
 * Puts one leaderboard entry into the row's widgets and fades its two arrows in and out. Each
 * arrow has a tween of its own, and both fades run through Indicator, which kills the old tween
 * before starting the next. Widget references are tested before use, so a row with parts left
 * unassigned skips those parts.
 */
#include "game//ui/leadboard_row.h"
#include "platform/core/game_object.h"

#include <cstdio>

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

void LeadboardRow::OnDestroy() {
    _tweenUpIndicator.Kill();
    _tweenDownIndicator.Kill();
}

void LeadboardRow::SetUsed(bool aUsed) {
    _isUsed = aUsed;
    // Compares with the object's real state, not the old flag, so an object switched elsewhere is
    // brought back into line.
    if (gameObject()->activeSelf() != aUsed) SetActive(aUsed);
}

void LeadboardRow::SetScroll(float aScroll) {
    // With position -120 and a scroll of 40 the row sits at y = -80.
    const platform::Vector3 p(0.0f, position + aScroll, 0.0f);
    if (transform()->localPosition() != p) transform()->SetLocalPosition(p);
}

void LeadboardRow::PlaceText(int aPlaceShown, char (&aOut)[16]) {
    std::snprintf(aOut, sizeof(aOut), "#%d", aPlaceShown);
}

void LeadboardRow::SetHighlight(bool aIsPlayer) {
    platform::Widget* w = Widget();
    if (!w) return;
    const platform::Color& c = aIsPlayer ? playerColor : normalColor;
    // Keeps the widget's present alpha, so recolouring a half-faded row does not make it opaque.
    w->SetColor(platform::Color(c.r, c.g, c.b, w->alpha()));
}

void LeadboardRow::SetData(std::string_view aName, int aPlaceShown, std::string_view aFlag, bool aIsPlayer) {
    SetHighlight(aIsPlayer);
    if (lblName) lblName->SetText(aName);
    if (lblPlace) {
        char text[16];
        PlaceText(aPlaceShown, text);
        lblPlace->SetText(text);
    }
    if (sprFlag) sprFlag->SetSprite(aFlag);
}

float LeadboardRow::Height() {
    platform::Widget* w = Widget();
    return w ? w->height : 0.0f;
}

void LeadboardRow::Indicator(platform::Sprite* aSprite, platform::Tween& aTween, bool aVisible) {
    if (!aSprite) return;
    // Must come first: a hide still running would otherwise finish later and switch off an arrow
    // that has just been shown.
    aTween.Kill();
    if (aVisible) {
        aSprite->gameObject()->SetActive(true);
        aTween = UISpriteExtension::DoAlpha(aSprite, 1.0f, 0.25f).SetEase(platform::Ease::OutSine);
        return;
    }
    platform::Ref<platform::Sprite> ref = aSprite;
    aTween =
        UISpriteExtension::DoAlpha(aSprite, 0.0f, 0.25f).SetEase(platform::Ease::OutSine).OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
}

void LeadboardRow::ShowUpIndicator(bool aVisible) {
    Indicator(sprUp.Get(), _tweenUpIndicator, aVisible);
}

void LeadboardRow::ShowDownIndicator(bool aVisible) {
    Indicator(sprDown.Get(), _tweenDownIndicator, aVisible);
}

void LeadboardRow::HideIndicators() {
    // A live fade would write its own alpha over the zeros set below.
    _tweenUpIndicator.Kill();
    _tweenDownIndicator.Kill();
    if (sprUp) {
        sprUp->SetAlpha(0.0f);
        sprUp->gameObject()->SetActive(false);
    }
    if (sprDown) {
        sprDown->SetAlpha(0.0f);
        sprDown->gameObject()->SetActive(false);
    }
}

}  // namespace quarrow
