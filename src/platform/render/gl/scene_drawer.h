#pragma once
// Draws the 3D world as a camera sees it, with OpenGL 3.3: every active,
// enabled Renderer as a lit shape in its first material's colour. The shape
// is the object's collider (box, sphere, capsule as a stretched sphere, or the
// collider's own triangles), or a unit cube scaled by the object's scale when
// it has none. An object with a solid collider but no renderer is drawn too,
// as its collider, in a steady colour picked by its name (triggers are not
// bodies and are left out, except on a navigation agent: the customers walk
// the floor with a trigger capsule). The object that carries the camera is not drawn.
// One fixed light: the first active directional Light (its colour and
// intensity), over the scene's ambient colour. A box whose renderer's
// material has a main texture with pixels (a picture, see Resources) shows
// that picture on each face, upright and unmirrored seen from outside
// (the guessing game's tiles); every other shape is its plain colour.
//
// Shapes of one kind are drawn in one instanced call, so a frame costs a few
// draw calls whatever the number of objects; what lies outside the view is
// left out, opaque shapes go near to far and closed shapes lose their back
// faces, all to spare a software rasteriser pixels. The lists of drawn
// components are kept between frames while the world's set of components
// stays the same. Needs a current GL context for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class World;
class Camera;
class Renderer;
}  // namespace engine

namespace engine::gl {

class TextureCache;

class SceneDrawer {
public:
    // Pictures come from `textures`; without one every shape is its colour.
    explicit SceneDrawer(TextureCache* textures = nullptr);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Clears the bound framebuffer's `width` x `height` pixels and draws the
    // world through `camera` (the main camera when null; only the clear when
    // there is none).
    void Draw(World& world, int width, int height, Camera* camera = nullptr);

    // Objects drawn by the last Draw, and those left out as outside the view.
    int drawnObjects() const { return drawn_; }
    int culledObjects() const { return culled_; }

    // The camera Draw uses by default: the main camera, else the first active
    // and enabled one.
    static Camera* ViewCamera(World& world);

private:
    unsigned PictureOf(World& world, const Renderer& renderer);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawn_ = 0;
    int culled_ = 0;
};

}  // namespace engine::gl
