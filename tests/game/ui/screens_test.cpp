// The menus and the robustness of the screens: settings that persist, the rate-us stars and smiley, the
// leaderboard's places, rows and scrolling, the console's screen and level commands, and screens that
// still open over broken data (a missing prefab, sprite or glyph).
#include <filesystem>
#include <set>

#include "framework/core/mox_engine.h"
#include "game/ui/screen_commands.h"
#include "platform/audio/audio_service.h"
#include "platform/ui/font_library.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_atlas.h"
#include "tests/game/ui/screens_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

// Tests of the settings screen. They read state through two doors: the view for what the player
// sees, and Saved(), which loads the store afresh, for what was really written.
class Settings : public ScreensTest {
protected:
    // Runs 48 frames after Show(), so the checks that follow see the opened screen and not its
    // first frame. Show() comes after any Store() in a test, because the switches take their
    // values on opening.
    void Open() {
        settings->Show();
        Wait(0.8f);
    }
};

// Follows one view through two openings, from stored values to clicks to stored values again. The
// sound switch ends where it began (on, off, on), while the vibration switch goes from off to on.
TEST_F(Settings, TheSwitchesShowTheSavedValuesAndEveryClickIsStoredAtOnce) {
    SaveBox box;
    // The sounds field is left alone, so the switch expected to be on below also checks the
    // default of a new SaveBox.
    box.enableVibro = false;
    Store(box);
    Open();
    SettingsView* view = settings->View();
    EXPECT_TRUE(view->toggleSounds->Value());
    EXPECT_FALSE(view->toggleVibro->Value());
    // The knob rests at the state's place without animating on opening.
    EXPECT_EQ(view->toggleVibro->sprToggle->transform()->localPosition(), Vector3(126, -2, 0));
    // The icon has to follow the state as well as the knob, so the "off" sprite is expected right
    // after opening.
    EXPECT_EQ(view->toggleVibro->sprIcon->spriteName, "ico_vibro_off");
    // Two quick clicks flip twice and store twice: the stored value ends where it started.
    view->toggleSounds->EventChange.Raise(view->toggleSounds.Get());
    // No frame has run since the click. A write put off to a later frame or to the closing of the
    // screen would fail here.
    EXPECT_FALSE(Saved().enableSounds);
    EXPECT_TRUE(AudioService::muted()) << "the sound switch mutes the game";
    view->toggleSounds->EventChange.Raise(view->toggleSounds.Get());
    EXPECT_TRUE(Saved().enableSounds);
    EXPECT_FALSE(AudioService::muted());
    view->toggleVibro->EventChange.Raise(view->toggleVibro.Get());
    EXPECT_TRUE(Saved().enableVibro);
    // The knob slides after a click, unlike on opening: it needs frames to go from x = 126 to x =
    // 214, and 18 of them are given here.
    Wait(0.3f);
    EXPECT_EQ(view->toggleVibro->sprToggle->transform()->localPosition(), Vector3(214, -2, 0));
    EXPECT_FLOAT_EQ(view->toggleVibro->sprBackground->alpha(), 1.0f);
    // What another screen stored meanwhile is read again on the next opening.
    settings->Close();
    Wait(0.6f);
    // Starts from the stored box and not from a new one, so that the vibration flag is the one
    // field that changes and the rest of the save stays as it was.
    SaveBox other = Saved();
    other.enableVibro = false;
    Store(other);
    Open();
    // The view pointer dates from the first opening: the test relies on the controller keeping the
    // same view when it is closed and shown again.
    EXPECT_FALSE(view->toggleVibro->Value());
}

