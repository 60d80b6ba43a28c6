// The driver's views and inputs beyond the basics, played through the games: the screen a finger can
// reach, runtime state and object details read back, the records of popups, sounds and animator
// triggers, a host that reports a video twice or loses its network, field values set before a scene's
// creation calls, and the time scale.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "../scenes/driver_session.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"
#include "shop/stock/pc.h"
#include "shop/stock/popup_text_manager.h"

namespace {

using nlohmann::json;

class DriverAdditions : public scenes_test::DriverSession {
protected:
    void LoadShop(json screen = nullptr) {
        json boot = {{"cmd", "boot"}};
        if (!screen.is_null()) boot["screen"] = screen;
        Cmd(boot);
        PresetReturningShopOwner();
        Cmd({{"cmd", "load"}, {"scene", "Game"}});
    }
    // A one-player match with player 1 to move and the game panel open.
    void StartMatch(json extraLoad = json::object()) {
        Cmd({{"cmd", "boot"}, {"seed", 16}, {"screen", {1080, 1920}}});
        Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 1}});
        Cmd({{"cmd", "setpref"}, {"key", "WHOSTARTS"}, {"int", 1}});
        json load = {{"cmd", "load"}, {"scene", "room1"}};
        load.update(extraLoad);
        Cmd(load);
        Cmd({{"cmd", "until"}, {"path", "Canvas/panelElegirFicha"}, {"active", true}, {"timeout", 5}});
        Cmd({{"cmd", "click"}, {"path", "Canvas/panelElegirFicha/7"}});
        Cmd({{"cmd", "click"}, {"path", "Canvas/panelElegirFicha/close"}});
        Cmd({{"cmd", "until"}, {"path", "Canvas/panelJuego"}, {"active", true}, {"timeout", 10}});
        Cmd({{"cmd", "step"}, {"seconds", 2}});
    }
};

// The shop is played on a landscape screen, the default; on a portrait one the computer's buy buttons lie
// beyond its right edge, where no finger reaches.
TEST_F(DriverAdditions, AClickBeyondTheScreenIsRefused) {
    const std::string buy = "pcCanvas/pcScreen/pcScrollRect/Content/productCereal/buy";
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        LoadShop(portrait ? json{1080, 1920} : json(nullptr));
        world().FindObjectOfType<shop::PC>()->Action();
        Cmd({{"cmd", "step"}, {"seconds", 2}});
        json r = Send({{"cmd", "click"}, {"path", buy}});
        EXPECT_EQ(r["ok"], !portrait) << r.dump();
        if (portrait) {
            EXPECT_NE(r.value("error", "").find("not on screen"), std::string::npos);
        }
    }
    EXPECT_FALSE(Send({{"cmd", "boot"}, {"screen", {0, 100}}})["ok"]);
    EXPECT_FALSE(Send({{"cmd", "boot"}, {"screen", "big"}})["ok"]);
}

