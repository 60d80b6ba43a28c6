/*
 * Places interface elements on the screen by reading their world positions as pixels. The screen
 * queries first ask IsOnScreen and give an empty result when no screen-space canvas holds the
 * element. Point tests go the other way: the pixel is taken into the element's local units and
 * compared there with its own rectangle.
 */
#include "platform/ui/screen_space.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
// Starts from the first point, not from zero, so a box away from the origin is not stretched to
// include it.
Rect BoundsOf(const std::array<Vec3, 4>& pts) {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec3& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool IsOnScreen(RectTransform& element) {
    Canvas* c = element.canvas();
    return c && c->isScreenSpace();
}

Rect ScreenRect(RectTransform& element) {
    if (!IsOnScreen(element)) return {};
    return BoundsOf(element.worldCorners());
}

Vec2 ScreenPosition(RectTransform& element) {
    if (!IsOnScreen(element)) return {};
    element.SyncLayoutChain();
    Vec3 p = element.position();
    return {p.x, p.y};
}

Vec2 ScreenCenter(GameObject& object) {
    RectTransform* rt = AsRect(object);
    if (!rt || !IsOnScreen(*rt)) return {};
    auto c = rt->worldCorners();
    // The diagonals of the (possibly rotated) rectangle meet at its centre.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

std::optional<Vec2> ScreenPointToLocalPoint(RectTransform& element, Vec2 screenPoint) {
    if (!IsOnScreen(element)) return std::nullopt;
    element.SyncLayoutChain();
    Vec3 s = element.lossyScale();
    // An axis scaled to zero cannot be inverted, so such an element maps no point.
    if (s.x == 0 || s.y == 0) return std::nullopt;
    // The element's own z keeps the point at its depth. With the pivot at pixel (100, 50), scale 2
    // and no rotation, pixel (140, 50) becomes local (20, 0).
    Vec3 local = element.InverseTransformPoint({screenPoint.x, screenPoint.y, element.position().z});
    return Vec2{local.x, local.y};
}

bool ContainsScreenPoint(RectTransform& element, Vec2 screenPoint) {
    auto local = ScreenPointToLocalPoint(element, screenPoint);
    return local && element.rect().Contains(*local);
}

Rect RelativeBounds(Transform& root, RectTransform& element) {
    auto corners = element.worldCorners();
    for (Vec3& c : corners) c = root.InverseTransformPoint(c);
    return BoundsOf(corners);
}

}  // namespace engine
