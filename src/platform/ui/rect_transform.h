#pragma once
// The transform of an interface element: a rectangle placed inside its
// parent's rectangle by anchors, a pivot, an anchored position and a size
// delta, in the conventional toolkit's terms.
//
//   anchorMin, anchorMax  fractions (0..1) of the parent rectangle; equal
//                         anchors pin a point, different ones stretch
//   pivot                 fraction of this rectangle that is its origin
//   anchoredPosition      offset of the pivot from the anchor reference point
//                         (the anchors' box blended by the pivot), in the
//                         parent's local units
//   sizeDelta             size minus the anchors' span of the parent size
//
// The element's local position (Transform::localPosition) is derived: x and y
// are the anchor reference point plus the anchored position, z is left alone.
// It is rewritten when a layout property changes (and the children's when the
// size or pivot changes), when a query below needs it, and once per frame by
// the interface's layout pass; so Transform::position() of an element follows
// its anchors. Writing localPosition (or position) directly is allowed: the
// anchored position then follows the written value, as in the conventional
// toolkit. Reparenting keeps the anchored position unless the world position
// was kept, in which case the anchored position is recomputed.
//
// A parent that is not a RectTransform counts as an empty rectangle at its
// origin. Units are the parent's local units; on a screen-space canvas one
// unit is one reference pixel (see Canvas).

#include <array>

#include "platform/core/transform.h"
#include "platform/math/vec.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    void Fields(FieldList& f) override;
    void Awake() override { ApplyLayout(); }

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // Corner offsets from the anchors: lower-left and upper-right.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    // This rectangle in its own local units, relative to the pivot.
    Rect rect() const;
    // Sets the size along one axis keeping the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    // On a screen-space canvas world x and y are screen pixels.
    std::array<Vec3, 4> worldCorners();

    // The RectTransform parent, or null.
    RectTransform* parentRect() const;
    // The nearest Canvas at or above this element (null if none).
    Canvas* canvas() const;

    // Brings this element's and its ancestors' local positions up to date.
    void SyncLayoutChain();
    // Re-derives the local positions of this element and everything below.
    void SyncLayoutSubtree();

private:
    friend class Canvas;
    // Sets every layout property at once and relays out the subtree once.
    void Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    Vec2 AnchorReference() const;
    // Takes over a local position written from outside (Transform setters,
    // reparenting with the world pose kept) as the new anchored position.
    void Adopt();
    // Derives the local position from the anchored position.
    void Write();
    // Adopt, or else Write.
    void ApplyLayout();
    void ApplyToChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec3 writtenLocal_{};  // the local position this element last derived
};

// The element's RectTransform, or null for an object with a plain Transform.
RectTransform* AsRect(GameObject& object);

}  // namespace engine
