#include "guessing/match/ficha_mover.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/math/rough_angle.h"

namespace guessing {

namespace {

constexpr const char* kStepCall = "Step";
// Reached's rough angle is within 0.29 degrees of the exact one (RoughAtan2's bound); a third of a degree
// away from every value the decision turns on, it decides alone. Near the sides (x near +-90) the read
// angle is 0 by convention, and the exact one decides.
constexpr double kRoughMargin = 0.34;
static_assert(kRoughMargin > engine::kRoughAtan2Error * 180 / std::numbers::pi + 0.01);
constexpr double kClearOfTheSide = 0.99999;

// An angle in [0, 360), with values just below 360 read as 0.
float Wrap(float degrees) {
    float z = engine::Repeat360(degrees);
    return z > 360.0f - fichaMover::kAngleTolerance ? 0.0f : z;
}

}  // namespace

void fichaMover::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("stepQty", stepQty);
    f.Add("stepTime", stepTime);
    f.Add("posOculta", posOculta);
    f.Add("posVisible", posVisible);
    f.Add("sumarGiro", sumarGiro);
    f.Add("enMovimiento", enMovimiento);
    f.Add("bajarPos", bajarPos);
    f.Add("isClosed", isClosed);
    f.Add("isPlayer1", isPlayer1);
}

void fichaMover::Awake() {
    bajarPos = transform().localScale().y * 0.5f / 90.0f;
}

void fichaMover::OnEnable() {
    // A movement still marked as running gets its call back; the IsInvoking test prevents a second
    // call, which would double the speed.
    if (enMovimiento && !IsInvoking(kStepCall)) InvokeRepeating(kStepCall, 0, stepTime, [this] { Step(); });
}

bool fichaMover::BajarFicha() {
    if (enMovimiento) return false;
    Begin(true);
    return true;
}

bool fichaMover::SubirFicha() {
    if (enMovimiento) return false;
    Begin(false);
    return true;
}

void fichaMover::Begin(bool lower) {
    engine::Transform& t = transform();
    // Tests the old state, so it must precede the assignment below: lowering an already lowered
    // tile must not overwrite the standing pose.
    if (lower && !isClosed) {
        standingPosition_ = t.localPosition();
        standingRotation_ = t.localRotation();
        haveStandingPose_ = true;
    }
    isClosed = lower;
    enMovimiento = true;
    sumarGiro = lower ? -stepQty : stepQty;
    bajarPos = t.localScale().y * 0.5f / 90.0f;
    InvokeRepeating(kStepCall, 0, stepTime, [this] { Step(); });
}

float fichaMover::ReadZ() const {
    return Wrap(transform().localRotation().EulerAngleZ());
}

const fichaMover::StepConstants& fichaMover::Constants() {
    StepConstants& c = constants_;
    const auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!c.valid || !same(c.posOculta, posOculta) || !same(c.posVisible, posVisible) ||
        !same(c.sumarGiro, sumarGiro)) {
        c.posOculta = posOculta;
        c.posVisible = posVisible;
        c.sumarGiro = sumarGiro;
        c.oculta = Wrap(posOculta);
        c.visible = Wrap(posVisible);
        c.turn = engine::Quat::AngleAxis(sumarGiro, engine::Vec3{0, 0, 1});
        c.valid = true;
    }
    return c;
}

// Whether the movement is over, decided on the tile's z angle as ReadZ reads it. Most steps are far
// from every value the decision turns on (the two thresholds and the wrap at 0 / 360): there a rough
// angle, within a third of a degree of the exact one, decides the same; near them the exact angle does.
bool fichaMover::Reached(const StepConstants& c) const {
    const float tol = kAngleTolerance;
    const float visible = c.visible + tol, oculta = c.oculta + tol;
    const auto decide = [&](float z) { return isClosed ? (visible < z && z <= oculta) : (z <= visible); };
    // The entries of the rotation matrix that EulerAngleZ reads (the same products, in double).
    const engine::Quat q = transform().localRotation();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double m12 = 2 * (qy * qz - qw * qx);
    if (std::abs(m12) < kClearOfTheSide) {
        const double m10 = 2 * (qx * qy + qw * qz);
        const double m11 = 1 - 2 * (qx * qx + qz * qz);
        double z = engine::RoughAtan2(m10, m11) * (180 / std::numbers::pi);
        if (z < 0) z += 360;
        const auto clear = [z](double at) {
            const double d = std::abs(z - at);
            return std::min(d, 360 - d) > kRoughMargin;
        };
        if (clear(visible) && clear(oculta) && clear(0)) return decide(float(z));
    }
    return decide(ReadZ());
}

void fichaMover::Step() {
    const StepConstants& c = Constants();
    if (Reached(c)) {
        Finish();
        return;
    }
    engine::Transform& t = transform();
    // What Rotate(z axis, sumarGiro, Self) does, with the turn worked out once.
    t.SetLocalRotation(t.localRotation() * c.turn);
    // Lowering slides the tile towards its own side and down; raising undoes it.
    const float side = isPlayer1 ? bajarPos : -bajarPos;
    const engine::Vec3 shift = isClosed ? engine::Vec3{side, -bajarPos, 0} : engine::Vec3{-side, bajarPos, 0};
    t.SetPosition(t.position() + shift);
}

void fichaMover::Finish() {
    enMovimiento = false;
    CancelInvoke(kStepCall);
    if (!isClosed && haveStandingPose_) {
        engine::Transform& t = transform();
        t.SetLocalPosition(standingPosition_);
        t.SetLocalRotation(standingRotation_);
        // Used once, so a later raise without a new lowering cannot restore an outdated pose.
        haveStandingPose_ = false;
    }
}

}  // namespace guessing
