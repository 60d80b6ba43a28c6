#pragma once
// CameraManager: the first-person view and the selection. Every frame it casts a ray from the camera
// through the centre of the screen, 1.6 world units long, against the interactable layer (mask 512,
// physics layer 9), collecting all hits; of the hits whose collider's own object carries an
// InteractableObject (any derived class) the nearest becomes the current object. When none is hit the
// current object is cleared; otherwise nothing changes.
//
// currentInteractableObject(obj) deselects the old object (selected(false)) before it selects the new
// one (selected(true)), so the description panel and the outline of the old object are cleared before
// the new one's show. A current object that is destroyed counts as none: it is not touched again, and
// the next frame clears the description panel it left behind (GameUIManager.InitObjectInfo).
//
// RotateCamera(delta): delta in screen pixels. The pitch rotationX = clamp(rotationX - delta.y *
// sensitivity, minRotationY, maxRotationY) becomes the camera's local rotation (no yaw, no roll); the
// player body turns about the vertical axis by delta.x * sensitivity degrees. Dragging up looks up.
//
// One per shop scene: the first to wake registers as `instance`; a later one in the same world destroys
// its own object. playerTransform is the scene's PlayerController's object, found before the first frame.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace shop {

class GameUIManager;
class InteractableObject;

class CameraManager : public engine::Component {
    ENGINE_COMPONENT(CameraManager)
public:
    static constexpr engine::LayerMask kInteractableLayer = 512;
    // Reach of the selection ray, world units from the camera.
    static constexpr float kReach = 1.6f;

    inline static engine::Ref<CameraManager> instance;

    // The first-person camera, a child of the player body (scene).
    engine::Ref<engine::Camera> playerCamera;
    // Set to kInteractableLayer before the first frame.
    engine::LayerMask interactableLayer = kInteractableLayer;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<GameUIManager> gameUIManager;
    // Current pitch of the camera, degrees.
    float rotationX = 0;
    float minRotationY = -60;
    float maxRotationY = 60;
    // Degrees per screen pixel.
    float sensitivity = 0.25f;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] InteractableObject* currentInteractableObject() const;
    void currentInteractableObject(InteractableObject* object);

    void RotateCamera(engine::Vec2 delta);

    // The selection of one frame (Update runs it): the nearest interactable on the centre ray, or null.
    [[nodiscard]] InteractableObject* FindInteractableAtCentre();

private:
    engine::Ref<InteractableObject> _currentInteractableObject;
    std::vector<engine::RaycastHit> hits_;  // reused every frame
    bool hadCurrent_ = false;
};

}  // namespace shop
