// The till end to end: a customer at the front of the queue with goods on the counter, the player scanning
// them, the customer's card or banknote, the card terminal and the cash drawer, the hired cashier's sale,
// the booking of money, experience and tasks, and the settlement of a sale cut off by the end of the scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/bank_card_pos_ui.h"
#include "shop/floor/cash_money_locker_ui.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/checkout_money.h"
#include "shop/floor/checkout_rules.h"
#include "shop/floor/counter.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/product.h"

namespace shop {
namespace {

// One step at 60 frames a second, used where a test needs a single frame to pass and not a span of
// time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStartMoney = 100;

// The save manager's money after one booking of `amount` onto the start money.
float Booked(float amount) {
    // Rounds the sum, not just the amount. Float addition can leave 100 + 7.35 a last bit away
    // from 107.35, and the tests compare money with exact equality.
    return engine::Round2(kStartMoney + amount);
}

// What a product sells for and what it cost. The difference is the experience a sale yields: 5 and
// 3 give 2, while 2 and 3 give -1.
struct Good {
    float price;
    float cost;
};

// Idle has a GuideMask that is not guiding, Running has one that is, and Missing has none at all.
// For the choice of payment, Missing counts like Running.
enum class Guide { Idle, Running, Missing };

// A shop scene reduced to the till: the HUD's till panels, the till screen with its labels, the card
// terminal and the cash drawer, the save manager (a guided save with 100 money), tasks, the popup service
// without templates (each popup leaves an error line with its text), the player at the till, the store
// with the payment templates, the tutorial guide, and customers queued by hand.
class TillScene {
public:
    // Builds the scene in dependency order: saved values, HUD, managers, till, store, then tasks.
    // tasksSetUp may change the task lists before the task manager is switched on.
    explicit TillScene(Guide guide = Guide::Idle, const std::function<void(TaskManager&)>& tasksSetUp = {}) {
        // A fixed seed makes each run draw the same values. NextPaymentIs works on this same
        // generator.
        world.SetRandom(std::make_unique<engine::Random>(11));
        // The saved values are written before the PlayerPrefsManager is created further down, so
        // that it finds them when it loads. The money tests count from this 100.
        world.prefs().SetInt("Guided", 1);
        world.prefs().SetFloat("Money", kStartMoney);
        canvas = &world.CreateObjectWith<engine::RectTransform>("checkOutCanvas");
        canvas->AddComponent<engine::Canvas>();

        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();
        // The panels start hidden, so a test that finds one shown knows that the sale opened it.
        ui->checkOutPanel = &Panel("checkOutPanel");
        ui->checkOutMoneyPanel = &Panel("checkOutMoneyPanel");
        ui->checkOutBankCardPanel = &Panel("checkOutBankCardPanel");
        ui->leaveCounter = &UiObject("leaveCounter").AddComponent<engine::Button>();
        ui->currentTaskDescription = &Label("currentTaskDescription");

        save = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        world.CreateObject("PopupTextManager").AddComponent<PopupTextManager>();
        player = &world.CreateObject("PlayerStateManager").AddComponent<PlayerStateManager>();
        if (guide != Guide::Missing) {
            GuideMask& mask = UiObject("GuideMask").AddComponent<GuideMask>();
            mask.guideing = guide == Guide::Running;
        }

        engine::GameObject& screen = world.CreateObject("CashierPC");
        till = &screen.AddComponent<CashierPCManager>();
        till->cashierCounterPcTip = &world.CreateObject("cashierCounterPcTip", &screen.transform());
        till->cashierCounterNeedChange = &world.CreateObject("cashierCounterNeedChange", &screen.transform());
        till->cashierCounterChangeHasBeenMade =
            &world.CreateObject("cashierCounterChangeHasBeenMade", &screen.transform());
        till->cashierCounterReceiveText = &Label("cashierCounterReceiveText");
        till->cashierCounterNeedChangeText = &Label("cashierCounterNeedChangeText");
        till->cashierCounterChangeHasBeenMadeText = &Label("cashierCounterChangeHasBeenMadeText");
        // Called only when the tips and labels are hooked up. Tests start from its reset state,
        // with lines such as 需收取金额:0.
        till->Init();

        // The terminal and the drawer sit on the panel objects themselves, so showing or hiding a
        // panel also switches its component on or off.
        terminal = &ui->checkOutBankCardPanel->AddComponent<PosUI>();
        terminal->amountDisplay = &Label("amountDisplay");
        drawer = &ui->checkOutMoneyPanel->AddComponent<MoneyLockerUI>();

        store = &world.CreateObject("GameManager").AddComponent<GameManager>();
        // The names matter: the cash test recognises the note in the customer's hand by the
        // template's name with "(Clone)" added.
        store->dollar1 = &PaymentTemplate("dollar1", false);
        store->dollar5 = &PaymentTemplate("dollar5", false);
        store->dollar10 = &PaymentTemplate("dollar10", false);
        store->dollar20 = &PaymentTemplate("dollar20", false);
        store->dollar50 = &PaymentTemplate("dollar50", false);
        store->bankCard = &PaymentTemplate("bankCard", true);
        store->aICashier = &world.CreateObject("aICashier");
        // Hidden at the start, so that the counter test can tell whether leaving the till brings
        // the cashier out.
        store->aICashier->SetActive(false);

        engine::GameObject& taskObject = world.CreateObject("TaskManager");
        // The object stays inactive until the event callback and the test's own task lists are in
        // place. Activated earlier, the manager could start on the default tasks and report to
        // nobody.
        taskObject.SetActive(false);
        tasks = &taskObject.AddComponent<TaskManager>();
        tasks->reportTaskEvent = [this](const engine::Json& data) {
            // Joins the two fields with a space, giving entries such as "任务:收银10次 阶段:1/10".
            taskEvents.push_back(data["name"].get<std::string>() + " " + data["statu"].get<std::string>());
        };
        if (tasksSetUp) tasksSetUp(*tasks);
        taskObject.SetActive(true);

        // One frame for the components to start. Only then is the player put at the till, and the
        // log lines of the set-up are dropped so that Popups returns just what the test causes.
        world.Step(kFrame);
        player->state = PlayerState::Counter;
        world.log().Drain();
    }

