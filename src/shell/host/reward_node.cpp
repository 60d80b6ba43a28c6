/*
 * Carries the host's report of a watched video to the bridge's rewardEvent, and offers a key for
 * erasing preferences in test mode. Awake registers the node and claims the host's receiver;
 * openVideo has it claimed again before each request.
 */
#include "shell/host/reward_node.h"

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "shell/host/constant.h"

namespace shell {

void RewardNode::Awake() {
    if (RewardNode* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    ListenToHost();
}

void RewardNode::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void RewardNode::ListenToHost() {
    // The host outlives every object; bound to this node, its report then reaches nothing.
    engine::OwnedCallback<> report([this] { RewardSuccess(); }, this);
    world().host().SetRewardReceiver([report] { report(); });
}

// A bridge belonging to another world is not invoked, so the report then leaves only its log line.
void RewardNode::RewardSuccess() {
    world().log().Info("RewardSuccess");
    if (Constant* bridge = Constant::instance.get(); bridge && &bridge->world() == &world())
        bridge->rewardEvent.Invoke();
}

void RewardNode::Update() {
    const engine::Input* input = world().FindSystem<engine::Input>();
    // The key is tested before the bridge, so the refusal below is logged on a key press and not
    // on every frame.
    if (!input || !input->GetKeyDown(engine::Key::Delete)) return;
    const Constant* bridge = Constant::instance.get();
    if (!bridge || &bridge->world() != &world() || !bridge->isTest) {
        world().log().Info("Delete key ignored outside test mode");
        return;
    }
    world().prefs().DeleteAll();
    world().prefs().Save();
    world().log().Info("Preference store erased (Delete key)");
}

}  // namespace shell
