#pragma once
// The commands that open a window: `duopack play` and `duopack shot`. This
// header is all the rest of the program sees of the window; GLFW, OpenGL and
// Dear ImGui stay inside src/app/play/window/ and src/platform/render/gl/.

#include <iosfwd>

#include "app/play/play_options.h"

namespace app::play {

// Opens the window and plays until it is closed; 0 on a clean end.
int RunPlay(const WindowPlayOptions& options, std::ostream& err);

// Renders one frame offscreen to a PNG; 0 on success.
int RunShot(const ShotOptions& options, std::ostream& err);

}  // namespace app::play
