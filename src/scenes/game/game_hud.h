#pragma once
// The shop's HUD: one canvas per layer that the HUD registry shows and hides, each named after the
// registry field that references it, with the labels, buttons and panels of the shop's interface.

#include "platform/core/object.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Slider;
class Text;
class World;
}  // namespace engine

namespace shop {
class ProductPriceManager;
}

namespace scenes::game {

struct Hud {
    engine::Ref<engine::GameObject> virtualJoystickCanvas, gameCanvas, settingCanvas;
    engine::Ref<engine::GameObject> setPriceCanvas, cardSetPriceCanvas, tableSetPriceCanvas;
    engine::Ref<engine::GameObject> pcCanvas;
    engine::Ref<engine::ScrollRect> pcScrollRect;
    engine::Ref<engine::GameObject> leftUpUI;
    engine::Ref<engine::GameObject> sleepPanel;
    engine::Ref<engine::Button> sleepButton;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> openCardPackBackGround;
    engine::Ref<engine::Button> openCardPackButton;
    engine::Ref<engine::GameObject> cardBookPanel, signInPanel;
    engine::Ref<engine::Text> objectInfoText;
    engine::Ref<engine::Button> actionButton, throwBoxButton, leaveCounter;
    engine::Ref<engine::Button> putInProductButton, takeOutProductButton, setPriceButton;
    engine::Ref<engine::GameObject> shelfButtons;
    engine::Ref<engine::Button> putInCardButton, takeOutCardButton, cardSetPriceButton;
    engine::Ref<engine::GameObject> cardShelfButtons;
    engine::Ref<engine::Button> tableSetPriceButton;
    engine::Ref<engine::GameObject> tableButtons;
    engine::Ref<engine::Text> pcMoney, gameMoney;
    engine::Ref<engine::GameObject> cashierPanel;
    engine::Ref<engine::Text> cashierTimeRemainingText;
    engine::Ref<engine::Text> currentTaskDescription;
    engine::Ref<engine::GameObject> checkOutPanel, checkOutMoneyPanel, checkOutBankCardPanel;

    // Not registry fields: the level display (LevelManager), the joystick pieces, the popup holder.
    engine::Ref<engine::Slider> experienceSlider;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> joystick, handle, rotationArea;
    engine::Ref<engine::GameObject> popupTextManager;
    // The tutorial's overlay, over everything else.
    engine::Ref<engine::GameObject> guideMask;
    engine::Ref<engine::GameObject> setPricePanel;
    // The HUD shortcuts and the settings panel.
    engine::Ref<engine::Button> goToStock, goToCounter, openCardBook, settingButton;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::Button> soundButton, musicButton, backHomeButton, closeSettingButton;
    engine::Ref<engine::Text> soundText, musicText;
};

Hud BuildHud(engine::World& w);

// The price panel of shelf layers, inside `setPriceCanvas`.
shop::ProductPriceManager& BuildPricePanel(engine::World& w, const Hud& hud);

}  // namespace scenes::game
