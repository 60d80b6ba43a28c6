/*
 * Moves a content rectangle under a viewport, either by finger or to a given fraction of the
 * hidden length. Both ways end in MoveContent, which shifts the content's anchored position and
 * then tells the listeners. Edges are compared in the viewport's local space, which GetBounds
 * prepares. A drag must start with OnBeginDrag, since OnDrag does nothing until a start point is
 * stored; each step is then worked out from that point and the movement already made.
 */
#include "platform/ui/scroll_rect.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"

namespace engine {

namespace {
// Same order as the ScrollMovement enumerators; a new enumerator needs its name at the matching
// place.
constexpr std::array<std::string_view, 2> kMovementNames{"Unrestricted", "Clamped"};

// How far [lo, hi] must move so that it covers [viewLo, viewHi] again.
float CoverOffset(float lo, float hi, float viewLo, float viewHi) {
    // Expects a content range at least as long as the view, as GetBounds delivers, so at most one
    // edge can be inside it. View 0 to 100 with content 10 to 210 gives -10.
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0;
}
}  // namespace

std::span<const std::string_view> EnumNames(ScrollMovement) {
    return kMovementNames;
}

// The drag state is left at its defaults, so a copy made during a drag is not itself being
// dragged.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      BeginDragHandler(other),
      DragHandler(other),
      EndDragHandler(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      onValueChanged_(other.onValueChanged_) {
    onValueChanged_.RemoveAllListeners();
}

void ScrollRect::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("content", content_);
    f.Add("viewport", viewport_);
    f.Add("horizontal", horizontal_);
    f.Add("vertical", vertical_);
    f.Add("movementType", movementType_);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return AsRect(transform());
}

bool ScrollRect::GetBounds(Bounds& b) {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return false;
    Rect vr = view->rect();
    Rect cr = RelativeBounds(*view, *content);
    b.viewMin = vr.Min(), b.viewMax = vr.Max();
    b.contentMin = cr.Min(), b.contentMax = cr.Max();
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis ? b.contentMin.y : b.contentMin.x;
        float& hi = axis ? b.contentMax.y : b.contentMax.x;
        float viewSize = axis ? vr.height : vr.width;
        // Without the widening, short content could never cover the view and clamping would have
        // no resting place. View 100 wide, content 60 wide, pivot 0.25: the excess is 40, so the
        // low edge goes down 10 and the high edge up 30.
        float excess = viewSize - (hi - lo);
        if (excess > 0) {
            float p = axis ? pivot.y : pivot.x;
            lo -= excess * p;
            hi += excess * (1 - p);
        }
    }
    return true;
}

Vec2 ScrollRect::normalizedPosition() {
    Bounds b;
    if (!GetBounds(b)) return {};
    auto axis = [](float cLo, float cHi, float vLo, float vHi) {
        float hidden = (cHi - cLo) - (vHi - vLo);
        // Nothing is hidden, so there is no length to divide by; only the side on which the low
        // edge lies decides between 0 and 1.
        if (hidden <= 0) return vLo > cLo ? 1.0f : 0.0f;
        return (vLo - cLo) / hidden;
    };
    return {axis(b.contentMin.x, b.contentMax.x, b.viewMin.x, b.viewMax.x),
            axis(b.contentMin.y, b.contentMax.y, b.viewMin.y, b.viewMax.y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Bounds b;
    if (!GetBounds(b)) return;
    // The inverse of normalizedPosition. View 0 to 100, content 0 to 300, t 0.25: 200 is hidden,
    // the low edge belongs at -50, so the content moves by -50.
    auto target = [](float t, float cLo, float cHi, float vLo, float vHi) {
        float hidden = (cHi - cLo) - (vHi - vLo);
        return (vLo - t * hidden) - cLo;  // how far the content's low edge moves
    };
    Vec2 d{target(p.x, b.contentMin.x, b.contentMax.x, b.viewMin.x, b.viewMax.x),
           target(p.y, b.contentMin.y, b.contentMax.y, b.viewMin.y, b.viewMax.y)};
    MoveContent(d, false);  // an explicit position is taken as given, on both axes
}

Vec2 ScrollRect::MoveContent(Vec2 delta, bool byDrag) {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    if (!content || !view) return {};
    if (byDrag && !horizontal_) delta.x = 0;
    if (byDrag && !vertical_) delta.y = 0;
    if (byDrag && movementType_ == ScrollMovement::Clamped) {
        Bounds b;
        if (!GetBounds(b)) return {};
        // Tests the place the content would reach, not where it is. View 0 to 100, content -20 to
        // 180, delta 50: the low edge would land at 30, so 30 is taken off and the content moves
        // 20.
        delta.x += CoverOffset(b.contentMin.x + delta.x, b.contentMax.x + delta.x, b.viewMin.x, b.viewMax.x);
        delta.y += CoverOffset(b.contentMin.y + delta.y, b.contentMax.y + delta.y, b.viewMin.y, b.viewMax.y);
        // The correction can be nonzero on a disabled axis when the content already stands inside
        // the view's edge there, so those axes are cleared again.
        if (!horizontal_) delta.x = 0;
        if (!vertical_) delta.y = 0;
    }
    // A drag held at an edge stops here, so listeners are not called without a movement.
    if (delta == Vec2{}) return {};
    // The delta is in viewport units; the content moves in its parent's.
    Vec3 a = view->TransformPoint({0, 0, 0});
    // Converting two points and subtracting them cancels the positions of both spaces and leaves
    // only their scale and rotation.
    Vec3 b = view->TransformPoint({delta.x, delta.y, 0});
    Vec2 d = delta;
    if (Transform* parent = content->parent()) {
        Vec3 pa = parent->InverseTransformPoint(a), pb = parent->InverseTransformPoint(b);
        d = {pb.x - pa.x, pb.y - pa.y};
    }
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    onValueChanged_.Invoke(normalizedPosition());
    return delta;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    // From where the finger went down, so that the content stays under the
    // finger instead of lagging by the drag threshold.
    RectTransform* view = viewport();
    auto local = view ? ScreenPointToLocalPoint(*view, e.pressPosition) : std::nullopt;
    if (!local) return;
    dragging_ = true;
    pointerStartLocal_ = *local;
    dragMoved_ = {};
}

// Asks only for the part of the finger's travel not yet made. If the finger went 50 but the
// content stopped at 30, coming back to 40 still asks for 10 and is held; at 20 it asks for -10
// and the content moves again.
void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_) return;
    RectTransform* view = viewport();
    auto local = view ? ScreenPointToLocalPoint(*view, e.position) : std::nullopt;
    if (!local) return;
    // The content follows the finger from where the drag began; held at an
    // edge, it waits there until the finger comes back.
    dragMoved_ += MoveContent(*local - pointerStartLocal_ - dragMoved_, true);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

}  // namespace engine
