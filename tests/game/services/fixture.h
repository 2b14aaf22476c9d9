#pragma once
// A clean world, clock, scheduler and set of services per test; the asset root at the services' test
// assets (tests/data/services/assets), the data folder in a fresh temporary folder, and the log captured
// without markup.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/a.h"
#include "game/services/ad_wrapper.h"
#include "game/services/analytics_journal.h"
#include "game/services/remote_config.h"
#include "game/services/stats_wrapper.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/system/app_events.h"
#include "platform/system/data_directory.h"
#include "tests/platform/system/test_folder.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

inline constexpr const char* kTestAssets = QUARROW_TEST_DATA "/services/assets";

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(kTestAssets);
        platform::DataDirectory::SetOverride(_data.path().string());
        moxwork::utils::A::stripHtmlTags = true;
    }
    void TearDown() override {
        Clean();
        platform::Resources::SetRoot("");
        platform::DataDirectory::SetOverride("");
    }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        platform::AppEvents::Reset();
        AdWrapper::Reset();
        AdWrapper::EventReady.Clear();
        StatsWrapper::Reset();
        RemoteConfig::Reset();
        platform::Resources::UnloadAll();
        moxwork::utils::A::ResetSettings();
        AnalyticsJournal::sizeLimit = JsonLinesFile::kDefaultSizeLimit;
    }

    // A new active object carrying a T (its Awake has run).
    template <class T>
    static T* Create(const std::string& aName) {
        return platform::World::Current().CreateObject(aName)->AddComponent<T>();
    }

    // Frames of aSeconds each (0.25 s and its halves add up exactly).
    void Frames(int aCount, float aSeconds = 0.25f) {
        for (int i = 0; i < aCount; ++i)
            _app.Frame(aSeconds);
    }

    // Lines the log received at that level (any level when none is given), markup stripped.
    std::vector<std::string> Lines(platform::LogLevel aLevel) const { return _log.Texts(aLevel); }
    std::vector<std::string> Lines() const { return _log.Texts(); }
    // How the logger writes a message of aSender without markup.
    static std::string Msg(const std::string& aSender, const std::string& aText) {
        return aSender + " \xE2\x96\xBA " + aText;
    }
    bool Logged(const std::string& aText) const {
        const auto all = Lines();
        return std::find(all.begin(), all.end(), aText) != all.end();
    }
    int CountLogged(const std::string& aText) const {
        const auto all = Lines();
        return static_cast<int>(std::count(all.begin(), all.end(), aText));
    }
    void ClearLog() { _log.Clear(); }

    std::filesystem::path DataFile(const std::string& aRelative) const { return _data.path() / aRelative; }

    platform::test::TestFolder _data;
    LogCapture _log;
    platform::Application _app;
};

}  // namespace quarrow::test
