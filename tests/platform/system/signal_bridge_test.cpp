/*
 * Raises real signals in the test process and checks what they become at the next Poll. A handler
 * only leaves a signal pending; Poll then passes it to AppEvents, whose subscribers append short
 * marks to a log string, so one comparison checks both content and order. The fixture swaps the
 * stopping step for a log mark to keep the test process running. The last test uses the real stop,
 * in a forked child that reports through a pipe.
 */
#include "platform/system/signal_bridge.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/system/app_events.h"

namespace platform {
namespace {

class SignalBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEvents::Reset();
        ASSERT_TRUE(SignalBridge::Install());
        // Without this replacement, polling after SIGTSTP would stop the test runner itself.
        SignalBridge::SetSuspendAction([this] { log += "stop "; });
        AppEvents::EventPause.Subscribe(this, [this](bool aPaused) { log += aPaused ? "P1 " : "P0 "; });
        AppEvents::EventQuitRequested.Subscribe(this, [this] { log += "Q "; });
    }
    // The callbacks capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        SignalBridge::Uninstall();
        SignalBridge::SetSuspendAction(nullptr);
        AppEvents::EventPause.UnsubscribeAll(this);
        AppEvents::EventQuitRequested.UnsubscribeAll(this);
        AppEvents::Reset();
    }
    std::string log;
};

TEST_F(SignalBridgeTest, QuitSignalsBecomeOneQuitRequestAtTheNextPoll) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        log.clear();
        // A quit request stays set once made, so each signal needs a fresh state for the check
        // before Poll to mean anything.
        AppEvents::Reset();
        ASSERT_EQ(::raise(signal), 0);
        // Nothing happens inside the handler: the report waits for the main loop.
        EXPECT_EQ(log, "");
        EXPECT_FALSE(AppEvents::IsQuitRequested());
        SignalBridge::Poll();
        EXPECT_EQ(log, "Q ");
        EXPECT_TRUE(AppEvents::IsQuitRequested());
        // The first Poll used up the pending signal, so a second one must add no further "Q ".
        SignalBridge::Poll();
        EXPECT_EQ(log, "Q ");
    }
}

TEST_F(SignalBridgeTest, SignalsArrivingTogetherAreReportedOnce) {
    ::raise(SIGTERM);
    ::raise(SIGINT);
    SignalBridge::Poll();
    EXPECT_EQ(log, "Q ");
}

TEST_F(SignalBridgeTest, SuspendReportsThePauseBeforeStoppingAndContinueEndsIt) {
    ::raise(SIGTSTP);
    EXPECT_EQ(log, "");
    SignalBridge::Poll();
    // The order matters: once stopped, the process could no longer tell its listeners about the
    // pause.
    EXPECT_EQ(log, "P1 stop ");
    EXPECT_TRUE(AppEvents::IsPausedFor(PauseReason::Suspended));
    ::raise(SIGCONT);
    SignalBridge::Poll();
    EXPECT_EQ(log, "P1 stop P0 ");
    EXPECT_FALSE(AppEvents::IsPaused());
}

TEST_F(SignalBridgeTest, AContinueBeforeTheSuspendDoesNotEndIt) {
    ::raise(SIGCONT);
    ::raise(SIGTSTP);
    // Both signals are pending in the same Poll. The continue came first, so it must not cancel
    // the later suspend.
    SignalBridge::Poll();
    EXPECT_EQ(log, "P1 stop ");
    EXPECT_TRUE(AppEvents::IsPaused());
}

TEST_F(SignalBridgeTest, ContinueWithoutSuspendReportsNothing) {
    ::raise(SIGCONT);
    SignalBridge::Poll();
    EXPECT_EQ(log, "");
}

TEST_F(SignalBridgeTest, UninstallPutsBackThePreviousHandlersAndDropsPendingSignals) {
    // The fixture has already installed the bridge; removing it lets the custom handler below
    // become the previous one.
    SignalBridge::Uninstall();
    // Static storage lets the handler reach the flag without a capture, as a capturing lambda
    // cannot convert to a function pointer.
    static volatile sig_atomic_t custom = 0;
    struct sigaction mine {};
    mine.sa_handler = [](int) { custom = 1; };
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &mine, &before), 0);

    ASSERT_TRUE(SignalBridge::Install());
    // Installing twice must succeed without saving the bridge's own handler as the previous one,
    // or the last raise would not reach the custom handler.
    EXPECT_TRUE(SignalBridge::Install());
    ::raise(SIGHUP);
    EXPECT_EQ(custom, 0);
    SignalBridge::Uninstall();
    EXPECT_FALSE(SignalBridge::IsInstalled());
    // The SIGHUP raised before Uninstall was still pending, and must not surface now.
    SignalBridge::Poll();
    EXPECT_EQ(log, "");

    ::raise(SIGHUP);
    EXPECT_EQ(custom, 1);
    ::sigaction(SIGHUP, &before, nullptr);
}

// The real thing in a child process: Ctrl+Z stops it after the pause was reported, and a continue
// resumes it inside the same poll, which then reports the end of the pause.
TEST(SignalBridgeProcessTest, SuspendStopsTheProcessAfterReportingAndContinueResumesIt) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        int out = pipeFds[1];
        // The child leaves through _exit so that it never runs the parent's test cleanup. Its
        // codes tell failures apart: 2 for install, 3 for the pipe, 4 for still paused.
        AppEvents::EventPause.Subscribe([out](bool aPaused) {
            char c = aPaused ? '1' : '0';
            if (::write(out, &c, 1) != 1) ::_exit(3);
        });
        if (!SignalBridge::Install()) ::_exit(2);
        ::raise(SIGTSTP);
        // The child stops inside this call and returns from it only after the parent sends
        // SIGCONT.
        SignalBridge::Poll();
        ::_exit(AppEvents::IsPaused() ? 4 : 0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child too; without it the parent would wait for
    // an exit that cannot come yet.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    char c = 0;
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
    EXPECT_EQ(c, '1');

    ASSERT_EQ(::kill(child, SIGCONT), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The byte stays readable in the pipe after the child has exited.
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
    EXPECT_EQ(c, '0');
    ::close(pipeFds[0]);
}

}  // namespace
}  // namespace platform
