#pragma once
// OpenCardPackManager: the stage of a card pack's opening show (CardPack runs the show itself). It owns
// the full-screen backdrop's pieces: the pack picture that pops up and vanishes, the area the dealt cards
// are placed in, and the two value labels.
//
//   ShowPackOpeningAnimation(done)  shows the backdrop (openCardPackBackGround), hides the HUD (gameCanvas)
//                                   and the joystick (virtualJoystickCanvas), pops the pack picture up
//                                   (scale 0 -> 1 in 0.5 s, bounce out) and away (1 -> 0 in 0.25 s, back
//                                   in), hides it and calls `done` (may be empty)
//   ShowPrice(p)                    "卡牌价值: " + p in its shortest form on priceText; shows `price`
//   HidePrice()                     hides `price`
//   ShowTotalPrice(t)               "总价值: " + t with two decimals on totalPriceText; shows `totalPrice`
//   HideTotalPrice()                hides `totalPrice` and the backdrop, shows the HUD and the joystick
//
// One show at a time: isOpening is set while a show runs (CardPack sets and clears it) and a pack asked
// to open meanwhile refuses, so two shows never share the stage.
//
// One per shop scene, reached through `instance`; a later one destroys its own object. The widgets are
// the scene's; gameUIManager is found in the scene when the component is created.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace shop {

class GameUIManager;

class OpenCardPackManager : public engine::Component {
    ENGINE_COMPONENT(OpenCardPackManager)
public:
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kVanishSeconds = 0.25f;

    inline static engine::Ref<OpenCardPackManager> instance;

    engine::Ref<engine::GameObject> packImage;
    engine::Ref<engine::GameObject> price;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> totalPrice;
    engine::Ref<engine::Text> totalPriceText;
    engine::Ref<engine::Transform> cardDisplayArea;
    engine::Ref<GameUIManager> gameUIManager;
    bool isOpening = false;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowPackOpeningAnimation(std::function<void()> onComplete);
    void ShowPrice(float value);
    void HidePrice();
    void ShowTotalPrice(float total);
    void HideTotalPrice();
};

}  // namespace shop
