#pragma once
// GameCanvasManager: the HUD's shortcut buttons.
//
// GoToStock(): standing at the till (player state Counter), the player leaves it first (the till's
// CancelAction); then walks to the ordering computer's approach point (PointMovementManager.MoveToPC)
// and, on arrival, takes the computer position (MoveToPCPoint).
// GoToCounter(): seated at the ordering computer (state PC), the player leaves it first (the computer's
// CancelAction); then walks to the till's approach point (MoveToCounter) and, on arrival, takes the till
// position (MoveToCounterPoint).
// OpenCardBook(): opens the card book (CardBookManager.OpenPanel).
//
// The till and the computer are the scene's interactable objects of the types "Counter" and "PC"; a
// missing one is skipped. pointMovementManager is found in the scene when the component starts.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace shop {

class PointMovementManager;

class GameCanvasManager : public engine::Component {
    ENGINE_COMPONENT(GameCanvasManager)
public:
    engine::Ref<PointMovementManager> pointMovementManager;

    // CardBookManager.OpenPanel(), set by the scene; unset, the button does nothing.
    std::function<void()> openCardBook;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    void GoToStock();
    void GoToCounter();
    void OpenCardBook();
};

}  // namespace shop
