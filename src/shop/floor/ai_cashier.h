#pragma once
// AICashier: the hired cashier behind the till, serving the checkout queue on its own (AutoCheckout),
// from the moment its object shows until it hides (the player stepping behind the till hides it; leaving
// the till shows it again while a cashier is hired).
//
// AutoCheckout, over and over:
//   1. nobody in the queue: the debug line "没有待结账的顾客！", 3 s;
//   2. the front customer holds no unscanned goods (the player scanned them all and left): "HandMoney",
//      the customer's AIPayment() books the sale, 1.5 s, then 3 s;
//   3. the front customer's last product lies on the counter (goods are laid out in order, so all do):
//      n times, n the number of its goods: "HandMoney", the cashier's scan of its current last product
//      (which books the sale through AIPayment() after the last), 1.5 s; then 3 s;
//   4. goods still being laid out: 3 s.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class Animator;
}

namespace shop {

class GameManager;

class AICashier : public engine::Component {
    ENGINE_COMPONENT(AICashier)
public:
    static constexpr float kScanSeconds = 1.5f;
    static constexpr float kPauseSeconds = 3;

    // Found in the scene when the component wakes; the animator on the cashier's own object.
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle autoCheckoutCoroutine;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine AutoCheckout();

private:
    void HandMoney();
};

}  // namespace shop
