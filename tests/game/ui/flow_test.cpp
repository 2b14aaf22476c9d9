// The screen flow of a level without the level itself: the lobby's first touch, the HUD's restart, the
// debriefing's reward and the game over's restart and skip, each ending in a level change asked behind
// the curtain.
#include "framework/core/mox_engine.h"
#include "tests/game/ui/screens_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

class ScreenFlow : public ScreensTest {
protected:
    // Starts play from the lobby (the stick's first touch).
    void Play() {
        lobby->Show();
        Wait(0.6f);
        stick->Touch();
        Wait(0.6f);
    }
    // The curtain is down over the screen and a level change was asked of the manager.
    bool ChangeAsked(int aCount) const { return LevelFlow::LastRequest().count == aCount; }
};

TEST_F(ScreenFlow, TheLobbyShowsTheSavedLevelNumberAndArmsTheStick) {
    lobby->Show();
    EXPECT_EQ(lobby->View()->lblLevel->text, "Level 1") << "no save: the default";
    lobby->Hide();
    SaveBox box;
    box.displayLevelIndex = 7;
    Store(box);
    lobby->Show();
    Wait(0.6f);
    EXPECT_EQ(lobby->View()->lblLevel->text, "Level 7");
    EXPECT_TRUE(lobby->IsViewActive());
    EXPECT_TRUE(stick->enabled);
    ASSERT_TRUE(stick->touch);
}

TEST_F(ScreenFlow, TheFirstTouchStartsPlayOnceAndLaterTouchesOnlySteer) {
    stick->visible = false;
    Play();
    EXPECT_TRUE(stick->visible);
    EXPECT_TRUE(hud->IsViewActive());
    EXPECT_TRUE(hud->IsRestartShown());
    EXPECT_TRUE(bars->IsViewActive());
    EXPECT_FALSE(lobby->IsViewActive()) << "the lobby fades out and switches off";
    EXPECT_EQ(hud->CurrentLevel(), 1);
    // The callback was one-shot: a second touch neither reaches the lobby nor shows the HUD again.
    hud->Hide();
    stick->Touch();
    Wait(0.1f);
    EXPECT_FALSE(hud->IsViewActive());
    EXPECT_FALSE(lobby->IsViewActive());
}

TEST_F(ScreenFlow, OpeningAndClosingTheSettingsReArmsTheLobby) {
    lobby->Show();
    Wait(0.6f);
    lobby->View()->EventSettings.Raise();
    EXPECT_FALSE(stick->enabled);
    EXPECT_FALSE(stick->touch) << "no start while the settings are up";
    Wait(0.6f);
    EXPECT_TRUE(settings->IsViewActive());
    EXPECT_FALSE(lobby->IsViewActive());
    settings->Close();
    Wait(1.0f);
    EXPECT_FALSE(settings->IsViewActive());
    EXPECT_TRUE(lobby->IsViewActive());
    EXPECT_TRUE(stick->enabled);
    stick->Touch();
    Wait(0.6f);
    EXPECT_TRUE(hud->IsViewActive()) << "the lobby's Show armed the start again";
}

TEST_F(ScreenFlow, ARestartHidesTheBarAtOnceAndReloadsTheSameLevelBehindTheCurtain) {
    Play();
    ButtonsBar* bar = hud->View()->buttonsBar.Get();
    ASSERT_NE(bar, nullptr);
    bar->EventRestart.Raise();
    EXPECT_FALSE(hud->IsRestartShown());
    EXPECT_FALSE(stick->enabled);
    EXPECT_FALSE(stick->visible);
    EXPECT_EQ(stick->resets, 1);
    // A second click on the fading bar starts nothing more.
    bar->EventRestart.Raise();
    Wait(0.6f);
    EXPECT_TRUE(transition->IsViewActive());
    EXPECT_EQ(LevelFlow::LastRequest().kind, LevelFlow::Request::Kind::Reload);
    EXPECT_TRUE(ChangeAsked(1));
    EXPECT_TRUE(hud->IsViewActive()) << "the HUD stays through a restart";
    EXPECT_FALSE(bars->IsViewActive());
    // The next start subscribes the restart once more, and once only.
    Play();
    bar->EventRestart.Raise();
    bar->EventRestart.Raise();
    Wait(0.6f);
    EXPECT_TRUE(ChangeAsked(2));
}

