#pragma once
// WalkAudio: a customer's footsteps. Walk() is bound to the footstep moments of the customer's walking
// animation; it plays the sound service's npcWalkClip once on the customer's own player, unless effects
// are muted, the clip is missing or there is no sound service. The player is the AudioSource on the same
// object, taken when the component starts.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace shop {

class WalkAudio : public engine::Component {
    ENGINE_COMPONENT(WalkAudio)
public:
    engine::Ref<engine::AudioSource> audioSource;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    void Walk();
};

}  // namespace shop