// Brackets the delay from both sides: nothing after 12 frames (0.2 s), the call made by 18 frames
// (0.3 s). A callback run directly by Close(), or one that waits much longer, fails one of the two
// checks.
TEST_F(Settings, ClosingRunsTheNextCallbackOnceAfterAQuarterSecond) {
    int next = 0;
    settings->OnNext([&] { ++next; });
    Open();
    settings->Close();
    Wait(0.2f);
    EXPECT_EQ(next, 0);
    Wait(0.1f);
    EXPECT_EQ(next, 1);
    Wait(0.5f);
    EXPECT_FALSE(settings->IsViewActive());
    // The second round registers no callback. If the first one were kept after its call, the count
    // would reach 2.
    Open();
    settings->Close();
    Wait(0.6f);
    EXPECT_EQ(next, 1) << "no new OnNext: nothing runs";
}

TEST_F(Settings, TheVersionLineNamesTheBuildOrSaysItIsUnknown) {
    EXPECT_NE(SettingsController::VersionLine().find("(build "), std::string::npos);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test.
    EXPECT_EQ(SettingsController::VersionLine().rfind("Ver ", 0), 0u);
    const std::string line = SettingsController::VersionLine(nullptr);
    // "(build ?)" is nine characters long, so the last nine are compared. A null build number must
    // give this text instead of being read as a string.
    EXPECT_EQ(line.substr(line.size() - 9), "(build ?)") << line;
}

// Checks both views on each leg, so that the screens really swap and do not lie over one another.
// The way back depends on the settings screen being shown again once the rating screen has closed.
TEST_F(Settings, RateUsLeadsThereAndBackHere) {
    Open();
    settings->View()->EventRateUs.Raise();
    Wait(0.8f);
    EXPECT_TRUE(rateUs->IsViewActive());
    EXPECT_FALSE(settings->IsViewActive());
    rateUs->MaybeLater();
    Wait(1.0f);
    EXPECT_FALSE(rateUs->IsViewActive());
    EXPECT_TRUE(settings->IsViewActive());
}

class RateUs : public ScreensTest {
protected:
    // These 0.8 s count towards the delays measured from Show(): a test that waits for the late
    // button has to add them to its own waits.
    void Open() {
        rateUs->Show();
        Wait(0.8f);
    }
    // Gives the selection flags in star order. A flag changes at the tap, while the star's gold
    // picture goes out later, so the two are checked separately.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& star : rateUs->View()->Stars())
            lit.push_back(star->IsSelected());
        return lit;
    }
};

TEST_F(RateUs, ATappedStarLightsItselfAndTheOnesBefore) {
    Open();
    RateUsView* view = rateUs->View();
    ASSERT_EQ(view->Stars().size(), 5u);
    EXPECT_FLOAT_EQ(view->Stars()[4]->transform()->localPosition().x, 172.0f);
    // Index 2 is the third star, so stars 0 to 2 light up. The later tap on index 0 must also put
    // out 1 and 2: a tap sets the rating and does not add to it.
    view->Stars()[2]->Trigger()->EventClick.Raise();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
    view->Stars()[0]->Trigger()->EventClick.Raise();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(view->GetStarsAmount(), 1);
    // The gold of an unlit star is switched off after a short while and not at the tap, hence the
    // wait before its object is checked.
    Wait(0.3f);
    EXPECT_FALSE(view->Stars()[1]->sprStar->gameObject()->activeSelf()) << "an unlit star's gold goes";
    EXPECT_TRUE(view->Stars()[0]->sprStar->gameObject()->activeSelf());
}

// The button is still hidden at 0.8 s, when Open() returns. Another 1.8 s makes 2.6 s since
// Show(), just past the reveal.
TEST_F(RateUs, MaybeLaterComesAfterTwoAndAHalfSecondsUnlessARatingWasSent) {
    Open();
    RateUsView* view = rateUs->View();
    EXPECT_FALSE(view->btnMaybeLater->gameObject()->activeSelf());
    Wait(1.8f);
    EXPECT_TRUE(view->btnMaybeLater->gameObject()->activeSelf());
    rateUs->MaybeLater();
    Wait(1.0f);
    // A rating sent before the reveal keeps the button hidden.
    Open();
    // SelectStar takes an index from zero, so 3 means four stars, and GetStarsAmount() hands
    // Rate() a 4. This happens 0.8 s after Show(); the wait then runs to 3.3 s, well past the
    // moment of the reveal.
    view->SelectStar(3);
    rateUs->Rate(view->GetStarsAmount());
    Wait(2.5f);
    EXPECT_FALSE(view->btnMaybeLater->gameObject()->activeSelf());
}

