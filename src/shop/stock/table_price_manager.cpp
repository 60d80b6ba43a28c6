/*
 * Edits the table's hourly fee through a slider and two step buttons, and stores it on
 * confirmation. Slider changes arrive through one listener and end in the myPrice setter, which
 * rounds the value and rewrites the label. Opening the panel loads the stored fee; until SetPrice
 * runs, edits live only in this component.
 */
#include "shop/stock/table_price_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"

namespace shop {

void TablePriceManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("gameUIManager", gameUIManager);
    // Registered through the accessors, so a value written by field name is also rounded and
    // shown.
    f.AddProperty<float>(
        "myPrice", [this] { return myPrice(); }, [this](float v) { myPrice(v); });
    f.Add("myPriceText", myPriceText);
    f.Add("myPriceSlider", myPriceSlider);
}

void TablePriceManager::Awake() {
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
    SetUpSlider();
}

void TablePriceManager::SetUpSlider() {
    engine::Slider* slider = myPriceSlider.get();
    // Awake and Init both come here; remembering the wired slider prevents a second listener,
    // while a replaced slider is wired at the next Init.
    if (!slider || listened_ == slider) return;
    listened_ = slider;
    slider->SetMinValue(kMinPrice);
    slider->SetMaxValue(kMaxPrice);
    slider->onValueChanged().AddListener([this](float v) { OnPriceSliderValueChanged(v); }, this);
}

float TablePriceManager::StoredPrice() const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return prefs ? prefs->tablePrice() : kDefaultPrice;
}

void TablePriceManager::myPrice(float value) {
    _myPrice = engine::Round2(value);
    if (engine::Text* t = myPriceText.get()) t->SetText("每小时定价：" + engine::FormatShortest(_myPrice));
}

void TablePriceManager::Init() {
    SetUpSlider();
    if (engine::Slider* slider = myPriceSlider.get()) slider->SetValue(StoredPrice());
}

void TablePriceManager::ShowInfo() {
    // Set directly, so the label is right even if the slider already stands at this fee and
    // reports no change.
    myPrice(StoredPrice());
    if (engine::Slider* slider = myPriceSlider.get()) slider->SetValue(StoredPrice());
}

void TablePriceManager::OnPriceSliderValueChanged(float value) {
    myPrice(value);
}

void TablePriceManager::AddPrice() {
    engine::Slider* slider = myPriceSlider.get();
    // From 15 the slider goes to 15.01 and its listener updates the fee. At exactly 20 the test
    // still passes, so the slider's own range does the limiting.
    if (slider && !(slider->value() > slider->maxValue())) slider->SetValue(slider->value() + kStep);
}

void TablePriceManager::SubtractPrice() {
    engine::Slider* slider = myPriceSlider.get();
    if (slider && !(slider->value() < slider->minValue())) slider->SetValue(slider->value() - kStep);
}

void TablePriceManager::SetPrice() {
    // Stores the rounded fee, not the raw slider value. The panel closes even without a save
    // manager.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SetTablePrice(myPrice());
    if (GameUIManager* ui = gameUIManager.get()) {
        if (engine::GameObject* canvas = ui->tableSetPriceCanvas.get()) canvas->SetActive(false);
        if (engine::GameObject* joystick = ui->virtualJoystickCanvas.get()) joystick->SetActive(true);
    }
}

}  // namespace shop
