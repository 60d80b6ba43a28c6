/*
 * Loads clips by path into a per-world cache, moves registered sources on by each frame's game
 * time and collects what started playing. Register puts a source in the list and gives it a
 * pointer back to the system; Unregister takes both away. The destructor clears the pointers still
 * set, so a source that outlives the system does not keep a dangling one.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // The finite test comes with the sign test because infinity is also above 0: -2, NaN and
    // infinity all give 0.
    clip->length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0;
    return clip;
}

AudioClipRef LoadAudioClip(World& world, std::string_view path) {
    return AudioSystem::Of(world).LoadClip(path);
}

AudioSystem::AudioSystem(World& world) : WorldSystem(world, system_order::kAudio) {}

AudioSystem::~AudioSystem() {
    // Normally empty: the world frees its objects before its systems.
    for (AudioSource* s : sources_)
        if (s) s->system_ = nullptr;
}

AudioSystem& AudioSystem::Of(World& world) {
    return world.GetSystem<AudioSystem>();
}

void AudioSystem::SetMasterVolume(float volume) {
    // NaN or infinity leaves the volume as it was; 1.7 becomes 1.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : masterVolume_;
}

AudioClipRef AudioSystem::LoadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // The null entry is made before loading, so each failing return below leaves it behind and
    // later calls for the path return null without reading or logging again.
    auto& slot = clips_[std::string(path)];
    const nlohmann::json* doc = world().resources().LoadJson(path);
    if (!doc) {
        world().log().Errorf("audio: no audio clip \"{}\"", path);
        return nullptr;
    }
    auto length = doc->is_object() ? doc->find("length") : doc->end();
    if (!doc->is_object() || length == doc->end() || !length->is_number() ||
        !std::isfinite(length->get<double>()) || length->get<double>() < 0) {
        world().log().Errorf("audio: audio clip \"{}\" needs \"length\": seconds >= 0", path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    const size_t slash = path.rfind('/');
    // "ui/tap" gives "tap"; a path without a slash is the name itself.
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    clip->path = std::string(path);
    clip->length = length->get<float>();
    slot = std::move(clip);
    return slot;
}

std::vector<AudioPlay> AudioSystem::DrainPlayed() {
    return played_.Drain();
}

void AudioSystem::Record(AudioPlay play) {
    played_.Push(std::move(play));
}

void AudioSystem::Register(AudioSource& source) {
    source.system_ = this;
    sources_.push_back(&source);
}

// The entry is nulled rather than erased, since erasing would shift the list under the loop in
// OnEarlyUpdate. A source not in the list leaves holes_ alone.
void AudioSystem::Unregister(AudioSource& source) {
    source.system_ = nullptr;
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    *it = nullptr;
    holes_ = true;
}

void AudioSystem::OnEarlyUpdate() {
    const float dt = world().time().deltaTime;
    const int64_t frame = world().time().frameCount;
    for (AudioSource* s : sources_)
        if (s) s->Advance(dt, frame);
    if (holes_) {
        std::erase(sources_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
