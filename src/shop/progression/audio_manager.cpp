/*
 * Keeps a single sound service per world, routes one-shot clips to its players and keeps
 * background music rotating. Awake settles which instance stays, then loads the mute flags,
 * applies them and starts the rotation, which from then on reschedules itself. Mute changes go
 * through ApplyMute, which enables or disables the players.
 */
#include "shop/progression/audio_manager.h"

#include <cstddef>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"

namespace shop {

namespace {
constexpr const char* kRotationKey = "PlayRandomBgm";
}  // namespace

void AudioManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("sound", sound);
    f.Add("music", music);
    f.Add("walk", walk);
    f.Add("bgms", bgms);
    f.Add("takeBoxClip", takeBoxClip);
    f.Add("boxCollideClip", boxCollideClip);
    f.Add("getMoneyClip", getMoneyClip);
    f.Add("playerWalk", playerWalk);
    f.Add("npcWalkClip", npcWalkClip);
    f.Add("buttonClickClip", buttonClickClip);
    f.Add("pcClickClip", pcClickClip);
    f.Add("soundMute", soundMute);
    f.Add("musicMute", musicMute);
}

void AudioManager::Awake() {
    // Only an instance of this same world counts as a rival; one left from another world is
    // replaced.
    if (AudioManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        // Leaves before any setup, so the duplicate neither registers nor starts a second
        // rotation.
        return;
    }
    instance = this;
    // Carries its whole hierarchy (the root it sits under) over scene loads.
    world().DontDestroyOnLoad(gameObject());

    engine::PrefStore& prefs = world().prefs();
    soundMute = prefs.GetInt(kSoundMuteKey, 0) != 0;
    musicMute = prefs.GetInt(kMusicMuteKey, 0) != 0;
    // Applied before the first pick, so muted music does not sound at startup.
    ApplyMute();
    PlayRandomBgm();
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the one that stays.
    if (instance.get() == this) instance.Reset();
}

void AudioManager::ApplyMute() {
    if (engine::AudioSource* s = sound.get()) s->SetEnabled(!soundMute);
    if (engine::AudioSource* w = walk.get()) w->SetEnabled(!soundMute);
    if (engine::AudioSource* m = music.get()) m->SetEnabled(!musicMute);
}

void AudioManager::PlayOneShot(const engine::AudioClipRef& clip) {
    if (!clip) return;
    if (engine::AudioSource* s = sound.get()) s->PlayOneShot(clip);
}

void AudioManager::Walk(const engine::AudioClipRef& clip) {
    if (!clip) return;
    if (engine::AudioSource* w = walk.get()) w->PlayOneShot(clip);
}

void AudioManager::SoundMute() {
    soundMute = !soundMute;
    ApplyMute();
    world().prefs().SetInt(kSoundMuteKey, soundMute ? 1 : 0);
    world().prefs().Save();
}

void AudioManager::MusicMute() {
    musicMute = !musicMute;
    ApplyMute();
    world().prefs().SetInt(kMusicMuteKey, musicMute ? 1 : 0);
    world().prefs().Save();
}

void AudioManager::PlayRandomBgm() {
    if (bgms.empty()) return;
    // Relies on Range leaving out its upper bound: with three clips the index is 0, 1 or 2.
    const auto index = static_cast<std::size_t>(world().random().Range(0, int(bgms.size())));
    const engine::AudioClipRef& clip = bgms[index];
    float next = kRetrySeconds;
    if (!clip || clip->length <= 0) {
        world().log().Warningf("AudioManager: background music {} has no clip to play", index);
    } else {
        if (engine::AudioSource* m = music.get()) {
            m->SetClip(clip);
            m->Play();
        }
        // Set even without a music player, so the rotation keeps its pace: a 90 s clip brings the
        // next pick after 90 s.
        next = clip->length;
    }
    // Reached by playable and skipped clips alike, so one bad entry does not end the rotation.
    Invoke(kRotationKey, next, [this] { PlayRandomBgm(); });
}

}  // namespace shop
