// The menu scene "menu" through the scripted driver: a two-player match started from the menu and back, a
// board bought with coins won against the computer and a match on that board; the games-service buttons
// under boot's "signedIn"; and the scene's own contract (objects named after the fields that refer to them,
// the roulette's chances, the promotion box's entries).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "driver_session.h"
#include "guessing/match/control_partida.h"
#include "guessing/menu/gifts_controller.h"
#include "guessing/menu/menu_control.h"
#include "guessing/menu/self_ads_carroussel.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "scenes/menu/menu_content.h"
#include "scenes/scene_catalogue.h"

namespace {

using nlohmann::json;

// The guessing game is played upright.
const json kPortrait = json::array({1080, 1920});

class MenuDriver : public scenes_test::DriverSession {
protected:
    std::string Scene() { return Cmd({{"cmd", "step"}, {"frames", 0}})["scene"].get<std::string>(); }
    void Until(const std::string& path, float timeout = 10) {
        Cmd({{"cmd", "until"}, {"path", path}, {"active", true}, {"timeout", timeout}});
    }

    // A human is to move and may solve: always with two players, on player 1's turn with one.
    bool HumanToMove(int players) {
        const json solvable = Cmd({{"cmd", "get"},
                                   {"path", "Canvas/panelJuego/resolver"},
                                   {"component", "Button"},
                                   {"field", "interactable"}})["value"];
        const json turn = Cmd({{"cmd", "get"},
                               {"path", "GameController"},
                               {"component", "ControlPartida"},
                               {"field", "turnoDe"}})["value"];
        return solvable == true && (players == 2 || turn == 1);
    }

