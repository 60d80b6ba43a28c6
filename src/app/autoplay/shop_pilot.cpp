#include "app/autoplay/shop_pilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "shop/stock/virtual_joystick.h"

namespace app::autoplay {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kStickFinger = 0;
constexpr int kViewFinger = 1;
constexpr int kScrollFinger = 2;
// Scrolling: frames per drag, drags at most, pixels an element's centre keeps from the view's edges.
constexpr int kScrollFrames = 6;
constexpr int kScrollAttempts = 12;
constexpr float kScrollMargin = 20;

// Degrees of view per pixel of drag, as the view turns by default; the turning loop corrects whatever
// differs.
constexpr float kSensitivity = 0.25f;
// How close the view must come to the wanted direction, degrees.
constexpr float kTurnTolerance = 0.2f;
// Frames a turn may take before it counts as failed (a hidden look-around area, a view that does not
// follow).
constexpr int kTurnFrames = 90;
// Pitch the pilot aims within, a little inside the view's limit.
constexpr float kPitchAim = ShopPilot::kPitchLimit - 0.5f;
// Stand-off used when placing the player to select a point: as close as the pitch allows, within a
// reach a little short of the ray's.
constexpr float kStandPitch = 59;
constexpr float kStandReach = 1.55f;
constexpr float kStandPreferred = 0.9f;
// A standing place counts as clear when the navigation mesh comes within this of it; other distances are
// tried in these steps when the preferred one is not.
constexpr float kStandClearance = 0.1f;
constexpr float kStandStep = 0.05f;
// Feet this far above the mesh below them stand on something; the mesh is looked for this far down.
constexpr float kRaised = 0.1f;
constexpr float kGroundSearch = 1.0f;
// Aim points sit this far inside a face, and the top-face aim this far in from the near edge.
constexpr float kAimInset = 0.01f;
constexpr float kEdgeInset = 0.04f;

// Walking.
constexpr float kCornerRadius = 0.2f;
constexpr int kHeadwayFrames = 30;    // frames over which the player must make headway
constexpr float kHeadway = 0.08f;     // world units it must make in them
constexpr int kReplans = 4;           // new paths asked for before the walk fails
constexpr int kBackOffFrames = 12;    // frames of each step back from an obstacle
constexpr int kWalkFrames = 60 * 60;  // a minute of walking at most for one WalkTo
// Pixels the joystick finger goes down behind the knob's first position, so that its first movement
// is long enough to start a drag whatever the push.
constexpr float kStickPressOffset = 16;
// Pixels the look-around finger keeps from the area's edges.
constexpr float kViewMargin = 24;

float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float Flat(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vec3 FlatUnit(Vec3 v) {
    v.y = 0;
    const float length = v.Length();
    return length > 1e-6f ? v * (1 / length) : Vec3::Zero();
}

const engine::BoxCollider* FirstBox(const engine::GameObject& object) {
    for (const engine::BoxCollider* box : object.GetComponents<engine::BoxCollider>())
        if (!box->isTrigger) return box;
    return object.GetComponent<engine::BoxCollider>();
}

}  // namespace

ShopPilot::ShopPilot(engine::World& world, FrameFn frame) : world_(world), frame_(std::move(frame)) {}

bool ShopPilot::Attach() {
    error_.clear();
    engine::GameObject* player = world_.FindByPath("Player");
    engine::GameObject* camera = world_.FindByPath("Player/playerCamera");
    engine::GameObject* joystick = world_.FindByPath("virtualJoystickCanvas/joystick");
    engine::GameObject* area = world_.FindByPath("virtualJoystickCanvas/rotationArea");
    engine::GameObject* info = world_.FindByPath("gameCanvas/objectInfoText");
    if (!player || !camera || !joystick || !area || !info) {
        error_ =
            "the shop scene lacks the player, its camera, the joystick, the look-around area or the "
            "description label";
        return false;
    }
    body_ = &player->transform();
    camera_ = &camera->transform();
    joystick_ = joystick;
    rotationArea_ = engine::AsRect(*area);
    objectInfo_ = info->GetComponent<engine::Text>();
    if (!rotationArea_ || !objectInfo_) {
        error_ = "the look-around area is not an interface element or the description label has no text";
        return false;
    }
    // The knob's travel is the joystick's layout: its radius in interface units, scaled to the screen.
    if (const auto* stick = joystick->GetComponent<shop::VirtualJoystick>()) {
        const std::optional<Vec2> unit = engine::ScreenPointToLocalPoint(
            *engine::AsRect(*joystick), engine::ScreenCenter(*joystick) + Vec2{1, 0});
        const float pixelsPerUnit = unit && unit->x > 1e-6f ? 1 / unit->x : 1;
        knobTravel_ = stick->joystickRadius * pixelsPerUnit;
    }
    return true;
}

Vec3 ShopPilot::Feet() const {
    return body_ ? body_->position() : Vec3::Zero();
}

Vec3 ShopPilot::Eye() const {
    return camera_ ? camera_->position() : Feet();
}

float ShopPilot::Yaw() const {
    return body_ ? engine::Repeat360(body_->eulerAngles().y) : 0;
}

float ShopPilot::Pitch() const {
    return camera_ ? Wrap180(camera_->localEulerAngles().x) : 0;
}

std::string ShopPilot::Selection() const {
    const engine::Text* text = objectInfo_.get();
    return text && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}

bool ShopPilot::CanWalk() const {
    return joystick_ && joystick_->activeInHierarchy();
}

// --- the look-around finger ----------------------------------------------------------------------------

void ShopPilot::DragView(Vec2 delta) {
    engine::Input& input = world_.GetSystem<engine::Input>();
    const engine::Rect area = engine::ScreenRect(*rotationArea_);
    const Vec2 centre = area.Center();
    // One drag can carry the finger at most from the centre to the area's edge.
    const float maxX = area.width / 2 - kViewMargin, maxY = area.height / 2 - kViewMargin;
    delta.x = engine::Clamp(delta.x, -maxX, maxX);
    delta.y = engine::Clamp(delta.y, -maxY, maxY);
    auto inside = [&](Vec2 p) {
        return p.x >= area.x + kViewMargin && p.x <= area.x + area.width - kViewMargin &&
               p.y >= area.y + kViewMargin && p.y <= area.y + area.height - kViewMargin;
    };
    if (viewDown_ && !inside(viewAt_ + delta)) LiftView();
    if (!viewDown_) {
        input.QueueTouch(kViewFinger, engine::TouchPhase::Began, centre);
        viewAt_ = centre;
        viewDown_ = true;
    }
    viewAt_ = viewAt_ + delta;
    input.QueueTouch(kViewFinger, engine::TouchPhase::Moved, viewAt_);
}

void ShopPilot::LiftView() {
    if (!viewDown_) return;
    world_.GetSystem<engine::Input>().QueueTouch(kViewFinger, engine::TouchPhase::Ended, viewAt_);
    viewDown_ = false;
}

bool ShopPilot::TurnTo(float yaw, float pitch) {
    pitch = engine::Clamp(pitch, -kPitchAim, kPitchAim);
    // The joystick's finger must not be the view's: a walking finger is lifted first.
    if (stickDown_) LiftStick();
    engine::Input& input = world_.GetSystem<engine::Input>();
    for (int frames = 0; frames < kTurnFrames;) {
        const float yawError = Wrap180(yaw - Yaw());
        const float pitchError = pitch - Pitch();
        if (std::fabs(yawError) <= kTurnTolerance && std::fabs(pitchError) <= kTurnTolerance) {
            LiftView();
            return true;
        }
        if (!CanWalk()) break;  // the look-around area hides with the joystick
        // Dragging up looks up: the pitch falls by delta.y x sensitivity.
        DragView({yawError / kSensitivity, -pitchError / kSensitivity});
        // Deliver the drag, then give the view's physics step a frame to take it in.
        while (input.hasPendingEvents()) {
            if (!Frame()) return false;
            ++frames;
        }
        if (!Frame()) return false;
        ++frames;
    }
    LiftView();
    const float yawError = Wrap180(yaw - Yaw());
    return std::fabs(yawError) <= kTurnTolerance && std::fabs(pitch - Pitch()) <= kTurnTolerance;
}

bool ShopPilot::LookAt(Vec3 point) {
    const Vec3 d = point - Eye();
    const float flat = Flat(d);
    const float yaw = flat > 1e-4f ? std::atan2(d.x, d.z) * engine::kRad2Deg : Yaw();
    const float pitch = -std::atan2(d.y, std::max(flat, 1e-4f)) * engine::kRad2Deg;
    return TurnTo(yaw, pitch);
}

// --- the joystick finger -------------------------------------------------------------------------------

void ShopPilot::PushStick(Vec2 push) {
    engine::Input& input = world_.GetSystem<engine::Input>();
    const Vec2 centre = engine::ScreenCenter(*joystick_);
    const Vec2 knob = centre + push * knobTravel_;
    if (!stickDown_) {
        // The view's finger must not be the first one down, or the view would take the joystick's.
        LiftView();
        const float length = push.Length();
        const Vec2 back = length > 1e-6f ? push * (-kStickPressOffset / length) : Vec2{-kStickPressOffset, 0};
        stickAt_ = centre + back;
        input.QueueTouch(kStickFinger, engine::TouchPhase::Began, stickAt_);
        stickDown_ = true;
    }
    if (knob.x == stickAt_.x && knob.y == stickAt_.y) return;
    stickAt_ = knob;
    input.QueueTouch(kStickFinger, engine::TouchPhase::Moved, stickAt_);
}

void ShopPilot::LiftStick() {
    if (!stickDown_) return;
    world_.GetSystem<engine::Input>().QueueTouch(kStickFinger, engine::TouchPhase::Ended, stickAt_);
    stickDown_ = false;
}

void ShopPilot::ReleaseFingers() {
    LiftStick();
    LiftView();
}

bool ShopPilot::FollowPath(Vec3 point, float tolerance, bool& arrived) {
    arrived = false;
    auto& nav = world_.GetSystem<engine::NavigationSystem>();
    std::vector<Vec3> corners = nav.CalculatePath(Feet(), point);
    // The path ends on the mesh; a point off it (beside furniture) is the last leg, walked straight.
    corners.push_back(point);
    size_t next = corners.size() > 1 ? 1 : 0;
    const float dt = world_.frameLength();
    Vec3 lastCheck = Feet();
    int sinceCheck = 0;
    for (int frames = 0; frames < kWalkFrames; ++frames) {
        if (!CanWalk()) return false;
        const Vec3 feet = Feet();
        Vec3 d = corners[next] - feet;
        d.y = 0;
        const bool last = next + 1 == corners.size();
        const float distance = d.Length();
        if (last && distance <= tolerance) {
            arrived = true;
            return true;
        }
        if (!last && distance <= kCornerRadius) {
            ++next;
            continue;
        }
        // Slow down for the last steps so that the player stops on the point.
        const float push = last ? std::min(1.0f, distance / std::max(walkSpeed_ * dt, 1e-4f)) : 1.0f;
        const Vec3 dir = d * (1 / distance);
        const Vec3 forward = FlatUnit(camera_->forward());
        const Vec3 right = FlatUnit(camera_->right());
        const bool walking = stickDown_;  // the knob moves this frame (not just the finger going down)
        PushStick(Vec2{Vec3::Dot(dir, right), Vec3::Dot(dir, forward)} * push);
        if (!Frame()) return false;
        // The fastest step seen at full push is the walking speed (a step along a wall is slower; a
        // speed taken too high only makes the last steps fall short, never overshoot).
        const float moved = Flat(Feet() - feet);
        if (walking && push >= 1.0f) walkSpeed_ = std::max(walkSpeed_, moved / dt);
        if (++sinceCheck >= kHeadwayFrames) {
            if (Flat(Feet() - lastCheck) < kHeadway) return false;  // blocked: ask for a new path
            lastCheck = Feet();
            sinceCheck = 0;
        }
    }
    return false;
}

bool ShopPilot::WalkTo(Vec3 point, float tolerance) {
    bool arrived = false;
    for (int attempt = 0; attempt <= kReplans && !arrived; ++attempt) {
        if (FollowPath(point, tolerance, arrived) || arrived) break;
        if (!CanWalk() || !BackOff(attempt)) break;
    }
    LiftStick();
    return arrived;
}

bool ShopPilot::BackOff(int attempt) {
    // Caught on something (a box on the floor, a corner): step back, then a little to one side (the side
    // changes from one try to the next), before asking for a new path from there.
    const Vec2 steps[] = {{0, -1}, {attempt % 2 == 0 ? 1.0f : -1.0f, 0}};
    for (const Vec2& push : steps)
        for (int i = 0; i < kBackOffFrames; ++i) {
            PushStick(push);
            if (!Frame()) return false;
        }
    LiftStick();
    return Frame();
}

// --- selecting -----------------------------------------------------------------------------------------

std::optional<Vec3> ShopPilot::StandPointFor(Vec3 aim, Vec3 side, Standing standing) const {
    auto& nav = world_.GetSystem<engine::NavigationSystem>();
    const float eyeHeight = Eye().y - Feet().y;
    // Standing on something (a box at its feet), the player steps down to the floor to stand anywhere else.
    float ground = Feet().y;
    if (const std::optional<Vec3> below = nav.SamplePosition(Feet(), kGroundSearch);
        below && below->y < ground - kRaised)
        ground = below->y;
    const float drop = std::fabs(ground + eyeHeight - aim.y);
    const float nearest = drop / std::tan(kStandPitch * engine::kDeg2Rad);
    const float farthest = std::sqrt(std::max(0.0f, kStandReach * kStandReach - drop * drop));
    if (nearest > farthest) return std::nullopt;
    const float preferred = engine::Clamp(kStandPreferred, nearest, farthest);
    const Vec3 s = FlatUnit(side);
    auto at = [&](float d) { return Vec3{aim.x + s.x * d, Feet().y, aim.z + s.z * d}; };
    // A place the navigation mesh does not reach (against furniture, a wall, the pallet) cannot be stood
    // on; another distance within reach and the pitch limits may be clear of it.
    auto clear = [&](float d) {
        const Vec3 p = at(d);
        const std::optional<Vec3> onMesh = nav.SamplePosition({p.x, ground, p.z}, kStandClearance);
        return onMesh && Flat(*onMesh - p) <= kStandClearance;
    };
    std::optional<float> clearAt;
    if (clear(preferred)) clearAt = preferred;
    for (float off = kStandStep; !clearAt && (preferred - off >= nearest || preferred + off <= farthest);
         off += kStandStep)
        for (float d : {preferred + off, preferred - off})
            if (!clearAt && d >= nearest && d <= farthest && clear(d)) clearAt = d;
    switch (standing) {
        case Standing::Clear:
            if (!clearAt) return std::nullopt;
            return at(*clearAt);
        case Standing::Blocked:
            if (clearAt) return std::nullopt;
            return at(preferred);
        case Standing::Any:
            break;
    }
    return at(clearAt.value_or(preferred));
}

bool ShopPilot::SelectFromHere(Vec3 aim, std::string_view expected) {
    if (!LookAt(aim)) return false;
    // The selection follows the view in the next frame's update.
    for (int i = 0; i < 3; ++i) {
        if (Selection() == expected) return true;
        if (!Frame()) return false;
    }
    return Selection() == expected;
}

bool ShopPilot::Select(Vec3 aim, Vec3 side, std::string_view expected, Standing standing) {
    const std::optional<Vec3> stand = StandPointFor(aim, side, standing);
    if (!stand) return false;
    WalkTo(*stand, 0.1f);
    return SelectFromHere(aim, expected);
}

bool ShopPilot::Select(const engine::GameObject& object, Vec3 side, std::string_view expected, Standing standing) {
    const Vec3 s = FlatUnit(side);
    // Just inside the face, so that the ray meets it rather than grazing its edge.
    const Vec3 front = FaceOf(object, s) - s * kAimInset;
    const Vec3 top = FaceOf(object, Vec3::Up());
    const Vec3 centre = CentreOf(object);
    // The top face near the edge on the player's side: what a steep look down meets first.
    const float reachIn = std::max(0.0f, Flat(front - centre) - kEdgeInset);
    const Vec3 topEdge = Vec3{centre.x + s.x * reachIn, top.y - kAimInset, centre.z + s.z * reachIn};
    for (const Vec3& aim : {front, topEdge})
        if (Select(aim, s, expected, standing)) return true;
    return false;
}

// --- taps ----------------------------------------------------------------------------------------------

engine::GameObject* ShopPilot::Find(std::string_view path) const {
    for (auto& [p, go] : found_)
        if (p == path) {
            if (!go) go = world_.FindByPath(path);
            return go.get();
        }
    engine::GameObject* go = world_.FindByPath(path);
    found_.emplace_back(std::string(path), go);
    return go;
}

bool ShopPilot::Shown(std::string_view path) const {
    const engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

bool ShopPilot::Pressable(std::string_view path) const {
    const engine::GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    const engine::Button* button = go->GetComponent<engine::Button>();
    return !button || button->IsInteractable();
}

bool ShopPilot::Press(engine::GameObject* element) {
    if (!element || !element->activeInHierarchy()) return false;
    engine::GameObject* received = world_.GetSystem<engine::EventSystem>().Click(*element);
    return received && received->transform().IsChildOf(element->transform());
}

bool ShopPilot::Press(std::string_view path) {
    return Press(Find(path));
}

bool ShopPilot::ScrollIntoView(engine::GameObject& element, engine::GameObject& view) {
    engine::RectTransform* item = engine::AsRect(element);
    engine::RectTransform* area = engine::AsRect(view);
    if (!item || !area) return false;
    engine::Input& input = world_.GetSystem<engine::Input>();
    for (int attempt = 0; attempt < kScrollAttempts; ++attempt) {
        const engine::Rect r = engine::ScreenRect(*item), v = engine::ScreenRect(*area);
        // A tap lands on an element's centre: that must lie inside the view.
        const float y = r.Center().y;
        const float below = (v.y + kScrollMargin) - y;             // > 0: under the view
        const float above = y - (v.y + v.height - kScrollMargin);  // > 0: over it
        if (below <= 0 && above <= 0) return true;
        // The content follows the finger: up brings what lies below into view. Drag a little beyond,
        // so that the element ends well inside.
        float dy = below > 0 ? below + r.height : -(above + r.height);
        dy = engine::Clamp(dy, -v.height * 0.4f, v.height * 0.4f);
        const Vec2 centre = v.Center();
        input.QueueDrag(centre - Vec2{0, dy / 2}, centre + Vec2{0, dy / 2}, kScrollFrames, kScrollFinger);
        while (input.hasPendingEvents())
            if (!Frame()) return false;
    }
    return false;
}

bool ShopPilot::Tap(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    // A person looks at what they tap; at the till and the computer the view stays as it is.
    if (CanWalk()) LookAt(CentreOf(*object));
    return world_.GetSystem<engine::EventSystem>().TapObject(*object).ok;
}

bool ShopPilot::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!Frame()) return false;
    return true;
}

Vec3 ShopPilot::CentreOf(const engine::GameObject& object) {
    const engine::BoxCollider* box = FirstBox(object);
    return box ? object.transform().TransformPoint(box->center) : object.transform().position();
}

Vec3 ShopPilot::FaceOf(const engine::GameObject& object, Vec3 normal) {
    const engine::BoxCollider* box = FirstBox(object);
    if (!box) return object.transform().position();
    const engine::Transform& t = object.transform();
    const Vec3 centre = t.TransformPoint(box->center);
    Vec3 best = centre;
    float bestDot = -2;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 offset = Vec3::Zero();
            if (axis == 0) offset.x = sign * 0.5f * box->size->x;
            if (axis == 1) offset.y = sign * 0.5f * box->size->y;
            if (axis == 2) offset.z = sign * 0.5f * box->size->z;
            const Vec3 p = t.TransformPoint(box->center + offset);
            const Vec3 out = p - centre;
            const float length = out.Length();
            if (length < 1e-6f) continue;
            const float dot = Vec3::Dot(out * (1 / length), normal);
            if (dot > bestDot) bestDot = dot, best = p;
        }
    return best;
}

}  // namespace app::autoplay
