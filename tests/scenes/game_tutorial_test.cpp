// The tutorial of a fresh shop, played through the driver as a person plays it: drags on the joystick and
// the look-around area, taps on the buttons the overlay's hole shows and on the goods and the bank card
// where they show on screen. Each step advances only by its own action; taps outside the hole reach
// nothing; the last step stores "Guided" and the overlay is gone for good, also after a restart; a
// restart in the middle starts the tutorial again from a fresh save.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "driver_session.h"


namespace {

using nlohmann::json;

class FreshShop : public scenes_test::DriverSession {
protected:
    json Try(json request) { return json::parse(driver.HandleLine(request.dump())); }
    void Step(double seconds) { Cmd({{"cmd", "step"}, {"seconds", seconds}}); }
    int CurrentStep() {
        return Cmd({{"cmd", "get"}, {"path", "guideCanvas/GuideMask"}, {"component", "GuideMask"},
                    {"field", "_currentStep"}})["value"];
    }
    std::string Received(const std::string& path) {
        const json r = Cmd({{"cmd", "click"}, {"path", path}});
        return r["received"].is_string() ? r["received"].get<std::string>() : "";
    }
    std::vector<double> Screen(const std::string& path) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "screen"}})["screen"].get<std::vector<double>>();
    }
    // A finger put down and lifted at a screen point.
    void TouchAt(const std::vector<double>& at) {
        Cmd({{"cmd", "touch"}, {"finger", 0}, {"phase", "began"}, {"x", at[0]}, {"y", at[1]}});
        Cmd({{"cmd", "step"}, {"frames", 1}});
        Cmd({{"cmd", "touch"}, {"finger", 0}, {"phase", "ended"}, {"x", at[0]}, {"y", at[1]}});
        Step(1);
    }
    void Drag(const std::vector<double>& from, const std::vector<double>& to, int finger) {
        Cmd({{"cmd", "drag"}, {"from", from}, {"to", to}, {"frames", 20}, {"finger", finger}});
        Step(0.5);
    }
    std::string Text(const std::string& path) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "text"}})["text"];
    }
    // The path of each node of `nodes` (a list of siblings): its name, with "[n]" for the n-th earlier
    // sibling of the same name, as the driver addresses objects.
    static std::vector<std::string> PathsOf(const json& nodes, const std::string& parent) {
        std::vector<std::string> out;
        std::map<std::string, int> seen;
        for (const json& n : nodes) {
            const std::string name = n["name"];
            const int index = seen[name]++;
            const std::string part = index ? name + "[" + std::to_string(index) + "]" : name;
            out.push_back(parent.empty() ? part : parent + "/" + part);
        }
        return out;
    }
    // Active objects with a Product component outside furniture and boxes: goods a customer shows.
    std::vector<std::string> ShownGoods(const json& nodes, const std::string& parent = "") {
        std::vector<std::string> out;
        const std::vector<std::string> paths = PathsOf(nodes, parent);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const json& n = nodes[i];
            const std::string& path = paths[i];
            if (path.rfind("Furniture", 0) == 0 || path.rfind("Box(Clone)", 0) == 0 || !n["active"]) continue;
            for (const json& c : n["components"])
                if (c == "Product" || c == "CardPack" || c == "Card") out.push_back(path);
            if (n.contains("children"))
                for (const std::string& p : ShownGoods(n["children"], path)) out.push_back(p);
        }
        return out;
    }
    json Tree() { return Cmd({{"cmd", "tree"}, {"depth", 12}})["tree"]; }

    // At the till: waits for a customer's goods on the counter, touches each where it shows, then the
    // bank card or note held out. The payment is left on the terminal or in the drawer.
    void ServeByTouches() {
        // A customer is called to the till (a cheap look), then lays the goods out.
        for (int i = 0; i < 120 && !Cmd({{"cmd", "get"}, {"path", "GameManager"}, {"component", "GameManager"},
                                         {"field", "isCheckoutActive"}})["value"];
             ++i)
            Step(1);
        std::vector<std::string> goods;
        for (int i = 0; i < 30 && goods.empty(); ++i) {
            Step(1);
            goods = ShownGoods(Tree());
        }
        ASSERT_FALSE(goods.empty()) << "no customer brought anything to the till";
        Step(2);
        for (const std::string& item : ShownGoods(Tree())) TouchAt(Screen(item));
        EXPECT_TRUE(ShownGoods(Tree()).empty()) << "goods left unscanned";
        Step(2);
        const std::string payment = HeldPayment(Tree());
        ASSERT_FALSE(payment.empty()) << "the customer held out no payment";
        TouchAt(Screen(payment));
        EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "checkOutCanvas/checkOutPanel"}, {"what", "active"}})["active"]);
    }
    // The bank card or banknote a customer holds out.
    std::string HeldPayment(const json& nodes, const std::string& parent = "") {
        const std::vector<std::string> paths = PathsOf(nodes, parent);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const json& n = nodes[i];
            if (!n["active"]) continue;
            const std::string name = n["name"];
            if (name == "bankCard(Clone)" || name.rfind("dollar", 0) == 0) return paths[i];
            if (n.contains("children"))
                if (std::string found = HeldPayment(n["children"], paths[i]); !found.empty()) return found;
        }
        return "";
    }

    void Boot() {
        Cmd({{"cmd", "boot"}, {"screen", {1920, 1080}}});
        Cmd({{"cmd", "load"}, {"scene", "Game"}});
        Step(1.5);
    }

    // Steps 0 to 7: walking, looking, the delivered box onto a shelf layer, its price (the slider dragged
    // by `priceDrag` pixels), the sign.
    void PlayToTheComputer(double priceDrag = 60) {
        const std::vector<double> stick = Screen("virtualJoystickCanvas/joystick");
        const std::vector<double> view = Screen("virtualJoystickCanvas/rotationArea");
        // Step 0 wants the joystick: turning the view does not count yet.
        Drag(view, {view[0] + 200, view[1]}, 1);
        EXPECT_EQ(CurrentStep(), 0);
        Drag(stick, {stick[0], stick[1] + 120}, 0);
        EXPECT_EQ(CurrentStep(), 1);
        // Walking again does not count for step 1.
        Drag(stick, {stick[0], stick[1] + 120}, 0);
        EXPECT_EQ(CurrentStep(), 1);
        Drag(view, {view[0] + 200, view[1]}, 1);
        ASSERT_EQ(CurrentStep(), 2);

        // The box is delivered and the player walked to it, looking at it.
        Step(3);
        EXPECT_EQ(Text("gameCanvas/objectInfoText"), "箱子");
        // Outside the hole a tap reaches nothing of the game.
        EXPECT_EQ(Received("gameCanvas/settingButton"), "guideCanvas/GuideMask");
        EXPECT_EQ(Received("gameCanvas/actionButton"), "gameCanvas/actionButton");
        Step(2);
        ASSERT_EQ(CurrentStep(), 3);
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(Received("gameCanvas/shelfButtons/putInProductButton"),
                      "gameCanvas/shelfButtons/putInProductButton");
            Step(0.6);
            if (i < 15) {
                EXPECT_EQ(CurrentStep(), 3);
            }
        }
        Step(1);
        ASSERT_EQ(CurrentStep(), 4);
        EXPECT_EQ(Received("gameCanvas/shelfButtons/setPriceButton"), "gameCanvas/shelfButtons/setPriceButton");
        Step(1);
        ASSERT_EQ(CurrentStep(), 5);
        const std::vector<double> handle = Screen("setPriceCanvas/setPricePanel/window/myPriceSlider/handle");
        Drag(handle, {handle[0] + priceDrag, handle[1]}, 0);
        ASSERT_EQ(CurrentStep(), 6);
        EXPECT_EQ(Received("setPriceCanvas/setPricePanel/window/setPrice"),
                  "setPriceCanvas/setPricePanel/window/setPrice");
        Step(3);
        ASSERT_EQ(CurrentStep(), 7);
        EXPECT_EQ(Text("gameCanvas/objectInfoText"), "营业牌");
        Received("gameCanvas/actionButton");
        Step(3);
        ASSERT_EQ(CurrentStep(), 8);
        Step(3);
        EXPECT_EQ(Text("gameCanvas/objectInfoText"), "电脑");
    }

    // Steps 8 to 14: the computer, an order, the till and the guided customer's card payment. A quick
    // player leaves the computer and steps behind the till while the guide's walk to the till is still
    // under way.
    void PlayToTheEnd(bool quick = false) {
        Received("gameCanvas/actionButton");
        Step(2);
        ASSERT_EQ(CurrentStep(), 9);
        const std::string row = "pcCanvas/pcScreen/pcScrollRect/Content/productCereal/";
        // Leaving before buying is not step 9's action.
        EXPECT_EQ(Received("pcCanvas/pcScreen/leavePC"), "guideCanvas/GuideMask");
        EXPECT_EQ(Received(row + "add"), row + "add");
        EXPECT_EQ(Received(row + "buy"), row + "buy");
        Step(quick ? 0.1 : 1);
        ASSERT_EQ(CurrentStep(), 10);
        EXPECT_EQ(Received("pcCanvas/pcScreen/leavePC"), "pcCanvas/pcScreen/leavePC");
        if (quick) {
            // As soon as the action button shows: the guide's walk to the till has not ended yet.
            for (int i = 0; i < 60 && !Cmd({{"cmd", "get"}, {"path", "gameCanvas/actionButton"}, {"what", "active"}})["active"]; ++i)
                Cmd({{"cmd", "step"}, {"frames", 1}});
        } else {
            Step(3);
            EXPECT_EQ(Text("gameCanvas/objectInfoText"), "收银台");
        }
        ASSERT_EQ(CurrentStep(), 11);
        Received("gameCanvas/actionButton");
        Step(3);
        ASSERT_EQ(CurrentStep(), 12);

        ServeByTouches();
        ASSERT_EQ(CurrentStep(), 14);
        const std::string due = Text("Counter/cashierScreen/cashierCounterReceiveText");
        ASSERT_EQ(due.rfind("需收取金额:", 0), 0u) << due;
        for (char c : due.substr(std::string("需收取金额:").size()))
            Received("checkOutCanvas/checkOutBankCardPanel/" + std::string(1, c));
        Received("checkOutCanvas/checkOutBankCardPanel/confirm");
        Step(2);
    }
};

