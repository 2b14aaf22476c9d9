/*
 * Carries signals from an asynchronous handler to the main loop through three atomic flags. The
 * handler stores 1, and Poll swaps each flag back to 0 and makes the matching AppEvents call, so
 * repeated signals of one kind between two polls merge into one report. Install keeps the previous
 * handlers so that Uninstall can put them back.
 */
#include "platform/system/signal_bridge.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/system/app_events.h"

namespace platform {
namespace {

// Lock-free atomics are the only shared state a handler may touch.
std::atomic<int> gQuit{0};
std::atomic<int> gSuspend{0};
std::atomic<int> gResume{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::array<int, 5> kSignals{SIGTERM, SIGINT, SIGHUP, SIGTSTP, SIGCONT};

struct Saved {
    bool installed = false;
    std::array<struct sigaction, kSignals.size()> previous{};
};

Saved& State() {
    static Saved saved;
    return saved;
}

std::function<void()>& SuspendAction() {
    static std::function<void()> action;
    return action;
}

extern "C" void QuarrowSignalHandler(int aSignal) {
    switch (aSignal) {
        case SIGTSTP:
            gSuspend.store(1);
            break;
        case SIGCONT:
            gResume.store(1);
            break;
        default:
            gQuit.store(1);
            break;
    }
}

void StopUntilContinued() {
    // SIGTSTP is caught, so stop the way its default action would have; execution resumes here on SIGCONT.
    ::raise(SIGSTOP);
}

}  // namespace

bool SignalBridge::Install() {
    Saved& saved = State();
    // A second pass would save our own handler as the previous one, and Uninstall could then never
    // restore the original.
    if (saved.installed) return true;
    struct sigaction action {};
    action.sa_handler = QuarrowSignalHandler;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &saved.previous[i]) != 0) {
            int e = errno;
            // Puts back the handlers already replaced, so a failure leaves none of ours installed.
            for (size_t j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &saved.previous[j], nullptr);
            log::Error("SignalBridge: cannot handle signal " + std::to_string(kSignals[i]) + ": " +
                       std::strerror(e) + "; quit and suspend signals keep their default effect");
            return false;
        }
    }
    saved.installed = true;
    return true;
}

void SignalBridge::Uninstall() {
    Saved& saved = State();
    if (!saved.installed) return;
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &saved.previous[i], nullptr);
    saved.installed = false;
    gQuit.store(0);
    gSuspend.store(0);
    gResume.store(0);
}

bool SignalBridge::IsInstalled() {
    return State().installed;
}

void SignalBridge::Poll() {
    // The exchange reads and clears in one step, so a signal arriving in between is not lost.
    if (gQuit.exchange(0) != 0) AppEvents::RequestQuit();
    if (gSuspend.exchange(0) != 0) {
        // Must come before the stop, since no code of this process runs while it is stopped.
        AppEvents::ReportPause(PauseReason::Suspended, true);
        // A continue that came before this suspend is stale; only one after the stop ends the pause.
        gResume.store(0);
        if (SuspendAction()) {
            SuspendAction()();
        } else {
            StopUntilContinued();
        }
    }
    // After a real stop, SIGCONT has set the flag by now. With a custom action that causes no
    // SIGCONT, the pause lasts until a later Poll sees one.
    if (gResume.exchange(0) != 0) AppEvents::ReportPause(PauseReason::Suspended, false);
}

void SignalBridge::SetSuspendAction(std::function<void()> aAction) {
    SuspendAction() = std::move(aAction);
}

}  // namespace platform
