/*
 * Builds each widget tween from a getter and a setter, handed to the world's tween system with the
 * widget as target, the end value and the duration. No state is kept here, as the lambdas hold
 * only a pointer to the widget. Setters for a single component read the whole value, replace one
 * part and write it back, so tweens of different components can run side by side.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace engine::tween {

// As in transform_tweens.cpp: the bare pointer is safe because the system
// kills a tween before it would touch a destroyed target.

TweenHandle Color(Graphic& g, engine::Color end, float duration) {
    Graphic* p = &g;
    return Tweens(g.world()).To(
        p, [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, end, duration);
}

TweenHandle Fade(Graphic& g, float endAlpha, float duration) {
    Graphic* p = &g;
    return Tweens(g.world()).To(
        p, [p] { return p->color().a; },
        [p](float a) {
            // Read again on each set, so a colour written by others since the last step keeps its
            // other channels.
            engine::Color c = p->color();
            c.a = a;
            p->SetColor(c);
        },
        endAlpha, duration);
}

// SetAlpha clamps to 0..1, so with an end value of 1.5 the group stays at 1 once the tween passes
// it.
TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* p = &group;
    return Tweens(group.world())
        .To(
            p, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, endAlpha, duration);
}

TweenHandle AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* p = &rt;
    return Tweens(rt.world())
        .To(
            p, [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); }, end,
            duration);
}

TweenHandle AnchorPosX(RectTransform& rt, float end, float duration) {
    RectTransform* p = &rt;
    return Tweens(rt.world())
        .To(
            p, [p] { return p->anchoredPosition().x; },
            [p](float x) {
                // The y is read at the time of the set; one captured at creation would undo an
                // AnchorPosY tween running on the same rectangle.
                p->SetAnchoredPosition({x, p->anchoredPosition().y});
            },
            end, duration);
}

TweenHandle AnchorPosY(RectTransform& rt, float end, float duration) {
    RectTransform* p = &rt;
    return Tweens(rt.world())
        .To(
            p, [p] { return p->anchoredPosition().y; },
            [p](float y) {
                p->SetAnchoredPosition({p->anchoredPosition().x, y});
            },
            end, duration);
}

TweenHandle Value(Slider& slider, float end, float duration) {
    Slider* p = &slider;
    return Tweens(slider.world())
        .To(
            p, [p] { return p->value(); }, [p](float v) { p->SetValue(v); }, end, duration);
}

}  // namespace engine::tween
