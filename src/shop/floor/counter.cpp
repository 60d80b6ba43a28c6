/*
 * Connects the counter's use and leave actions to player movement. Start finds the movement
 * manager and hooks CancelAction to the leave button, so that button does nothing for the counter
 * until Start has run. Each service is checked separately, so a missing one does not stop the
 * remaining steps of leaving.
 */
#include "shop/floor/counter.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/player_state_manager.h"

namespace shop {

void Counter::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("pointMovementManager", pointMovementManager);
}

void Counter::Start() {
    InteractableObject::Start();
    if (!pointMovementManager) pointMovementManager = world().FindObjectOfType<PointMovementManager>(true);
    // The flag is set only once the listener is really added, so another Start call can retry
    // after a missing button but cannot register CancelAction twice.
    if (leaveWired_) return;
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::Button* leave = ui->leaveCounter.get()) {
            leave->onClick().AddPersistentListener([this] { CancelAction(); }, this);
            leaveWired_ = true;
        }
}

void Counter::Action() {
    if (PointMovementManager* moves = pointMovementManager.get()) moves->MoveToCounterPoint();
}

void Counter::CancelAction() {
    if (PointMovementManager* moves = pointMovementManager.get()) moves->Init();
    const PlayerPrefsManager* save = PlayerPrefsManager::instance.get();
    // Without a hired cashier the object is left as it is, so an unhired one does not appear.
    if (save && save->haveCashier())
        if (GameManager* store = GameManager::instance.get())
            if (engine::GameObject* cashier = store->aICashier.get()) cashier->SetActive(true);
    if (PlayerStateManager* player = PlayerStateManager::instance.get())
        player->ChangeState(PlayerState::Default);
}

}  // namespace shop
