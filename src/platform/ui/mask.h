#pragma once
// Clips the elements below it to its own rectangle: while the mask is
// enabled, nothing below it is hit outside that rectangle (and a renderer
// draws nothing there). showMaskGraphic says whether the mask's own graphic
// is drawn. Disabling the component lifts the clipping.

#include "platform/core/component.h"
#include "platform/ui/raycast_filter.h"

namespace engine {

class RectTransform;

class Mask : public Component, public RaycastFilter {
    ENGINE_COMPONENT(Mask)
public:
    Mask() { AddKinds(component_kind::kMask); }
    void Fields(FieldList& f) override;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

    bool IsRaycastLocationValid(Vec2 screenPoint) override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
