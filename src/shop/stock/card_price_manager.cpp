/*
 * Turns a slider position into a card's selling price and hands the confirmed price to a shelf
 * layer. The layer opens the panel with Init and then ShowProductInfo, which copies the card's
 * market price here; the conversions and the profit depend on that copy. Slider moves run through
 * OnPriceSliderValueChanged into myPrice, which refreshes the texts. SetPrice ends the round by
 * passing the price to the remembered layer.
 */
#include "shop/stock/card_price_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/card_ui.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/card.h"
#include "shop/stock/card_shelf_layer.h"

namespace shop {

namespace {
void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}
}  // namespace

float CardPriceManager::SliderToCardPrice(float v, float m) {
    // Clamping keeps a button step past either end inside the price range. With m = 10, v = 0.5
    // gives 5 + 25 x 0.5 = 17.5.
    v = std::clamp(v, 0.0f, 1.0f);
    return m * 0.5f + (m * 3 - m * 0.5f) * v;
}

float CardPriceManager::CardPriceToSlider(float price, float m) {
    // Guards the division below; written as a negation, it also catches NaN.
    if (!(m > 0)) return 0;
    return std::clamp((price - 0.5f * m) / (2.5f * m), 0.0f, 1.0f);
}

void CardPriceManager::Fields(engine::FieldList& f) {
    ProductPriceManager::Fields(f);
    f.Add("cardUI", cardUI);
    f.Add("cardShelfLayer", cardShelfLayer);
}

void CardPriceManager::myPrice(float value) {
    // The price is rounded first and the profit taken from the rounded price, so the two shown
    // amounts agree: 12.346 at market price 10 gives 12.35 and 2.35.
    _myPrice = engine::Round2(value);
    profit = engine::Round2(_myPrice - marketPrice);
    UpdatePrice();
}

void CardPriceManager::Init() {
    ListenToSlider();
    if (engine::Slider* slider = myPriceSlider.get()) slider->SetValue(0.5f);
    if (engine::Text* t = profitText.get()) t->SetColor(kProfitGreen);
    if (CardUI* view = cardUI.get()) view->InitCardFlash();
}

void CardPriceManager::OnPriceSliderValueChanged(float value) {
    const float price = SliderToCardPrice(value, marketPrice);
    if (engine::Text* t = profitText.get()) t->SetColor(price < marketPrice ? kProfitRed : kProfitGreen);
    myPrice(price);
}

void CardPriceManager::ShowProductInfo(CardShelfLayer& layer, float price) {
    Card* card = nullptr;
    // Entries that are not cards, null ones included, fail the cast and are passed over.
    for (const engine::Ref<Product>& p : layer.LiveProducts())
        if ((card = dynamic_cast<Card*>(p.get()))) break;
    if (!card) {
        world().log().Warning("No card on the layer to price");
        return;
    }
    cardShelfLayer = &layer;
    Show(productNameText, std::string(IdentifierOf(card->cardType())));
    // The market price must be in place before myPrice runs, because the profit is computed from
    // it.
    marketPrice = card->marketPrice;
    cost = card->cost;
    if (CardUI* view = cardUI.get()) view->InitializeCard(card->cardType(), card->cardQualityType);
    // A price of 0 means the layer has none yet, so the card starts at its market price.
    myPrice(price > 0 ? price : marketPrice);
    if (engine::Slider* slider = myPriceSlider.get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->SetValue(CardPriceToSlider(myPrice(), marketPrice));
    }
    Show(marketPriceText, "市场价：" + engine::FormatShortest(marketPrice));
    UpdatePrice();
}

void CardPriceManager::AddPrice() {
    engine::Slider* slider = myPriceSlider.get();
    // Only the slider moves here; the price follows through its listener. One 0.01 step is worth
    // 0.025 of the market price, so 0.25 at a market price of 10.
    if (slider && slider->value() < 1) slider->SetValue(slider->value() + kStep);
}

void CardPriceManager::SubtractPrice() {
    engine::Slider* slider = myPriceSlider.get();
    if (slider && slider->value() > 0) slider->SetValue(slider->value() - kStep);
}

void CardPriceManager::SetPrice() {
    if (CardShelfLayer* layer = cardShelfLayer.get()) {
        // The layer's own SetPrice also switches the canvases back, so only the branch without a
        // layer does it here.
        layer->SetPrice(myPrice());
    } else if (GameUIManager* ui = world().FindObjectOfType<GameUIManager>(true)) {
        if (engine::GameObject* canvas = ui->cardSetPriceCanvas.get()) canvas->SetActive(false);
        if (engine::GameObject* hud = ui->gameCanvas.get()) hud->SetActive(true);
        if (engine::GameObject* joystick = ui->virtualJoystickCanvas.get()) joystick->SetActive(true);
    }
    // Saving comes last so that the stored shelves include the price just set.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SaveShelfInfo();
}

}  // namespace shop
