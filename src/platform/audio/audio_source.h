#pragma once
// AudioSource: a sound player on an object. Headless: nothing is heard, but
// playback is kept exactly, so game code can ask whether a source is playing
// and tests and the driver can see what played (AudioSystem::played()).
//
// Playback. Play() starts the source's clip from the beginning; PlayOneShot()
// lays a clip over whatever plays, once, at a volume scale. Positions advance
// by game time x pitch, from the frame after the call, at the start of each
// frame (AudioSystem); a sound ends when its position reaches the clip length,
// except the source's own clip when it loops. isPlaying() is true while the
// clip or any one-shot still sounds, as the conventional engine reports it.
// Stop() ends both. Changing the clip stops the playing one.
//
// Silence. A source that is not active and enabled does not play at all:
// Play and PlayOneShot do nothing and nothing is recorded; switching it off
// stops what plays; switching it on plays the clip again if playOnAwake is
// set. A muted source plays on (it keeps its position and isPlaying) but is
// recorded with volume 0, as is everything while the master volume
// (AudioListener) is 0.
//
// Ranges: volume is clamped to [0, 1], pitch to [0, 3] (0 holds playback).

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    // A copy has the same clip and settings and is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    void Fields(FieldList& f) override;

    void OnEnable() override;
    void OnDisable() override;

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Stop();
    // A null clip is a warning.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // Position of the source's own clip in seconds (0 when stopped).
    float time() const { return playing_ ? float(main_.position) : 0.0f; }

private:
    friend class AudioSystem;

    struct Voice {
        AudioClipRef clip;
        double position = 0;
        int64_t startFrame = 0;  // a voice starts advancing the frame after
    };
    // The system's per-frame work.
    void Advance(float deltaTime, int64_t frame);
    void Register();
    void Record(const AudioClip& clip, bool oneShot, float volumeScale);

    AudioClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    bool playing_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    AudioSystem* system_ = nullptr;  // set while registered for updates
};

}  // namespace engine
