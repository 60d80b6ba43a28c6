/*
 * Runs a hired cashier as one endless routine that lives between OnEnable and OnDisable. Each pass
 * looks afresh at the head of the store's queue and picks a branch from the state of that
 * customer's last remaining product. No progress is kept between passes, so an interrupted
 * checkout is picked up again from whatever goods are left.
 */
#include "shop/floor/ai_cashier.h"

#include <cstddef>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/stock/product.h"

namespace shop {

namespace {

// The customer being served, or null.
NPCController* FrontCustomer(const GameManager* store) {
    if (!store || store->currentCustomers.empty()) return nullptr;
    return dynamic_cast<NPCController*>(store->currentCustomers.front().get());
}

// The customer's last product still to be scanned, or null.
Product* LastProduct(const NPCController& customer) {
    // Walks backwards past null entries; testing before the decrement keeps the unsigned index
    // from wrapping, even on an empty list.
    for (std::size_t i = customer.productsToCheckout.size(); i-- > 0;)
        if (Product* p = customer.productsToCheckout[i].get()) return p;
    return nullptr;
}

}  // namespace

void AICashier::Fields(engine::FieldList& f) {
    f.Add("gameManager", gameManager);
    f.Add("animator", animator);
    f.AddProperty(
        "autoCheckoutCoroutine", "bool", [this] { return engine::Json(IsRoutineRunning(autoCheckoutCoroutine)); },
        nullptr);
}

void AICashier::Awake() {
    if (!gameManager) gameManager = world().FindObjectOfType<GameManager>(true);
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void AICashier::OnEnable() {
    autoCheckoutCoroutine = StartRoutine(AutoCheckout());
}

void AICashier::OnDisable() {
    StopRoutine(autoCheckoutCoroutine);
}

void AICashier::HandMoney() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("HandMoney");
}

engine::Routine AICashier::AutoCheckout() {
    while (true) {
        NPCController* customer = FrontCustomer(gameManager.get());
        if (!customer) {
            world().log().Info("没有待结账的顾客！");
        } else if (!LastProduct(*customer)) {
            HandMoney();
            customer->AIPayment();
            co_await engine::Wait::Seconds(kScanSeconds);
        } else if (LastProduct(*customer)->state == ProductCurrentState::Counter) {
            // The customer may be destroyed during a wait, so the loop goes through this reference
            // and looks up the product again each round. Three goods take 3 × 1.5 s plus the 3 s
            // pause, 7.5 s.
            engine::Ref<NPCController> served(customer);
            const std::size_t goods = customer->productsToCheckout.size();
            for (std::size_t i = 0; i < goods; ++i) {
                NPCController* c = served.get();
                Product* product = c ? LastProduct(*c) : nullptr;
                if (!product) break;
                HandMoney();
                product->AICheckout();
                co_await engine::Wait::Seconds(kScanSeconds);
            }
        }
        // Every branch ends here. With an empty queue this is the only wait, and without it the
        // loop would never yield.
        co_await engine::Wait::Seconds(kPauseSeconds);
    }
}

}  // namespace shop
