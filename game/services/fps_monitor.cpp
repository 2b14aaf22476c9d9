#include "game/services/fps_monitor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/utils/a.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/widget.h"

namespace quarrow {

using moxwork::utils::A;

namespace {

const std::array<std::string, FpsMonitor::kMaxShown + 1>& Numbers() {
    static const auto numbers = [] {
        std::array<std::string, FpsMonitor::kMaxShown + 1> texts;
        for (int i = 0; i <= FpsMonitor::kMaxShown; ++i)
            texts[static_cast<size_t>(i)] = std::to_string(i);
        return texts;
    }();
    return numbers;
}

}  // namespace

std::string_view FpsMonitor::NumberText(int aNumber) {
    return Numbers()[static_cast<size_t>(std::clamp(aNumber, 0, kMaxShown))];
}

FpsMonitor* FpsMonitor::Create(std::string_view aRootName) {
    platform::GameObject* root = platform::World::Current().Find(aRootName);
    if (!root) {
        A::Error("Can't find the UI root `" + std::string(aRootName) + "`.", kSender);
        return nullptr;
    }
    platform::GameObject* overlay = platform::Instantiate(std::string_view(kPrefabPath));
    FpsMonitor* monitor = overlay ? overlay->GetComponent<FpsMonitor>() : nullptr;
    if (!monitor) {
        A::Error(std::string("Can't create the overlay from `") + kPrefabPath + "`.", kSender);
        if (overlay) platform::Destroy(overlay);
        return nullptr;
    }
    monitor->SetRoot(root);
    return monitor;
}

void FpsMonitor::SetRoot(platform::GameObject* aRoot) {
    _root = aRoot;
    if (!aRoot) return;
    // Left and right edges both near the root's left side, bottom and top both near its top: the edges
    // cross, so the overlay's widget shrinks to a point 100 virtual pixels in from the left and 30 down
    // from the top, and the labels under it hang from that corner whatever the screen's size.
    if (auto* widget = GetComponent<platform::Widget>())
        widget->SetAnchor(aRoot->transform(), 0.0f, 100, 1.0f, -30, 0.0f, 80, 1.0f, -200);
    transform()->SetParent(aRoot->transform(), false);
}

std::string_view FpsMonitor::Version() const {
    const TextSink* label = lblVersion.Get();
    return label ? label->Text() : std::string_view();
}

void FpsMonitor::SetVersion(std::string_view aVersion) {
    if (TextSink* label = lblVersion.Get()) label->SetText(aVersion);
}

bool FpsMonitor::IsVisible() const {
    return gameObject()->activeSelf();
}

void FpsMonitor::SetVisible(bool aVisible) {
    gameObject()->SetActive(aVisible);
}

void FpsMonitor::Watch(std::string_view aKey, std::string_view aValue) {
    const auto key = std::find(_watchKeys.begin(), _watchKeys.end(), aKey);
    if (key != _watchKeys.end()) {
        _watchList[static_cast<size_t>(key - _watchKeys.begin())] = aValue;
        return;
    }
    _watchKeys.emplace_back(aKey);
    _watchList.emplace_back(aValue);
}

void FpsMonitor::Unwatch(std::string_view aKey) {
    const auto key = std::find(_watchKeys.begin(), _watchKeys.end(), aKey);
    if (key == _watchKeys.end()) return;
    // The values sit at the same positions as their keys.
    _watchList.erase(_watchList.begin() + (key - _watchKeys.begin()));
    _watchKeys.erase(key);
}

void FpsMonitor::Update() {
    const float frame = platform::Time::unscaledDeltaTime();
    _counter.Update(frame);
    _updateDelay -= frame;
    if (_updateDelay > 0.0f) return;
    const float fps = _counter.Fps();
    // Clamped before rounding (half to even), so that no rate converts out of range; a rate that is not
    // a number shows as 0.
    _fps = std::isnan(fps)
               ? 0
               : static_cast<int>(std::nearbyint(std::clamp(fps, 0.0f, static_cast<float>(kMaxShown))));
    if (TextSink* label = lblFps.Get()) label->SetText(NumberText(_fps));
    _updateDelay = updateInterval;
}

}  // namespace quarrow
