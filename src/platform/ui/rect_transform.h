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
// The layout pass and the queries only touch elements whose layout is out of
// date: an element is marked when its local position is written from outside,
// when it takes over such a write (the next pass derives it again), when it or
// an element above it is reparented, and when it is created. Changes of the
// layout properties relay out the element and its subtree at once, as before,
// so an element that is not marked would derive exactly what it holds. Marks
// are noted up the chain of RectTransform parents, so the pass descends only
// into subtrees that hold one.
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
    RectTransform() : Transform(RectTag{}) {}
    // A copy is out of date until laid out in its new place.
    RectTransform(const RectTransform& other);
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
    // Brings the local positions of this element and everything below up to
    // date (visiting only the marked subtrees).
    void SyncLayoutSubtree();
    // True when the element's local position may be out of date.
    bool layoutDirty() const { return layoutDirty_; }

protected:
    void OnLocalPositionWritten() override { MarkLayoutDirty(); }
    void OnParentChanged() override;

private:
    friend class Canvas;
    void MarkLayoutDirty();
    // Sets every layout property at once and relays out the subtree once.
    void Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    Vec2 AnchorReference() const;
    // Takes over a local position written from outside (Transform setters,
    // reparenting with the world pose kept) as the new anchored position.
    void Adopt();
    // Derives the local position from the anchored position.
    void Write();
    // Adopt, or else Write.
    void ApplyLayoutNow();
    // ApplyLayoutNow if the element is marked (otherwise it would change nothing).
    void ApplyLayout() {
        if (layoutDirty_) ApplyLayoutNow();
    }
    // After a change of this element's rectangle: every element below derives afresh.
    void ApplyToChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec3 writtenLocal_{};            // the local position this element last derived
    bool layoutDirty_ = true;        // ApplyLayoutNow may change something
    bool childLayoutDirty_ = false;  // some element below (through RectTransforms) is marked
};

// The element's RectTransform, or null for an object with a plain Transform.
inline RectTransform* AsRect(Transform& t) {
    return t.isRect() ? static_cast<RectTransform*>(&t) : nullptr;
}
RectTransform* AsRect(GameObject& object);

}  // namespace engine
