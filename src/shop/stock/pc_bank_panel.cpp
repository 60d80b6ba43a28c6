/*
 * Pays out money for a watched video in two stages: GetMoney reports the click and hands the host
 * a callback, and Grant runs once the host calls it, with the amount captured at the click.
 */
#include "shop/stock/pc_bank_panel.h"

#include <string>

#include "platform/core/event.h"
#include "platform/core/world.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/stock/pc_support.h"

namespace shop {

void PCBankPanel::GetMoney(float num) {
    Report(kClicked);
    if (!openVideo) {
        world().log().Warning("PCBankPanel: no host bridge for rewarded videos");
        return;
    }
    // The host may answer after the shop scene is gone: the answer then does nothing.
    engine::OwnedCallback<> granted([this, num] { Grant(num); }, this);
    // The lambda holds its own copy of the callback, so the host can call it after GetMoney has
    // returned.
    openVideo([granted] { granted(); });
}

void PCBankPanel::Grant(float num) {
    Report(kWatched);
    if (PlayerPrefsManager* save = pc_support::Save(world()))
        save->SetMoney(save->money() + num);
    else
        world().log().Error("PCBankPanel: no PlayerPrefsManager");
    pc_support::Popup(world(), std::string(kGranted));
    if (showTip) showTip(kGranted);
}

void PCBankPanel::Report(std::string_view statu) const {
    if (reportVideoEvent) reportVideoEvent(engine::Json{{"id", kVideoId}, {"statu", std::string(statu)}});
}

}  // namespace shop
