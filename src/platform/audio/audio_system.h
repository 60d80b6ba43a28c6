#pragma once
// The world's audio facility (headless): the master volume, the clip cache,
// the per-frame advance of every playing AudioSource, and the record of what
// started playing, for tests and the driver.
//
// The master volume is what the conventional engine keeps process-wide
// (AudioListener.volume); here it belongs to the world, which outlives every
// scene, so it carries across scene loads the same way.
//
// The record keeps the newest kRecordLimit entries since the last drain, so a
// long run that nobody drains stays bounded; adding an entry costs the same
// whatever the record holds (a ring: the oldest entry is overwritten).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/ring_record.h"
#include "platform/core/world_system.h"

namespace engine {

class AudioSource;

// One sound that started: which object played which clip, and how loud it
// was at that moment (source volume x one-shot scale x master volume; 0 when
// the source is muted).
struct AudioPlay {
    std::string source;  // name of the source's object
    std::string clip;
    bool oneShot = false;
    float volume = 1;
    bool operator==(const AudioPlay&) const = default;
};

class AudioSystem : public WorldSystem {
public:
    static constexpr size_t kRecordLimit = 1024;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Of(World& world);

    // Clamped to [0, 1]; 1 at the start.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // The clip at that resource path, shared; null (reported once, with the
    // failures cached) when it is missing or malformed.
    AudioClipRef LoadClip(std::string_view path);

    // What started playing since the last drain, oldest first.
    std::vector<AudioPlay> played() const { return played_.Entries(); }
    std::vector<AudioPlay> DrainPlayed();
    // Entries lost since the last drain because the record was full.
    std::size_t droppedPlays() const { return played_.dropped(); }

    // Advances playback by the frame's game time.
    void OnEarlyUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Record(AudioPlay play);

    float masterVolume_ = 1;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    RingRecord<AudioPlay> played_{kRecordLimit};
    // Registration order; a hole left by unregistering during the advance is
    // closed after it.
    std::vector<AudioSource*> sources_;
    bool holes_ = false;
};

}  // namespace engine
