#pragma once
// The conventional character mover: an upright capsule that moves only when
// told to (Move), stops at walls and slides along them, climbs steps up to
// stepOffset and slopes up to slopeLimit, and reports whether it stands on
// something. Gravity is the caller's business: pass it in the move.
//
// The capsule keeps a gap of skinWidth to everything it touches, so it stands
// skinWidth above the floor. It is upright whatever the transform's rotation
// and is not scaled. It is a collider: rays hit it, triggers see it (it counts
// as a body for trigger events), and dynamic bodies bump into it, but it
// does not push them: they stop it like walls. Triggers never stop it.
//
// A transform write teleports it (picked up at the next Move, step or query).

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace engine {

class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController)
public:
    Tracked<Vec3> center{*this};
    Tracked<float> radius{*this, 0.5f};
    // Whole height including the round ends, >= 2 x radius.
    Tracked<float> height{*this, 2.0f};
    // Highest ledge climbed without jumping, world units.
    float stepOffset = 0.3f;
    // Steepest walkable slope, degrees; steeper surfaces act as walls.
    float slopeLimit = 45;
    float skinWidth = 0.08f;
    // Moves shorter than this are ignored.
    float minMoveDistance = 0.001f;

    void Fields(FieldList& f) override;
    ColliderGeometry Geometry() const override;

    // Moves by `delta` (world units) at once, colliding and sliding, and
    // returns which sides touched. Refused with a warning while the
    // controller is disabled or inactive.
    CollisionFlags Move(Vec3 delta);
    // Whether the last Move touched something below.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last Move over the frame's delta time.
    Vec3 velocity() const { return velocity_; }

private:
    friend class physics_detail::Backend;
    CollisionFlags flags_ = kCollidedNone;
    Vec3 velocity_;
};

}  // namespace engine