// With no star selected the event carries 0. That must be turned down with a hint, and neither
// stored as a rating nor allowed to close the screen.
TEST_F(RateUs, WithoutAStarTheNotificationSaysHowAndTheScreenStaysOpen) {
    Open();
    rateUs->View()->EventRate.Raise(rateUs->View()->GetStarsAmount());
    EXPECT_TRUE(notify->IsViewActive());
    ASSERT_NE(notify->View(), nullptr);
    ASSERT_TRUE(notify->View()->description);
    EXPECT_EQ(notify->View()->description->text, "Tap on a star to rate us :)");
    // The same 2 s after which a valid rating has closed the screen in the test of the smileys, so
    // a screen still open here was not merely slow to close.
    Wait(2.0f);
    EXPECT_TRUE(rateUs->IsViewActive());
    EXPECT_EQ(rateUs->LastRating(), 0);
}

TEST_F(RateUs, EachRatingFloatsItsOwnSmileyAndClosesTheScreen) {
    // The smileys are listed by the rating's index: five stars is the last one, never one past it.
    int next = 0;
    for (int stars = 1; stars <= 5; ++stars) {
        // Registered anew in each round because a callback is used up by its call. The count then
        // equals the number of rounds, which shows one call per rating.
        rateUs->OnNext([&] { ++next; });
        Open();
        RateUsView* view = rateUs->View();
        // Index against amount: for a rating of 5 the star index is 4, the amount sent is 5 and
        // the sprite is smile_5. Mixing the two up would show the neighbouring smiley or read past
        // the list.
        view->SelectStar(stars - 1);
        view->EventRate.Raise(view->GetStarsAmount());
        EXPECT_TRUE(view->sprSmile->gameObject()->activeSelf()) << stars;
        EXPECT_EQ(view->sprSmile->spriteName, "smile_" + std::to_string(stars)) << stars;
        Wait(2.0f);
        EXPECT_EQ(rateUs->LastRating(), stars);
        EXPECT_FALSE(rateUs->IsViewActive());
        EXPECT_EQ(next, stars);
    }
    EXPECT_TRUE(problems->Has("System rating popup is not implemented yet!"));
    // A list too short for the rating floats nothing; the rating is still taken.
    Open();
    // Two smileys are left, while a rating of 5 needs the one at index 4. The object is switched
    // off by hand as well, since the rounds above switched it on; if it is active afterwards, this
    // rating did it.
    rateUs->View()->ratingSmiles.resize(2);
    rateUs->View()->sprSmile->gameObject()->SetActive(false);
    rateUs->View()->SelectStar(4);
    rateUs->Rate(5);
    EXPECT_FALSE(rateUs->View()->sprSmile->gameObject()->activeSelf());
    Wait(2.0f);
    EXPECT_EQ(rateUs->LastRating(), 5);
}

class Leaderboard : public ScreensTest {};

// A higher place is better: 0 is the last and 999 the best. The saved place is first brought into
// that range, then dropped if it is close to the top, and the climb is capped at 999. For 5000
// with range 20 and drop 120: 999, then 879, then 899. A saved 985 still climbs without a drop,
// 990 does not.
TEST_F(Leaderboard, PlacesStayOnTheBoard) {
    struct Case {
        int saved, range, drop;
        int from, to;
    };
    const Case cases[] = {
        {24, 16, 150, 24, 40},      // the default place climbs by the range
        {995, 30, 150, 845, 875},   // near the top: dropped first, then the climb
        {990, 0, 100, 890, 890},    // within the margin exactly
        {985, 50, 150, 985, 999},   // a climb never passes the best place
        {5000, 20, 120, 879, 899},  // a place past the board counts as the best, then drops
        {-30, 10, 150, 0, 10},      // below the board: the last place
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that leaves the output untouched is
        // caught.
        int from = -1;
        const int to = LeadboardController::NextPlace(c.saved, c.range, c.drop, from);
        EXPECT_EQ(from, c.from) << c.saved;
        EXPECT_EQ(to, c.to) << c.saved;
    }
}

