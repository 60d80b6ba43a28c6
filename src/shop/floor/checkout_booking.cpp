/*
 * Turns each effect of a sale into a call on the service that owns it, looked up through
 * `instance` at the moment of use, so callers keep no service pointers. The helpers remember
 * nothing: a caller that must book a sale once has to guard that itself, as Money::Checkout does
 * with isClick.
 */
#include "shop/floor/checkout_booking.h"

#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/audio_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace shop::checkout {

void AddMoney(float amount) {
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get()) save->SetMoney(save->money() + amount);
}

void AddExperience(float amount) {
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get())
        save->SetExperience(save->experience() + amount);
}

void Popup(std::string message) {
    if (PopupTextManager* popups = PopupTextManager::instance.get()) popups->ShowPopup(std::move(message));
}

void PlayMoneySound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(audio->getMoneyClip);
}

void ReportCheckoutTasks() {
    if (TaskManager* tasks = TaskManager::instance.get()) {
        tasks->UpdateTaskProgress(TaskName::收银10次, 1);
        tasks->UpdateTaskProgress(TaskName::收银5次, 1);
    }
}

void GuideStepDone(int step) {
    // Without the step test, an ordinary sale would move the tutorial on from whatever step it had
    // reached.
    if (GuideMask* guide = GuideMask::instance.get(); guide && guide->IsAtStep(step)) guide->NextStep();
}

bool GuideIdle() {
    const GuideMask* guide = GuideMask::instance.get();
    return guide && !guide->guideing;
}

}  // namespace shop::checkout
