#pragma once
// CashierPCManager: the till screen. Three lines show the sale in progress: "需收取金额:" the running total
// of the scanned goods, "需找钱:" the change due for a cash payment and "已找钱:" the change counted out so
// far, each with exactly two decimals once set (Init shows "…:0"). The change lines sit in their own groups
// (cashierCounterNeedChange, cashierCounterChangeHasBeenMade), shown when they are set, and a tip
// (cashierCounterPcTip) is shown during a card payment.
//
// The screen also decides what a paying customer hands over: MakePayment(total) rounds the total up to a
// denomination drawn uniformly from roundToOptions (GetPaymentAmount, see checkout_rules.h) and logs
// "NPC支付金额: {amount} (使用的倍数: {denomination})". Options of 0 or less (bad scene data) are never
// drawn; with no usable option the customer pays the exact total.
//
// It remembers whose payment the open card terminal or cash drawer belongs to (payingCustomer, set when
// the player takes the customer's note or card), so that a confirmation can only ever book the sale of
// that customer, and a sale finished by the hired cashier in the meantime can close the panels it left.
//
// Init (at start, after every sale, and whenever the screen becomes inactive) zeroes needChangeMoney, hides the tip
// and both change groups and resets the three lines.
//
// One per shop scene, reached through `instance`: a later one destroys its own object.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shop {

class GameUIManager;
class NPCController;

class CashierPCManager : public engine::Component {
    ENGINE_COMPONENT(CashierPCManager)
public:
    inline static engine::Ref<CashierPCManager> instance;

    // Found in the scene when the component is created (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;
    // Scene objects of the till screen.
    engine::Ref<engine::GameObject> cashierCounterPcTip;
    engine::Ref<engine::GameObject> cashierCounterNeedChange;
    engine::Ref<engine::GameObject> cashierCounterChangeHasBeenMade;
    engine::Ref<engine::Text> cashierCounterReceiveText;
    engine::Ref<engine::Text> cashierCounterNeedChangeText;
    engine::Ref<engine::Text> cashierCounterChangeHasBeenMadeText;
    // Denominations a paying customer rounds its total up to.
    std::vector<std::int32_t> roundToOptions{1, 5, 10, 20, 50, 100};
    // The customer whose note or card the player has taken and whose sale is not finished yet.
    engine::Ref<NPCController> payingCustomer;

    [[nodiscard]] float needChangeMoney() const { return _needChangeMoney; }
    // Rounded to two decimals.
    void needChangeMoney(float value);

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    // The screen starts idle, as after a sale.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void UpdateReceive(float value);
    void UpdateNeedChange(float value);
    void UpdateChangeHasBeenMade(float value);
    // Shows the card payment: the tip on, both change groups off.
    void ShowCardPayment();

    [[nodiscard]] std::int32_t GetRandomRoundTo();
    [[nodiscard]] static float GetPaymentAmount(float price, std::int32_t roundTo);
    [[nodiscard]] float MakePayment(float price);

    // The customer a confirmation at the card terminal or the cash drawer pays for: the front of the
    // checkout queue, provided it is the customer whose note or card the player took. Null with an empty
    // queue, with no payment taken, or when the front is someone else.
    [[nodiscard]] NPCController* CustomerToServe() const;

    // Hides the checkout overlay with the card terminal and the cash drawer and clears what the player had
    // entered in them, for a sale that has ended without them (the hired cashier took it over).
    void CloseCheckoutPanels();

private:
    float _needChangeMoney = 0;
};

}  // namespace shop
