/*
 * Keeps an object's local pose and its place in the hierarchy, and works out the world pose by
 * walking the parent links. Setters change the local value and end in Stamp or
 * LocalPositionWritten. Stamp draws a number from the world's shared clock, and position() and
 * rotation() use that clock to decide whether a cached result still holds. World-space setters
 * convert into the parent's space first. Reparenting and sibling moves edit the parent's child
 * list or, for an object without a parent, the scene's root list.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace engine {

// Copies the local pose and isRect_ but no parent, children, cached world pose or mirror state, so
// the copy starts outside the hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      isRect_(other.isRect_) {}

namespace {
// A pose field read and written as stored (no normalising), with the write
// recorded as a change of the transform.
template <class T>
void AddPoseField(FieldList& f, std::string_view name, Transform& t, T& field, void (*written)(Transform&)) {
    // The callbacks hold references to the transform and its field, so they must not be called
    // after the transform is gone.
    f.AddProperty(
        name, FieldCodec<T>::Kind(), [&field] { return FieldCodec<T>::ToJson(field); },
        [&t, &field, written](const Json& v, std::string& err) {
            bool ok = FieldCodec<T>::FromJson(field, v, t.world(), err);
            // Runs even when the read failed, so whatever FromJson did to the field is still
            // recorded.
            written(t);
            return ok;
        });
}
}  // namespace

void Transform::Fields(FieldList& f) {
    AddPoseField(f, "localPosition", *this, localPosition_, [](Transform& t) { t.LocalPositionWritten(); });
    AddPoseField(f, "localRotation", *this, localRotation_, [](Transform& t) { t.Stamp(); });
    AddPoseField(f, "localScale", *this, localScale_, [](Transform& t) { t.Stamp(); });
}

void Transform::Stamp() {
    if (GameObject* go = gameObject_) {
        World& w = go->world();
        // Incrementing first makes the stamp newer than any cache taken before: a position cached
        // at clock 7 meets a stamp of 8.
        changeStamp_ = ++w.transformClock_;
        // mirrorQueued_ keeps a transform from entering the list again while it is still queued.
        if (mirrored_ && !mirrorQueued_) {
            mirrorQueued_ = true;
            w.mirroredChanges_.push_back(this);
        }
    }
}

void Transform::MarkMirrored() {
    // The climb may stop at the first marked transform because marking one also marks its
    // ancestors.
    for (Transform* t = this; t && !t->mirrored_; t = t->parent_) t->mirrored_ = true;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    LocalPositionWritten();
}

void Transform::SetDerivedLocalPosition(Vec3 p) {
    localPosition_ = p;
    Stamp();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Stamp();
}

void Transform::SetLocalEulerAngles(Vec3 deg) {
    localRotation_ = Quat::Euler(deg);
    Stamp();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Stamp();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // A stamp of 0 means nothing is cached yet.
    if (derivedPositionAt_ && !ChangedSince(derivedPositionAt_)) return derivedPosition_;
    const Vec3 p = parent_->TransformPoint(localPosition_);
    if (gameObject_) {
        derivedPosition_ = p;
        derivedPositionAt_ = gameObject_->world().transformClock_;
    }
    return p;
}

void Transform::SetPosition(Vec3 p) {
    // Where the parent's scale is 0 on an axis, the inverse yields 0 there, so position() will not
    // read back as p.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    LocalPositionWritten();
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (derivedRotationAt_ && !ChangedSince(derivedRotationAt_)) return derivedRotation_;
    const Quat q = parent_->rotation() * localRotation_;
    if (gameObject_) {
        derivedRotation_ = q;
        derivedRotationAt_ = gameObject_->world().transformClock_;
    }
    return q;
}

void Transform::SetRotation(Quat q) {
    // Solves parent * local = q for local; normalising keeps rounding errors from building up.
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    Stamp();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0).
    Vec3 p = localRotation_ * Vec3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: x = 7 less 5 is 2, times 1/2
    // gives 1. A zero scale yields 0 instead of dividing by zero.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::ParentChanged() {
    if (gameObject_) ++gameObject_->world().hierarchyVersion_;
    Stamp();
    OnParentChanged();
}

// Leaves the object in neither list; the caller must insert it again, as SetParent does.
void Transform::DetachFromParent() {
    if (gameObject_) ++gameObject_->world().hierarchyVersion_;
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (Scene* s = gameObject().scene()) {
        std::erase(s->roots_, &gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk along parent_ endless.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        world().log().Error("SetParent: an object cannot become a child of itself or of its descendants");
        return;
    }
    if (parent && parent->gameObject().scene()->kind() == Scene::Kind::Templates &&
        gameObject().scene()->kind() != Scene::Kind::Templates) {
        world().log().Error("SetParent: a live object cannot move under a template");
        return;
    }
    // Read before detaching, since these values depend on the old parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        world().SetScene(gameObject(), parent->gameObject().scene());
    } else {
        Scene* s = gameObject().scene();
        s->roots_.push_back(&gameObject());
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. A
        // zero parent scale leaves the world value. ParentChanged below stamps this direct write.
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // What is mirrored below this transform now also hangs from the new parents.
    if (mirrored_) {
        // Cleared first, or MarkMirrored would stop here at once and leave the new ancestors
        // unmarked.
        mirrored_ = false;
        MarkMirrored();
    }
    ParentChanged();
    world().RefreshActivation(gameObject());
}

// Descends one name per step, so "Arm/Hand" looks for Arm among the direct children, then Hand
// among Arm's. The first sibling with a matching name wins, without backtracking, and an empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return size_t(it - parent_->children_.begin());
    }
    auto& roots = gameObject().scene()->roots_;
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return size_t(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T>& list, T item, size_t index) {
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // Clamping turns SIZE_MAX into an append.
    std::erase(list, item);
    index = std::min(index, list.size());
    list.insert(list.begin() + ptrdiff_t(index), item);
}
}  // namespace

void Transform::SetSiblingIndex(size_t index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else
        MoveTo(gameObject().scene()->roots_, &gameObject(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

// A transform counts as a child of itself, which SetParent's cycle check also covers.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