TEST_F(FreshShop, TheWholeTutorialByTapsAndDragsLeavesAGuidedShop) {
    Boot();
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Guided"}})["value"]["int"], 0);
    PlayToTheComputer();
    PlayToTheEnd();

    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Guided"}})["value"]["int"], 1);
    EXPECT_FALSE(Cmd({{"cmd", "get"}, {"path", "guideCanvas/GuideMask"}, {"what", "active"}})["active"]);
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "gameCanvas/leftUpUI"}, {"what", "active"}})["active"]);
    // 100 to start, a box of cereal bought (60), the guided customer's pack sold (9.40).
    EXPECT_EQ(Text("gameCanvas/gameMoney"), "金钱：49.40");
    const json prefs = Cmd({{"cmd", "prefs"}})["prefs"];
    const std::string shelves = prefs["ShelfInfo"]["string"];
    EXPECT_NE(shelves.find("CommonCardPack,15,"), std::string::npos) << shelves;

    // A restart keeps all of it and shows no tutorial; the box of cereal still lying unopened is
    // refunded at its cost when the scene ends, as every box is.
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Step(1);
    EXPECT_EQ(Text("gameCanvas/gameMoney"), "金钱：109.40");
    EXPECT_EQ(Cmd({{"cmd", "prefs"}})["prefs"]["ShelfInfo"]["string"], shelves);
    EXPECT_FALSE(Cmd({{"cmd", "get"}, {"path", "guideCanvas/GuideMask"}, {"what", "active"}})["active"]);
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Guided"}})["value"]["int"], 1);
}

