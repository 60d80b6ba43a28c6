/*
 * Keeps the list of member toggles and switches the others off when one goes on. Toggles add and
 * remove themselves; entries whose toggle is gone are skipped by the queries and erased at the
 * next Register or Unregister.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/ui/toggle.h"

namespace engine {

void ToggleGroup::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("allowSwitchOff", allowSwitchOff_);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isActiveAndEnabled()) out.push_back(t.get());
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isActiveAndEnabled() && t->isOn(); });
}

void ToggleGroup::Register(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

// Needs `on` registered, enabled and already on: Set(false) asks AnyTogglesOn, and without
// allowSwitchOff a false answer would put that toggle back on.
void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // A listener may change the membership: walk a copy.
    for (Toggle* t : toggles())
        if (t != &on) t->Set(false, notify);
}

}  // namespace engine
