/*
 * Places rectangles relative to their parents and keeps the transform's local position in step
 * with the anchored position. Write() derives the local position and remembers it in
 * writtenLocal_; a later difference means that other code moved the element, and Adopt() turns
 * that move into an anchored position. Setters adopt first, then change their value and update
 * what depends on it, at once down the subtree where needed. Other changes set dirty flags, which
 * the Sync methods work off from the top down.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_fields.h"

namespace engine {

namespace {
Vec2 Xy(Vec3 v) {
    return {v.x, v.y};
}
float& At(Vec2& v, RectAxis a) {
    return a == RectAxis::Horizontal ? v.x : v.y;
}
}  // namespace

RectTransform* AsRect(GameObject& object) {
    return AsRect(object.transform());
}

// writtenLocal_ goes along with anchoredPosition_ because the stored anchored position counts only
// while the local position equals writtenLocal_.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      writtenLocal_(other.writtenLocal_) {}

void RectTransform::Fields(FieldList& f) {
    Transform::Fields(f);
    AddAccessor(f, "anchorMin", *this, &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    AddAccessor(f, "anchorMax", *this, &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    AddAccessor(f, "pivot", *this, &RectTransform::pivot, &RectTransform::SetPivot);
    AddAccessor(f, "anchoredPosition", *this, &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition);
    AddAccessor(f, "sizeDelta", *this, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

RectTransform* RectTransform::parentRect() const {
    // A direct parent with a plain Transform also gives null, so the chain of rectangles ends
    // there.
    return parent() ? AsRect(*parent()) : nullptr;
}

void RectTransform::MarkLayoutDirty() {
    layoutDirty_ = true;
    // Ancestors already noted have their own ancestors noted too.
    for (RectTransform* p = parentRect(); p && !p->childLayoutDirty_; p = p->parentRect())
        p->childLayoutDirty_ = true;
}

void RectTransform::OnParentChanged() {
    // The anchor reference of this element, and the rectangles below it, now
    // come from another parent.
    MarkLayoutDirty();
    // Both flags are set directly for the elements below, as MarkLayoutDirty has already noted the
    // chain above this one.
    std::vector<RectTransform*> stack{this};
    while (!stack.empty()) {
        RectTransform* r = stack.back();
        stack.pop_back();
        for (Transform* c : r->children())
            if (RectTransform* child = AsRect(*c)) {
                child->layoutDirty_ = true;
                r->childLayoutDirty_ = true;
                stack.push_back(child);
            }
    }
}

Canvas* RectTransform::canvas() const {
    return NearestCanvas(gameObject());
}

Rect RectTransform::rect() const {
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        parentSize = {pr.width, pr.height};
    }
    // In a 200 by 100 parent, anchors (0, 0) to (1, 1) with sizeDelta (-20, -10) give 180 by 90.
    // Without a parent rectangle sizeDelta alone is the size.
    Vec2 size = Vec2::Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local units from which anchoredPosition counts. In a 200 by 100 parent
// with a centred pivot, both anchors at (1, 1) give (100, 50); an anchored position of (-10, -10)
// then lands at (90, 40). The pivot matters here only while the anchors differ.
Vec2 RectTransform::AnchorReference() const {
    Rect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return lo + Vec2::Scale(hi - lo, pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = localPosition();
    return lp == writtenLocal_ ? anchoredPosition_ : Xy(lp) - AnchorReference();
}

void RectTransform::Adopt() {
    Vec3 lp = localPosition();
    if (lp == writtenLocal_) return;
    anchoredPosition_ = Xy(lp) - AnchorReference();
    writtenLocal_ = lp;
    // The next layout derives the position from the adopted anchored position.
    MarkLayoutDirty();
}

void RectTransform::Write() {
    Vec2 p = AnchorReference() + anchoredPosition_;
    // The layout decides x and y; z stays as it was set.
    Vec3 lp{p.x, p.y, localPosition().z};
    SetDerivedLocalPosition(lp);
    writtenLocal_ = lp;
    // Deriving again would give the same until something marks the element.
    layoutDirty_ = false;
}

void RectTransform::ApplyLayoutNow() {
    // A position written from outside is kept as written, not re-derived, so
    // that reading it back gives exactly what was set.
    if (localPosition() != writtenLocal_)
        Adopt();
    else
        Write();
}

void RectTransform::ApplyToChildren() {
    for (Transform* c : children())
        if (RectTransform* r = AsRect(*c)) {
            r->ApplyLayoutNow();
            r->ApplyToChildren();
        }
}

void RectTransform::SyncLayoutChain() {
    // Parents come first, since an element's position is derived from its parent's rectangle, and
    // a canvas at the root is refreshed before them.
    if (RectTransform* p = parentRect())
        p->SyncLayoutChain();
    else if (!parent())
        if (Canvas* c = gameObject().GetComponentOfKind<Canvas>(component_kind::kCanvas)) c->Refresh();
    ApplyLayout();
}

void RectTransform::SyncLayoutSubtree() {
    ApplyLayout();
    if (!childLayoutDirty_) return;
    // Cleared first: an element below that takes over a written position
    // marks itself again, and the chain above it with it.
    childLayoutDirty_ = false;
    for (Transform* c : children())
        if (RectTransform* r = AsRect(*c)) r->SyncLayoutSubtree();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Adopting has to come before the change: it converts an outside move with the old anchors,
    // which the new value would falsify.
    Adopt();
    anchorMin_ = v;
    Write();
    ApplyToChildren();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Adopt();
    anchorMax_ = v;
    Write();
    ApplyToChildren();
}

void RectTransform::SetPivot(Vec2 v) {
    Adopt();
    pivot_ = v;
    Write();
    ApplyToChildren();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Adopt();
    anchoredPosition_ = v;
    // Children need no update, as their positions are relative to this element and its size has
    // not changed.
    Write();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Adopt();
    sizeDelta_ = v;
    // No Write here: the element's own anchor reference does not depend on its size, but those of
    // its children do.
    ApplyToChildren();
}

// Skips Adopt because all five values are replaced, so an x or y written from outside is
// deliberately overwritten.
void RectTransform::Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Write();
    ApplyToChildren();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Adopt();
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Keeps the opposite corner in place. With width delta 100, pivot 0.5 and position 10 the
    // offsets are -40 and 60; setting the minimum to -30 gives width delta 90 and position 15, and
    // the maximum is still 60.
    anchoredPosition_ += Vec2::Scale(d, Vec2{1, 1} - pivot_);
    Write();
    ApplyToChildren();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Adopt();
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2::Scale(d, pivot_);
    Write();
    ApplyToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        parentSize = {pr.width, pr.height};
    }
    Vec2 span = anchorMax_ - anchorMin_;
    Vec2 sd = sizeDelta_;
    // Solves the formula in rect() for sizeDelta: a width of 160 in a parent 200 wide, with
    // anchors spanning half of it, needs 160 - 100 = 60.
    At(sd, axis) = size - At(parentSize, axis) * At(span, axis);
    SetSizeDelta(sd);
}

std::array<Vec3, 4> RectTransform::worldCorners() {
    // Pending layout is applied first, or the corners would come from outdated positions.
    SyncLayoutChain();
    Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

}  // namespace engine
