// Geometry of graphics: rebuilt when marked dirty or when the rectangle
// changes, never otherwise.

#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace engine {
namespace {

// A frame around a hole, in the manner of a tutorial overlay.
class Frame : public Graphic {
    ENGINE_COMPONENT(Frame)
public:
    // A plain field: writing to it does not mark the geometry dirty, so the caller has to call
    // SetVerticesDirty for a new hole to show.
    Rect hole{};
    int builds = 0;

protected:
    // Vertex 0 carries the rectangle's corner and the colour, vertex 1 the hole's corner, so a
    // test can read from the mesh which state it was built from. The fixed indices rely on the
    // mesh being empty at each build.
    void OnPopulateMesh(UiMesh& m) override {
        ++builds;
        Rect r = meshRect();
        m.AddVertex({r.x, r.y}, color());
        m.AddVertex({hole.x, hole.y}, Color::Black());
        m.AddTriangle(0, 1, 0);
    }
};

class UiGraphic : public test::UiWorld {};

TEST_F(UiGraphic, DefaultMeshIsAQuadOverTheRectangle) {
    Image& img = Box("img", {0, 0, 200, 100}).AddComponent<Image>();
    // Vertex positions are relative to the pivot, so with a centred pivot the 200 by 100 box runs
    // from (-100, -50) to (100, 50).
    AsRect(img.gameObject())->SetPivot({0.5f, 0.5f});
    const UiMesh& m = img.mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].position, (Vec2{-100, -50}));
    EXPECT_EQ(m.vertices[2].position, (Vec2{100, 50}));
    EXPECT_EQ(m.indices.size(), 6u);
}

TEST_F(UiGraphic, MeshIsRebuiltOnlyWhenDirtyOrResized) {
    Frame& f = Box("guide", {0, 0, 1080, 1920}).AddComponent<Frame>();
    f.mesh();
    f.mesh();
    EXPECT_EQ(f.builds, 1);
    f.hole = {10, 20, 30, 40};
    EXPECT_EQ(f.mesh().vertices[1].position, (Vec2{0, 0})) << "not marked dirty: the old geometry";
    f.SetVerticesDirty();
    EXPECT_EQ(f.mesh().vertices[1].position, (Vec2{10, 20}));
    f.SetColor(Color::Red());
    EXPECT_EQ(f.mesh().vertices[0].color, Color::Red());
    AsRect(f.gameObject())->SetSizeDelta({540, 960});
    f.mesh();
    // The four builds are the first use, the dirty mark, the colour change and the resize.
    // Repeated reads and the bare change of hole added none.
    EXPECT_EQ(f.builds, 4);
}

}  // namespace
}  // namespace engine
