#pragma once
// TouchCamera: the view over the guessing game's table. One finger drags the camera sideways (its z) and
// up and down (its y); two fingers pinch to move it nearer or farther (its x, smaller x is closer). Only
// the direction of a finger's motion counts: every frame the camera moves a fixed step per axis, and a
// step never carries it past a limit. Fingers beyond the first two are ignored.
//
// The lock is one for all touch cameras. The interface takes it permanently while a full-screen panel is
// open and releases it when the game panel opens; a timed lock releases itself 0.5 s (game time) later.
// Rules that keep the two kinds apart:
//   - taking a permanent lock cancels a pending timed release, so a release scheduled earlier cannot
//     free the camera under a panel;
//   - a timed lock taken while a permanent one holds changes nothing;
//   - a second timed lock restarts the 0.5 s;
//   - DesbloquearCamara releases either kind at once;
//   - the timed release belongs to the camera that took the lock: if that camera is destroyed first, the
//     lock holds until an unlock or the next scene load.
// Every scene load starts unlocked: the lock is reset when a scene's content has been built, and when the
// first touch camera of a world wakes (see ResetLock). One world runs at a time, so one lock serves.
//
// While locked the camera ignores the fingers and forgets where they were, so a drag that goes on past an
// unlock starts afresh instead of stepping towards a stale position.

#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace guessing {

class TouchCamera : public engine::Component {
    ENGINE_COMPONENT(TouchCamera)
public:
    // Pan range of the camera's z (sideways) and y (up and down), zoom range of its x; world units.
    float limitLeft = -0.16f;
    float limitRight = 0.16f;
    float limitTop = 2;
    float limitBottom = 0.92f;
    float limitFront = 0.55f;
    float limitBack = 2.6f;
    // Pan and zoom step per frame, world units.
    float CamSpeed = 0.001f;
    float zoomSpeed = 0.01f;
    // Previous and current screen position (pixels) of a one-finger drag.
    float anteriorX = 0;
    float nuevaX = 0;
    float anteriorY = 0;
    float nuevaY = 0;
    // Screen positions of fingers 0 and 1 at the previous frame; empty when that finger was not tracked.
    std::array<std::optional<engine::Vec2>, 2> oldTouchPositions;
    // Finger 0 minus finger 1 when the pinch began, and the finger distance at the previous pinch frame.
    engine::Vec2 oldTouchVector;
    float oldTouchDistance = 0;

    // Locks, and releases by a deferred call 0.5 s of game time later (see the rules above).
    void BloquearCamara();
    // Releases the lock of either kind at once.
    void DesbloquearCamara();
    // Locks until DesbloquearCamara.
    void BloquearCamaraPermanente();
    static bool EstaCamaraBloqueada() { return bloqueada; }
    // Unlocked, nothing pending: the state at every scene load.
    static void ResetLock();

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Update() override;

private:
    void Pan(engine::Vec2 finger);
    void Pinch(engine::Vec2 finger0, engine::Vec2 finger1);

    // `bloqueada` is the lock; `permanent_` tells which kind holds it. `lockEpoch_` counts lock changes: a
    // deferred release carries the epoch of its lock and does nothing once another change came after it,
    // whichever touch camera scheduled it.
    static inline bool bloqueada = false;
    static inline bool permanent_ = false;
    static inline unsigned lockEpoch_ = 0;
};

}  // namespace guessing
