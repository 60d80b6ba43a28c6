/*
 * Keeps the box count, total and labels of one offer row in step, and turns a purchase into a
 * payment followed by a delivery. Setup fills the row from the catalogue once; the button handlers
 * call it first, so a press before Start does not work with a price of zero. Count changes run
 * through SetBuyNumber into SetTotalPrice, and BuyProduct charges the rounded total stored there.
 */
#include "shop/stock/pc_product.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/stock/pc.h"
#include "shop/stock/pc_support.h"

namespace shop {

using pc_support::Show;

void PCProduct::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("pc", pc);
    f.Add("objectType", objectType);
    f.Add("productNameText", productNameText);
    // Written through the setter, so a value set by name is clamped, updates the label and
    // recomputes the total as well.
    f.AddProperty<int>(
        "buyNumber", [this] { return buyNumber(); }, [this](int v) { SetBuyNumber(v); });
    f.Add("buyNumberText", buyNumberText);
    f.AddProperty<float>(
        "totalPrice", [this] { return totalPrice(); }, [this](float v) { SetTotalPrice(v); });
    f.Add("totalPriceText", totalPriceText);
    f.Add("quantityABox", quantityABox);
    f.Add("quantityABoxText", quantityABoxText);
    f.Add("priceAbox", priceAbox);
    f.Add("priceAboxText", priceAboxText);
    f.Add("productImage", productImage);
}

void PCProduct::Start() {
    Setup();
}

void PCProduct::Setup() {
    if (setUp_) return;
    // Set before the record look-up, so a missing record is logged once and not searched for again
    // on every press.
    setUp_ = true;
    if (!pc) pc = world().FindObjectOfType<PC>(true);
    const ProductData* record = pc_support::ProductRecord(world(), objectType);
    if (!record) {
        world().log().Errorf("PCProduct: no product record of {}", IdentifierOf(objectType));
        return;
    }
    Show(productNameText, record->productName);
    if (engine::Image* image = productImage.get()) image->SetSprite(record->productImage);
    quantityABox = record->quantityABox;
    priceAbox = record->priceAbox;
    _buyNumber = 1;
    // Assigned directly instead of through SetTotalPrice, which would show two decimals where the
    // start-up label uses the shortest form.
    _totalPrice = engine::Round2(priceAbox);
    Show(buyNumberText, "购买箱数：" + std::to_string(_buyNumber));
    Show(totalPriceText, "总价：" + engine::FormatShortest(_totalPrice));
    Show(quantityABoxText, "一箱数量：" + std::to_string(quantityABox));
    Show(priceAboxText, "一箱定价：" + engine::FormatShortest(priceAbox));
}

void PCProduct::SetBuyNumber(int value) {
    _buyNumber = value < 1 ? 1 : value;
    Show(buyNumberText, "购买箱数：" + std::to_string(_buyNumber));
    // Computed afresh from the unit price, so rounding errors do not add up over many presses. 4
    // boxes at 2.5 give 10, shown as 10.00.
    SetTotalPrice(priceAbox * float(_buyNumber));
}

void PCProduct::SetTotalPrice(float value) {
    _totalPrice = engine::Round2(value);
    Show(totalPriceText, "总价：" + engine::FormatF2(_totalPrice));
}

void PCProduct::Add() {
    Setup();
    SetBuyNumber(_buyNumber + 1);
}

void PCProduct::Subtract() {
    Setup();
    // The test is needed although SetBuyNumber clamps: at 1 the call would still rewrite the total
    // label, turning a start-up 12.5 into 12.50.
    if (_buyNumber > 1) SetBuyNumber(_buyNumber - 1);
}

void PCProduct::BuyProduct() {
    Setup();
    PC* computer = pc.get();
    if (!computer || !computer->CanStock(objectType)) {
        world().log().Errorf("PCProduct: {} cannot be delivered", IdentifierOf(objectType));
        return;
    }
    PlayerPrefsManager* save = pc_support::Save(world());
    if (!save) {
        world().log().Error("PCProduct: no PlayerPrefsManager");
        return;
    }
    if (save->money() >= _totalPrice) {
        save->SetMoney(save->money() - _totalPrice);
        pc_support::Popup(world(), std::string(kOrdered));
        // Passes the row itself; the computer copies the kind and the items per box from it when
        // the order starts.
        computer->BuyProduct(*this, _buyNumber);
    } else {
        pc_support::Popup(world(), std::string(kNoMoney));
    }
}

}  // namespace shop
