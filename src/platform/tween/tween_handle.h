#pragma once
// Weak handles to tweens and sequences, and the fluent options on them.
//
//   tween::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ... }, this);
//
// A handle names one tween for as long as it lives. It goes stale the moment
// the tween ends (completed, killed, or its target destroyed), and every
// operation on a stale or default-made handle does nothing: setters are
// ignored, queries answer false or 0. Handles are cheap values; copy them.
// A handle must not be used after its world is destroyed.
//
// Options are meant to be set in the frame the tween is made, before it first
// advances. Timing options (delay, loops) on a tween that already started, or
// on a tween owned by a sequence, are refused with a warning in the world log.
//
// Callbacks take an optional owner: once the owner is destroyed the callback
// does nothing (pass the component that wrote it). A newer call of the same
// option replaces the older callback.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace engine {

class Object;
class TweenSystem;
enum class Ease : uint8_t;

// How a looping tween starts each new loop: from its start again, or by
// playing backwards (there and back counts as two loops).
enum class LoopType : uint8_t { Restart, Yoyo };
std::span<const std::string_view> EnumNames(LoopType);

// How an Euler-angle rotation tween travels.
//   Fast           an absolute target is reached the short way round on each
//                  axis (at most 180 degrees per axis)
//   FastBeyond360  an absolute target is approached literally from the current
//                  angles (as read back, each in [0, 360)), so (0, 720, 0) spins
// A relative amount (SetRelative) is always turned literally, in both modes:
// "+180 about Y" turns through 180 degrees and "+360" makes a full turn.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };
std::span<const std::string_view> EnumNames(RotateMode);

// What both handle types share: identity, state queries and playback control.
class TweenRef {
public:
    TweenRef() = default;

    // True until the tween ends: while waiting out its delay, running, paused,
    // or (for a tween owned by a sequence) while its sequence lives.
    [[nodiscard]] bool IsActive() const;
    // Active and not paused (a tween owned by a sequence: its sequence's state).
    [[nodiscard]] bool IsPlaying() const;
    // Seconds this tween has advanced on its own clock, delay included
    // (0 for a tween owned by a sequence).
    [[nodiscard]] double Elapsed() const;
    // Length of one loop in seconds, without the delay; with `includeLoops`,
    // all loops (infinity for endless ones). For a sequence: its layout length.
    [[nodiscard]] double Duration(bool includeLoops = false) const;

    // Ends the tween. With complete = false the value stays where it is and
    // OnComplete does not fire; with complete = true it behaves as Complete().
    // OnKill fires in both cases.
    void Kill(bool complete = false) const;
    // Jumps to the end as if time ran to it in one frame (a sequence fires the
    // callbacks it passes, once each, in order), then fires OnComplete and
    // OnKill. An endlessly looping tween ends at the end of its current loop.
    void Complete() const;
    // A paused tween keeps its value and does not advance; it is still killed
    // if its target is destroyed.
    void Pause() const;
    void Play() const;

    bool operator==(const TweenRef&) const = default;

protected:
    friend class TweenSystem;
    TweenRef(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}

    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetUpdate(bool unscaled) const;
    void DoSetTimeScale(float factor) const;
    void DoOnComplete(std::function<void()> fn, Object* owner) const;
    void DoOnUpdate(std::function<void()> fn, Object* owner) const;
    void DoOnKill(std::function<void()> fn, Object* owner) const;

    TweenSystem* system_ = nullptr;
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

// The options common to tweens and sequences; each returns the handle so that
// calls chain.
template <class Self>
class TweenOptions : public TweenRef {
public:
    // Seconds (on the tween's own clock) before it starts; its start value is
    // captured when the delay is over.
    Self SetDelay(float seconds) const {
        DoSetDelay(seconds);
        return self();
    }
    // Number of plays; any negative number loops forever. 0 and 1 play once.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        DoSetLoops(loops, type);
        return self();
    }
    // unscaled = true: follows real (unscaled) time and ignores Time::timeScale,
    // for pause menus. Default: game time, frozen while timeScale is 0.
    Self SetUpdate(bool unscaled = true) const {
        DoSetUpdate(unscaled);
        return self();
    }
    // Speed factor: at m the tween or sequence takes its duration / m. Delays
    // are run at the same speed. Must be > 0.
    Self SetTimeScale(float factor) const {
        DoSetTimeScale(factor);
        return self();
    }
    // After the final value has been set, once; never on a kill.
    Self OnComplete(std::function<void()> fn, Object* owner = nullptr) const {
        DoOnComplete(std::move(fn), owner);
        return self();
    }
    // After each change of value (every frame it advances past its delay,
    // and on the jump of Complete()).
    Self OnUpdate(std::function<void()> fn, Object* owner = nullptr) const {
        DoOnUpdate(std::move(fn), owner);
        return self();
    }
    // When the tween ends for any reason (after OnComplete if it completed):
    // the place for clean-up that must not be skipped when a target dies.
    Self OnKill(std::function<void()> fn, Object* owner = nullptr) const {
        DoOnKill(std::move(fn), owner);
        return self();
    }

protected:
    using TweenRef::TweenRef;

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// A tween of one value.
class TweenHandle : public TweenOptions<TweenHandle> {
public:
    TweenHandle() = default;
    // Default: kDefaultEase (OutQuad).
    TweenHandle SetEase(Ease ease) const;
    // The end value becomes an amount added to the start value (for
    // quaternions: applied after the start, start * amount), taken when the
    // tween starts. Ignored by punches.
    TweenHandle SetRelative(bool relative = true) const;

private:
    friend class TweenSystem;
    friend class SequenceHandle;
    using TweenOptions::TweenOptions;
};

// A timeline of tweens and callbacks; see TweenSystem::Sequence().
//
// Layout (all times in seconds of the sequence's own clock):
//   Append(t)            t starts at the current end; the end moves past it
//   Join(t)              t starts with the most recent Append (or interval)
//   Insert(time, t)      t starts at `time`
//   Prepend(t)           everything moves later by t's length; t starts at 0
//   AppendInterval(s)    the end moves s later (a hold)
//   PrependInterval(s)   everything moves s later
//   AppendCallback(fn)   fn runs at the current end
//   InsertCallback(time, fn)
// A nested tween's length is its delay plus all its loops (endless loops are
// refused and play once). Its ease, delay, loops and callbacks count; its
// clock (time scale, update stream, pause) is the sequence's.
//
// Playing: callbacks fire once per loop in time order, each seeing the
// timeline exactly at its own time, also when one long frame passes several;
// a nested tween's OnComplete fires as it ends. The way back of a yoyo loop
// plays the tweens in reverse and fires no callbacks. A restarting loop sets
// every started tween back to its start first.
//
// Building: a tween can be added only before it starts and to one sequence;
// a sequence can be built only until its first frame. Refusals are logged
// and change nothing (a refused tween runs on its own).
class SequenceHandle : public TweenOptions<SequenceHandle> {
public:
    SequenceHandle() = default;
    SequenceHandle Append(const TweenHandle& tween) const;
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float time, const TweenHandle& tween) const;
    SequenceHandle Prepend(const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> fn, Object* owner = nullptr) const;
    SequenceHandle InsertCallback(float time, std::function<void()> fn, Object* owner = nullptr) const;

private:
    friend class TweenSystem;
    using TweenOptions::TweenOptions;
};

}  // namespace engine