    // --- scene pieces ----------------------------------------------------------------------------------
    engine::GameObject& UiObject(const std::string& name) {
        return world.CreateObjectWith<engine::RectTransform>(name, &canvas->transform());
    }
    engine::GameObject& Panel(const std::string& name) {
        engine::GameObject& panel = UiObject(name);
        panel.SetActive(false);
        return panel;
    }
    engine::Text& Label(const std::string& name) { return UiObject(name).AddComponent<engine::Text>(); }
    engine::GameObject& PaymentTemplate(const std::string& name, bool card) {
        engine::GameObject& prefab = world.CreatePrefab(name);
        // The flag on Money is what tells a bank card from a banknote, both in the tests and in
        // what a tap on the payment opens.
        prefab.AddComponent<Money>().isBankCard = card;
        return prefab;
    }

    // A customer at the back of the queue, holding `goods` laid on the counter.
    NPCController& Customer(const std::vector<Good>& goods) {
        // The running number keeps the object names apart: Customer0, Customer1 and so on.
        engine::GameObject& body = world.CreateObject("Customer" + std::to_string(customers++));
        NPCController& customer = body.AddComponent<NPCController>();
        customer.gameManager = store;
        customer.rightHand = &world.CreateObject("RightHand", &body.transform()).transform();
        for (const Good& good : goods) {
            Product& product = world.CreateObject("Product").AddComponent<Product>();
            product.productLayerPrice = good.price;
            product.cost = good.cost;
            // The goods are put straight into the state of lying on the counter and tied to their
            // customer, which skips the shopping and the walk to the till.
            product.state = ProductCurrentState::Counter;
            product.npc = &customer;
            customer.productsToCheckout.emplace_back(&product);
        }
        // Customers join at the back, so the one created first is served first. Tests with two
        // customers rely on this.
        store->currentCustomers.emplace_back(&customer);
        world.Step(kFrame);
        return customer;
    }

    // --- acting ---------------------------------------------------------------------------------------
    // Makes the customer's coming choice of payment cash or card, whatever the seed.
    void NextPaymentIs(bool cash) {
        // Looks ahead in the generator. A draw below 0.5 means cash; a draw of the wrong kind is
        // used up and the next one tried, while a fitting draw is put back by restoring the state.
        // Asked for cash with 0.8 and 0.3 coming up, it discards 0.8 and leaves 0.3 as the next
        // value. Call it before the scan that makes the customer pay, with no other draw in
        // between.
        engine::Random& random = world.random();
        for (;;) {
            const auto state = random.State();
            const bool drawnCash = random.Value() < 0.5f;
            if (drawnCash == cash) {
                random.SetState(state);
                return;
            }
        }
    }

    // The player scans every remaining product of `customer`, one slide after another.
    void ScanAll(NPCController& customer, bool byCashier = false) {
        // Works on a copy, because each finished scan takes its product out of the customer's own
        // list, which would upset a loop over that list.
        const std::vector<engine::Ref<Product>> goods = customer.productsToCheckout;
        for (const engine::Ref<Product>& product : goods) {
            // A Ref turns false once its object is destroyed, so goods that are already gone are
            // passed over.
            if (!product) continue;
            if (byCashier)
                product->AICheckout();
            else
                product->Checkout();
            // Waits a little longer than one slide, so the price is added before the next scan
            // starts. After the last product the payment is in the customer's hand.
            world.RunFor(Product::kScanSeconds + 0.1f);
        }
    }

    Money* Held(NPCController& customer) const {
        // Searches the whole body, inactive children included, and gives null when the customer
        // holds no payment.
        return customer.gameObject().GetComponentInChildren<Money>(true);
    }

    void TakePayment(NPCController& customer) {
        Money* money = Held(customer);
        // A failed ASSERT leaves only this helper; the calling test goes on. Tests that depend on
        // the payment therefore check what follows as well.
        ASSERT_NE(money, nullptr);
        money->OnTap();
        // The taken card or note is destroyed, and the frame lets that take effect before a test
        // calls Held again.
        world.Step(kFrame);
    }

    void Type(const std::string& keys) {
        // One key press per character: "." is the decimal key, "<" the delete key, and anything
        // else goes in as a digit. "8<7.5" types 8, deletes it and enters 7.5.
        for (char key : keys) {
            if (key == '.')
                terminal->OnDecimalButtonClick();
            else if (key == '<')
                terminal->OnDeleteButtonClick();
            else
                terminal->OnNumberButtonClick(std::string(1, key));
        }
    }

    // Counts out `amount` with the drawer's denominations, largest first.
    void CountOut(float amount) {
        // Takes each note as often as it still fits. For 2.65 that is 1, 1, 0.5, 0.1 and 0.05. The
        // 0.001 of slack absorbs float error and is smaller than the smallest coin, so the count
        // cannot run a whole 0.01 over. The loop ends only because each click raises changeAmount.
        const float notes[] = {50, 20, 10, 5, 1, 0.5f, 0.1f, 0.05f, 0.01f};
        for (float note : notes)
            while (drawer->changeAmount() + note <= amount + 0.001f) drawer->OnChangeButtonClick(note);
    }

