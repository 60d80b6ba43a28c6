/*
 * Hands each stage of a frame to the glyph atlas, interface drawer or scene drawer.
 */
#include "platform/render/gl/world_frame.h"

namespace engine::gl {

// Members initialise in declaration order: the atlas and textures must stay declared before the
// drawers that take them.
WorldFrame::WorldFrame(std::string fontPath) : atlas_(std::move(fontPath)), scene_(&textures_), interface_(atlas_, textures_) {}

void WorldFrame::PrepareFonts(World& world) {
    atlas_.NoteScene(world);
    atlas_.Rebuild();
}

void WorldFrame::DrawInterface(World& world, ImDrawList& list, Vec2 target) {
    interface_.Draw(world, list, target);
}

void WorldFrame::DrawScene(World& world, int framebufferWidth, int framebufferHeight) {
    scene_.Draw(world, framebufferWidth, framebufferHeight);
}

}  // namespace engine::gl
