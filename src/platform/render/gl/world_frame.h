#pragma once
// One drawn frame of a world: the 3D scene (SceneDrawer) under the interface
// (InterfaceDrawer), with the glyph atlas kept up to date with the texts on
// show. The caller owns the GL context and the Dear ImGui context (with the
// OpenGL3 backend initialised); per frame it calls, in order:
//   PrepareFonts        after the OpenGL3 backend's NewFrame, before
//                       ImGui::NewFrame (may rebake the atlas)
//   DrawInterface       between ImGui::NewFrame and ImGui::Render
//   DrawScene           with the target framebuffer bound, before ImGui's
//                       draw data is rendered over it

#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/gl/interface_drawer.h"
#include "platform/render/gl/scene_drawer.h"
#include "platform/render/gl/texture_cache.h"

struct ImDrawList;

namespace engine {
class World;
}

namespace engine::gl {

class WorldFrame {
public:
    explicit WorldFrame(std::string fontPath);

    void PrepareFonts(World& world);
    // Draws the interface onto `list`, whose area is `target` draw units.
    void DrawInterface(World& world, ImDrawList& list, Vec2 target);
    void DrawScene(World& world, int framebufferWidth, int framebufferHeight);

    GlyphAtlas& atlas() { return atlas_; }
    const SceneDrawer& scene() const { return scene_; }
    const InterfaceDrawer& interface() const { return interface_; }
    const TextureCache& textures() const { return textures_; }

private:
    GlyphAtlas atlas_;
    TextureCache textures_;
    SceneDrawer scene_;
    InterfaceDrawer interface_;
};

}  // namespace engine::gl