    // --- observing ------------------------------------------------------------------------------------
    std::vector<std::string> Popups() {
        // Draining empties the log, so each call returns just the popups since the last one. Tests
        // also call it for that effect alone, to drop earlier messages before the step they check.
        std::vector<std::string> out;
        const std::string prefix = "PopupTextManager: no screen popup for \"";
        for (const engine::LogLine& line : world.log().Drain())
            if (line.text.starts_with(prefix)) {
                const std::string rest = line.text.substr(prefix.size());
                // The message ends at the next quotation mark; what the log line says after it is
                // ignored.
                out.push_back(rest.substr(0, rest.find('"')));
            }
        return out;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        // Reads the object's own switch, not that of its parents, and counts a destroyed or unset
        // object as hidden.
        return object && object->activeSelf();
    }
    std::string ReceiveLine() const { return till->cashierCounterReceiveText->text(); }
    std::string NeedChangeLine() const { return till->cashierCounterNeedChangeText->text(); }
    std::string MadeLine() const { return till->cashierCounterChangeHasBeenMadeText->text(); }
    bool Queued(const NPCController& customer) const { return store->IsCurrentCustomer(customer); }

    // Owns the objects the pointers below refer to. Those pointers are plain views and hold only
    // while their objects have not been destroyed.
    engine::World world;
    engine::GameObject* canvas = nullptr;
    GameUIManager* ui = nullptr;
    PlayerPrefsManager* save = nullptr;
    PlayerStateManager* player = nullptr;
    CashierPCManager* till = nullptr;
    PosUI* terminal = nullptr;
    MoneyLockerUI* drawer = nullptr;
    GameManager* store = nullptr;
    TaskManager* tasks = nullptr;
    std::vector<std::string> taskEvents;
    int customers = 0;
};

// --- the till screen ----------------------------------------------------------------------------------

TEST(TillScreen, ShowsTotalsWithTwoDecimalsAndResets) {
    // Tells the two ways a line is written apart: a reset leaves a bare "0", while an update
    // formats with two decimals, so even an amount of 0 reads "0.00".
    TillScene scene;
    CashierPCManager& till = *scene.till;
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:0");
    EXPECT_EQ(scene.NeedChangeLine(), "需找钱:0");
    EXPECT_EQ(scene.MadeLine(), "已找钱:0");
    till.UpdateReceive(7.5f);
    // The float lies just under 2.655, so two decimals give 2.65 and not 2.66.
    till.UpdateNeedChange(2.655f);  // 2.65499999... as a float
    till.UpdateChangeHasBeenMade(0);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:7.50");
    EXPECT_EQ(scene.NeedChangeLine(), "需找钱:2.65");
    EXPECT_EQ(scene.MadeLine(), "已找钱:0.00");
    EXPECT_TRUE(TillScene::Shown(till.cashierCounterNeedChange));
    EXPECT_TRUE(TillScene::Shown(till.cashierCounterChangeHasBeenMade));
    // The stored amount is rounded like the shown one. The player's count is compared with it
    // exactly, so an unrounded value could never be matched.
    till.needChangeMoney(2.655f);
    EXPECT_EQ(till.needChangeMoney(), 2.65f);

    // Hiding the screen resets it.
    till.gameObject().SetActive(false);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:0");
    // The amount behind the label goes back to 0 as well, so that change due from an old sale does
    // not reach the next one.
    EXPECT_EQ(till.needChangeMoney(), 0.0f);
    EXPECT_FALSE(TillScene::Shown(till.cashierCounterNeedChange));
    EXPECT_FALSE(TillScene::Shown(till.cashierCounterChangeHasBeenMade));
}

TEST(TillScreen, PaymentRoundsUpToADrawnDenominationAndLogsIt) {
    TillScene scene;
    // With a single option the draw is certain, and 7.35 goes up to the next multiple of 10.
    scene.till->roundToOptions = {10};
    EXPECT_EQ(scene.till->MakePayment(7.35f), 10.0f);
    EXPECT_TRUE(scene.world.log().Contains("NPC支付金额: 10 (使用的倍数: 10)"));
    // A 0 in the scene's list is never drawn: every payment stays a finite multiple.
    scene.till->roundToOptions = {0, 5};
    // A drawn 0 would leave the total at 7.35, while 5 always gives 10. If both could be drawn
    // evenly, 20 calls would miss the 0 about once in a million runs.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scene.till->MakePayment(7.35f), 10.0f);
}

TEST(TillScreen, SecondScreenRemovesItself) {
    TillScene scene;
    // The newcomer has to give way: the static instance still points to the first screen, and
    // after one frame the second object can no longer be found by name.
    scene.world.CreateObject("CashierPC2").AddComponent<CashierPCManager>();
    scene.world.Step(kFrame);
    EXPECT_EQ(CashierPCManager::instance.get(), scene.till);
    EXPECT_EQ(scene.world.Find("CashierPC2"), nullptr);
}

// --- scanning -----------------------------------------------------------------------------------------

TEST(TillScan, EachScanAddsThePriceAndTheProfit) {
    // Experience is the sum of price minus cost. For {2, 3} and {5, 1} that is -1 + 4 = 3; for 1.1
    // at 1.25 and 0.35 at 0.2 it is -0.15 + 0.15, which must come out as exactly 0. The three
    // goods of the last row give 2.22 each, so 6.66.
    const struct {
        std::vector<Good> goods;
        float total;
        float experience;
    } cases[] = {
        {{{5, 3}}, 5, 2},
        {{{2, 3}}, 2, -1},  // sold below cost: the sale yields less experience
        {{{2, 3}, {5, 1}}, 7, 3},
        {{{1.1f, 1.25f}, {0.35f, 0.2f}}, 1.45f, 0},
        {{{3.33f, 1.11f}, {3.33f, 1.11f}, {3.34f, 1.12f}}, 10, 6.66f},
    };
    for (const auto& c : cases) {
        TillScene scene;
        NPCController& customer = scene.Customer(c.goods);
        // A card is forced so that the sale can be finished at the terminal, without counting
        // change.
        scene.NextPaymentIs(false);
        scene.ScanAll(customer);
        EXPECT_EQ(customer.productsPrice(), c.total);
        EXPECT_EQ(customer.productsExperience(), c.experience);
        EXPECT_TRUE(customer.productsToCheckout.empty());
        EXPECT_EQ(scene.ReceiveLine(), "需收取金额:" + engine::FormatF2(c.total));

        // The card sale books exactly that experience.
        const float experience = scene.save->experience();
        scene.TakePayment(customer);
        // Types the total with two decimals, such as "5.00", which the terminal must accept as
        // equal to 5.
        scene.Type(engine::FormatF2(c.total));
        scene.terminal->OnConfirmButtonClick();
        EXPECT_EQ(scene.save->experience(), experience + c.experience);
    }
}

TEST(TillScan, RunningTotalShowsAfterEveryScanAndThePaymentAfterTheLast) {
    TillScene scene;
    NPCController& customer = scene.Customer({{3.5f, 2}, {4, 5}});
    scene.NextPaymentIs(false);
    // Keeps its own Refs, since the customer's list shrinks with each scan and the test still
    // needs to ask about the first product afterwards.
    const std::vector<engine::Ref<Product>> goods = customer.productsToCheckout;
    goods[0]->Checkout();
    // Stops in the middle of the slide: the price counts when the product arrives, not when it is
    // tapped.
    scene.world.RunFor(0.3f);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:0");  // still sliding
    scene.world.RunFor(0.3f);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:3.50");
    // One product is still waiting, so no payment may appear yet.
    EXPECT_EQ(scene.Held(customer), nullptr);
    EXPECT_FALSE(goods[0]);  // the scanned product is gone
    goods[1]->Checkout();
    scene.world.RunFor(0.6f);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:7.50");
    Money* card = scene.Held(customer);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isBankCard);
    EXPECT_EQ(&card->transform().parent()->gameObject(), &customer.rightHand->gameObject());
    EXPECT_TRUE(scene.world.log().Contains("商品总价为:7.5"));
    // The amount paid is the total rounded up to one of the denominations.
    const float paid = customer.payMoney();
    // The amount is drawn for card payers too. For 7.5 the options give 8, 10, 10, 20, 50 and 100,
    // and any of these is accepted because the draw is not fixed here.
    bool multiple = false;
    for (int option : {1, 5, 10, 20, 50, 100}) multiple |= paid == checkout::PaymentAmount(7.5f, option);
    EXPECT_TRUE(multiple) << paid;
}

TEST(TillScan, TapsAwayFromTheTillDoNothing) {
    TillScene scene;
    NPCController& customer = scene.Customer({{5, 3}});
    // Away from the till a tap must not even mark the product as paid for. The full second would
    // be enough for a slide to finish and add the 5.
    scene.player->state = PlayerState::Default;
    Product* product = customer.productsToCheckout[0].get();
    product->Checkout();
    scene.world.RunFor(1);
    EXPECT_FALSE(product->isBePay);
    EXPECT_EQ(customer.productsPrice(), 0.0f);

    scene.player->state = PlayerState::Counter;
    scene.NextPaymentIs(false);
    // The same product can still be scanned once the player is back, so the ignored tap left
    // nothing behind.
    scene.ScanAll(customer);
    // Being at the PC does not count as being at the till either: the tap neither marks the card
    // nor takes it from the hand.
    scene.player->state = PlayerState::PC;
    scene.TakePayment(customer);
    ASSERT_NE(scene.Held(customer), nullptr);
    EXPECT_FALSE(scene.Held(customer)->isClick);
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
}

// --- paying by card -----------------------------------------------------------------------------------

TEST(TillCard, ExactEntryBooksTheSaleAndTheNextCustomerIsCalled) {
    TillScene scene;
    NPCController& customer = scene.Customer({{3.5f, 2}, {4, 5}});
    // Someone waiting behind shows that the finished sale moves the queue on by exactly one
    // customer.
    NPCController& next = scene.Customer({{1, 1}});
    scene.NextPaymentIs(false);
    scene.ScanAll(customer);
    scene.Popups();
    scene.TakePayment(customer);
    EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutPanel));
    EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutBankCardPanel));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutMoneyPanel));
    EXPECT_TRUE(TillScene::Shown(scene.till->cashierCounterPcTip));
    EXPECT_EQ(scene.Held(customer), nullptr);  // the card was taken
    // Taking the card books nothing; the money moves only when the amount is confirmed. Cash works
    // the other way and is booked on the tap.
    EXPECT_EQ(scene.save->money(), kStartMoney);

    // "7..50": the second "." is ignored.
    scene.Type("7..50");
    EXPECT_EQ(scene.terminal->currentInput, "7.50");
    EXPECT_EQ(scene.terminal->amountDisplay->text(), "7.50");
    // Read just before confirming. The goods yield 3.5 - 2 and 4 - 5, so the sale adds 1.5 - 1 =
    // 0.5.
    const float experience = scene.save->experience();
    scene.terminal->OnConfirmButtonClick();

    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"金额填对了！", "收银：7.50"}));
    EXPECT_EQ(scene.save->money(), Booked(7.5f));
    EXPECT_EQ(scene.save->experience(), experience + 0.5f);
    EXPECT_EQ(scene.terminal->currentInput, "");
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutBankCardPanel));
    EXPECT_FALSE(scene.Queued(customer));
    // All of the customer's sale values return to zero with the booking, so that nothing is left
    // to be settled a second time when the customer goes.
    EXPECT_FALSE(customer.isPayMoneyed);
    EXPECT_EQ(customer.productsPrice(), 0.0f);
    EXPECT_EQ(customer.payMoney(), 0.0f);
    EXPECT_EQ(customer.productsExperience(), 0.0f);
    EXPECT_EQ(scene.ReceiveLine(), "需收取金额:0");
    EXPECT_EQ(scene.store->currentCustomers.front().get(), &next);
    // The till forgets whose payment it took. A later confirmation must not find a sale to book.
    EXPECT_EQ(scene.till->payingCustomer.get(), nullptr);
}

