#pragma once
// What `duopack play` and `duopack shot` start with. Plain options, so that a build without the
// window still parses its command line (and says it has no window).

#include <cstdint>
#include <string>

namespace app::play {

// The scene a play starts in when none is named: the package as the phone
// starts it, from the start-up notice (the driver's start as the app).
inline constexpr const char* kAppStartScene = "health";

struct PlayOptions {
    std::string scene = kAppStartScene;
    // Start as the app (the shell's scenes follow one another as on the phone);
    // false loads `scene` directly.
    bool app = true;
    uint32_t seed = 1;
    // UTC start of the wall clock (ISO 8601); empty for the driver's default.
    std::string clock;
    // "memory" or a preference store file.
    std::string store = "memory";
    // The world's screen in pixels; 0 x 0: a phone's 540 x 960, turned to
    // landscape when the scene's interface is laid out for landscape.
    int width = 0;
    int height = 0;
    // How the desktop host answers rewarded videos: "instant", "manual" or "never".
    std::string video = "instant";

    // A direct load of `name`, otherwise the defaults.
    static PlayOptions Direct(std::string name) {
        PlayOptions o;
        o.scene = std::move(name);
        o.app = false;
        return o;
    }
};

// `duopack play`: the window's own options besides the play's.
struct WindowPlayOptions {
    PlayOptions play;
    // Where the recording goes ("" for none); its closing answers go to "<record>.answers".
    std::string record;
    // Folder for the F12 screenshots.
    std::string shotFolder = ".";
};

// `duopack shot`: one frame drawn offscreen.
struct ShotOptions {
    PlayOptions play;
    // A driver script run after the scene is loaded ("" for none).
    std::string script;
    // Frames stepped after the script, before the picture is taken.
    int frames = 0;
    std::string out;
    // Draws the final frame this many more times and reports the mean cost
    // of drawing it on standard error (0: none).
    int repeat = 0;
};

}  // namespace app::play
