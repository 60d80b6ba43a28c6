// Timed routines and deferred calls: waits, nesting, stopping, ownership.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {
namespace {

// Has no behaviour of its own and serves as the owner of routines and deferred calls.
class Host : public Component {
    ENGINE_COMPONENT(Host)
};

// Members are initialised in the order they are declared. The object comes from the world and the
// component from the object, so these three must stay in this order.
struct Fixture : ::testing::Test {
    World world;
    GameObject& obj = world.CreateObject("host");
    Host& host = obj.AddComponent<Host>();
    std::vector<std::string> log;

    // Frame on which something happened, for timing assertions.
    int64_t frame() const { return world.time().frameCount; }

    // A lambda coroutine reads its captures through the closure object, so the
    // closure must outlive the routine: keep it in the fixture.
    template <class F>
    RoutineHandle Run(F f) {
        // Each closure gets its own heap block, so its address stays the same when the vector
        // grows, even if a running routine calls Run again.
        auto* kept = new F(std::move(f));
        // The pointer is stored as void because every lambda has a different type. The deleter
        // remembers the real type and casts back before deleting.
        keep.emplace_back(kept, [](void* p) { delete static_cast<F*>(p); });
        // The kept copy is called and not the parameter, which is gone once Run returns while the
        // routine may still be waiting.
        return host.StartRoutine((*kept)());
    }
    std::vector<std::unique_ptr<void, void (*)(void*)>> keep;
};

using CoreRoutine = Fixture;

// A wait of zero seconds is still a wait: the routine gives up control and comes back one frame
// later, not in the frame that started it.
TEST_F(CoreRoutine, StartsSynchronouslyAndWaitsNeverResumeInTheSameFrame) {
    int64_t resumedOn = -1;
    // Used without Run because the closure is a local of the test and outlives the frames in which
    // the routine resumes.
    auto r = [&]() -> Routine {
        log.push_back("before");
        co_await Wait::Seconds(0);
        resumedOn = frame();
    };
    world.Frames(1);
    int64_t startFrame = frame();
    host.StartRoutine(r());
    EXPECT_EQ(log, std::vector<std::string>{"before"}) << "runs up to its first wait at once";
    world.Frames(1);
    EXPECT_EQ(resumedOn, startFrame + 1);
}

TEST_F(CoreRoutine, SecondsResumeOnFirstFrameAtLeastThatLate) {
    // Table: wait length -> frame (of 1/60 s) on which it must resume.
    struct Case {
        float wait;
        int64_t frame;
    };
    // With frames of 1/60 s, a wait of 0.02 is not over after one frame (about 0.0167) but is
    // after two (about 0.0333), so it resumes on frame 2.
    for (Case c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.02f, 2}, Case{0.5f, 30}, Case{1.0f, 60}}) {
        // A new world for each case starts the frame count at zero, so the count at resumption is
        // the number of frames waited.
        World w;
        auto& h = w.CreateObject("h").AddComponent<Host>();
        int64_t at = -1;
        auto r = [&]() -> Routine {
            co_await Wait::Seconds(c.wait);
            at = w.time().frameCount;
        };
        h.StartRoutine(r());
        // The limit lies above the longest wait of 60 frames, so a routine that never resumes
        // fails the check instead of hanging the test.
        for (int i = 0; i < 70 && at < 0; ++i) w.Step(1.0f / 60.0f);
        EXPECT_EQ(at, c.frame) << "wait " << c.wait;
    }
}

TEST_F(CoreRoutine, WaitsThatFrameLengthsAddUpToAreNotLate) {
    // 3 frames of 0.1f sum to slightly less than 0.3f in double.
    int64_t at = -1;
    auto r = [&]() -> Routine {
        co_await Wait::Seconds(0.3f);
        at = frame();
    };
    host.StartRoutine(r());
    // Runs past the expected third frame, so a wait that is one frame late reports 4 and not a
    // missing result.
    for (int i = 0; i < 5 && at < 0; ++i) world.Step(0.1f);
    EXPECT_EQ(at, 3);
}

