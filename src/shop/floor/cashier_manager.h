#pragma once
// CashierManager: hiring a cashier for a trial by rewarded video, and the trial's countdown.
//
// GetCashier (the hiring button): the event Video {"id": 30000, "statu": "点击"} and a rewarded video.
// Only when it was watched to the end, the hiring step: Video {"id": 30000, "statu": "成功"};
// PlayerPrefsManager.haveCashier = true (the cashier shows, the offer panel hides); the popup and the host
// tip "收银员招聘成功！"; the countdown starts, after stopping one that still runs (a repeated answer of
// the host never runs two countdowns on one trial).
//
// The countdown (CountdownTimer): timeRemaining = 120; then each game second the label
// cashierTimeRemainingText shows "<ceiling of timeRemaining> 秒" with its holder turned about the vertical
// so that it faces the main camera, and after 1 s the time drops by 1; at 0 the trial ends
// (RecycleCashier). It runs on this manager: it goes on while the player stands at the till and the
// cashier is hidden, and halts while the game is paused.
//
// RecycleCashier: haveCashier = false (the cashier hides, the offer panel shows); the popup and the host
// tip "自动收银员体验已到期！"; the countdown stops.

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace shop {

class GameUIManager;

class CashierManager : public engine::Component {
    ENGINE_COMPONENT(CashierManager)
public:
    static constexpr int kVideoId = 30000;
    static constexpr float kTrialSeconds = 120;
    static constexpr std::string_view kHired = "收银员招聘成功！";
    static constexpr std::string_view kExpired = "自动收银员体验已到期！";

    float timeRemaining = kTrialSeconds;
    // Found in the scene when the component wakes (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;
    engine::RoutineHandle countdownTimerCoroutine;

    // The host bridge (Constant.openVideo, Constant.showTip), set by the scene. Unset, no video plays
    // and nothing is hired; without showTip the host hears no notice.
    std::function<void(std::function<void()> onWatched)> openVideo;
    std::function<void(std::string_view text)> showTip;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void GetCashier();
    void RecycleCashier();
    // The hiring step, run by a watched video.
    void Hire();
    // The countdown is running.
    [[nodiscard]] bool counting() const { return IsRoutineRunning(countdownTimerCoroutine); }

private:
    engine::Routine CountdownTimer();
    void ShowRemaining();
    void Tell(std::string_view text);
};

}  // namespace shop
