// The touch camera: one-finger drags pan by a fixed step per frame within the limits, pinches zoom within
// theirs, and the class-wide lock (timed and permanent) holds, releases and starts over with each scene.

#include "guessing/match/touch_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace guessing {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// z carries sideways panning, y vertical panning and x the zoom. The start lies well inside the
// limits on y and z, which leaves room for drags of 20 steps; a drag that met a limit would fall
// short of the expected distance.
constexpr Vec3 kStart{1.5f, 1.5f, 0};
// Allows for rounding when many small steps are added up. Positions at a limit are compared
// exactly instead, because clamping sets them to the limit value itself.
constexpr float kTol = 1e-5f;

class BoardTouchCamera : public ::testing::Test {
protected:
    BoardTouchCamera() {
        engine::GameObject& go = world.CreateObject("Main Camera");
        go.transform().SetPosition(kStart);
        cam = &go.AddComponent<TouchCamera>();
        // The lock belongs to the class and not to this camera, so each test clears it instead of
        // relying on what an earlier one left.
        TouchCamera::ResetLock();
    }
    Vec3 pos() const { return cam->transform().position(); }
    void SetPos(Vec3 p) { cam->transform().SetPosition(p); }
    engine::Input& input() { return world.GetSystem<engine::Input>(); }
    // A held drag: Began at `from`, then `moves` frames of motion ending at `to`.
    void Drag(Vec2 from, Vec2 to, int moves) {
        // The first frame only puts the finger down, hence one frame more than there are moves: 20
        // moves take 21 frames and give 20 steps. The finger stays down afterwards, so tests call
        // Release before they drag again.
        input().QueueDrag(from, to, moves, 0, true);
        world.Frames(moves + 1);
    }
    void Release(int finger, Vec2 at) {
        input().QueueTouch(finger, TouchPhase::Ended, at);
        // The second frame runs after the touch has ended, with no finger left on the screen.
        world.Frames(2);
    }

    engine::World world;
    TouchCamera* cam = nullptr;
};

struct DragCase {
    const char* name;
    Vec2 to;  // the drag starts at (500, 900)
    // Directions, not distances: 1, 0 or -1 steps per frame. A finger moving right raises z, a
    // finger moving up raises y.
    float dz, dy;
};

TEST_F(BoardTouchCamera, ADragStepsOncePerFrameWhateverItsLength) {
    const DragCase cases[] = {
        {"short right", {510, 900}, 1, 0}, {"long right", {1000, 900}, 1, 0}, {"left", {100, 900}, -1, 0},
        {"up", {500, 1500}, 0, 1},         {"down", {500, 300}, 0, -1},       {"diagonal", {800, 1300}, 1, 1},
    };
    // Over 20 frames "short right" moves half a pixel a frame and "long right" 25, yet both must
    // pan by exactly 20 steps.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetPos(kStart);
        Drag({500, 900}, c.to, 20);
        const Vec3 moved = pos();
        // The diagonal case expects the full step on each axis, so a slanted drag is not shortened
        // to the length of a straight one.
        EXPECT_NEAR(moved.z - kStart.z, c.dz * 20 * cam->CamSpeed, kTol);
        EXPECT_NEAR(moved.y - kStart.y, c.dy * 20 * cam->CamSpeed, kTol);
        EXPECT_EQ(moved.x, kStart.x) << "a drag never zooms";
        world.Frames(10);
        EXPECT_EQ(pos(), moved) << "a finger held still does not pan";
        Release(0, c.to);
    }
}

TEST_F(BoardTouchCamera, ANewTouchDragsFromWhereItWentDown) {
    Drag({900, 900}, {950, 900}, 5);
    Release(0, {950, 900});
    // The first drag ended at x 950. Measured from there, x 110 would count as a move to the left
    // and z would fall.
    const float z = pos().z;
    // The new drag starts far left of where the last one ended and moves right: its first step goes right.
    Drag({100, 900}, {110, 900}, 1);
    EXPECT_NEAR(pos().z, z + cam->CamSpeed, kTol);
}

