/*
 * Draws whole-number speeds once in Start and applies them in every fixed step, so the turning
 * rate does not depend on the frame rate.
 */
#include "guessing/match/rotate_all_axis.h"

#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"

namespace guessing {

void rotateAllAxis::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("XspeedMin", XspeedMin);
    f.Add("XspeedMax", XspeedMax);
    f.Add("YspeedMin", YspeedMin);
    f.Add("YspeedMax", YspeedMax);
    f.Add("ZspeedMin", ZspeedMin);
    f.Add("ZspeedMax", ZspeedMax);
    f.Add("xSpeed", xSpeed);
    f.Add("ySpeed", ySpeed);
    f.Add("zSpeed", zSpeed);
}

void rotateAllAxis::Start() {
    engine::Random& random = world().random();
    // Axes are drawn independently; a range of 10 to 20 gives 10 to 19, and one bound below 1
    // leaves that axis at its preset speed.
    if (XspeedMin >= 1 && XspeedMax >= 1) xSpeed = random.Range(XspeedMin, XspeedMax);
    if (YspeedMin >= 1 && YspeedMax >= 1) ySpeed = random.Range(YspeedMin, YspeedMax);
    if (ZspeedMin >= 1 && ZspeedMax >= 1) zSpeed = random.Range(ZspeedMin, ZspeedMax);
}

void rotateAllAxis::FixedUpdate() {
    // In the fixed step deltaTime is the step's length.
    const float dt = world().time().deltaTime;
    engine::Transform& t = transform();
    // The order matters: in Self space, the y turn uses axes already tilted by the x turn, and z
    // follows both. At speed 90, a step of 0.02 seconds turns 1.8 degrees.
    if (xSpeed >= 1) t.Rotate(engine::Vec3{1, 0, 0}, dt * float(xSpeed), engine::Space::Self);
    if (ySpeed >= 1) t.Rotate(engine::Vec3{0, 1, 0}, dt * float(ySpeed), engine::Space::Self);
    if (zSpeed >= 1) t.Rotate(engine::Vec3{0, 0, 1}, dt * float(zSpeed), engine::Space::Self);
}

}  // namespace guessing
