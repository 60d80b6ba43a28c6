#pragma once
// SignInManager: the shop's daily sign-in, a seven-day cycle of rewards, one claim per calendar day.
//
// Init (once, from the save manager after the scalars are loaded):
//   1. "LastSignInDate" present: the date and "CurrentSignInIndex" (default 0) are read; absent: the
//      index is 0, the date empty, and both are saved at once. Day k's isClaimed = ("SignInDay_<k>" is 1).
//      A stored index outside the days (a damaged save) logs "超出签到天数限制，重置签到" and resets the
//      cycle (all days unclaimed, index 0, saved).
//   2. Each panel takes its day's number, reward text and picture and is drawn.
//   3. The day check, with today the local date of the engine's clock as "yyyy-MM-dd": an empty date
//      becomes today; a different date that reads as a Gregorian "yyyy-MM-dd" date at least one calendar
//      day before today moves on: a claimed current day advances the index (past the last day:
//      "签到完成，重置签到！" and the cycle starts again at day 1, all unclaimed), an unclaimed one stays
//      and logs "请先完成前一天的签到！". A date that does not read, or lies in the future (a clock set
//      back), moves nothing. In every case the date becomes today and everything is saved and redrawn.
//   4. When today's reward is open (CanSignInToday) and the tutorial is done, the panel opens.
//
// CanSignInToday: the current day exists and is unclaimed ("今天尚未签到，允许签到", or with no date yet
// "首次进入，允许签到"); otherwise "今天已经签到或不需要弹窗".
//
// Claiming: SignInPanel's buttons call GetRewardByDay(day, isDouble). ClaimReward(day) succeeds only for
// the current day (index + 1) while it is unclaimed: it is marked claimed, the date set to today, saved
// and the panels redrawn. Only a claim that succeeded pays the day's reward (money, or boxes of 20 packs
// delivered in front of the shop by the computer, two boxes when doubled) and shows its popups.
//
// Drawing panel i: claimed: background unClaimableBGPanel (the seventh keeps its own), claim part hidden,
// "已领取"; unclaimed current day: background claimableBGPanel, claim part shown; other: background
// unClaimableBGPanel, "待签到".
//
// OpenPanel: host state 10; the panel shows from scale 0 and opacity 0, growing to 1 in 0.5 s (back-out)
// and fading in over 0.5 s; when grown the joystick hides. ClosePanel: shrinks and fades out in 0.3 s,
// then the joystick shows and the panel hides. A new open or close kills the running panel tweens first,
// so a quick close after an open never leaves the joystick hidden.
//
// One per shop scene: the first registers as `instance`; a later one destroys its own object.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class CanvasGroup;
}

namespace shop {

class GameUIManager;
class PC;
class SignInPanel;

// One day of the cycle, supplied by the scene in day order.
struct SignInData {
    int day = 0;
    bool isClaimed = false;
    std::string rewardInfo;
    // The picture's resource name.
    std::string rewardIcon;
};

class SignInManager : public engine::Component {
    ENGINE_COMPONENT(SignInManager)
public:
    static constexpr int kOpenStateCode = 10;
    static constexpr int kPackCount = 20;

    inline static engine::Ref<SignInManager> instance;

    std::vector<SignInData> signInDays;
    std::vector<engine::Ref<SignInPanel>> signInPanels;
    // Background pictures (resource names) of the claimable panel and of every other one.
    std::string claimableBGPanel;
    std::string unClaimableBGPanel;
    int currentSignInIndex = 0;
    std::string lastSignInDate;

    // Found in the scene when the component wakes (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;
    engine::Ref<shop::PC> pc;

    // The host bridge, set by the scene: a rewarded video (onWatched runs once, only when watched to the
    // end) and the state codes. Unset, no video plays and the host hears nothing.
    std::function<void(std::function<void()> onWatched)> openVideo;
    std::function<void(int code)> changeState;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    void Init();
    void OpenPanel();
    void ClosePanel();
    [[nodiscard]] bool CanSignInToday();
    // Claims `day` and pays its reward when the claim succeeded; false when it did not.
    bool GetRewardByDay(int day, bool isDouble);
    bool ClaimReward(int day);

    // Today on the engine's clock, "yyyy-MM-dd".
    [[nodiscard]] std::string Today() const;

private:
    void Load();
    void Save() const;
    void ResetCycle();
    void CheckForNewDay();
    void UpdatePanels();
    void DrawPanel(std::size_t position);
    void PayReward(int day, bool isDouble);
    void AddMoney(float amount);
    void Popup(std::string_view text) const;
    void SetJoystickShown(bool shown) const;
    [[nodiscard]] std::size_t DayCount() const;
    [[nodiscard]] engine::CanvasGroup* PanelGroup() const;

    engine::TweenHandle scaleTween_;
    engine::TweenHandle fadeTween_;
    bool initialised_ = false;
};

}  // namespace shop
