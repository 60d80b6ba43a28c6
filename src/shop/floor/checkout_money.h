#pragma once
// Money: the banknote or bank card a customer holds out once its last product is scanned (a copy of one of
// GameManager's templates dollar1 … dollar50 or bankCard, attached to the customer's right hand). It is
// outlined while it is shown. Tapping it (Checkout) takes the payment, once, and only while the player
// stands at the till:
//   bank card   the checkout overlay opens with the card terminal; the till shows its card tip
//   banknote    the checkout overlay opens with the cash drawer; the change due (payMoney - total) is
//               shown, the customer's money is taken: money += payMoney and experience += the sale's
//               experience at once, popup "收银：" + payMoney (two decimals); the customer now waits for
//               its change (isPayMoneyed)
// Either way the till remembers the customer as the one paying, the tutorial at step 13 advances and the
// note or card is destroyed.

#include "platform/core/object.h"
#include "shop/stock/interactable_object.h"

namespace shop {

class CashierPCManager;
class NPCController;

class Money : public InteractableObject {
    ENGINE_COMPONENT(Money)
public:
    static constexpr int kGuideStep = 13;

    // Set on the template: true for the bank card.
    bool isBankCard = false;
    // The payment has been taken.
    bool isClick = false;
    // The paying customer, set when the copy is handed to it.
    engine::Ref<NPCController> nPC;
    // The till screen, taken when the component is created.
    engine::Ref<CashierPCManager> cashierPCManager;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    // Outlines the note or card (loading the outline material if the base has not yet).
    void OnEnable() override;
    void OnTap() override { Checkout(); }

    void Checkout();
};

}  // namespace shop
