// When tweens advance, complete and read their start; which clock they
// follow; how writers of one value are ordered; how loops play.

#include <gtest/gtest.h>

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

enum class MadeIn { BetweenFrames, Update, LateUpdate, CompletionCallback };

// Makes a 0.5 s move of its object to x = 10 in the chosen phase of the
// frame after it is armed, and notes the frame and game time of that moment.
class Maker : public Component {
    ENGINE_COMPONENT(Maker)
public:
    MadeIn phase = MadeIn::Update;
    bool armed = false;
    Probe* probe = nullptr;  // for the tween whose completion makes the move
    Calls* calls = nullptr;
    int64_t madeFrame = -1;
    double madeTime = -1;

    void Make() {
        madeFrame = world().time().frameCount;
        madeTime = world().time().time;
        Count(tween::Move(transform(), {10, 0, 0}, 0.5f), *calls);
    }
    void Update() override {
        if (!armed) return;
        armed = false;
        if (phase == MadeIn::Update) Make();
        if (phase == MadeIn::CompletionCallback)
            TweenValue(world(), *probe, 0, 0.1f).OnComplete([this] { Make(); });
    }
    void LateUpdate() override {
        if (phase == MadeIn::LateUpdate && madeFrame < 0) Make();
    }
};

TEST(TweenTiming, CompletesExactlyOnTheFirstFrameAtOrPastItsEnd) {
    const MadeIn phases[] = {MadeIn::BetweenFrames, MadeIn::Update, MadeIn::LateUpdate,
                             MadeIn::CompletionCallback};
    for (MadeIn phase : phases) {
        SCOPED_TRACE(int(phase));
        Calls calls;
        World world;
        auto& go = world.CreateObject("mover");
        auto& probe = go.AddComponent<Probe>();
        const Transform& t = go.transform();
        auto& maker = go.AddComponent<Maker>();
        maker.phase = phase;
        maker.probe = &probe;
        maker.calls = &calls;
        world.Step(kFrame);
        if (phase == MadeIn::BetweenFrames)
            maker.Make();
        else
            maker.armed = phase != MadeIn::LateUpdate;
        for (int i = 0; i < 400 && calls.complete == 0; ++i) {
            double before = world.time().time;
            world.Step(kFrame);
            if (maker.madeFrame < 0 || world.time().frameCount == maker.madeFrame) continue;
            const int64_t framesRun = world.time().frameCount - maker.madeFrame;
            if (framesRun == 15) {
                // Half of the time: the default ease (OutQuad) has covered three quarters.
                EXPECT_NEAR(t.position().x, 10 * Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
            }
            if (calls.complete == 0) {
                EXPECT_LT(world.time().time, maker.madeTime + 0.5) << "frame " << framesRun;
                EXPECT_NE(t.position().x, 10.0f);
                continue;
            }
            EXPECT_LT(before, maker.madeTime + 0.5);
            EXPECT_GE(world.time().time, maker.madeTime + 0.5);
            EXPECT_EQ(framesRun, 30);
            EXPECT_EQ(t.position(), (Vec3{10, 0, 0})) << "exactly the end value";
        }
        ASSERT_EQ(calls.complete, 1);
        world.Frames(30);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.kill, 1);
        EXPECT_EQ(t.position(), (Vec3{10, 0, 0}));
        EXPECT_EQ(Tweens(world).ActiveCount(), 0);
    }
}

// A system of lower order made from a tween callback joins the world's phase
// order while the tween phase runs; the tweens must still advance once.
class EarlySystem : public WorldSystem {
public:
    explicit EarlySystem(World& world) : WorldSystem(world, system_order::kInput) {}
};

TEST(TweenTiming, AdvancesOncePerFrameWhenACallbackAddsASystem) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    TweenValue(world, a, 1, 1).SetEase(Ease::Linear);
    TweenValue(world, b, 1, 0.25f).OnComplete([&world] { world.GetSystem<EarlySystem>(); });
    world.Frames(31);
    ASSERT_NE(world.FindSystem<EarlySystem>(), nullptr);
    EXPECT_NEAR(a.value, 31 * kFrame, 1e-5f);
}

