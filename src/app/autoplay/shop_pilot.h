#pragma once
// ShopPilot: the shop bot's eyes and hands in the shop scene "Game". It moves the player as a finger on
// the phone does and looks at no more than a person sees.
//
// What it looks at: where the player stands and which way the view points (the player body's yaw, the
// camera's pitch), where things stand in the world (to steer by), the description label
// "gameCanvas/objectInfoText" (what the centre of the screen selects), which interface elements show,
// and the navigation mesh's paths (a person sees where the aisles run).
//
// What it does, and only that:
//   - turning the view: a finger drags across the look-around area "virtualJoystickCanvas/rotationArea";
//     the camera turns delta.x x sensitivity degrees of yaw and -delta.y x sensitivity of pitch (clamped
//     to +-60). The view reads the touch in its physics steps, which do not fall on every frame, so the
//     pilot drags, waits for the view to move, looks, and drags again by what is left;
//   - walking: a finger holds the joystick "virtualJoystickCanvas/joystick" and pushes its knob towards
//     the next corner of a path from NavigationSystem::CalculatePath, in the view's own frame (the knob's
//     up is the view's forward), slowing down for the last steps; the character mover collides, so a
//     player that stops making headway asks for a new path from where it stands;
//   - selecting: it stands where a point of the object is within reach (1.6 units from the eye) and
//     within the view's pitch limits, looks at it, and waits for the description label to name it;
//   - pressing interface buttons through the interface's hit testing (EventSystem::Click, as the
//     driver's `click`), and tapping 3D objects as the driver's `tap` does (EventSystem::TapObject),
//     after turning to face them.
//
// Time passes only through the frame callback the owner gives: every wait of the pilot is a number of
// calls to it, and a callback that answers false (the owner's budget ran out) makes the move fail.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace app::autoplay {

class ShopPilot {
public:
    // Advances the world by one frame; false when the run must stop.
    using FrameFn = std::function<bool()>;

    // Reach of the selection, from the eye, and the view's pitch limit (degrees).
    static constexpr float kReach = 1.6f;
    static constexpr float kPitchLimit = 60;

    ShopPilot(engine::World& world, FrameFn frame);

    // Finds the player, its camera and the HUD pieces the pilot uses; false (see error()) when the loaded
    // scene lacks one of them.
    bool Attach();
    const std::string& error() const { return error_; }

    // --- what the player sees of itself -------------------------------------------------------------
    engine::Vec3 Feet() const;
    engine::Vec3 Eye() const;
    // Degrees in [0, 360): 0 looks along +z, 90 along +x.
    float Yaw() const;
    // Degrees, positive looking down.
    float Pitch() const;
    // The description label's text while it shows, else empty.
    std::string Selection() const;
    // The joystick shows (the player may walk).
    bool CanWalk() const;

    // --- moves (each passes frames until done; false when it could not be done) ---------------------
    // Turns the view to that yaw and pitch (pitch beyond the limits stops at them).
    bool TurnTo(float yaw, float pitch);
    // Turns the view so that the centre of the screen points at `point`.
    bool LookAt(engine::Vec3 point);
    // Walks the feet to within `tolerance` of `point` (horizontally) along the navigation mesh.
    bool WalkTo(engine::Vec3 point, float tolerance = 0.12f);
    // Which standing places a selection may use. The navigation mesh tells where the player can stand
    // (it keeps the player's radius off furniture, walls and the pallet): Clear takes only a place the mesh
    // reaches, Blocked only the preferred place of a side where no distance is clear (the last resort: the
    // walk gets as close as it can), Any a clear place if there is one, else the preferred.
    enum class Standing { Any, Clear, Blocked };
    // Where to stand to select the object point `aim`: on the side `side` (a horizontal direction from
    // the point), at a distance that keeps the point within reach and the pitch within its limits (the
    // preferred distance, or the nearest to it that is clear); none when no distance does (a point too
    // low to be seen from within reach) or none is of the kind `standing` asks for. Heights are taken
    // from the floor, also while the player stands on something.
    std::optional<engine::Vec3> StandPointFor(engine::Vec3 aim, engine::Vec3 side,
                                              Standing standing = Standing::Any) const;
    // Walks to StandPointFor(aim, side, standing), looks at `aim` and waits until the description label
    // reads `expected`; false if it does not.
    bool Select(engine::Vec3 aim, engine::Vec3 side, std::string_view expected, Standing standing = Standing::Any);
    // Selects an object seen from `side`: it aims at the middle of the object's face towards that side
    // and, when that cannot be seen from within reach or selects something else (a thin slab in front
    // of a taller body), at its top face, near the edge on that side.
    bool Select(const engine::GameObject& object, engine::Vec3 side, std::string_view expected,
                Standing standing = Standing::Any);
    // Looks at `aim` from where the player stands and waits for the label to read `expected`.
    bool SelectFromHere(engine::Vec3 aim, std::string_view expected);
    // Lets go of the joystick and of the look-around finger.
    void ReleaseFingers();

    // --- taps ----------------------------------------------------------------------------------------
    // A tap at the centre of an interface element through the hit testing; true when the element (or
    // one of its parts) took it. An element that does not show is not tapped.
    bool Press(engine::GameObject* element);
    bool Press(std::string_view path);
    // The element at `path` shows and, if it is a button, can be pressed.
    bool Pressable(std::string_view path) const;
    bool Shown(std::string_view path) const;
    // Drags a finger across the scroll view `view` until `element` lies inside it (the content follows
    // the finger); false when it does not come into view.
    bool ScrollIntoView(engine::GameObject& element, engine::GameObject& view);
    // A finger on a 3D object, after facing it (as the driver's `tap`); true when its tap handlers ran.
    bool Tap(engine::GameObject* object);

    // The object at `path` (as World::FindByPath), remembered: interface elements stay where they are.
    engine::GameObject* Find(std::string_view path) const;

    // Passes `frames` frames; false when the owner stopped the run.
    bool Wait(int frames);
    bool Frame() { return frame_(); }

    // The centre of an object's first box collider in world space, or its position.
    static engine::Vec3 CentreOf(const engine::GameObject& object);
    // The middle of the face of an object's first box collider whose outward normal comes closest to
    // `normal`, or its position.
    static engine::Vec3 FaceOf(const engine::GameObject& object, engine::Vec3 normal);

private:
    // One look-around drag step by `delta` pixels; the finger is put down first when it is not.
    void DragView(engine::Vec2 delta);
    void LiftView();
    // Holds the joystick with its knob pushed by `input` (each component -1..1).
    void PushStick(engine::Vec2 input);
    void LiftStick();
    // Steps back and aside from whatever stopped the player.
    bool BackOff(int attempt);
    // Follows one path to `point`; false when the player made no headway for a while.
    bool FollowPath(engine::Vec3 point, float tolerance, bool& arrived);

    engine::World& world_;
    FrameFn frame_;
    mutable std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> found_;
    std::string error_;
    engine::Ref<engine::Transform> body_;
    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::GameObject> joystick_;
    engine::Ref<engine::RectTransform> rotationArea_;
    engine::Ref<engine::Text> objectInfo_;
    // Screen pixels of the knob's full travel.
    float knobTravel_ = 100;
    // World units per second at full push, as last seen.
    float walkSpeed_ = 5;

    // The fingers: 0 holds the joystick, 1 turns the view.
    bool stickDown_ = false;
    engine::Vec2 stickAt_;
    bool viewDown_ = false;
    engine::Vec2 viewAt_;
};

}  // namespace app::autoplay
