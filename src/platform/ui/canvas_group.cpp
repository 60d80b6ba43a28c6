/*
 * Combines group settings up the hierarchy: ForEachGroup hands each enabled group it meets to a
 * callback, which multiplies the alphas or ands the interactable flags. With no group met, the
 * results are 1 and true.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_fields.h"

namespace engine {

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components())
            if ((c->kinds() & component_kind::kCanvasGroup) && c->isActiveAndEnabled()) {
                auto* g = static_cast<CanvasGroup*>(c.get());
                f(*g);
                // The flag ends the walk only after this object's components are done, and the
                // group that sets it still counts.
                stop = stop || g->ignoreParentGroups();
            }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::Fields(FieldList& f) {
    Component::Fields(f);
    // Bound through SetAlpha, so a write to this field is clamped to 0..1.
    AddAccessor(f, "alpha", *this, &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
    f.Add("interactable", interactable_);
    f.Add("blocksRaycasts", blocksRaycasts_);
    f.Add("ignoreParentGroups", ignoreParentGroups_);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha_; });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allow = allow && g.interactable_; });
    return allow;
}

}  // namespace engine
