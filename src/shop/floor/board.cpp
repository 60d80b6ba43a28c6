/*
 * Turns the sign with a tween and switches the store between open and closed when the turn
 * completes. Action locks the sign through CanRotate and starts the tween; TurnEnded then flips
 * the flag, shows the popup, unlocks the sign and moves the tutorial on.
 */
#include "shop/floor/board.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

namespace {
constexpr float kTurnDegrees = 180;
constexpr float kTurnSeconds = 1;
}  // namespace

void Board::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("CanRotate", CanRotate);
}

void Board::Start() {
    InteractableObject::Start();
    // A button that is already set wins over both lookups below.
    if (actionButton) return;
    if (GameUIManager* ui = gameUIManager.get(); ui && ui->actionButton) {
        actionButton = &ui->actionButton->gameObject();
        return;
    }
    actionButton = world().Find("actionButton", true);
}

// Reading and writing test their own hooks separately, so both must be set together; with just
// one, the sign would read one flag and write another.
bool Board::isBusiness() const {
    return getIsBusiness ? getIsBusiness() : business_;
}

void Board::SetBusiness(bool open) {
    if (setIsBusiness)
        setIsBusiness(open);
    else
        business_ = open;
}

void Board::Action() {
    if (!CanRotate) return;
    world().log().Info("点击营业板交互事件");
    CanRotate = false;
    // Turned about the sign's own up axis, whatever its tilt.
    turnStart_ = transform().localRotation();
    turnAngle_ = 0;
    engine::Tweens(world())
        .To(
            this, [this] { return turnAngle_; },
            [this](float angle) {
                // Each step is computed from the stored start rotation and not from the previous
                // step, so rounding errors don't add up over the turn.
                turnAngle_ = angle;
                transform().SetLocalRotation(turnStart_ * engine::Quat::AngleAxis(angle, engine::Vec3::Up()));
            },
            kTurnDegrees, kTurnSeconds)
        .OnComplete([this] { TurnEnded(); }, this)
        // A turn cut short leaves the sign usable again.
        .OnKill([this] { CanRotate = true; }, this);
}

void Board::TurnEnded() {
    const bool open = !isBusiness();
    SetBusiness(open);
    // The popup manager is a global instance and may belong to another world, in which case no
    // popup is shown.
    if (PopupTextManager* popups = PopupTextManager::instance.get(); popups && &popups->world() == &world())
        popups->ShowPopup(open ? "开始营业" : "结束营业");
    CanRotate = true;
    if (guideAtStep && guideAtStep(kGuideStep)) {
        if (engine::GameObject* button = actionButton.get()) button->SetActive(false);
        if (guideNextStep) guideNextStep();
    }
}

}  // namespace shop