TEST(TillCard, WrongEntriesAreReportedAndChangeNothing) {
    TillScene scene;
    NPCController& customer = scene.Customer({{7.5f, 5}});
    scene.NextPaymentIs(false);
    scene.ScanAll(customer);
    scene.TakePayment(customer);
    scene.Popups();
    // One hundredth either way is already wrong: 7.51 is high and 7.49 is low for 7.5. A lone "."
    // and an empty entry hold no number, so they get the message for invalid input.
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"8", "金额填高了！"}, {"7.51", "金额填高了！"},    {"7.49", "金额填低了！"},
        {"0", "金额填低了！"}, {".", "请输入有效的金额！"}, {"", "请输入有效的金额！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A rejected entry is kept, so it must be cleared here or the keys of the next case would
        // be added to it.
        scene.terminal->Init();
        scene.Type(c.keys);
        scene.terminal->OnConfirmButtonClick();
        EXPECT_EQ(scene.Popups(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(scene.terminal->currentInput, c.keys);  // the entry stays as typed
        EXPECT_EQ(scene.save->money(), kStartMoney);
        EXPECT_TRUE(scene.Queued(customer));
        EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutBankCardPanel));
    }
    // Corrected, the same sale goes through: "8" deleted, "7.5" typed.
    scene.terminal->Init();
    // Makes the correction with the delete key, as a player would, and finishes the sale that the
    // wrong entries left open.
    scene.Type("8<7.5");
    scene.terminal->OnConfirmButtonClick();
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"金额填对了！", "收银：7.50"}));
    EXPECT_EQ(scene.save->money(), Booked(7.5f));
}

