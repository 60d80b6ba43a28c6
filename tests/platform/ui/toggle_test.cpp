// Toggles: taps flip the value, notification only on change, and groups
// keep one toggle on.

#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/toggle_group.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiToggle : public test::UiWorld {
protected:
    // Builds a tappable toggle and logs its changes as the name plus "+" or "-". The listener
    // keeps the `name` pointer, not a copy, so callers must pass a string that outlives the
    // toggle, such as a literal.
    Toggle& Make(const char* name, float x, ToggleGroup* group = nullptr) {
        Toggle& t = Panel(name, {x, 100, 100, 100}).AddComponent<Toggle>();
        t.SetGroup(group);
        t.onValueChanged().AddListener(
            [this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(UiToggle, TapsFlipAndSettersNotifyOnlyOnChange) {
    Toggle& music = Make("music", 100);
    events.Click(music.gameObject());
    EXPECT_TRUE(music.isOn());
    music.SetIsOn(true);
    // Turns it off silently, so the next click switches it on again. That is why the log has
    // "music+" twice with no "music-" between.
    music.SetIsOnWithoutNotify(false);
    events.Click(music.gameObject());
    music.SetInteractable(false);
    events.Click(music.gameObject());
    EXPECT_EQ(changes, (std::vector<std::string>{"music+", "music+"}));
    EXPECT_TRUE(music.isOn());
}

TEST_F(UiToggle, AGroupKeepsExactlyOneOn) {
    GameObject& holder = world.CreateObject("languages");
    ToggleGroup& group = holder.AddComponent<ToggleGroup>();
    Toggle& zh = Make("zh", 100, &group);
    Toggle& en = Make("en", 300, &group);
    zh.SetIsOn(true);
    events.Click(en.gameObject());
    EXPECT_FALSE(zh.isOn());
    EXPECT_TRUE(en.isOn());
    events.Click(en.gameObject());
    EXPECT_TRUE(en.isOn()) << "the last toggle on stays on";
    // The order is part of the check: the toggle that loses its place reports before the new one
    // does, and the repeated click on `en` adds nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"zh+", "zh-", "en+"}));

    // Lifts the rule that held `en` on, so the same click now leaves the group with none on.
    group.SetAllowSwitchOff(true);
    events.Click(en.gameObject());
    EXPECT_FALSE(en.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
