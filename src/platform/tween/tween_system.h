#pragma once
// Tweens: values that move from where they are to a target over time, with an
// easing curve, and sequences of them. Game code usually reaches them through
// the shortcuts of transform_tweens.h and ui_tweens.h; the generic To() turns
// any getter/setter pair into a tween.
//
// Timing (pinned by the tests):
// - Tweens advance in the world's OnUpdate phase (system_order::kTweens):
//   after every component's Update, deferred calls and routines, before
//   LateUpdate. So LateUpdate sees this frame's tweened values.
// - A tween made during a frame (or between frames) first advances in the
//   next frame's tween phase. A d-second tween made at game time t therefore
//   completes on the first frame whose game time is >= t + d, and sets exactly
//   its end value there. (Times are compared with a tolerance of a
//   microsecond, so that float frame lengths summing to d land on d.)
// - Each tween runs on game time (Time::deltaTime, frozen at timeScale 0) or,
//   with SetUpdate(true), on real time (Time::unscaledDeltaTime), times its
//   own SetTimeScale factor.
// - The start value is read when the tween first advances past its delay,
//   not when it is made; a tween inside a sequence reads it when the sequence
//   reaches it. So chains built ahead of time start from where the previous
//   step left off.
// - Several tweens on one value in the same frame: they update in creation
//   order and the last writer wins. The tweens of a sequence update at the
//   sequence's place in that order, in timeline order.
// - Completion fires exactly once. By the time OnComplete runs the tween has
//   ended: its handle is stale, so killing or completing it from its own
//   callbacks does nothing. Callbacks may make new tweens (chains), kill
//   others, or kill tweens of any target, safely; new tweens wait for the
//   next frame.
//
// Targets: a tween is bound to the Object passed as its target (a component
// or game object; a component must belong to an object). When the target is
// destroyed the tween is killed without completing (OnKill still fires):
// when its object is freed, and in any case before it would next touch it.
// A null target binds nothing; such a tween lives until it ends. When the
// world goes, bound tweens end with their objects (OnKill fires while the
// rest of the scene is still in place); unbound ones are dropped silently.
//
// A sequence is bound to its own target (if given) and to the target of every
// tween it holds: KillTweensOf(x) kills a sequence that holds any tween of x,
// and the death of any of those targets kills the whole sequence (a half
// played sequence would leave its objects in a mixed state and its completion
// would lie). Use OnKill, which fires in every case, to keep queues moving.
//
// Tweens keep running while their target's object is inactive.
//
// Cost: making a tween allocates (its node is recycled from a pool, its
// getter and setter are stored); advancing tweens allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/vec.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_handle.h"

namespace engine {

class GameObject;
class Object;
class World;

namespace detail {
class Tweener;  // reads, stores and writes one tweened value
}  // namespace detail

class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // --- making tweens --------------------------------------------------------
    // A tween of the value behind `get`/`set` to `end` over `duration` seconds
    // (negative durations count as 0: such a tween completes on its first
    // frame). Vectors and colours interpolate per component; quaternions along
    // the shorter arc (overshooting eases overshoot the arc too).
    TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                   float duration);
    TweenHandle To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                   float duration);
    TweenHandle To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration);
    TweenHandle To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration);
    TweenHandle To(Object* target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
                   float duration);
    // A rotation given as Euler angles in degrees, interpolated angle by angle
    // (see RotateMode), so that turns of 180 degrees and more keep their way.
    TweenHandle ToEuler(Object* target, std::function<Vec3()> getDegrees,
                        std::function<void(Vec3)> setDegrees, Vec3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    // A punch: the value swings towards start + `punch`, back past the start
    // and so on with shrinking swings, and ends exactly at the start.
    // `vibrato` is how often per second it turns (the punch makes
    // max(1, round(vibrato x duration)) half swings); `elasticity` in [0, 1]
    // is how far a swing goes back past the start relative to the swing out
    // (0: never below the start, 1: as far as out).
    TweenHandle Punch(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                      float duration, int vibrato = 10, float elasticity = 1);

    // An empty sequence, optionally bound to `target`. An empty sequence
    // completes on its first frame.
    SequenceHandle Sequence(Object* target = nullptr);

    // --- by target ------------------------------------------------------------
    // Kills every tween and sequence bound to `target` (compared by identity:
    // the tweens of a Transform are not those of its GameObject). With
    // complete = true each first jumps to its end and fires its completion.
    // Returns how many were ended.
    int KillTweensOf(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const Object* target) const;
    // Tweens and sequences alive at top level (not counting nested tweens).
    [[nodiscard]] int ActiveCount() const;

    // --- world hooks ----------------------------------------------------------
    void OnUpdate() override;
    void OnObjectFreed(GameObject& object) override;

private:
    friend class TweenRef;
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Node;
    struct Item;

    enum class Placement : uint8_t { Append, Join, Insert, Prepend };

    // Node lifetime.
    uint32_t Allocate(bool sequence, Object* target);
    TweenHandle Make(Object* target, std::unique_ptr<detail::Tweener> tweener, float duration);
    Node* Resolve(uint32_t slot, uint32_t generation) const;
    Node* Resolve(const TweenRef& ref) const {
        return ref.system_ == this ? Resolve(ref.slot_, ref.generation_) : nullptr;
    }
    void Recycle(uint32_t slot);
    void Compact();

    // Advancing.
    bool TargetsAlive(const Node& n) const;
    void Advance(Node& n, double dt);
    bool RenderTweener(Node& n, double localTime);
    void GotoSequence(Node& s, double elapsed, bool toEnd);
    bool RenderPass(Node& s, double to);
    bool RenderItem(Node& s, Item& it, double at);
    void StartPass(Node& s);
    void CompleteNow(Node& n);
    void Finish(Node& n, bool completed);
    bool BoundTo(const Node& n, const Object* target) const;
    // The index by target (see bound_).
    void Index(const Object* target, uint64_t order, uint32_t slot);
    void Unindex(const Object* target, uint64_t order);

    // Handle operations.
    bool TimingMutable(const Node& n, const char* what);
    bool Controllable(const Node& n, const char* what);
    void Arrange(const SequenceHandle& seq, const TweenHandle& tween, Placement placement, double time);
    void PlaceCallback(const SequenceHandle& seq, std::function<void()> fn, Object* owner, double time);
    void AddInterval(const SequenceHandle& seq, double seconds, bool prepend);
    Node* BuildableSequence(const SequenceHandle& seq, const char* what);

    std::vector<std::unique_ptr<Node>> nodes_;  // by slot; a node's address is stable
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> roots_;  // top-level tweens and sequences in creation order
    uint64_t nextOrder_ = 1;       // creation order of the next top-level node
    // The top-level nodes that are or were bound to each target, in creation order: by its own target
    // and, for a sequence, by each tween it took in. Killing by target walks this instead of every live
    // tween (a shop holds hundreds, and stocking a shelf kills by target twice per item). Entries of
    // nodes that ended, or left the top level, stay until the node is recycled; every use checks the
    // node again, as the walk over all of them did.
    struct Bound {
        uint64_t order;
        uint32_t slot;
    };
    std::unordered_map<const Object*, std::vector<Bound>> bound_;
    bool needsCompaction_ = false;
};

// The world's tween system (created on first use).
TweenSystem& Tweens(World& world);

}  // namespace engine
