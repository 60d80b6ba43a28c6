/*
 * Keeps the geometry of an interface element and rebuilds it on demand, when mesh() finds the
 * dirty mark set or the rectangle different from the one last used.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fields.h"

namespace engine {

void Graphic::Fields(FieldList& f) {
    Component::Fields(f);
    AddAccessor(f, "color", *this, &Graphic::color, &Graphic::SetColor);
    f.Add("raycastTarget", raycastTarget_);
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    meshDirty_ = true;
}

RectTransform* Graphic::rectTransform() const {
    return AsRect(transform());
}

Canvas* Graphic::canvas() const {
    return NearestCanvas(gameObject());
}

const UiMesh& Graphic::mesh() {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    if (meshDirty_ || !(r == meshRect_)) {
        // Cleared before the call, so an OnPopulateMesh that marks the graphic dirty causes
        // another rebuild next time.
        meshDirty_ = false;
        meshRect_ = r;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UiMesh& m) {
    Rect r = meshRect_;
    // A 100 by 40 rectangle with a centred pivot gives (-50, -20), (-50, 20), (50, 20) and (50,
    // -20).
    m.AddVertex({r.x, r.y}, color_);
    m.AddVertex({r.x, r.y + r.height}, color_);
    m.AddVertex({r.x + r.width, r.y + r.height}, color_);
    m.AddVertex({r.x + r.width, r.y}, color_);
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(2, 3, 0);
}

}  // namespace engine
