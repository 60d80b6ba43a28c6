// Constant, the host bridge: what the getters answer in test mode, off the device and from the host;
// which operations reach the host and with what; rewarded videos answered once, for the latest request
// only, and never for an owner that is gone; one bridge per run across scene loads.

#include "shell/host/constant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "shell/host/reward_node.h"

namespace shell {
namespace {

using host_test::CallNames;
using host_test::MakeBridge;
using host_test::UseDesktopHost;
using host_test::UseScriptedHost;

// Each getter, with its answer in test mode, off the device (the field defaults) and from a host
// configured with the values of hostInts/hostBools/hostStrings below.
struct Getter {
    const char* method;
    // Each result is wrapped in a json value so that int, bool and string getters fit one table
    // and are compared by one EXPECT_EQ.
    std::function<nlohmann::json(Constant&)> ask;
    nlohmann::json testAnswer;
    nlohmann::json fieldAnswer;
    nlohmann::json hostAnswer;
};

// The list is built on the first call and kept, so the returned reference stays valid for every
// test. getAge tells all three sources apart, with 18, 8 and 12. Other rows share values between
// two sources: getStatus gives 0 both in test mode and from the field, and only the host's 3
// stands out.
const std::vector<Getter>& Getters() {
    static const std::vector<Getter> getters = {
        {"getStatus", [](Constant& c) { return nlohmann::json(c.getStatus()); }, 0, 0, 3},
        {"getPlan", [](Constant& c) { return nlohmann::json(c.getPlan()); }, 0, 0, 2},
        {"getAge", [](Constant& c) { return nlohmann::json(c.getAge()); }, 18, 8, 12},
        {"getAdProj", [](Constant& c) { return nlohmann::json(c.getAdProj()); }, false, true, false},
        {"getReward", [](Constant& c) { return nlohmann::json(c.getReward()); }, false, true, false},
        {"getChannel", [](Constant& c) { return nlohmann::json(c.getChannel()); }, "none", "xiaomi", "oppo"},
        {"getRuanZhu", [](Constant& c) { return nlohmann::json(c.getRuanZhu()); }, "", "",
         "某某软件有限公司"},
    };
    return getters;
}

// Must agree with the hostAnswer column of Getters(). The channel has a config member of its own,
// so it is not among the strings, and test = false is what takes a bridge made afterwards out of
// test mode.
engine::DesktopHostConfig ConfiguredDesktop() {
    engine::DesktopHostConfig config;
    config.test = false;
    config.channel = "oppo";
    config.ints = {{"getStatus", 3}, {"getPlan", 2}, {"getAge", 12}};
    config.bools = {{"getAdProj", false}, {"getReward", false}};
    config.strings = {{"getRuanZhu", "某某软件有限公司"}};
    return config;
}

// No host is installed here, so the bridge works with the one the world starts with. The getters
// must answer from constants: neither the host log nor the fields may change.
TEST(HostBridgeAnswers, TestModeAnswersFixedValuesAndAsksNobody) {
    engine::World world;  // the default desktop host is in test mode
    Constant& bridge = MakeBridge(world);
    ASSERT_TRUE(bridge.isTest) << "taken from the desktop host";
    for (const Getter& g : Getters()) {
        SCOPED_TRACE(g.method);
        EXPECT_EQ(g.ask(bridge), g.testAnswer);
        EXPECT_TRUE(world.log().Contains(g.method)) << "each operation logs its name";
    }
    EXPECT_TRUE(world.hostCalls().Pending().empty());
    // getChannel has just answered "none" and getAge 18, so the old field values show that those
    // answers were not written back.
    EXPECT_EQ(bridge.sChannel, "xiaomi") << "test answers leave the fields alone";
    EXPECT_EQ(bridge.nAge, 8);
}

// The scripted host's maps are empty. A getter that asked it by mistake would return 0, false or
// an empty text and leave its name in the host log.
TEST(HostBridgeAnswers, OffTheDeviceTheFieldsAnswer) {
    engine::World world;
    UseScriptedHost(world, /*android=*/false);
    Constant& bridge = MakeBridge(world);
    // Set by hand, so the case does not depend on what the bridge takes from a host other than the
    // desktop one.
    bridge.isTest = false;
    for (const Getter& g : Getters()) {
        SCOPED_TRACE(g.method);
        EXPECT_EQ(g.ask(bridge), g.fieldAnswer);
    }
    EXPECT_TRUE(world.hostCalls().Pending().empty());
}

// Outside test mode a phone's host and the desktop host (its stand-in) answer, once per getter.
TEST(HostBridgeAnswers, TheHostAnswersOnceAndTheFieldKeepsIt) {
    for (bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "desktop host" : "phone host");
        engine::World world;
        if (desktop) {
            // The host is installed before the bridge is made, because the bridge takes isTest
            // from the desktop host. For the phone the flag is cleared by hand further down.
            UseDesktopHost(world, ConfiguredDesktop());
        } else {
            host_test::ScriptedHost& phone = UseScriptedHost(world, /*android=*/true);
            phone.ints = {{"getStatus", 3}, {"getPlan", 2}, {"getAge", 12}};
            phone.bools = {{"getAdProj", false}, {"getReward", false}};
            phone.strings = {{"getChannel", "oppo"}, {"getRuanZhu", "某某软件有限公司"}};
        }
        Constant& bridge = MakeBridge(world);
        if (!desktop) bridge.isTest = false;
        ASSERT_FALSE(bridge.isTest);
        for (const Getter& g : Getters()) {
            SCOPED_TRACE(g.method);
            // The first ask goes to the host and the second must come from the field. getAge is
            // logged once for two asks, while getRuanZhu is logged twice.
            EXPECT_EQ(g.ask(bridge), g.hostAnswer);
            EXPECT_EQ(g.ask(bridge), g.hostAnswer);
            // CallNames drains the log, so each getter starts from an empty one and its calls can
            // be compared exactly.
            std::vector<std::string> asked = CallNames(world);
            // The rights holder has no field to keep it in.
            const size_t expected = std::string(g.method) == "getRuanZhu" ? 2 : 1;
            EXPECT_EQ(asked, std::vector<std::string>(expected, g.method));
        }
        // The host's answers have replaced the field defaults "xiaomi" and 8.
        EXPECT_EQ(bridge.sChannel, "oppo");
        EXPECT_EQ(bridge.nAge, 12);
    }
}

// --- operations that only tell the host ----------------------------------------------------------------

struct Operation {
    // The name the bridge writes to the world's log, which can differ from the call the host
    // hears: clickKF is logged under its own name but reaches the host as openDialog.
    const char* name;
    std::function<void(Constant&)> run;
    engine::HostCall reaches;  // what the host hears outside test mode
};

// Operations without arguments expect an empty json array, not null, because the arguments are
// compared as json. The address in the clickKF row must match the one the test sets on the bridge.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        {"changeState", [](Constant& c) { c.changeState(4); }, {"changeState", {4}}},
        {"showTip", [](Constant& c) { c.showTip("金钱获取成功！"); }, {"showTip", {"金钱获取成功！"}}},
        {"clickKF", [](Constant& c) { c.clickKF(); }, {"openDialog", {"客服邮箱", "kf@example.com"}}},
        {"moreGame", [](Constant& c) { c.moreGame(); }, {"moreGame", nlohmann::json::array()}},
        {"clickYS", [](Constant& c) { c.clickYS(); }, {"clickYS", nlohmann::json::array()}},
        {"wuchu", [](Constant& c) { c.wuchu(); }, {"wuchu", nlohmann::json::array()}},
        {"exit", [](Constant& c) { c.exit(); }, {"exit", nlohmann::json::array()}},
    };
    return ops;
}

