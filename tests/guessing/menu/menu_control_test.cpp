// The menu in its real scene: the keys of a first run, the pickers and the start rule, purchases with coins
// and by video, the coins video, the language panel and the back key, the rate prompt, the gift alert and
// the games-service buttons.

#include "guessing/menu/menu_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "guessing/match/diccionario.h"
#include "guessing/menu/options.h"
#include "menu_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/screen/screen_system.h"
#include "platform/ui/image.h"

namespace guessing {
namespace {

using namespace std::chrono_literals;

// Adds nothing to the shared menu scene; it groups these tests under a name of their own. They set
// preferences, load the menu, click, and read the result from the keys, the scene or the host,
// which records the reported states, the videos asked for and the quits.
class Menu : public testing::MenuScene {};

TEST_F(Menu, AFirstRunCreatesTheKeysAndOwnsBoardZeroAndTwoColours) {
    // Both keys hold other values beforehand, to show that the menu overwrites them on opening and
    // does not merely fill them in when missing.
    Prefs().SetInt("WHOSTARTS", 2);
    Prefs().SetString("LANGUAGE", "EN");
    Load();
    EXPECT_EQ(Int("COINS"), 0);
    EXPECT_EQ(Int("HISTORY_COINS"), 0);
    EXPECT_EQ(Int("P1C"), 0);
    EXPECT_EQ(Int("P2C"), 1);
    EXPECT_EQ(Int("BOARD"), 0);
    EXPECT_EQ(Int("BOARD_0"), 1);
    // Asks for the key itself, because a missing key and a stored 0 could look the same when read
    // as a number.
    EXPECT_FALSE(Prefs().HasKey("BOARD_1"));
    // Colours 0 and 1 are owned from the start and match the first picks of the two players, so a
    // first game can start without a purchase.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(Int(("BOARD_COLOR_" + std::to_string(c)).c_str()), c < 2 ? 1 : 0) << c;
    EXPECT_EQ(Int("MUSIC"), 1);
    EXPECT_EQ(Int("SFX"), 1);
    EXPECT_EQ(Int("WHOSTARTS"), 0);
    EXPECT_EQ(Int("REWARD_STATUS"), 0);
    EXPECT_EQ(Prefs().GetString("LANGUAGE"), "ES");
    EXPECT_EQ(Prefs().GetString("INSTALLDATE"), "2026-01-01T09:00:00Z");
    ASSERT_FALSE(host->states.empty());
    EXPECT_EQ(host->states.front(), 1);
    // The texts are checked after a short step, not straight after loading.
    Step(0.1f);
    EXPECT_EQ(Text("userCoins"), "x0");
    EXPECT_EQ(Text("onePlayer/C_OnePlayer"), Diccionario::Button1Player(Prefs()));
    EXPECT_EQ(Text("panelConfirmExit/Panel/text"), Diccionario::OptionsExitGame(Prefs()));
}

// Without a stored history the balance of 57 becomes its start. Colours are clamped to 0..13, so
// -3 gives 0 and 99 gives 13, while board 7 falls back to 0 and not to the last board.
TEST_F(Menu, HistoryStartsFromTheBalanceAndDamagedPickerKeysDoNotCrash) {
    Prefs().SetInt("COINS", 57);
    Prefs().SetInt("P1C", -3);
    Prefs().SetInt("P2C", 99);
    Prefs().SetInt("BOARD", 7);
    Load();
    EXPECT_EQ(Int("HISTORY_COINS"), 57);
    EXPECT_EQ(menu->P1ColorIdx, 0);
    EXPECT_EQ(menu->P2ColorIdx, 13);
    EXPECT_EQ(menu->boardIdx, 0);
    // The corrected colours are written back too, so the damaged values do not survive in the
    // preferences.
    EXPECT_EQ(Int("P1C"), 0);
    EXPECT_EQ(Int("P2C"), 13);
}

// --- Pickers and the start button ---------------------------------------------------------------------

TEST_F(Menu, PickersWrapAndTheStartButtonNeedsEverythingOwned) {
    Load();
    Click("onePlayer");
    ASSERT_TRUE(Active("panelConfig"));
    EXPECT_TRUE(Pressable("panelConfig/startGameButton"));
    // One back from colour 0 wraps to 13, the last of the 14. That colour is not owned, so this
    // click tests the start rule as well.
    Click("panelConfig/P1ColorPrev");
    EXPECT_EQ(Int("P1C"), 13);
    EXPECT_TRUE(Active("panelConfig/P1Color/P1ColorLocked"));
    EXPECT_FALSE(Pressable("panelConfig/startGameButton")) << "player 1's colour is locked";
    EXPECT_EQ(At("panelConfig/P1Color")->GetComponent<engine::Image>()->color(), options::BoardColors(13));
    Click("panelConfig/P1ColorNext");
    EXPECT_EQ(Int("P1C"), 0);
    EXPECT_TRUE(Pressable("panelConfig/startGameButton"));

    // Player 2 starts on colour 1, so one step forward reaches 2, the first colour that is not
    // owned.
    Click("panelConfig/P2ColorNext");
    EXPECT_EQ(Int("P2C"), 2);
    EXPECT_FALSE(Pressable("panelConfig/startGameButton")) << "player 2's colour is locked";
    Click("panelConfig/P2ColorPrev");

    // There are three boards, so one back from 0 is 2.
    Click("panelConfig/BoardPrev");
    EXPECT_EQ(Int("BOARD"), 2);
    Click("panelConfig/BoardNext");
    EXPECT_EQ(Int("BOARD"), 0);
    Click("panelConfig/BoardNext");
    Click("panelConfig/BoardNext");
    Click("panelConfig/BoardNext");
    EXPECT_EQ(Int("BOARD"), 0) << "2 + 1 wraps to 0";
    // Board 1 is not owned, while both players are back on owned colours. The board alone
    // therefore has to block the start.
    Click("panelConfig/BoardNext");
    EXPECT_TRUE(Active("panelConfig/board/BoardLocked"));
    EXPECT_FALSE(Pressable("panelConfig/startGameButton"))
        << "the board is locked although both colours are owned";
    EXPECT_EQ(At("panelConfig/board/BoardChar1")->GetComponent<engine::Image>()->sprite(),
              "R904/chars/1/Pictures/1");

    Click("panelConfig/BoardPrev");
    Click("panelConfig/P1ColorNext");  // colour 1 for both players is allowed
    EXPECT_TRUE(Pressable("panelConfig/startGameButton"));
    Click("panelConfig/startGameButton");
    EXPECT_EQ(Int("PLAYERS"), 1);
    // The new scene is looked for one short step after the click, to give the change time to
    // happen.
    Step(0.02f);
    ASSERT_TRUE(world().activeScene());
    EXPECT_EQ(world().activeScene()->name(), "room1");
    EXPECT_EQ(host->states.back(), 2);
}

// --- Purchases and videos -----------------------------------------------------------------------------

TEST_F(Menu, BuyingAColourChargesOnlyWhenTheCoinsSufficeAndTheColourIsNotOwned) {
    // The price is 20: with 20 coins the purchase leaves 0, with 75 it leaves 55, and with 19
    // nothing is taken and the video offer opens instead. A colour already owned must cost
    // nothing.
    struct Case {
        const char* what;
        int coins;
        bool owned;
        int coinsAfter;
        bool bought;
        bool offer;
    };
    const Case cases[] = {
        {"exactly the price", 20, false, 0, true, false},
        {"one coin short", 19, false, 19, false, true},
        {"plenty", 75, false, 55, true, false},
        {"already owned", 75, true, 75, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh menu, so that coins and owned colours do not carry over.
        SetUp();
        Prefs().SetInt("COINS", c.coins);
        Prefs().SetInt("P1C", 5);
        if (c.owned) Prefs().SetInt("BOARD_COLOR_5", 1);
        Load();
        Click("onePlayer");
        if (c.owned) {
            menu->BuyColorP1();  // its lock is hidden; the operation itself must not charge
        } else {
            Click("panelConfig/P1Color/P1ColorLocked");
        }
        EXPECT_EQ(Int("COINS"), c.coinsAfter);
        EXPECT_EQ(Int("BOARD_COLOR_5"), c.bought ? 1 : 0);
        EXPECT_EQ(Active("panel"), c.offer);
        // The host hears of the offer as state 9, and must not hear of it when no offer is made.
        EXPECT_EQ(host->states.back() == 9, c.offer);
        // Player 2's colour and the board are owned by default, so the button depends on colour 5
        // alone.
        EXPECT_EQ(Pressable("panelConfig/startGameButton"), c.bought);
    }
}

TEST_F(Menu, TheVideoOfferUnlocksWhatWasTriedOnceAndOnlyWhenWatched) {
    // One coin below the price, so the tap on the lock leads to the offer and not to a purchase.
    Prefs().SetInt("COINS", 19);
    Prefs().SetInt("P2C", 6);
    Load();
    Click("onePlayer");
    Click("panelConfig/P2Color/P2ColorLocked");
    ASSERT_TRUE(Active("panel"));
    Click("panel/Panel/yes");
    // The tap only asks the host for a video. The unlock waits for the host's report, which the
    // test sends by hand below.
    EXPECT_EQ(host->videos, 1);
    EXPECT_EQ(Int("BOARD_COLOR_6"), 0) << "nothing before the video is watched";
    host->CompleteVideo();
    EXPECT_EQ(Int("BOARD_COLOR_6"), 1);
    EXPECT_EQ(Int("COINS"), 19) << "an unlock by video is free";
    EXPECT_FALSE(Active("panel"));
    EXPECT_TRUE(world().log().Contains("chooseType True"));

    // A board tried with too few coins: the offer unlocks the board, not the last colour.
    Click("panelConfig/BoardNext");
    // The menu has to remember the latest thing tried: left at colour 6, the video would unlock
    // that again and the board would stay locked.
    Click("panelConfig/board/BoardLocked");
    ASSERT_TRUE(Active("panel"));
    Click("panel/Panel/yes");
    host->CompleteVideo();
    EXPECT_EQ(Int("BOARD_1"), 1);
    EXPECT_FALSE(Active("panelConfig/board/BoardLocked"));
    // A repeated report of the same video grants nothing more.
    Prefs().SetInt("BOARD_1", 0);
    // The key was set back to 0 beforehand so that a second grant would show.
    host->CompleteVideo();
    EXPECT_EQ(Int("BOARD_1"), 0);

    // An offer closed without a video, or a video that was cancelled (no report), changes nothing.
    Click("panelConfig/BoardNext");
    Click("panelConfig/board/BoardLocked");
    Click("panel/Panel/no");
    EXPECT_FALSE(Active("panel"));
    // Declining leaves the lock usable: the same board can be tried again and brings the offer
    // back.
    Click("panelConfig/board/BoardLocked");
    Click("panel/Panel/yes");
    // A second passes with no report from the host, as after a cancelled video.
    Step(1);
    EXPECT_EQ(Int("BOARD_2"), 0);
    EXPECT_EQ(Int("COINS"), 19);
}

TEST_F(Menu, TheCoinsVideoPaysTwentyOnceAndNothingAfterTheMenuHasGone) {
    Prefs().SetInt("COINS", 5);
    Prefs().SetInt("HISTORY_COINS", 50);
    Load();
    Click("coinsVideo");
    EXPECT_TRUE(world().log().Contains("RequestRewarded"));
    EXPECT_EQ(Int("REWARD_TYPE"), 2);
    // The second report stands for a host that repeats itself. Paying twice would give 45 coins
    // instead of 5 + 20 = 25.
    host->CompleteVideo();
    host->CompleteVideo();
    Step(0.1f);
    EXPECT_EQ(Int("COINS"), 25);
    // The reward counts as earned coins too, so the history rises by the same 20, from 50 to 70.
    EXPECT_EQ(Int("HISTORY_COINS"), 70);
    EXPECT_EQ(Int("REWARD_STATUS"), 1);
    EXPECT_TRUE(Active("panelRewarded"));
    // The shown balance is given more time than the stored one, which was already checked above.
    Step(2.5f);
    EXPECT_EQ(Text("userCoins"), "x25");
    Click("panelRewarded/Panel/ok");
    EXPECT_FALSE(Active("panelRewarded"));

    Click("coinsVideo");
    // The scene changes between the request and the report, so the report finds no menu to pay
    // through and the balance has to stay at 25.
    ASSERT_TRUE(world().LoadSceneNow("room1"));
    host->CompleteVideo();
    Step(0.1f);
    EXPECT_EQ(Int("COINS"), 25) << "the menu that asked is gone";
}

// --- Language panel and back key ----------------------------------------------------------------------

TEST_F(Menu, TheLanguagePanelShowsTheFlagsAndAChangeReloadsTheMenu) {
    Load();
    Click("buttonLanguage");
    ASSERT_TRUE(Active("panelLanguages"));
    EXPECT_EQ(host->states.back(), 6);
    // The language at opening is remembered, so that closing can tell whether it was changed.
    EXPECT_EQ(menu->initialLanguage, "ES");
    auto alpha = [&](const char* code) {
        return At(std::string("panelLanguages/Panel/") + code)->GetComponent<engine::Image>()->color().a;
    };
    // The chosen flag is opaque and the others are faded to 0.3.
    for (const char* code : {"EN", "ES", "FR", "DE", "IT", "PT"})
        EXPECT_FLOAT_EQ(alpha(code), std::string(code) == "ES" ? 1.0f : 0.3f) << code;
    Click("panelLanguages/Panel/FR");
    EXPECT_EQ(Prefs().GetString("LANGUAGE"), "FR");
    EXPECT_FLOAT_EQ(alpha("FR"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("ES"), 0.3f);

    // The scene's address is kept because the name cannot show a reload: it is "menu" before and
    // after.
    engine::Scene* before = world().activeScene();
    Click("panelLanguages/Panel/close");
    Step(0.02f);
    EXPECT_NE(world().activeScene(), before) << "the menu was reloaded";
    EXPECT_EQ(world().activeScene()->name(), "menu");
    EXPECT_EQ(Prefs().GetString("LANGUAGE"), "ES") << "the menu writes ES whenever it opens";
    EXPECT_FALSE(Active("panelLanguages"));

    // Closing without a change does not reload.
    Click("buttonLanguage");
    before = world().activeScene();
    Click("panelLanguages/Panel/close");
    Step(0.02f);
    EXPECT_EQ(world().activeScene(), before);
}

TEST_F(Menu, BackClosesTheLanguagePanelBeforeOfferingToQuit) {
    Load();
    auto back = [&] {
        // The key is only queued here; the frame that follows lets the menu handle it.
        world().GetSystem<engine::Input>().QueueKey(engine::Key::Back);
        world().Frames(1);
    };
    Click("buttonLanguage");
    // One press closes one thing: the language panel goes, and the exit question must not appear
    // in the same press.
    back();
    EXPECT_FALSE(Active("panelLanguages"));
    EXPECT_FALSE(Active("panelConfirmExit"));
    back();
    EXPECT_TRUE(Active("panelConfirmExit"));
    // With the exit question open, back closes it again and does not quit. Quitting takes the
    // "yes" button, as the quit counts below show.
    back();
    EXPECT_FALSE(Active("panelConfirmExit"));
    back();
    Click("panelConfirmExit/Panel/no");
    EXPECT_FALSE(Active("panelConfirmExit"));
    EXPECT_EQ(host->quits, 0);
    back();
    Click("panelConfirmExit/Panel/yes");
    EXPECT_EQ(host->quits, 1);
}

// --- Rate prompt ---------------------------------------------------------------------------------------

TEST_F(Menu, TheRatePromptWaitsADayNeedsANetworkAndShowsOnce) {
    struct Case {
        const char* what;
        const char* installed;  // nullptr: first run
        bool online;
        bool rated;
        bool shown;
    };
    // The clock stands at 09:00 on 1 January, so an install at 09:01 the day before is 23 h 59 min
    // old and too young, while 09:00 is exactly a day and enough. An unreadable date counts as not
    // old enough.
    const Case cases[] = {
        {"first run", nullptr, true, false, false},
        {"23 h 59 min after the first run", "2025-12-31T09:01:00Z", true, false, false},
        {"a day after the first run", "2025-12-31T09:00:00Z", true, false, true},
        {"a week later, offline", "2025-12-25T09:00:00Z", false, false, false},
        {"already rated", "2025-12-25T09:00:00Z", true, true, false},
        {"an install date that does not read", "31/12/2025", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.installed) Prefs().SetString("INSTALLDATE", c.installed);
        // The stored score is 2, so a low rating ends the prompt just as a high one would.
        if (c.rated) Prefs().SetInt("RATESCORE", 2);
        // Set before loading, so that the menu starts with the case's network state.
        engine::ScreenSystem::Of(world()).SetInternetReachability(
            c.online ? engine::NetworkReachability::ViaLocalArea : engine::NetworkReachability::NotReachable);
        Load();
        // The prompt comes about two seconds after loading: not yet at 1.9 s, and there by 2.1 s.
        Step(1.9f);
        EXPECT_FALSE(Active("panelRating"));
        Step(0.2f);
        EXPECT_EQ(Active("panelRating"), c.shown);
        if (c.shown) {
            EXPECT_EQ(Text("panelRating/Panel/text"), Diccionario::RatingText(Prefs()));
        }
    }
}

TEST_F(Menu, AFiveStarRatingOpensTheStorePageAndLowerOnesAreOnlyStored) {
    for (int rating = 1; rating <= 5; ++rating) {
        SCOPED_TRACE(rating);
        SetUp();
        // A month old, which puts the day's wait well behind and lets the prompt appear for each
        // rating.
        Prefs().SetString("INSTALLDATE", "2025-12-01T09:00:00Z");
        Load();
        Step(2.1f);
        ASSERT_TRUE(Active("panelRating"));
        Click("panelRating/Panel/star" + std::to_string(rating));
        EXPECT_EQ(Int("RATESCORE"), rating);
        EXPECT_FALSE(Active("panelRating"));
        bool opened = false;
        // Looks through the recorded host calls without removing them. The call's name is tested
        // before its first argument is read, as other calls need not have one.
        for (const engine::HostCall& call : world().hostCalls().Pending())
            if (call.call == "openURL" && call.args.at(0) == "market://details?id=com.Tarn.Quorvo")
                opened = true;
        EXPECT_EQ(opened, rating == 5);
    }
}

// --- Gift alert ----------------------------------------------------------------------------------------

TEST_F(Menu, TheGiftAlertFollowsTheChestTimeAndTheGamesDone) {
    struct Case {
        const char* what;
        const char* nextChest;  // nullptr: missing
        int gamesDone;
        bool alert;
    };
    // A chest time equal to the present one counts as come, and five finished games raise the
    // alert even while the chest waits. Neither a missing nor an unreadable time raises it,
    // although the gifts panel would turn both into a ready chest.
    const Case cases[] = {
        {"no chest time yet", nullptr, 0, false},
        {"the chest time has come", "2026-01-01T09:00:00Z", 0, true},
        {"the chest in an hour", "2026-01-01T10:00:00Z", 4, false},
        {"five games done", "2026-01-01T10:00:00Z", 5, true},
        {"a chest time that does not read", "tomorrow", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.nextChest) Prefs().SetString("NEXT_CHEST", c.nextChest);
        Prefs().SetInt("GAMES_DONE", c.gamesDone);
        Load();
        EXPECT_EQ(Active("giftIcon/alert"), c.alert);
    }
    // The alert comes on by itself once the wall clock reaches the chest time.
    SetUp();
    Prefs().SetString("NEXT_CHEST", "2026-01-01T21:00:00Z");
    Load();
    EXPECT_FALSE(Active("giftIcon/alert"));
    // From 09:00 the jump lands exactly on the chest time of 21:00. The step after it gives the
    // open menu time to look again, with no reload.
    JumpClock(12h);
    Step(2.6f);
    EXPECT_TRUE(Active("giftIcon/alert"));
}

// --- Games service, switches ---------------------------------------------------------------------------

TEST_F(Menu, TheGamesServiceButtonsShowOnlyWhileSignedIn) {
    auto service = std::make_unique<engine::OfflineGamesService>(world().hostCalls(), false);
    // The pointer is taken before the move, since the world owns the service afterwards. It lets
    // the test change the sign-in state while the menu runs.
    engine::OfflineGamesService* games = service.get();
    world().SetGamesService(std::move(service));
    Load();
    // Called directly because the buttons are hidden while signed out; the methods have to refuse
    // by themselves, with a line in the log.
    menu->ShowLeaderboards();
    menu->ShowAchievements();
    EXPECT_TRUE(world().log().Contains("Cannot show leaderboard: not authenticated"));
    EXPECT_TRUE(world().log().Contains("Cannot show achievements: not authenticated"));
    // A little over a second lets the menu notice the sign-in state; the same wait follows each
    // change below.
    Step(1.1f);
    EXPECT_FALSE(Active("ladderButton"));
    EXPECT_FALSE(Active("achievementsButton"));
    games->SetSignedIn(true);
    Step(1.1f);
    ASSERT_TRUE(Active("ladderButton"));
    ASSERT_TRUE(Active("achievementsButton"));
    // Clears earlier host calls, so that the two clicks must account for exactly two.
    world().hostCalls().Drain();
    Click("ladderButton");
    Click("achievementsButton");
    const auto calls = world().hostCalls().Drain();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "showLeaderboards");
    EXPECT_EQ(calls[1].call, "showAchievements");
    // Signing out has to hide the button again, so the state is followed both ways.
    games->SetSignedIn(false);
    Step(1.1f);
    EXPECT_FALSE(Active("ladderButton"));
}

TEST_F(Menu, TheSwitchButtonsFlipTheirKeysAndShowWhatIsOff) {
    Load();
    Click("buttonMusic");
    EXPECT_EQ(Int("MUSIC"), 0);
    EXPECT_TRUE(Active("buttonMusic/isOff"));
    // The switch must reach the playing source and not just the stored key.
    EXPECT_TRUE(world().FindWithTag("music")->GetComponent<engine::AudioSource>()->mute());
    Click("buttonSfx");
    EXPECT_EQ(Int("SFX"), 0);
    EXPECT_TRUE(Active("buttonSfx/isOff"));
    // A second press restores both the key and the picture; the mark is shown while the key is 0.
    Click("buttonMusic");
    EXPECT_EQ(Int("MUSIC"), 1);
    EXPECT_FALSE(Active("buttonMusic/isOff"));
    Click("helpButton");
    EXPECT_TRUE(Active("helpPanel"));
    EXPECT_EQ(host->states.back(), 10);
    // The help panel is its own close button: a click on it hides it.
    Click("helpPanel");
    EXPECT_FALSE(Active("helpPanel"));
}

}  // namespace
}  // namespace guessing