TEST(TillCard, DuringTheTutorialEveryCustomerPaysByCard) {
    // Both settings must lead to a card: a guide that is running and no guide at all.
    for (Guide guide : {Guide::Running, Guide::Missing}) {
        TillScene scene(guide);
        // Twelve customers in a row, each with a cash draw forced, so that one payment by chance
        // cannot pass the test. Each sale is finished so that the next customer comes to the
        // front.
        for (int i = 0; i < 12; ++i) {
            NPCController& customer = scene.Customer({{float(1 + i), 1}});
            scene.NextPaymentIs(true);  // the coin says cash, the tutorial says card
            scene.ScanAll(customer);
            ASSERT_NE(scene.Held(customer), nullptr);
            EXPECT_TRUE(scene.Held(customer)->isBankCard);
            scene.TakePayment(customer);
            scene.Type(engine::FormatF2(float(1 + i)));
            scene.terminal->OnConfirmButtonClick();
            EXPECT_FALSE(scene.Queued(customer));
        }
    }
}

// --- paying cash --------------------------------------------------------------------------------------

TEST(TillCash, TheCustomerPaysTheTotalRoundedUpAndThePlayerCountsTheChange) {
    // The total is 7.35 throughout. Rounded up to a multiple of 10, 1 or 100 the customer pays 10,
    // 8 or 100, which leaves 2.65, 0.65 or 92.65 to give back.
    const struct {
        int roundTo;
        float pays;
        float change;
        const char* changeLine;
    } cases[] = {
        {10, 10, 2.65f, "需找钱:2.65"},
        {1, 8, 0.65f, "需找钱:0.65"},
        {100, 100, 92.65f, "需找钱:92.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roundTo);
        TillScene scene;
        scene.till->roundToOptions = {c.roundTo};
        NPCController& customer = scene.Customer({{7.35f, 5}});
        scene.NextPaymentIs(true);
        scene.ScanAll(customer);
        Money* note = scene.Held(customer);
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isBankCard);
        // The note held is drawn apart from the amount paid: one of the notes a 7.35 total allows.
        const std::string name = note->gameObject().name();
        // The notes allowed start at 5 for this total, so 1 is ruled out. The note is only for
        // show: a customer paying 100 may hold out a 5.
        EXPECT_TRUE(name == "dollar5(Clone)" || name == "dollar10(Clone)" || name == "dollar20(Clone)" ||
                    name == "dollar50(Clone)")
            << name;
        EXPECT_EQ(customer.payMoney(), c.pays);
        scene.Popups();

        scene.TakePayment(customer);
        EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutPanel));
        EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutMoneyPanel));
        EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutBankCardPanel));
        EXPECT_FALSE(TillScene::Shown(scene.till->cashierCounterPcTip));
        // Exact equality holds because the till stores the change rounded to two decimals; the raw
        // float difference may be a little off.
        EXPECT_EQ(scene.till->needChangeMoney(), c.change);
        EXPECT_EQ(scene.NeedChangeLine(), c.changeLine);
        EXPECT_EQ(scene.MadeLine(), "已找钱:0.00");
        // Marks that the cash is in the till and only the change is open. A takeover by the
        // cashier or the customer's disappearance must then settle the change and not the whole
        // sale.
        EXPECT_TRUE(customer.isPayMoneyed);
        // The cash is in the till at once, with the sale's experience.
        EXPECT_EQ(scene.save->money(), Booked(c.pays));
        EXPECT_EQ(scene.save->experience(), 2.35f);
        EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"收银：" + engine::FormatF2(c.pays)}));

        // Each click on a denomination also updates the till's line for the change counted so far,
        // which the next checks read.
        scene.CountOut(c.change);
        EXPECT_EQ(scene.drawer->changeAmount(), c.change);
        EXPECT_EQ(scene.MadeLine(), "已找钱:" + engine::FormatF2(c.change));
        scene.drawer->ConfirmChange();
        EXPECT_EQ(scene.Popups(),
                  (std::vector<std::string>{"找钱金额正确！", "找钱：" + engine::FormatF2(c.change)}));
        // Net: the total, exactly.
        EXPECT_EQ(scene.save->money(), Booked(7.35f));
        EXPECT_EQ(scene.save->experience(), 2.35f);
        EXPECT_FALSE(scene.Queued(customer));
        EXPECT_FALSE(customer.isPayMoneyed);
        EXPECT_EQ(scene.drawer->changeAmount(), 0.0f);
        EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
        EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutMoneyPanel));
    }
}

