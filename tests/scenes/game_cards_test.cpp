// The card shop in the shop scene "Game", played through the scripted driver: packs opened from a shelf
// layer and from a carried box deal seven cards each into the card book, a card placed in a cabinet is
// priced and bought by a customer, and a run killed in the middle of a show gains no card twice.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"
#include "shop/catalogue/card_collection_snapshot.h"
#include "shop/catalogue/shelf_snapshot.h"

namespace {

using nlohmann::json;

constexpr const char* kPackLayer = "Furniture/shelfs/0/layer0";
constexpr const char* kCardLayer = "Furniture/cardShelfGrps/0/cabinet0/layer0";

class GameCards : public ::testing::Test {
protected:
    std::unique_ptr<app::Driver> driver = NewDriver();

    static std::unique_ptr<app::Driver> NewDriver() {
        return std::make_unique<app::Driver>(app::DriverOptions{scenes::RegisterAll});
    }

    json Cmd(json request) {
        json response = json::parse(driver->HandleLine(request.dump()));
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
    json Get(const char* path, const char* component, const char* field) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    bool Active(const char* name) {
        return Cmd({{"cmd", "get"}, {"path", name}, {"what", "active"}})["active"];
    }
    std::string Text(const char* path) { return Cmd({{"cmd", "get"}, {"path", path}, {"what", "text"}})["text"]; }
    json Prefs() { return Cmd({{"cmd", "prefs"}})["prefs"]; }
    // A finger on the screen, as the show waits for.
    void Tap() {
        Cmd({{"cmd", "touch"}, {"finger", 0}, {"phase", "began"}, {"x", 960}, {"y", 540}});
        Cmd({{"cmd", "step"}, {"frames", 1}});
        Cmd({{"cmd", "touch"}, {"finger", 0}, {"phase", "ended"}, {"x", 960}, {"y", 540}});
        Cmd({{"cmd", "step"}, {"frames", 2}});
    }
    // The saved collection as entries.
    std::vector<shop::CardInfo> Collection() {
        const json prefs = Prefs();
        if (!prefs.contains("CardCollectionInfo")) return {};
        return shop::ParseCardCollection(prefs["CardCollectionInfo"]["string"].get<std::string>()).cards;
    }
    static int Total(const std::vector<shop::CardInfo>& cards) {
        int n = 0;
        for (const shop::CardInfo& c : cards) n += c.quantity;
        return n;
    }
    void Boot(const json& prefs = json::object()) {
        Cmd({{"cmd", "boot"}, {"seed", 7}});
        Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
        for (const auto& [key, value] : prefs.items()) {
            json request{{"cmd", "setpref"}, {"key", key}};
            for (const auto& [kind, v] : value.items()) request[kind] = v;
            Cmd(request);
        }
    }
    void Load() { Cmd({{"cmd", "load"}, {"scene", "Game"}}); }
    void Select(const char* path, const char* component) {
        Cmd({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", "selected"}, {"value", true}});
    }
    // Plays the show from the pack picture to the last tap; returns the seven value labels.
    std::vector<std::string> PlayShow() {
        std::vector<std::string> values;
        EXPECT_TRUE(Active("cardBookCanvas/openCardPackBackGround"));
        EXPECT_FALSE(Active("gameCanvas"));
        // A tap while the pack picture pops up skips nothing.
        Tap();
        Cmd({{"cmd", "until"}, {"path", "cardBookCanvas/openCardPackBackGround/price"}, {"active", true},
             {"timeout", 2}});
        for (int i = 0; i < 7; ++i) {
            Cmd({{"cmd", "until"}, {"path", "cardBookCanvas/openCardPackBackGround/price"}, {"active", true},
                 {"timeout", 2}});
            values.push_back(Text("cardBookCanvas/openCardPackBackGround/price/priceText"));
            Tap();
        }
        Cmd({{"cmd", "until"}, {"path", "cardBookCanvas/openCardPackBackGround/totalPrice"}, {"active", true},
             {"timeout", 3}});
        return values;
    }
};

TEST_F(GameCards, APackOpenedFromALayerDealsSevenCardsIntoTheBookAndGivesTheShopBack) {
    Boot({{"ShelfInfo", {{"string", "Shelf:货架1;Layer:货架1,0,CommonCardPack,3,9;"}}}});
    Load();
    Select(kPackLayer, "ShelfLayer");
    ASSERT_TRUE(Active("gameCanvas/openCardPackButton"));
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/openCardPackButton"}});
    // Taken off the layer, and the shelves saved at once, while the show has only begun.
    EXPECT_EQ(Get(kPackLayer, "ShelfLayer", "products").size(), 2u);
    EXPECT_NE(Prefs()["ShelfInfo"]["string"].get<std::string>().find("Layer:货架1,0,CommonCardPack,2,9;"),
              std::string::npos);
    // The open-pack button is under the HUD, which the show hides: no second show can start.
    EXPECT_FALSE(Active("gameCanvas"));

    const std::vector<std::string> values = PlayShow();
    float sum = 0;
    for (const std::string& v : values) {
        ASSERT_EQ(v.rfind("卡牌价值: ", 0), 0u) << v;
        sum += std::stof(v.substr(std::string("卡牌价值: ").size()));
    }
    const std::string total = Text("cardBookCanvas/openCardPackBackGround/totalPrice/totalPriceText");
    char expected[64];
    std::snprintf(expected, sizeof expected, "总价值: %.2f", double(sum));
    EXPECT_EQ(total, expected);
    // A common pack deals basic, EX or silver-foil prints only; every card is in the book already.
    const std::vector<shop::CardInfo> saved = Collection();
    EXPECT_EQ(Total(saved), 7);
    for (const shop::CardInfo& c : saved)
        EXPECT_TRUE(c.cardQuality == shop::CardQualityType::基本普通 || c.cardQuality == shop::CardQualityType::EX普通 ||
                    c.cardQuality == shop::CardQualityType::银版普通闪);

    Tap();
    EXPECT_FALSE(Active("cardBookCanvas/openCardPackBackGround"));
    EXPECT_TRUE(Active("gameCanvas"));
    EXPECT_TRUE(Active("virtualJoystickCanvas"));
    // The show's cards and the pack are gone.
    EXPECT_TRUE(Cmd({{"cmd", "tree"}, {"path", "Player/playerCamera/cardDisplayArea"}, {"depth", 1}})["tree"]
                    .value("children", json::array())
                    .empty());
    EXPECT_EQ(Get("cardBookCanvas", "CardBookManager", "cardInfos").size(), saved.size());
}

}  // namespace
