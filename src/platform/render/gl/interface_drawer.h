#pragma once
// Draws the screen-space interface into a Dear ImGui draw list: canvases in
// the event system's order (the same order hit testing searches, reversed),
// each subtree parents first; graphics as their own geometry (an image whose
// sprite has pixels shows them across its rectangle, tinted by its colour;
// other images are rectangles in their colour, filled or sliced as their
// mesh says; opaque ones are drawn without blending), labels
// with the glyph atlas's face at their size, aligned and wrapped in their
// rectangle; masks clip what is below them; canvas groups' opacity multiplies
// every colour below them.
//
// Labels in the 3D scene are drawn first, under the screen's interface: the
// world-space canvases (the till's screen) through the view camera, and the
// world texts (price tags) facing the viewer at their projected size, up to
// 12 m away. They are not hidden behind 3D objects.
//
// Coordinates: the world's screen (pixels, origin bottom-left) is mapped onto
// the draw list's `target` rectangle (origin top-left).

#include <cstddef>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/gl/component_list_cache.h"

struct ImDrawList;

namespace engine {
class World;
class Canvas;
class GameObject;
class Text;
class WorldText;
}  // namespace engine

namespace engine::gl {

class GlyphAtlas;
class TextureCache;

class InterfaceDrawer {
public:
    InterfaceDrawer(GlyphAtlas& atlas, TextureCache& textures) : atlas_(atlas), textures_(textures) {}

    void Draw(World& world, ImDrawList& list, Vec2 target);

    // Elements drawn by the last Draw (graphics and labels).
    int drawnElements() const { return drawn_; }

private:
    struct Frame;
    void Visit(GameObject& go, Frame& f, bool canvasRoot);
    void DrawLabel(Text& text, Frame& f, float alpha);
    void DrawWorldText(WorldText& label, Frame& f);
    // Makes the commands that follow draw with `texture`, blended or not.
    static void Use(Frame& f, void* texture, bool blending);

    struct Line {
        size_t begin, end;
        float width;
    };

    GlyphAtlas& atlas_;
    TextureCache& textures_;
    int drawn_ = 0;
    // Kept between frames, so that a frame allocates nothing once the interface is steady.
    ComponentListCache<Canvas> canvases_;
    ComponentListCache<WorldText> worldTexts_;
    std::vector<Canvas*> order_;
    std::vector<Line> lines_;
};

}  // namespace engine::gl
