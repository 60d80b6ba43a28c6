// The package's front door through the scripted driver, started as the app: the notice "health", the
// chooser "SelectScene", the shop's title screen "Main", the loading screen into "Game", back to "Main"
// from the settings panel and into "Game" again, which must restore and save the shelves exactly as a
// fresh start of the shop does.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "driver_session.h"
#include "shell/loading_manager.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/stock/shelf_manager.h"

namespace {

using nlohmann::json;

// A shop with goods on the first shelf and a card in a cabinet.
const char* kShelves =
    "Shelf:货架1;Layer:货架1,0,Cereal,3,2.5;Layer:货架1,1,None,0,0;Layer:货架1,2,None,0,0;"
    "Layer:货架1,3,None,0,0;Shelf:卡牌柜1-1;Layer:卡牌柜1-1,0,None,0,0;Layer:卡牌柜1-1,1,Card,1,4.5;"
    "CardData:卡牌柜1-1,1,小火猪,基本普通,1;Layer:卡牌柜1-1,2,None,0,0;";

class FrontDoor : public scenes_test::DriverSession {
protected:
    std::string Scene() { return world().activeScene()->name(); }

    void SavedShop() {
        PresetReturningShopOwner();
        Cmd({{"cmd", "setpref"}, {"key", "ShelfInfo"}, {"string", kShelves}});
    }
    // What the shop shows of its shelves: the first shelf's goods layer and the cabinet's card layer.
    json Shelves() {
        json out;
        for (const char* path : {"Furniture/shelfs/0/layer0", "Furniture/cardShelfGrps/0/cabinet0/layer1"}) {
            // The layer's component, whichever kind of layer it is.
            const json types = Cmd({{"cmd", "get"}, {"path", path}, {"what", "components"}})["components"];
            for (const json& type : types)
                if (type.get<std::string>().ends_with("ShelfLayer"))
                    out[path] = Cmd({{"cmd", "get"}, {"path", path}, {"component", type}})["fields"];
        }
        return out;
    }
    // The shop is left for a scene of no game; its save on the way out is what it holds.
    std::string LeaveAndRead() {
        Cmd({{"cmd", "load"}, {"scene", "counter"}});
        return Cmd({{"cmd", "getpref"}, {"key", "ShelfInfo"}})["value"]["string"];
    }
    std::vector<json> StateCodes() {
        std::vector<json> codes;
        const json calls = Cmd({{"cmd", "host"}})["calls"];
        for (const json& c : calls)
            if (c["call"] == "changeState") codes.push_back(c["args"][0]);
        return codes;
    }
    void StartButton() {
        Cmd({{"cmd", "until"}, {"scene", "Main"}, {"timeout", 5}});
        // The button can be pressed once the loading screen that brought the title is gone.
        Cmd({{"cmd", "until"}, {"path", "LoadingManager/loadingPanel"}, {"active", false}, {"timeout", 5}});
        EXPECT_EQ(Cmd({{"cmd", "click"}, {"path", "Canvas/startButton"}})["received"], "Canvas/startButton");
        Cmd({{"cmd", "until"}, {"path", "LoadingManager/loadingPanel"}, {"active", false}, {"timeout", 5}});
        EXPECT_EQ(Scene(), "Game");
    }
};

TEST_F(FrontDoor, TheAppRunsFromTheNoticeIntoTheShopAndBackAndTheShopComesBackAsAtAFreshStart) {
    // A fresh start of the shop, loaded on its own.
    Cmd({{"cmd", "boot"}});
    SavedShop();
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Cmd({{"cmd", "step"}, {"frames", 5}});
    const json fresh = Shelves();
    const std::string freshSave = LeaveAndRead();
    ASSERT_NE(freshSave.find("Layer:货架1,0,Cereal,3,2.5;"), std::string::npos) << freshSave;

    // As the app, on a channel that shows the notice.
    Cmd({{"cmd", "boot"},
         {"app", true},
         {"host", {{"channel", "xiaomi"}, {"test", false}, {"rightsHolder", "某某工作室"}}}});
    SavedShop();
    Cmd({{"cmd", "load"}, {"scene", "health"}});
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"name", "Agency"}, {"what", "text"}})["text"], "著作权人：某某工作室");
    Cmd({{"cmd", "until"}, {"scene", "SelectScene"}, {"timeout", 4}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/shopButton"}});
    StartButton();
    Cmd({{"cmd", "step"}, {"frames", 5}});

    // Settings: the shop pauses; back home it runs again and the title screen is up.
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/settingButton"}});
    EXPECT_EQ(world().time().timeScale, 0);
    Cmd({{"cmd", "click"}, {"path", "settingCanvas/settingPanel/backHome"}});
    EXPECT_EQ(world().time().timeScale, 1);
    Cmd({{"cmd", "until"}, {"scene", "Main"}, {"timeout", 5}});
    StartButton();
    Cmd({{"cmd", "step"}, {"frames", 5}});

    EXPECT_EQ(Shelves(), fresh);
    EXPECT_EQ(world().FindObjectsOfType<shell::LoadingManager>(true).size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<shop::ShelfManager>(true).size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<shop::DataEmbeddingPointManager>(true).size(), 1u);
    const std::vector<json> codes = StateCodes();
    EXPECT_EQ(codes, (std::vector<json>{1, 2, 4, 1, 2})) << json(codes).dump();
    std::vector<json> starts;
    const json events = Cmd({{"cmd", "events"}})["events"];
    for (const json& e : events)
        if (e["kind"] == "Guide") starts.push_back(e["data"]["id"]);
    EXPECT_EQ(starts, (std::vector<json>{10000, 10001})) << "each once in the life of the analytics service";
    EXPECT_EQ(LeaveAndRead(), freshSave);
}

TEST_F(FrontDoor, ADoubleTapOnStartLoadsTheShopOnceAndTheSliderFollowsTheLoad) {
    Cmd({{"cmd", "boot"}, {"app", true}});
    PresetReturningShopOwner();
    Cmd({{"cmd", "load"}, {"scene", "health"}});
    Cmd({{"cmd", "until"}, {"scene", "SelectScene"}, {"timeout", 1}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/shopButton"}});
    Cmd({{"cmd", "until"}, {"scene", "Main"}, {"timeout", 1}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/startButton"}});
    // The loading screen covers the title: a second tap reaches it, not the start button.
    EXPECT_EQ(Cmd({{"cmd", "click"}, {"path", "Canvas/startButton"}})["received"], "LoadingManager/loadingPanel");
    // Start the second load by code as well: it is ignored.
    shell::LoadingManager::Instance(world())->Load("Game");
    const uint64_t loads = world().sceneLoadCount();
    std::vector<float> slider;
    while (Scene() != "Game") {
        Cmd({{"cmd", "step"}, {"frames", 1}});
        slider.push_back(
            Cmd({{"cmd", "get"}, {"path", "LoadingManager/loadingPanel/loadingSlider"}, {"component", "Slider"},
                 {"field", "value"}})["value"]);
        ASSERT_LT(slider.size(), 20u);
    }
    Cmd({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    // Five frames of loading, the progress rising by 0.18 a frame to 0.9: the bar at 0, 0.2, ... 0.8 of
    // its length; hidden once the shop is up.
    ASSERT_EQ(slider.size(), 5u);
    for (size_t i = 0; i < slider.size(); ++i) EXPECT_NEAR(slider[i], 0.2f * float(i), 1e-5f) << i;
    EXPECT_FALSE(Cmd({{"cmd", "get"}, {"path", "LoadingManager/loadingPanel"}, {"what", "active"}})["active"]);
}

TEST_F(FrontDoor, TheChannelDecidesTheChoosersButtonsAndLanguageEndToEnd) {
    struct Case {
        const char* channel;
        const char* lang;
        std::vector<std::string> hidden, shown;
    };
    const std::vector<Case> cases{
        {"overseas", "en", {"YINSI", "KEFU", "AGE", "LANG", "MOREGAME"}, {"EXIT"}},
        {"hw", "zh", {"MOREGAME"}, {"YINSI", "KEFU", "AGE", "LANG", "EXIT"}},
        {"oppo", "zh", {"LANG"}, {"MOREGAME", "YINSI", "KEFU", "AGE"}},
    };
    for (const Case& c : cases) {
        Cmd({{"cmd", "boot"}, {"app", true}, {"host", {{"channel", c.channel}, {"test", false}}}});
        Cmd({{"cmd", "load"}, {"scene", "health"}});
        Cmd({{"cmd", "until"}, {"scene", "SelectScene"}, {"timeout", 4}});
        Cmd({{"cmd", "step"}, {"frames", 1}});
        EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "lang"}})["value"]["string"], c.lang) << c.channel;
        for (const std::string& name : c.hidden)
            EXPECT_FALSE(Cmd({{"cmd", "get"}, {"path", "Canvas/" + name}, {"what", "active"}})["active"])
                << c.channel << " " << name;
        for (const std::string& name : c.shown)
            EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "Canvas/" + name}, {"what", "active"}})["active"])
                << c.channel << " " << name;
    }
    // On "hw" the language button turns every shell label to English on the next frame.
    const json title = {{"cmd", "get"}, {"path", "Canvas/title"}, {"what", "text"}};
    EXPECT_EQ(Cmd(title)["text"], "选择游戏");
    Cmd({{"cmd", "boot"}, {"app", true}, {"host", {{"channel", "hw"}, {"test", false}}}});
    Cmd({{"cmd", "load"}, {"scene", "health"}});
    Cmd({{"cmd", "until"}, {"scene", "SelectScene"}, {"timeout", 4}});
    Cmd({{"cmd", "step"}, {"frames", 1}});
    Cmd({{"cmd", "click"}, {"path", "Canvas/LANG"}});
    Cmd({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(Cmd(title)["text"], "Choose a game");
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "Canvas/shopButton/label"}, {"what", "text"}})["text"], "Card Shop");
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "Canvas/logo"}, {"component", "Image"}, {"field", "sprite"}})["value"],
              "My/Textrues/logo_en");
}

}  // namespace
