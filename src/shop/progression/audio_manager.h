#pragma once
// AudioManager: the shop's sound service. Three players: `sound` (effects), `music` (background music)
// and `walk` (the player's footsteps); the effect clips and the music list come from the scene.
//
// Mute switches. soundMute and musicMute are stored under "soundMute" and "musicMute" (int 0 or 1,
// default 0). A player that is switched off is silent: `sound` and `walk` are enabled exactly when effects
// are not muted, `music` exactly when music is not muted. SoundMute() and MusicMute() flip their flag,
// apply it and store it (flushed at once).
//
// Background music. When the service wakes it reads both flags, applies them and starts the rotation:
// a clip picked uniformly at random from `bgms` (the same one may come twice in a row) plays on `music`
// and the next pick follows after the clip's length in game seconds. The rotation runs for the life of
// the service, also while music is muted (the muted player simply does not sound), and waits while the
// game is paused. With an empty list there is no rotation; a missing clip, or one without length, is
// skipped with a warning and the next pick follows after kRetrySeconds.
//
// One for the whole run: the first to wake registers as `instance` and survives scene changes; a later
// one in the same world destroys its own object and the first stays.

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace shop {

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
public:
    static constexpr std::string_view kSoundMuteKey = "soundMute";
    static constexpr std::string_view kMusicMuteKey = "musicMute";
    static constexpr float kRetrySeconds = 1;

    inline static engine::Ref<AudioManager> instance;

    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> walk;
    std::vector<engine::AudioClipRef> bgms;
    engine::AudioClipRef takeBoxClip;
    engine::AudioClipRef boxCollideClip;
    engine::AudioClipRef getMoneyClip;
    engine::AudioClipRef playerWalk;
    engine::AudioClipRef npcWalkClip;
    engine::AudioClipRef buttonClickClip;
    engine::AudioClipRef pcClickClip;
    bool soundMute = false;
    bool musicMute = false;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Plays an effect once on `sound`; nothing for a missing clip.
    void PlayOneShot(const engine::AudioClipRef& clip);
    // Plays a footstep once on `walk`; nothing for a missing clip.
    void Walk(const engine::AudioClipRef& clip);
    void SoundMute();
    void MusicMute();

    // One pick of the music rotation (it schedules the next).
    void PlayRandomBgm();

private:
    void ApplyMute();
};

}  // namespace shop
