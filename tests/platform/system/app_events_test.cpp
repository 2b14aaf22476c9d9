/*
 * Feeds pause, focus and quit reports to state shared by the whole process and checks which events
 * come out, in which order. The fixture's handlers append short codes to one string, so a test
 * compares a whole sequence at once. Pause reasons act as a set: an event is raised when the first
 * reason starts and when the last one ends, and lost focus is one of them. Quitting is the
 * exception, as it raises a pause on top of another. State and subscriptions outlive a test, so
 * each one starts and ends with a reset.
 */
#include "platform/system/app_events.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Records every report as a letter sequence: P1/P0 pause, F1/F0 focus, Q quit.
class AppEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEvents::Reset();
        // Keyed by the fixture, so TearDown can drop these handlers and any others a test adds
        // under the same key.
        AppEvents::EventPause.Subscribe(this, [this](bool aPaused) { log += aPaused ? "P1 " : "P0 "; });
        AppEvents::EventFocus.Subscribe(this, [this](bool aFocused) { log += aFocused ? "F1 " : "F0 "; });
        AppEvents::EventQuitRequested.Subscribe(this, [this] { log += "Q "; });
    }
    void TearDown() override {
        // The handlers capture this fixture, which is destroyed after the test; a later report
        // would call into freed memory.
        AppEvents::EventPause.UnsubscribeAll(this);
        AppEvents::EventFocus.UnsubscribeAll(this);
        AppEvents::EventQuitRequested.UnsubscribeAll(this);
        AppEvents::Reset();
    }
    std::string log;
};

TEST_F(AppEventsTest, StartsFocusedRunningAndNotQuitting) {
    EXPECT_TRUE(AppEvents::IsFocused());
    EXPECT_FALSE(AppEvents::IsPaused());
    EXPECT_FALSE(AppEvents::IsQuitRequested());
}

TEST_F(AppEventsTest, FocusLossPausesAndRegainResumes) {
    AppEvents::ReportFocus(false);
    EXPECT_TRUE(AppEvents::IsPausedFor(PauseReason::FocusLost));
    AppEvents::ReportFocus(false);
    AppEvents::ReportFocus(true);
    AppEvents::ReportFocus(true);
    // Focus is reported before the pause or resume it causes, and repeating a report adds nothing.
    EXPECT_EQ(log, "F0 P1 F1 P0 ");
}

TEST_F(AppEventsTest, OverlappingReasonsPauseOnceAndResumeWhenTheLastEnds) {
    AppEvents::ReportPause(PauseReason::Minimised, true);
    AppEvents::ReportFocus(false);
    AppEvents::ReportPause(PauseReason::Suspended, true);
    AppEvents::ReportPause(PauseReason::Minimised, false);
    AppEvents::ReportFocus(true);
    EXPECT_TRUE(AppEvents::IsPaused());
    AppEvents::ReportPause(PauseReason::Suspended, false);
    EXPECT_FALSE(AppEvents::IsPaused());
    // Minimised gives P1. F0 and Suspended join without a new pause, and ending Minimised and
    // regaining focus still leave Suspended, so P0 waits for that one to end.
    EXPECT_EQ(log, "P1 F0 F1 P0 ");
}

TEST_F(AppEventsTest, ShuttingDownPausesEvenWhenAlreadyPaused) {
    AppEvents::RequestQuit();
    EXPECT_FALSE(AppEvents::IsPaused()) << "a quit request alone pauses nothing";
    AppEvents::ReportPause(PauseReason::Quitting, true);
    EXPECT_EQ(log, "Q P1 ");

    // Unfocused for a while (the game may have gone on), then quitting: one more pause, so one more save.
    AppEvents::Reset();
    // Reset concerns the app state; the string belongs to the fixture and is emptied separately.
    log.clear();
    AppEvents::ReportFocus(false);
    AppEvents::ReportPause(PauseReason::Quitting, true);
    // A repeated Quitting report raises nothing, so the second P1 stays the last.
    AppEvents::ReportPause(PauseReason::Quitting, true);
    EXPECT_TRUE(AppEvents::IsPausedFor(PauseReason::Quitting));
    EXPECT_EQ(log, "F0 P1 P1 ");
}

TEST_F(AppEventsTest, AfterPauseFollowsEveryPauseOnceItsHandlersHaveRun) {
    Subscription after =
        AppEvents::EventAfterPause.Subscribe([this](bool aPaused) { log += aPaused ? "A1 " : "A0 "; });
    // Subscribed later than the after-pause handler, still called before it.
    Subscription late = AppEvents::EventPause.Subscribe([this](bool) { log += "late "; });
    AppEvents::ReportPause(PauseReason::Minimised, true);
    // A second reason, and the end of the first one, change nothing overall, so neither pause nor
    // after-pause is raised for them.
    AppEvents::ReportPause(PauseReason::Suspended, true);
    AppEvents::ReportPause(PauseReason::Minimised, false);
    AppEvents::ReportPause(PauseReason::Suspended, false);
    EXPECT_EQ(log, "P1 late A1 P0 late A0 ");
    // These two were subscribed without the fixture as key, so TearDown would not remove them, and
    // they must go by handle.
    AppEvents::EventAfterPause.Unsubscribe(after);
    AppEvents::EventPause.Unsubscribe(late);
}

TEST_F(AppEventsTest, EndingAReasonThatNeverStartedRaisesNothing) {
    AppEvents::ReportPause(PauseReason::Suspended, false);
    AppEvents::ReportPause(PauseReason::Minimised, false);
    EXPECT_EQ(log, "");
}

TEST_F(AppEventsTest, EveryQuitRequestIsReportedAndTheFlagStays) {
    AppEvents::RequestQuit();
    AppEvents::RequestQuit();
    EXPECT_TRUE(AppEvents::IsQuitRequested());
    EXPECT_EQ(log, "Q Q ");
    AppEvents::Reset();
    EXPECT_FALSE(AppEvents::IsQuitRequested());
}

TEST_F(AppEventsTest, HandlersSeeTheNewStateAndMayReportAgain) {
    bool pausedSeen = false;
    AppEvents::EventPause.Subscribe(this, [&](bool aPaused) {
        // Without this return the nested resume would run the handler again and overwrite
        // pausedSeen with false.
        if (!aPaused) return;
        pausedSeen = AppEvents::IsPaused();
        // A subscriber that ends the pause from inside its handler: the nested report is delivered too.
        AppEvents::ReportPause(PauseReason::Minimised, false);
    });
    AppEvents::ReportPause(PauseReason::Minimised, true);
    EXPECT_TRUE(pausedSeen);
    EXPECT_FALSE(AppEvents::IsPaused());
    EXPECT_EQ(log, "P1 P0 ");
}

}  // namespace
}  // namespace platform
