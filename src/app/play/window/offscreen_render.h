#pragma once
// One frame of a world drawn into an offscreen target and read back: what
// `duopack shot`, the window tests and the drawing benchmark look at. Needs
// the GL and ImGui contexts of a GlWindow.

#include "platform/render/gl/frame_capture.h"
#include "platform/render/gl/offscreen_target.h"
#include "platform/render/gl/world_frame.h"

namespace engine {
class World;
}

namespace app::play {

// Draws the world's frame as it is now into `target` (whose size should be
// the world's screen size).
void DrawOffscreen(engine::World& world, engine::gl::WorldFrame& frame, engine::gl::OffscreenTarget& target);
// DrawOffscreen, then the pixels.
engine::gl::Picture RenderPicture(engine::World& world, engine::gl::WorldFrame& frame,
                                  engine::gl::OffscreenTarget& target);

}  // namespace app::play
