/*
 * Plays the walk clip through the customer's own source, taking clip and mute setting from the
 * shared AudioManager on each call.
 */
#include "shop/progression/walk_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/progression/audio_manager.h"

namespace shop {

void WalkAudio::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("audioSource", audioSource);
}

void WalkAudio::Start() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void WalkAudio::Walk() {
    AudioManager* audio = AudioManager::instance.get();
    // The instance may belong to another world, whose clip and mute setting must not apply here.
    if (!audio || &audio->world() != &world() || audio->soundMute || !audio->npcWalkClip) return;
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(audio->npcWalkClip);
}

}  // namespace shop
