// The start-up notice: which channels show it, when the next scene loads, the shell language it stores,
// and the once-per-run hook that sends whatever scene opens first to the notice.

#include "shell/health.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "shell/host/constant.h"
#include "host/host_test_support.h"

namespace shell {
namespace {

// "health" as the package builds it in miniature: the panel with its "Agency" label, and Health.
void BuildNotice(engine::World& w) {
    engine::GameObject& panel = w.CreateObject("health");
    w.CreateObject("Agency", &panel.transform()).AddComponent<engine::Text>();
    auto& health = w.CreateObject("Health").AddComponent<Health>();
    health.health = &panel;
    health.NextScene = "next";
}

struct NoticeCase {
    const char* name;
    bool test;
    const char* channel;
    bool shown;           // the panel shows the rights holder
    double chooserAt;     // game seconds until the next scene is active
    const char* lang;
};

class NoticeByChannel : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeByChannel, ShowsWhereNeededLoadsTheNextSceneAndStoresTheLanguage) {
    const NoticeCase& c = GetParam();
    engine::World world;
    engine::DesktopHostConfig config;
    config.test = c.test;
    config.channel = c.channel;
    config.strings["getRuanZhu"] = "某某工作室";
    host_test::UseDesktopHost(world, config);
    world.prefs().SetString("lang", "en");  // a choice of the previous run, reset at every start
    world.sceneRegistry().Register("health", BuildNotice);
    world.sceneRegistry().Register("next", [](engine::World&) {});
    ASSERT_TRUE(world.LoadSceneNow("health"));

    engine::GameObject* panel = world.FindByPath("health");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(world.FindByPath("health/Agency")->GetComponent<engine::Text>()->text(), "著作权人：某某工作室");
    }
    EXPECT_EQ(world.prefs().GetString("lang"), c.lang);

    // Frame by frame: the scene changes at the end of the frame whose game time reaches the delay.
    while (world.activeScene()->name() == "health" && world.time().time < 10) world.Frames(1);
    EXPECT_EQ(world.activeScene()->name(), "next");
    EXPECT_NEAR(world.time().time, c.chooserAt, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Channels, NoticeByChannel,
                         ::testing::Values(NoticeCase{"testMode", true, "xiaomi", false, 1.0 / 60, "zh"},
                                           NoticeCase{"overseas", false, "overseas", false, 1.0 / 60, "en"},
                                           NoticeCase{"hwedu", false, "hwedu", false, 1.0 / 60, "zh"},
                                           NoticeCase{"xiaomi", false, "xiaomi", true, 3.0, "zh"},
                                           NoticeCase{"hw", false, "hw", true, 3.0, "zh"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HealthStartHook, WhateverSceneOpensFirstTheNoticeFollowsOnceAndOnlyOnce) {
    engine::World world;
    int noticeLoads = 0;
    world.sceneRegistry().Register("health", [&](engine::World&) { ++noticeLoads; });
    world.sceneRegistry().Register("Game", [](engine::World&) {});
    Health::InstallStartHook(world);
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    EXPECT_EQ(world.activeScene()->name(), "Game") << "the notice comes at the end of the first frame";
    world.Frames(1);
    EXPECT_EQ(world.activeScene()->name(), "health");
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    world.Frames(2);
    EXPECT_EQ(world.activeScene()->name(), "Game") << "the hook runs once per run";
    EXPECT_EQ(noticeLoads, 1);
}

TEST(HealthStartHook, ARunThatOpensWithTheNoticeDoesNotLoadItAgain) {
    engine::World world;
    int noticeLoads = 0;
    world.sceneRegistry().Register("health", [&](engine::World&) { ++noticeLoads; });
    Health::InstallStartHook(world);
    ASSERT_TRUE(world.LoadSceneNow("health"));
    world.Frames(2);
    EXPECT_EQ(noticeLoads, 1);
    EXPECT_EQ(world.sceneLoadCount(), 1u);
}

}  // namespace
}  // namespace shell
