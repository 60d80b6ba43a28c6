// LevelManager: experience raises the store level against the threshold table, carrying the rest over
// through the save manager's experience write, and the HUD shows level and progress.

#include "shop/floor/level_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/text/round2.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

// A float holds 24 significant bits, so this becomes 2147483648. The slider's maximum must be
// compared with the converted value, since the integer itself has no exact float form.
constexpr float kTopThreshold = float(2147483647);

// The save manager's level and experience as the level manager reaches them: every experience write
// is rounded to two decimals and runs AddExperience(), as the save manager's setter does.
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        slider = &world.CreateObjectWith<engine::RectTransform>("experienceSlider", &canvas.transform())
                      .AddComponent<engine::Slider>();
        label = &world.CreateObjectWith<engine::RectTransform>("levelText", &canvas.transform())
                     .AddComponent<engine::Text>();
        levels = &world.CreateObject("LevelManager").AddComponent<LevelManager>();
        levels->experienceSlider = slider;
        levels->levelText = label;
        // The accessors capture the fixture, so its level and experience fields act as the stored
        // save. A test may set a field directly to prepare a state without running any level
        // logic.
        levels->playerPrefsManager = {
            [this] { return level; },
            [this](int l) { level = l; },
            [this] { return experience; },
            [this](float e) {
                // The value is stored before AddExperience() runs, because that call reads it back
                // through the getter. When a level is gained the rest is written through this same
                // setter, so the call nests once more with the smaller amount.
                experience = engine::Round2(e);
                levels->AddExperience();
            },
        };
        levels->reportLevelEvent = [this](const engine::Json& data) { events.push_back(data); };
    }

    void WriteExperience(float e) { levels->playerPrefsManager.setExperience(e); }

    engine::World world;
    engine::Slider* slider = nullptr;
    engine::Text* label = nullptr;
    LevelManager* levels = nullptr;
    int level = 1;
    float experience = 0;
    std::vector<engine::Json> events;
};

using LevelUp = LevelFixture;

TEST_F(LevelUp, OneLargeGainClimbsSeveralLevelsCarryingTheRestOver) {
    // The write replaces the stored value and does not add to it. The 40 is lost and 210 - 50 -
    // 100 leaves 60; adding would have left 100.
    experience = 40;
    WriteExperience(210);
    EXPECT_EQ(level, 3);
    EXPECT_FLOAT_EQ(experience, 60) << "50 and 100 subtracted";
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (engine::Json{{"id", 20001}, {"statu", 2}}));
    EXPECT_EQ(events[1], (engine::Json{{"id", 20001}, {"statu", 3}}));
    EXPECT_EQ(label->text(), "超市等级:3");
    EXPECT_EQ(slider->maxValue(), 150);

    world.RunFor(0.3f);
    EXPECT_NEAR(label->transform().localScale().x, 1.2f, 1e-5) << "the label pulses";
    world.RunFor(0.2f);
    EXPECT_NEAR(label->transform().localScale().x, 1, 1e-5);
    EXPECT_NEAR(slider->value(), 60, 1e-4) << "the bar glides to the experience in 0.5 s";
}

TEST_F(LevelUp, TheTableSetsEveryBoundary) {
    struct Case {
        const char* name;
        int level;
        float experience;
        int endLevel;
        float endExperience;
        float barMax;  // 1: the bar is left alone
    };
    // The seven steps from level 1 to level 8 add up to 1450, the last of them being 400. So 1450
    // ends at level 8 with 0 left, while 1449.99 stops at level 7 with 1449.99 - 1050 = 399.99.
    const Case cases[] = {
        {"just short of level 2", 1, 49.99f, 1, 49.99f, 50},
        {"level 2 reached", 1, 50, 2, 0, 100},
        {"just short of the top", 7, 399.99f, 7, 399.99f, 400},
        {"the top reached", 7, 400, 8, 0, kTopThreshold},
        {"at the top experience only accumulates", 8, 5000, 8, 5000, kTopThreshold},
        {"negative experience delays the next level", 3, -20, 3, -20, 150},
        {"a damaged stored level counts as 1", 0, 50, 2, 0, 100},
        {"the whole table at once", 1, 1450, 8, 0, kTopThreshold},
        {"all but the last step", 1, 1449.99f, 7, 399.99f, 400},
        {"a level beyond the table shows without a bar", 9, 10, 9, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = c.level;
        experience = 0;
        events.clear();
        // A maximum of 1 matches no threshold, so finding it unchanged afterwards shows that the
        // bar was not touched.
        slider->SetMaxValue(1);
        slider->SetValue(0);
        WriteExperience(c.experience);
        EXPECT_EQ(level, c.endLevel);
        EXPECT_FLOAT_EQ(experience, c.endExperience);
        // A stored level below 1 is counted from 1: the case 0 to 2 therefore expects one event,
        // not two.
        const int raised = c.endLevel - (c.level < 1 ? 1 : c.level);
        ASSERT_EQ(int(events.size()), raised);
        // Calling back() on an empty vector is undefined, so the last event is read only where a
        // level was gained.
        if (raised > 0) {
            EXPECT_EQ(events.back()["statu"], c.endLevel);
        }
        EXPECT_EQ(label->text(), "超市等级:" + std::to_string(c.endLevel));
        EXPECT_EQ(slider->maxValue(), c.barMax);
        world.RunFor(0.5f);
        if (c.barMax != 1) {
            // The slider does not go below zero, so an experience of -20 is stored as it is but
            // shown as an empty bar.
            EXPECT_NEAR(slider->value(), c.endExperience < 0 ? 0 : c.endExperience, 1e-2);
        }
    }
}

TEST_F(LevelUp, WithoutTheSaveManagerNothingHappens) {
    levels->playerPrefsManager = {};
    // AddExperience() is called directly because the fixture's setter, which normally triggers it,
    // was cleared with the rest of the accessors.
    levels->AddExperience();
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace shop
