/*
 * Keeps playback as positions rather than sound. Play and PlayOneShot start voices stamped with
 * the current frame and log each start through Record. Once registered, the source is driven by
 * the world's AudioSystem, whose early update calls Advance to move the voices by game time times
 * pitch and drop the finished ones. The system holds a plain pointer to the source, so both
 * OnDisable and the destructor must take it out.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Positions are sums of frame times; a clip whose length is a whole number of
// frames should end on that frame despite rounding.
constexpr double kEndTolerance = 1e-6;

float ClampFinite(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

// system_ must stay null in the copy: it is not in the system's list yet, and a copied pointer
// would make Register skip it, leaving its voices frozen.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    if (system_) system_->Unregister(*this);
}

void AudioSource::Fields(FieldList& f) {
    Component::Fields(f);
    f.AddProperty(
        "clip", FieldCodec<AudioClipRef>::Kind(), [this] { return FieldCodec<AudioClipRef>::ToJson(clip_); },
        [this](const Json& v, std::string& err) {
            // Parsed into a local first, so a bad path leaves the current clip in place, and a
            // good one goes through SetClip, which stops the old clip.
            AudioClipRef clip;
            if (!FieldCodec<AudioClipRef>::FromJson(clip, v, world(), err)) return false;
            SetClip(std::move(clip));
            return true;
        });
    f.AddProperty<float>(
        "volume", [this] { return volume_; }, [this](float v) { SetVolume(v); });
    f.AddProperty<float>(
        "pitch", [this] { return pitch_; }, [this](float v) { SetPitch(v); });
    f.Add("loop", loop_);
    f.Add("mute", mute_);
    f.Add("playOnAwake", playOnAwake_);
    f.AddProperty(
        "isPlaying", "bool", [this] { return Json(isPlaying()); },
        [](const Json&, std::string& err) { return err = "isPlaying is read-only", false; });
}

void AudioSource::OnEnable() {
    Register();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Unregister(*this);
}

void AudioSource::Register() {
    // system_ doubles as the "already registered" flag. AudioSystem::Register does not check for
    // duplicates, and a source listed twice would advance twice per frame.
    if (!system_) AudioSystem::Of(world()).Register(*this);
}

void AudioSource::SetClip(AudioClipRef clip) {
    // Setting the same clip again must not interrupt it. One-shots hold their own clips and play
    // on through a change.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    main_ = {};
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampFinite(volume, 0, 1, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = ClampFinite(pitch, 0, 3, pitch_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    Register();
    playing_ = true;
    // Replaces any voice in progress, so calling Play while playing restarts from 0.
    main_ = {clip_, 0, world().time().frameCount};
    Record(*clip_, false, 1);
}

void AudioSource::Stop() {
    playing_ = false;
    main_ = {};
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (!clip) {
        world().log().Warningf("AudioSource.PlayOneShot on \"{}\": no clip", gameObject().name());
        return;
    }
    const float scale = ClampFinite(volumeScale, 0, 1, 1);
    Register();
    oneShots_.push_back({clip, 0, world().time().frameCount});
    Record(*clip, true, scale);
}

void AudioSource::Record(const AudioClip& clip, bool oneShot, float volumeScale) {
    AudioSystem& audio = AudioSystem::Of(world());
    // The volume is fixed at the moment of starting: source 0.5, scale 0.5 and master 0.8 are
    // recorded as 0.2.
    const float volume = mute_ ? 0.0f : volume_ * volumeScale * audio.masterVolume();
    audio.Record({gameObject().name(), clip.name, oneShot, volume});
}

void AudioSource::Advance(float deltaTime, int64_t frame) {
    const double step = double(deltaTime) * pitch_;
    // A voice started in frame 10 first moves in frame 11, so it is not charged for time before it
    // began.
    if (playing_ && main_.startFrame < frame) {
        main_.position += step;
        const double length = main_.clip->length;
        if (main_.position + kEndTolerance >= length) {
            // Wrapping keeps the overshoot: position 2.1 in a 2 second clip continues at 0.1. A
            // zero-length clip ends even when looping, since fmod by 0 gives NaN.
            if (loop_ && length > 0)
                main_.position = std::fmod(main_.position, length);
            else
                playing_ = false, main_ = {};
        }
    }
    // Only voices that advanced this frame can end: each one sounds at least
    // one frame, like the source's own clip.
    for (Voice& v : oneShots_)
        if (v.startFrame < frame) v.position += step;
    std::erase_if(oneShots_, [frame](const Voice& v) {
        return v.startFrame < frame && v.position + kEndTolerance >= v.clip->length;
    });
}

}  // namespace engine
