#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() {
//       while (true) {
//           co_await Wait::Seconds(0.5f);   // game time
//           ...
//       }
//   }
//   RoutineHandle h = component.StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started. Waits:
//   Wait::Seconds(d)      game time; resumes on the first frame whose game time
//                         is at least start + d, never in the frame it began
//   Wait::RealSeconds(d)  the same in unscaled time (ignores timeScale)
//   Wait::NextFrame()     the next frame
//   Wait::Frames(n)       n frames later (n >= 1)
//   Wait::FixedStep()     after the next fixed step's FixedUpdate
//   Wait::Until(pred)     continues at once if pred() holds, else on the first
//                         later frame on which it holds
//   co_await Other()      runs a nested routine to its end, then continues
//   co_await handle       waits until a separately started routine has ended
// A routine belongs to the component that started it: it ends when stopped by
// handle, when the component's object is deactivated, or when it is destroyed.
// Stopping the running routine (itself, or a sibling through StopAllRoutines)
// is safe: it is destroyed at its next suspension and never resumed again.
//
// Lifetime rule of C++ coroutines: a routine keeps its parameters (by value)
// and `this` of a member function, but a lambda coroutine reads its captures
// through the closure object, which must outlive the routine. Prefer member
// functions and by-value parameters; never take reference parameters.
//
// The design avoids symmetric transfer so that long chains of synchronously
// finishing nested routines do not grow the stack in Debug and sanitizer
// builds: the parent resumes the child inline, and a child that finishes later
// hands its parent back to the scheduler, which resumes it in a loop.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

// Identifies a started routine; stays valid (and reports not running) after
// the routine has ended.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

enum class WaitKind : uint8_t {
    Running,    // executing now
    Immediate,  // resume again in the same scheduler pass (nested routine ended)
    NextFrame,
    Frames,
    Seconds,
    RealSeconds,
    FixedStep,
    Until,
    Routine,
    Done,
};

struct RoutinePromise {
    Scheduler* scheduler = nullptr;
    uint32_t slot = UINT32_MAX;
    std::coroutine_handle<> parent;  // null for a top-level routine
    bool resumedByParent = false;    // the parent's co_await is resuming us inline
    bool finishedInline = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            Finish(h.promise());
        }
        static void Finish(RoutinePromise& p) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Game logic does not throw; an escaping exception is a programming error.
    void unhandled_exception() noexcept { std::terminate(); }
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type : detail::RoutinePromise {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it as a nested part of the awaiting routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) {
        auto& child = h_.promise();
        auto& p = parent.promise();
        child.scheduler = p.scheduler;
        child.slot = p.slot;
        child.parent = parent;
        child.resumedByParent = true;
        h_.resume();
        child.resumedByParent = false;
        return !child.finishedInline;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// The awaitables. They record what the routine waits for in its scheduler
// slot; the plain waits carry no callable, so suspending costs a few stores.
class Wait {
public:
    struct Awaiter {
        detail::WaitKind kind;
        double amount;
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            Park(h.promise().scheduler, h.promise().slot, h);
        }
        void await_resume() const noexcept {}
        inline void Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept;
    };
    struct UntilAwaiter {
        std::function<bool()> predicate;
        // A condition that already holds does not suspend.
        bool await_ready() const { return predicate(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            Park(h.promise().scheduler, h.promise().slot, h);
        }
        void await_resume() const noexcept {}
        inline void Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept;
    };
    struct RoutineAwaiter {
        RoutineHandle other;
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            Park(h.promise().scheduler, h.promise().slot, h);
        }
        void await_resume() const noexcept {}
        inline void Park(Scheduler* s, uint32_t slot, std::coroutine_handle<> leaf) noexcept;
    };

    static Awaiter Seconds(float s) { return {detail::WaitKind::Seconds, s}; }
    static Awaiter RealSeconds(float s) { return {detail::WaitKind::RealSeconds, s}; }
    static Awaiter NextFrame() { return {detail::WaitKind::NextFrame, 1}; }
    static Awaiter Frames(int n) { return {detail::WaitKind::Frames, double(n < 1 ? 1 : n)}; }
    static Awaiter FixedStep() { return {detail::WaitKind::FixedStep, 1}; }
    static UntilAwaiter Until(std::function<bool()> pred) { return {std::move(pred)}; }
    static UntilAwaiter While(std::function<bool()> pred) {
        return {[p = std::move(pred)] { return !p(); }};
    }
    static RoutineAwaiter For(RoutineHandle h) { return {h}; }
};

inline Wait::RoutineAwaiter operator co_await(RoutineHandle h) {
    return Wait::For(h);
}

}  // namespace engine

// The awaiters' inline parts need the scheduler.
#include "platform/core/scheduler.h"  // IWYU pragma: export
