#pragma once
// Base of every visible interface element (images, texts, custom shapes): a
// colour, whether it takes part in hit testing, and the geometry it would
// draw.
//
// Hit testing (see EventSystem) considers a graphic when it is active and
// enabled, `raycastTarget` is set, its rectangle contains the point, and its
// own and its ancestors' raycast filters accept the point. The graphic's own
// filter is IsRaycastLocationValid, true everywhere by default.
//
// Geometry: OnPopulateMesh fills the vertices and triangles in the element's
// local units (relative to its pivot); mesh() rebuilds them when the graphic
// was marked dirty (SetVerticesDirty, colour changes) or its rectangle
// changed. The default is one quad over the rectangle in the graphic's colour.
// A headless run never draws, but custom graphics (the tutorial overlay) are
// tested on this geometry.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/raycast_filter.h"

namespace engine {

class Canvas;
class RectTransform;

struct UiVertex {
    Vec2 position;  // local units, relative to the pivot
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    void Clear() { vertices.clear(), indices.clear(); }
    void AddVertex(Vec2 position, Color color) { vertices.push_back({position, color}); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

class Graphic : public Component, public RaycastFilter {
public:
    Graphic() { AddKinds(component_kind::kGraphic); }
    void Fields(FieldList& f) override;

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    bool IsRaycastLocationValid(Vec2 /*screenPoint*/) override { return true; }

    // Null if the object was not created with a RectTransform.
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void SetVerticesDirty() { meshDirty_ = true; }
    const UiMesh& mesh();

protected:
    // Fills `mesh` (handed over empty); meshRect() is the rectangle to cover.
    virtual void OnPopulateMesh(UiMesh& mesh);
    const Rect& meshRect() const { return meshRect_; }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    UiMesh mesh_;
    Rect meshRect_{};
    bool meshDirty_ = true;
};

}  // namespace engine
