#pragma once
// Tweens of interface widgets, bound to the widget (killed when it is
// destroyed), through the world's TweenSystem and its timing rules.
//
// Fades change only the alpha and leave the rest of the colour to whoever
// else writes it. Value(Slider) sets through Slider::SetValue, so the
// slider's listeners hear each change, as they would a drag, and the value
// is clamped (and rounded, with whole numbers) as every set is.

#include "platform/tween/tween_system.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
}  // namespace engine

namespace engine::tween {

// Colour of an image or text, alpha included.
TweenHandle Color(Graphic& g, engine::Color end, float duration);
// Alpha of an image or text (0 transparent .. 1 opaque).
TweenHandle Fade(Graphic& g, float endAlpha, float duration);
// Alpha of a whole panel.
TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration);
// Anchored position (interface units).
TweenHandle AnchorPos(RectTransform& rt, Vec2 end, float duration);
TweenHandle AnchorPosX(RectTransform& rt, float end, float duration);
TweenHandle AnchorPosY(RectTransform& rt, float end, float duration);
TweenHandle Value(Slider& slider, float end, float duration);

}  // namespace engine::tween
