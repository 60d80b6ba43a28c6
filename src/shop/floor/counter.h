#pragma once
// Counter: the till counter. Using it (Action) walks the player behind the till
// (PointMovementManager.MoveToCounterPoint), where the player scans the front customer's goods and takes
// the payment. Leaving it (CancelAction: the HUD's leave button, or the shortcut to the stock) gives the
// player back the joystick and collisions (PointMovementManager.Init), brings the hired cashier back if one
// is hired (PlayerPrefsManager.haveCashier: GameManager.aICashier is shown again) and sets the player
// state to Default. Leaving keeps an open card terminal or cash drawer as it is: the player may finish the
// payment from anywhere, and a hired cashier that finishes the sale first closes them.
//
// The counter wires the HUD's leave button (GameUIManager.leaveCounter) to CancelAction itself, before
// its first frame, as scene wiring that later rewiring of runtime listeners leaves in place; the scene
// should not bind it again.

#include "platform/core/object.h"
#include "shop/stock/interactable_object.h"

namespace shop {

class PointMovementManager;

class Counter : public InteractableObject {
    ENGINE_COMPONENT(Counter)
public:
    // Found in the scene before the first frame (inactive ones included).
    engine::Ref<PointMovementManager> pointMovementManager;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    void Action() override;
    void CancelAction() override;

private:
    bool leaveWired_ = false;
};

}  // namespace shop
