// GameUIManager's look-up of the fields a scene left unset: each takes the first object of its name in
// hierarchy order, inactive ones included and ones being destroyed skipped (what World::Find answers),
// a typed field that object's component, and a field the scene set stays as it is.

#include "shop/progression/game_ui_manager.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

TEST(GameUIManagerLookUp, TakesWhatFindAnswersForEveryUnsetField) {
    engine::World world;
    // "gameCanvas": an inactive one nested under the first root comes before a later root of that name.
    engine::GameObject& holder = world.CreateObject("holder");
    engine::GameObject& nested = world.CreateObject("gameCanvas", &holder.transform());
    nested.SetActive(false);
    world.CreateObject("gameCanvas");
    // "sleepPanel": the first one is being destroyed.
    engine::GameObject& going = world.CreateObject("sleepPanel");
    world.Destroy(&going);
    engine::GameObject& staying = world.CreateObject("sleepPanel");
    // "actionButton": the first object of the name has no button, so the field stays empty even though a
    // later one has one.
    world.CreateObject("actionButton");
    world.CreateObject("actionButton").AddComponent<engine::Button>();
    // "timeText": a text on the first one.
    auto& time = world.CreateObject("timeText").AddComponent<engine::Text>();
    // "pcCanvas": set by the scene, not looked up.
    world.CreateObject("pcCanvas");
    engine::GameObject& chosen = world.CreateObject("somethingElse");

    engine::GameObject& registry = world.CreateObject("GameUIManager");
    registry.SetActive(false);
    auto& ui = registry.AddComponent<GameUIManager>();
    ui.pcCanvas = &chosen;
    registry.SetActive(true);

    EXPECT_EQ(ui.gameCanvas.get(), &nested);
    EXPECT_EQ(ui.gameCanvas.get(), world.Find("gameCanvas", true));
    EXPECT_EQ(ui.sleepPanel.get(), &staying);
    EXPECT_EQ(ui.sleepPanel.get(), world.Find("sleepPanel", true));
    EXPECT_EQ(ui.actionButton.get(), nullptr);
    EXPECT_EQ(ui.timeText.get(), &time);
    EXPECT_EQ(ui.pcCanvas.get(), &chosen);
    EXPECT_EQ(ui.cashierPanel.get(), nullptr);  // no object of that name
}

}  // namespace
}  // namespace shop
