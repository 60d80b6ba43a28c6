#pragma once
// VirtualJoystick: the movement joystick at the lower left and the view turning. It sits on the
// joystick base, an interface element that receives drag events; `handle` (the knob) is a child of the
// base.
//
// Drags: BeginDrag sets isDragging and places the knob; Drag places it and, while the tutorial sits at
// step 0, advances the tutorial; EndDrag zeroes inputVector, centres the knob and clears isDragging.
// Placing the knob at a screen point p: d = p - the base's pivot, in the base's own interface units
// (screen pixels divided by the canvas scale), shortened to at most joystickRadius; inputVector =
// d / joystickRadius; the knob's anchored position = inputVector * joystickRadius.
//
// Hiding the joystick (its layer or object deactivated, or the component disabled) mid-drag ends the
// drag as EndDrag would, so the player never walks on by itself when the joystick shows again.
//
// View turning, every physics step: with no finger down nothing happens. While the joystick is dragged
// the second touch turns the view (none: nothing), otherwise the first touch. A touch that is moving and
// lies inside rotationArea turns the camera by its movement since the last frame (negated when
// invertTouchDelta is set, as a web browser reports it) and, while the tutorial sits at step 1,
// advances the tutorial.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace shop {

class CameraManager;

class VirtualJoystick : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
    ENGINE_COMPONENT(VirtualJoystick)
public:
    static constexpr int kDragGuideStep = 0;
    static constexpr int kTurnGuideStep = 1;

    // The knob, a child of the joystick base.
    engine::Ref<engine::RectTransform> handle;
    // Interface units.
    float joystickRadius = 100;
    // Each component in -1..1, length <= 1.
    engine::Vec2 inputVector;
    bool isDragging = false;
    // Where touches turn the view (scene).
    engine::Ref<engine::RectTransform> rotationArea;
    engine::Ref<CameraManager> cameraManager;
    // Kept for the scene's sake; no operation uses it.
    engine::Vec2 lastMousePosition;
    // Touch movement arrives negated (web browser builds).
    bool invertTouchDelta = false;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    [[nodiscard]] engine::Vec2 GetInput() const { return inputVector; }
    [[nodiscard]] bool IsDragging() const { return isDragging; }

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

    // Zero input, knob centred, not dragging.
    void ResetInput();

private:
    void UpdateHandlePosition(engine::Vec2 screenPoint);
};

}  // namespace shop
