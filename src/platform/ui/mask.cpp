/*
 * Limits hits to the mask's rectangle by answering as a raycast filter.
 */
#include "platform/ui/mask.h"

#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"

namespace engine {

void Mask::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("showMaskGraphic", showMaskGraphic_);
}

bool Mask::IsRaycastLocationValid(Vec2 screenPoint) {
    if (!isActiveAndEnabled()) return true;
    auto* rt = AsRect(transform());
    // An enabled mask without a RectTransform rejects every point.
    return rt && ContainsScreenPoint(*rt, screenPoint);
}

}  // namespace engine
