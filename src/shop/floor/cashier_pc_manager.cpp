/*
 * Drives the till screen and keeps the two facts a confirmation depends on: the change due and the
 * customer who is paying. The display methods only write labels and switch groups on or off, while
 * the amounts are set separately through needChangeMoney. MakePayment picks what a customer hands
 * over, and CustomerToServe checks the remembered payer against the live queue. One instance per
 * world does the work, and a duplicate removes itself in Awake.
 */
#include "shop/floor/cashier_pc_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/text.h"
#include "shop/floor/bank_card_pos_ui.h"
#include "shop/floor/cash_money_locker_ui.h"
#include "shop/floor/checkout_rules.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/game_ui_manager.h"

namespace shop {

namespace {
// Show and Write skip an unset or destroyed reference, so a scene may leave out parts of the
// screen.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}
}  // namespace

void CashierPCManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("gameUIManager", gameUIManager);
    f.Add("cashierCounterPcTip", cashierCounterPcTip);
    f.Add("cashierCounterNeedChange", cashierCounterNeedChange);
    f.Add("cashierCounterChangeHasBeenMade", cashierCounterChangeHasBeenMade);
    f.Add("cashierCounterReceiveText", cashierCounterReceiveText);
    f.Add("cashierCounterNeedChangeText", cashierCounterNeedChangeText);
    f.Add("cashierCounterChangeHasBeenMadeText", cashierCounterChangeHasBeenMadeText);
    f.Add("roundToOptions", roundToOptions);
    f.Add("payingCustomer", payingCustomer);
    f.AddProperty<float>(
        "needChangeMoney", [this] { return needChangeMoney(); }, [this](float v) { needChangeMoney(v); });
}

void CashierPCManager::Awake() {
    // An instance left from another world does not count as a duplicate; it is simply replaced
    // below.
    if (CashierPCManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void CashierPCManager::Start() {
    // A duplicate waiting to be destroyed must not reset labels that the real screen may share;
    // OnDisable checks for the same reason.
    if (instance.get() == this) Init();
}

void CashierPCManager::OnDisable() {
    if (instance.get() == this) Init();
}

void CashierPCManager::OnDestroy() {
    // Only the registered screen clears the reference, so a duplicate's end leaves the real one
    // reachable.
    if (instance.get() == this) instance.Reset();
}

void CashierPCManager::needChangeMoney(float value) {
    // Rounding here keeps the stored amount at two decimals, which the drawer's exact comparison
    // relies on.
    _needChangeMoney = engine::Round2(value);
}

// Leaves payingCustomer as it is; only the amount and the display go back to idle.
void CashierPCManager::Init() {
    needChangeMoney(0);
    Show(cashierCounterPcTip, false);
    Show(cashierCounterNeedChange, false);
    Show(cashierCounterChangeHasBeenMade, false);
    Write(cashierCounterReceiveText, "需收取金额:0");
    Write(cashierCounterNeedChangeText, "需找钱:0");
    Write(cashierCounterChangeHasBeenMadeText, "已找钱:0");
}

void CashierPCManager::UpdateReceive(float value) {
    Write(cashierCounterReceiveText, "需收取金额:" + engine::FormatF2(value));
}

// Changes the display only. The amount that the drawer checks must be set through needChangeMoney
// as well.
void CashierPCManager::UpdateNeedChange(float value) {
    Show(cashierCounterPcTip, false);
    Show(cashierCounterNeedChange, true);
    Write(cashierCounterNeedChangeText, "需找钱:" + engine::FormatF2(value));
}

void CashierPCManager::UpdateChangeHasBeenMade(float value) {
    Show(cashierCounterPcTip, false);
    Show(cashierCounterChangeHasBeenMade, true);
    Write(cashierCounterChangeHasBeenMadeText, "已找钱:" + engine::FormatF2(value));
}

// The reverse of the two change updates, which hide the tip: card tip and change lines are not
// meant to show together.
void CashierPCManager::ShowCardPayment() {
    Show(cashierCounterPcTip, true);
    Show(cashierCounterNeedChange, false);
    Show(cashierCounterChangeHasBeenMade, false);
}

// With options {0, 5, 20} the list becomes {5, 20}, a warning is logged, and the draw picks index
// 0 or 1.
std::int32_t CashierPCManager::GetRandomRoundTo() {
    // Only positive denominations have multiples; with every option positive this is the plain uniform
    // choice among all of them.
    std::vector<std::int32_t> usable;
    usable.reserve(roundToOptions.size());
    for (std::int32_t option : roundToOptions)
        if (option > 0) usable.push_back(option);
    if (usable.size() != roundToOptions.size())
        world().log().Warning("CashierPCManager: roundToOptions holds a denomination of 0 or less; skipped");
    // Returns before the draw, which needs at least one entry; 0 stands for no rounding.
    if (usable.empty()) return 0;
    return usable[size_t(world().random().Range(0, std::int32_t(usable.size())))];
}

float CashierPCManager::GetPaymentAmount(float price, std::int32_t roundTo) {
    return checkout::PaymentAmount(price, roundTo);
}

// Draws a new denomination on every call, so two calls for the same price can give different
// amounts. Call it once per payment and keep the result.
float CashierPCManager::MakePayment(float price) {
    const std::int32_t roundTo = GetRandomRoundTo();
    const float amount = GetPaymentAmount(price, roundTo);
    world().log().Infof("NPC支付金额: {} (使用的倍数: {})", engine::FormatShortest(amount), roundTo);
    return amount;
}

NPCController* CashierPCManager::CustomerToServe() const {
    GameManager* store = GameManager::instance.get();
    if (!store || store->currentCustomers.empty()) return nullptr;
    auto* front = dynamic_cast<NPCController*>(store->currentCustomers.front().get());
    // Both conditions matter: the queue may have moved on since the payment was taken, and a new
    // front customer has not handed anything over yet. Comparing with the live reference also
    // rejects a payer who has been destroyed.
    return front && payingCustomer.get() == front ? front : nullptr;
}

// Ends the player's side of a sale without booking anything; payingCustomer and the till's own
// lines stay untouched.
void CashierPCManager::CloseCheckoutPanels() {
    if (GameUIManager* ui = gameUIManager.get()) {
        Show(ui->checkOutPanel, false);
        Show(ui->checkOutBankCardPanel, false);
        Show(ui->checkOutMoneyPanel, false);
    }
    engine::World& w = world();
    // The search includes inactive objects because the panels have just been hidden. Clearing the
    // entries keeps typed digits or counted change from carrying over into the next sale.
    if (PosUI* terminal = w.FindObjectOfType<PosUI>(true)) terminal->Init();
    if (MoneyLockerUI* drawer = w.FindObjectOfType<MoneyLockerUI>(true)) drawer->Init();
}

}  // namespace shop
