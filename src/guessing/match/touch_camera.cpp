#include "guessing/match/touch_camera.h"

#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace guessing {

namespace {

constexpr float kTimedLockSeconds = 0.5f;
constexpr const char* kReleaseCall = "DesbloquearCamara";

// Resets the class-wide lock whenever a scene's content has been built, before its objects wake: a static
// outlives the scene that set it, and a reloaded scene must start unlocked.
class TouchCameraLockReset final : public engine::WorldSystem {
public:
    explicit TouchCameraLockReset(engine::World& world) : WorldSystem(world, 0) {}
    void OnSceneBuilt(engine::Scene&) override { TouchCamera::ResetLock(); }
};

engine::Json OptionalPointJson(const std::optional<engine::Vec2>& p) {
    return p ? engine::FieldCodec<engine::Vec2>::ToJson(*p) : engine::Json(nullptr);
}

}  // namespace

void TouchCamera::ResetLock() {
    bloqueada = false;
    permanent_ = false;
    ++lockEpoch_;
}

void TouchCamera::BloquearCamara() {
    if (permanent_) return;
    bloqueada = true;
    const unsigned epoch = ++lockEpoch_;
    CancelInvoke(kReleaseCall);
    Invoke(kReleaseCall, kTimedLockSeconds, [epoch] {
        if (lockEpoch_ == epoch) ResetLock();
    });
}

void TouchCamera::DesbloquearCamara() {
    ResetLock();
    CancelInvoke(kReleaseCall);
}

void TouchCamera::BloquearCamaraPermanente() {
    bloqueada = true;
    permanent_ = true;
    ++lockEpoch_;
    CancelInvoke(kReleaseCall);
}

void TouchCamera::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("limitLeft", limitLeft);
    f.Add("limitRight", limitRight);
    f.Add("limitTop", limitTop);
    f.Add("limitBottom", limitBottom);
    f.Add("limitFront", limitFront);
    f.Add("limitBack", limitBack);
    f.Add("CamSpeed", CamSpeed);
    f.Add("zoomSpeed", zoomSpeed);
    f.Add("anteriorX", anteriorX);
    f.Add("nuevaX", nuevaX);
    f.Add("anteriorY", anteriorY);
    f.Add("nuevaY", nuevaY);
    // Writing the lock from outside is a permanent lock or a release, never a bare flag that a pending
    // timed release could undo.
    f.AddProperty(
        "bloqueada", "bool", [] { return engine::Json(bloqueada); },
        [this](const engine::Json& v, std::string& err) {
            if (!v.is_boolean()) return err = "expected a boolean", false;
            if (v.get<bool>())
                BloquearCamaraPermanente();
            else
                DesbloquearCamara();
            return true;
        });
    f.AddProperty(
        "oldTouchPositions", "list",
        [this] {
            return engine::Json::array(
                {OptionalPointJson(oldTouchPositions[0]), OptionalPointJson(oldTouchPositions[1])});
        },
        [this](const engine::Json& v, std::string& err) {
            if (!v.is_array() || v.size() != 2) return err = "expected a list of two points or nulls", false;
            std::array<std::optional<engine::Vec2>, 2> read;
            for (size_t i = 0; i < 2; ++i) {
                if (v[i].is_null()) continue;
                engine::Vec2 p;
                if (!engine::FieldCodec<engine::Vec2>::FromJson(p, v[i], world(), err)) return false;
                read[i] = p;
            }
            oldTouchPositions = read;
            return true;
        });
    f.Add("oldTouchVector", oldTouchVector);
    f.Add("oldTouchDistance", oldTouchDistance);
}

void TouchCamera::Awake() {
    // The first touch camera of a world installs the scene-load reset; its own scene has already been
    // built by then, so it resets once itself.
    if (!world().FindSystem<TouchCameraLockReset>()) {
        world().GetSystem<TouchCameraLockReset>();
        ResetLock();
    }
}

void TouchCamera::Update() {
    if (bloqueada) {
        oldTouchPositions = {};
        return;
    }
    const engine::Input& input = world().GetSystem<engine::Input>();
    const int count = input.touchCount();
    if (count == 0) {
        oldTouchPositions = {};
    } else if (count == 1) {
        Pan(input.GetTouch(0).position);
    } else {
        Pinch(input.GetTouch(0).position, input.GetTouch(1).position);
    }
}

void TouchCamera::Pan(engine::Vec2 finger) {
    if (!oldTouchPositions[0] || oldTouchPositions[1]) {
        // A new touch, or the end of a pinch: no motion yet. The drag's reference point becomes where the
        // finger is, so its first step compares with this position and not with the end of an older drag.
        oldTouchPositions = {finger, std::nullopt};
        anteriorX = nuevaX = finger.x;
        anteriorY = nuevaY = finger.y;
        return;
    }
    nuevaX = finger.x;
    nuevaY = finger.y;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    if (anteriorX < nuevaX && p.z < limitRight) p.z = std::min(p.z + CamSpeed, limitRight);
    if (anteriorX > nuevaX && p.z > limitLeft) p.z = std::max(p.z - CamSpeed, limitLeft);
    if (anteriorY < nuevaY && p.y < limitTop) p.y = std::min(p.y + CamSpeed, limitTop);
    if (anteriorY > nuevaY && p.y > limitBottom) p.y = std::max(p.y - CamSpeed, limitBottom);
    t.SetPosition(p);
    oldTouchPositions[0] = finger;
    anteriorX = nuevaX;
    anteriorY = nuevaY;
}

void TouchCamera::Pinch(engine::Vec2 finger0, engine::Vec2 finger1) {
    if (!oldTouchPositions[1]) {
        oldTouchPositions = {finger0, finger1};
        oldTouchVector = finger0 - finger1;
        oldTouchDistance = oldTouchVector.Length();
        return;
    }
    const float d = engine::Vec2::Distance(finger0, finger1);
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    // Fingers closing back the camera away; still or spreading fingers bring it closer. At the back limit
    // closing fingers hold the camera where it is rather than letting it bounce one step in and out.
    if (d < oldTouchDistance) {
        if (p.x < limitBack) p.x = std::min(p.x + zoomSpeed, limitBack);
    } else if (p.x > limitFront) {
        p.x = std::max(p.x - zoomSpeed, limitFront);
    }
    t.SetPosition(p);
    oldTouchPositions = {finger0, finger1};
    oldTouchDistance = d;
}

}  // namespace guessing
