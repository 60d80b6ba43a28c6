#pragma once
// PosUI: the card terminal. The player types the amount due with digit buttons, a decimal point and a
// delete key; amountDisplay always shows what has been typed (currentInput). The scene binds each digit
// button to OnNumberButtonClick with its own text ("0" … "9").
//
// Confirming (OnConfirmButtonClick) reads the whole entry as a number without regard to the device's
// locale and compares it exactly with the amount due of the customer whose card the player took (the
// front of the queue, CashierPCManager::CustomerToServe):
//   not a number   popup "请输入有效的金额！", the entry stays
//   higher, lower  popup "金额填高了！" or "金额填低了！", the entry stays and nothing is booked
//   equal          popup "金额填对了！", the entry is cleared, money += total and experience += the
//                  sale's experience, popup "收银：" + total (two decimals), the customer's Payment();
//                  then the checkout overlay and the terminal close
// With no such customer (empty queue, or the sale was finished meanwhile by the hired cashier) a
// confirmation only clears the entry and closes the overlay and the terminal.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Text;
}  // namespace engine

namespace shop {

class GameUIManager;

class PosUI : public engine::Component {
    ENGINE_COMPONENT(PosUI)
public:
    engine::Ref<engine::Text> amountDisplay;
    std::string currentInput;
    // Found in the scene when the component is created (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void OnNumberButtonClick(const std::string& text);
    // Appends "." unless the entry already holds one.
    void OnDecimalButtonClick();
    // Removes the last character, if any.
    void OnDeleteButtonClick();
    void OnConfirmButtonClick();
    // Clears the entry.
    void Init();

private:
    void ShowInput();
    void Close();
};

}  // namespace shop
