#pragma once
// Runs the world's timed routines and deferred calls.
//
// Order: routines resume in the order they were started (a routine started
// during a pass first runs synchronously, then waits at least until the next
// pass). Deferred calls are visited in scheduling order once per frame; a
// repeating call whose interval is shorter than a frame fires as many times as
// its interval fits into the elapsed game time, catching up within the frame.
//
// Per-frame cost is one pass over the live routines and calls; nothing is
// allocated while resuming.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts `routine` for `owner` (which may be null for world-owned
    // routines) and runs it up to its first wait.
    RoutineHandle Start(Routine routine, Component* owner);
    // Stops a routine. If it is executing right now it is destroyed at its
    // next suspension. Stopping an ended routine does nothing.
    void Stop(RoutineHandle h);
    // Stops `h` only if `owner` started it (a copied component's handle must
    // not reach its original's routine).
    void StopOwned(RoutineHandle h, const Component* owner);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const { return liveRoutines_; }

    // Deferred calls. `key` names the call for CancelInvoke/IsInvoking.
    void Invoke(Component* owner, std::string key, float delay, std::function<void()> fn);
    void InvokeRepeating(Component* owner, std::string key, float delay, float interval,
                         std::function<void()> fn);
    void CancelInvoke(const Component* owner, std::string_view key);
    void CancelInvokes(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view key) const;

    // Frame phases, called by the world.
    void RunFixedStep();
    void RunInvokes();
    void RunRoutines();

    // Called by the awaiters and by a nested routine that ended.
    void Park(uint32_t slot, std::coroutine_handle<> leaf, detail::WaitKind kind, double amount) noexcept {
        Entry& e = entries_[slot];
        e.leaf = leaf;
        e.kind = kind;
        e.parkFrame = time_.frameCount;
        if (kind == detail::WaitKind::FixedStep) e.parkFixedStep = time_.fixedStepCount;
        if (kind == detail::WaitKind::Seconds)
            e.due = time_.time + amount;
        else if (kind == detail::WaitKind::RealSeconds)
            e.due = time_.unscaledTime + amount;
        else
            e.due = amount;
    }
    void ParkUntil(uint32_t slot, std::coroutine_handle<> leaf,
                   const std::function<bool()>* predicate) noexcept {
        Park(slot, leaf, detail::WaitKind::Until, 0);
        entries_[slot].predicate = predicate;
    }
    void ParkFor(uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other) noexcept {
        Park(slot, leaf, detail::WaitKind::Routine, 0);
        entries_[slot].other = other;
    }
    void NestedFinished(uint32_t slot, std::coroutine_handle<> parent);
    void TopFinished(uint32_t slot);

private:
    struct Entry {
        // Hot: read by every pass, kept in the first 32 bytes.
        std::coroutine_handle<> leaf;
        double due = 0;
        int64_t parkFrame = 0;
        detail::WaitKind kind = detail::WaitKind::Done;
        bool running = false;
        bool stopRequested = false;
        bool dead = true;
        uint32_t generation = 0;
        // Cold.
        std::coroutine_handle<> root;
        Component* owner = nullptr;
        int64_t parkFixedStep = 0;
        const std::function<bool()>* predicate = nullptr;
        RoutineHandle other;
    };
    struct Call {
        Component* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        float interval;
        bool repeating;
        bool cancelled = false;
    };

    void Resume(uint32_t slot);
    void Destroy(uint32_t slot);
    bool Ready(const Entry& e) const;
    void CountOwner(Component* owner, int delta);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_;  // live slots in start order
    size_t liveRoutines_ = 0;
    size_t endedSinceCompact_ = 0;
    std::vector<std::unique_ptr<Call>> calls_;  // stable while a call runs
    uint64_t nextCallOrder_ = 0;
    int callDepth_ = 0;
};

inline void Wait::Awaiter::Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept {
    s->Park(slot, leaf, kind, amount);
}
inline void Wait::UntilAwaiter::Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept {
    s->ParkUntil(slot, leaf, &predicate);
}
inline void Wait::RoutineAwaiter::Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept {
    s->ParkFor(slot, leaf, other);
}

}  // namespace engine
