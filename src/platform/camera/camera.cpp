/*
 * Maps between screen pixels, viewport coordinates and world space for perspective and
 * orthographic cameras, and finds a world's main camera. Screen functions convert by the screen
 * size and leave the projection to their viewport counterparts, which work in camera-local space
 * using the transform's position and rotation. Enabled cameras enter a per-world registry in
 * OnEnable and leave it in OnDisable, and Camera::main scans that registry.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// The enabled cameras of a world in creation order, so that Camera::main is a
// short scan instead of a search of every component.
class CameraRegistry : public WorldSystem {
public:
    explicit CameraRegistry(World& world) : WorldSystem(world, 0) {}

    // Inserts by instance id, so a camera that is switched off and on returns to its old place:
    // with ids 3 and 9 present, 5 goes between them. Adding a camera twice has no effect.
    void Add(Camera& c) {
        auto at = std::lower_bound(cameras_.begin(), cameras_.end(), &c, ByCreation);
        if (at == cameras_.end() || *at != &c) cameras_.insert(at, &c);
    }
    void Remove(Camera& c) { std::erase(cameras_, &c); }
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    static bool ByCreation(const Camera* a, const Camera* b) { return a->instanceId() < b->instanceId(); }
    std::vector<Camera*> cameras_;
};

constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("fieldOfView", fieldOfView);
    f.Add("nearClipPlane", nearClipPlane);
    f.Add("farClipPlane", farClipPlane);
    f.Add("orthographic", orthographic);
    f.Add("orthographicSize", orthographicSize);
}

void Camera::OnEnable() {
    world().GetSystem<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // Without a registry there is nothing to remove.
    if (auto* r = world().FindSystem<CameraRegistry>()) r->Remove(*this);
}

Camera* Camera::main(World& world) {
    auto* r = world.FindSystem<CameraRegistry>();
    if (!r) return nullptr;
    for (Camera* c : r->cameras())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    Vec2 s = world().screenSize();
    // A screen without height counts as square, which avoids dividing by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::HalfHeightSlope() const {
    // The clamp keeps the slope positive and finite: 0 degrees would give a zero divisor in
    // WorldToViewportPoint, and 180 would put the tangent at its pole. A 60 degree view gives tan
    // 30, about 0.577.
    return std::tan(Clamp(fieldOfView, 1e-3f, 179.9f) * 0.5f * kDeg2Rad);
}

Ray Camera::ScreenPointToRay(Vec2 pixels) const {
    Vec2 s = world().screenSize();
    // A screen dimension of zero falls back to the middle of the view on that axis.
    return ViewportPointToRay({s.x > 0 ? pixels.x / s.x : 0.5f, s.y > 0 ? pixels.y / s.y : 0.5f});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Transform& t = transform();
    // Moves the origin to the view's centre: 0..1 becomes -1..1, so 0.75 gives 0.5.
    float sx = viewport.x * 2 - 1, sy = viewport.y * 2 - 1;
    if (orthographic) {
        Vec3 offset{sx * orthographicSize * aspect(), sy * orthographicSize, 0};
        return {t.position() + t.rotation() * offset, t.forward()};
    }
    float k = HalfHeightSlope();
    // A point on the plane one unit ahead, where the view's half height is k. With k 1 and aspect
    // 2, viewport (1, 0.5) gives (2, 0, 1) before normalising.
    Vec3 local{sx * k * aspect(), sy * k, 1};
    return {t.position(), (t.rotation() * local).Normalized()};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = t.rotation().Inverse() * (world - t.position());
    if (orthographic) {
        float hh = orthographicSize, hw = orthographicSize * aspect();
        return {(local.x / hw + 1) * 0.5f, (local.y / hh + 1) * 0.5f, local.z};
    }
    float k = HalfHeightSlope();
    // A point on the camera plane has no projection; keep its side of the axis.
    float z = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // The returned depth is the unadjusted one. With k 1 and aspect 2, local (2, 0, 4) gives
    // (0.625, 0.5, 4).
    return {(local.x / (z * k * aspect()) + 1) * 0.5f, (local.y / (z * k) + 1) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    // The parameter hides the world() accessor, hence this->.
    Vec2 s = this->world().screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = transform();
    float sx = viewport.x * 2 - 1, sy = viewport.y * 2 - 1;
    Vec3 local;
    if (orthographic) {
        local = {sx * orthographicSize * aspect(), sy * orthographicSize, viewport.z};
    } else {
        float k = HalfHeightSlope();
        // The view widens with depth, so the offsets scale by it. This undoes the projection: with
        // k 1 and aspect 2, (0.625, 0.5, 4) returns to local (2, 0, 4).
        local = {sx * k * aspect() * viewport.z, sy * k * viewport.z, viewport.z};
    }
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = world().screenSize();
    // Only x and y are in pixels; z is already a world distance and passes through unchanged.
    return ViewportToWorldPoint({s.x > 0 ? screen.x / s.x : 0.5f, s.y > 0 ? screen.y / s.y : 0.5f, screen.z});
}

}  // namespace engine
