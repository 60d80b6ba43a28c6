#pragma once
// A sound as the headless engine knows it: a name and a length. Nothing is
// decoded; playback is bookkeeping of positions (see AudioSource).
//
// Clips are data assets loaded by resource path through the world's
// AudioSystem, {"length": 2.5} (seconds, a number >= 0; other members are
// ignored so a front end may add its own, such as a file name), or made in
// code with AudioClip::Create. A clip is immutable and shared.
//
// As a component field (FieldList) a clip reads as its resource path (its
// name when made in code) and is written by resource path; null is no clip.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/reflect.h"

namespace engine {

class World;

struct AudioClip {
    std::string name;  // last segment of the resource path, or the name given in code
    std::string path;  // resource path; empty for a clip made in code
    float length = 0;  // seconds

    // A clip made in code; a negative or non-finite length counts as 0.
    static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// The world's clip at that resource path (AudioSystem::LoadClip).
AudioClipRef LoadAudioClip(World& world, std::string_view path);

template <>
struct FieldCodec<AudioClipRef> {
    static const char* Kind() { return "audio clip"; }
    static Json ToJson(const AudioClipRef& clip) {
        if (!clip) return nullptr;
        return clip->path.empty() ? clip->name : clip->path;
    }
    static bool FromJson(AudioClipRef& f, const Json& v, World& w, std::string& err) {
        if (v.is_null()) return f.reset(), true;
        if (!v.is_string()) return err = "expected a clip resource path or null", false;
        AudioClipRef clip = LoadAudioClip(w, v.get<std::string>());
        if (!clip) return err = "no audio clip \"" + v.get<std::string>() + "\"", false;
        f = std::move(clip);
        return true;
    }
};

}  // namespace engine
