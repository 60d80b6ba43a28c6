#pragma once
// Base of the controls a finger operates (buttons, toggles, sliders): the
// interactable switch and the pressed state.
//
// A control is interactable when its own flag is set and every canvas group
// above it allows interaction (see CanvasGroup). A control that is not
// interactable still receives the presses that hit it, so a disabled button
// swallows a tap without acting on it.

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void Fields(FieldList& f) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Own flag, canvas groups, and the component active and enabled.
    bool IsInteractable() const;
    // A finger is down on this control.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
