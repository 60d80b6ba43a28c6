// The customer's side of a sale at the till: the booking of each scanned product, the payment it holds
// out after the last one, the end of the sale (by the player or the hired cashier), and the settlement
// when a customer is destroyed in the middle of a sale. The rest of NPCController is npc_controller.cpp.

#include <algorithm>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/checkout_booking.h"
#include "shop/floor/checkout_money.h"
#include "shop/floor/checkout_rules.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/stock/product.h"

namespace shop {

namespace {
constexpr int kGuideLastScanStep = 12;
constexpr int kGuideCardPaidStep = 14;
constexpr float kCashChance = 0.5f;

engine::GameObject* BanknoteTemplate(const GameManager& store, std::int32_t note) {
    switch (note) {
        case 1:
            return store.dollar1.get();
        case 5:
            return store.dollar5.get();
        case 10:
            return store.dollar10.get();
        case 20:
            return store.dollar20.get();
        case 50:
            return store.dollar50.get();
        default:
            return nullptr;
    }
}
}  // namespace

GameManager* NPCController::Store() const {
    if (GameManager* store = gameManager.get()) return store;
    return GameManager::instance.get();
}

bool NPCController::HoldsUnscannedProducts() const {
    return std::any_of(productsToCheckout.begin(), productsToCheckout.end(),
                       [](const engine::Ref<Product>& p) { return bool(p); });
}

void NPCController::ProductScanned(Product& product, bool byCashier) {
    productsPrice(productsPrice() + product.productLayerPrice);
    productsExperience(productsExperience() + (product.productLayerPrice - product.cost));
    std::erase_if(productsToCheckout,
                  [&](const engine::Ref<Product>& p) { return !p || p.get() == &product; });
    PaymentCompleted();
    if (byCashier && !HoldsUnscannedProducts()) AIPayment();
}

void NPCController::PaymentCompleted() {
    CashierPCManager* till = CashierPCManager::instance.get();
    if (till) till->UpdateReceive(productsPrice());
    if (HoldsUnscannedProducts()) return;

    Trigger("HandMoney");
    checkout::GuideStepDone(kGuideLastScanStep);

    // Cash needs the guide to be there and idle: during the tutorial every customer pays by card.
    engine::Random& random = world().random();
    const bool cash = random.Value() < kCashChance && checkout::GuideIdle();
    GameManager* store = Store();
    engine::GameObject* payment = nullptr;
    if (store) {
        if (cash) {
            const auto notes = checkout::BanknoteChoices(productsPrice());
            payment = BanknoteTemplate(*store, notes[size_t(random.Range(0, std::int32_t(notes.size())))]);
        } else {
            payment = store->bankCard.get();
        }
    }
    if (!payment) {
        world().log().Error(
            "NPCController: no template for the customer's payment (GameManager dollar*/bankCard)");
    } else {
        engine::GameObject& held = world().Instantiate(*payment, rightHand.get());
        if (Money* money = held.GetComponentInChildren<Money>(true))
            money->nPC = this;
        else
            world().log().Error("NPCController: the payment template has no Money component");
    }

    world().log().Info("商品总价为:" + engine::FormatShortest(productsPrice()));
    payMoney(till ? till->MakePayment(productsPrice()) : productsPrice());
}

void NPCController::FinishSale() {
    checkout::PlayMoneySound();
    checkout::ReportCheckoutTasks();
    if (CashierPCManager* till = CashierPCManager::instance.get()) {
        till->Init();
        if (till->payingCustomer.get() == this) till->payingCustomer.Reset();
    }
    Trigger("CheckOutCompleted");
    productsPrice(0);
    productsExperience(0);
    payMoney(0);
    GameManager* store = Store();
    if (!store) return;
    if (store->IsFirst(*this)) {
        store->CustomerCheckoutComplete();
    } else {
        // Only the front customer is ever served; a sale finished elsewhere must still free its customer.
        world().log().Warning("NPCController: a sale ended for a customer who is not at the front");
        store->RemoveCustomer(*this);
    }
}

void NPCController::Payment() {
    isPayMoneyed = false;
    FinishSale();
    checkout::GuideStepDone(kGuideCardPaidStep);
}

void NPCController::AIPayment() {
    CashierPCManager* till = CashierPCManager::instance.get();
    if (isPayMoneyed) {
        // The player already took this customer's cash (and the sale's experience) and left the change
        // undone: the cashier only gives the change.
        const float change = payMoney() - productsPrice();
        checkout::AddMoney(-change);
        checkout::Popup("找钱：" + engine::FormatF2(change));
    } else {
        checkout::AddMoney(productsPrice());
        checkout::AddExperience(productsExperience());
        checkout::Popup("收银：" + engine::FormatF2(productsPrice()));
    }
    isPayMoneyed = false;
    // A card terminal or cash drawer the player opened for this sale has nothing left to do.
    if (till && till->payingCustomer.get() == this) till->CloseCheckoutPanels();
    FinishSale();
    if (Money* held = gameObject().GetComponentInChildren<Money>(true)) world().Destroy(&held->gameObject());
}

void NPCController::OnDestroy() {
    // Settlement, so that money stays consistent for a sale cut off by the end of the scene. The change
    // due is taken from the customer's own totals: the till screen may already have been reset.
    if (HoldsUnscannedProducts()) {
        float refund = 0;
        for (const engine::Ref<Product>& product : productsToCheckout)
            if (product) refund += product->cost;
        checkout::AddMoney(refund);
    } else if (isPayMoneyed) {
        checkout::AddMoney(-(payMoney() - productsPrice()));
    } else if (productsPrice() != 0) {
        checkout::AddMoney(productsPrice());
    }
}

}  // namespace shop
