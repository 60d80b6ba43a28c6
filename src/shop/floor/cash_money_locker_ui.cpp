/*
 * Keeps the running count of change and settles a cash sale when that count equals the change due.
 * Button presses go through the rounding setter and are then shown on the till screen by
 * CashierPCManager, which also supplies the amount due and the customer. The count is the one
 * piece of state held here, and it survives a wrong confirmation.
 */
#include "shop/floor/cash_money_locker_ui.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/checkout_booking.h"
#include "shop/floor/checkout_rules.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/game_ui_manager.h"

namespace shop {

void MoneyLockerUI::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("gameUIManager", gameUIManager);
    // Registered as a property, so a value set through it is rounded like any other.
    f.AddProperty<float>(
        "changeAmount", [this] { return changeAmount(); }, [this](float v) { changeAmount(v); });
}

void MoneyLockerUI::Awake() {
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

// Rounding after each addition keeps binary float errors from building up over many presses of
// 0.01 or 0.1, which the exact comparison in ConfirmChange depends on.
void MoneyLockerUI::changeAmount(float value) {
    _changeAmount = engine::Round2(value);
}

void MoneyLockerUI::ShowChange() {
    if (CashierPCManager* till = CashierPCManager::instance.get())
        till->UpdateChangeHasBeenMade(changeAmount());
}

void MoneyLockerUI::OnChangeButtonClick(float amount) {
    changeAmount(changeAmount() + amount);
    ShowChange();
}

void MoneyLockerUI::ResetChange() {
    changeAmount(0);
    ShowChange();
}

// Leaves the till screen alone, unlike ResetChange: UpdateChangeHasBeenMade would bring the change
// line back into view.
void MoneyLockerUI::Init() {
    changeAmount(0);
}

void MoneyLockerUI::Close() {
    if (GameUIManager* ui = gameUIManager.get()) {
        if (engine::GameObject* panel = ui->checkOutPanel.get()) panel->SetActive(false);
        if (engine::GameObject* drawer = ui->checkOutMoneyPanel.get()) drawer->SetActive(false);
    }
}

void MoneyLockerUI::ConfirmChange() {
    CashierPCManager* till = CashierPCManager::instance.get();
    NPCController* customer = till ? till->CustomerToServe() : nullptr;
    if (!customer) {
        Init();
        Close();
        return;
    }
    const float counted = changeAmount();
    const checkout::AmountCheck check = checkout::CheckChange(counted, till->needChangeMoney());
    if (const std::string_view message = checkout::ChangeMessage(check); !message.empty())
        checkout::Popup(std::string(message));
    if (check != checkout::AmountCheck::Exact) return;
    // Negative because change leaves the till: a count of 3.5 books -3.5. The local copy keeps the
    // amount independent of the reset below.
    checkout::AddMoney(-counted);
    checkout::Popup("找钱：" + engine::FormatF2(counted));
    customer->Payment();
    Init();
    Close();
}

}  // namespace shop
