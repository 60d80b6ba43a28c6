// RewardNode: the host's reward receiver survives scene loads, and the Delete key wipes the preference
// store only in the bridge's test mode.

#include "shell/host/reward_node.h"

#include <gtest/gtest.h>

#include "host_test_support.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "shell/host/constant.h"

namespace shell {
namespace {

// Both cases press the same key on the same two entries, and only the host's test flag differs.
// The bridge takes that flag over when it is made, so the host is installed first.
TEST(HostDeleteKey, WipesTheStoreOnlyInTestMode) {
    struct Case {
        const char* name;
        bool test;
        bool wiped;
    };
    for (const Case& c : {Case{"test mode", true, true}, Case{"outside test mode", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::DesktopHostConfig config;
        config.test = c.test;
        host_test::UseDesktopHost(world, config);
        host_test::MakeBridge(world);
        world.prefs().SetInt("Money", 250);
        world.prefs().SetString("lang", "zh");
        // The bridge gets one frame to start; the key is queued after it and handled in the next.
        world.Frames(1);
        world.GetSystem<engine::Input>().QueueKey(engine::Key::Delete);
        world.Frames(1);
        // An empty store shows that "lang" went as well as "Money", so the wipe is not limited to
        // one key.
        EXPECT_EQ(world.prefs().Entries().empty(), c.wiped);
        EXPECT_EQ(world.prefs().HasKey("Money"), !c.wiped);
    }
}

// The default host is in test mode, yet nothing is wiped: the node asks the bridge, and here there
// is none.
TEST(HostDeleteKey, WithoutABridgeTheKeyIsIgnored) {
    engine::World world;
    world.CreateObject("RewardNode").AddComponent<RewardNode>();
    world.prefs().SetInt("Money", 250);
    world.GetSystem<engine::Input>().QueueKey(engine::Key::Delete);
    world.Frames(2);
    EXPECT_TRUE(world.prefs().HasKey("Money"));
}

TEST(HostRewardNode, HearsTheHostAfterSceneLoads) {
    engine::World world;
    engine::DesktopHostConfig config;
    config.test = false;
    engine::DesktopHost& host = host_test::UseDesktopHost(world, config);
    world.sceneRegistry().Register("next", [](engine::World& w) { w.CreateObject("content"); });
    Constant& bridge = host_test::MakeBridge(world);
    // Two loads in a row check that the node and the receiver outlive more than one scene change.
    // The bridge reference is used afterwards, so the bridge must survive them too.
    ASSERT_TRUE(world.LoadSceneNow("next"));
    ASSERT_TRUE(world.LoadSceneNow("next"));
    ASSERT_NE(RewardNode::instance.get(), nullptr);
    int granted = 0;
    bridge.openVideo([&] { ++granted; });
    host.CompleteVideo();
    EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace shell
