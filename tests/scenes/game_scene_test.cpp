// The shop scene "Game": its contract with the code that runs in it (the customers' street lies on the
// navigation mesh, every fixed place and template exists under the name its field has) and a first
// session through the scripted driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "driver_session.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "scenes/scene_catalogue.h"
#include "shop/floor/checkout_money.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf_layer.h"

namespace {

using nlohmann::json;

class GameScene : public scenes_test::DriverSession {};

TEST_F(GameScene, TheWholeStreetLiesOnTheNavigationMesh) {
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    auto& nav = world().GetSystem<engine::NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());
    // The customers' street points are drawn from x in [-40, -7], z in [-30, 30]: corners, edges, middle.
    for (float x : {-40.0f, -23.5f, -7.0f})
        for (float z : {-30.0f, 0.0f, 30.0f}) {
            // Along the shop front the mesh keeps an agent's radius from the wall: those points snap to it.
            auto on = nav.SamplePosition({x, 0, z}, x > -7.5f ? 0.8f : 0.3f);
            ASSERT_TRUE(on.has_value()) << x << ", " << z;
        }
    // From the street through the door to the till and back out to the exit.
    bool partial = true;
    nav.CalculatePath({-30, 0, -20}, {-5.2f, 0, -6}, &partial);
    EXPECT_FALSE(partial);
    nav.CalculatePath({-5.2f, 0, -7.6f}, {-38, 0, 28}, &partial);
    EXPECT_FALSE(partial);
}

TEST_F(GameScene, PlacesAndTemplatesAreNamedAfterTheirFields) {
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    for (const char* path : {"Places/pcPoint",
                             "Places/counterPoint",
                             "Places/boxPoint",
                             "Places/shelfPoint",
                             "Places/boardPoint",
                             "Places/guidePCPoint",
                             "Places/guideCounterPoint",
                             "Places/guideNPCPoint",
                             "Places/checkoutPoint",
                             "Places/checkoutPositions/0",
                             "Places/checkoutPositions/2",
                             "Places/npcPoints/0",
                             "Places/destroyPoint",
                             "Places/checkoutProductPoints/0",
                             "Places/checkoutProductPoints/1",
                             "Places/stockPoint",
                             "Player/playerCamera/boxPoint",
                             "Counter",
                             "PC",
                             "Board",
                             "storeExpansion/expansionLevels0",
                             "storeExpansion/unExpansionLevels6"})
        EXPECT_NE(world().FindByPath(path), nullptr) << path;
    for (const char* field : {"dollar1", "dollar5", "dollar10", "dollar20", "dollar50", "bankCard", "cards"})
        EXPECT_EQ(Cmd({{"cmd", "get"},
                       {"path", "GameManager"},
                       {"component", "GameManager"},
                       {"field", field}})["value"],
                  std::string("Templates/") + field)
            << field;
}

