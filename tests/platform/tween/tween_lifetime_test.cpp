// How tweens end: with their target, by target, from their own callbacks,
// and what a handle does once its tween is gone.

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/transform_tweens.h"
#include "tween_test_support.h"

namespace engine {
namespace {

using tween_test::Calls;
using tween_test::Count;
using tween_test::Probe;
using tween_test::TweenValue;

TEST(TweenLifetime, DestroyedTargetKillsWithoutCompletion) {
    enum class Doomed { Object, Component, TargetOfNestedTween };
    // The loop runs the same checks while destroying the whole object, only the component, or an
    // object whose tween sits inside a sequence.
    for (Doomed doomed : {Doomed::Object, Doomed::Component, Doomed::TargetOfNestedTween}) {
        SCOPED_TRACE(int(doomed));
        Calls calls;
        int moveCompleted = 0;
        World world;
        auto& go = world.CreateObject("doomed");
        auto& probe = go.AddComponent<Probe>();
        auto& other = world.CreateObject("other").AddComponent<Probe>();
        TweenRef h;
        // The first nested tween drives another object that stays alive, which shows whether the
        // loss of one target stops the entire sequence.
        if (doomed == Doomed::TargetOfNestedTween) {
            h = Count(Tweens(world)
                          .Sequence()
                          .Append(TweenValue(world, other, 1, 0.5f))
                          .Join(tween::Move(go.transform(), {1, 0, 0}, 0.5f)),
                      calls);
        } else {
            // Both kinds of tween: a Transform target and a component's own value.
            h = Count(TweenValue(world, probe, 1, 0.5f), calls);
            tween::Move(go.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++moveCompleted; });
        }
        // Ten frames are about 0.17 s of the 0.5 s tweens, so the target goes while they are
        // midway.
        world.Frames(10);
        if (doomed == Doomed::Component)
            world.Destroy(&probe);
        else
            world.Destroy(&go);
        EXPECT_TRUE(h.IsActive()) << "destruction takes effect at the end of the frame";
        world.Frames(60);  // under the sanitizers: nothing touches the freed target
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(calls.complete, 0);
        // The kill callback runs once although nobody called Kill, and the completion callback
        // stays silent.
        EXPECT_EQ(calls.kill, 1);
        if (doomed == Doomed::TargetOfNestedTween) {
            EXPECT_LT(other.value, 1.0f) << "the whole sequence stopped";
        }
        // Destroying a component leaves the tweens of its object's Transform alone.
        EXPECT_EQ(moveCompleted, doomed == Doomed::Component ? 1 : 0);
        EXPECT_EQ(Tweens(world).ActiveCount(), 0);
    }
}

TEST(TweenLifetime, KillTweensOfEndsEverythingBoundToTheTarget) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Calls onA, onB;
        World world;
        Transform& a = world.CreateObject("a").transform();
        Transform& b = world.CreateObject("b").transform();
        Count(tween::MoveX(a, 1, 1), onA);
        Count(tween::Scale(a, 2, 1), onA);
        // This sequence is bound to a only through its second tween, which has not been reached
        // after three frames.
        Count(Tweens(world).Sequence().Append(tween::MoveY(b, 1, 1)).Append(tween::MoveZ(a, 1, 1)), onA);
        // No tween inside, only an interval; the link to a comes from the target given to the
        // sequence itself.
        Count(Tweens(world).Sequence(&a).AppendInterval(1), onA);
        Count(tween::MoveX(b, 1, 1), onB);
        world.Frames(3);

        EXPECT_TRUE(Tweens(world).IsTweening(&a));
        EXPECT_FALSE(Tweens(world).IsTweening(&a.gameObject())) << "bound by identity";
        // The count is of top-level entries: two plain tweens and two sequences. The nested MoveZ
        // ends with its sequence and is not counted apart.
        EXPECT_EQ(Tweens(world).KillTweensOf(&a, complete), 4);
        EXPECT_FALSE(Tweens(world).IsTweening(&a));
        EXPECT_EQ(onA.kill, 4);
        EXPECT_EQ(onA.complete, complete ? 4 : 0);
        if (complete) {
            // The z value comes from the nested MoveZ, so completing a sequence also carries
            // tweens it had not reached to their end.
            EXPECT_EQ(a.position(), (Vec3{1, 0, 1}));
            EXPECT_EQ(a.localScale(), (Vec3{2, 2, 2}));
        } else {
            EXPECT_LT(a.position().x, 1.0f);
        }
        // The extra frames show that a killed tween is not killed again, and give b's one-second
        // tween time to finish.
        world.Frames(60);
        EXPECT_EQ(onA.kill, 4);
        EXPECT_EQ(onB.complete, 1) << "the other target's tween ran on";
    }
}