// Runtime state of the shop's manager, an object's tag and layer, and what the shop shows in popups.
TEST_F(DriverAdditions, RuntimeStateTagsAndPopupsReadBack) {
    LoadShop();
    json fields = Cmd({{"cmd", "get"}, {"path", "GameManager"}, {"component", "GameManager"}})["fields"];
    for (const char* name : {"npcs", "currentCustomers", "isBusiness", "isCheckoutActive", "spawnNPCed",
                             "haveNPCPlayingGame", "nPCPlayGameTime"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_EQ(fields["npcs"], json::array());
    EXPECT_EQ(fields["isStoreOpen"], true) << "08:00 on the day clock";
    EXPECT_FALSE(Send({{"cmd", "set"},
                       {"path", "GameManager"},
                       {"component", "GameManager"},
                       {"field", "isStoreOpen"},
                       {"value", false}})["ok"])
        << "it follows the clock";
    json tasks = Cmd({{"cmd", "get"}, {"path", "TaskManager"}, {"component", "TaskManager"}, {"field", "fixedTasks"}});
    ASSERT_FALSE(tasks["value"].empty());
    EXPECT_EQ(tasks["value"][0]["taskId"], "fixed_0");
    EXPECT_TRUE(tasks["value"][0].contains("currentAmount"));
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "walls/northWall"}, {"what", "tag"}})["tag"], "Wall");
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "walls/northWall"}, {"what", "layer"}})["layer"].is_number());

    Cmd({{"cmd", "popups"}});
    shop::PopupTextManager::instance->ShowPopup("货架已满");
    shop::PopupTextManager::instance->ShowPopup("金钱不足");
    json popups = Cmd({{"cmd", "popups"}})["popups"];
    ASSERT_EQ(popups.size(), 1u) << "the second waits for the first: " << popups.dump();
    EXPECT_EQ(popups[0]["kind"], "screen");
    EXPECT_EQ(popups[0]["text"], "货架已满");
    EXPECT_EQ(popups[0]["color"].size(), 4u);
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    popups = Cmd({{"cmd", "popups"}})["popups"];
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["text"], "金钱不足");
    EXPECT_EQ(Cmd({{"cmd", "record"}, {"name", "popups"}})["entries"], json::array()) << "drained";
}

// An animator answers with its parameters and the triggers set since the last read.
TEST_F(DriverAdditions, AnAnimatorTellsItsParametersAndTheTriggersSetSinceTheLastRead) {
    LoadShop();
    engine::GameObject& walker = world().CreateObject("walker");
    auto& animator = walker.AddComponent<engine::Animator>();
    animator.SetController("M62/Animator/Customer");
    animator.SetFloat("Speed", 0.5f);
    animator.SetTrigger("HandMoney");
    animator.SetTrigger("CheckOutCompleted");
    Cmd({{"cmd", "step"}, {"frames", 2}});
    json a = Cmd({{"cmd", "get"}, {"path", "walker"}, {"what", "animator"}});
    EXPECT_EQ(a["controller"], "M62/Animator/Customer");
    EXPECT_EQ(a["parameters"]["Speed"], 0.5);
    EXPECT_EQ(a["triggers"], json::array({"HandMoney", "CheckOutCompleted"}));
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "walker"}, {"what", "animator"}})["triggers"], json::array());
}

// The board colours are the renderers' materials; a forced board set before the controller's creation
// reaches the store; sounds are recorded with their source.
TEST_F(DriverAdditions, FieldsSetBeforeCreationMaterialsAndSounds) {
    StartMatch({{"fields", {{{"path", "GameController"},
                             {"component", "ControlPartida"},
                             {"field", "forceBoardIndex"},
                             {"value", 2}}}}});
    EXPECT_EQ(Pref("BOARD"), 2) << "the forced board was seen by the set-up";
    auto tinted = world().FindGameObjectsWithTag("player1Colorify");
    ASSERT_FALSE(tinted.empty());
    json materials = Cmd({{"cmd", "get"}, {"path", tinted.front()->Path()}, {"what", "materials"}})["materials"];
    ASSERT_FALSE(materials.empty());
    EXPECT_NEAR(materials[0]["color"][2].get<double>(), 0.78, 1e-6) << "colour 0 of the table";

    Cmd({{"cmd", "setpref"}, {"key", "SFX"}, {"int", 1}});
    Cmd({{"cmd", "sounds"}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelJuego/zoomCards"}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelFichas/5"}});
    json sounds = Cmd({{"cmd", "sounds"}})["sounds"];
    ASSERT_FALSE(sounds.empty());
    EXPECT_TRUE(sounds.back().contains("clip") && sounds.back().contains("source")) << sounds.dump();

    json bad = Send({{"cmd", "load"},
                     {"scene", "room1"},
                     {"fields", {{{"path", "nowhere"}, {"component", "X"}, {"field", "y"}, {"value", 1}}}}});
    EXPECT_FALSE(bad["ok"]);
    EXPECT_NE(bad["error"].get<std::string>().find("nowhere"), std::string::npos);
}

