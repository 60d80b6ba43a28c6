#include "shell/host/constant.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "shell/host/reward_node.h"

namespace shell {

namespace {
// Answers of the getters in test mode.
constexpr int kTestStatus = 0;
constexpr int kTestPlan = 0;
constexpr int kTestAge = 18;
constexpr bool kTestAdProj = false;
constexpr bool kTestReward = false;
constexpr std::string_view kTestChannel = "none";
}  // namespace

// A bridge registered from another world is passed over, so the reference returned belongs to the
// world asked for.
Constant& Constant::Instance(engine::World& world) {
    if (Constant* c = instance.get(); c && &c->world() == &world) return *c;
    engine::GameObject& go = world.CreateObject("Constant");
    Constant& bridge = go.AddComponent<Constant>();
    go.AddComponent<RewardNode>();
    return bridge;
}

void Constant::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("isTest", isTest);
    f.Add("nStatus", nStatus);
    f.Add("bAdProj", bAdProj);
    f.Add("bReward", bReward);
    f.Add("nPlan", nPlan);
    f.Add("sChannel", sChannel);
    f.Add("nAge", nAge);
    f.Add("supportAddress", supportAddress);
}

void Constant::Awake() {
    // A bridge left in a world that is going away does not count: a new world starts a new run.
    if (Constant* first = instance.get(); first && first != this && &first->world() == &world()) {
        // Leaves before the registration below, so a duplicate neither replaces `instance` nor
        // marks its own object as persistent.
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    if (auto* desktop = dynamic_cast<engine::DesktopHost*>(&world().host())) isTest = desktop->testMode();
}

void Constant::OnDestroy() {
    // The comparison keeps the destruction of a duplicate from clearing the first bridge's
    // registration.
    if (instance.get() == this) instance.Reset();
}

// Test mode is checked first and wins on every host. The result is worked out afresh on each call,
// so a change of isTest counts from the next operation.
bool Constant::ReachesHost() const {
    if (isTest) return false;
    engine::Host& host = world().host();
    return host.IsAndroid() || dynamic_cast<engine::DesktopHost*>(&host) != nullptr;
}

void Constant::Note(std::string_view operation) const {
    world().log().Info(operation);
}

void Constant::Note(std::string_view operation, std::string_view argument) const {
    world().log().Infof("{} {}", operation, argument);
}

// The field doubles as the cache. nAge, for example, starts at 8: the first getAge() that reaches
// the host overwrites it and sets ageFetched_, and later calls return the stored number. Test mode
// returns before touching field or flag, so a test answer never ends up in the cache.
int Constant::AskInt(std::string_view method, int& field, bool& fetched, int testAnswer) {
    Note(method);
    if (isTest) return testAnswer;
    if (ReachesHost() && !fetched) {
        field = world().host().CallInt(method);
        fetched = true;
    }
    return field;
}

// Works in the same order as AskInt. The field's default and the test answer can differ: bAdProj
// starts true, yet getAdProj() gives false in test mode.
bool Constant::AskBool(std::string_view method, bool& field, bool& fetched, bool testAnswer) {
    Note(method);
    if (isTest) return testAnswer;
    if (ReachesHost() && !fetched) {
        field = world().host().CallBool(method);
        fetched = true;
    }
    return field;
}

int Constant::getStatus() {
    return AskInt("getStatus", nStatus, statusFetched_, kTestStatus);
}
int Constant::getPlan() {
    return AskInt("getPlan", nPlan, planFetched_, kTestPlan);
}
int Constant::getAge() {
    return AskInt("getAge", nAge, ageFetched_, kTestAge);
}
bool Constant::getAdProj() {
    return AskBool("getAdProj", bAdProj, adProjFetched_, kTestAdProj);
}
bool Constant::getReward() {
    return AskBool("getReward", bReward, rewardFetched_, kTestReward);
}

std::string Constant::getChannel() {
    Note("getChannel");
    if (isTest) return std::string(kTestChannel);
    if (ReachesHost() && !channelFetched_) {
        sChannel = world().host().CallString("getChannel");
        channelFetched_ = true;
    }
    return sChannel;
}

// Keeps no copy, unlike the other getters: each call that reaches the host asks it again.
std::string Constant::getRuanZhu() {
    Note("getRuanZhu");
    return ReachesHost() ? world().host().CallString("getRuanZhu") : std::string();
}

void Constant::openVideo(std::function<void()> call, engine::Object* owner) {
    Note("openVideo");
    rewardEvent.RemoveAllListeners();
    videoAnswer_ = 0;
    // Wrapped before the branch, so the immediate answer below is bound to the owner just like the
    // delayed one.
    engine::OwnedCallback<> answer(std::move(call), owner);
    if (!ReachesHost()) {
        answer();
        return;
    }
    // Registered before the call: a host may report the video inside it.
    videoAnswer_ = rewardEvent.AddListener([this, answer] {
        // Disarm first, so that a new request made by the answer itself is kept.
        rewardEvent.RemoveListener(videoAnswer_);
        answer();
    });
    // Has to precede the host call: the report may arrive inside it, and by then this node must be
    // the receiver.
    if (RewardNode* node = RewardNode::instance.get(); node && &node->world() == &world())
        node->ListenToHost();
    else
        world().log().Warning("openVideo: no RewardNode hears the host's answer");
    world().host().Call("openVideo");
}

void Constant::changeState(int code) {
    Note("changeState", std::to_string(code));
    if (ReachesHost()) world().host().Call("changeState", {code});
}

void Constant::showTip(std::string_view text) {
    Note("showTip", text);
    if (ReachesHost()) world().host().Call("showTip", {std::string(text)});
}

void Constant::clickKF() {
    Note("clickKF");
    if (ReachesHost()) world().host().Call("openDialog", {std::string("客服邮箱"), supportAddress});
}

void Constant::moreGame() {
    Note("moreGame");
    if (ReachesHost()) world().host().Call("moreGame");
}

void Constant::clickYS() {
    Note("clickYS");
    if (ReachesHost()) world().host().Call("clickYS");
}

void Constant::wuchu() {
    Note("wuchu");
    if (ReachesHost()) world().host().Call("wuchu");
}

void Constant::exit() {
    Note("exit");
    if (isTest) {
        world().host().Quit();
        return;
    }
    if (ReachesHost()) world().host().Call("exit");
    // Off the phone nothing closes the application: the desktop host only records the request.
    if (!world().host().IsAndroid()) world().log().Info("exit: not on the phone; the application stays open");
}

}  // namespace shell