TEST_F(CoreRoutine, GameTimeWaitsHaltAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    Run([&]() -> Routine {
        co_await Wait::Seconds(0.5f);
        scaledDone = true;
    });
    Run([&]() -> Routine {
        co_await Wait::RealSeconds(0.5f);
        realDone = true;
    });
    // Set after both routines have begun waiting, so a change of scale must also affect waits
    // already in progress.
    world.time().timeScale = 0;
    world.RunFor(2.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    world.time().timeScale = 1;
    // Slightly more than the whole wait, because no part of it passed while the scale was zero.
    world.RunFor(0.51f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(CoreRoutine, NestedRoutinesRunInOrderAndAwaitOthers) {
    // The name is taken by value, so it is copied into the coroutine and is still valid after the
    // wait. A reference to the temporary made from "a" would be riskier to keep.
    auto child = [&](std::string name) -> Routine {
        log.push_back(name + "+");
        co_await Wait::NextFrame();
        log.push_back(name + "-");
    };
    auto parent = [&]() -> Routine {
        co_await child("a");
        co_await child("b");
        log.push_back("done");
    };
    host.StartRoutine(parent());
    // "a+" is logged during the start, since a nested routine begins at once. "b+" has to wait
    // until the first child has finished completely.
    world.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "done"}));

    // Waiting on a separately started routine.
    log.clear();
    RoutineHandle slow = Run([&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        log.push_back("slow");
    });
    // The handle is captured by value, so the waiting routine has its own copy. It continues only
    // after the other routine has logged and ended.
    Run([&, slow]() -> Routine {
        co_await slow;
        log.push_back("after slow");
    });
    world.RunFor(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"slow", "after slow"}));
}

TEST_F(CoreRoutine, LongChainsOfInstantNestedRoutinesDoNotGrowTheStack) {
    int count = 0;
    auto instant = [&]() -> Routine {
        ++count;
        co_return;
    };
    Run([&]() -> Routine {
        // The nested routines finish without waiting, so the whole loop runs inside the start
        // call. If each completion resumed the parent through a nested call, 200000 of them would
        // exhaust the stack.
        for (int i = 0; i < 200000; ++i) co_await instant();
    });
    EXPECT_EQ(count, 200000);
}

// Counts live instances so that destroyed frames are seen to release locals.
struct Tracker {
    // Shared by the whole program, so each test that uses it has to bring it back to zero.
    static inline int live = 0;
    Tracker() { ++live; }
    ~Tracker() { --live; }
};

TEST_F(CoreRoutine, DeactivatingOrDestroyingTheOwnerStopsAndFreesRoutines) {
    auto r = [&]() -> Routine {
        // A local of an endless coroutine is destroyed only when the coroutine itself is
        // destroyed, so the count shows whether stopping frees the routine or merely stops
        // resuming it.
        Tracker t;
        for (;;) co_await Wait::Seconds(0.1f);
    };
    host.StartRoutine(r());
    host.StartRoutine(r());
    EXPECT_EQ(Tracker::live, 2);
    obj.SetActive(false);
    // Checked before any frame runs: deactivation frees the routines immediately.
    EXPECT_EQ(Tracker::live, 0);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);

    obj.SetActive(true);
    EXPECT_FALSE(world.scheduler().IsRunning(host.StartRoutine(Routine{})))
        << "an empty routine does not run";
    // The object is active again and starts a new routine, so that destruction is tested as a
    // second way to end it.
    RoutineHandle h = host.StartRoutine(r());
    EXPECT_TRUE(host.IsRoutineRunning(h));
    world.Destroy(&obj);
    world.Frames(1);
    EXPECT_EQ(Tracker::live, 0);
}

TEST_F(CoreRoutine, InactiveObjectCannotStartRoutines) {
    obj.SetActive(false);
    // The refused start is reported by an empty handle and a log entry, so callers can test the
    // handle.
    RoutineHandle h = Run([]() -> Routine { co_await Wait::NextFrame(); });
    EXPECT_FALSE(h);
    EXPECT_TRUE(world.log().Contains("inactive"));
}