// The hint's video buttons follow the network as the host has it when the panel opens; a repeated
// completion of the double-coins video pays nothing more.
TEST_F(DriverAdditions, TheHostLosesItsNetworkAndReportsAVideoTwice) {
    StartMatch();
    EXPECT_FALSE(Send({{"cmd", "video"}, {"result", "complete"}, {"repeat", true}})["ok"]) << "nothing asked yet";
    for (bool online : {false, true}) {
        EXPECT_EQ(Cmd({{"cmd", "sethost"}, {"online", online}})["online"], online);
        Cmd({{"cmd", "click"}, {"path", "Canvas/panelJuego/help"}});
        EXPECT_EQ(Cmd({{"cmd", "get"},
                       {"path", "Canvas/panelRewarded/ventana/video"},
                       {"component", "Button"},
                       {"field", "interactable"}})["value"],
                  online);
        Cmd({{"cmd", "click"}, {"path", "Canvas/panelRewarded/ventana/cancel"}});
    }
    // A wrong guess ends the match at once; the loss pays 2, the video 2 more, once.
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelJuego/resolver"}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelFichas/5"}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelConfirmResolver/ventana/confirm"}});
    ASSERT_EQ(Pref("COINS"), 2);
    Cmd({{"cmd", "click"}, {"path", "Canvas/panelGameResult/rewardPanel/panelDouble"}});
    Cmd({{"cmd", "video"}, {"result", "complete"}});
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(Pref("COINS"), 4);
    Cmd({{"cmd", "video"}, {"result", "complete"}, {"repeat", true}});
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(Pref("COINS"), 4) << "a repeated report pays nothing";
    Cmd({{"cmd", "load"}, {"scene", "room1"}});
    Cmd({{"cmd", "video"}, {"result", "complete"}, {"repeat", true}});
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(Pref("COINS"), 4) << "nor one that comes after the match has gone";
}

// The host's network and sign-in as booted, then changed mid-run, as the game queries them.
TEST_F(DriverAdditions, TheHostsStateIsSetAtBootAndChangesMidRun) {
    Cmd({{"cmd", "boot"}, {"host", {{"online", false}, {"signedIn", true}}}});
    json state = Cmd({{"cmd", "sethost"}});
    EXPECT_EQ(state["online"], false);
    EXPECT_EQ(state["signedIn"], true);
    EXPECT_TRUE(world().gamesService().IsSignedIn());
    state = Cmd({{"cmd", "sethost"}, {"online", true}, {"signedIn", false}});
    EXPECT_EQ(state["online"], true);
    EXPECT_FALSE(world().gamesService().IsSignedIn());
    EXPECT_FALSE(Send({{"cmd", "sethost"}, {"online", "yes"}})["ok"]);
    EXPECT_FALSE(Send({{"cmd", "sethost"}, {"offline", true}})["ok"]) << "unknown argument";
}

// The time scale reads and writes; at 0 game time stands still.
TEST_F(DriverAdditions, TheTimeScaleReadsAndWrites) {
    LoadShop();
    EXPECT_EQ(Cmd({{"cmd", "timescale"}})["timeScale"], 1);
    EXPECT_EQ(Cmd({{"cmd", "timescale"}, {"value", 0}})["timeScale"], 0);
    const double before = Cmd({{"cmd", "step"}, {"frames", 1}})["time"];
    EXPECT_EQ(Cmd({{"cmd", "step"}, {"seconds", 1}})["time"], before);
    EXPECT_EQ(Cmd({{"cmd", "timescale"}, {"value", 2}})["timeScale"], 2);
    EXPECT_FALSE(Send({{"cmd", "timescale"}, {"value", -1}})["ok"]);
}

}  // namespace
