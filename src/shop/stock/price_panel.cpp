/*
 * Turns slider movement into a price, a profit and label texts for one product, and hands the
 * price over on confirmation. The slider listener is the central path: the buttons, Init and
 * ShowProductInfo move the slider, and the listener computes the price from cost and marketPrice
 * and passes it to the myPrice setter, which derives the profit and refreshes the labels. Both
 * figures therefore have to be loaded before the slider is placed.
 */
#include "shop/stock/price_panel.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/price_slider.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

namespace {

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}

}  // namespace

void ProductPriceManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("productNameText", productNameText);
    f.Add("cost", cost);
    f.Add("costText", costText);
    f.Add("marketPrice", marketPrice);
    f.Add("marketPriceText", marketPriceText);
    f.AddProperty<float>(
        "myPrice", [this] { return myPrice(); }, [this](float v) { myPrice(v); });
    f.Add("myPriceText", myPriceText);
    f.Add("profit", profit);
    f.Add("profitText", profitText);
    f.Add("productImage", productImage);
    f.Add("myPriceSlider", myPriceSlider);
}

void ProductPriceManager::Awake() {
    ListenToSlider();
}

void ProductPriceManager::ListenToSlider() {
    engine::Slider* slider = myPriceSlider.get();
    // Awake and Init both come here, so the remembered slider keeps a second call from adding a
    // second listener. A different slider assigned in between still gets its own.
    if (!slider || listened_ == slider) return;
    listened_ = slider;
    slider->onValueChanged().AddListener([this](float v) { OnPriceSliderValueChanged(v); }, this);
}

void ProductPriceManager::myPrice(float value) {
    // The profit is taken from the rounded price, so the two labels agree: 3.456 at cost 2.1 gives
    // 3.46 and a profit of 1.36.
    _myPrice = engine::Round2(value);
    profit = engine::Round2(_myPrice - cost);
    UpdatePrice();
}

void ProductPriceManager::UpdatePrice() {
    Show(myPriceText, "我的定价：" + engine::FormatShortest(myPrice()));
    Show(profitText, "利润：" + engine::FormatShortest(profit));
}

void ProductPriceManager::Init() {
    ListenToSlider();
    if (engine::Slider* slider = myPriceSlider.get()) slider->SetValue(0.5f);
    if (engine::Text* t = profitText.get()) t->SetColor(kProfitGreen);
}

void ProductPriceManager::OnPriceSliderValueChanged(float value) {
    engine::Text* profitLabel = profitText.get();
    // Uses the cost and marketPrice currently stored. At cost 5 and market price 3, a slider at
    // 0.25 gives 3 - 0.25 * 2 * (3 - 5) = 4, which is below cost and turns the label red.
    const float price = SliderToPrice(value, cost, marketPrice);
    if (value < 0.5f) {
        if (cost > price && profitLabel) profitLabel->SetColor(kProfitRed);
    } else if (profitLabel) {
        profitLabel->SetColor(kProfitGreen);
    }
    myPrice(price);
    if (GuideMask* guide = GuideMask::instance.get(); guide && guide->IsAtStep(kGuideStep)) guide->NextStep();
}

void ProductPriceManager::ShowProductInfo(ObjectType objectType, float price) {
    const ProductData* record =
        ProductManager::instance ? ProductManager::instance->GetProductByType(objectType) : nullptr;
    if (!record) {
        world().log().Warning("No product record to price");
        return;
    }
    Show(productNameText, record->productName);
    cost = record->cost;
    Show(costText, "成本：" + engine::FormatShortest(cost));
    marketPrice = record->marketPrice;
    // Negative prices also fall back to the market price. cost is already set at this point
    // because the setter computes the profit from it.
    myPrice(price > 0 ? price : marketPrice);
    Show(marketPriceText, "市场价：" + engine::FormatShortest(marketPrice));
    UpdatePrice();
    if (engine::Image* image = productImage.get()) image->SetSprite(record->productImage);
    // The listener converts this position back to a price. At cost 2 and market price 4, a price
    // of 3 becomes 0.25 and returns as 3, while 20 becomes 1 and returns as 12.
    if (engine::Slider* slider = myPriceSlider.get())
        slider->SetValue(PriceToSlider(myPrice(), cost, marketPrice));
}

void ProductPriceManager::AddPrice() {
    engine::Slider* slider = myPriceSlider.get();
    // One step is worth more on the right half: at cost 2 and market price 4 it adds 0.04 on the
    // left and 0.16 on the right.
    if (slider && slider->value() <= 0.99f) slider->SetValue(slider->value() + kStep);
}

void ProductPriceManager::SubtractPrice() {
    engine::Slider* slider = myPriceSlider.get();
    if (slider && slider->value() >= 0.01f) slider->SetValue(slider->value() - kStep);
}

void ProductPriceManager::SetPrice() {
    const PlayerStateManager* player = PlayerStateManager::instance.get();
    if (ShelfLayer* layer = player ? player->currentShelfLayer.get() : nullptr) {
        layer->SetPrice(myPrice());
    } else if (GameUIManager* ui = world().FindObjectOfType<GameUIManager>(true)) {
        // Nobody to give the price to: just close the panel.
        if (engine::GameObject* canvas = ui->setPriceCanvas.get()) canvas->SetActive(false);
        if (engine::GameObject* joystick = ui->virtualJoystickCanvas.get()) joystick->SetActive(true);
    }
    // Comes after the layer has received its price, since saving earlier would store the shelves
    // without it.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SaveShelfInfo();
}

}  // namespace shop
