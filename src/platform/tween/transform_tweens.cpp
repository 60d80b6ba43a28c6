/*
 * Builds tweens of a Transform's position, rotation and scale. Each builder wraps one property in
 * a getter and a setter and hands them to the TweenSystem of the transform's world, with the
 * transform itself as the target that ends the tween when it dies. Nothing moves during the call:
 * the getter runs once, when the delay is over, and the setter runs on the later updates.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/world.h"

namespace engine::tween {

// The lambdas hold the bare Transform: the system kills a tween before it
// would touch a destroyed target, so the pointer is never used stale. One
// pointer fits the function object's inline storage: making these allocates
// nothing beyond the tween itself.

namespace {

TweenSystem& System(Transform& t) {
    return Tweens(t.world());
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration);
}

// The setter reads the position afresh and replaces only x, so y and z written by others in the
// meantime survive. From x = 1 to 4 with the default ease, half the time gives 1 + 3 * 0.75 =
// 3.25.
TweenHandle MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->position().x; },
        [p](float x) {
            Vec3 v = p->position();
            p->SetPosition({x, v.y, v.z});
        },
        end, duration);
}

TweenHandle MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->position().y; },
        [p](float y) {
            Vec3 v = p->position();
            p->SetPosition({v.x, y, v.z});
        },
        end, duration);
}

TweenHandle MoveZ(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->position().z; },
        [p](float z) {
            Vec3 v = p->position();
            p->SetPosition({v.x, v.y, z});
        },
        end, duration);
}

// Steers the offset from the parent, so a parent that moves meanwhile carries the object along,
// whereas Move keeps heading for a fixed world point.
TweenHandle LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration);
}

TweenHandle LocalMoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->localPosition().x; },
        [p](float x) {
            Vec3 v = p->localPosition();
            p->SetLocalPosition({x, v.y, v.z});
        },
        end, duration);
}

TweenHandle LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->localPosition().y; },
        [p](float y) {
            Vec3 v = p->localPosition();
            p->SetLocalPosition({v.x, y, v.z});
        },
        end, duration);
}

TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->localPosition().z; },
        [p](float z) {
            Vec3 v = p->localPosition();
            p->SetLocalPosition({v.x, v.y, z});
        },
        end, duration);
}

// ToEuler, unlike To, takes the mode into account. In Fast mode, going from 350 to 10 degrees
// becomes 350 to 370, so the setter can receive angles above 360.
TweenHandle Rotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
    Transform* p = &t;
    return System(t).ToEuler(
        p, [p] { return p->eulerAngles(); }, [p](Vec3 e) { p->SetEulerAngles(e); }, endDegrees, duration,
        mode);
}

TweenHandle LocalRotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
    Transform* p = &t;
    return System(t).ToEuler(
        p, [p] { return p->localEulerAngles(); }, [p](Vec3 e) { p->SetLocalEulerAngles(e); }, endDegrees,
        duration, mode);
}

TweenHandle Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return System(t).To(
        p, [p] { return p->localScale(); }, [p](Vec3 s) { p->SetLocalScale(s); }, end, duration);
}

// Each axis starts from its own scale, so an uneven start becomes uniform only at the end.
TweenHandle Scale(Transform& t, float uniformEnd, float duration) {
    return Scale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// Vibrato counts half swings per second: 10 over 0.5 s gives 5, and at least one is made.
// Elasticity, clamped to [0, 1], scales the swings against `punch`; 0 removes them.
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return System(t).Punch(
        p, [p] { return p->localScale(); }, [p](Vec3 s) { p->SetLocalScale(s); }, punch, duration, vibrato,
        elasticity);
}

}  // namespace engine::tween
