#pragma once
// PlayerController: walking. Every frame while the joystick component is enabled, the joystick's last
// input moves the player's character mover in the camera's horizontal frame:
//   f, r = the camera's forward and right with their vertical part removed, normalised
//   v = (f * input.y + r * input.x) * speed
//   move by (v.x, v.y - gravity, v.z) * frame time, with collisions
// gravity is a constant downward speed (world units per second), not an acceleration.
//
// Footsteps, unless effects are muted (AudioManager.soundMute): with s the horizontal speed, s > 0.1
// sets the walking source's pitch to s clamped to 0.6..1.2 and, if it is silent, plays the footstep clip
// (AudioManager.Walk(playerWalk)); otherwise the pitch returns to 1.
//
// Start finds the character mover on the same object and the scene's VirtualJoystick and CameraManager
// (inactive ones included) when the scene did not set them.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace shop {

class CameraManager;
class VirtualJoystick;

class PlayerController : public engine::Component {
    ENGINE_COMPONENT(PlayerController)
public:
    engine::Ref<engine::CharacterController> controller;
    // World units per second.
    float speed = 5;
    // Constant downward speed, world units per second.
    float gravity = 0.5f;
    engine::Ref<VirtualJoystick> joystick;
    engine::Ref<CameraManager> cameraManager;
    // Where a carried box sits, in front of the player (scene).
    engine::Ref<engine::Transform> boxPoint;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void Update() override;

private:
    void Footsteps(float horizontalSpeed);
};

}  // namespace shop
