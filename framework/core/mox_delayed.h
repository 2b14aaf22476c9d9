#pragma once
// MoxDelayed: calls a function after a delay in seconds of scaled game time.
//
//   MoxDelayed::Call(0.25f, [this] { ShowLobby(); });
//   auto handle = MoxDelayed::Call(2.0f, &Fire, 3);   // with stored arguments
//   handle.Kill();
//
// The delayed-call scenario joins the engine's root with priority -1 on first use, so calls fire after
// every other member of the root each frame.

#include <functional>
#include <tuple>
#include <utility>

#include "framework/core/delayed_call.h"

namespace moxwork::core {

class MoxDelayedCallScenario;

class MoxDelayed {
public:
    MoxDelayed() = delete;

    static MoxDelayedCallScenario* Scenario();
    static bool IsInitialized();

    static DelayedCallHandle Call(float aDelay, std::function<void()> aProcess);
    // With one to four argument values stored for the callback.
    template <class F, class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 4) static DelayedCallHandle
        Call(float aDelay, F aProcess, Args... aArgs) {
        return Call(aDelay, std::function<void()>([aProcess = std::move(aProcess),
                                                   args = std::make_tuple(std::move(aArgs)...)]() mutable {
                        std::apply(aProcess, args);
                    }));
    }

    // Forgets the scenario (the engine's Shutdown calls this).
    static void Forget();
};

}  // namespace moxwork::core
