#pragma once
// PCShelf: one furniture offer on the computer screen, for the fixture kind `shelfType` (scene). It shows
// the kind's name and picture and:
//   buyNumberText     "购买数量：" + pieces to buy
//   priceText         "定价：" + price of one piece
//   totalPriceText    "总价：" + total
//   canBuyNumberText  "还可购买数量：" + pieces still allowed
// (numbers in their shortest form).
//
// Start-up takes the catalogue record of shelfType (ShelfManager.GetShelfByType): pieces 1, total =
// price. Whenever the row becomes active (the screen opens) the pieces still allowed are recomputed: the
// limit table of the kind at the current expansion count minus the pieces of that kind already bought
// (never below 0), so an enlargement bought meanwhile counts. UpdateShelfUI() shows them and enables the
// buy button only when they are not 0 and at least the pieces to buy. Add()/Subtract() as for goods
// (minimum 1, no maximum); each change sets total = price x pieces, rounded to two decimals, and runs
// UpdateShelfUI().
//
// BuyShelf(): checks again what the button showed (a stale button acts only when the pieces are still
// allowed and the scene holds them; otherwise the button is refreshed and nothing happens). With money
// >= total: the money falls by the total, the popup "新拍卡桌已安装！" (a play table) or "新货架已安装！"
// (any other kind) shows, the computer unlocks the pieces (PC.BuyShelf), the pieces still allowed fall by
// the pieces bought and UpdateShelfUI() runs. Otherwise the popup "金钱不足！购买失败！" shows and nothing
// changes.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace shop {

class PC;

class PCShelf : public engine::Component {
    ENGINE_COMPONENT(PCShelf)
public:
    static constexpr std::string_view kTableInstalled = "新拍卡桌已安装！";
    static constexpr std::string_view kShelfInstalled = "新货架已安装！";
    static constexpr std::string_view kNoMoney = "金钱不足！购买失败！";

    // The ordering computer; found in the scene at start-up when unset.
    engine::Ref<PC> pc;
    ShelfType shelfType = ShelfType::Shelf;
    engine::Ref<engine::Text> shelfNameText;
    int _canBuyNumber = 0;
    engine::Ref<engine::Text> canBuyNumberText;
    int _buyNumber = 1;
    engine::Ref<engine::Text> buyNumberText;
    float _totalPrice = 0;
    engine::Ref<engine::Text> totalPriceText;
    // Price of one piece.
    float price = 0;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> shelfImage;
    engine::Ref<engine::Button> buyBtn;

    void Fields(engine::FieldList& f) override;
    // Recomputes the pieces still allowed and refreshes the row.
    void OnEnable() override;
    void Start() override;

    [[nodiscard]] int canBuyNumber() const { return _canBuyNumber; }
    void SetCanBuyNumber(int value);
    // Pieces to buy, at least 1; setting them also sets the total and refreshes the button.
    [[nodiscard]] int buyNumber() const { return _buyNumber; }
    void SetBuyNumber(int value);
    // Rounded to two decimals when written.
    [[nodiscard]] float totalPrice() const { return _totalPrice; }
    void SetTotalPrice(float value);

    void Add();
    void Subtract();
    void BuyShelf();
    void UpdateShelfUI();

    // The limit table of shelfType at the current expansion count minus the pieces bought, at least 0.
    [[nodiscard]] int AllowedPieces() const;

private:
    void Setup();
    [[nodiscard]] bool CanBuy() const { return _canBuyNumber != 0 && _canBuyNumber >= _buyNumber; }
    bool setUp_ = false;
};

}  // namespace shop
