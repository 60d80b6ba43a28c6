// The chooser's scene buttons, the state report of ChangeState19 and the guessing game's language.

#include "shell/select_scene_btn.h"

#include <gtest/gtest.h>

#include "host/host_test_support.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"

namespace shell {
namespace {

// Runs the shell's small scene components in a world with a desktop host and two empty scenes,
// "chooser" and "Main". Clicks and activations go in through the engine objects, and the reports
// come out of the world's recorded host calls. Reading that record empties it, so a test has to
// drain it just before the action it wants to measure.
class SceneButtons : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override {
        engine::DesktopHostConfig config;
        config.test = false;
        host_test::UseDesktopHost(world, config);
        world.sceneRegistry().Register("chooser", [](engine::World&) {});
        world.sceneRegistry().Register("Main", [](engine::World&) {});
        ASSERT_TRUE(world.LoadSceneNow("chooser"));
    }
    // Returns the arguments of the changeState calls made since the last drain, in order. Other
    // host calls are dropped along with them, so a second call in a row finds nothing.
    std::vector<nlohmann::json> Codes() {
        std::vector<nlohmann::json> codes;
        for (const engine::HostCall& c : world.hostCalls().Drain())
            if (c.call == "changeState") codes.push_back(c.args);
        return codes;
    }
};

TEST_F(SceneButtons, AClickLoadsTheSceneAndReportsItsCodeOnceOrNothingForZero) {
    for (int code : {0, 7}) {
        // The previous pass ended in "Main", so the chooser is loaded again to give both codes the
        // same start.
        ASSERT_TRUE(world.LoadSceneNow("chooser"));
        engine::GameObject& go = world.CreateObject("button");
        auto& button = go.AddComponent<engine::Button>();
        auto& select = go.AddComponent<SelectSceneBtn>();
        select.m_SceneName = "Main";
        select.m_ChangeState = code;
        world.Frames(1);
        // Throws away whatever the setup and the first frame recorded, leaving only what the click
        // and the scene load cause.
        world.hostCalls().Drain();
        button.onClick().Invoke();
        EXPECT_EQ(world.activeScene()->name(), "chooser") << "the load takes effect between frames";
        world.Frames(1);
        EXPECT_EQ(world.activeScene()->name(), "Main");
        // Code 7 must give one call with the argument list [7], and code 0 must give no call at
        // all.
        const std::vector<nlohmann::json> expected =
            code == 0 ? std::vector<nlohmann::json>{} : std::vector<nlohmann::json>{nlohmann::json::array({code})};
        EXPECT_EQ(Codes(), expected) << code;
    }
}

TEST_F(SceneButtons, ChangeState19ReportsOnEveryActivation) {
    engine::GameObject& go = world.CreateObject("panel");
    // The object is already active, so adding the component counts as the first activation. The
    // two SetActive(true) calls below make the other two of the three expected reports.
    go.AddComponent<ChangeState19>();
    go.SetActive(false);
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    const nlohmann::json code19 = nlohmann::json::array({19});
    EXPECT_EQ(Codes(), (std::vector<nlohmann::json>{code19, code19, code19}));
}

TEST_F(SceneButtons, InitLanuageStoresTheGuessingGamesLanguageBeforeItsFirstFrame) {
    // A different language is stored first, so the check proves that an existing value is
    // overwritten and not just that a missing one is filled in.
    world.prefs().SetString("LANGUAGE", "EN");
    world.CreateObject("lang").AddComponent<InitLanuage>();
    world.Frames(1);
    EXPECT_EQ(world.prefs().GetString("LANGUAGE"), "ES");
}

}  // namespace
}  // namespace shell
