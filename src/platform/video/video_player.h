#pragma once
// VideoPlayer: plays short video clips into an interface image (the target). Clips are named by resource
// path and described by a data asset {"kind": "video", "seconds": 6, "width": 320, "height": 180}.
// Headless, nothing is decoded: the player keeps the clip, whether it plays and the position, which runs
// with game time on every frame while it plays and wraps at the clip's length while it loops (it stops at the
// end otherwise). A clip that cannot be loaded is reported once in the log and does not play.
//
// The target image shows the clip: its sprite is set to the clip's path while a clip is set, so what the
// box shows can be read from the image like any picture.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class Image;

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)
public:
    void Fields(FieldList& f) override;

    const std::string& clip() const { return clip_; }
    // Sets the clip (stopping the one that plays) and shows it on the target.
    void SetClip(std::string path);
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // The clip's length from its asset; 0 when it has none.
    double length() const { return length_; }

    Ref<Image> targetImage;
    bool isLooping = true;

    void Update() override;

private:
    std::string clip_;
    bool playing_ = false;
    double time_ = 0;
    double length_ = 0;
};

}  // namespace engine
