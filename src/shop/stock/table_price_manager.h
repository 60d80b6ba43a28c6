#pragma once
// TablePriceManager: the play table's fee panel. The slider runs from 4 to 20 money units; the fee shown
// (myPrice) follows it and is stored (PlayerPrefsManager.tablePrice, "TablePrice") only on confirmation.
//
//   creation       slider range 4..20 and the value listener (done when the panel is created, so the first
//                  opening of a hidden panel behaves like every later one)
//   Init()         slider = stored fee
//   ShowInfo()     myPrice = stored fee, slider = stored fee
//   slider moves   myPrice = value
//   myPrice = x    rounded to two decimals (ties to even); "每小时定价：" + myPrice (shortest form)
//   AddPrice       +0.01 unless the slider is above its maximum (it stops at 20)
//   SubtractPrice  -0.01 unless the slider is below its minimum (it stops at 4)
//   SetPrice       stored fee = myPrice; hides the panel (tableSetPriceCanvas), shows the joystick
// The fee is charged per 30 s of play (each card player pays fee x play time / 30 when it sits down).

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace shop {

class GameUIManager;

class TablePriceManager : public engine::Component {
    ENGINE_COMPONENT(TablePriceManager)
public:
    static constexpr float kMinPrice = 4;
    static constexpr float kMaxPrice = 20;
    static constexpr float kStep = 0.01f;
    static constexpr float kDefaultPrice = 15;

    engine::Ref<GameUIManager> gameUIManager;
    float _myPrice = 0;
    engine::Ref<engine::Text> myPriceText;
    engine::Ref<engine::Slider> myPriceSlider;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    [[nodiscard]] float myPrice() const { return _myPrice; }
    void myPrice(float value);
    void Init();
    void ShowInfo();
    void OnPriceSliderValueChanged(float value);
    void AddPrice();
    void SubtractPrice();
    void SetPrice();

private:
    void SetUpSlider();
    [[nodiscard]] float StoredPrice() const;

    engine::Ref<engine::Slider> listened_;
};

}  // namespace shop
