#pragma once
// A component that can veto hits on interface elements at or below its
// object. Hit testing asks every enabled filter on the hit graphic's object
// and on each of its ancestors (up to the canvas that orders it); one "no"
// and the graphic is not hit there, so whatever lies below gets the tap.
// Graphics, masks and canvas groups are filters; a darkening overlay with a
// hole answers "no" inside the hole.

#include "platform/math/vec.h"

namespace engine {

class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // `screenPoint` in screen pixels, origin bottom-left.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) = 0;
};

}  // namespace engine
