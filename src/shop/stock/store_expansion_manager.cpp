/*
 * Opens the bought parts of the shop floor by switching pairs of scene objects. Init() fetches the
 * saved count and passes it to Init(count), which calls StoreExpansion once per step in ascending
 * order. Nothing here stores the count or closes a step again.
 */
#include "shop/stock/store_expansion_manager.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/catalogue/player_prefs_manager.h"

namespace shop {

void StoreExpansionManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("unExpansionLevels", unExpansionLevels);
    f.Add("expansionLevels", expansionLevels);
}

void StoreExpansionManager::Awake() {
    // instance is shared by all worlds in the process, so a manager from another world is replaced
    // rather than treated as the first.
    if (StoreExpansionManager* first = instance.get();
        first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void StoreExpansionManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void StoreExpansionManager::Init() {
    const PlayerPrefsManager* save = PlayerPrefsManager::instance.get();
    Init(save && &save->world() == &world() ? save->expansionCount() : 0);
}

void StoreExpansionManager::Init(std::int32_t expansionCount) {
    // A step needs both of its entries, so the shorter list sets the limit: 7 and 5 entries give 5
    // steps.
    const std::int32_t steps = std::int32_t(std::min(unExpansionLevels.size(), expansionLevels.size()));
    if (expansionCount > steps)
        world().log().Warningf("StoreExpansionManager: expansion count {} but only {} steps in the scene",
                               expansionCount, steps);
    // A zero or negative count runs no step.
    for (std::int32_t n = 1; n <= std::min(expansionCount, steps); ++n) StoreExpansion(n);
}

void StoreExpansionManager::StoreExpansion(int expansionLevel) {
    // For level 0 this wraps to a huge index, which is never used because the range test below
    // refuses the level first.
    const std::size_t index = std::size_t(expansionLevel - 1);
    if (expansionLevel < 1 || index >= unExpansionLevels.size() || index >= expansionLevels.size()) {
        world().log().Warningf("StoreExpansionManager: no expansion step {}", expansionLevel);
        return;
    }
    if (engine::GameObject* opened = unExpansionLevels[index].get()) opened->SetActive(true);
    if (engine::GameObject* barrier = expansionLevels[index].get()) barrier->SetActive(false);
}

}  // namespace shop
