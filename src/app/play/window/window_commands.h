#pragma once
// The commands that open a window: `duopack play` and `duopack shot`. This
// header is all the rest of the program sees of the window; GLFW, OpenGL and
// Dear ImGui stay inside src/app/play/window/ and src/platform/render/gl/.

#include <iosfwd>
#include <string>

#include "app/play/play_options.h"

namespace app::play {

struct WindowPlayOptions {
    PlayOptions play;
    // Where the recording goes ("" for none); its closing answers go to "<record>.answers".
    std::string record;
    // Folder for the F12 screenshots.
    std::string shotFolder = ".";
};

// Opens the window and plays until it is closed; 0 on a clean end.
int RunPlay(const WindowPlayOptions& options, std::ostream& err);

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

// Renders one frame offscreen to a PNG; 0 on success.
int RunShot(const ShotOptions& options, std::ostream& err);

}  // namespace app::play
