/*
 * Takes a customer's payment when the player taps the note or card. One guarded pass opens the
 * matching panel, records the payer on the till, books cash at once and then removes the object. A
 * card books no money here, because its amount has still to be entered at the terminal. The till
 * and UI are optional throughout: without them the panels stay as they are but cash is still
 * booked.
 */
#include "shop/floor/checkout_money.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/material_library.h"
#include "platform/text/number_format.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/checkout_booking.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/player_state_manager.h"

namespace shop {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void Money::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("isBankCard", isBankCard);
    f.Add("isClick", isClick);
    f.Add("nPC", nPC);
    f.Add("cashierPCManager", cashierPCManager);
}

void Money::Awake() {
    if (!cashierPCManager) cashierPCManager = CashierPCManager::instance.get();
    if (!cashierPCManager) cashierPCManager = world().FindObjectOfType<CashierPCManager>(true);
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void Money::OnEnable() {
    // OnEnable runs before the base's Start has loaded the outline on a fresh copy.
    if (!outLineMaterial) outLineMaterial = engine::MaterialLibrary::Of(world()).Load(kOutlineMaterialPath);
    AddNewMaterial();
}

void Money::Checkout() {
    const PlayerStateManager* player = PlayerStateManager::instance.get();
    if (!player || player->state != PlayerState::Counter || isClick) return;
    NPCController* customer = nPC.get();
    // Checked before isClick is set, so a note that has no customer yet is not used up by the tap.
    if (!customer) return;
    isClick = true;
    DestroyLastMaterial();
    GameUIManager* ui = gameUIManager.get();
    if (ui) Show(ui->checkOutPanel, true);
    CashierPCManager* till = cashierPCManager.get();
    if (till) till->payingCustomer = customer;

    if (isBankCard) {
        if (ui) Show(ui->checkOutBankCardPanel, true);
        if (till) till->ShowCardPayment();
    } else {
        if (ui) Show(ui->checkOutMoneyPanel, true);
        if (till) {
            // The setter rounds to two decimals and the next line reads the stored value back, so
            // the screen shows the same figure that is kept. Paying 10 for goods of 7.35 stores
            // and shows 2.65.
            till->needChangeMoney(customer->payMoney() - customer->productsPrice());
            till->UpdateNeedChange(till->needChangeMoney());
            till->UpdateChangeHasBeenMade(0);
        }
        // The whole note is booked, not the price: for that sale 10 is added here although 2.65 is
        // still owed as change.
        customer->isPayMoneyed = true;
        checkout::AddMoney(customer->payMoney());
        checkout::AddExperience(customer->productsExperience());
        checkout::Popup("收银：" + engine::FormatF2(customer->payMoney()));
    }
    checkout::GuideStepDone(kGuideStep);
    world().Destroy(&gameObject());
}

}  // namespace shop
