/*
 * Turns joystick input into movement relative to the camera and keeps the footstep sound in step
 * with it. Start() fills in references the scene left empty; Update() then builds one velocity per
 * frame, hands it to the character mover and passes its horizontal length to Footsteps().
 */
#include "shop/stock/player_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "shop/progression/audio_manager.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/virtual_joystick.h"

namespace shop {

namespace {

constexpr float kFootstepSpeed = 0.1f;
constexpr float kMinWalkPitch = 0.6f;
constexpr float kMaxWalkPitch = 1.2f;

// A direction in the horizontal plane, normalised; zero when it points straight up or down.
engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0;
    const float length = v.Length();
    // The length test avoids dividing by zero when nothing horizontal is left of the vector.
    return length > 1e-6f ? v * (1 / length) : engine::Vec3::Zero();
}

}  // namespace

void PlayerController::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("controller", controller);
    f.Add("speed", speed);
    f.Add("gravity", gravity);
    f.Add("joystick", joystick);
    f.Add("cameraManager", cameraManager);
    f.Add("boxPoint", boxPoint);
}

void PlayerController::Start() {
    if (!controller) controller = gameObject().GetComponent<engine::CharacterController>();
    if (!joystick) joystick = world().FindObjectOfType<VirtualJoystick>(true);
    if (!cameraManager) {
        CameraManager* cameras = CameraManager::instance.get();
        // The registered instance may belong to another world; in that case this world is searched
        // instead.
        cameraManager = cameras && &cameras->world() == &world()
                            ? cameras
                            : world().FindObjectOfType<CameraManager>(true);
    }
}

void PlayerController::Update() {
    VirtualJoystick* stick = joystick.get();
    // Leaving here skips the downward movement and the footstep update too, so the walking source
    // keeps its last pitch.
    if (!stick || !stick->enabled()) return;
    const engine::Vec2 input = stick->GetInput();

    // Without a player camera the directions come from this object's own transform.
    const engine::Transform* view = &transform();
    if (CameraManager* cameras = cameraManager.get())
        if (engine::Camera* camera = cameras->playerCamera.get()) view = &camera->transform();
    const engine::Vec3 f = Flat(view->forward());
    const engine::Vec3 r = Flat(view->right());
    // Facing along +z with input (0.6, 0.8) and speed 5, this gives (3, 0, 4), a horizontal speed
    // of 5. Gravity is subtracted afterwards and so is not scaled by `speed`.
    const engine::Vec3 v = (f * input.y + r * input.x) * speed;

    // The mover is switched off while the player is walked to a place; it refuses moves then.
    if (engine::CharacterController* mover = controller.get(); mover && mover->isActiveAndEnabled())
        mover->Move(engine::Vec3{v.x, v.y - gravity, v.z} * world().time().deltaTime);

    // Uses the requested speed, not the distance covered: footsteps also sound while the player
    // pushes against a wall or the mover is off.
    Footsteps(engine::Vec3{v.x, 0, v.z}.Length());
}

void PlayerController::Footsteps(float horizontalSpeed) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio || &audio->world() != &world() || audio->soundMute) return;
    engine::AudioSource* source = audio->walk.get();
    if (!source) return;
    if (horizontalSpeed > kFootstepSpeed) {
        // A speed of 0.3 gives pitch 0.6, and a speed of 5 gives 1.2.
        source->SetPitch(engine::Clamp(horizontalSpeed, kMinWalkPitch, kMaxWalkPitch));
        // Started only when silent; otherwise the clip would begin again every frame.
        if (!source->isPlaying()) audio->Walk(audio->playerWalk);
    } else {
        source->SetPitch(1);
    }
}

}  // namespace shop