// A player quick enough to step behind the till while the guide still walks them there finishes the
// tutorial by the same touches, and goes on serving: the next customer's goods are scanned by touch and
// the customer holds out the payment.
TEST_F(FreshShop, AQuickPlayerFinishesTheTutorialAndServesTheNextCustomer) {
    Boot();
    // A price below the market price, which every customer pays.
    PlayToTheComputer(-30);
    PlayToTheEnd(true);
    ASSERT_EQ(Cmd({{"cmd", "getpref"}, {"key", "Guided"}})["value"]["int"], 1);
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "gameCanvas/leaveCounter"}, {"what", "active"}})["active"]);
    ServeByTouches();
}

TEST_F(FreshShop, ARestartInTheMiddleStartsTheTutorialAgainFromAFreshSave) {
    Boot();
    PlayToTheComputer();
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Step(1);
    EXPECT_EQ(CurrentStep(), 0);
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "guideCanvas/GuideMask"}, {"what", "active"}})["active"]);
    EXPECT_EQ(Text("gameCanvas/gameMoney"), "金钱：100.00");
    const json prefs = Cmd({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Guided"]["int"], 0);
    if (prefs.contains("ShelfInfo")) {
        EXPECT_EQ(prefs["ShelfInfo"]["string"].get<std::string>().find("CommonCardPack"), std::string::npos);
    }
}

}  // namespace
