/*
 * Handles the canvas actions that send the player to the computer or the till, or open the card
 * book. Both moves first cancel the station the player is occupying, then start the movement with
 * a callback for the final step.
 */
#include "shop/progression/game_canvas_manager.h"

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/stock/interactable_object.h"
#include "shop/stock/player_state_manager.h"

namespace shop {

namespace {

// The scene's interactable object of that component type (the till "Counter", the computer "PC").
InteractableObject* FindStation(engine::World& world, std::string_view typeName) {
    for (InteractableObject* object : world.FindObjectsOfType<InteractableObject>(true))
        if (object->TypeName() == typeName) return object;
    // Callers treat a missing station as nothing to cancel and still start the move.
    return nullptr;
}

bool PlayerIs(engine::World& world, PlayerState state) {
    const PlayerStateManager* player = PlayerStateManager::instance.get();
    // False without a player or with one from another world, so no station is cancelled then.
    return player && &player->world() == &world && player->state == state;
}

}  // namespace

void GameCanvasManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("pointMovementManager", pointMovementManager);
}

void GameCanvasManager::Start() {
    if (!pointMovementManager) pointMovementManager = world().FindObjectOfType<PointMovementManager>(true);
}

void GameCanvasManager::GoToStock() {
    // Releases the till before the move starts, and only if the player is at it.
    if (PlayerIs(world(), PlayerState::Counter))
        if (InteractableObject* till = FindStation(world(), "Counter")) till->CancelAction();
    PointMovementManager* moves = pointMovementManager.get();
    if (!moves) return;
    // The callback may outlive the movement manager, so it holds a Ref and checks it again instead
    // of keeping the raw pointer.
    engine::Ref<PointMovementManager> ref(moves);
    moves->MoveToPC([ref] {
        if (PointMovementManager* m = ref.get()) m->MoveToPCPoint();
    });
}

void GameCanvasManager::GoToCounter() {
    if (PlayerIs(world(), PlayerState::PC))
        if (InteractableObject* pc = FindStation(world(), "PC")) pc->CancelAction();
    PointMovementManager* moves = pointMovementManager.get();
    if (!moves) return;
    engine::Ref<PointMovementManager> ref(moves);
    moves->MoveToCounter([ref] {
        if (PointMovementManager* m = ref.get()) m->MoveToCounterPoint();
    });
}

void GameCanvasManager::OpenCardBook() {
    // The action is supplied from outside; while unset, the call does nothing.
    if (openCardBook) openCardBook();
}

}  // namespace shop
