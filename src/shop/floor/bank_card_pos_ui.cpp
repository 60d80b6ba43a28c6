/*
 * Collects a typed card amount as text and, on confirmation, checks it against the price of the
 * customer at the till. The button handlers edit currentInput and then redraw the label from it,
 * so the string is the state and the label a copy. A confirmation asks CashierPCManager who is to
 * be served, lets the checkout rules judge the entry, and books the sale on an exact match alone.
 */
#include "shop/floor/bank_card_pos_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/ui/text.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/checkout_booking.h"
#include "shop/floor/checkout_rules.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/game_ui_manager.h"

namespace shop {

void PosUI::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("amountDisplay", amountDisplay);
    f.Add("currentInput", currentInput);
    f.Add("gameUIManager", gameUIManager);
}

void PosUI::Awake() {
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
    ShowInput();
}

void PosUI::ShowInput() {
    if (engine::Text* label = amountDisplay.get()) label->SetText(currentInput);
}

void PosUI::OnNumberButtonClick(const std::string& text) {
    currentInput += text;
    ShowInput();
}

void PosUI::OnDecimalButtonClick() {
    if (currentInput.find('.') != std::string::npos) return;
    currentInput += '.';
    ShowInput();
}

void PosUI::OnDeleteButtonClick() {
    if (currentInput.empty()) return;
    // Whole characters: a button text outside ASCII must not leave half a character behind.
    size_t end = currentInput.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(currentInput[end]) & 0xC0) == 0x80) --end;
    // Erases from the lead byte to the end. For "1小" the scan starts at index 3, steps back over
    // two continuation bytes and stops at 1, leaving "1".
    currentInput.erase(end);
    ShowInput();
}

void PosUI::Init() {
    currentInput.clear();
    ShowInput();
}

// Hides the overlay and the terminal but leaves the entry alone, so callers pair it with Init().
void PosUI::Close() {
    if (GameUIManager* ui = gameUIManager.get()) {
        if (engine::GameObject* panel = ui->checkOutPanel.get()) panel->SetActive(false);
        if (engine::GameObject* terminal = ui->checkOutBankCardPanel.get()) terminal->SetActive(false);
    }
}

void PosUI::OnConfirmButtonClick() {
    CashierPCManager* till = CashierPCManager::instance.get();
    NPCController* customer = till ? till->CustomerToServe() : nullptr;
    if (!customer) {
        Init();
        Close();
        return;
    }
    const float total = customer->productsPrice();
    const checkout::AmountCheck check = checkout::CheckCardEntry(currentInput, total);
    checkout::Popup(std::string(checkout::CardEntryMessage(check)));
    // A wrong or unreadable entry ends here, before anything is cleared or booked, so the player
    // can correct it.
    if (check != checkout::AmountCheck::Exact) return;
    Init();
    checkout::AddMoney(total);
    checkout::AddExperience(customer->productsExperience());
    // Set before Payment(), so that call already finds the customer marked as paid.
    customer->isPayMoneyed = true;
    checkout::Popup("收银：" + engine::FormatF2(total));
    customer->Payment();
    Close();
}

}  // namespace shop
