/*
 * Turns the stored switch into sound and button state by reading it every frame. setMusic only
 * writes the store, and Update carries the value to the volume and the two objects, so a write
 * from elsewhere takes effect too.
 */
#include "shell/music_manager.h"

#include <cstdint>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace shell {

void MusicManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("music_on", music_on);
    f.Add("music_off", music_off);
}

void MusicManager::Awake() {
    // Only a missing key is filled in, so a stored 0 keeps the sound off in later runs.
    if (!world().prefs().HasKey(kKey)) world().prefs().SetInt(kKey, 1);
}

void MusicManager::Update() {
    // A missing key (the store wiped meanwhile) counts as any other value.
    const int value = world().prefs().GetInt(kKey, INT32_MIN);
    if (value != 0 && value != 1) return;
    const bool on = value == 1;
    engine::AudioSystem::Of(world()).SetMasterVolume(on ? 1.0f : 0.0f);
    // Each reference is tested by itself: with one unset, the volume and the other object still
    // follow.
    if (engine::GameObject* go = music_on.get()) go->SetActive(on);
    if (engine::GameObject* go = music_off.get()) go->SetActive(!on);
}

void MusicManager::setMusic(int value) {
    world().prefs().SetInt(kKey, value);
}

}  // namespace shell
