#pragma once
// AudioListener: the ears of a scene, conventionally on the main camera. The
// headless engine hears nothing, so the component only marks the place; its
// static volume is the world's master volume (AudioSystem), 0 silences
// everything, 1 is full volume.

#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    static float volume(World& world) { return AudioSystem::Of(world).masterVolume(); }
    static void SetVolume(World& world, float volume) { AudioSystem::Of(world).SetMasterVolume(volume); }
};

}  // namespace engine
