#pragma once
// Settings for a whole panel at once: opacity, whether its controls can be
// used, and whether it takes part in hit testing.
//
// Groups combine down the hierarchy: the effective alpha is the product of
// the alphas of the enabled groups at and above an element; the element is
// interactable only if every such group is, and hit only if every such group
// blocks raycasts. A group with ignoreParentGroups stops the combination:
// the groups above it no longer count. A disabled group counts as absent.

#include "platform/core/component.h"
#include "platform/ui/raycast_filter.h"

namespace engine {

class CanvasGroup : public Component, public RaycastFilter {
    ENGINE_COMPONENT(CanvasGroup)
public:
    CanvasGroup() { AddKinds(component_kind::kCanvasGroup); }
    void Fields(FieldList& f) override;

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    bool IsRaycastLocationValid(Vec2) override { return blocksRaycasts_; }

    // Combined over the groups at and above `object` (see above).
    static float EffectiveAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
