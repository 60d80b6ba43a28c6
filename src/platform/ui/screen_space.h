#pragma once
// Where interface elements are on the screen, computed from the rect
// transforms exactly as a drawn frame would place them (screen pixels, origin
// bottom-left). Each function brings the element's layout up to date first.
//
// Only elements under a screen-space root canvas have a screen position;
// for others the rectangle is empty and no point is inside. Point tests map
// the screen point into the element's plane, so they are exact for any
// position, scale and rotation about the view axis; an element scaled to zero
// contains no point.

#include <optional>

#include "platform/math/vec.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// True if the element lies under a screen-space root canvas.
bool IsOnScreen(RectTransform& element);
// Bounding box of the element's corners in screen pixels; empty if not on screen.
Rect ScreenRect(RectTransform& element);
// The element's pivot in screen pixels ((0, 0) if not on screen).
Vec2 ScreenPosition(RectTransform& element);
// The centre of the element's rectangle in screen pixels; for an object that
// is not an interface element, (0, 0).
Vec2 ScreenCenter(GameObject& object);
// True if the screen point falls inside the element's rectangle (edges included).
bool ContainsScreenPoint(RectTransform& element, Vec2 screenPoint);
// The screen point in the element's local units (relative to its pivot), or
// none if the element is not on screen or has zero scale.
std::optional<Vec2> ScreenPointToLocalPoint(RectTransform& element, Vec2 screenPoint);
// The element's rectangle expressed in `root`'s local space (min and max of
// its four corners); e.g. the place of a highlighted button inside an overlay.
Rect RelativeBounds(Transform& root, RectTransform& element);

}  // namespace engine
