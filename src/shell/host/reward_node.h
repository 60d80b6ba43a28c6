#pragma once
// RewardNode: where the host application reports a fully watched rewarded video. It survives scene loads
// and is the host's reward receiver; RewardSuccess() logs "RewardSuccess" and invokes the bridge's
// `rewardEvent` (see Constant::openVideo), which answers the latest request at most once.
//
// The Delete key erases the whole preference store, a developer's reset that works only in the bridge's
// test mode (outside it, or without a bridge, the key is ignored with a log line).
//
// One per run, like the bridge: the first registers as `instance`, a later one in the same world
// destroys its own object.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace shell {

class RewardNode : public engine::Component {
    ENGINE_COMPONENT(RewardNode)
public:
    inline static engine::Ref<RewardNode> instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The host's report of a watched video.
    void RewardSuccess();
    // Makes this node the host's reward receiver. Other code may have taken the host's single receiver
    // meanwhile, so the bridge calls this again before every request.
    void ListenToHost();
};

}  // namespace shell
