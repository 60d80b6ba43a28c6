#pragma once
// fichaMover: tilts one character tile of a board down (ruled out) or back up (standing). A movement turns
// the tile by `stepQty` degrees about its own z axis every `stepTime` seconds of game time, and shifts it
// with every step so that it pivots on its lower edge: a full 90-degree tilt moves it by half its height
// down and sideways (towards +x on player 1's board, -x on player 2's). The steps come from a repeating
// call, which catches up when `stepTime` is shorter than a frame: with the defaults a tilt of 90 degrees
// takes about 0.9 s at any frame rate.
//
// End of a movement, tested before each step on the tile's local z angle read in [0, 360):
//   lowering ends when posVisible < z <= posOculta,   raising ends when z <= posVisible.
// Both thresholds are taken in [0, 360) as well (the default -90 means 270), so any authored angle can be
// reached. Angles read back within kAngleTolerance of a threshold, or of 360, count as on it: the float
// error of ninety small rotations must not add or drop a step at the end or at the 360/0 wrap.
//
// A raise that follows a lowering ends with the tile put back exactly on the local position and rotation
// it stood at before that lowering, so any number of down-and-up cycles leaves no drift.
//
// Requests while a movement runs are refused and change nothing (the tile finishes what it does, and
// `isClosed` keeps that movement's value); the request functions say whether they were accepted, so a
// caller can keep its own marks in step with the tile. `isClosed` takes the target state when a movement
// starts, so it already tells where the tile is going.
//
// Deactivating the tile's object stops the repeating call; the movement then resumes where it stopped
// when the object is active again.
//
// Angles are those of the canonical read-back (x in [-90, 90]): author a tile standing at local z = 0 with
// its turn about y (player 2's board faces the other way) in y, not as x = z = 180. The boards use
// posVisible 0 and posOculta -90 (lies at z = 270), with `stepQty` a positive divisor of 90 (the default 1).

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace guessing {

class fichaMover : public engine::Component {
    ENGINE_COMPONENT(fichaMover)
public:
    // Degrees per step, and seconds of game time between steps.
    float stepQty = 1;
    float stepTime = 0.01f;
    // Local z angle (degrees) of the lowered and of the standing position; see the end tests above.
    float posOculta = -90;
    float posVisible = 0;
    // Signed degrees per step of the current movement: -stepQty lowering, +stepQty raising.
    float sumarGiro = 0;
    // A movement runs.
    bool enMovimiento = false;
    // Position shift per step, world units: local y scale x 0.5 / 90, taken when a movement starts. It
    // does not depend on stepQty: the half-height shift of a full tilt holds for one degree per step.
    float bajarPos = 0;
    // The tile is lowered, or being lowered.
    bool isClosed = false;
    // The tile belongs to player 1's board; sets the sideways direction of the shift.
    bool isPlayer1 = true;

    static constexpr float kAngleTolerance = 1e-3f;

    // Lowers the tile; false (and nothing changes) while a movement runs.
    bool BajarFicha();
    // Raises the tile; false (and nothing changes) while a movement runs.
    bool SubirFicha();

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnEnable() override;

private:
    void Begin(bool lower);
    void Step();
    void Finish();
    float ReadZ() const;

    // The thresholds in [0, 360) and the turn of one step, the same for every step of a movement:
    // worked out again only when one of their fields holds other bits (the fields stay writable).
    struct StepConstants {
        float posOculta = 0, posVisible = 0, sumarGiro = 0;
        float oculta = 0, visible = 0;
        engine::Quat turn;
        bool valid = false;
    };
    const StepConstants& Constants();
    bool Reached(const StepConstants& c) const;
    StepConstants constants_;

    // Where the tile stood when the last lowering from a standing position began.
    engine::Vec3 standingPosition_;
    engine::Quat standingRotation_;
    bool haveStandingPose_ = false;
};

}  // namespace guessing
