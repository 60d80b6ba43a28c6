#pragma once
// GameUIManager: the registry of the shop's HUD objects. It only holds references to scene objects, all
// supplied by the scene (each one named after its field, "actionButton", "checkOutPanel", ...); the other
// shop components find this registry in the scene when they are created and show, hide, label and wire
// what they need. Fields the scene leaves unset are looked up by their names when the registry wakes
// (inactive objects included), so a scene may simply name its objects.
//
// InitObjectInfo() clears the description of the object in front of the player: the label's text
// becomes empty, its colour white and it is hidden; the action button loses every runtime listener (the
// scene's own wiring stays) and is hidden.
//
// One in the shop scene; it lives with the scene.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace shop {

class GameUIManager : public engine::Component {
    ENGINE_COMPONENT(GameUIManager)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using ButtonRef = engine::Ref<engine::Button>;
    using TextRef = engine::Ref<engine::Text>;

    // Layers.
    ObjectRef virtualJoystickCanvas;  // the movement joystick layer
    ObjectRef gameCanvas;             // the HUD layer
    ObjectRef settingCanvas;
    ObjectRef setPriceCanvas, cardSetPriceCanvas, tableSetPriceCanvas;
    // The ordering computer's screen and its scroll view.
    ObjectRef pcCanvas;
    engine::Ref<engine::ScrollRect> pcScrollRect;
    // The top-left button group, shown once the tutorial is done.
    ObjectRef leftUpUI;
    // End of the day.
    ObjectRef sleepPanel;
    ButtonRef sleepButton;
    TextRef timeText;
    // Pack opening.
    ObjectRef openCardPackBackGround;
    ButtonRef openCardPackButton;
    ObjectRef cardBookPanel;
    ObjectRef signInPanel;
    // The object in front of the player and its context action.
    TextRef objectInfoText;
    ButtonRef actionButton;
    ButtonRef throwBoxButton;
    ButtonRef leaveCounter;
    // Shelf layer controls.
    ButtonRef putInProductButton, takeOutProductButton, setPriceButton;
    ObjectRef shelfButtons;
    // Card shelf controls.
    ButtonRef putInCardButton, takeOutCardButton, cardSetPriceButton;
    ObjectRef cardShelfButtons;
    // Play table controls.
    ButtonRef tableSetPriceButton;
    ObjectRef tableButtons;
    // Money labels: on the ordering computer and on the HUD.
    TextRef pcMoney, gameMoney;
    // The hired-cashier offer and its remaining time.
    ObjectRef cashierPanel;
    TextRef cashierTimeRemainingText;
    TextRef currentTaskDescription;
    // Till panels: checkout, cash, bank card.
    ObjectRef checkOutPanel, checkOutMoneyPanel, checkOutBankCardPanel;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void InitObjectInfo();

    // Looks up every unset field by its name in the loaded scenes, inactive objects included.
    void FindUnsetFields();
};

}  // namespace shop