TEST(TillCash, NoChangeDueIsConfirmedWithAnEmptyCount) {
    TillScene scene;
    // 4 + 6 is already a multiple of 5, so the customer pays exactly 10 and no change is due.
    scene.till->roundToOptions = {5};
    NPCController& customer = scene.Customer({{4, 2}, {6, 3}});
    scene.NextPaymentIs(true);
    scene.ScanAll(customer);
    EXPECT_EQ(customer.payMoney(), 10.0f);
    scene.TakePayment(customer);
    EXPECT_EQ(scene.NeedChangeLine(), "需找钱:0.00");
    scene.Popups();
    // The sale still needs the confirmation to end. An untouched drawer holds 0, which matches the
    // 0 due.
    scene.drawer->ConfirmChange();
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"找钱金额正确！", "找钱：0.00"}));
    EXPECT_FALSE(scene.Queued(customer));
    EXPECT_EQ(scene.save->money(), Booked(10));
}

TEST(TillCash, WrongCountKeepsTheDrawerOpen) {
    TillScene scene;
    scene.till->roundToOptions = {10};
    NPCController& customer = scene.Customer({{7.35f, 5}});
    scene.NextPaymentIs(true);
    scene.ScanAll(customer);
    scene.TakePayment(customer);
    scene.Popups();
    // Taken after the cash was booked, so it includes the 10 paid. Neither wrong count may change
    // it.
    const float money = scene.save->money();

    // One hundredth over the 2.65 due is enough to be refused, and the count stays in the drawer
    // for the player to correct.
    scene.CountOut(2.66f);
    scene.drawer->ConfirmChange();
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"找钱金额多了！"}));
    EXPECT_EQ(scene.drawer->changeAmount(), 2.66f);
    // Empties the count but leaves the sale open, so counting can start again from 0.
    scene.drawer->ResetChange();
    EXPECT_EQ(scene.MadeLine(), "已找钱:0.00");
    scene.CountOut(2.6f);
    scene.drawer->ConfirmChange();
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"找钱金额少了！"}));
    EXPECT_EQ(scene.drawer->changeAmount(), 2.6f);
    EXPECT_EQ(scene.save->money(), money);
    EXPECT_TRUE(scene.Queued(customer));
    EXPECT_TRUE(customer.isPayMoneyed);
    EXPECT_TRUE(TillScene::Shown(scene.ui->checkOutMoneyPanel));

    // One more hundredth-step at a time adds up exactly.
    for (int i = 0; i < 5; ++i) scene.drawer->OnChangeButtonClick(0.01f);
    scene.drawer->ConfirmChange();
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"找钱金额正确！", "找钱：2.65"}));
    EXPECT_EQ(scene.save->money(), Booked(7.35f));
}

// --- confirmations without a sale -----------------------------------------------------------------------

TEST(TillConfirm, WithAnEmptyQueueOnlyResetsAndHides) {
    TillScene scene;
    // Opened by hand, as no customer is there to bring the panels up. Confirming must still clear
    // the entry and close them.
    scene.ui->checkOutPanel->SetActive(true);
    scene.ui->checkOutBankCardPanel->SetActive(true);
    scene.Type("5");
    scene.terminal->OnConfirmButtonClick();
    EXPECT_EQ(scene.terminal->currentInput, "");
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutBankCardPanel));

    scene.ui->checkOutPanel->SetActive(true);
    scene.ui->checkOutMoneyPanel->SetActive(true);
    scene.drawer->OnChangeButtonClick(3);
    // With nobody in the queue the counted 3 is not compared with anything. It is dropped without
    // a message, a booking or a task event.
    scene.drawer->ConfirmChange();
    EXPECT_EQ(scene.drawer->changeAmount(), 0.0f);
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutMoneyPanel));

    EXPECT_TRUE(scene.Popups().empty());
    EXPECT_EQ(scene.save->money(), kStartMoney);
    EXPECT_TRUE(scene.taskEvents.empty());
}

