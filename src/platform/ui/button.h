#pragma once
// A push button: onClick runs when a finger taps it while it is interactable.
// The scene's wiring is persistent listeners; listeners added by code are
// runtime ones, which RemoveAllListeners clears (see Event). A scene that
// binds an argument to a button (a digit, a denomination) captures it in its
// persistent listener.

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Button() = default;
    // A copy (Instantiate) keeps the persistent wiring, not the runtime
    // listeners. Persistent listeners bound to an owner keep that owner.
    Button(const Button& other);

    Event<>& onClick() { return onClick_; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    Event<> onClick_;
};

}  // namespace engine