TEST_F(ScreenFlow, TheCoinsLandOnTheCashBarThirtyPixelsRightOfItsPlace) {
    InGameView* view = hud->View();
    CashBar* cash = view->cashBar.Get();
    // Directly under the view at (x, y, z) with the view at the root's centre.
    cash->transform()->SetParent(view->transform(), false);
    cash->transform()->SetLocalPosition(Vector3(-250, 736, 0));
    EXPECT_EQ(hud->GetCashBarPosition(), Vector3(-220, 736, 0));
    // Nested, the parents' places add up to the view (scale is not applied).
    GameObject* holder = GameObject::Create("holder", view->transform());
    holder->transform()->SetLocalPosition(Vector3(10, 20, 0));
    holder->transform()->SetLocalScale(Vector3(2.0f));
    cash->transform()->SetParent(holder->transform(), false);
    EXPECT_EQ(hud->GetCashBarPosition(), Vector3(-210, 756, 0));
}

class Debriefing : public ScreenFlow {
protected:
    // A debriefing from the start: shown, its needle fixed over a zone of aFactor, claimed (or not).
    void Finish(bool aClaim, float aFactor) {
        debriefing->Show();
        Wait(0.8f);
        RollerEnlarger* roller = debriefing->View()->roller.Get();
        ASSERT_NE(roller, nullptr);
        roller->factors = {{80.0f, aFactor}};
        roller->Animate(false);
        if (aClaim) {
            debriefing->Claim();
        } else {
            debriefing->NoThanks();
        }
    }
    int collected = 0;
    int landed = 0;
};

TEST_F(Debriefing, EveryRewardFromNothingToFiveHundredEndsInTheNextLevel) {
    struct Case {
        float factor;
        int reward;
        int coins;
    };
    // Rewards under one coin's worth fly nothing and still finish; halves round to the even neighbour.
    const Case cases[] = {{0.0f, 0, 0},     {0.1f, 5, 0},    {0.19f, 10, 1},  {0.25f, 12, 1},
                          {0.3f, 15, 1},    {1.0f, 50, 5},   {3.0f, 150, 15}, {5.0f, 250, 25},
                          {7.77f, 388, 38}, {10.0f, 500, 50}};
    coins->EventCoinCollect.Subscribe([this] { ++landed; });
    int saved = 0;
    int changes = 0;
    for (const Case& c : cases) {
        landed = 0;
        const int savedBefore = saved;
        Finish(true, c.factor);
        ASSERT_TRUE(WaitFor([&] { return LevelFlow::LastRequest().count == changes + 1; }))
            << "the debriefing for a reward of " << c.reward << " never moved on";
        ++changes;
        saved += c.reward;
        EXPECT_EQ(debriefing->TotalReward(), c.reward) << c.factor;
        EXPECT_EQ(landed, c.coins) << c.factor;
        // The counter starts from the coins saved before and counts ten per landed coin.
        EXPECT_FLOAT_EQ(hud->Cash(), static_cast<float>(savedBefore + 10 * c.coins)) << c.factor;
        EXPECT_EQ(Saved().coins, saved) << c.factor;
        EXPECT_FALSE(debriefing->IsRunning());
        Wait(1.0f);
        EXPECT_FALSE(debriefing->IsViewActive());
    }
}

