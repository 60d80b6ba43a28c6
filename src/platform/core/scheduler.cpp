/*
 * Runs coroutines and delayed calls against game time. Start gives a routine a slot and runs it to
 * its first wait; RunRoutines and RunFixedStep later resume, in start order, the slots whose wait
 * is over, and RunInvokes runs the callbacks that are due. A slot owns the outermost routine
 * (root) and resumes the innermost suspended one (leaf). An ended slot stays in order_ until
 * RunRoutines compacts it, so no slot is reused while still listed there.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"

namespace engine {

using detail::WaitKind;

// A nested routine that ends inside its parent's co_await only sets a flag, which makes
// await_suspend return false. One that ends later hands its parent to the scheduler, and a
// top-level one marks its slot Done.
void detail::RoutinePromise::FinalAwaiter::Finish(RoutinePromise& p) noexcept {
    if (p.resumedByParent) {
        p.finishedInline = true;  // the parent's co_await goes on without suspending
    } else if (p.parent) {
        p.scheduler->NestedFinished(p.slot, p.parent);
    } else if (p.scheduler) {
        p.scheduler->TopFinished(p.slot);
    }
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (!e.dead && e.root) e.root.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    // Takes the frame away from the Routine, whose destructor would otherwise destroy it on
    // return.
    auto h = routine.Release();
    if (!h) return {};
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.root = h;
    e.leaf = h;
    e.owner = owner;
    e.kind = WaitKind::Running;
    e.running = false;
    e.stopRequested = false;
    e.dead = false;
    e.predicate = nullptr;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    // Built before Resume, because the routine may end there and raise the generation. A handle
    // with generation 0 then no longer matches the slot's 1, even after the slot is reused.
    RoutineHandle handle{slot, e.generation};
    order_.push_back(slot);
    ++liveRoutines_;
    CountOwner(owner, +1);
    Resume(slot);
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    return h.slot < entries_.size() && entries_[h.slot].generation == h.generation && !entries_[h.slot].dead;
}

void Scheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Entry& e = entries_[h.slot];
    // A frame cannot be destroyed while it executes, so Resume does it once the routine suspends.
    if (e.running)
        e.stopRequested = true;
    else
        Destroy(h.slot);
}

void Scheduler::StopOwned(RoutineHandle h, const Component* owner) {
    if (IsRunning(h) && entries_[h.slot].owner == owner) Stop(h);
}

void Scheduler::StopOwnedBy(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // Walked by index because destroying a frame runs its locals' destructors, which may start
    // routines and grow order_.
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        Entry& e = entries_[slot];
        if (e.dead || e.owner != owner) continue;
        if (e.running)
            e.stopRequested = true;
        else
            Destroy(slot);
    }
}

void Scheduler::CountOwner(Component* owner, int delta) {
    if (owner) owner->routineCount_ += delta;
}

void Scheduler::NestedFinished(uint32_t slot, std::coroutine_handle<> parent) {
    Entry& e = entries_[slot];
    e.leaf = parent;
    e.kind = WaitKind::Immediate;
}

void Scheduler::TopFinished(uint32_t slot) {
    entries_[slot].kind = WaitKind::Done;
}

// Loops while nested routines end. If A awaits B and B finishes, NestedFinished makes A the leaf
// with kind Immediate, and the next turn resumes A; a new wait, the end of A or a stop request
// leaves the loop.
inline void Scheduler::Resume(uint32_t slot) {
    entries_[slot].running = true;
    for (;;) {
        std::coroutine_handle<> leaf = entries_[slot].leaf;
        entries_[slot].kind = WaitKind::Running;
        leaf.resume();
        // The routine may have started others; entries_ can have moved.
        const Entry& e = entries_[slot];
        if (e.stopRequested || e.kind != WaitKind::Immediate) break;
    }
    Entry& e = entries_[slot];
    e.running = false;
    if (e.stopRequested || e.kind == WaitKind::Done) Destroy(slot);
}

void Scheduler::Destroy(uint32_t slot) {
    Entry& e = entries_[slot];
    auto root = e.root;
    Component* owner = e.owner;
    // The entry is cleared before the frame is destroyed, so a destructor that calls back into the
    // scheduler finds the routine already ended and cannot destroy it twice.
    e.root = {};
    e.leaf = {};
    e.dead = true;
    e.kind = WaitKind::Done;
    e.owner = nullptr;
    e.predicate = nullptr;
    ++e.generation;
    --liveRoutines_;
    ++endedSinceCompact_;
    CountOwner(owner, -1);
    // The slot is recycled when the next pass compacts the start order.
    root.destroy();
}

bool Scheduler::Ready(const Entry& e) const {
    // A microsecond of slack: float frame lengths summed in double fall a hair
    // short of the float wait they add up to (3 x 0.1f < 0.3f).
    constexpr double kSlack = 1e-6;
    switch (e.kind) {
        case WaitKind::NextFrame:
        case WaitKind::Frames:
            // Here due is a number of frames, not a time: parked at frame 10 with due 3, the
            // routine is ready at frame 13.
            return time_.frameCount >= e.parkFrame + int64_t(e.due);
        case WaitKind::Seconds:
            return time_.frameCount > e.parkFrame && time_.time + kSlack >= e.due;
        case WaitKind::RealSeconds:
            return time_.frameCount > e.parkFrame && time_.unscaledTime + kSlack >= e.due;
        case WaitKind::Until:
            return time_.frameCount > e.parkFrame && (*e.predicate)();
        case WaitKind::Routine:
            return time_.frameCount > e.parkFrame && !IsRunning(e.other);
        default:
            return false;
    }
}

void Scheduler::RunRoutines() {
    size_t n = order_.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = entries_[slot];
        if (e.dead || e.running || !Ready(e)) continue;
        Resume(slot);
    }
    // Compact: drop ended routines from the order and recycle their slots.
    if (endedSinceCompact_ == 0) return;
    endedSinceCompact_ = 0;
    // Keeps the start order: 4, 7, 9 with 7 dead becomes 4, 9, and slot 7 goes to the free list.
    size_t w = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        if (entries_[slot].dead)
            freeSlots_.push_back(slot);
        else
            order_[w++] = slot;
    }
    order_.resize(w);
}

void Scheduler::RunFixedStep() {
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = entries_[slot];
        if (e.dead || e.running || e.kind != WaitKind::FixedStep) continue;
        // A routine parked at step count 5 resumes once the count reaches 6.
        if (time_.fixedStepCount > e.parkFixedStep) Resume(slot);
    }
}

void Scheduler::Invoke(Component* owner, std::string key, float delay, std::function<void()> fn) {
    calls_.push_back(std::make_unique<Call>(
        Call{owner, std::move(key), std::move(fn), time_.time + std::max(delay, 0.0f), 0.0f, false}));
}

void Scheduler::InvokeRepeating(Component* owner, std::string key, float delay, float interval,
                                std::function<void()> fn) {
    calls_.push_back(std::make_unique<Call>(
        Call{owner, std::move(key), std::move(fn), time_.time + std::max(delay, 0.0f), interval, true}));
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view key) {
    // Only marks the calls, since this may run from a callback while RunInvokes is walking calls_;
    // the outermost RunInvokes erases them.
    for (auto& c : calls_)
        if (c->owner == owner && c->key == key) c->cancelled = true;
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& c : calls_)
        if (c->owner == owner) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view key) const {
    for (auto& c : calls_)
        if (!c->cancelled && c->owner == owner && c->key == key) return true;
    return false;
}

void Scheduler::RunInvokes() {
    // Counts nested runs, so that an inner one does not erase calls an outer loop is still using.
    ++callDepth_;
    // Calls scheduled while this runs are visited too if they are already due.
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call* c = calls_[i].get();
        // Catches up on missed intervals: with due 1.0, interval 0.1 and time 1.25 it runs three
        // times and leaves due at 1.3. Testing cancelled each turn lets a callback end its own
        // repetition.
        while (!c->cancelled && time_.time + 1e-6 >= c->due) {
            if (!c->repeating) {
                c->cancelled = true;  // a one-shot is over before it runs
                c->fn();
                break;
            }
            c->fn();
            if (c->interval <= 0) {
                // A zero interval would never let the frame end: once per frame.
                c->due = time_.time + 1e-9;
                break;
            }
            c->due += c->interval;
        }
    }
    --callDepth_;
    if (callDepth_ == 0) std::erase_if(calls_, [](const std::unique_ptr<Call>& c) { return c->cancelled; });
}

}  // namespace engine
