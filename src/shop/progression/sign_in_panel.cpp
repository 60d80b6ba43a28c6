/*
 * Turns a day panel's two claim buttons into analytics events and claims on the SignInManager of
 * the same world; the panel itself neither checks nor pays anything.
 */
#include "shop/progression/sign_in_panel.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/progression/sign_in_manager.h"

namespace shop {

namespace {

// Null when no manager is registered or the registered one belongs to another world; the buttons
// then still report their event but claim nothing.
SignInManager* ManagerOf(engine::World& world) {
    SignInManager* manager = SignInManager::instance.get();
    return manager && &manager->world() == &world ? manager : nullptr;
}

}  // namespace

void SignInPanel::Fields(engine::FieldList& f) {
    f.Add("currentDay", currentDay);
    f.Add("rewardText", rewardText);
    f.Add("rewardIcon", rewardIcon);
    f.Add("backgroundPanel", backgroundPanel);
    f.Add("claimablePanel", claimablePanel);
    f.Add("unclaimablePanel", unclaimablePanel);
    f.Add("unclaimablePanelText", unclaimablePanelText);
}

void SignInPanel::GetReward() {
    // Reported before the claim is tried, so a click that the manager refuses is counted too.
    DataEmbeddingPointManager::Report(world(), AnalyticType::Click, {{"id", kClaimEventId}});
    if (SignInManager* manager = ManagerOf(world())) manager->GetRewardByDay(currentDay, false);
}

void SignInPanel::GetDoubleReward() {
    engine::World& w = world();
    DataEmbeddingPointManager::Report(w, AnalyticType::Video, {{"id", kDoubleVideoId}, {"statu", "点击"}});
    SignInManager* manager = ManagerOf(w);
    if (!manager || !manager->openVideo) return;
    engine::Ref<SignInPanel> self(this);
    // The day is read when the video ends, not when it starts. If that day was claimed in the
    // meantime, GetRewardByDay refuses and nothing is paid twice.
    manager->openVideo([self] {
        SignInPanel* panel = self.get();
        if (!panel) return;
        engine::World& world = panel->world();
        DataEmbeddingPointManager::Report(world, AnalyticType::Video, {{"id", kDoubleVideoId}, {"statu", "成功"}});
        DataEmbeddingPointManager::Report(world, AnalyticType::Click, {{"id", kClaimEventId}});
        if (SignInManager* m = ManagerOf(world)) m->GetRewardByDay(panel->currentDay, true);
    });
}

}  // namespace shop
