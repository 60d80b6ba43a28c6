#pragma once
// LevelManager: turns experience into store levels against a fixed table of thresholds and shows level
// and progress on the HUD. Level and experience belong to the save manager; entry i of
// `experienceNeeded` is the experience needed to leave level i + 1, and the level after the last entry's
// is the top (8 with the default table, whose last entry only sets the progress bar's maximum there).
//
// AddExperience() runs after every write of the experience: CheckLevelUp(), then UpdateUI().
// CheckLevelUp(), with level L and experience E: below the top and with E >= experienceNeeded[L - 1],
// the level becomes L + 1, the level event {"id": 20001, "statu": L + 1} is reported, and the experience
// becomes E - experienceNeeded[L - 1]. That write runs AddExperience() again, so one large gain climbs
// several levels, each carrying the rest over (40 -> 210 at level 1 gives level 3 with 60 left). Each
// level-up pulses the level label (scale 1.2 in 0.3 s, back to 1 in 0.2 s). Levels never go down;
// negative experience only delays the next one. A stored level below 1 counts as 1.
// UpdateUI(): the label reads "超市等级:" followed by the level; below the top and at it, the progress
// bar's maximum becomes the level's threshold and its value glides to the experience in 0.5 s
// (quadratic ease-out).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace shop {

class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager)
public:
    // The save manager's level and experience (PlayerPrefsManager.level and .experience, read and
    // written through their properties), set by the scene. Writing the experience must run
    // AddExperience() again, as the save manager's setter does. Unset, there is nothing to raise.
    struct SaveState {
        std::function<int()> level;
        std::function<void(int)> setLevel;
        std::function<float()> experience;
        std::function<void(float)> setExperience;
        [[nodiscard]] bool linked() const { return level && setLevel && experience && setExperience; }
    };

    SaveState playerPrefsManager;
    std::vector<std::int32_t> experienceNeeded{50, 100, 150, 200, 250, 300, 400, 2147483647};
    engine::Ref<engine::Slider> experienceSlider;
    engine::Ref<engine::Text> levelText;

    // The analytics service (DataEmbeddingPointManager.ReportAnalytics with the kind
    // AnalyticType::Level), set by the scene: receives the level event's data {"id", "statu"}.
    // Unset, the event goes nowhere.
    std::function<void(const engine::Json& data)> reportLevelEvent;

    void Fields(engine::FieldList& f) override;

    void AddExperience();
    void CheckLevelUp();
    void UpdateUI();

private:
    int Level() const;
    void PulseLevelText();

    engine::SequenceHandle pulse_;
    engine::TweenHandle progress_;
};

}  // namespace shop
