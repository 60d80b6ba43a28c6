#pragma once
// Makes its toggles mutually exclusive: turning one on turns the others of
// the group off. Without allowSwitchOff the last toggle that is on cannot be
// turned off (a tap on it leaves it on).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    // A copy has no members until its toggles enable.
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}
    void Fields(FieldList& f) override;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool AnyTogglesOn() const;
    // The live, enabled toggles of the group, in registration order.
    std::vector<Toggle*> toggles() const;

    // Called by Toggle.
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // `on` was switched on: every other toggle goes off.
    void NotifyToggleOn(Toggle& on, bool notify);

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
