/*
 * Applies an experience gain as level-ups and then redraws the level and progress display. A
 * level-up writes the rest of the experience through the save manager, which re-enters
 * AddExperience(), so a climb is recursive: the innermost call redraws first and the outer ones
 * repeat it with the same final values.
 */
#include "shop/floor/level_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace shop {

namespace {
constexpr int kLevelEventId = 20001;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseUp = 0.3f;
constexpr float kPulseDown = 0.2f;
constexpr float kProgressGlide = 0.5f;
}  // namespace

void LevelManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("experienceNeeded", experienceNeeded);
    f.Add("experienceSlider", experienceSlider);
    f.Add("levelText", levelText);
}

int LevelManager::Level() const {
    // A damaged store may hold 0 or less; the table starts at level 1.
    const int level = playerPrefsManager.level();
    return level < 1 ? 1 : level;
}

void LevelManager::AddExperience() {
    CheckLevelUp();
    UpdateUI();
}

void LevelManager::CheckLevelUp() {
    if (!playerPrefsManager.linked()) return;
    const int level = Level();
    // The top level equals the table size, so with 8 entries level 8 stops here and its entry is
    // not tested.
    if (level >= int(experienceNeeded.size())) return;
    const float experience = playerPrefsManager.experience();
    const auto needed = float(experienceNeeded[size_t(level - 1)]);
    if (experience < needed) return;
    // The level goes first because writing the experience re-enters this method: the nested call
    // must test the rest against the new level's threshold, not the old one.
    playerPrefsManager.setLevel(level + 1);
    if (reportLevelEvent) reportLevelEvent(engine::Json{{"id", kLevelEventId}, {"statu", level + 1}});
    // Runs AddExperience() again through the save manager: the next level, if the rest reaches it.
    playerPrefsManager.setExperience(experience - needed);
    PulseLevelText();
}

void LevelManager::PulseLevelText() {
    engine::Text* label = levelText.get();
    if (!label) return;
    // A climb of several levels pulses once per level; each pulse restarts the last, ending at 1.
    pulse_.Kill();
    engine::Transform& t = label->transform();
    pulse_ = engine::Tweens(world()).Sequence(label);
    pulse_.Append(engine::tween::Scale(t, kPulseScale, kPulseUp))
        .Append(engine::tween::Scale(t, 1, kPulseDown));
}

void LevelManager::UpdateUI() {
    if (!playerPrefsManager.linked()) return;
    const int level = Level();
    if (engine::Text* label = levelText.get()) label->SetText("超市等级:" + std::to_string(level));
    // The top level still has an entry, index 7 at level 8; only a stored level above the table is
    // turned away.
    if (level > int(experienceNeeded.size())) return;
    engine::Slider* slider = experienceSlider.get();
    if (!slider) return;
    slider->SetMaxValue(float(experienceNeeded[size_t(level - 1)]));
    // Two glides must not drive the slider at once.
    progress_.Kill();
    progress_ = engine::tween::Value(*slider, playerPrefsManager.experience(), kProgressGlide)
                    .SetEase(engine::Ease::OutQuad);
}

}  // namespace shop
