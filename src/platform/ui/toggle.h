#pragma once
// An on/off switch: a tap while interactable flips isOn (within the rules
// of its group, if any) and onValueChanged(isOn) fires when the value
// actually changed. SetIsOn notifies too; SetIsOnWithoutNotify does not.

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;
    // A copy keeps the persistent wiring, not the runtime listeners.
    Toggle(const Toggle& other);
    void Fields(FieldList& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    Event<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEvent& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    ToggleGroup* ActiveGroup() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

}  // namespace engine
