/*
 * Turns a watched video into a timed cashier trial. GetCashier hands the host a callback, Hire
 * sets the saved flag and starts the countdown, and the countdown ends by calling RecycleCashier,
 * which clears the flag again. The saved flag and the popups are reached through global instances,
 * used only when they belong to this manager's own world.
 */
#include "shop/floor/cashier_manager.h"

#include <cmath>
#include <string>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

void CashierManager::Fields(engine::FieldList& f) {
    f.Add("timeRemaining", timeRemaining);
    f.Add("gameUIManager", gameUIManager);
    f.AddProperty(
        "countdownTimerCoroutine", "bool", [this] { return engine::Json(counting()); }, nullptr);
}

void CashierManager::Awake() {
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void CashierManager::GetCashier() {
    // The click is reported before the bridge is checked, so it counts even when no video can
    // play.
    DataEmbeddingPointManager::Report(world(), AnalyticType::Video, {{"id", kVideoId}, {"statu", "点击"}});
    if (!openVideo) return;
    // The video may end after this manager is gone; the callback then finds an empty reference and
    // does nothing.
    engine::Ref<CashierManager> self(this);
    openVideo([self] {
        if (CashierManager* manager = self.get()) manager->Hire();
    });
}

void CashierManager::Hire() {
    DataEmbeddingPointManager::Report(world(), AnalyticType::Video, {{"id", kVideoId}, {"statu", "成功"}});
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get(); save && &save->world() == &world())
        save->SetHaveCashier(true);
    Tell(kHired);
    // Without this stop, a second hire would leave two routines both lowering timeRemaining, and
    // the trial would run out early.
    StopRoutine(countdownTimerCoroutine);
    countdownTimerCoroutine = StartRoutine(CountdownTimer());
}

void CashierManager::RecycleCashier() {
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get(); save && &save->world() == &world())
        save->SetHaveCashier(false);
    Tell(kExpired);
    StopRoutine(countdownTimerCoroutine);
    // The countdown disappears with the trial.
    if (const GameUIManager* ui = gameUIManager.get())
        if (engine::Text* label = ui->cashierTimeRemainingText.get()) label->SetText("");
}

void CashierManager::Tell(std::string_view text) {
    if (PopupTextManager* popups = PopupTextManager::instance.get(); popups && &popups->world() == &world())
        popups->ShowPopup(std::string(text));
    if (showTip) showTip(text);
}

void CashierManager::ShowRemaining() {
    const GameUIManager* ui = gameUIManager.get();
    engine::Text* label = ui ? ui->cashierTimeRemainingText.get() : nullptr;
    if (!label) return;
    // Rounding up means a part of a second still counts as a whole one: 0.4 shows as 1.
    label->SetText(std::to_string(static_cast<long long>(std::ceil(timeRemaining))) + " 秒");
    // The label's holder turns about the vertical to face the camera (a label over the till in the world).
    engine::Transform* holder = label->transform().parent();
    engine::Camera* camera = engine::Camera::main(world());
    if (!holder || !camera) return;
    // Points from the camera to the label. Dropping the height leaves a pure heading: an offset of
    // (1, 0, 1) gives a turn of 45 degrees.
    engine::Vec3 look = holder->position() - camera->transform().position();
    look.y = 0;
    // A camera straight above or below gives no heading, so the last rotation stays.
    if (look.x == 0 && look.z == 0) return;
    holder->SetEulerAngles({0, std::atan2(look.x, look.z) * engine::kRad2Deg, 0});
}

engine::Routine CashierManager::CountdownTimer() {
    // Each hire starts from the full time; nothing left from an earlier trial is added.
    timeRemaining = kTrialSeconds;
    while (true) {
        ShowRemaining();
        co_await engine::Wait::Seconds(1);
        timeRemaining -= 1;
        // Leaving before the next ShowRemaining means the label counts from 120 down to 1 and
        // never shows 0.
        if (timeRemaining <= 0) break;
    }
    RecycleCashier();
}

}  // namespace shop
