/*
 * Copying takes the whole event, then drops its runtime listeners; clicks on a non-interactable
 * button are ignored.
 */
#include "platform/ui/button.h"

namespace engine {

Button::Button(const Button& other)
    : Selectable(other), PointerClickHandler(other), onClick_(other.onClick_) {
    onClick_.RemoveAllListeners();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine
