#pragma once
// Constant: the games' one way to the host application that embeds them on the phone. Each operation is
// a named call on the host's current activity (engine::Host), without arguments unless stated.
//
// When a call reaches the host:
//   - test mode (`isTest`): never. The getters answer fixed test values (status 0, plan 0, age 18, ad
//     project false, reward false, channel "none", rights holder ""), `openVideo` answers at once,
//     `exit` quits the application, everything else does nothing.
//   - otherwise, on the phone (Host::IsAndroid) and on the desktop host, which stands in for the phone's
//     host outside test mode (it records the call and answers from its configuration, and completes a
//     rewarded video by its own policy). The getters ask once and keep the answer in their field.
//   - otherwise (a host that is neither): the getters answer their fields, `openVideo` answers at once,
//     nothing else happens.
// On the desktop the run's host configuration decides the test mode: when the bridge is created on a
// DesktopHost, `isTest` takes the host's testMode(); on the phone the scene's value stands.
//
// Every operation writes a debug log line starting with its name.
//
// Rewarded videos. `openVideo(call, owner)` makes `call` the one answer of `rewardEvent` (the runtime
// listeners of earlier requests are removed; the scene's persistent wiring stays). The host reports a
// watched video through RewardNode::RewardSuccess, which invokes `rewardEvent`. The answer runs at most
// once: a repeated report grants nothing until the next request. With an `owner`, the answer does
// nothing once the owner is destroyed (the scene that asked may be gone when the host answers).
//
// Lifetime: one bridge per run. The first Constant created registers as `instance` and survives scene
// loads; a later one in the same world destroys its own object. Instance() makes the bridge (with its
// RewardNode) on first use when no scene brought one.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace shell {

class Constant : public engine::Component {
    ENGINE_COMPONENT(Constant)
public:
    // The run's bridge, or none before one is created.
    inline static engine::Ref<Constant> instance;
    // The bridge of `world`: `instance` when it lives there, else a new persistent object "Constant"
    // carrying a Constant and a RewardNode.
    static Constant& Instance(engine::World& world);

    bool isTest = true;
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel = "xiaomi";
    int nAge = 8;
    // Hears the host's report of a watched rewarded video (see openVideo).
    engine::Event<> rewardEvent;
    // The customer-service address that clickKF hands to the host's dialog.
    std::string supportAddress = "support@example.com";

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    int getStatus();
    int getPlan();
    int getAge();
    bool getAdProj();
    bool getReward();
    std::string getChannel();
    // The rights holder shown by the start-up notice.
    std::string getRuanZhu();

    // Plays a rewarded video; `call` runs once when it was watched to the end (see above).
    void openVideo(std::function<void()> call, engine::Object* owner = nullptr);
    void changeState(int code);
    void showTip(std::string_view text);
    // Opens the host's customer-service dialog ("openDialog" with "客服邮箱" and supportAddress).
    void clickKF();
    void moreGame();
    // The privacy policy.
    void clickYS();
    void wuchu();
    void exit();

    // True when operations reach the host (not test mode, and a phone or the desktop stand-in).
    [[nodiscard]] bool ReachesHost() const;

private:
    void Note(std::string_view operation) const;
    void Note(std::string_view operation, std::string_view argument) const;
    int AskInt(std::string_view method, int& field, bool& fetched, int testAnswer);
    bool AskBool(std::string_view method, bool& field, bool& fetched, bool testAnswer);

    bool statusFetched_ = false;
    bool planFetched_ = false;
    bool ageFetched_ = false;
    bool adProjFetched_ = false;
    bool rewardFetched_ = false;
    bool channelFetched_ = false;
    engine::ListenerId videoAnswer_ = 0;
};

}  // namespace shell