TEST_F(GameScene, AFreshShopStartsWithItsDefaults) {
    PresetReturningShopOwner();
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "gameCanvas/gameMoney"}, {"what", "text"}})["text"],
              "金钱：100.00");
    // Two game minutes per second: an hour passes in 30 s.
    Cmd({{"cmd", "until"}, {"path", "gameCanvas/timeText"}, {"text", "当前时间：09:00"}, {"timeout", 31}});
    json prefs = Cmd({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Money"]["float"], 100);
}

// The road of a sale up to the till: a stocked, priced shelf from the stored snapshot, the player turns
// the sign, and over ten game minutes customers come in from the street one chooser at a time, judge the
// prices, take goods or complain, and queue at the till.
TEST_F(GameScene, AnOpenShopDrawsCustomersWhoJudgeTakeAndQueue) {
    PresetReturningShopOwner();
    // Cereal under its market price (4), bread at it (2.2), oil far above it (8.5 x 1.3 = 11.05).
    const std::string stocked =
        "Shelf:货架1;Layer:货架1,0,Cereal,6,3.5;Layer:货架1,1,Bread,6,2.2;Layer:货架1,2,Oil,6,12;"
        "Layer:货架1,3,None,0,0;";
    Cmd({{"cmd", "setpref"}, {"key", "ShelfInfo"}, {"string", stocked}});
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "Furniture/shelfs/0/layer2/priceTag"}, {"what", "text"}})["text"],
              "食用油: 12");

    // In front of the sign, looking at it: the selection offers its action.
    Cmd({{"cmd", "set"},
         {"path", "Player"},
         {"component", "Transform"},
         {"field", "localPosition"},
         {"value", {-5.4, 0, 3.2}}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(Cmd({{"cmd", "get"}, {"path", "gameCanvas/objectInfoText"}, {"what", "text"}})["text"],
              "营业牌");
    Log();
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/actionButton"}});
    Cmd({{"cmd", "step"}, {"seconds", 1.1}});
    EXPECT_EQ(CountStartingWith(Log(), "点击营业板交互事件"), 1);
    ASSERT_TRUE(shop::GameManager::instance->isBusiness());

    // Ten game minutes at two game minutes a second.
    int chosen = 0, rejected = 0, shown = 0;
    for (int s = 0; s < 300; ++s) {
        Cmd({{"cmd", "step"}, {"seconds", 1}});
        const std::vector<std::string> lines = Log();
        chosen += CountStartingWith(lines, "选择了产品: ");
        rejected += CountStartingWith(lines, "买不起这个产品");
        shown += CountStartingWith(lines, "展示商品");
    }
    EXPECT_GT(chosen, 0);
    EXPECT_GT(rejected, 0);
    EXPECT_GT(shown, 0);

    // Nobody is served, so the queue holds every buyer still waiting, the front one at the till.
    shop::GameManager& store = *shop::GameManager::instance;
    ASSERT_FALSE(store.currentCustomers.empty());
    for (const auto& customer : store.currentCustomers) {
        auto* npc = dynamic_cast<shop::NPCController*>(customer.get());
        ASSERT_NE(npc, nullptr);
        EXPECT_FALSE(npc->productsToCheckout.empty());
        EXPECT_LE(npc->productsToCheckout.size(), 2u);
    }
    auto* front = dynamic_cast<shop::NPCController*>(store.currentCustomers.front().get());
    EXPECT_EQ(front->npcState, shop::NPCState::WaitingForCheckout);
    const engine::Vec3 at = front->transform().position();
    EXPECT_NEAR(at.x, -3.5f, 0.3f);
    EXPECT_NEAR(at.z, -7.2f, 0.3f);

    // Every product taken is gone from the shelf, and the snapshot says so.
    int left = 0;
    for (shop::ShelfLayer* layer : world().FindObjectsOfType<shop::ShelfLayer>())
        left += int(layer->products.size());
    EXPECT_EQ(left, 18 - chosen);
    const std::string saved = Cmd({{"cmd", "getpref"}, {"key", "ShelfInfo"}})["value"]["string"];
    EXPECT_NE(saved, stocked);
}

// One whole sale by card and one in cash, pressed as the player would: behind the till, each good on the
// counter tapped, the customer's card or note tapped, the exact amount typed or the exact change counted.
// Money and experience end up as the sum of the sales.
TEST_F(GameScene, ThePlayerServesCustomersAtTheTillByCardAndInCash) {
    // A seed whose customers pay both ways within the first few sales.
    Cmd({{"cmd", "boot"}, {"seed", 2}});
    PresetReturningShopOwner();
    Cmd({{"cmd", "setpref"},
         {"key", "ShelfInfo"},
         {"string",
          "Shelf:货架1;Layer:货架1,0,Cereal,6,3.5;Layer:货架1,1,Bread,6,2.2;Layer:货架1,2,Pasta,6,2.5;"
          "Layer:货架1,3,None,0,0;"}});
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    auto place = [&](engine::Vec3 at, float yaw, float pitch) {
        Cmd({{"cmd", "set"},
             {"path", "Player"},
             {"component", "Transform"},
             {"field", "localPosition"},
             {"value", {at.x, at.y, at.z}}});
        Cmd({{"cmd", "set"},
             {"path", "Player"},
             {"component", "Transform"},
             {"field", "localRotation"},
             {"value", {0, yaw, 0}}});
        Cmd({{"cmd", "set"},
             {"path", "Player/playerCamera"},
             {"component", "Transform"},
             {"field", "localRotation"},
             {"value", {pitch, 0, 0}}});
        Cmd({{"cmd", "step"}, {"frames", 2}});
    };
    place({-5.4f, 0, 3.2f}, 270, 0);
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/actionButton"}});  // the sign: open
    place({-3.5f, 0, -4.7f}, 180, 50);
    ASSERT_EQ(Cmd({{"cmd", "get"}, {"path", "gameCanvas/objectInfoText"}, {"what", "text"}})["text"],
              "收银台");
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/actionButton"}});  // behind the till
    Cmd({{"cmd", "step"}, {"seconds", 1.5}});
    ASSERT_EQ(Cmd({{"cmd", "get"},
                   {"path", "PlayerStateManager"},
                   {"component", "PlayerStateManager"},
                   {"field", "state"}})["value"],
              "Counter");

    float booked = 0, experience = 0;
    int byCard = 0, inCash = 0;
    // Customers choose how they pay: serve them until both ways have come up.
    for (int sale = 0; sale < 8 && (byCard == 0 || inCash == 0); ++sale) {
        Log();
        Cmd({{"cmd", "until"}, {"log", "展示商品"}, {"timeout", 600}});
        Cmd({{"cmd", "step"}, {"seconds", 2}});  // the goods slide onto the counter
        auto* customer =
            dynamic_cast<shop::NPCController*>(shop::GameManager::instance->currentCustomers.front().get());
        ASSERT_NE(customer, nullptr);
        float total = 0, profit = 0;
        for (const auto& product :
             std::vector(customer->productsToCheckout.begin(), customer->productsToCheckout.end())) {
            ASSERT_TRUE(product);
            total += product->productLayerPrice;
            profit += product->productLayerPrice - product->cost;
            Cmd({{"cmd", "tap"}, {"path", product->gameObject().Path()}});
            Cmd({{"cmd", "step"}, {"seconds", 0.6}});
        }
        EXPECT_TRUE(customer->productsToCheckout.empty());
        EXPECT_FLOAT_EQ(customer->productsPrice(), engine::Round2(total));
        // The customer holds out a card or a note.
        shop::Money* money = nullptr;
        Cmd({{"cmd", "until"}, {"path", "checkOutCanvas"}, {"active", true}, {"timeout", 5}});
        for (shop::Money* m : world().FindObjectsOfType<shop::Money>()) money = m;
        ASSERT_NE(money, nullptr);
        const bool card = money->isBankCard;
        const float paid = customer->payMoney();
        Cmd({{"cmd", "tap"}, {"path", money->gameObject().Path()}});
        Cmd({{"cmd", "step"}, {"frames", 2}});
        if (card) {
            for (char c : engine::FormatF2(total))
                Cmd({{"cmd", "click"}, {"path", std::string("checkOutCanvas/checkOutBankCardPanel/") + c}});
            Cmd({{"cmd", "click"}, {"path", "checkOutCanvas/checkOutBankCardPanel/confirm"}});
        } else {
            // Count out the change with the largest notes first.
            float change = engine::Round2(paid - total);
            const char* names[] = {"50", "20", "10", "5", "1", "0.5", "0.1", "0.05", "0.01"};
            const float values[] = {50, 20, 10, 5, 1, 0.5f, 0.1f, 0.05f, 0.01f};
            for (int i = 0; i < 9; ++i)
                while (change >= values[i] - 0.001f) {
                    Cmd({{"cmd", "click"},
                         {"path", std::string("checkOutCanvas/checkOutMoneyPanel/change") + names[i]}});
                    change = engine::Round2(change - values[i]);
                }
            Cmd({{"cmd", "click"}, {"path", "checkOutCanvas/checkOutMoneyPanel/confirmChange"}});
        }
        Cmd({{"cmd", "step"}, {"frames", 2}});
        booked = engine::Round2(booked + engine::Round2(total));
        experience = engine::Round2(experience + engine::Round2(profit));
        ++(card ? byCard : inCash);
        EXPECT_FLOAT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Money"}})["value"]["float"].get<float>(),
                        engine::Round2(100 + booked))
            << (card ? "card" : "cash");
    }
    EXPECT_GT(byCard, 0);
    EXPECT_GT(inCash, 0);
    EXPECT_FLOAT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Experience"}})["value"]["float"].get<float>(),
                    experience);
}

}  // namespace