TEST_F(Debriefing, NoThanksKeepsFiftyAndTheNextLevelIsSaved) {
    Finish(false, 3.0f);
    ASSERT_TRUE(WaitFor([] { return LevelFlow::LastRequest().count == 1; }));
    EXPECT_FALSE(debriefing->WasRewarded());
    const SaveBox box = Saved();
    EXPECT_EQ(box.coins, 50);
    EXPECT_EQ(box.levelIndex, 1);
    EXPECT_EQ(box.displayLevelIndex, 2);
    EXPECT_EQ(LevelFlow::LastRequest().kind, LevelFlow::Request::Kind::Index);
    EXPECT_EQ(LevelFlow::LastRequest().index, 1);
    // The next one starts unclaimed.
    debriefing->Show();
    EXPECT_FALSE(debriefing->WasRewarded());
    EXPECT_EQ(debriefing->TotalReward(), 50);
    EXPECT_EQ(debriefing->View()->lblLevel->text, "level 2");
}

TEST_F(Debriefing, AfterTheLastLevelTheIndexStaysOnItAndARandomLevelComes) {
    SaveBox box;
    box.levelIndex = 2;
    box.displayLevelIndex = 3;
    Store(box);
    Finish(false, 1.0f);
    ASSERT_TRUE(WaitFor([] { return LevelFlow::LastRequest().count == 1; }));
    EXPECT_EQ(LevelFlow::LastRequest().kind, LevelFlow::Request::Kind::Random);
    EXPECT_EQ(Saved().levelIndex, 2);
    EXPECT_EQ(Saved().displayLevelIndex, 4);
}

TEST_F(Debriefing, TheNeedleCaptionShowsTheRewardUnderIt) {
    debriefing->Show();
    RollerEnlarger* roller = debriefing->View()->roller.Get();
    roller->Animate(false);
    roller->SetTime(0.5f);
    roller->Animate(true);
    Frame();
    EXPECT_EQ(roller->lblValue->text, "+250") << "the middle zone is x5";
    roller->Animate(false);
    roller->SetTime(0.0f);
    roller->Animate(true);
    Frame();
    EXPECT_EQ(roller->lblValue->text, "+100");
}

class GameOver : public ScreenFlow {};

TEST_F(GameOver, RestartKeepsTheProgressAndReloadsTheLevel) {
    SaveBox box;
    box.coins = 40;
    box.levelIndex = 1;
    box.displayLevelIndex = 2;
    Store(box);
    gameOver->Show();
    Wait(0.8f);
    EXPECT_EQ(gameOver->View()->lblLevel->text, "level 2");
    EXPECT_TRUE(gameOver->View()->btnSkip->Active());
    gameOver->View()->EventRestart.Raise();
    gameOver->View()->EventRestart.Raise();
    gameOver->View()->EventSkip.Raise();
    ASSERT_TRUE(WaitFor([] { return LevelFlow::LastRequest().count > 0; }));
    Wait(1.0f);
    EXPECT_EQ(LevelFlow::LastRequest().count, 1) << "the first click removed the others";
    EXPECT_EQ(LevelFlow::LastRequest().kind, LevelFlow::Request::Kind::Reload);
    const SaveBox after = Saved();
    EXPECT_EQ(after.coins, 40);
    EXPECT_EQ(after.levelIndex, 1);
    EXPECT_EQ(after.displayLevelIndex, 2);
}

TEST_F(GameOver, SkipCountsTheLevelAsPassedAndOnTheLastLevelDrawsOne) {
    struct Case {
        int index;
        LevelFlow::Request::Kind kind;
        int savedIndex;
    };
    const Case cases[] = {{0, LevelFlow::Request::Kind::Index, 1}, {2, LevelFlow::Request::Kind::Random, 2}};
    int changes = 0;
    for (const Case& c : cases) {
        SaveBox box;
        box.levelIndex = c.index;
        box.displayLevelIndex = c.index + 1;
        Store(box);
        gameOver->Show();
        Wait(0.8f);
        gameOver->Skip();
        EXPECT_TRUE(gameOver->WasRewarded());
        EXPECT_EQ(Saved().levelIndex, c.savedIndex) << "saved at once";
        EXPECT_EQ(Saved().displayLevelIndex, c.index + 2);
        ASSERT_TRUE(WaitFor([&] { return LevelFlow::LastRequest().count == changes + 1; }));
        ++changes;
        EXPECT_EQ(LevelFlow::LastRequest().kind, c.kind);
        Wait(1.0f);
    }
}

}  // namespace
