/*
 * Turns drags on the joystick base into a movement vector and touches in a separate area into
 * camera turns. The drag handlers go through UpdateHandlePosition and ResetInput, which keep
 * inputVector and the knob in step. FixedUpdate polls the touches by itself and shares only
 * isDragging with the handlers, to tell which finger is free for the view. Both paths can advance
 * the tutorial through GuideAt.
 */
#include "shop/stock/virtual_joystick.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/camera_manager.h"

namespace shop {

namespace {

// The tutorial of this world, when it runs and sits at `step`.
GuideMask* GuideAt(engine::World& world, int step) {
    GuideMask* guide = GuideMask::instance.get();
    // The shared instance may belong to another world, whose tutorial must not be moved on by this
    // joystick.
    return guide && &guide->world() == &world && guide->IsAtStep(step) ? guide : nullptr;
}

}  // namespace

void VirtualJoystick::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("handle", handle);
    f.Add("joystickRadius", joystickRadius);
    f.Add("inputVector", inputVector);
    f.Add("isDragging", isDragging);
    f.Add("rotationArea", rotationArea);
    f.Add("cameraManager", cameraManager);
    f.Add("lastMousePosition", lastMousePosition);
    f.Add("invertTouchDelta", invertTouchDelta);
}

void VirtualJoystick::Start() {
    // A camera manager set in the scene wins; the registered one is next, and the search runs only
    // when that is absent or from another world.
    if (!cameraManager) {
        CameraManager* cameras = CameraManager::instance.get();
        cameraManager = cameras && &cameras->world() == &world()
                            ? cameras
                            : world().FindObjectOfType<CameraManager>(true);
    }
}

void VirtualJoystick::OnDisable() {
    ResetInput();
}

void VirtualJoystick::ResetInput() {
    inputVector = engine::Vec2{};
    if (engine::RectTransform* knob = handle.get()) knob->SetAnchoredPosition(engine::Vec2{});
    isDragging = false;
}

void VirtualJoystick::OnBeginDrag(const engine::PointerEvent& e) {
    isDragging = true;
    UpdateHandlePosition(e.position);
}

void VirtualJoystick::OnDrag(const engine::PointerEvent& e) {
    UpdateHandlePosition(e.position);
    // Drag events repeat during one gesture; the step test stops them from advancing the tutorial
    // further once it has left this step.
    if (GuideMask* guide = GuideAt(world(), kDragGuideStep)) guide->NextStep();
}

void VirtualJoystick::OnEndDrag(const engine::PointerEvent&) {
    ResetInput();
}

void VirtualJoystick::UpdateHandlePosition(engine::Vec2 screenPoint) {
    engine::RectTransform* base = engine::AsRect(gameObject());
    // A radius of zero or less would break the divisions below. On this and the next early return
    // the previous input and knob position stay as they were.
    if (!base || joystickRadius <= 0) return;
    // Relative to the base's pivot, in the base's own interface units.
    const std::optional<engine::Vec2> local = engine::ScreenPointToLocalPoint(*base, screenPoint);
    if (!local) return;
    engine::Vec2 d = *local;
    // Scaling both components keeps the direction. With radius 100, an offset of (300, 400) has
    // length 500 and becomes (60, 80), so inputVector is (0.6, 0.8).
    if (const float length = d.Length(); length > joystickRadius) d = d * (joystickRadius / length);
    inputVector = d * (1 / joystickRadius);
    if (engine::RectTransform* knob = handle.get()) knob->SetAnchoredPosition(inputVector * joystickRadius);
}

void VirtualJoystick::FixedUpdate() {
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (!input || input->touchCount() == 0) return;
    // The joystick's own finger never turns the view: while it drags, the second touch does.
    const int index = isDragging ? 1 : 0;
    // With only the joystick's finger down, the count is 1 and the index is 1, so this stops
    // before asking for a touch that does not exist.
    if (input->touchCount() <= index) return;
    const engine::Touch touch = input->GetTouch(index);
    if (touch.phase != engine::TouchPhase::Moved) return;
    engine::RectTransform* area = rotationArea.get();
    // The current position is tested, not where the touch began, so a finger that slides out of
    // the area stops turning the view.
    if (!area || !engine::ContainsScreenPoint(*area, touch.position)) return;
    CameraManager* cameras = cameraManager.get();
    if (!cameras) return;
    cameras->RotateCamera(invertTouchDelta ? touch.deltaPosition * -1.0f : touch.deltaPosition);
    // Reached only after the camera has been given a turn, so a touch outside the area does not
    // complete the tutorial step.
    if (GuideMask* guide = GuideAt(world(), kTurnGuideStep)) guide->NextStep();
}

}  // namespace shop
