#pragma once
// CardPriceManager: the price panel of a card cabinet layer. It works like the goods panel it derives from,
// but around the card's market price m: the slider runs in a straight line from half the market price
// (v = 0) to three times it (v = 1), so the market price lies at v = 0.2, and the profit is measured
// against the market price, not against a cost.
//
//   Init()                    slider 0.5, profit text green, the card view's foil taken off
//   ShowProductInfo(layer, p) the layer's first card: productNameText its character, the card view shows
//                             its character and quality; myPrice = p, or m for p = 0; the slider (range
//                             0..1) set to (myPrice - 0.5 m) / (2.5 m) clamped, which pulls a price outside
//                             0.5 m..3 m to the nearer end; "市场价：" + m
//   slider moves              price = 0.5 m + 2.5 m x v; myPrice = price; profit text red below m, green
//                             otherwise
//   myPrice = x               rounded to two decimals; profit = myPrice - m, rounded; "我的定价：" + myPrice,
//                             "利润：" + profit (numbers in their shortest form)
//   AddPrice / SubtractPrice  +0.01 while below 1 / -0.01 while above 0
//   SetPrice (confirm)        the layer shown takes myPrice (CardShelfLayer.SetPrice), then the shelves
//                             are saved; with that layer gone the panel just closes
// A card whose market price is 0 puts the slider at 0.

#include "platform/core/object.h"
#include "shop/stock/price_panel.h"

namespace shop {

class CardShelfLayer;
class CardUI;

class CardPriceManager : public ProductPriceManager {
    ENGINE_COMPONENT(CardPriceManager)
public:
    engine::Ref<CardUI> cardUI;
    // The layer whose card the panel shows.
    engine::Ref<CardShelfLayer> cardShelfLayer;

    void Fields(engine::FieldList& f) override;

    using ProductPriceManager::myPrice;
    void myPrice(float value) override;
    void Init() override;
    void OnPriceSliderValueChanged(float value) override;
    using ProductPriceManager::ShowProductInfo;
    void ShowProductInfo(CardShelfLayer& layer, float price);
    void AddPrice() override;
    void SubtractPrice() override;
    void SetPrice() override;

    // The slider's price for v at market price m, and the slider position of a price.
    [[nodiscard]] static float SliderToCardPrice(float v, float m);
    [[nodiscard]] static float CardPriceToSlider(float price, float m);
};

}  // namespace shop
