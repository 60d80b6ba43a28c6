#pragma once
// MoneyLockerUI: the cash drawer. The player counts out the change with denomination buttons (the scene
// binds each to OnChangeButtonClick with its amount, down to 0.01); the running count changeAmount is
// shown on the till screen's "已找钱:" line with two decimals.
//
// Confirming (ConfirmChange) compares the count exactly with the change due (CashierPCManager's
// needChangeMoney; both hold two decimals):
//   more, less   popup "找钱金额多了！" or "找钱金额少了！"; the drawer stays open with its count
//   equal        popup "找钱金额正确！", money -= the count, popup "找钱：" + count (two decimals), the
//                customer's Payment(); then the count returns to 0 and the overlay and the drawer close
// A change due of 0 is confirmed with an empty count. With no customer to pay (empty queue, or the sale
// was finished meanwhile by the hired cashier) a confirmation only resets the count and closes the
// overlay and the drawer.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace shop {

class GameUIManager;

class MoneyLockerUI : public engine::Component {
    ENGINE_COMPONENT(MoneyLockerUI)
public:
    // Found in the scene when the component is created (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;

    [[nodiscard]] float changeAmount() const { return _changeAmount; }
    // Rounded to two decimals.
    void changeAmount(float value);

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void OnChangeButtonClick(float amount);
    // Count back to 0, shown.
    void ResetChange();
    void ConfirmChange();
    // Count back to 0.
    void Init();

private:
    void ShowChange();
    void Close();

    float _changeAmount = 0;
};

}  // namespace shop
