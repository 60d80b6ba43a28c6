#pragma once
// VideoManager: the shop's rewarded-video buttons. Each reports the event Video {"id", "statu": "点击"}
// and asks for a video; only when it was watched to the end: the same "id" with "statu" "成功", then the
// reward:
//   GetMoney                 30001  money + 200, popup "金钱获取成功！"
//   GetCardPack              30002  the computer delivers one box of 2 LegendCardPack in front of the
//                                   shop, popup "传说卡包获取成功！请前往店门口查看！"
//   UnlockCardPackBuyButton  30002  "CardPackBuyUnLock" = 1 (stored), popup "传说卡包解锁成功！", the
//                                   cover cardPackBuyLock over the legend pack's buy button hidden
//   GetAICashier                    CashierManager.GetCashier() (its own events)
// A video closed early, or answered after the shop scene is gone, gives nothing.
//
// Before the first frame (after the save manager has read or cleared the save) the cover is hidden when
// "CardPackBuyUnLock" is 1, so the unlock holds for good.

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace shop {

class CashierManager;
class PC;

class VideoManager : public engine::Component {
    ENGINE_COMPONENT(VideoManager)
public:
    static constexpr int kMoneyVideoId = 30001;
    static constexpr int kCardPackVideoId = 30002;
    static constexpr float kMoneyReward = 200;
    static constexpr int kLegendPacks = 2;
    static constexpr const char* kUnlockKey = "CardPackBuyUnLock";

    // Found in the scene when the component wakes (inactive ones included).
    engine::Ref<CashierManager> cashierManager;
    engine::Ref<shop::PC> pc;
    // Scene data: the cover over the legend pack's buy button in the computer.
    engine::Ref<engine::GameObject> cardPackBuyLock;

    // The host bridge's rewarded video, set by the scene (onWatched runs once, only for a watched
    // video). Unset, no video plays and nothing is granted.
    std::function<void(std::function<void()> onWatched)> openVideo;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;

    void GetAICashier();
    void GetMoney();
    void GetCardPack();
    void UnlockCardPackBuyButton();

private:
    // Reports "点击", asks for the video and, once watched, reports "成功" and runs `reward`.
    void Offer(int id, void (VideoManager::*reward)());
    void GrantMoney();
    void GrantCardPack();
    void GrantUnlock();
    void Popup(std::string_view text) const;
};

}  // namespace shop