TEST(TillConfirm, AStaleTerminalNeverPaysForTheNextCustomer) {
    // The first customer's card was taken, then the hired cashier finished that sale. The terminal,
    // reopened by hand, must not book the unpaid sale of the customer now at the front.
    TillScene scene;
    NPCController& first = scene.Customer({{5, 3}});
    NPCController& second = scene.Customer({{5, 3}});
    scene.NextPaymentIs(false);
    scene.ScanAll(first);
    scene.TakePayment(first);
    // The cashier's booking also closes the terminal that the player had opened for the first
    // customer.
    first.AIPayment();
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutBankCardPanel));
    scene.NextPaymentIs(false);
    // The second customer now holds out a payment, but the player has not tapped it, so this sale
    // has not reached the terminal.
    scene.ScanAll(second);
    scene.Popups();
    const float money = scene.save->money();

    scene.ui->checkOutBankCardPanel->SetActive(true);
    // 5 is exactly what the second customer owes, so the amount check would pass. Only the tie to
    // the customer whose card was taken can stop the booking.
    scene.Type("5");
    scene.terminal->OnConfirmButtonClick();
    EXPECT_EQ(scene.save->money(), money);
    EXPECT_TRUE(scene.Queued(second));
    EXPECT_TRUE(scene.Popups().empty());
}

// --- the hired cashier --------------------------------------------------------------------------------

TEST(TillCashier, ScansAndBooksTheSaleByItself) {
    TillScene scene;
    scene.player->state = PlayerState::Default;  // the player is elsewhere
    NPCController& customer = scene.Customer({{5, 3}, {2.5f, 3}});
    // Cash is forced so that a note is in the hand when the cashier finishes, and the test can see
    // it removed.
    scene.NextPaymentIs(true);
    // AICheckout works wherever the player is. After the last product the sale books itself,
    // without a tap on the payment.
    scene.ScanAll(customer, true);
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"收银：7.50"}));
    // The cashier books the total of 7.50 directly, not the rounded payment followed by change.
    // The experience is 2 - 0.5 = 1.5.
    EXPECT_EQ(scene.save->money(), Booked(7.5f));
    EXPECT_EQ(scene.save->experience(), 1.5f);
    EXPECT_FALSE(scene.Queued(customer));
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.Held(customer), nullptr);  // the note it still held is gone
    EXPECT_EQ(customer.productsPrice(), 0.0f);
}

TEST(TillCashier, TakingOverAfterThePlayerTookTheCashBooksTheSaleOnce) {
    TillScene scene;
    // A payment of 50 makes the open change large, at 42.65, so booking the wrong amount would be
    // plain to see.
    scene.till->roundToOptions = {50};
    NPCController& customer = scene.Customer({{7.35f, 5}});
    NPCController& next = scene.Customer({{1, 1}});
    scene.NextPaymentIs(true);
    scene.ScanAll(customer);
    scene.TakePayment(customer);
    ASSERT_EQ(scene.save->money(), Booked(50));
    scene.Popups();
    // The player walks off with the drawer open; the hired cashier pays the change.
    customer.AIPayment();
    // The 50 is already in, so the cashier only pays the change out: 150 - 42.65 = 107.35. Booking
    // the total as well would count the sale twice.
    EXPECT_EQ(scene.save->money(), Booked(7.35f));
    EXPECT_EQ(scene.save->experience(), 2.35f);
    // One popup for the change and none for takings, since those were announced when the player
    // took the note.
    EXPECT_EQ(scene.Popups(), (std::vector<std::string>{"找钱：42.65"}));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutPanel));
    EXPECT_FALSE(TillScene::Shown(scene.ui->checkOutMoneyPanel));
    EXPECT_EQ(scene.store->currentCustomers.front().get(), &next);
    // The drawer, confirmed late, does nothing for the next customer.
    scene.drawer->ConfirmChange();
    EXPECT_TRUE(scene.Queued(next));
    EXPECT_EQ(scene.save->money(), Booked(7.35f));
}

// --- tasks --------------------------------------------------------------------------------------------

enum class Sale { Card, Cash, Cashier };

// Runs one sale of 7.35 from scan to end in the way asked for. The customer leaves the queue, so
// it can be called again in the same scene.
void CompleteSale(TillScene& scene, Sale sale) {
    NPCController& customer = scene.Customer({{7.35f, 5}});
    // Fixes the payment at 10, so the cash branch can count out a known 2.65.
    scene.till->roundToOptions = {10};
    scene.NextPaymentIs(sale == Sale::Cash);
    if (sale == Sale::Cashier) {
        scene.ScanAll(customer, true);
        // The cashier's last scan has already booked the sale, so there is no payment to take.
        return;
    }
    scene.ScanAll(customer);
    scene.TakePayment(customer);
    if (sale == Sale::Card) {
        scene.Type("7.35");
        scene.terminal->OnConfirmButtonClick();
    } else {
        scene.CountOut(2.65f);
        scene.drawer->ConfirmChange();
    }
    ASSERT_FALSE(scene.Queued(customer));
}

TEST(TillTasks, EverySaleAdvancesBothCheckoutTasksByOne) {
    // Only the active task counts, so each checkout task is watched while it is the active one: 收银10次
    // at the start of the chain, 收银5次 as the only pool task after an empty chain.
    const auto poolOnly = [](TaskManager& t) {
        // An empty chain sends the manager straight to the pool, where the one task left must be
        // the one drawn.
        t.fixedTasks.clear();
        t.randomTasks = {Task{TaskName::收银5次, 5, 0, 10, {}}};
    };
    for (Sale sale : {Sale::Card, Sale::Cash, Sale::Cashier}) {
        SCOPED_TRACE(int(sale));
        {
            TillScene scene;
            CompleteSale(scene, sale);
            EXPECT_EQ(scene.tasks->TaskDescription(), "收银10次：1/10");
            // Exactly one event for the sale. A path that reported twice would show a second entry
            // here, even if the description looked right.
            EXPECT_EQ(scene.taskEvents, (std::vector<std::string>{"任务:收银10次 阶段:1/10"}));
            CompleteSale(scene, sale);
            EXPECT_EQ(scene.tasks->TaskDescription(), "收银10次：2/10");
        }
        {
            TillScene scene(Guide::Idle, poolOnly);
            // Drops whatever the change of task lists reported at start-up, so that only the
            // sale's event is compared.
            scene.taskEvents.clear();
            CompleteSale(scene, sale);
            EXPECT_EQ(scene.tasks->TaskDescription(), "收银5次：1/5");
            EXPECT_EQ(scene.taskEvents, (std::vector<std::string>{"任务:收银5次 阶段:1/5"}));
        }
    }
}

