// Button listeners under real clicks: runtime and persistent wiring,
// listeners changed during a click, owners destroyed, copies.

#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_support.h"

namespace engine {
namespace {

// Fixture with one button covering x 100 to 300 and y 100 to 200. Listeners append a word to
// calls, so a test checks both which of them ran and in what order.
class UiButton : public test::UiWorld {
protected:
    UiButton() : go(Panel("confirm", {100, 100, 200, 100})), button(go.AddComponent<Button>()) {}
    // Checks that the button itself received the click. ASSERT_EQ returns from this helper only,
    // so the calling test carries on after a failure.
    void Click() { ASSERT_EQ(events.Click(go), &go); }
    // Must stay declared before button: members are initialised in declaration order, and button
    // is made by adding a component to go.
    GameObject& go;
    Button& button;
    std::vector<std::string> calls;
};

TEST_F(UiButton, RemoveAllListenersDropsRuntimeListenersOnly) {
    // The persistent listener runs on both clicks, while the one from AddListener runs on the
    // first only. Removal also leaves the event usable, as the listener added afterwards shows.
    button.onClick().AddPersistentListener([this] { calls.push_back("scene"); });
    button.onClick().AddListener([this] { calls.push_back("code"); });
    Click();
    button.onClick().RemoveAllListeners();
    button.onClick().AddListener([this] { calls.push_back("rewired"); });
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code", "scene", "rewired"}));
}

TEST_F(UiButton, ListenersAddedDuringAClickWaitForTheNextClick) {
    // This listener empties the list while it is itself being called. The second listener has not
    // had its turn yet and is dropped from the current click, and the one added here runs from the
    // next click on.
    button.onClick().AddListener([this] {
        calls.push_back("first");
        button.onClick().RemoveAllListeners();
        button.onClick().AddListener([this] { calls.push_back("added"); });
    });
    button.onClick().AddListener([this] { calls.push_back("removed while running"); });
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(UiButton, AListenerWhoseOwnerIsDestroyedStaysSilent) {
    GameObject& panel = world.CreateObject("shelfPanel");
    // The second argument names the object the listener depends on. Destroying it silences this
    // listener but not the one without an owner, although the button lives on.
    button.onClick().AddListener([this] { calls.push_back("panel"); }, &panel);
    button.onClick().AddListener([this] { calls.push_back("free"); });
    world.Destroy(&panel);
    world.Frames(1);
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
}

TEST_F(UiButton, ACopyKeepsTheSceneWiringOnly) {
    // The lambdas capture the fixture, so a listener carried over to the copy still writes to the
    // same calls. One entry therefore means that exactly one of the two was copied.
    button.onClick().AddPersistentListener([this] { calls.push_back("scene"); });
    button.onClick().AddListener([this] { calls.push_back("code"); });
    GameObject& copy = world.Instantiate(go, &root.transform());
    ASSERT_EQ(events.Click(copy), &copy);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(UiButton, PressAndReleaseMustHitTheSameButton) {
    GameObject& other = Panel("other", {500, 100, 200, 100});
    int otherClicks = 0;
    other.AddComponent<Button>().onClick().AddListener([&] { ++otherClicks; });
    button.onClick().AddListener([this] { calls.push_back("click"); });

    // The press lands in the first button and the release at x 600 in the other, which spans 500
    // to 700. Neither may count it as a click.
    input.QueueTouch(0, TouchPhase::Began, {150, 150});
    world.Frames(1);
    EXPECT_TRUE(button.isPressed());
    input.QueueTouch(0, TouchPhase::Ended, {600, 150});
    world.Frames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(otherClicks, 0) << "released over a button that was not pressed";

    // The touch passes over the other button but is released inside the pressed one, so only the
    // elements at press and release decide the click.
    input.QueueTouch(0, TouchPhase::Began, {150, 150});
    input.QueueTouch(0, TouchPhase::Moved, {600, 150});
    input.QueueTouch(0, TouchPhase::Moved, {160, 150});
    input.QueueTouch(0, TouchPhase::Ended, {160, 150});
    world.Frames(4);
    EXPECT_EQ(calls.size(), 1u) << "wandering off and back still clicks";

    // The position never leaves the button, so the cancelled phase alone is what prevents a second
    // click.
    input.QueueTouch(0, TouchPhase::Began, {150, 150});
    input.QueueTouch(0, TouchPhase::Canceled, {150, 150});
    world.Frames(2);
    EXPECT_EQ(calls.size(), 1u) << "a cancelled touch never clicks";
}

}  // namespace
}  // namespace engine