TEST_F(Leaderboard, TheBoardClimbsToTheSavedNewPlaceAndOffersNext) {
    // With 16 for both arguments the climb is exactly 16. SetUp cleared the store, so it starts
    // from the default place 24 and ends at 40.
    board->SetRange(16, 16)->Show();
    EXPECT_EQ(Saved().leadboardPlace, 40) << "saved at once";
    LeadboardList* list = board->View()->list.Get();
    EXPECT_FALSE(board->View()->btnNext->gameObject()->activeSelf());
    Wait(0.5f);
    EXPECT_TRUE(list->IsTravelling());
    // The player's own row travels apart from the rows of the list, and on landing gives way to
    // the ordinary row at that place.
    LeadboardRow* you = list->currentRow.Get();
    EXPECT_TRUE(you->sprUp->gameObject()->activeSelf()) << "a climb shows the up arrow";
    EXPECT_EQ(you->lblName->text, "YOU");
    // Waits for two things, the list at rest and the travelling row released. With the first
    // alone, the list's own row might be checked before the handover is over.
    ASSERT_TRUE(WaitFor([&] { return !list->IsTravelling() && !you->IsUsed(); }, 6.0f));
    // The label counts from the top: 1000 - 40 = 960.
    EXPECT_EQ(you->lblPlace->text, "#960");
    LeadboardRow* landed = list->RowAt(40);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->lblName->text, "YOU");
    EXPECT_FLOAT_EQ(landed->Widget()->alpha(), 1.0f);
    Wait(0.4f);
    EXPECT_TRUE(board->View()->btnNext->gameObject()->activeSelf());
    int next = 0;
    board->OnNext([&] { ++next; });
    board->View()->EventNext.Raise();
    Wait(0.8f);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(board->IsViewActive());
}

// Equal ends are not a climb: the up arrow needs a real gain, so a range of 0 gives the down arrow
// although no place is lost.
TEST_F(Leaderboard, ANoClimbTravelShowsTheDownArrow) {
    board->SetRange(0, 0)->Show();
    Wait(0.5f);
    LeadboardRow* you = board->View()->list->currentRow.Get();
    EXPECT_TRUE(you->sprDown->gameObject()->activeSelf());
    EXPECT_EQ(board->FromPlace(), board->ToPlace());
}

TEST_F(Leaderboard, OnlyTheRowsOnScreenAreLaidOutWhereverTheListIs) {
    board->Show();
    Wait(0.5f);
    LeadboardList* list = board->View()->list.Get();
    list->ToPlace(0, 0);
    Wait(3.5f);
    // Taken once the list has settled, as the yardstick for the jumps below. The lower limit of 7
    // is the visible height alone: 980 / 140.
    const int rows = list->PooledRows();
    // (980 visible + a row + 130 above and below) / 140 rows: ten or eleven at most.
    EXPECT_GE(rows, 7);
    EXPECT_LE(rows, 11);
    // Places within the ends (past them the list springs back).
    for (int place : {4, 500, 995}) {
        // SetPlace moves the list, and a frame then follows before the rows are read, so that they
        // are laid out for the new position.
        list->SetPlace(place);
        Frame();
        EXPECT_LE(list->UsedRows(), rows);
        EXPECT_EQ(list->PooledRows(), rows) << "no new rows: the pool is reused";
        ASSERT_NE(list->RowAt(place), nullptr) << place;
        EXPECT_NEAR(list->RowAt(place)->transform()->localPosition().y, 0.0f, 0.5f) << "centred";
        EXPECT_EQ(list->RowAt(place)->lblPlace->text, "#" + std::to_string(1000 - place));
    }
}

