#include "guessing/match/ficha_mover.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace guessing {

namespace {

constexpr const char* kStepCall = "Step";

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

void fichaMover::Step() {
    const float z = ReadZ();
    const StepConstants& c = Constants();
    const float oculta = c.oculta;
    const float visible = c.visible;
    const float tol = kAngleTolerance;
    const bool done = isClosed ? (visible + tol < z && z <= oculta + tol) : (z <= visible + tol);
    if (done) {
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
        haveStandingPose_ = false;
    }
}

}  // namespace guessing
