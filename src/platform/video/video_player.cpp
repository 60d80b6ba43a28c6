/*
 * Tracks which clip is set and where it stands, as a clock instead of decoded frames. SetClip
 * resets everything for a new path, Play reads the length from the clip's JSON asset and starts at
 * zero, and Update moves the position on by the frame's delta time. After a change of clip the
 * length stays 0 until a Play succeeds.
 */
#include "platform/video/video_player.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/image.h"

namespace engine {

void VideoPlayer::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("targetImage", targetImage);
    f.Add("isLooping", isLooping);
    f.AddProperty<bool>(
        "isPlaying", [this] { return playing_; }, [this](bool play) { play ? Play() : Stop(); });
    f.AddProperty(
        "clip", "text", [this] { return Json(clip_); },
        [this](const Json& v, std::string& error) {
            if (!v.is_string()) return error = "expected a text", false;
            SetClip(v.get<std::string>());
            return true;
        });
    // A written time is not held to the clip's length; the next Update while playing wraps it or
    // stops.
    f.AddProperty<float>(
        "time", [this] { return float(time_); }, [this](float t) { time_ = t < 0 ? 0 : t; });
}

void VideoPlayer::SetClip(std::string path) {
    // Setting the same path again leaves a running clip undisturbed.
    if (path == clip_) return;
    Stop();
    clip_ = std::move(path);
    length_ = 0;
    // The sprite changes only here, so a target assigned later keeps its own until the next change
    // of clip.
    if (targetImage) targetImage->SetSprite(clip_);
}

void VideoPlayer::Play() {
    if (clip_.empty()) return;
    const nlohmann::json* asset = world().resources().LoadJson(clip_);
    if (!asset || !asset->is_object() || asset->value("kind", "") != "video") {
        world().log().Warningf("VideoPlayer: \"{}\" is not a video clip", clip_);
        return;
    }
    const double seconds = asset->value("seconds", 0.0);
    // A missing, negative or non-finite length becomes 0, which Update treats as a clip without an
    // end.
    length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    playing_ = true;
    time_ = 0;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += world().time().deltaTime;
    if (length_ <= 0 || time_ < length_) return;
    // The remainder keeps the overshoot: with length 6, a position of 6.25 goes on at 0.25.
    if (isLooping)
        time_ = std::fmod(time_, length_);
    else
        Stop();
}

}  // namespace engine
