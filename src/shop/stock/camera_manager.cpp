/*
 * Keeps at most one InteractableObject selected: the nearest one under the centre of the view.
 * Each Update casts a ray, compares the result with the current selection and passes changes to
 * the setter, which deselects the old object before selecting the new one. hadCurrent_ tells a
 * selection that was destroyed from no selection at all. RotateCamera works apart from this and
 * splits a drag into pitch on the camera and yaw on the player.
 */
#include "shop/stock/camera_manager.h"

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/interactable_object.h"
#include "shop/stock/player_controller.h"

namespace shop {

void CameraManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("playerCamera", playerCamera);
    f.AddProperty(
        "interactableLayer", "int", [this] { return engine::Json(interactableLayer); },
        [this](const engine::Json& v, std::string& err) {
            // Negative numbers and fractions are refused, and the mask keeps its old value.
            if (!v.is_number_unsigned()) return err = "expected a layer mask (non-negative integer)", false;
            interactableLayer = v.get<engine::LayerMask>();
            return true;
        });
    // Given no setter, because a change has to go through the overload that calls selected() on
    // both objects.
    f.AddProperty(
        "currentInteractableObject", "reference",
        [this] {
            InteractableObject* current = currentInteractableObject();
            return current ? engine::Json(current->gameObject().Path()) : engine::Json(nullptr);
        },
        nullptr);
    f.Add("playerTransform", playerTransform);
    f.Add("gameUIManager", gameUIManager);
    f.Add("rotationX", rotationX);
    f.Add("minRotationY", minRotationY);
    f.Add("maxRotationY", maxRotationY);
    f.Add("sensitivity", sensitivity);
}

void CameraManager::Awake() {
    // Only a manager of the same world counts as a duplicate; an instance left from another world
    // is replaced.
    if (CameraManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void CameraManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the first manager.
    if (instance.get() == this) instance.Reset();
}

void CameraManager::Start() {
    // Replaces any mask set before Start; later changes hold.
    interactableLayer = kInteractableLayer;
    if (!playerTransform)
        if (PlayerController* player = world().FindObjectOfType<PlayerController>(true))
            playerTransform = &player->transform();
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void CameraManager::Update() {
    InteractableObject* found = FindInteractableAtCentre();
    InteractableObject* current = currentInteractableObject();
    // A destroyed object reads as null, just like no selection; the flag makes the panel clear
    // once, and before a newly found object fills it.
    if (!current && hadCurrent_) {
        // The current object was destroyed while selected: its panel goes, the object is not touched.
        hadCurrent_ = false;
        if (GameUIManager* ui = gameUIManager.get()) ui->InitObjectInfo();
    }
    // An unchanged target is not selected again, so its handlers are not rewired each frame.
    if (found && found != current)
        currentInteractableObject(found);
    else if (!found && current)
        currentInteractableObject(nullptr);
}

InteractableObject* CameraManager::FindInteractableAtCentre() {
    engine::Camera* camera = playerCamera.get();
    // Without a camera nothing is found, and Update then drops the current selection.
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
    world().GetSystem<engine::PhysicsSystem>().RaycastAll(ray, hits_, kReach, interactableLayer);
    // Nearest first: the first hit on an interactable object wins.
    for (const engine::RaycastHit& hit : hits_)
        if (hit.gameObject)
            if (auto* object = hit.gameObject->GetComponent<InteractableObject>()) return object;
    return nullptr;
}

InteractableObject* CameraManager::currentInteractableObject() const {
    return _currentInteractableObject.get();
}

void CameraManager::currentInteractableObject(InteractableObject* object) {
    // The old one first, so that its panel is cleared before the new one fills it.
    if (InteractableObject* old = _currentInteractableObject.get()) old->selected(false);
    _currentInteractableObject = object;
    hadCurrent_ = object != nullptr;
    if (object) object->selected(true);
}

void CameraManager::RotateCamera(engine::Vec2 delta) {
    // The clamped value is stored, so dragging past a limit builds up nothing to undo. With
    // rotationX 10, delta.y 5 and sensitivity 2 the pitch becomes 0, if the limits allow it.
    rotationX = engine::Clamp(rotationX - delta.y * sensitivity, minRotationY, maxRotationY);
    if (engine::Camera* camera = playerCamera.get())
        camera->transform().SetLocalEulerAngles({rotationX, 0, 0});
    // Turns about the world's up axis, so a tilted body still turns level.
    if (engine::Transform* body = playerTransform.get())
        body->Rotate(engine::Vec3::Up(), delta.x * sensitivity, engine::Space::World);
}

}  // namespace shop
