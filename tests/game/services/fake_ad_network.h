#pragma once
// An ad network for the tests: records every call, keeps a loaded flag per format, and can fail loads.
// Failures are reported back to the channels when Deliver runs (the fixture calls it at the end of every
// frame), the way a real network answers later on the main thread.

#include <set>
#include <string>
#include <vector>

#include "game/services/ad_banner.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_wrapper.h"
#include "game/services/i_ad_network.h"
#include "platform/core/time.h"

namespace quarrow::test {

class FakeAdNetwork final : public IAdNetwork {
public:
    struct Call {
        std::string what;
        AdFormat format;
        std::string unit;
        std::string place;
        double time;
    };

    std::vector<Call> calls;
    std::set<AdFormat> loaded;
    std::string sdkKey;
    bool initialized = false;
    // Every Load is answered at once with a failure of this code.
    bool failLoads = false;
    int failCode = -5;

    void Initialize(std::string_view aSdkKey, bool) override {
        initialized = true;
        sdkKey = aSdkKey;
    }
    bool IsLoaded(AdFormat aFormat, std::string_view) const override { return loaded.count(aFormat) > 0; }
    void Load(AdFormat aFormat, std::string_view aUnit) override {
        Record("Load", aFormat, aUnit, {});
        if (failLoads) _failures.push_back(aFormat);
    }
    // Reports the failed loads made since the last call.
    void Deliver() {
        std::vector<AdFormat> now;
        now.swap(_failures);
        for (AdFormat format : now) {
            Record("Fail", format, {}, {});
            switch (format) {
                case AdFormat::Interstitial:
                    AdWrapper::Interstitial().LoadFailedHandler(failCode);
                    break;
                case AdFormat::Rewarded:
                    AdWrapper::Rewarded().LoadFailedHandler(failCode);
                    break;
                case AdFormat::Banner:
                    AdWrapper::Banner().LoadFailedHandler(failCode);
                    break;
            }
        }
    }
    void Show(AdFormat aFormat, std::string_view aUnit, std::string_view aPlace) override {
        Record("Show", aFormat, aUnit, aPlace);
    }
    void Hide(AdFormat aFormat, std::string_view aUnit) override { Record("Hide", aFormat, aUnit, {}); }
    void Destroy(AdFormat aFormat, std::string_view aUnit) override { Record("Destroy", aFormat, aUnit, {}); }

    // Times of the calls of one kind and format.
    std::vector<double> Times(const std::string& aWhat, AdFormat aFormat) const {
        std::vector<double> out;
        for (const Call& c : calls) {
            if (c.what == aWhat && c.format == aFormat) out.push_back(c.time);
        }
        return out;
    }
    int Count(const std::string& aWhat, AdFormat aFormat) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.what == aWhat && c.format == aFormat;
        return n;
    }

private:
    std::vector<AdFormat> _failures;
    void Record(const char* aWhat, AdFormat aFormat, std::string_view aUnit, std::string_view aPlace) {
        calls.push_back({aWhat, aFormat, std::string(aUnit), std::string(aPlace), platform::Time::time()});
    }
};

}  // namespace quarrow::test
