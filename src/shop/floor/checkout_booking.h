#pragma once
// What every step of a sale books and tells, in one place: money and experience through the save manager,
// popups through the message service, sounds, task progress and the tutorial's hooks. Each one is skipped
// when its service is missing (a test scene, a scene being torn down), so a sale never touches a service
// that is gone.

#include <string>

namespace shop::checkout {

// money += amount (rounded by the save manager).
void AddMoney(float amount);
// experience += amount.
void AddExperience(float amount);
void Popup(std::string message);
// The money sound (AudioManager.getMoneyClip).
void PlayMoneySound();
// Both checkout tasks advance by one: 收银10次, then 收银5次.
void ReportCheckoutTasks();
// Advances the tutorial when it runs and sits at `step`.
void GuideStepDone(int step);
// The tutorial guide exists (its object may be hidden) and does not run: customers may pay cash.
[[nodiscard]] bool GuideIdle();

}  // namespace shop::checkout
