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
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "scenes/scene_catalogue.h"
#include "shop/floor/checkout_money.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/stock/box.h"
#include "shop/stock/card.h"
#include "shop/stock/pc.h"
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
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        const json response = Cmd({{"cmd", "log"}});
        for (const json& line : response["lines"]) lines.push_back(line["text"]);
        return lines;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& start) {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
        return n;
    }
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
        // Today's sign-in already claimed, so that its panel does not open over the shop.
        Cmd({{"cmd", "setpref"}, {"key", "LastSignInDate"}, {"string", "2026-01-01"}});
        Cmd({{"cmd", "setpref"}, {"key", "SignInDay_0"}, {"int", 1}});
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
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        const json response = Cmd({{"cmd", "popups"}});
        for (const json& p : response["popups"]) out.push_back(p["text"]);
        return out;
    }
    float Money() { return Cmd({{"cmd", "getpref"}, {"key", "Money"}})["value"]["float"]; }
    std::string Pref(const char* key) {
        const json prefs = Prefs();
        return prefs.contains(key) ? prefs[key]["string"].get<std::string>() : std::string();
    }
    // A fresh world on the same store, as after the process was killed: no teardown saves.
    void Restart() {
        const json prefs = Prefs();
        driver = NewDriver();
        Cmd({{"cmd", "boot"}, {"seed", 7}});
        for (const auto& [key, value] : prefs.items()) {
            json request{{"cmd", "setpref"}, {"key", key}};
            for (const auto& [kind, v] : value.items()) request[kind] = v;
            Cmd(request);
        }
        Load();
    }
    // Serves the customer at the front of the queue from behind the till: scans its goods, takes its card
    // or note and pays out exactly. Returns what it paid.
    float ServeFrontCustomer() {
        const auto place = [&](float x, float z, float yaw, float pitch) {
            Cmd({{"cmd", "set"}, {"path", "Player"}, {"component", "Transform"}, {"field", "localPosition"},
                 {"value", {x, 0, z}}});
            Cmd({{"cmd", "set"}, {"path", "Player"}, {"component", "Transform"}, {"field", "localRotation"},
                 {"value", {0, yaw, 0}}});
            Cmd({{"cmd", "set"}, {"path", "Player/playerCamera"}, {"component", "Transform"},
                 {"field", "localRotation"}, {"value", {pitch, 0, 0}}});
            Cmd({{"cmd", "step"}, {"frames", 2}});
        };
        place(-3.5f, -4.7f, 180, 50);
        Cmd({{"cmd", "click"}, {"path", "gameCanvas/actionButton"}});  // behind the till
        Cmd({{"cmd", "until"}, {"log", "展示商品"}, {"timeout", 120}});
        Cmd({{"cmd", "step"}, {"seconds", 2}});
        auto* customer = dynamic_cast<shop::NPCController*>(shop::GameManager::instance->currentCustomers.front().get());
        if (!customer) return 0;
        float total = 0;
        for (const auto& product : std::vector(customer->productsToCheckout.begin(), customer->productsToCheckout.end())) {
            total += product->productLayerPrice;
            Cmd({{"cmd", "tap"}, {"path", product->gameObject().Path()}});
            Cmd({{"cmd", "step"}, {"seconds", 0.6}});
        }
        // The customer holds out its card or a note.
        shop::Money* money = nullptr;
        for (int i = 0; i < 50 && !money; ++i) {
            Cmd({{"cmd", "step"}, {"seconds", 0.1}});
            for (shop::Money* m : driver->world().FindObjectsOfType<shop::Money>()) money = m;
        }
        if (!money) return 0;
        const bool card = money->isBankCard;
        const float paid = customer->payMoney();
        Cmd({{"cmd", "tap"}, {"path", money->gameObject().Path()}});
        Cmd({{"cmd", "step"}, {"frames", 2}});
        if (card) {
            for (char c : engine::FormatF2(total))
                Cmd({{"cmd", "click"}, {"path", std::string("checkOutCanvas/checkOutBankCardPanel/") + c}});
            Cmd({{"cmd", "click"}, {"path", "checkOutCanvas/checkOutBankCardPanel/confirm"}});
        } else {
            float change = engine::Round2(paid - total);
            const char* names[] = {"50", "20", "10", "5", "1", "0.5", "0.1", "0.05", "0.01"};
            const float values[] = {50, 20, 10, 5, 1, 0.5f, 0.1f, 0.05f, 0.01f};
            for (int i = 0; i < 9; ++i)
                while (change >= values[i] - 0.001f) {
                    Cmd({{"cmd", "click"}, {"path", std::string("checkOutCanvas/checkOutMoneyPanel/change") + names[i]}});
                    change = engine::Round2(change - values[i]);
                }
            Cmd({{"cmd", "click"}, {"path", "checkOutCanvas/checkOutMoneyPanel/confirmChange"}});
        }
        Cmd({{"cmd", "step"}, {"frames", 2}});
        return engine::Round2(total);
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


TEST_F(GameCards, ACardChosenInTheBookIsPricedOnItsCabinetLayerAndSoldToACustomer) {
    constexpr const char* kEntry = "cardBookCanvas/cardBookPanel/catalogScrollRect/catalogContent/cardBookEntry(Clone)";
    Boot({{"CardCollectionInfo", {{"string", "Card:小火猪,黄金版普通,2;"}}}, {"ShelfInfo", {{"string", ""}}}});
    Load();
    Select(kCardLayer, "CardShelfLayer");
    EXPECT_TRUE(Get("gameCanvas/cardShelfButtons/putInCardButton", "Button", "interactable"));
    EXPECT_FALSE(Get("gameCanvas/cardShelfButtons/takeOutCardButton", "Button", "interactable"));
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cardShelfButtons/putInCardButton"}});
    Cmd({{"cmd", "step"}, {"seconds", 0.6}});
    EXPECT_EQ(Text((std::string(kEntry) + "/cardNumText").c_str()), "X2");
    Cmd({{"cmd", "click"}, {"path", kEntry}});
    Cmd({{"cmd", "step"}, {"seconds", 1.6}});
    EXPECT_FALSE(Active("cardBookCanvas/cardBookPanel"));
    ASSERT_EQ(Get(kCardLayer, "CardShelfLayer", "products").size(), 1u);
    // One card left in the book and one on the layer, in both snapshots at once.
    EXPECT_EQ(Pref("CardCollectionInfo"), "Card:小火猪,黄金版普通,1;");
    EXPECT_NE(Pref("ShelfInfo").find("Layer:卡牌柜1-1,0,Card,1,0;CardData:卡牌柜1-1,0,小火猪,黄金版普通,1;"),
              std::string::npos);
    // The layer holds one card only.
    EXPECT_FALSE(Get("gameCanvas/cardShelfButtons/putInCardButton", "Button", "interactable"));

    // Priced one step below the market price of 0.3 x 11.3.
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cardShelfButtons/cardSetPriceButton"}});
    EXPECT_TRUE(Active("cardSetPriceCanvas"));
    EXPECT_EQ(Text("cardSetPriceCanvas/cardSetPricePanel/window/marketPriceText"), "市场价：3.39");
    EXPECT_EQ(Text("cardSetPriceCanvas/cardSetPricePanel/window/myPriceText"), "我的定价：3.39");
    EXPECT_EQ(Text("cardSetPriceCanvas/cardSetPricePanel/window/productNameText"), "小火猪");
    Cmd({{"cmd", "click"}, {"path", "cardSetPriceCanvas/cardSetPricePanel/window/subtractPrice"}});
    EXPECT_EQ(Text("cardSetPriceCanvas/cardSetPricePanel/window/profitText"), "利润：-0.08");
    Cmd({{"cmd", "click"}, {"path", "cardSetPriceCanvas/cardSetPricePanel/window/setPrice"}});
    EXPECT_FALSE(Active("cardSetPriceCanvas"));
    EXPECT_FLOAT_EQ(Get(kCardLayer, "CardShelfLayer", "price").get<float>(), 3.31f);
    EXPECT_NE(Pref("ShelfInfo").find("Layer:卡牌柜1-1,0,Card,1,3.31;CardData:卡牌柜1-1,0,小火猪,黄金版普通,1;"),
              std::string::npos);

    // Killed now, the shop comes back with the same two cards: one on the layer, one in the book.
    Restart();
    ASSERT_EQ(Get(kCardLayer, "CardShelfLayer", "products").size(), 1u);
    const std::string card = Get(kCardLayer, "CardShelfLayer", "products")[0];
    EXPECT_EQ(Get(card.c_str(), "Card", "cardData"), "小火猪");
    EXPECT_EQ(Get(card.c_str(), "Card", "cardQualityType"), "黄金版普通");
    EXPECT_FLOAT_EQ(Get(card.c_str(), "Card", "marketPrice").get<float>(), 3.39f);
    EXPECT_EQ(Total(Collection()), 1);

    // Below the market price every customer buys: the one who chooses takes the card to the till.
    const float before = Money();
    Cmd({{"cmd", "set"}, {"path", "GameManager"}, {"component", "GameManager"}, {"field", "isBusiness"}, {"value", true}});
    Cmd({{"cmd", "until"}, {"log", "展示商品"}, {"timeout", 600}});
    EXPECT_TRUE(Get(kCardLayer, "CardShelfLayer", "products").empty());
    EXPECT_EQ(Pref("ShelfInfo").find("CardData:"), std::string::npos);
    EXPECT_FLOAT_EQ(ServeFrontCustomer(), 3.31f);
    EXPECT_FLOAT_EQ(Money(), engine::Round2(before + 3.31f));
    EXPECT_EQ(Pref("CardCollectionInfo"), "Card:小火猪,黄金版普通,1;");
}

TEST_F(GameCards, ACardTakenBackGoesIntoTheBookAndBothSnapshotsAreSaved) {
    Boot({{"CardCollectionInfo", {{"string", "Card:电仓鼠,EX普通闪,1;"}}},
          {"ShelfInfo", {{"string", "Shelf:卡牌柜1-1;Layer:卡牌柜1-1,0,Card,1,12.5;CardData:卡牌柜1-1,0,小火猪,全图普通,1;"}}}});
    Load();
    Select(kCardLayer, "CardShelfLayer");
    EXPECT_TRUE(Get("gameCanvas/cardShelfButtons/takeOutCardButton", "Button", "interactable"));
    Popups();
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cardShelfButtons/takeOutCardButton"}});
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    EXPECT_TRUE(Get(kCardLayer, "CardShelfLayer", "products").empty());
    EXPECT_EQ(Popups(), std::vector<std::string>{"卡牌已放回卡册中！"});
    EXPECT_EQ(Pref("CardCollectionInfo"), "Card:电仓鼠,EX普通闪,1;Card:小火猪,全图普通,1;");
    EXPECT_NE(Pref("ShelfInfo").find("Layer:卡牌柜1-1,0,None,0,0;Layer"), std::string::npos);
    EXPECT_FLOAT_EQ(Get(kCardLayer, "CardShelfLayer", "price").get<float>(), 0);
}

// Leaving the shop saves the shelves once more as they stand: a card restored on a cabinet and one just
// placed there from the book both keep their card entries.
TEST_F(GameCards, LeavingTheShopKeepsTheCardsOnItsCabinets) {
    constexpr const char* kEntry = "cardBookCanvas/cardBookPanel/catalogScrollRect/catalogContent/cardBookEntry(Clone)";
    Boot({{"CardCollectionInfo", {{"string", "Card:电仓鼠,EX普通闪,1;"}}},
          {"ShelfInfo", {{"string", "Shelf:卡牌柜1-1;Layer:卡牌柜1-1,0,None,0,0;Layer:卡牌柜1-1,1,Card,1,12.5;"
                                    "CardData:卡牌柜1-1,1,小火猪,全图普通,1;"}}}});
    Load();
    Select(kCardLayer, "CardShelfLayer");
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cardShelfButtons/putInCardButton"}});
    Cmd({{"cmd", "step"}, {"seconds", 0.6}});
    Cmd({{"cmd", "click"}, {"path", kEntry}});
    Cmd({{"cmd", "step"}, {"seconds", 1.6}});
    ASSERT_EQ(Get(kCardLayer, "CardShelfLayer", "products").size(), 1u);

    Cmd({{"cmd", "click"}, {"path", "gameCanvas/settingButton"}});
    Cmd({{"cmd", "click"}, {"path", "settingCanvas/settingPanel/backHome"}});
    Cmd({{"cmd", "until"}, {"scene", "Main"}, {"timeout", 5}});
    const std::string shelves = Pref("ShelfInfo");
    EXPECT_NE(shelves.find("CardData:卡牌柜1-1,0,电仓鼠,EX普通闪,1;"), std::string::npos) << shelves;
    EXPECT_NE(shelves.find("CardData:卡牌柜1-1,1,小火猪,全图普通,1;"), std::string::npos) << shelves;
}

// A pack opened from a carried box: the box loses it only once the show has started.
TEST_F(GameCards, APackOpenedFromACarriedBoxLeavesTheBoxAndKillingMidShowGainsNothingTwice) {
    Boot({{"Money", {{"float", 1000}}}});
    Load();
    // A box of rare packs delivered at the stock point, as the computer delivers one.
    auto* pc = driver->world().FindObjectOfType<shop::PC>(true);
    ASSERT_NE(pc, nullptr);
    pc->Stock(shop::ObjectType::RareCardPack, 12);
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    shop::Box* box = driver->world().FindObjectOfType<shop::Box>();
    ASSERT_NE(box, nullptr);
    const std::string boxPath = box->gameObject().Path();
    Cmd({{"cmd", "set"}, {"path", boxPath}, {"component", "Box"}, {"field", "selected"}, {"value", true}});
    ASSERT_TRUE(Active("gameCanvas/openCardPackButton"));
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/openCardPackButton"}});
    EXPECT_EQ(box->LiveProducts().size(), 11u);
    Tap();
    // Four cards into the show the process dies: the three seen and the fourth on show are saved, the
    // rest never dealt.
    for (int i = 0; i < 3; ++i) {
        Cmd({{"cmd", "until"}, {"path", "cardBookCanvas/openCardPackBackGround/price"}, {"active", true},
             {"timeout", 2}});
        Tap();
    }
    const std::vector<shop::CardInfo> dealt = Collection();
    Cmd({{"cmd", "until"}, {"path", "cardBookCanvas/openCardPackBackGround/price"}, {"active", true},
         {"timeout", 2}});
    EXPECT_EQ(Total(dealt), 4);
    for (const shop::CardInfo& c : dealt)
        EXPECT_TRUE(c.cardQuality == shop::CardQualityType::第一版普通 || c.cardQuality == shop::CardQualityType::全图普通 ||
                    c.cardQuality == shop::CardQualityType::黄金版普通闪);
    Restart();
    EXPECT_EQ(Total(Collection()), 4);
    EXPECT_EQ(Get("cardBookCanvas", "CardBookManager", "cardInfos").size(), dealt.size());
}

TEST_F(GameCards, APairOfCardPlayersPaysTheFeeForItsPlayTimeAndNoSecondPairComesWhileItPlays) {
    Boot({{"PurchasedTableNum", {{"int", 1}}}, {"TablePrice", {{"float", 15}}}});
    Load();
    EXPECT_TRUE(Active("Furniture/tables/0"));
    Cmd({{"cmd", "set"}, {"path", "GameManager"}, {"component", "GameManager"}, {"field", "isBusiness"}, {"value", true}});
    Cmd({{"cmd", "until"}, {"log", "生成打牌NPC!"}, {"timeout", 30}});
    const float playTime = Get("GameManager", "GameManager", "nPCPlayGameTime");
    EXPECT_GE(playTime, 119.0f);
    EXPECT_LE(playTime, 240.0f);
    EXPECT_TRUE(Get("GameManager", "GameManager", "haveNPCPlayingGame"));
    const float money = Money();
    Popups();
    // Both walk in and pay as they sit down: the first, and the second 1.5 s later.
    std::vector<std::string> fees;
    for (int i = 0; i < 120 && fees.size() < 2; ++i) {
        Cmd({{"cmd", "step"}, {"seconds", 0.5}});
        for (const std::string& p : Popups())
            if (p.rfind("收银拍卡桌小时费：", 0) == 0) fees.push_back(p);
    }
    ASSERT_EQ(fees.size(), 2u);
    EXPECT_EQ(fees[0], fees[1]);
    const float fee = std::stof(fees[0].substr(std::string("收银拍卡桌小时费：").size()));
    EXPECT_NEAR(fee, 15 * playTime / 30, 0.3);
    EXPECT_FLOAT_EQ(Money(), engine::Round2(engine::Round2(money + fee) + fee));
    // Seated with a hand of cards until the countdown ends; no other pair meanwhile.
    Log();
    Cmd({{"cmd", "until"}, {"component", "GameManager"}, {"path", "GameManager"}, {"field", "haveNPCPlayingGame"},
         {"equals", false}, {"timeout", 260}});
    EXPECT_EQ(Count(Log(), "生成打牌NPC!"), 0);
    // At least one more gesture, then both stand up, walk out and leave the store.
    Cmd({{"cmd", "until"}, {"log", "尝试移除不存在的客户"}, {"timeout", 60}});
    Cmd({{"cmd", "step"}, {"seconds", 5}});
    // The next pair comes only now.
    Cmd({{"cmd", "until"}, {"log", "生成打牌NPC!"}, {"timeout", 30}});
}

}  // namespace
