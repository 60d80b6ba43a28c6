// Sequences: layout and timing, speed factor, callbacks passed by one long
// frame, start values read when the sequence reaches a tween, loops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/transform_tweens.h"
#include "tween_test_support.h"

namespace engine {
namespace {

using tween_test::Calls;
using tween_test::Count;
using tween_test::kFrame;
using tween_test::Probe;
using tween_test::TweenValue;

TEST(TweenSequence, LayoutTimingAndSpeedFactor) {
    struct Case {
        float speed;
        int callbackFrame;  // first frame with game time x speed >= 0.4
        int completeFrame;  // ... >= 0.6
    };
    // At speed 1.4 the callback is due after 0.4 / 1.4 = 0.286 s, or 17.1 frames, so it fires in
    // frame 18. Completion is due after 0.6 / 1.4 = 0.429 s, or 25.7 frames, so frame 26.
    for (const Case& c : {Case{1.0f, 24, 36}, Case{1.4f, 18, 26}}) {
        SCOPED_TRACE(c.speed);
        World world;
        auto& a = world.CreateObject("a").AddComponent<Probe>();
        auto& b = world.CreateObject("b").AddComponent<Probe>();
        auto& d = world.CreateObject("d").AddComponent<Probe>();
        int callbackFrame = 0, completeFrame = 0, completions = 0;
        // Starting at -1, outside the 0 to 1 range of the values, makes a callback that never ran
        // stand out.
        float aAtCallback = -1, bAtCallback = -1, dAtCallback = -1;
        // Layout: a runs from 0 to 0.3 and b from 0 to 0.2, the interval lasts until 0.4, where
        // the callback sits, and d runs from 0.4 to 0.6.
        SequenceHandle s = Tweens(world)
                               .Sequence()
                               .Append(TweenValue(world, a, 1, 0.3f))
                               .Join(TweenValue(world, b, 1, 0.2f))
                               .AppendInterval(0.1f)
                               .AppendCallback([&] {
                                   callbackFrame = int(world.time().frameCount);
                                   aAtCallback = a.value, bAtCallback = b.value, dAtCallback = d.value;
                               })
                               .Append(TweenValue(world, d, 1, 0.2f))
                               .SetTimeScale(c.speed)
                               .OnComplete([&] {
                                   completeFrame = int(world.time().frameCount);
                                   ++completions;
                               });
        // The duration is in the sequence's own time, so the speed factor leaves it at 0.6 in both
        // cases.
        EXPECT_NEAR(s.Duration(), 0.6, 1e-6);
        world.Frames(2);
        EXPECT_GT(b.value, 0.0f) << "joined: runs with the first";
        world.Frames(60);
        EXPECT_EQ(callbackFrame, c.callbackFrame);
        EXPECT_EQ(completeFrame, c.completeFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(aAtCallback, 1.0f);
        EXPECT_EQ(bAtCallback, 1.0f);
        EXPECT_EQ(dAtCallback, 0.0f) << "the tween appended after the callback has not begun";
        EXPECT_EQ(d.value, 1.0f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST(TweenSequence, PrependInsertAndJoinPlaceTweens) {
    struct Start {
        char name;
        int frame;
    };
    std::vector<Start> starts;
    int completeFrame = 0;
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    // Makes an update callback that records the frame of the first update for a name and ignores
    // later ones. The name is copied because the returned callback outlives the argument.
    auto started = [&](char name) {
        return [&starts, &world, name] {
            for (const Start& s : starts)
                if (s.name == name) return;
            starts.push_back({name, int(world.time().frameCount)});
        };
    };
    auto piece = [&](char name, float duration) {
        return TweenValue(world, p, 1, duration).OnUpdate(started(name));
    };
    // Join lines up with the last appended tween, A, even though C was placed after it. Both
    // prepends push everything already placed to the right.
    SequenceHandle s = Tweens(world)
                           .Sequence()
                           .Append(piece('A', 0.2f))         // A 0
                           .Prepend(piece('B', 0.1f))        // B 0, A 0.1
                           .Insert(0.05f, piece('C', 0.1f))  // C 0.05
                           .PrependInterval(0.1f)            // B 0.1, C 0.15, A 0.2
                           .Join(piece('E', 0.1f))           // with A: 0.2
                           .OnComplete([&] { completeFrame = int(world.time().frameCount); });
    EXPECT_NEAR(s.Duration(), 0.4, 1e-6);
    // Steps of 0.05 s put time 0.1 in frame 2, 0.15 in frame 3 and 0.2 in frame 4. A piece gets
    // its first update in the frame that reaches its start. The end at 0.4 is frame 8; the last
    // two steps are spare.
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].name, 'B');
    EXPECT_EQ(starts[0].frame, 2);
    EXPECT_EQ(starts[1].name, 'C');
    EXPECT_EQ(starts[1].frame, 3);
    // A and E start together, and the one added first is updated first.
    EXPECT_EQ(starts[2].name, 'A');
    EXPECT_EQ(starts[2].frame, 4);
    EXPECT_EQ(starts[3].name, 'E');
    EXPECT_EQ(starts[3].frame, 4);
    EXPECT_EQ(completeFrame, 8);
}

TEST(TweenSequence, OneLongFrameFiresEveryPassedCallbackOnceInTimeOrder) {
    std::vector<std::string> calls;
    std::vector<float> seen;
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    // The name is copied into the callback, while the lists and the probe are captured by
    // reference, so each note reads the value current when it fires.
    auto note = [&](std::string name) {
        return [&, name] {
            calls.push_back(name);
            seen.push_back(p.value);
        };
    };
    // A linear tween to 0.12 in 0.12 s makes the probe's value equal the elapsed time. The
    // callbacks are inserted out of order on purpose: firing must follow their times, not the
    // order of the calls.
    Tweens(world)
        .Sequence()
        .Insert(0, TweenValue(world, p, 0.12f, 0.12f).SetEase(Ease::Linear).OnComplete(note("tween")))
        .InsertCallback(0.1f, note("b"))
        .InsertCallback(0.05f, note("a"))
        .InsertCallback(0.15f, note("c"))
        .AppendInterval(0.1f)
        .AppendCallback(note("end"))
        .OnComplete(note("done"));
    // One step passes the whole timeline, so everything fires within a single frame.
    world.Step(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "tween", "c", "end", "done"}));
    ASSERT_EQ(seen.size(), 6u);
    // Each callback sees the timeline at its own time.
    EXPECT_NEAR(seen[0], 0.05f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.1f, 1e-5f);
    // A tween's own completion sees the exact end value, not an approximation.
    EXPECT_EQ(seen[2], 0.12f);
    world.Frames(10);
    EXPECT_EQ(calls.size(), 6u);
}

TEST(TweenSequence, NestedTweensReadTheirStartWhenReached) {
    Calls nested;
    World world;
    Transform& t = world.CreateObject("t").transform();
    // x reaches 1, the callback moves it to 10, and the relative tween adds 1 to give 11. A start
    // read while building would have been 0, giving 1.
    Tweens(world)
        .Sequence()
        .Append(tween::MoveX(t, 1, 0.2f))
        .AppendCallback([&t] {
            t.SetPosition({10, 0, 0});
        })
        .Append(Count(tween::MoveX(t, 1, 0.2f).SetRelative(), nested))
        .Append(tween::LocalRotate(t, {0, 90, 0}, 0.2f));
    world.Frames(60);
    EXPECT_EQ(t.position().x, 11.0f);
    EXPECT_LT(Quat::Angle(t.localRotation(), Quat::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(nested.complete, 1);
    EXPECT_EQ(nested.kill, 1) << "a nested tween ends with its sequence";
    EXPECT_EQ(Tweens(world).ActiveCount(), 0);
}

TEST(TweenSequence, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        std::vector<Vec3> path;  // after each 0.125 s frame
        int callbacks;
    };
    // In the fifth frame Restart has put both x and y back to zero before moving x again, while
    // Yoyo walks the same path backwards and ends at the origin.
    const Case cases[] = {
        {LoopType::Restart,
         {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}},
         2},
        {LoopType::Yoyo,
         {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        int callbacks = 0, completions = 0;
        World world;
        Transform& t = world.CreateObject("t").transform();
        Tweens(world)
            .Sequence()
            .Append(tween::MoveX(t, 1, 0.25f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(tween::MoveY(t, 1, 0.25f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        // Two loops of 0.5 s take eight steps of 0.125 s. The step is exact in binary and the
        // eases are linear, so positions can be compared for equality.
        for (size_t i = 0; i < c.path.size(); ++i) {
            world.Step(0.125f);
            EXPECT_EQ(t.position(), c.path[i]) << "frame " << i + 1;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(callbacks, c.callbacks) << "callbacks fire on the way forward only";
    }
}

TEST(TweenSequence, BuildingRulesAreEnforced) {
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    auto& q = world.CreateObject("q").AddComponent<Probe>();
    auto& r = world.CreateObject("r").AddComponent<Probe>();
    TweenHandle inner = TweenValue(world, p, 1, 0.2f);
    SequenceHandle first = Tweens(world).Sequence().Append(inner);
    // The refused append leaves the second sequence empty, hence its zero duration, and the first
    // keeps the tween.
    SequenceHandle second = Tweens(world).Sequence().Append(inner);  // already owned
    EXPECT_EQ(second.Duration(), 0.0);
    EXPECT_TRUE(world.log().Contains("joins one sequence"));
    // Once nested, a tween no longer obeys its own handle: neither the kill nor the delay takes
    // effect, and the first sequence keeps its 0.2 s.
    inner.Kill();  // the sequence owns it
    inner.SetDelay(1);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_NEAR(first.Duration(), 0.2, 1e-6);

    TweenHandle running = TweenValue(world, q, 1, 0.2f);
    // This frame starts both the first sequence and the free tween, which closes them to further
    // building.
    world.Frames(1);
    first.Append(TweenValue(world, r, 2, 0.2f));  // the sequence has started
    Tweens(world).Sequence().Append(running);     // so has the tween
    // An unchanged duration shows that the late append was refused.
    EXPECT_NEAR(first.Duration(), 0.2, 1e-6);
    // Twenty frames exceed the 0.2 s each tween needs, so a refused tween that had been dropped
    // would miss its end value.
    world.Frames(20);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(q.value, 1.0f) << "the refused tweens ran on their own";
    EXPECT_EQ(r.value, 2.0f);
}

}  // namespace
}  // namespace engine
