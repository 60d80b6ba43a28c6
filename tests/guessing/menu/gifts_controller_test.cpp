// The gifts panel of the menu scene: the chest with its 12-hour wait and countdown, the roulette's lights,
// its prizes and its games counter, and damaged data.

#include "guessing/menu/gifts_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "guessing/match/diccionario.h"
#include "guessing/match/rotate_all_axis.h"
#include "guessing/menu/options.h"
#include "menu_test_support.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/image.h"

namespace guessing {
namespace {

using namespace std::chrono_literals;

// The tests set the preferences first and open the panel afterwards, because loading the scene is
// what reads them. The expected times show that the clock starts at 09:00 on 1 January 2026.
class Gifts : public testing::MenuScene {
protected:
    // A failed assertion here leaves only this helper; the calling test runs on.
    void Open() {
        Load();
        Click("giftIcon");
        ASSERT_TRUE(Active("panelGifts"));
    }
    int LitArrows() {
        int lit = 0;
        // Active gives a bool, which adds 1 per lit arrow. The count tells a single light from
        // several left on.
        for (int i = 0; i < 8; ++i) lit += Active("panelGifts/roulette/arrow" + std::to_string(i));
        return lit;
    }
};

// Fractions of a second are cut off, not rounded, so 59.999 s reads "0:00:59". Hours are neither
// padded nor wrapped at a day: 30 h 10 min stays "30:10:00".
TEST(GiftsCountdown, TheTimeLeftIsHoursThenTwoDigitMinutesAndSeconds) {
    const std::pair<std::chrono::milliseconds, const char*> cases[] = {
        {1h + 5min + 9s, "1:05:09"}, {12h, "12:00:00"},
        {59s + 999ms, "0:00:59"},    {11h + 59min + 59s + 500ms, "11:59:59"},
        {30h + 10min, "30:10:00"},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(giftsController::CountdownText(left), text);
}

TEST_F(Gifts, TheFirstChestIsReadyAtOnceThenWaitsTwelveHours) {
    Prefs().SetInt("COINS", 3);
    Prefs().SetInt("HISTORY_COINS", 40);
    Open();
    // With no stored time the panel writes the present one, which makes the first chest ready at
    // once.
    EXPECT_EQ(Prefs().GetString("NEXT_CHEST"), "2026-01-01T09:00:00Z");
    EXPECT_TRUE(gifts->allowChest);
    EXPECT_TRUE(Pressable("panelGifts/chest"));
    EXPECT_TRUE(Active("panelGifts/chest/chestRadial"));
    EXPECT_FALSE(Active("panelGifts/chestCountdown"));

    Click("panelGifts/chest");
    EXPECT_TRUE(Active("panelGifts/panelLootDetail"));
    // The amount is random, so it is taken from the change in the balance. The history and the
    // text are then checked against that same amount.
    const int coins = Int("COINS") - 3;
    EXPECT_GE(coins, 20);
    EXPECT_LE(coins, 35);
    EXPECT_EQ(Int("HISTORY_COINS"), 40 + coins);
    EXPECT_EQ(Text("panelGifts/panelLootDetail/lootDetailDesc"), "x" + std::to_string(coins) + "!");
    EXPECT_EQ(At("panelGifts/panelLootDetail/rewardDetailImg")->GetComponent<engine::Image>()->sprite(),
              "R904/gifts/chestLoot");
    // The wait counts from the opening: 09:00 plus 12 hours is 21:00.
    EXPECT_EQ(Prefs().GetString("NEXT_CHEST"), "2026-01-01T21:00:00Z");
    EXPECT_FALSE(Pressable("panelGifts/chest"));
    EXPECT_FALSE(Active("panelGifts/chest/chestRadial"));
    Click("panelGifts/panelLootDetail");
    EXPECT_FALSE(Active("panelGifts/panelLootDetail"));

    // Once a little time has passed, less than 12 full hours remain, and the cut-off fraction
    // makes the text 11:59:59.
    Step(0.6f);
    ASSERT_TRUE(Active("panelGifts/chestCountdown"));
    EXPECT_EQ(Text("panelGifts/chestCountdown"), Diccionario::nextChest(Prefs(), "11:59:59"));
    // 12:00:00 less 10:54:50 is 1:05:10, and the time already stepped takes the rest below that,
    // so the text reads 1:05:09.
    JumpClock(10h + 54min + 50s);
    Step(0.5f);
    EXPECT_EQ(Text("panelGifts/chestCountdown"), Diccionario::nextChest(Prefs(), "1:05:09"));
    EXPECT_FALSE(Pressable("panelGifts/chest"));
    // Both jumps together make exactly 12 hours, so the steps in between carry the clock past the
    // chest time.
    JumpClock(1h + 5min + 10s);
    Step(0.5f);
    EXPECT_TRUE(Pressable("panelGifts/chest")) << "ready again twelve hours after it was opened";
    EXPECT_FALSE(Active("panelGifts/chestCountdown"));
}

TEST_F(Gifts, EveryChestPaysTwentyToThirtyFiveCoins) {
    Open();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int before = Int("COINS");
        // Ends the wait that the previous round began. Calling the methods directly spares the
        // test a click and a closed panel per round.
        gifts->resetChest();
        ASSERT_TRUE(gifts->allowChest);
        gifts->LootChest();
        const int coins = Int("COINS") - before;
        ASSERT_GE(coins, 20);
        ASSERT_LE(coins, 35);
        seen.insert(coins);
    }
    // 20 to 35 with both ends makes 16 amounts. With 200 draws a missing one points to a wrong
    // range rather than to bad luck.
    EXPECT_EQ(seen.size(), 16u) << "every amount from 20 to 35 comes up";
}

// Unreadable text is treated like a missing time: the present time replaces it, so damaged data
// cannot lock the chest for good.
TEST_F(Gifts, AChestTimeThatDoesNotReadMakesTheChestReady) {
    Prefs().SetString("NEXT_CHEST", "2026-13-45 nonsense");
    Open();
    EXPECT_EQ(Prefs().GetString("NEXT_CHEST"), "2026-01-01T09:00:00Z");
    EXPECT_TRUE(Pressable("panelGifts/chest"));
}

TEST_F(Gifts, TheRouletteNeedsFiveFinishedGames) {
    struct Case {
        int games;
        bool usable;
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{4, false}, Case{5, true}, Case{9, true}}) {
        SCOPED_TRACE(c.games);
        // Called by hand to give each case a new menu and new preferences; the framework itself
        // calls it just once per test.
        SetUp();
        Prefs().SetInt("GAMES_DONE", c.games);
        Open();
        EXPECT_EQ(Pressable("panelGifts/roulette"), c.usable);
        // Below five games the label names how many are still needed: after 3 games it is given 5
        // - 3 = 2.
        EXPECT_EQ(Text("panelGifts/rouletteLabel"), c.usable
                                                        ? Diccionario::RouletteReady(Prefs())
                                                        : Diccionario::RouletteReadyIn(Prefs(), 5 - c.games));
        // The marks fill from the left: 3 games light marks 0, 1 and 2, and 9 games light the five
        // there are.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Active("panelGifts/game" + std::to_string(i) + "/done"), i < c.games) << i;
    }
    SetUp();
    Prefs().SetInt("GAMES_DONE", 4);
    Open();
    // The fifth game arrives while the panel is open, and the roulette must become pressable
    // without the panel being opened again.
    gifts->AddGame();
    EXPECT_EQ(Int("GAMES_DONE"), 5);
    EXPECT_TRUE(Pressable("panelGifts/roulette"));
}

TEST_F(Gifts, TheLightStepsEveryFifthOfASecondUntilATapStopsIt) {
    Prefs().SetInt("GAMES_DONE", 6);
    Open();
    auto* wheel = At("panelGifts/roulette/wheel")->GetComponent<rotateAllAxis>();
    EXPECT_FALSE(wheel->enabled());
    Click("panelGifts/roulette");
    EXPECT_TRUE(gifts->rouletteRunning);
    EXPECT_TRUE(Active("panelGifts/tapToStopRoulette"));
    EXPECT_TRUE(wheel->enabled());
    EXPECT_EQ(LitArrows(), 0);
    // Throws away the sounds of the clicks so far, so that the count below starts from zero.
    world().GetSystem<engine::AudioSystem>().DrainPlayed();
    int ticks = 0;
    for (int step = 0; step < 10; ++step) {
        Step(0.2f);
        // Exactly one arrow is lit after each step, which means the previous one goes out as the
        // next comes on.
        EXPECT_EQ(LitArrows(), 1) << "step " << step;
        EXPECT_TRUE(Active("panelGifts/roulette/arrow" + std::to_string(gifts->rndArrow)));
        for (const auto& play : world().GetSystem<engine::AudioSystem>().DrainPlayed())
            ticks += play.clip == "rouletteTick";
    }
    EXPECT_EQ(ticks, 10);
    // Kept to show that stopping pays the arrow that was lit and does not draw another.
    const int arrow = gifts->rndArrow;
    Click("panelGifts/roulette");
    EXPECT_FALSE(gifts->rouletteRunning);
    // A spin uses up the whole counter: the sixth game is not carried over.
    EXPECT_EQ(Int("GAMES_DONE"), 0);
    EXPECT_FALSE(wheel->enabled());
    EXPECT_FALSE(Active("panelGifts/tapToStopRoulette"));
    EXPECT_EQ(LitArrows(), 0);
    EXPECT_TRUE(Active("panelGifts/panelLootDetail"));
    EXPECT_EQ(gifts->rndArrow, arrow);
    EXPECT_FALSE(Pressable("panelGifts/roulette"));
    Step(1);
    EXPECT_EQ(LitArrows(), 0) << "the lights stay off once stopped";
}

// Each arrow's prize, with the light forced onto it by giving it the whole range.
TEST_F(Gifts, EachArrowPaysItsPrize) {
    struct Case {
        int arrow;
        int coins;
        bool chestReset;
        bool colour;
    };
    const Case cases[] = {
        {0, 5, false, false}, {1, 5, false, false}, {2, 0, true, false},   {3, 30, false, false},
        {4, 0, false, true},  {5, 0, false, true},  {6, 15, false, false}, {7, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        SetUp();
        Prefs().SetInt("GAMES_DONE", 5);
        Prefs().SetInt("COINS", 100);
        Prefs().SetInt("HISTORY_COINS", 200);
        // A chest time one day ahead keeps the chest locked, so only the reset prize can make it
        // pressable below.
        Prefs().SetString("NEXT_CHEST", "2026-01-02T09:00:00Z");
        Open();
        // The chosen arrow takes 1 to 100 and the others 0 to 0, which leaves the draw one
        // possible outcome.
        for (size_t i = 0; i < 8; ++i) {
            gifts->rouletteArrowsChanceFrom[i] = static_cast<int>(i) == c.arrow ? 1 : 0;
            gifts->rouletteArrowsChanceTo[i] = static_cast<int>(i) == c.arrow ? 100 : 0;
        }
        Click("panelGifts/roulette");
        // Long enough for the first light at 0.2 s and too short for a second.
        Step(0.25f);
        ASSERT_EQ(gifts->rndArrow, c.arrow);
        int ownedBefore = 0;
        for (int k = 0; k < 14; ++k) ownedBefore += Int(("BOARD_COLOR_" + std::to_string(k)).c_str());
        Click("panelGifts/roulette");
        EXPECT_EQ(Int("COINS"), 100 + c.coins);
        EXPECT_EQ(Int("HISTORY_COINS"), 200 + c.coins);
        EXPECT_EQ(Int("GAMES_DONE"), 0);
        EXPECT_EQ(Prefs().GetString("NEXT_CHEST"),
                  c.chestReset ? "2026-01-01T09:00:00Z" : "2026-01-02T09:00:00Z");
        EXPECT_EQ(Pressable("panelGifts/chest"), c.chestReset);
        int ownedAfter = 0;
        for (int k = 0; k < 14; ++k) ownedAfter += Int(("BOARD_COLOR_" + std::to_string(k)).c_str());
        // A colour prize may add one colour or none, since the drawn colour can be one already
        // owned; the other prizes must add none.
        EXPECT_GE(ownedAfter, ownedBefore);
        EXPECT_LE(ownedAfter, ownedBefore + (c.colour ? 1 : 0));
        const std::string desc = Text("panelGifts/panelLootDetail/lootDetailDesc");
        auto* image = At("panelGifts/panelLootDetail/rewardDetailImg")->GetComponent<engine::Image>();
        if (c.chestReset) {
            EXPECT_EQ(desc, Diccionario::ChestReseted(Prefs()));
        } else if (c.colour) {
            EXPECT_EQ(desc, Diccionario::NewColorAvailable(Prefs()));
            bool tinted = false;
            // Which colour was drawn is not known here, so a match with one of the 14 is enough.
            for (int k = 0; k < 14; ++k) tinted |= image->color() == options::BoardColors(k);
            EXPECT_TRUE(tinted);
        } else {
            EXPECT_EQ(desc, "x" + std::to_string(c.coins) + "!");
            // Coin prizes must show their picture untinted, in plain white.
            EXPECT_EQ(image->color(), engine::Color::White());
        }
        EXPECT_EQ(image->sprite(), gifts->rouletteLoots[static_cast<size_t>(c.arrow)]);
    }
}

TEST_F(Gifts, AColourPrizeWhenEveryColourIsOwnedGivesNothingMore) {
    Prefs().SetInt("GAMES_DONE", 5);
    Prefs().SetInt("COINS", 40);
    for (int k = 0; k < 14; ++k) Prefs().SetInt("BOARD_COLOR_" + std::to_string(k), 1);
    Open();
    for (size_t i = 0; i < 8; ++i) {
        gifts->rouletteArrowsChanceFrom[i] = i == 4 ? 1 : 0;
        gifts->rouletteArrowsChanceTo[i] = i == 4 ? 100 : 0;
    }
    Click("panelGifts/roulette");
    Step(0.25f);
    Click("panelGifts/roulette");
    EXPECT_EQ(Int("COINS"), 40);
    // The keys must stay at 1 and not be counted up, and no coins are paid in place of the colour.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(Int(("BOARD_COLOR_" + std::to_string(k)).c_str()), 1);
    EXPECT_EQ(Text("panelGifts/panelLootDetail/lootDetailDesc"), Diccionario::NewColorAvailable(Prefs()));
}

// Ranges for fewer arrows than there are, or none at all, light only what they cover and never crash; a
// stop before the first light pays the arrow remembered from before (arrow 0 at first: 5 coins).
TEST_F(Gifts, ShortRangeListsAndAnEarlyStopAreSafe) {
    Prefs().SetInt("GAMES_DONE", 5);
    Open();
    gifts->rouletteArrowsChanceFrom = {1};
    gifts->rouletteArrowsChanceTo = {50};
    Click("panelGifts/roulette");
    // Stops the spin with no step in between, so no arrow has been lit yet and arrow 0 pays its 5
    // coins.
    Click("panelGifts/roulette");
    EXPECT_EQ(Int("COINS"), 5);
    // The stop set the counter to 0. The key is changed behind the panel's back, so the panel has
    // to be told to read it again.
    Prefs().SetInt("GAMES_DONE", 5);
    gifts->RefreshRouletteStatus();
    Click("panelGifts/panelLootDetail");
    Click("panelGifts/roulette");
    for (int i = 0; i < 20; ++i) {
        Step(0.2f);
        // A draw outside 1 to 50 lights nothing, so the check allows zero lights as well as one.
        EXPECT_LE(LitArrows(), 1);
        EXPECT_EQ(gifts->rndArrow, 0);
    }
    // Emptied in the middle of a spin, on purpose: the next steps must cope with lists that have
    // no entries.
    gifts->rouletteArrowsChanceFrom.clear();
    gifts->rouletteArrowsChanceTo.clear();
    Step(1);
    EXPECT_EQ(LitArrows(), 0);
    Click("panelGifts/roulette");
    EXPECT_EQ(Int("GAMES_DONE"), 0);
}

// Closing the panel hides the roulette without stopping the spin, so the first tap after reopening
// is a stop, which sets the counter to 0.
TEST_F(Gifts, ASpinGoesOnWhenThePanelIsShownAgain) {
    Prefs().SetInt("GAMES_DONE", 5);
    Open();
    Click("panelGifts/roulette");
    Click("panelGifts/close");
    EXPECT_FALSE(gifts->showing);
    Step(1);
    Click("giftIcon");
    // The light needs a further step once the panel is visible again before an arrow can be
    // expected.
    Step(0.2f);
    EXPECT_EQ(LitArrows(), 1);
    Click("panelGifts/roulette");
    EXPECT_EQ(Int("GAMES_DONE"), 0);
}

}  // namespace
}  // namespace guessing