// --- settlement -------------------------------------------------------------------------------------

TEST(TillSettlement, ACustomerDestroyedMidSaleLeavesTheMoneyConsistent) {
    TillScene scene;  // 100 money
    scene.till->roundToOptions = {10};

    // Goods not all scanned: their cost comes back, nothing else.
    NPCController& browsing = scene.Customer({{5, 3}, {4, 1.5f}});
    scene.world.Destroy(&browsing.gameObject());
    scene.world.Step(kFrame);
    // None of the goods was scanned, so their cost is paid back and not their price: 100 + 3 + 1.5
    // = 104.5.
    EXPECT_EQ(scene.save->money(), 104.5f);

    // Cash taken, change not given: the change goes back to the customer.
    NPCController& paying = scene.Customer({{7.35f, 5}});
    scene.NextPaymentIs(true);
    scene.ScanAll(paying);
    scene.TakePayment(paying);
    // The note of 10 is booked as soon as it is taken: 104.5 + 10.
    EXPECT_EQ(scene.save->money(), 114.5f);
    scene.till->Init();  // the till screen may be reset before the customer goes
    scene.world.Destroy(&paying.gameObject());
    scene.world.Step(kFrame);
    // The 2.65 of change leaves the till: 114.5 - 2.65 = 111.85. The reset just before cleared the
    // screen's amount, so the settlement has to work from what the customer still knows.
    EXPECT_EQ(scene.save->money(), 111.85f);

    // Scanned but not paid: the player keeps the sale's takings.
    NPCController& scanned = scene.Customer({{2.2f, 1}});
    scene.NextPaymentIs(false);
    scene.ScanAll(scanned);
    scene.world.Destroy(&scanned.gameObject());
    scene.world.Step(kFrame);
    // The total of 2.2 is booked although the card was never taken: 111.85 + 2.2 = 114.05. The
    // amounts of the three customers build on each other, so their order matters.
    EXPECT_EQ(scene.save->money(), 114.05f);
}

// --- the counter ----------------------------------------------------------------------------------------

TEST(TillCounter, UsingItWalksThePlayerInAndLeavingBringsTheCashierBack) {
    TillScene scene;
    scene.player->state = PlayerState::Default;
    engine::GameObject& body = scene.world.CreateObject("Player");
    PointMovementManager& moves = body.AddComponent<PointMovementManager>();
    moves.counterPoint = &scene.world.CreateObject("counterPoint").transform();
    moves.counterPoint->SetPosition({-3, 0, -6});
    Counter& counter = scene.world.CreateObject("Counter").AddComponent<Counter>();
    // Hidden first, so that finding it shown later proves that the counter brought it up.
    scene.ui->leaveCounter->gameObject().SetActive(false);
    scene.world.Step(kFrame);

    counter.Action();
    // Long enough for the walk to the counter point to end. The state and the button are checked
    // only on arrival.
    scene.world.RunFor(1.2f);
    EXPECT_EQ(scene.player->state, PlayerState::Counter);
    EXPECT_EQ(body.transform().position().x, -3.0f);
    EXPECT_TRUE(scene.ui->leaveCounter->gameObject().activeSelf());

    // Leaving by the HUD's button, with a cashier hired.
    scene.save->SetHaveCashier(true);
    scene.store->aICashier->SetActive(false);
    // Pressing the HUD button has to do the whole of leaving: free the player, hide the button and
    // bring out the hired cashier.
    scene.ui->leaveCounter->onClick().Invoke();
    EXPECT_EQ(scene.player->state, PlayerState::Default);
    EXPECT_FALSE(scene.ui->leaveCounter->gameObject().activeSelf());
    EXPECT_TRUE(scene.store->aICashier->activeSelf());

    // Without a cashier, leaving shows none.
    scene.save->SetHaveCashier(false);
    // Leaves by calling the counter directly. The cashier was showing from the step before, so
    // this also checks that it is put away when none is hired.
    counter.CancelAction();
    EXPECT_FALSE(scene.store->aICashier->activeSelf());
}

// --- the card terminal's keys -------------------------------------------------------------------------

TEST(TillTerminal, KeysEditTheEntryAndTheDisplayFollows) {
    TillScene scene;
    PosUI& terminal = *scene.terminal;
    // A second decimal point is dropped, so "1.2.3" becomes 1.23. Deleting the point allows a new
    // one: "7.<.5" goes 7, 7., 7, 7., 7.5. Deleting from an empty entry leaves it empty.
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"12", "12"}, {"1.2.3", "1.23"}, {"..5", ".5"},  {"7<", ""},
        {"<<", ""},   {"7.<.5", "7.5"},  {"10<0", "10"},
    };
    for (const auto& c : cases) {
        // Starts each row from an empty entry, as the terminal would otherwise go on from the keys
        // of the row before.
        terminal.Init();
        scene.Type(c.keys);
        EXPECT_EQ(terminal.currentInput, c.shown) << c.keys;
        EXPECT_EQ(terminal.amountDisplay->text(), c.shown) << c.keys;
    }
}

}  // namespace
}  // namespace shop
