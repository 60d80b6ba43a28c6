/*
 * Sells store enlargements one after another. The row keeps no progress of its own: level, money
 * and expansion count are read afresh from the save manager for each redraw and each purchase.
 * CanExpand() is the gate for both, so the button and the purchase follow the same rule.
 */
#include "shop/stock/pc_store_expansion.h"

#include <cstddef>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/stock/pc.h"
#include "shop/stock/pc_support.h"

namespace shop {

void PCStoreExpansion::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("pc", pc);
    f.Add("maxExpansionLevel", maxExpansionLevel);
    f.Add("expandButton", expandButton);
    f.Add("expandTip", expandTip);
    f.Add("expandCostText", expandCostText);
    f.Add("expansionCosts", expansionCosts);
}

void PCStoreExpansion::OnEnable() {
    UpdateExpansionUI();
}

void PCStoreExpansion::Start() {
    FindPC();
}

void PCStoreExpansion::FindPC() {
    if (!pc) pc = world().FindObjectOfType<PC>(true);
}

bool PCStoreExpansion::CanExpand(int level, int expansionCount) const {
    // At level 3 with count 2, enlargement 3 is open and costs element 2, 3000 by default; with
    // count 3 it is closed until level 4. The tests for a negative count and for the list size
    // protect the indexing done by the callers, since the cost list can be set from outside.
    return level >= 1 && expansionCount >= 0 && expansionCount < level && expansionCount < kMaxExpansions &&
           std::size_t(expansionCount) < expansionCosts.size();
}

void PCStoreExpansion::UpdateExpansionUI() {
    const PlayerPrefsManager* save = pc_support::Save(world());
    // Without a save manager the level counts as 0, which CanExpand() refuses, so the button is
    // disabled.
    const int level = save ? save->level() : 0;
    const int count = save ? save->expansionCount() : 0;
    const bool open = CanExpand(level, count);
    if (engine::Button* button = expandButton.get()) button->SetInteractable(open);
    if (engine::Text* cost = expandCostText.get())
        cost->SetText(open ? "花费:" + std::to_string(expansionCosts[std::size_t(count)])
                           : std::string(kCannotExpand));
    if (engine::Text* tip = expandTip.get())
        tip->SetText(count >= kMaxExpansions ? std::string(kMaxedTip)
                                             : "需要商店等级为" + std::to_string(count + 1) + "级");
}

void PCStoreExpansion::ExpandStore() {
    // Looked up again so that a purchase does not depend on Start() having run.
    FindPC();
    PlayerPrefsManager* save = pc_support::Save(world());
    if (!save) {
        world().log().Error("PCStoreExpansion: no PlayerPrefsManager");
        return;
    }
    PC* computer = pc.get();
    if (!computer) {
        world().log().Error("PCStoreExpansion: no PC");
        return;
    }
    const int count = save->expansionCount();
    if (!CanExpand(save->level(), count)) {
        pc_support::Popup(world(), std::string(kMaxed));
        return;
    }
    const float cost = float(expansionCosts[std::size_t(count)]);
    if (save->money() < cost) {
        pc_support::Popup(world(), std::string(kNoMoney));
        return;
    }
    save->SetMoney(save->money() - cost);
    // Must precede the redraw, which reads the count back from the save manager. The local `count`
    // keeps the old value, so count + 1 below names the enlargement just bought.
    save->SetExpansionCount(count + 1);
    UpdateExpansionUI();
    computer->ExpandStore(count + 1);
    pc_support::Popup(world(), std::string(kExpanded));
    computer->AdvanceTask(TaskName::扩张超市一次, 1);
}

}  // namespace shop
