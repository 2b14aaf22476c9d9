// Animation events: raised once for every time an update passes over them, after the pose is written.
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_event_receiver.h"
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

// A component that writes down the events it is handed.
class EventEar : public platform::Component, public platform::IAnimationEventReceiver {
    QUARROW_TYPE(EventEar, platform::Component)
public:
    std::vector<std::string> heard;
    // Called with each event, after it is written down.
    std::function<void()> onEvent;
    void OnAnimationEvent(const platform::AnimationEventInfo& aEvent) override {
        heard.push_back(std::string(aEvent.name));
        if (onEvent) onEvent();
    }
};

using platform::AnimationEventInfo;
using platform::Animator;

// Records every event the animator raises as "name@layer", together with the test's own clock, so
// tests can compare both the order and the time.
class Events : public AnimationTest {
protected:
    void SetUp() override {
        // The base must run first: it cleans the world and sets the asset root from which Animate
        // loads.
        AnimationTest::SetUp();
        character = BuildCharacter("character", true);
        animator = Animate(character);
        animator->EventAnimationEvent.Subscribe([this](const AnimationEventInfo& aEvent) {
            heard.push_back(std::string(aEvent.name) + "@" + std::to_string(aEvent.layer));
            times.push_back(clock);
            last = aEvent;
        });
    }
    // Does what Run does but keeps the clock going, which the recorded times depend on.
    void Step(float aSeconds, float aStep = 1.0f / 60.0f) {
        const int steps = static_cast<int>(aSeconds / aStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            // Moves before Advance because handlers run inside that call; the other way round,
            // each time would read one step early.
            clock += aStep;
            animator->Advance(aStep);
        }
    }

    platform::GameObject* character = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> heard;
    std::vector<float> times;
    AnimationEventInfo last;
    float clock = 0.0f;
};

TEST_F(Events, TheChopImpactFiresOnceASwingAtItsTime) {
    animator->CrossFadeInFixedTime("Chop", 0.1f, 3);
    Step(1.2f);
    ASSERT_EQ(heard, (std::vector<std::string>{"Impact@3"}));
    // An event is heard at the end of the update that passes it, so it may come up to one step
    // late; the small extra absorbs float rounding.
    EXPECT_NEAR(times[0], 0.5f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(last.clip->path(), "Clips/chop");
    // This is the event's authored time in the clip, not the moment it was heard, so it is exact.
    EXPECT_FLOAT_EQ(last.time, 0.5f);
    EXPECT_EQ(last.stateNameHash, Animator::StringToHash("Chop"));

    // Another swing, another impact.
    animator->CrossFadeInFixedTime("Chop", 0.1f, 3);
    Step(1.2f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Events, LoopingClipsRaiseTheirEventsEveryCycle) {
    animator->SetFloat("Forward", 0.5f);  // walk: StepL at 0, StepR at 0.3 of a 0.6 s cycle
    // Covers 0, 0.3, 0.6 and 0.9 s; the next StepL would come at 1.2 s.
    Step(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"StepL@0", "StepR@0", "StepL@0", "StepR@0"}));
    // One long update passing over several cycles raises each pass, in order per event.
    heard.clear();
    // Back to the start of the cycle, so that 1.25 s passes StepL at 0, 0.6 and 1.2 and StepR at
    // 0.3 and 0.9: five events. Going on from 1.1 s would give four.
    animator->Play("Locomotion", 0, 0.0f);
    animator->Advance(1.25f);
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(Events, HandlersMayChangeTheAnimatorWhileEventsAreRaised) {
    animator->EventAnimationEvent.Subscribe([this](const AnimationEventInfo& aEvent) {
        // Changes the state from inside Advance, while the events are still being raised.
        if (aEvent.name == "Impact") animator->Play("Empty", 3);
    });
    animator->Play("Chop", 3);
    Step(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Impact@3"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(3).IsName("Empty"));
    // The swing was cut off, so more time on this layer must bring no second impact.
    Step(0.6f);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Events, ComponentsOnTheAnimatedObjectHearEveryEventAndOthersDoNot) {
    auto* ear = character->AddComponent<EventEar>();
    auto* deaf = character->AddComponent<EventEar>();
    deaf->SetEnabled(false);
    auto* elsewhere = platform::World::Current().CreateObject("elsewhere")->AddComponent<EventEar>();
    animator->SetFloat("Forward", 0.5f);
    Step(0.65f);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"StepL", "StepR", "StepL"}));
    EXPECT_EQ(heard.size(), ear->heard.size()) << "the same events as the animator's own event";
    EXPECT_TRUE(deaf->heard.empty());
    EXPECT_TRUE(elsewhere->heard.empty());

    // A receiver may add another receiver while it hears one; the newcomer hears the next event.
    ear->onEvent = [&] {
        if (character->ComponentCount() < 16) character->AddComponent<EventEar>();
        ear->onEvent = nullptr;
    };
    Step(0.3f);
    std::vector<EventEar*> ears;
    character->GetComponents(ears);
    ASSERT_EQ(ears.size(), 3u);
    EXPECT_EQ(ear->heard.size(), 4u);
}

}  // namespace
}  // namespace animation_test
