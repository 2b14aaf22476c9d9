// Multicast events and one-shot callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "tests/support/alloc_counter.h"

using platform::Callback;
using platform::Event;

namespace {

// Logs id * 100 + value, so one number names both the receiver and the argument: id 2 receiving 6
// logs 206. The log is borrowed and must outlive the listener.
struct Listener {
    std::vector<int>* log;
    int id;
    void On(int aValue) { log->push_back(id * 100 + aValue); }
};

TEST(Event, HandlersRunInSubscriptionOrderAndStaySubscribed) {
    Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Raise(5);
    e.Raise(6);
    EXPECT_EQ(log, (std::vector<int>{105, 205, 106, 206}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(Event, MemberSubscriptionsAreRemovedByObjectAndFunction) {
    Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::On);
    // Taking away the third entry leaves a, b, so the raise logs 101, 201. Removing a's first
    // entry instead would leave b, a and log 201, 101.
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::On));  // the latest of a's two
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{101, 201}));
    e.UnsubscribeAll(&a);
    EXPECT_FALSE(e.Unsubscribe(&a, &Listener::On));
    EXPECT_EQ(e.Count(), 1);
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> log;
    // Declared before the first handler because that handler captures it by reference. It is
    // assigned further down and read when the raise runs.
    platform::Subscription second;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);                        // removed before its turn: skipped now
        e.Subscribe([&] { log.push_back("late"); });  // added during the raise: next raise only
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    platform::Subscription self;
    self = e.Subscribe([&] {
        log.push_back("self");
        e.Unsubscribe(self);  // removing oneself while running
    });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
    log.clear();
    // The first handler adds another "late" here too, but that one waits, so a single "late" is
    // logged.
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, RaisingDoesNotAllocate) {
    Event<int, float> e;
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        e.Subscribe([&sum](int aA, float) { sum += aA; });
    // Raised once before counting starts, so one-time setup is left out. Eight handlers over 1 +
    // 100 raises add up to 808.
    e.Raise(1, 0.0f);
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        e.Raise(1, 0.5f);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(sum, 808);
}

TEST(Callback, RunsOnceAndMayStoreItsSuccessor) {
    Callback<int> c;
    std::vector<int> log;
    c.Set([&](int aValue) {
        log.push_back(aValue);
        // Replaces the callback while it is running. The successor must survive the end of this
        // call: Invoke(2) runs it and logs 20, and Invoke(3) finds nothing left.
        c.Set([&](int aNext) { log.push_back(aNext * 10); });
    });
    EXPECT_TRUE(c.Invoke(1));
    EXPECT_TRUE(c.Invoke(2));
    EXPECT_FALSE(c.Invoke(3));
    EXPECT_EQ(log, (std::vector<int>{1, 20}));
}

}  // namespace