    // From the menu's board and colour choice: start, then settle the match as fast as the rules allow:
    // every player to move names tile 1 at once (a guess), the computer plays its own turns. Back in the
    // menu through the result's exit button.
    void PlayQuickMatch(int players) {
        Click("Canvas/panelConfig/startGameButton");
        Cmd({{"cmd", "step"}, {"frames", 1}});
        ASSERT_EQ(Scene(), "room1");
        Until("Canvas/panelElegirFicha");
        for (int pick : {7, 3}) {
            if (pick == 3 && players == 1) break;
            Click("Canvas/panelElegirFicha/" + std::to_string(pick));
            Click("Canvas/panelElegirFicha/close");
        }
        Until("Canvas/panelCoin");
        Click("Canvas/panelCoin/cara");
        for (int pass = 0; pass < 2000 && !Active("Canvas/panelGameResult"); ++pass) {
            if (Active("Canvas/panelChangePlayer")) {
                Click("Canvas/panelChangePlayer");
            } else if (Active("Canvas/panelCPUResolved")) {
                Click("Canvas/panelCPUResolved/ok");
            } else if (Active("Canvas/panelRespuesta")) {
                Click("Canvas/panelRespuesta");
            } else if (Active("Canvas/panelConfirmResolver")) {
                Click("Canvas/panelConfirmResolver/ventana/confirm");
            } else if (Active("Canvas/panelFichas/1")) {
                Click("Canvas/panelFichas/1");
            } else if (Active("Canvas/panelJuego") && HumanToMove(players)) {
                Click("Canvas/panelJuego/resolver");
            } else {
                Cmd({{"cmd", "step"}, {"frames", 6}});
            }
        }
        ASSERT_TRUE(Active("Canvas/panelGameResult"));
        Click("Canvas/panelGameResult/exit");
        Cmd({{"cmd", "step"}, {"frames", 1}});
        ASSERT_EQ(Scene(), "menu");
    }
};

TEST_F(MenuDriver, TwoPlayersThenABoardBoughtWithCoinsWonAndAMatchOnIt) {
    Cmd({{"cmd", "boot"}, {"seed", 4}, {"screen", kPortrait}});
    Cmd({{"cmd", "load"}, {"scene", "menu"}});
    Click("Canvas/twoPlayer");
    ASSERT_TRUE(Active("Canvas/panelConfig"));
    PlayQuickMatch(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Pref("GAMES_2P_PLAYED"), 1);
    EXPECT_EQ(Pref("COINS"), 0) << "two-player matches pay nothing";
    EXPECT_EQ(Pref("WHOSTARTS"), 0) << "the menu always hands the next match to the toss";

    // Coins from earlier play, then one match against the computer: a win pays 4, a loss 2.
    Cmd({{"cmd", "setpref"}, {"key", "COINS"}, {"int", 98}});
    Click("Canvas/onePlayer");
    PlayQuickMatch(1);
    if (HasFatalFailure()) return;
    const int coins = Pref("COINS");
    ASSERT_TRUE(coins == 100 || coins == 102) << coins;

    Click("Canvas/onePlayer");
    Click("Canvas/panelConfig/BoardNext");
    ASSERT_TRUE(Active("Canvas/panelConfig/board/BoardLocked"));
    EXPECT_EQ(Cmd({{"cmd", "get"},
                   {"path", "Canvas/panelConfig/startGameButton"},
                   {"component", "Button"},
                   {"field", "interactable"}})["value"],
              false);
    Click("Canvas/panelConfig/board/BoardLocked");
    EXPECT_EQ(Pref("COINS"), coins - 100);
    EXPECT_EQ(Pref("BOARD_1"), 1);
    EXPECT_FALSE(Active("Canvas/panelConfig/board/BoardLocked"));
    Click("Canvas/panelConfig/startGameButton");
    Cmd({{"cmd", "step"}, {"frames", 1}});
    ASSERT_EQ(Scene(), "room1");
    EXPECT_EQ(Pref("BOARD"), 1);
    EXPECT_TRUE(Active("boards/allP1Boards[1]"));
    EXPECT_FALSE(Active("boards/allP1Boards[0]"));
}

TEST_F(MenuDriver, TheGamesServiceButtonsFollowBootsSignedIn) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        Cmd({{"cmd", "boot"}, {"screen", kPortrait}, {"host", {{"signedIn", signedIn}}}});
        Cmd({{"cmd", "load"}, {"scene", "menu"}});
        Cmd({{"cmd", "step"}, {"seconds", 1.1}});
        EXPECT_EQ(Active("Canvas/ladderButton"), signedIn);
        EXPECT_EQ(Active("Canvas/achievementsButton"), signedIn);
        Cmd({{"cmd", "host"}});
        if (!signedIn) continue;
        Click("Canvas/ladderButton");
        Click("Canvas/achievementsButton");
        const json calls = Cmd({{"cmd", "host"}})["calls"];
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0]["call"], "showLeaderboards");
        EXPECT_EQ(calls[1]["call"], "showAchievements");
    }
}

