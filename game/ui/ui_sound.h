#pragma once
// UiSound: the screens' short sounds (a button's click, a coin landing, a level's fanfare), taken from
// the pooled one-shot sounds of "Data/sounds_pool" and played where the listener is, so they sound the
// same wherever the camera looks. The settings' sound switch mutes them with everything else.
//
//   UiSound::Play(UiSound::kClick);
//
// Before the pools are loaded, or without a pool of that name, nothing plays and nothing is reported:
// a screen never waits on a sound.

#include <string_view>

namespace quarrow {

struct UiSound {
    static constexpr const char* kClick = "snd_click";
    static constexpr const char* kCoin = "snd_coin";
    static constexpr const char* kPop = "snd_pop";
    static constexpr const char* kWhoosh = "snd_whoosh";
    static constexpr const char* kLevelComplete = "snd_level_complete";
    static constexpr const char* kFail = "snd_fail";

    // Plays a sound of that pool (named after its template, "snd_click"); false when none could play.
    static bool Play(std::string_view aPoolName);
};

}  // namespace quarrow
