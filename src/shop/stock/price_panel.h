#pragma once
// ProductPriceManager: the price panel of a shelf layer. A slider whose left half runs from the product's
// cost up to its market price and whose right half from the market price up to three times it (see
// price_slider.h), plus and minus buttons that move the slider by 0.01, a live profit figure that turns
// red when the price would not cover the cost, and a confirm button that gives the price to the layer the
// player is looking at.
//
// Texts (numbers in their shortest form): productNameText the product's name, costText "成本：" + cost,
// marketPriceText "市场价：" + market price, myPriceText "我的定价：" + myPrice, profitText "利润：" +
// profit. The profit text is green (86, 255, 42) or red.
//
//   Init()                   slider to 0.5, profit text green
//   ShowProductInfo(kind, p) fills the panel from the catalogue record of `kind` and shows p (the
//                            market price for p = 0); then puts the slider where the price lies, which
//                            pulls a price outside [cost, 3 x market] to the nearer end. Nothing for a
//                            kind without a record.
//   slider moves             price from the slider; on the left half red when cost > price (otherwise
//                            the colour stays), on the right half green; myPrice = price; at tutorial
//                            step 5 the tutorial advances
//   myPrice = x              rounded to two decimals (ties to even); profit = myPrice - cost, rounded
//                            the same way; texts updated
//   AddPrice / SubtractPrice slider +0.01 while at most 0.99 / -0.01 while at least 0.01
//   SetPrice (confirm)       PlayerStateManager.currentShelfLayer.SetPrice(myPrice), then the shelves
//                            are saved; with no layer in front of the player the panel just closes
//
// The slider listener is registered when the panel is created (and at the latest by Init), so that the
// first opening of a panel that starts hidden behaves like every later one. Nothing is stored until the
// confirmation.
//
// One in the shop scene. Card cabinets derive their panel from it (CardPriceManager).

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace shop {

class ProductPriceManager : public engine::Component {
    ENGINE_COMPONENT(ProductPriceManager)
public:
    static constexpr engine::Color kProfitGreen{86 / 255.0f, 255 / 255.0f, 42 / 255.0f, 1};
    static constexpr engine::Color kProfitRed = engine::Color::Red();
    static constexpr float kStep = 0.01f;
    // The tutorial step that moving the slider ends.
    static constexpr int kGuideStep = 5;

    engine::Ref<engine::Text> productNameText;
    float cost = 0;
    engine::Ref<engine::Text> costText;
    float marketPrice = 0;
    engine::Ref<engine::Text> marketPriceText;
    float _myPrice = 0;
    engine::Ref<engine::Text> myPriceText;
    float profit = 0;
    engine::Ref<engine::Text> profitText;
    engine::Ref<engine::Image> productImage;
    engine::Ref<engine::Slider> myPriceSlider;

    // The host bridge's changeState, for the shelf layer's report when it opens the panel; set by the
    // scene. Unset, nothing is reported.
    std::function<void(int code)> changeState;

    void Fields(engine::FieldList& f) override;
    // Registers the slider listener.
    void Awake() override;

    [[nodiscard]] virtual float myPrice() const { return _myPrice; }
    virtual void myPrice(float value);
    virtual void Init();
    virtual void OnPriceSliderValueChanged(float value);
    virtual void ShowProductInfo(ObjectType objectType, float price);
    virtual void AddPrice();
    virtual void SubtractPrice();
    virtual void SetPrice();
    void UpdatePrice();

protected:
    void ListenToSlider();

private:
    engine::Ref<engine::Slider> listened_;
};

}  // namespace shop
