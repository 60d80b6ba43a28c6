/*
 * Turns one catalogue record into a purchase row and carries out the purchase. Setup() fills the
 * row once, from Start() or from the first press, while OnEnable() refreshes the allowance on its
 * own each time the row becomes active. The allowance and the chosen pieces are separate numbers,
 * and changing either one re-evaluates the button through UpdateShelfUI(). Money plays no part in
 * the button; it is compared only in BuyShelf().
 */
#include "shop/stock/pc_shelf.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/shelf_data.h"
#include "shop/stock/pc.h"
#include "shop/stock/pc_support.h"
#include "shop/stock/shelf_manager.h"

namespace shop {

using pc_support::Show;

void PCShelf::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("pc", pc);
    f.Add("shelfType", shelfType);
    f.Add("shelfNameText", shelfNameText);
    // Registered through its setter, so a value written by way of the field list is clamped and
    // shown at once. `price` below is a plain field: writing it changes neither its label nor the
    // total.
    f.AddProperty<int>(
        "canBuyNumber", [this] { return canBuyNumber(); }, [this](int v) { SetCanBuyNumber(v); });
    f.Add("canBuyNumberText", canBuyNumberText);
    f.AddProperty<int>(
        "buyNumber", [this] { return buyNumber(); }, [this](int v) { SetBuyNumber(v); });
    f.Add("buyNumberText", buyNumberText);
    f.AddProperty<float>(
        "totalPrice", [this] { return totalPrice(); }, [this](float v) { SetTotalPrice(v); });
    f.Add("totalPriceText", totalPriceText);
    f.Add("price", price);
    f.Add("priceText", priceText);
    f.Add("shelfImage", shelfImage);
    f.Add("buyBtn", buyBtn);
}

void PCShelf::OnEnable() {
    SetCanBuyNumber(AllowedPieces());
}

void PCShelf::Start() {
    Setup();
}

void PCShelf::Setup() {
    // Add(), Subtract() and BuyShelf() call this as well; without the flag each press would put
    // the chosen pieces back to 1.
    if (setUp_) return;
    setUp_ = true;
    if (!pc) pc = world().FindObjectOfType<PC>(true);
    const ShelfData* record = pc_support::ShelfRecord(world(), shelfType);
    if (!record) {
        world().log().Errorf("PCShelf: no furniture record of {}", IdentifierOf(shelfType));
        return;
    }
    Show(shelfNameText, record->shelfName);
    if (engine::Image* image = shelfImage.get()) image->SetSprite(record->shelfImage);
    price = record->price;
    Show(priceText, "定价：" + engine::FormatShortest(price));
    // Written directly rather than through SetBuyNumber(), so the button is worked out once, at
    // the end.
    _buyNumber = 1;
    Show(buyNumberText, "购买数量：" + std::to_string(_buyNumber));
    _totalPrice = engine::Round2(price);
    Show(totalPriceText, "总价：" + engine::FormatShortest(_totalPrice));
    UpdateShelfUI();
}

int PCShelf::AllowedPieces() const {
    const ShelfManager* shelves = pc_support::Shelves(world());
    const PlayerPrefsManager* save = pc_support::Save(world());
    if (!shelves || !save) return 0;
    const int allowed =
        shelves->CanBuyNum(shelfType, save->expansionCount()) - save->PurchasedCount(shelfType);
    // The difference can be negative when more pieces are recorded than the limit grants: limit 4
    // with 5 bought gives -1, shown as 0.
    return allowed < 0 ? 0 : allowed;
}

void PCShelf::SetCanBuyNumber(int value) {
    _canBuyNumber = value < 0 ? 0 : value;
    UpdateShelfUI();
}

void PCShelf::SetBuyNumber(int value) {
    // There is a floor but no ceiling. Choosing 3 with 2 allowed is accepted and only turns the
    // button off.
    _buyNumber = value < 1 ? 1 : value;
    Show(buyNumberText, "购买数量：" + std::to_string(_buyNumber));
    SetTotalPrice(price * float(_buyNumber));
    UpdateShelfUI();
}

void PCShelf::SetTotalPrice(float value) {
    _totalPrice = engine::Round2(value);
    Show(totalPriceText, "总价：" + engine::FormatShortest(_totalPrice));
}

void PCShelf::UpdateShelfUI() {
    Show(canBuyNumberText, "还可购买数量：" + std::to_string(_canBuyNumber));
    if (engine::Button* button = buyBtn.get()) button->SetInteractable(CanBuy());
}

void PCShelf::Add() {
    Setup();
    SetBuyNumber(_buyNumber + 1);
}

void PCShelf::Subtract() {
    Setup();
    if (_buyNumber > 1) SetBuyNumber(_buyNumber - 1);
}

void PCShelf::BuyShelf() {
    Setup();
    PC* computer = pc.get();
    if (!CanBuy()) {
        UpdateShelfUI();
        return;
    }
    // Asked before any money moves, so the player does not pay for pieces the computer refuses.
    if (!computer || !computer->CanBuyShelf(shelfType, _buyNumber)) {
        world().log().Errorf("PCShelf: {} x{} cannot be installed", IdentifierOf(shelfType), _buyNumber);
        return;
    }
    PlayerPrefsManager* save = pc_support::Save(world());
    if (!save) return;  // CanBuyShelf has already asked for it
    if (save->money() >= _totalPrice) {
        save->SetMoney(save->money() - _totalPrice);
        pc_support::Popup(world(),
                          std::string(shelfType == ShelfType::Table ? kTableInstalled : kShelfInstalled));
        computer->BuyShelf(shelfType, _buyNumber);
        // The chosen pieces stay as they were. With 3 allowed and 2 chosen, 1 remains allowed, so
        // the button goes off until the player lowers the choice to 1.
        SetCanBuyNumber(_canBuyNumber - _buyNumber);
    } else {
        pc_support::Popup(world(), std::string(kNoMoney));
    }
}

}  // namespace shop
