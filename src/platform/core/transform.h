#pragma once
// Position, rotation and scale of a game object, and its place in the
// hierarchy. Every game object has exactly one Transform, its first
// component. Local values are stored; world values are derived through the
// parents on demand, so a child always follows its parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    // A copy has the same local pose but no parent or children.
    Transform(const Transform& other);
    void Fields(FieldList& f) override;

    // Local pose, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World pose.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // Product of the scales up the hierarchy (ignores skew, as is conventional).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns so that forward points at `target`.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the
    // local pose is. A parent in another scene moves the object to that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by "a/b/c" path; null if none.
    Transform* Find(std::string_view path) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Change tracking, so that whoever mirrors poses (the physics world) can
    // skip what did not move. Every change of this transform's local pose or
    // of its parent takes a fresh value of the world's transform clock (see
    // World::transformClock); a world pose can only have changed after
    // `stamp` if this transform or one above it changed after it.
    uint64_t changeStamp() const { return changeStamp_; }
    bool ChangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changeStamp_ > stamp) return true;
        return false;
    }

    // Marks this transform and every one above it as mirrored by another
    // system (the physics world mirrors its proxies' owners). A changed
    // mirrored transform joins the world's list of them
    // (World::TakeMirroredChanges), so the mirror visits only what moved, and
    // what it mirrors below. The mark stays, and moves with the transform to
    // new parents.
    void MarkMirrored();
    bool mirrored() const { return mirrored_; }

    // True for a RectTransform (tested without a dynamic_cast on hot paths).
    bool isRect() const { return isRect_; }

protected:
    struct RectTag {};
    explicit Transform(RectTag) : isRect_(true) {}
    // A local position the transform derives itself (a RectTransform's
    // layout): recorded as a change, but not reported as written from outside.
    void SetDerivedLocalPosition(Vec3 p);
    // The local position was written from outside (a setter, the world pose,
    // reparenting with the world pose kept, a field write).
    virtual void OnLocalPositionWritten() {}
    // The parent changed, or the object was just attached to one.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Records a change of the local pose or the parent.
    void Stamp();
    void LocalPositionWritten() {
        Stamp();
        OnLocalPositionWritten();
    }
    void ParentChanged();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    // The world pose as last derived through the parents, with the world's
    // transform clock at that moment (0: none). It stands while nothing at or
    // above this transform changed after it (ChangedSince), since deriving it
    // again would give the same bits; most reads of a pose (the physics sync,
    // the navigation agents) come between the same two changes.
    mutable Vec3 derivedPosition_;
    mutable Quat derivedRotation_;
    mutable uint64_t derivedPositionAt_ = 0;
    mutable uint64_t derivedRotationAt_ = 0;
    std::vector<Transform*> children_;
    uint64_t changeStamp_ = 0;
    bool isRect_ = false;
    bool mirrored_ = false;
    // In the world's list of changed mirrored transforms until it is taken.
    bool mirrorQueued_ = false;
};

}  // namespace engine
