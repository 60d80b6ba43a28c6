#pragma once
// A camera: the view through which the player sees the 3D world, and the
// mapping between screen pixels and world space that taps and the selection
// ray use. The view covers the whole screen (World::screenSize(), pixels,
// origin bottom-left); it looks along its transform's forward (+Z) with its
// up (+Y) towards the top of the screen. Scale on the camera's transform is
// ignored, as is conventional.
//
// Rays start at the camera's own position, not on the near plane, so that an
// object between the eye and the near plane is hit and "reach" is measured
// from the eye.

#include "platform/camera/ray.h"
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    // Vertical field of view in degrees, (0, 180); perspective only.
    float fieldOfView = 60;
    // Clip distances in world units along the view direction. Nothing in the
    // engine clips yet; the picker uses farClipPlane as its reach.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    // Half the view height in world units; orthographic only.
    float orthographicSize = 5;

    void Fields(FieldList& f) override;

    // The first active and enabled camera, in creation order, whose object is
    // tagged "MainCamera"; null if there is none.
    static Camera* main(World& world);

    // Screen width over height.
    float aspect() const;
    // A ray from the camera through a screen point (pixels, origin
    // bottom-left). Perspective: from the camera's position; orthographic:
    // from the point on the camera's plane, along forward.
    Ray ScreenPointToRay(Vec2 pixels) const;
    // The same for a viewport point: (0,0) bottom-left, (1,1) top-right.
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Screen pixels of a world point; z is its distance in front of the camera
    // along forward (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The inverse: a screen point (pixels) at depth z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Tangent of half the vertical field of view.
    float HalfHeightSlope() const;
};

}  // namespace engine