TEST_F(Leaderboard, AFlickGlidesOnLosingATenthEachFrameAndSpringsBackPastTheEnd) {
    board->Show();
    // Lets the opening travel finish first, so that it does not move the list during the
    // measurement.
    Wait(4.5f);
    LeadboardList* list = board->View()->list.Get();
    list->SetPlace(500);
    list->SetVelocity(500.0f);
    const float start = list->Scroll();
    // Steps the list directly, with no whole frames in between, so the test knows exactly how many
    // steps have moved it.
    list->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(list->Velocity(), 450.0f);
    // The step above is already the first frame.
    int frames = 1;
    while (list->Velocity() != 0.0f && frames < 200) {
        list->Step(1.0f / 60.0f);
        ++frames;
    }
    // 500 * 0.9^n falls to 0.1 after 81 frames; the distance is 500/60 * (1 + 0.9 + 0.81 + ...).
    EXPECT_EQ(frames, 81) << "it stops once the speed is 0.1 or less";
    // The list moves at the current speed and slows down afterwards: the series starts at 500 / 60
    // and adds up to about 83.3. Slowing down first would give about 75, far outside the tolerance
    // of 1.
    EXPECT_NEAR(list->Scroll() - start, 500.0f / 60.0f * 10.0f, 1.0f);
    // Pushed beyond the first row, it eases back to the bottom end.
    list->SetScroll(list->BottomBound() + 300.0f);
    for (int i = 0; i < 120; ++i)
        list->Step(1.0f / 60.0f);
    EXPECT_NEAR(list->Scroll(), list->BottomBound(), 1.0f);
}

// Different names of one language share a flag, and an unknown language falls back to the English
// flag, or to the first in the list if that one is gone.
TEST_F(Leaderboard, ThePlayersFlagIsTheDevicesLanguage) {
    LeadboardView* view = board->View();
    struct Case {
        const char* language;
        const char* flag;
    };
    for (const Case& c : {Case{"German", "flag_de"}, Case{"Chinese (Traditional)", "flag_cn"},
                          Case{"ChineseSimplified", "flag_cn"}, Case{"Klingon", "flag_en"}}) {
        EXPECT_EQ(view->FlagForLanguage(c.language), c.flag) << c.language;
    }
    // The English flag is the first entry, so removing it puts the Russian one at the front. The
    // order of this list therefore matters to the fallback.
    view->availableFlags.erase(view->availableFlags.begin());
    EXPECT_EQ(view->FlagForLanguage("Klingon"), "flag_ru") << "no English flag: the first";
    std::set<std::string> names;
    for (const auto& row : board->Board())
        names.insert(row.name);
    EXPECT_GT(names.size(), 20u);
    // One row for each place from 0 to 999, there before the board has been shown.
    EXPECT_EQ(board->Board().size(), 1000u);
}

class Commands : public ScreensTest {};

// The name is looked up at each call, so one command object serves for both the known and the
// unknown screen. A failed lookup returns false and reports the names that would have worked.
TEST_F(Commands, ScreensOpenAndCloseByTheirTypeName) {
    ScreenCommand command;
    command.name = "SettingsController";
    EXPECT_TRUE(command.Show());
    Wait(0.8f);
    EXPECT_TRUE(settings->IsViewActive());
    EXPECT_TRUE(command.Hide());
    Wait(0.8f);
    EXPECT_FALSE(settings->IsViewActive());
    command.name = "NoSuchController";
    EXPECT_FALSE(command.Show());
    EXPECT_TRUE(problems->Has("No screen `NoSuchController`")) << problems->All();
    EXPECT_TRUE(problems->Has("LobbyController")) << "the names there are";
}