TEST(TweenTiming, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    Calls scaledCalls, unscaledCalls;
    World world;
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    Count(TweenValue(world, a, 1, 0.5f), scaledCalls);
    Count(TweenValue(world, b, 1, 0.5f).SetUpdate(true), unscaledCalls);
    world.time().timeScale = 0;
    world.Frames(29);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_GT(b.value, 0.9f);
    world.Frames(1);
    EXPECT_EQ(unscaledCalls.complete, 1);
    EXPECT_EQ(b.value, 1.0f);
    world.Frames(60);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(scaledCalls.complete, 0);

    world.time().timeScale = 2;  // half the frames
    world.Frames(14);
    EXPECT_EQ(scaledCalls.complete, 0);
    world.Frames(1);
    EXPECT_EQ(scaledCalls.complete, 1);
    EXPECT_EQ(a.value, 1.0f);
}

TEST(TweenTiming, StartIsReadWhenTheTweenStartsNotWhenItIsMade) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    TweenValue(world, a, 1, 0.2f).SetRelative();
    TweenValue(world, b, 1, 0.2f).SetRelative().SetDelay(0.1f);
    a.value = 5;  // after making, before its first frame
    b.value = 5;
    world.Frames(3);
    b.value = 7;  // still within the delay
    world.Frames(30);
    EXPECT_EQ(a.value, 6.0f);
    EXPECT_EQ(b.value, 8.0f);
}

TEST(TweenTiming, WritersOfOneValueRunInCreationOrderAndTheLastWins) {
    for (bool firstEndsHigher : {false, true}) {
        World world;
        Transform& t = world.CreateObject("t").transform();
        const float ends[2] = {firstEndsHigher ? 2.0f : 1.0f, firstEndsHigher ? 1.0f : 2.0f};
        tween::LocalMoveX(t, ends[0], 0.5f).SetEase(Ease::Linear);
        tween::LocalMoveX(t, ends[1], 0.5f).SetEase(Ease::Linear);
        world.Frames(15);
        // The second tween read its start after the first one's first write.
        float secondStart = ends[0] * (kFrame / 0.5f);
        EXPECT_NEAR(t.localPosition().x, Lerp(secondStart, ends[1], 0.5f), 1e-4f);
        world.Frames(15);
        EXPECT_EQ(t.localPosition().x, ends[1]);
    }

    // Axis tweens combine; a whole-vector tween that outlives a chain of
    // axis tweens on the same transform decides the end state.
    World world;
    Transform& t = world.CreateObject("t").transform();
    tween::LocalMove(t, {3, 0, 4}, 1).SetEase(Ease::OutBack);
    tween::LocalMoveY(t, 1, 0.2f).SetEase(Ease::OutSine).OnComplete([&t] {
        tween::LocalMoveY(t, 0, 0.2f).SetEase(Ease::OutSine);
    });
    Transform& u = world.CreateObject("u").transform();
    tween::MoveX(u, 1, 0.3f);
    tween::MoveY(u, 2, 0.5f);
    world.Frames(12);
    EXPECT_GT(t.localPosition().y, 0.9f) << "the later Y tween overrides the whole-vector one";
    world.Frames(60);
    EXPECT_EQ(t.localPosition(), (Vec3{3, 0, 4}));
    EXPECT_EQ(u.position(), (Vec3{1, 2, 0}));
}

TEST(TweenTiming, LoopsRestartOrPlayBack) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> path;  // value after each 0.125 s frame
    };
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.type) << " x" << c.loops);
        Calls calls;
        World world;
        auto& p = world.CreateObject("p").AddComponent<Probe>();
        Count(TweenValue(world, p, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type), calls);
        for (size_t i = 0; i < c.path.size(); ++i) {
            EXPECT_EQ(calls.complete, 0);
            world.Step(0.125f);
            EXPECT_EQ(p.value, c.path[i]) << "frame " << i + 1;
        }
        EXPECT_EQ(calls.complete, 1);
        world.Frames(10);
        EXPECT_EQ(p.value, c.path.back());
        EXPECT_EQ(calls.complete, 1);
    }

    // Endless loops never complete on their own; Complete() ends them.
    Calls calls;
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    TweenHandle h = Count(TweenValue(world, p, 1, 0.5f).SetLoops(-1, LoopType::Yoyo), calls);
    world.RunFor(10);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(calls.complete, 0);
    h.Complete();
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace engine