TEST(TweenLifetime, KillTweensOfGoesInCreationOrderAndSeesWhatCallbacksBind) {
    World world;
    Transform& x = world.CreateObject("x").transform();
    std::vector<int> killed;
    auto note = [&](int label) { return [&killed, label] { killed.push_back(label); }; };

    // A sequence made before another tween of x, given its tween of x after it: killed in its own
    // place among the tweens of x, not in the order they were bound.
    tween::MoveX(x, 1, 1).OnKill(note(1));
    SequenceHandle second = Tweens(world).Sequence().OnKill(note(2));
    tween::MoveY(x, 1, 1).OnKill(note(3));
    second.Append(tween::MoveZ(x, 1, 1));
    EXPECT_EQ(Tweens(world).KillTweensOf(&x), 3);
    EXPECT_EQ(killed, (std::vector<int>{1, 2, 3}));

    // A kill's callback binds an older and a newer sequence to x, and makes a new tween of x: the
    // newer sequence comes later in the walk and is killed too; the older one and the new tween stay.
    killed.clear();
    SequenceHandle older = Tweens(world).Sequence().OnKill(note(10));
    SequenceHandle newer;
    TweenHandle fresh;
    tween::MoveX(x, 2, 1).OnKill([&] {
        killed.push_back(11);
        older.Append(tween::MoveY(x, 2, 1));
        newer.Append(tween::MoveZ(x, 2, 1));
        fresh = tween::MoveX(x, 3, 1);
    });
    newer = Tweens(world).Sequence().OnKill(note(12));
    EXPECT_EQ(Tweens(world).KillTweensOf(&x), 2);
    EXPECT_EQ(killed, (std::vector<int>{11, 12}));
    EXPECT_TRUE(older.IsActive());
    EXPECT_FALSE(newer.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(Tweens(world).IsTweening(&x));

    // Once everything ended and its places were used again, x is bound to exactly what is new.
    world.Frames(120);
    EXPECT_FALSE(Tweens(world).IsTweening(&x));
    Transform& y = world.CreateObject("y").transform();
    tween::MoveX(y, 1, 1);
    tween::MoveX(x, 1, 1);
    EXPECT_EQ(Tweens(world).KillTweensOf(&x), 1);
    EXPECT_TRUE(Tweens(world).IsTweening(&y));
}

TEST(TweenLifetime, CallbacksMayEndThemselvesOthersAndStartChains) {
    Calls onA, onB, onChain;
    World world;
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    auto& c = world.CreateObject("c").AddComponent<Probe>();
    // Declared ahead of the callback, which captures both by reference and uses them only when it
    // runs, after hb is assigned.
    TweenHandle ha, hb;
    ha = Count(TweenValue(world, a, 1, 0.2f), onA).OnComplete([&] {
        // This OnComplete takes the place of the one set through Count, so the completion is
        // counted by hand.
        ++onA.complete;
        EXPECT_FALSE(ha.IsActive()) << "the tween has ended when its completion runs";
        // Ending the finished tween again in three ways must neither repeat its callbacks nor
        // recurse; the totals of 1 below check this.
        ha.Kill();
        ha.Complete();
        Tweens(world).KillTweensOf(&a, true);
        hb.Kill();
        Count(TweenValue(world, c, 1, 0.2f), onChain);
    });
    hb = Count(TweenValue(world, b, 1, 1), onB);
    // Twelve frames make 0.2 s, just enough to complete the first tween. The chained one needs the
    // next twelve.
    world.Frames(12);
    EXPECT_EQ(onA.complete, 1);
    EXPECT_EQ(onA.kill, 1);
    EXPECT_EQ(onB.complete, 0);
    EXPECT_EQ(onB.kill, 1);
    EXPECT_EQ(c.value, 0.0f) << "the chained tween starts next frame";
    world.Frames(12);
    EXPECT_EQ(onChain.complete, 1);
    EXPECT_EQ(c.value, 1.0f);

    // Inside a sequence: a callback that kills its own sequence stops the
    // rest; one that completes it runs the rest once.
    for (bool kill : {true, false}) {
        int later = 0, done = 0;
        // The first callback captures this handle by reference, so it must exist before the chain
        // is built; the callback runs only once frames advance.
        SequenceHandle s;
        s = Tweens(world)
                .Sequence()
                .AppendCallback([&] { kill ? s.Kill() : s.Complete(); })
                .AppendInterval(0.1f)
                .AppendCallback([&] { ++later; })
                .OnComplete([&] { ++done; });
        // Twenty frames run well past the 0.1 s interval, so a callback wrongly left alive or run
        // twice would show in the counts.
        world.Frames(20);
        EXPECT_EQ(later, kill ? 0 : 1);
        EXPECT_EQ(done, kill ? 0 : 1);
    }
}

TEST(TweenLifetime, HandlesGoStaleAndPauseHolds) {
    Calls calls;
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    TweenHandle h = Count(TweenValue(world, p, 1, 0.5f), calls);
    world.Frames(6);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    float held = p.value;
    world.Frames(60);
    EXPECT_EQ(p.value, held);
    h.Play();
    // 6 frames before the pause and 24 after make the 30 frames of 0.5 s, so paused time does not
    // count.
    world.Frames(24);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(h.IsActive());

    // A stale handle does nothing, even once its slot serves a new tween.
    TweenHandle next = TweenValue(world, p, 5, 0.5f);
    h.Kill();
    h.Complete();
    h.Pause();
    // Had these calls reached the new tween, the delay would keep it from ending in 30 frames and
    // the callback would add 100 to the count.
    h.SetEase(Ease::Linear).SetDelay(3).OnComplete([&calls] { calls.complete += 100; });
    EXPECT_TRUE(next.IsPlaying());
    world.Frames(30);
    EXPECT_EQ(p.value, 5.0f);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1);

    // A default handle refers to no tween: Kill does nothing and the duration reads zero.
    TweenHandle none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0);
}

TEST(TweenLifetime, CallbacksOfADestroyedOwnerDoNothing) {
    int completions = 0;
    World world;
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    auto& owner = world.CreateObject("owner");
    // The second argument ties the callback to the owner, while the tween itself stays bound to p.
    // Destroying the owner silences the callback, yet the value still reaches 1.
    TweenValue(world, p, 1, 0.2f).OnComplete([&completions] { ++completions; }, &owner);
    world.Frames(1);
    world.Destroy(&owner);
    world.Frames(20);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
