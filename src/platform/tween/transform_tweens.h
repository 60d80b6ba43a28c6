#pragma once
// Tweens of a Transform, bound to it (killed when it is destroyed). All run
// through the world's TweenSystem and follow its timing rules; chain options
// on the returned handle:
//
//   tween::LocalRotate(t, {0, 180, 0}, 1).SetRelative().OnComplete([this] { Flip(); }, this);
//
// Positions are in world units, angles in degrees, durations in seconds.
// Axis tweens (MoveX, LocalMoveY, ...) change one coordinate and leave the
// others to whoever else writes them, so tweens of different axes combine.

#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"

namespace engine::tween {

// World position.
TweenHandle Move(Transform& t, Vec3 end, float duration);
TweenHandle MoveX(Transform& t, float end, float duration);
TweenHandle MoveY(Transform& t, float end, float duration);
TweenHandle MoveZ(Transform& t, float end, float duration);
// Local position (relative to the parent).
TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
TweenHandle LocalMoveX(Transform& t, float end, float duration);
TweenHandle LocalMoveY(Transform& t, float end, float duration);
TweenHandle LocalMoveZ(Transform& t, float end, float duration);

// World rotation towards Euler angles, interpolated angle by angle from the
// current world Euler angles (see RotateMode).
TweenHandle Rotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation towards Euler angles, the same way. With SetRelative() the
// angles are added to the current local Euler angles and turned literally:
// {0, 180, 0} turns half a turn about the parent's up axis (the object's own
// up axis while its x and z angles are 0), whichever way is shorter.
TweenHandle LocalRotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
TweenHandle Scale(Transform& t, Vec3 end, float duration);
TweenHandle Scale(Transform& t, float uniformEnd, float duration);
// Local scale swings around its start by `punch` and returns exactly to it
// (see TweenSystem::Punch for vibrato and elasticity).
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace engine::tween
