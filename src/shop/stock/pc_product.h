#pragma once
// PCProduct: one goods offer on the computer screen, for the product kind `objectType` (scene). It shows
// the kind's name and picture, the number of boxes to buy, the total, the items per box and the price of
// one box:
//   productNameText   the catalogue productName
//   buyNumberText     "购买箱数：" + boxes
//   totalPriceText    "总价：" + total; shortest form at start-up, exactly two decimals after every change
//   quantityABoxText  "一箱数量：" + items per box
//   priceAboxText     "一箱定价：" + price per box (shortest form)
//
// Start-up takes the catalogue record of objectType: boxes 1, total = priceAbox. Add() raises the boxes
// by one without limit, Subtract() lowers them by one but not below 1 (at 1 it changes nothing); each
// change sets total = priceAbox x boxes, rounded to two decimals like all money, so the total always
// equals the amount shown (12.35 x 3 is 37.05, which money 37.05 pays).
//
// BuyProduct(): with money >= total, the money falls by the total, the popup "下单成功！请前往商店门口验收！"
// shows and the computer delivers the boxes (PC.BuyProduct). Otherwise the popup "金钱不足！购买失败！"
// shows and nothing changes. The number of boxes stays as it was. An order the computer cannot deliver
// (no record of the kind, no box template, no computer) is refused with an error line before any money
// is taken.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shop {

class PC;

class PCProduct : public engine::Component {
    ENGINE_COMPONENT(PCProduct)
public:
    static constexpr std::string_view kOrdered = "下单成功！请前往商店门口验收！";
    static constexpr std::string_view kNoMoney = "金钱不足！购买失败！";

    // The ordering computer; found in the scene at start-up when unset.
    engine::Ref<PC> pc;
    ObjectType objectType = ObjectType::None;
    engine::Ref<engine::Text> productNameText;
    int _buyNumber = 1;
    engine::Ref<engine::Text> buyNumberText;
    float _totalPrice = 0;
    engine::Ref<engine::Text> totalPriceText;
    int quantityABox = 0;
    engine::Ref<engine::Text> quantityABoxText;
    float priceAbox = 0;
    engine::Ref<engine::Text> priceAboxText;
    engine::Ref<engine::Image> productImage;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    // Boxes to buy, at least 1; setting them also sets the total.
    [[nodiscard]] int buyNumber() const { return _buyNumber; }
    void SetBuyNumber(int value);
    // Rounded to two decimals when written.
    [[nodiscard]] float totalPrice() const { return _totalPrice; }
    void SetTotalPrice(float value);

    void Add();
    void Subtract();
    void BuyProduct();

private:
    // The start-up, once; it also runs when a button is used before the first frame.
    void Setup();
    bool setUp_ = false;
};

}  // namespace shop
