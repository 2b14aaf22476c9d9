#pragma once
// FpsMonitor: a development overlay with the frame rate, a version line and watched values.
//
// Every frame it feeds the unscaled frame time to a smoothed counter; every updateInterval seconds it
// shows the rounded rate, clamped to 0..499, from texts made once, so that refreshing builds no text.

#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/mox_fps_counter.h"
#include "game/services/text_sink.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace quarrow {

class FpsMonitor : public platform::Component {
    QUARROW_TYPE(FpsMonitor, platform::Component)
public:
    static constexpr const char* kSender = "[FpsMonitor]";
    static constexpr const char* kPrefabPath = "UI/FpsMonitor/FpsMonitor";
    static constexpr int kMaxShown = 499;

    // Seconds between two refreshes of the number.
    float updateInterval = 0.2f;
    platform::Ref<TextSink> lblVersion;
    platform::Ref<TextSink> lblFps;

    // Instantiates the overlay and puts it under the UI root on the object named aRootName. Null, with an
    // error logged, when the overlay or the root cannot be found.
    static FpsMonitor* Create(std::string_view aRootName);

    platform::GameObject* Root() const { return _root.Get(); }
    // Stores the root and moves the overlay under it (keeping its local placement).
    void SetRoot(platform::GameObject* aRoot);

    std::string_view Version() const;
    void SetVersion(std::string_view aVersion);

    bool IsVisible() const;
    void SetVisible(bool aVisible);

    // The last number shown.
    int Fps() const { return _fps; }

    // Watched values are stored only (for a debug view to come).
    void Watch(std::string_view aKey, std::string_view aValue);
    void Unwatch(std::string_view aKey);
    const std::vector<std::string>& WatchKeys() const { return _watchKeys; }
    const std::vector<std::string>& WatchValues() const { return _watchList; }

    // "0" to "499".
    static std::string_view NumberText(int aNumber);

    static void DeclareFields(platform::Fields<FpsMonitor>& f) {
        f.Add("updateInterval", &FpsMonitor::updateInterval);
        f.Add("lblVersion", &FpsMonitor::lblVersion);
        f.Add("lblFps", &FpsMonitor::lblFps);
    }

protected:
    void Update() override;

private:
    moxwork::utils::MoxFpsCounter _counter;
    platform::Ref<platform::GameObject> _root;
    float _updateDelay = 0.0f;
    int _fps = 0;
    std::vector<std::string> _watchList;
    std::vector<std::string> _watchKeys;
};

}  // namespace quarrow