TEST(HostBridgeCalls, ReachTheHostOnlyOutsideTestMode) {
    engine::World world;
    engine::DesktopHost& host = UseDesktopHost(world, ConfiguredDesktop());
    Constant& bridge = MakeBridge(world);
    // clickKF sends this address, so it has to be set before the operations run.
    bridge.supportAddress = "kf@example.com";
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        op.run(bridge);
        EXPECT_TRUE(world.log().Contains(op.name));
        // Draining after each operation means that calls[0] belongs to this one. The ASSERT on the
        // size stops the test before an empty list is indexed.
        std::vector<engine::HostCall> calls = world.hostCalls().Drain();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].call, op.reaches.call);
        EXPECT_EQ(calls[0].args, op.reaches.args);
    }
    // exit has run by now, and only its call was recorded; the desktop host was not asked to quit.
    EXPECT_FALSE(host.quitRequested()) << "exit is the host's business on the device";
}

// Both rounds run all the operations. In test mode the world keeps its default desktop host, and
// off the device a non-Android host takes its place.
TEST(HostBridgeCalls, TestModeAndOffTheDeviceTellNobody) {
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test mode" : "off the device");
        engine::World world;
        if (!testMode) UseScriptedHost(world, /*android=*/false);
        Constant& bridge = MakeBridge(world);
        bridge.isTest = testMode;
        for (const Operation& op : Operations()) op.run(bridge);
        // In test mode exit quits the application; otherwise nothing at all reaches the host.
        EXPECT_EQ(CallNames(world), testMode ? std::vector<std::string>{"quit"} : std::vector<std::string>{});
    }
}

