/*
 * Keeps a toggle's value in step with its group. Taps, code and reflected writes of isOn end in
 * Set, which stores the value, lets the active group correct it and turn the other members off,
 * then reports a net change. Membership follows the enabled state: OnEnable registers, OnDisable
 * unregisters.
 */
#include "platform/ui/toggle.h"

#include "platform/core/reflect.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_fields.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      PointerClickHandler(other),
      isOn_(other.isOn_),
      group_(other.group_),
      onValueChanged_(other.onValueChanged_) {
    onValueChanged_.RemoveAllListeners();
}

void Toggle::Fields(FieldList& f) {
    Selectable::Fields(f);
    AddAccessor(f, "isOn", *this, &Toggle::isOn, &Toggle::SetIsOn);
    f.Add("group", group_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) g->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        // Joining a group with a toggle already on: only one may stay on.
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group_.get();
    return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    bool was = isOn_;
    // Stored before the group is asked: AnyTogglesOn then no longer counts this toggle when it
    // goes off, and does count it while the others are switched off.
    isOn_ = on;
    if (ToggleGroup* g = ActiveGroup()) {
        // Switching off the only toggle that is on restores true, so isOn_ equals was and no event
        // fires.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (isOn_ != was && notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
