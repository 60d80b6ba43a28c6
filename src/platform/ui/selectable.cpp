/*
 * Keeps the pressed state of a control, which a press sets only if the control is interactable at
 * that moment.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"

namespace engine {

void Selectable::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("interactable", interactable_);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
}

// Clears the state without asking IsInteractable, so a control disabled during a press is still
// released.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

}  // namespace engine