// --- rewarded videos -----------------------------------------------------------------------------------

// A component that asks for videos, as a shop or menu panel would.
class Asker : public engine::Component {
    ENGINE_COMPONENT(Asker)
public:
    // Points at a counter in the test, which can still be read after this component is destroyed.
    // It must be set before an answer runs, since the answer dereferences it unchecked.
    int* rewards = nullptr;
    // The callback captures this, so the component also passes itself as the owner. Without an
    // owner the bridge could not tell that the callback's target is gone.
    void Ask(Constant& bridge) {
        bridge.openVideo([this] { ++*rewards; }, this);
    }
};

// With the Manual policy a video stays open until the test completes or cancels it, so each test
// decides when the host reports.
class HostBridgeVideo : public ::testing::Test {
protected:
    // The host goes in first, since the bridge reads its test flag from it. Both pointers refer to
    // objects that the world owns.
    HostBridgeVideo() {
        engine::DesktopHostConfig config;
        config.test = false;
        config.video = engine::VideoPolicy::Manual;
        host = &UseDesktopHost(world, config);
        bridge = &MakeBridge(world);
    }
    engine::World world;
    engine::DesktopHost* host = nullptr;
    Constant* bridge = nullptr;
};

TEST_F(HostBridgeVideo, TheAnswerRunsOnceWhenTheVideoWasWatched) {
    int granted = 0;
    bridge->openVideo([&] { ++granted; });
    EXPECT_EQ(CallNames(world), std::vector<std::string>{"openVideo"});
    // Passing frames alone must not grant the reward.
    world.Frames(3);
    EXPECT_EQ(granted, 0) << "nothing before the host reports";
    ASSERT_TRUE(host->CompleteVideo());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(world.log().Contains("RewardSuccess"));
    // The host reports the same video again: nothing more is granted.
    RewardNode::instance->RewardSuccess();
    // The first report used up the stored answer, so the second finds nothing to run.
    EXPECT_EQ(granted, 1);
}

// There are two requests and two reports, so a bridge that queued its answers would grant both
// "first" and "second". The later request has to replace the earlier one.
TEST_F(HostBridgeVideo, OnlyTheLatestRequestIsAnswered) {
    std::vector<std::string> granted;
    bridge->openVideo([&] { granted.push_back("first"); });
    bridge->openVideo([&] { granted.push_back("second"); });
    host->CompleteVideo();
    RewardNode::instance->RewardSuccess();
    EXPECT_EQ(granted, std::vector<std::string>{"second"});
}

TEST_F(HostBridgeVideo, AClosedVideoGrantsNothingAndTheNextRequestStillWorks) {
    int granted = 0;
    bridge->openVideo([&] { ++granted; });
    host->CancelVideo();
    EXPECT_EQ(granted, 0);
    // If the cancelled request were still waiting beside this one, the count would end at 2
    // instead of 1.
    bridge->openVideo([&] { ++granted; });
    host->CompleteVideo();
    EXPECT_EQ(granted, 1);
}

// The asker is created by the "panel" scene and destroyed when "elsewhere" replaces it, while its
// request is still open.
TEST_F(HostBridgeVideo, AnAnswerWhoseOwnerIsGoneDoesNothing) {
    // Asked from a scene that has been left by the time the host answers.
    world.sceneRegistry().Register("panel",
                                   [](engine::World& w) { w.CreateObject("panel").AddComponent<Asker>(); });
    world.sceneRegistry().Register("elsewhere", [](engine::World& w) { w.CreateObject("other"); });
    ASSERT_TRUE(world.LoadSceneNow("panel"));
    int granted = 0;
    // Looked up only after the scene is loaded. The pointer must not be used after the next load,
    // which destroys the component.
    Asker* asker = world.FindObjectOfType<Asker>();
    asker->rewards = &granted;
    asker->Ask(*bridge);
    ASSERT_TRUE(world.LoadSceneNow("elsewhere"));
    // Without this check, a count of 0 could also mean that the bridge itself had gone with the
    // scene.
    ASSERT_EQ(Constant::instance.get(), bridge) << "the bridge survives the load";
    EXPECT_TRUE(host->CompleteVideo());
    EXPECT_EQ(granted, 0);
}

// The other receiver is set after the bridge was made, so openVideo has to claim the host's
// receiver again with each request and cannot rely on having done so at the start.
TEST_F(HostBridgeVideo, TheAnswerStillArrivesAfterOtherCodeTookTheHostsReceiver) {
    int other = 0, granted = 0;
    world.host().SetRewardReceiver([&] { ++other; });
    bridge->openVideo([&] { ++granted; });
    host->CompleteVideo();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(other, 0);
}

// In both modes the callback runs before openVideo returns, so a caller must have its state ready
// before it asks.
TEST(HostBridgeVideoAtOnce, TestModeAndAnInstantHostAnswerInsideTheRequest) {
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test mode" : "instant desktop video");
        engine::World world;
        engine::DesktopHostConfig config;
        config.test = testMode;
        config.video = engine::VideoPolicy::Instant;
        UseDesktopHost(world, config);
        Constant& bridge = MakeBridge(world);
        int granted = 0;
        bridge.openVideo([&] { ++granted; });
        // Checked straight after the request, with no frame and no CompleteVideo in between.
        EXPECT_EQ(granted, 1);
        RewardNode::instance->RewardSuccess();
        EXPECT_EQ(granted, 1) << "a stray report afterwards grants nothing";
        // Both modes grant the reward, but only the instant video goes through the host.
        EXPECT_EQ(CallNames(world),
                  testMode ? std::vector<std::string>{} : std::vector<std::string>{"openVideo"});
    }
}

// --- one bridge per run --------------------------------------------------------------------------------

TEST(HostBridgeLifetime, TheFirstBridgeStaysAndLaterOnesRemoveThemselves) {
    engine::World world;
    // The builder runs on each load, so the second load makes a second bridge while the first is
    // still alive.
    world.sceneRegistry().Register("shell", [](engine::World& w) { MakeBridge(w); });
    ASSERT_TRUE(world.LoadSceneNow("shell"));
    Constant* first = Constant::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(world.LoadSceneNow("shell"));  // the scene brings another bridge
    // A frame is run before counting, so that the later bridge's removal has taken effect.
    world.Frames(1);
    EXPECT_EQ(Constant::instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<Constant>().size(), 1u);
    // RewardNode sits on the same object as Constant, so the duplicate has to take its node with
    // it.
    EXPECT_EQ(world.FindObjectsOfType<RewardNode>().size(), 1u);
    EXPECT_EQ(&Constant::Instance(world), first);
}

// Instance must also bring a RewardNode, without which the host's reports would have nowhere to
// arrive. A second call returns the same bridge and makes no other.
TEST(HostBridgeLifetime, InstanceMakesTheBridgeWhenNoSceneBroughtOne) {
    engine::World world;
    Constant& bridge = Constant::Instance(world);
    EXPECT_EQ(Constant::instance.get(), &bridge);
    EXPECT_NE(RewardNode::instance.get(), nullptr);
    EXPECT_EQ(&Constant::Instance(world), &bridge);
}

}  // namespace
}  // namespace shell