TEST_F(BoardTouchCamera, PanningStopsAtEveryLimit) {
    struct LimitCase {
        const char* name;
        Vec3 start;
        Vec2 to;
        Vec3 end;
    };
    // Each start lies 0.0005 inside its limit, for example 0.1595 against 0.16, so a full step
    // would carry the camera past it and has to be cut short.
    const LimitCase cases[] = {
        {"right", {1.5f, 1.5f, 0.1595f}, {900, 900}, {1.5f, 1.5f, 0.16f}},
        {"left", {1.5f, 1.5f, -0.1595f}, {100, 900}, {1.5f, 1.5f, -0.16f}},
        {"top", {1.5f, 1.9995f, 0}, {500, 1500}, {1.5f, 2, 0}},
        {"bottom", {1.5f, 0.9205f, 0}, {500, 300}, {1.5f, 0.92f, 0}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetPos(c.start);
        Drag({500, 900}, c.to, 10);
        EXPECT_EQ(pos(), c.end) << "one step to the limit and no further";
        Release(0, c.to);
    }
    // At the right limit a drag to the left still moves.
    SetPos({1.5f, 1.5f, 0.16f});
    // Being clamped must not hold the camera: three moves away from the limit give three whole
    // steps.
    Drag({500, 900}, {400, 900}, 3);
    EXPECT_NEAR(pos().z, 0.16f - 3 * cam->CamSpeed, kTol);
}

TEST_F(BoardTouchCamera, PinchesZoomWithinTheLimitsAndIgnoreAThirdFinger) {
    const Vec2 a{300, 900}, b{700, 900};
    input().QueueTouch(0, TouchPhase::Began, a);
    input().QueueTouch(1, TouchPhase::Began, b);
    world.Frames(1);
    EXPECT_EQ(pos(), kStart) << "a pinch does not move as it begins";
    // The first frame with two fingers only stores their distance, 700 - 300 = 400, for the next
    // frame to compare with.
    EXPECT_FLOAT_EQ(cam->oldTouchDistance, 400);

    // Still fingers bring the camera closer one step a frame, down to limitFront.
    world.Frames(10);
    // An unchanged distance is not neutral: two fingers that rest on the screen keep zooming in.
    EXPECT_NEAR(pos().x, kStart.x - 10 * cam->zoomSpeed, kTol);
    world.Frames(200);
    EXPECT_EQ(pos().x, cam->limitFront);

    // Closing fingers back it away, up to limitBack, and hold it there.
    Vec2 closing = b;
    // 260 moves of one pixel shrink the distance from 400 to 140. The fingers never meet or cross,
    // so every frame counts as closing.
    for (int i = 0; i < 260; ++i) {
        closing.x -= 1;
        input().QueueTouch(1, TouchPhase::Moved, closing);
        world.Frames(1);
        // The tenth closing frame, i = 9, is still clear of limitBack, so ten whole steps can be
        // measured from limitFront.
        if (i == 9) {
            EXPECT_NEAR(pos().x, cam->limitFront + 10 * cam->zoomSpeed, kTol);
        }
        // Checked on every frame, since an overshoot that was corrected later would not show at
        // the end.
        ASSERT_LE(pos().x, cam->limitBack);
    }
    EXPECT_EQ(pos().x, cam->limitBack);

    // A third finger changes nothing: fingers 0 and 1 are still, so the camera comes closer again.
    input().QueueTouch(2, TouchPhase::Began, {500, 500});
    world.Frames(1);
    input().QueueTouch(2, TouchPhase::Moved, {100, 100});
    world.Frames(4);
    // The third finger's first frame and the four after it are five frames with fingers 0 and 1
    // still, hence five steps closer.
    EXPECT_NEAR(pos().x, cam->limitBack - 5 * cam->zoomSpeed, kTol);
    EXPECT_EQ(pos().y, kStart.y);
    EXPECT_EQ(pos().z, kStart.z);
}

TEST_F(BoardTouchCamera, TheEndOfAPinchRestartsTheDrag) {
    input().QueueTouch(0, TouchPhase::Began, {300, 900});
    input().QueueTouch(1, TouchPhase::Began, {700, 900});
    world.Frames(2);
    input().QueueTouch(1, TouchPhase::Ended, {700, 900});
    world.Frames(1);
    // Taken after the second finger has lifted, because the resting pinch has already changed x.
    const Vec3 afterPinch = pos();
    input().QueueTouch(0, TouchPhase::Moved, {350, 900});
    world.Frames(1);
    EXPECT_EQ(pos(), afterPinch) << "the first one-finger frame after a pinch only records the finger";
    input().QueueTouch(0, TouchPhase::Moved, {400, 900});
    world.Frames(1);
    EXPECT_NEAR(pos().z, afterPinch.z + cam->CamSpeed, kTol);
}

enum class Lock { Timed, Permanent, Unlock };

struct LockCase {
    const char* name;
    // The seconds run after the action and before the next one: {Timed, 0.3}, {Timed, 0.35} ends
    // 0.65 s after the first lock but only 0.35 s after the second.
    std::vector<std::pair<Lock, float>> script;  // an action, then seconds of frames
    bool lockedAtEnd;
};

TEST_F(BoardTouchCamera, TimedAndPermanentLocksKeepApart) {
    const LockCase cases[] = {
        {"a timed lock holds for half a second", {{Lock::Timed, 0.45f}}, true},
        {"a timed lock releases itself", {{Lock::Timed, 0.55f}}, false},
        {"a permanent lock outlasts a pending release", {{Lock::Timed, 0.2f}, {Lock::Permanent, 2}}, true},
        {"a timed lock under a permanent one changes nothing",
         {{Lock::Permanent, 0.1f}, {Lock::Timed, 2}},
         true},
        {"a second timed lock restarts the delay", {{Lock::Timed, 0.3f}, {Lock::Timed, 0.35f}}, true},
        {"the restarted delay runs out", {{Lock::Timed, 0.3f}, {Lock::Timed, 0.55f}}, false},
        {"an unlock releases a permanent lock", {{Lock::Permanent, 0.1f}, {Lock::Unlock, 0}}, false},
        {"an unlock drops a pending release",
         {{Lock::Timed, 0.1f}, {Lock::Unlock, 0}, {Lock::Permanent, 1}},
         true},
    };
    // The release comes half a second after the latest timed lock. 0.3 s and then 0.35 s is
    // therefore still locked, although 0.65 s have passed since the first call, while 0.3 s and
    // then 0.55 s is free.
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world and one camera, so the lock left by the case before has to be
        // cleared.
        TouchCamera::ResetLock();
        for (auto [action, seconds] : c.script) {
            if (action == Lock::Timed) cam->BloquearCamara();
            if (action == Lock::Permanent) cam->BloquearCamaraPermanente();
            if (action == Lock::Unlock) cam->DesbloquearCamara();
            // Asked before any frame runs: locking and unlocking take effect within the call
            // itself.
            EXPECT_EQ(TouchCamera::EstaCamaraBloqueada(), action != Lock::Unlock);
            // In the last case a release left over from the timed lock would come due during the
            // permanent lock's one second and open it, so the unlock must have cancelled it.
            world.RunFor(seconds);
        }
        EXPECT_EQ(TouchCamera::EstaCamaraBloqueada(), c.lockedAtEnd);
    }
}

