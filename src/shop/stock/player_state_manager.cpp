/*
 * Holds the player's shared state and keeps one registered manager per world.
 */
#include "shop/stock/player_state_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/stock/box.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

void PlayerStateManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("state", state);
    f.Add("currentBox", currentBox);
    f.Add("currentShelfLayer", currentShelfLayer);
}

void PlayerStateManager::Awake() {
    // An instance from another world does not block this one; this manager then takes over the
    // registration.
    if (PlayerStateManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void PlayerStateManager::OnDestroy() {
    // A rejected duplicate also ends up here and must not clear the first manager's registration.
    if (instance.get() == this) instance.Reset();
}

void PlayerStateManager::init() {
    // Resets the state only; the carried box and the looked-at layer stay set.
    state = PlayerState::Default;
}

void PlayerStateManager::ChangeState(PlayerState newState) {
    state = newState;
}

}  // namespace shop
