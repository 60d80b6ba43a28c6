#pragma once
// A scroll view: dragging inside it moves `content` within `viewport` (this
// object's rectangle if no viewport is set), along the enabled axes.
//
// normalizedPosition is (0, 0) with the content's lower-left corner at the
// viewport's lower-left and (1, 1) with its upper-right at the viewport's
// upper-right; content smaller than the viewport along an axis reads 0
// there. With movementType Clamped (the default) a drag cannot pull the
// content's edges inside the viewport; Unrestricted lets it go anywhere.
// There is no inertia and no elastic return: a headless run stops where the
// finger stops.
//
// Disabling the component stops it from taking drags (the drag then goes to
// a handler further up, if any). onValueChanged(normalizedPosition) fires
// whenever a drag or SetNormalizedPosition moved the content.

#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };
std::span<const std::string_view> EnumNames(ScrollMovement);

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    ScrollRect() = default;
    // A copy keeps the persistent wiring, not the runtime listeners.
    ScrollRect(const ScrollRect& other);
    void Fields(FieldList& f) override;
    void OnDisable() override { dragging_ = false; }

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovement movementType() const { return movementType_; }
    void SetMovementType(ScrollMovement m) { movementType_ = m; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    Event<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    struct Bounds {
        Vec2 viewMin, viewMax, contentMin, contentMax;
    };
    // Viewport and content rectangles in the viewport's local space; content
    // smaller than the viewport is widened to it around its pivot.
    bool GetBounds(Bounds& out);
    // Moves the content by `delta` (viewport units); a drag moves only along
    // the enabled axes and is clamped if Clamped. Returns the movement made.
    Vec2 MoveContent(Vec2 delta, bool byDrag);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movementType_ = ScrollMovement::Clamped;
    Event<Vec2> onValueChanged_;

    bool dragging_ = false;
    Vec2 pointerStartLocal_;  // where the drag began, viewport units
    Vec2 dragMoved_;          // content movement made by this drag so far
};

}  // namespace engine
