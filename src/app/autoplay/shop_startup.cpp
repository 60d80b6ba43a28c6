// The shop bot's way into the shop, as a person opens the app: the start-up notice, the game chooser,
// the shop's title screen and its loading screen.

#include <fmt/format.h>

#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/health.h"

namespace app::autoplay {

namespace {
// Game time each step of the way may take: the notice shows for 3 s, a background load a few frames.
constexpr int kStepFrames = 60 * 10;

bool SceneIs(const engine::World& world, std::string_view name) {
    return world.activeScene() && world.activeScene()->name() == name;
}
}  // namespace

std::optional<std::string> ShopBot::EnterShop() {
    shell::Health::InstallStartHook(world_);
    if (!world_.LoadSceneNow(std::string(shell::Health::kSceneName)))
        return fmt::format("the scene \"{}\" cannot be loaded", shell::Health::kSceneName);
    // Each button is pressed once its scene is up and the button shows.
    auto pressIn = [&](std::string_view scene, std::string_view button) -> std::optional<std::string> {
        if (!StartUpUntil([&] { return SceneIs(world_, scene) && pilot_.Pressable(button); }, kStepFrames))
            return fmt::format("no \"{}\" to press in the scene \"{}\"", button, scene);
        if (!pilot_.Press(button)) return fmt::format("\"{}\" in the scene \"{}\" takes no tap", button, scene);
        return std::nullopt;
    };
    if (auto error = pressIn("SelectScene", "Canvas/shopButton")) return error;
    if (auto error = pressIn("Main", "Canvas/startButton")) return error;
    const bool entered = StartUpUntil(
        [&] {
            const engine::GameObject* panel = world_.FindByPath("LoadingManager/loadingPanel");
            return SceneIs(world_, "Game") && !(panel && panel->activeInHierarchy());
        },
        kStepFrames);
    if (!entered) return std::string("the loading screen did not open the shop scene \"Game\"");
    return std::nullopt;
}

}  // namespace app::autoplay
