#pragma once
// Board: the shop's open/closed sign, the player's switch for business. Using it (Action, from the
// player's context action) turns the sign half a turn about its own vertical axis in 1 s of game time;
// when the turn ends the store's business flag flips, the popup "开始营业" (now open) or "结束营业" (now
// closed) shows, and, while the tutorial sits at its sign step (7), the HUD's action button hides and the
// tutorial advances. A tap while the sign turns does nothing, so each completed turn flips the flag
// exactly once. A turn cut short (the sign destroyed or its tween killed) flips nothing. Like every usable
// shop object it is selected by looking at it (InteractableObject), which wires the action button to it.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace shop {

class Board : public InteractableObject {
    ENGINE_COMPONENT(Board)
public:
    // The tutorial step at which turning the sign advances the tutorial.
    static constexpr int kGuideStep = 7;

    // False while the sign turns.
    bool CanRotate = true;

    // Store control (GameManager.isBusiness, read and written), set by the scene. Unset, the sign keeps
    // the flag itself, starting closed.
    std::function<bool()> getIsBusiness;
    std::function<void(bool)> setIsBusiness;
    // The tutorial guide (GuideMask), set by the scene: whether the tutorial runs and sits at `step`, and
    // its NextStep(). Unset, there is no tutorial.
    std::function<bool(int step)> guideAtStep;
    std::function<void()> guideNextStep;
    // The HUD's context action button. Unset, the HUD registry's (GameUIManager.actionButton) is taken
    // before the first frame, or without a registry the scene object named "actionButton" (inactive ones
    // included).
    engine::Ref<engine::GameObject> actionButton;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    // Using the sign.
    void Action() override;
    // The store's business flag as the sign sees it.
    [[nodiscard]] bool isBusiness() const;

private:
    void SetBusiness(bool open);
    void TurnEnded();

    engine::Quat turnStart_;
    float turnAngle_ = 0;
    bool business_ = false;
};

}  // namespace shop
