#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {
// Enabled listeners in the order they were enabled; plain pointers, dropped before a listener is freed.
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Forget(AudioListener* aListener) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), aListener), list.end());
}
}  // namespace

AudioListener* AudioListener::current() {
    const auto& list = Listeners();
    return list.empty() ? nullptr : list.front();
}

void AudioListener::OnEnable() {
    auto& list = Listeners();
    if (!list.empty()) {
        log::Warning("[Audio] more than one audio listener is enabled; the first one enabled is used", this);
    }
    list.push_back(this);
}

void AudioListener::OnDisable() {
    Forget(this);
}

void AudioListener::OnFreeing() {
    Forget(this);
}

}  // namespace platform