// The chest through the driver: opened on the first look, then locked with its countdown until the
// simulated wall clock has moved on twelve hours; `clock` moves it at once and refuses what does not fit.
TEST_F(MenuDriver, TheChestWaitsTwelveHoursOfTheDriversWallClock) {
    Cmd({{"cmd", "boot"}, {"screen", kPortrait}, {"clock", "2026-03-01T08:00:00Z"}});
    Cmd({{"cmd", "load"}, {"scene", "menu"}});
    Click("Canvas/giftIcon");
    Click("Canvas/panelGifts/chest");
    EXPECT_GE(Pref("COINS"), 20);
    Click("Canvas/panelGifts/panelLootDetail");
    Cmd({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_TRUE(Active("Canvas/panelGifts/chestCountdown"));
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "NEXT_CHEST"}})["value"]["string"], "2026-03-01T20:00:00Z");
    EXPECT_EQ(Cmd({{"cmd", "clock"}, {"advance", 11 * 3600}})["now"], "2026-03-01T19:00:00Z");
    Cmd({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_FALSE(Active("Canvas/panelGifts/chest/chestRadial"));
    Cmd({{"cmd", "clock"}, {"advance", 3600}});
    Cmd({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_TRUE(Active("Canvas/panelGifts/chest/chestRadial"));
    EXPECT_FALSE(Active("Canvas/panelGifts/chestCountdown"));
    for (const json& bad : {json(-1), json("an hour"), json(1e30)}) {
        const json r = json::parse(driver.HandleLine(json{{"cmd", "clock"}, {"advance", bad}}.dump()));
        EXPECT_FALSE(r["ok"].get<bool>()) << bad;
    }
    EXPECT_EQ(Cmd({{"cmd", "clock"}})["now"].get<std::string>().substr(0, 13), "2026-03-01T20");
}

// --- The scene's contract ------------------------------------------------------------------------------

// Every object a menu or gifts field refers to carries the field's name, except the quit question, which is
// the label "text" of the quit window.
TEST(MenuScene, ObjectsAreNamedAfterTheirFields) {
    engine::World world;
    scenes::RegisterAll(world.sceneRegistry());
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    std::vector<engine::Component*> components{world.FindObjectOfType<guessing::menuControl>(),
                                               world.FindObjectOfType<guessing::giftsController>(true)};
    int checked = 0;
    for (engine::Component* c : components) {
        ASSERT_TRUE(c);
        engine::FieldList fields = engine::FieldsOf(*c);
        for (const engine::FieldList::Entry& e : fields.entries()) {
            if (std::string_view(fields.KindOf(e)) != "reference") continue;
            engine::Json value;
            fields.Get(e.name, value);
            ASSERT_TRUE(value.is_string()) << e.name << " is not set";
            const std::string path = value.get<std::string>();
            const std::string last = path.substr(path.rfind('/') + 1);
            if (e.name == "C_ExitGame")
                EXPECT_EQ(path, "Canvas/panelConfirmExit/Panel/text");
            else
                EXPECT_EQ(last, e.name) << path;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

TEST(MenuScene, TheRouletteRangesCoverOneToAHundredWithoutGaps) {
    int next = 1;
    for (const scenes::menu::RouletteArrow& arrow : scenes::menu::kRouletteArrows) {
        EXPECT_EQ(arrow.chanceFrom, next);
        EXPECT_GE(arrow.chanceTo, arrow.chanceFrom);
        next = arrow.chanceTo + 1;
    }
    EXPECT_EQ(next, 101);

    engine::World world;
    scenes::RegisterAll(world.sceneRegistry());
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    const auto* gifts = world.FindObjectOfType<guessing::giftsController>(true);
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->rouletteArrows.size(), 8u);
    EXPECT_EQ(gifts->rouletteArrowsChanceFrom.size(), 8u);
    EXPECT_EQ(gifts->rouletteArrowsChanceTo.size(), 8u);
    EXPECT_EQ(gifts->rouletteLoots.size(), 8u);
    for (const std::string& loot : gifts->rouletteLoots)
        EXPECT_TRUE(world.resources().LoadSprite(loot)) << loot;
    for (int code = 0; code < 8; ++code) {
        const char* codes[] = {"EN", "ES", "FR", "DE", "IT", "PT", "PL", "NL"};
        EXPECT_TRUE(world.resources().LoadSprite(std::string("R904/flags/") + codes[code])) << codes[code];
    }
}

TEST(MenuScene, ThePromotionBoxHasItsEntriesWithClipsThatLoad) {
    engine::World world;
    scenes::RegisterAll(world.sceneRegistry());
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    const auto* ads = world.FindObjectOfType<guessing::selfAdsCarroussel>();
    ASSERT_TRUE(ads);
    EXPECT_GE(ads->URLs.size(), 2u);
    EXPECT_EQ(ads->videos.size(), ads->URLs.size());
    EXPECT_EQ(ads->names.size(), ads->URLs.size());
    EXPECT_TRUE(ads->running());
    for (const std::string& clip : ads->videos) {
        const engine::Json* asset = world.resources().LoadJson(clip);
        ASSERT_TRUE(asset) << clip;
        EXPECT_EQ(asset->value("kind", ""), "video") << clip;
    }
}

}  // namespace