TEST_F(CoreRoutine, ARoutineMayStopItselfAndItsSiblingsDueLaterInTheFrame) {
    // Two routines wake in the same frame; the first stops everything of its
    // owner (as a customer leaving the store does) and starts a fresh one.
    int secondResumed = 0, freshRan = 0;
    Run([&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        // Covers the calling routine as well. Its body runs on to the next co_await and is not
        // resumed after that, while the sibling due in this same frame no longer wakes.
        host.StopAllRoutines();
        Run([&]() -> Routine {
            ++freshRan;
            co_await Wait::NextFrame();
            ++freshRan;
        });
        log.push_back("first continues to its next wait");
        co_await Wait::NextFrame();
        log.push_back("first resumed after stop");
    });
    Run([&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        ++secondResumed;
    });
    world.RunFor(0.5f);
    EXPECT_EQ(secondResumed, 0);
    // One count comes from the immediate start and one from the resumption a frame later.
    EXPECT_EQ(freshRan, 2) << "a routine started after the stop is not affected";
    EXPECT_EQ(log, std::vector<std::string>{"first continues to its next wait"});
}

TEST_F(CoreRoutine, StopByHandleFromInsideAnotherRoutine) {
    RoutineHandle victim = Run([&]() -> Routine {
        for (;;) {
            co_await Wait::NextFrame();
            log.push_back("tick");
        }
    });
    Run([&]() -> Routine {
        // Wakes on frame 2, after the victim has already ticked in that frame.
        co_await Wait::Frames(2);
        host.StopRoutine(victim);
    });
    world.Frames(5);
    // Started first, the victim resumes before the stopper within a frame: it
    // ticks on frames 1 and 2, then never again.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(host.IsRoutineRunning(victim));
}

TEST_F(CoreRoutine, WaitUntilChecksEachFrameAndFixedStepWaits) {
    int counter = 0;
    bool done = false;
    Run([&]() -> Routine {
        // The condition reads the counter by reference and is tested again every frame. It becomes
        // true in the third frame, after the counter has gone from 2 to 3.
        co_await Wait::Until([&] { return counter >= 3; });
        done = true;
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++counter;
        world.Frames(1);
    }
    EXPECT_TRUE(done);

    int64_t steps = 0;
    Run([&]() -> Routine {
        // Several of these waits can end within one frame, each using one fixed step, so the
        // routine finishes after the third of the five steps.
        for (int i = 0; i < 3; ++i) co_await Wait::FixedStep();
        steps = world.time().fixedStepCount;
    });
    int64_t before = world.time().fixedStepCount;
    world.Step(0.1f);  // five fixed steps in one frame
    EXPECT_EQ(steps, before + 3);
}

TEST_F(CoreRoutine, RepeatingCallsCatchUpWhenFasterThanTheFrame) {
    int calls = 0;
    std::vector<float> deltas;
    host.InvokeRepeating("tick", 0.0f, 0.01f, [&] {
        ++calls;
        deltas.push_back(world.time().deltaTime);
    });
    world.RunFor(1.0f);  // 60 frames of 1/60 s
    // Both ends count: 100 intervals of 0.01 s make 101 calls. There are only 60 frames, so some
    // of them have to make more than one call.
    EXPECT_EQ(calls, 101) << "at 0, 0.01, ..., 1.00";
    for (float d : deltas) EXPECT_FLOAT_EQ(d, 1.0f / 60.0f) << "inside a call, frame time is the frame's";

    host.CancelInvoke("tick");
    world.Frames(5);
    EXPECT_EQ(calls, 101);
}

TEST_F(CoreRoutine, InvokeOnceAndCancelFromInside) {
    int once = 0, rep = 0;
    host.Invoke("once", 0.5f, [&] { ++once; });
    host.InvokeRepeating("rep", 0.1f, 0.1f, [&] {
        // Cancels the repetition from within its own third call, at about 0.3 s. The rest of the
        // second must add no further call.
        if (++rep == 3) host.CancelInvoke("rep");
    });
    EXPECT_TRUE(host.IsInvoking("once"));
    world.RunFor(1.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 3);
    EXPECT_FALSE(host.IsInvoking("once"));

    // Deactivation cancels pending calls.
    host.Invoke("late", 0.1f, [&] { ++once; });
    // The pending call is dropped here and switching the object back on does not restore it, so
    // the count stays at 1 well past the 0.1 s delay.
    obj.SetActive(false);
    obj.SetActive(true);
    world.RunFor(0.5f);
    EXPECT_EQ(once, 1);
}

}  // namespace
}  // namespace engine