TEST_F(BoardTouchCamera, ALockedCameraIgnoresFingersAndForgetsThem) {
    Drag({500, 900}, {520, 900}, 2);
    const Vec3 before = pos();
    cam->BloquearCamaraPermanente();
    input().QueueDrag({520, 900}, {900, 1300}, 10, 0, true);
    // Eleven frames play the touch down and all ten moves, so the lock is tested against a
    // complete drag; the second finger below then tests it against a pinch.
    world.Frames(11);
    input().QueueTouch(1, TouchPhase::Began, {100, 100});
    world.Frames(10);
    EXPECT_EQ(pos(), before);
    // The second finger is lifted before the unlock, so that what follows is a one-finger drag and
    // not a pinch.
    input().QueueTouch(1, TouchPhase::Ended, {100, 100});
    world.Frames(1);

    // Unlocked under a finger that is still down, the drag starts afresh: no step towards a stale point.
    cam->DesbloquearCamara();
    input().QueueTouch(0, TouchPhase::Moved, {950, 1300});
    world.Frames(1);
    EXPECT_EQ(pos(), before);
    input().QueueTouch(0, TouchPhase::Moved, {1000, 1300});
    world.Frames(1);
    EXPECT_NEAR(pos().z, before.z + cam->CamSpeed, kTol);
}

TEST(BoardTouchCameraLock, EverySceneStartsUnlocked) {
    engine::World world;
    world.sceneRegistry().Register(
        "Game", [](engine::World& w) { w.CreateObject("Main Camera").AddComponent<TouchCamera>(); });
    world.sceneRegistry().Register("menu", [](engine::World& w) { w.CreateObject("menu"); });
    // Looks the camera up on each call, because every load of "Game" creates a new one and a kept
    // pointer would refer to the old scene.
    auto camera = [&world] { return world.FindObjectOfType<TouchCamera>(); };

    ASSERT_TRUE(world.LoadSceneNow("Game"));
    camera()->BloquearCamaraPermanente();
    // A touch camera made later in the same scene shares the lock and does not reset it.
    world.CreateObject("second camera").AddComponent<TouchCamera>();
    EXPECT_TRUE(TouchCamera::EstaCamaraBloqueada());

    ASSERT_TRUE(world.LoadSceneNow("Game"));
    EXPECT_FALSE(TouchCamera::EstaCamaraBloqueada()) << "a reload starts unlocked";

    camera()->BloquearCamaraPermanente();
    // "menu" creates no touch camera, so the reset cannot depend on a new camera starting up.
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    EXPECT_FALSE(TouchCamera::EstaCamaraBloqueada()) << "a scene without a touch camera starts unlocked too";

    ASSERT_TRUE(world.LoadSceneNow("Game"));
    camera()->BloquearCamaraPermanente();
    // The first world still exists here with its camera locked. Both cameras read the same
    // class-wide lock, so the second world's start opens it for both.
    engine::World next;
    next.CreateObject("Main Camera").AddComponent<TouchCamera>();
    EXPECT_FALSE(TouchCamera::EstaCamaraBloqueada()) << "a new world starts unlocked";
}

}  // namespace
}  // namespace guessing
