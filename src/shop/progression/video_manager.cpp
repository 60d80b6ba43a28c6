/*
 * Rewards the player for watching videos and pays only through a callback. The money, card pack
 * and unlock buttons each hand Offer a video id and a pointer to the matching grant method, and
 * Offer runs that method once the video reports back. The cashier button skips this path and goes
 * straight to the cashier manager. The unlock is also kept in the prefs, which Start reads to hide
 * the cover again in later sessions.
 */
#include "shop/progression/video_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/cashier_manager.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/stock/pc.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

void VideoManager::Fields(engine::FieldList& f) {
    f.Add("cashierManager", cashierManager);
    f.Add("pc", pc);
    f.Add("cardPackBuyLock", cardPackBuyLock);
}

void VideoManager::Awake() {
    if (!cashierManager) cashierManager = world().FindObjectOfType<CashierManager>(true);
    if (!pc) pc = world().FindObjectOfType<shop::PC>(true);
}

void VideoManager::Start() {
    if (world().prefs().GetInt(kUnlockKey, 0) == 1)
        if (engine::GameObject* lock = cardPackBuyLock.get()) lock->SetActive(false);
}

void VideoManager::GetAICashier() {
    if (CashierManager* cashiers = cashierManager.get()) cashiers->GetCashier();
}

void VideoManager::GetMoney() {
    Offer(kMoneyVideoId, &VideoManager::GrantMoney);
}

void VideoManager::GetCardPack() {
    Offer(kCardPackVideoId, &VideoManager::GrantCardPack);
}

void VideoManager::UnlockCardPackBuyButton() {
    Offer(kCardPackVideoId, &VideoManager::GrantUnlock);
}

void VideoManager::Offer(int id, void (VideoManager::*reward)()) {
    // The click is reported before openVideo is checked, so it counts even when no video can play.
    DataEmbeddingPointManager::Report(world(), AnalyticType::Video, {{"id", id}, {"statu", "点击"}});
    if (!openVideo) return;
    // The callback may run after this component is destroyed, so it captures a Ref and checks it
    // instead of capturing this.
    engine::Ref<VideoManager> self(this);
    openVideo([self, id, reward] {
        VideoManager* videos = self.get();
        if (!videos) return;
        DataEmbeddingPointManager::Report(videos->world(), AnalyticType::Video, {{"id", id}, {"statu", "成功"}});
        (videos->*reward)();
    });
}

void VideoManager::GrantMoney() {
    // The instance is static and so shared by all worlds; the world check keeps the reward out of
    // another world's save.
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get(); save && &save->world() == &world())
        save->SetMoney(save->money() + kMoneyReward);
    Popup("金钱获取成功！");
}

void VideoManager::GrantCardPack() {
    if (shop::PC* computer = pc.get()) computer->Stock(ObjectType::LegendCardPack, kLegendPacks);
    Popup("传说卡包获取成功！请前往店门口查看！");
}

void VideoManager::GrantUnlock() {
    // The unlock is stored and flushed before the cover is touched, so it persists even if the
    // cover reference is empty.
    world().prefs().SetInt(kUnlockKey, 1);
    world().prefs().Save();
    Popup("传说卡包解锁成功！");
    if (engine::GameObject* lock = cardPackBuyLock.get()) lock->SetActive(false);
}

void VideoManager::Popup(std::string_view text) const {
    if (PopupTextManager* popups = PopupTextManager::instance.get(); popups && &popups->world() == &world())
        popups->ShowPopup(std::string(text));
}

}  // namespace shop
