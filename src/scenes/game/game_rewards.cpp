// The rewarded videos and the hired cashier: the video buttons on the computer screen, the cover over the
// legend pack's buy button, the offer to hire a cashier, the cashier behind the till and its countdown
// over the counter.

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_parts.h"
#include "shell/host/constant.h"
#include "shop/floor/ai_cashier.h"
#include "shop/floor/cashier_manager.h"
#include "shop/floor/game_manager.h"
#include "shop/progression/video_manager.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;

template <class C>
void VideoHook(engine::World& w, C& component) {
    engine::World* world = &w;
    engine::Ref<C> owner = &component;
    component.openVideo = [world, owner](std::function<void()> onWatched) {
        shell::Constant::Instance(*world).openVideo(std::move(onWatched), owner.get());
    };
}

}  // namespace

void BuildRewards(engine::World& w, const Hud& hud, shop::GameManager& gameManager, GameObject& counter) {
    // The cashier: stands behind the till, hidden until hired.
    GameObject& cashierObject = w.CreateObject("aICashier");
    cashierObject.transform().SetPosition(kCounterPoint);
    cashierObject.transform().SetEulerAngles({0, 180, 0});
    cashierObject.AddComponent<engine::Animator>().SetController("M62/Animator/Cashier");
    cashierObject.AddComponent<shop::AICashier>();
    cashierObject.SetActive(false);
    gameManager.aICashier = &cashierObject;

    GameObject& cashiersObject = w.CreateObject("CashierManager");
    auto& cashiers = cashiersObject.AddComponent<shop::CashierManager>();
    VideoHook(w, cashiers);
    engine::World* world = &w;
    cashiers.showTip = [world](std::string_view text) { shell::Constant::Instance(*world).showTip(text); };

    // The countdown hangs over the counter, turned towards the player.
    GameObject& holder = w.CreateObjectWith<RectTransform>("cashierTime", &counter.transform());
    holder.transform().SetLocalPosition({0, 1.3f, 0});
    holder.transform().SetLocalScale({0.004f, 0.004f, 0.004f});
    Rt(holder).SetSizeDelta({300, 80});
    holder.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    if (engine::Text* label = hud.cashierTimeRemainingText.get()) label->transform().SetParent(&holder.transform(), false);

    GameObject& videosObject = w.CreateObject("VideoManager");
    auto& videos = videosObject.AddComponent<shop::VideoManager>();
    VideoHook(w, videos);

    // The offer to hire a cashier, in the HUD's cashier panel (hidden while one is hired).
    engine::Button& hire = MakeButton(w, "hireCashier", *hud.cashierPanel, {0, 0}, {400, 90}, kYes, "Text", 30);
    LabelOf(hire)->SetText("看视频招聘收银员");
    Wire(hire, videos, &shop::VideoManager::GetAICashier);

    // The computer's video buttons, along its top edge.
    if (engine::ScrollRect* scroll = hud.pcScrollRect.get()) {
        GameObject& screen = scroll->transform().parent()->gameObject();
        engine::Button& money = MakeButton(w, "getMoneyVideo", screen, {120, 480}, {300, 80}, kButton, "Text", 30);
        LabelOf(money)->SetText("看视频 金钱+200");
        Wire(money, videos, &shop::VideoManager::GetMoney);
        engine::Button& packs =
            MakeButton(w, "getCardPackVideo", screen, {440, 480}, {300, 80}, kButton, "Text", 30);
        LabelOf(packs)->SetText("看视频 传说卡包*2");
        Wire(packs, videos, &shop::VideoManager::GetCardPack);

        // The cover over the legend pack's amount and buy buttons, until unlocked by a video.
        if (engine::RectTransform* content = scroll->content())
            if (engine::Transform* row = content->Find("productLegendCardPack")) {
                GameObject& lock = Centered(w, "cardPackBuyLock", row->gameObject(), {685, 0}, {370, 95});
                AddImage(lock, {0.1f, 0.1f, 0.1f, 0.92f});
                engine::Button& unlock =
                    MakeButton(w, "unlockCardPackBuyButton", lock, {0, 0}, {360, 85}, kYes, "Text", 30);
                LabelOf(unlock)->SetText("看视频解锁传说卡包");
                Wire(unlock, videos, &shop::VideoManager::UnlockCardPackBuyButton);
                videos.cardPackBuyLock = &lock;
            }
    }
}

}  // namespace scenes::game