// The fixture makes a level manager but loads no level. The command must then refuse and say why,
// without opening the debriefing.
TEST_F(Commands, ALevelEndsOnlyWhileOneIsInPlay) {
    EXPECT_FALSE(LevelCommand::Complete()) << "no level is loaded";
    EXPECT_FALSE(debriefing->IsViewActive());
    EXPECT_TRUE(problems->Has("no level is loaded"));
}

// Built on the plain UI fixture because ScreensTest creates every screen in its SetUp, before a
// test could point the resources at the empty folder.
class BadData : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        empty = std::filesystem::temp_directory_path() / ("quarrow_no_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(empty);
        // Prefabs loaded by earlier tests are kept by path: forget them, so the empty folder is read.
        Resources::UnloadAll();
    }
    // The second UnloadAll drops what was loaded during the test, so that nothing read from the
    // empty folder stays cached for later tests.
    void TearDown() override {
        GameUiTest::TearDown();
        Resources::UnloadAll();
        std::filesystem::remove_all(empty);
    }
    std::filesystem::path empty;
};

TEST_F(BadData, AMissingViewPrefabIsReportedAndAPlaceholderScreenOpens) {
    // Must come before the controllers are created: the missing prefabs are reported at creation,
    // before any Show().
    Resources::SetRoot(empty.string());
    Menu* menu = moxwork::core::MoxEngine::Add<Menu>(0);
    auto* lobby = menu->Create<LobbyController>();
    auto* settings = menu->Create<SettingsController>();
    EXPECT_TRUE(problems->Has("UI/LobbyView/LobbyView")) << problems->All();
    EXPECT_TRUE(problems->Has("UI/SettingsView/SettingsView")) << problems->All();
    ASSERT_NE(lobby->View(), nullptr);
    EXPECT_FALSE(lobby->HasAuthoredView());
    Label* caption = lobby->View()->gameObject()->GetComponentInChildren<Label>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption->text.find("UI/LobbyView/LobbyView"), std::string::npos);
    lobby->Show();
    settings->Show();
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_TRUE(lobby->IsViewActive());
    EXPECT_TRUE(settings->IsViewActive());
    // Leaving must work too: a placeholder has none of the prefab's widgets, yet the screens still
    // have to open and close over it.
    lobby->StartGame();
    settings->Close();
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_FALSE(lobby->IsViewActive());
}

TEST_F(BadData, AMissingSpriteIsReportedByNameAndDrawsThePlaceholder) {
    GameObject* go = GameObject::Create("icon", rootObject->transform());
    auto* sprite = go->AddComponent<Sprite>();
    sprite->spriteName = "ico_unicorn";
    sprite->SetDimensions(80, 80);
    // The sprite's name is looked up in the atlas when it is drawn, so the report is expected
    // after this call and not after the name is set.
    UISystem::Current().Draw();
    EXPECT_TRUE(problems->Has("ico_unicorn")) << problems->All();
    ASSERT_NE(UIAtlas::Default().Find(kMissingSprite), nullptr);
    EXPECT_GE(UISystem::Current().stats().quads, 1) << "the placeholder is drawn in its place";
}

// Measuring the text is enough to look up its glyphs; nothing is drawn here.
TEST_F(BadData, AGlyphTheFontLacksIsReportedOnceByItsCode) {
    GameObject* go = GameObject::Create("lbl", rootObject->transform());
    auto* label = go->AddComponent<Label>();
    label->SetDimensions(400, 80);
    label->SetText("Hi \xF0\x9F\xA6\x84");  // a unicorn: no text face has it
    label->PrintedSize(1.0f);
    // Another text with the same missing glyph: a report made per label text or per measurement
    // would be counted twice below.
    label->SetText("Again \xF0\x9F\xA6\x84");
    label->PrintedSize(1.0f);
    EXPECT_TRUE(problems->Has("U+1F984")) << problems->All();
    // Has() would also pass with repeated reports, so the lines that name the code are counted.
    int reports = 0;
    for (const auto& line : problems->lines())
        reports += line.text.find("U+1F984") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_GT(label->glyphCount(), 0) << "the rest of the text still prints";
}

}  // namespace
