// Animator: trigger timing, float-driven transitions, exit times, events,
// copies and rebinds, and inert animators whose controller is missing.

#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

// Runs animators on controller assets from the fixture folder and checks their state after a
// counted number of frames. Setting a parameter, trigger or Play request only leaves a note; the
// state moves in the animation update, which comes after the components' Update calls in the same
// frame. The tests therefore change something, run frames, then read GetCurrentStateInfo. The two
// helper components sit on the animator's object, one recording events and the other setting a
// trigger from inside a frame. Warnings and errors are read from the world's log.
const std::filesystem::path kFixtureRoot = std::filesystem::path(DUOPACK_SOURCE_DIR) / "tests/data/assets";

// Notes every animation event with the frame it fired in.
class StepListener : public Component, public AnimationEventReceiver {
    ENGINE_COMPONENT(StepListener)
public:
    // The name arrives as a view, so it is copied into a string that can outlive the call.
    void OnAnimationEvent(std::string_view name) override {
        heard.emplace_back(std::string(name), world().time().frameCount);
    }
    std::vector<std::pair<std::string, int64_t>> heard;
};

// Sets the "Sit" trigger from its Update once armed, and notes the state it
// reads straight afterwards, as game code waiting on the state length does.
class SitDown : public Component {
    ENGINE_COMPONENT(SitDown)
public:
    void Update() override {
        if (!armed) return;
        // Disarming before the trigger is set makes one arming give one trigger, however many
        // frames follow.
        armed = false;
        Animator* animator = gameObject().GetComponent<Animator>();
        animator->SetTrigger("Sit");
        seen = animator->GetCurrentStateInfo();
    }
    bool armed = false;
    AnimatorStateInfo seen;
};

// Stops its walker at the first footstep, from inside the animation update.
class StopAtFootstep : public Component, public AnimationEventReceiver {
    ENGINE_COMPONENT(StopAtFootstep)
public:
    void OnAnimationEvent(std::string_view) override { gameObject().GetComponent<Animator>()->SetFloat("Speed", 0); }
};

// Reads the pending lines without removing them, so the result is a running total for the test.
// Each comparison adds 0 or 1.
int CountLines(const Log& log, LogLevel level) {
    int n = 0;
    for (const auto& line : log.Pending()) n += line.level == level;
    return n;
}

class AnimAnimator : public ::testing::Test {
protected:
    AnimAnimator() {
        // The resources must be in place before Make is called, because controllers are named by
        // their path under the fixture root.
        world.SetResources(std::make_unique<Resources>(kFixtureRoot, world.log()));
        // Exact binary frame times keep state times exact.
        world.SetFrameLength(0.125f);
    }
    // The returned reference belongs to an object owned by the world, so it is valid while that
    // object lives.
    Animator& Make(const std::string& name, const std::string& controller) {
        auto& animator = world.CreateObject(name).AddComponent<Animator>();
        animator.SetController(controller);
        return animator;
    }
    World world;
};

TEST_F(AnimAnimator, TriggerChangesTheStateAtTheFramesAnimationUpdateNotInTheCall) {
    Animator& animator = Make("player", "anim/Walker");
    auto& sitter = animator.gameObject().AddComponent<SitDown>();
    world.Frames(1);

    sitter.armed = true;
    // Within this frame SitDown's Update sets the trigger and reads Idle, then the animation
    // update moves to Sit. Both readings come from one frame.
    world.Frames(1);
    EXPECT_EQ(sitter.seen.name, "Idle") << "the state read right after SetTrigger is the outgoing one";
    EXPECT_FLOAT_EQ(sitter.seen.length, 1.2f);
    AnimatorStateInfo sit = animator.GetCurrentStateInfo();
    EXPECT_EQ(sit.name, "Sit") << "the same frame's animation update consumes the trigger";
    EXPECT_FLOAT_EQ(sit.length, 0.5f);
    // The frame that enters a state adds none of its own time, so Sit starts at exactly 0.
    EXPECT_FLOAT_EQ(sit.normalizedTime, 0);

    // Sit lasts 0.5 s, so 0.25 s is half a pass. The second step brings it to 1.0, the exit time.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    world.Step(0.25f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "SitIdle")
        << "exit time 1 hands over at the end of the pass";
    // 24 frames are 3 s, time enough for a trigger left set to pull the animator back into Sit.
    for (int frame = 0; frame < 24; ++frame) {
        world.Frames(1);
        ASSERT_EQ(animator.GetCurrentStateInfo().name, "SitIdle") << "a used trigger must not fire again";
    }

    // A trigger cleared before the update does nothing.
    animator.SetTrigger("Sit");
    animator.ResetTrigger("Sit");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "SitIdle");
    EXPECT_TRUE(world.log().Pending().empty());
}

TEST_F(AnimAnimator, FloatConditionsMoveBetweenStatesAndTimeIsNormalised) {
    Animator& animator = Make("npc", "anim/Walker");
    animator.SetFloat("Speed", 0.05f);
    // Four frames of 0.125 s make 0.5 s of a 1.2 s state, hence 0.5 / 1.2 below.
    world.Frames(4);
    AnimatorStateInfo idle = animator.GetCurrentStateInfo();
    EXPECT_EQ(idle.name, "Idle") << "0.05 is not greater than 0.1";
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.normalizedTime, 0.5f / 1.2f);

    animator.SetFloat("Speed", 1.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Walk");
    // Walk lasts 1 s, so ten frames give 1.25. The whole part counts finished loops and the
    // fraction is the place in the current one.
    world.Frames(10);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.25f)
        << "passes count on past the first loop";

    animator.SetFloat("Speed", 0);
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
    EXPECT_TRUE(animator.GetBool("Happy")) << "the asset's default";

    // Unknown names and wrong types are warned about once per name.
    animator.SetFloat("Sped", 1);
    animator.SetFloat("Sped", 1);
    // Sit exists but is a trigger, so setting it as a float is the wrong type. With the two calls
    // for Sped sharing one warning, the total is 2.
    animator.SetFloat("Sit", 1);
    EXPECT_EQ(CountLines(world.log(), LogLevel::Warning), 2);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
}

TEST_F(AnimAnimator, TransitionsSeeEveryParameterChangeWhenTheyAreChecked) {
    // An update asks the conditions again only after a parameter changed or a state was entered.
    Animator& animator = Make("npc", "anim/Walker");
    const struct {
        float speed;
        const char* state;
    } frames[] = {{0.05f, "Idle"}, {0.05f, "Idle"}, {1.5f, "Walk"}, {1.5f, "Walk"}, {-0.0f, "Idle"},
                  {0.0f, "Idle"},  {0.2f, "Walk"},  {0.2f, "Walk"}, {0.01f, "Idle"}};
    for (const auto& f : frames) {
        animator.SetFloat("Speed", f.speed);
        world.Frames(1);
        ASSERT_EQ(animator.GetCurrentStateInfo().name, f.state) << "speed " << f.speed;
    }
    // The exit time is asked at every update while the conditions stand still; a trigger set in the
    // seated loop enters Sit again (from any state).
    animator.SetTrigger("Sit");
    world.Frames(4);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Sit");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "SitIdle");
    world.Frames(3);
    animator.SetTrigger("Sit");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Sit");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);

    // A parameter written by an event handler counts in the same update: Walk is entered at the end of
    // the first frame, its first footstep (0.3 s) fires in the third update after, and the walker is
    // back in Idle right then.
    Animator& stopper = Make("stopper", "anim/Walker");
    stopper.gameObject().AddComponent<StopAtFootstep>();
    stopper.SetFloat("Speed", 1);
    world.Frames(1);
    ASSERT_EQ(stopper.GetCurrentStateInfo().name, "Walk");
    world.Frames(2);
    EXPECT_EQ(stopper.GetCurrentStateInfo().name, "Walk");
    world.Frames(1);
    EXPECT_EQ(stopper.GetCurrentStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(stopper.GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimAnimator, PlayEntersTheStateAtTheNextUpdate) {
    Animator& animator = Make("npc", "anim/Walker");
    // The second argument is a normalised start time: 0.5 enters SitIdle halfway through. The
    // entering frame adds nothing to it, so the value is still exactly 0.5 afterwards.
    animator.Play("SitIdle", 0.5f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "SitIdle");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    // A request for an unknown state is logged and dropped, and the current state carries on.
    animator.Play("Fly");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "SitIdle");
    EXPECT_TRUE(world.log().Contains("no state \"Fly\""));
}

TEST_F(AnimAnimator, EventsFireAtTheirTimeOncePerPassToEnabledReceivers) {
    Animator& animator = Make("npc", "anim/Walker");
    auto& listener = animator.gameObject().AddComponent<StepListener>();
    auto& switchedOff = animator.gameObject().AddComponent<StepListener>();
    // Events go to every enabled receiver on the object; this second listener shows that a
    // disabled one is passed over.
    switchedOff.SetEnabled(false);
    animator.SetFloat("Speed", 1);
    world.Frames(1);  // enters Walk at the end of frame 1
    ASSERT_EQ(animator.GetCurrentStateInfo().name, "Walk");

    world.Frames(16);  // two passes of 1 s, 0.125 s per frame
    // An event fires in the update whose time span reaches it: 0.3 in the
    // update ending at 0.375 (frame 4), 0.7 at 0.75 (frame 7), and again a pass later.
    using Heard = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(
        listener.heard,
        (Heard{{"FootStepLeft", 4}, {"FootStepRight", 7}, {"FootStepLeft", 12}, {"FootStepRight", 15}}));
    EXPECT_TRUE(switchedOff.heard.empty());

    // One long update crossing several passes fires each crossing once, in order.
    listener.heard.clear();
    // The frame time is capped by this limit, so it is raised above 2.5 to let the long step
    // through whole.
    world.time().maximumDeltaTime = 10;
    // The events lie at 0.3 and 0.7 of each pass. From 2.0 to 4.5 the update crosses 2.3, 2.7,
    // 3.3, 3.7 and 4.3, which makes five events ending on a left step; 4.7 is not reached.
    world.Step(2.5f);  // state time 2.0 -> 4.5
    std::vector<std::string> names;
    for (auto& [name, frame] : listener.heard) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"FootStepLeft", "FootStepRight", "FootStepLeft",
                                               "FootStepRight", "FootStepLeft"}));
}

TEST_F(AnimAnimator, CopiesPlayOnTheirOwnAndReactivationRebinds) {
    GameObject& prefab = world.CreatePrefab("npc");
    // The controller is set on the prefab alone. Both copies get it from there, yet each keeps its
    // own parameters and state time.
    prefab.AddComponent<Animator>().SetController("anim/Walker");
    GameObject& a = world.Instantiate(prefab);
    GameObject& b = world.Instantiate(prefab);
    Animator& walker = *a.GetComponent<Animator>();
    Animator& other = *b.GetComponent<Animator>();

    walker.SetFloat("Speed", 1);
    world.Frames(3);
    EXPECT_EQ(walker.GetCurrentStateInfo().name, "Walk");
    EXPECT_EQ(other.GetCurrentStateInfo().name, "Idle");
    // Three frames at 0.125 s: the idle copy has advanced 0.375 s, untouched by the Speed set on
    // the other.
    EXPECT_FLOAT_EQ(other.GetCurrentStateInfo().normalizedTime, 0.375f / 1.2f);

    a.SetActive(false);
    world.Frames(2);
    a.SetActive(true);
    // No frame runs between the reactivation and this read, so the reset must happen inside
    // SetActive.
    EXPECT_EQ(walker.GetCurrentStateInfo().name, "Idle") << "back to the default state";
    EXPECT_FLOAT_EQ(walker.GetFloat("Speed"), 0) << "and the default parameters";

    // With this flag the same off and on leaves Walk in place instead of returning to Idle.
    other.SetKeepStateOnDisable(true);
    other.SetFloat("Speed", 1);
    world.Frames(1);
    b.SetActive(false);
    b.SetActive(true);
    EXPECT_EQ(other.GetCurrentStateInfo().name, "Walk");
}

struct BadController {
    const char* path;
    // A fragment of the expected log message, matched anywhere in the text.
    const char* why;
};

class AnimAnimatorBadController : public AnimAnimator, public ::testing::WithParamInterface<BadController> {};

TEST_P(AnimAnimatorBadController, LogsOnceAndLeavesTheAnimatorInert) {
    Animator& animator = Make("npc", GetParam().path);
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_TRUE(world.log().Contains(GetParam().path));
    EXPECT_TRUE(world.log().Contains(GetParam().why));
    // Taken as the baseline, since one bad asset may log more than one error. The second animator
    // below must not raise it.
    const int errors = CountLines(world.log(), LogLevel::Error);
    EXPECT_GE(errors, 1);

    auto& listener = animator.gameObject().AddComponent<StepListener>();
    animator.SetFloat("Speed", 1);
    animator.SetTrigger("Sit");
    animator.Play("Walk");
    // 20 frames are 2.5 s, long enough for a working Walk state to have fired its footsteps.
    world.Frames(20);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "");
    EXPECT_EQ(animator.GetCurrentStateInfo().length, 0);
    EXPECT_EQ(animator.GetFloat("Speed"), 0);
    EXPECT_TRUE(listener.heard.empty());

    Make("npc2", GetParam().path);
    EXPECT_EQ(CountLines(world.log(), LogLevel::Error), errors) << "a bad asset is reported once";
    EXPECT_EQ(CountLines(world.log(), LogLevel::Warning), 0) << "an inert animator stays quiet";
}

// One path has no controller behind it; the other fails over a state it cannot find. Both must end
// in the same inert animator.
INSTANTIATE_TEST_SUITE_P(AnimAssets, AnimAnimatorBadController,
                         ::testing::Values(BadController{"anim/Nope", "no animator controller"},
                                           BadController{"anim/Broken", "no state \"Run\""}));

}  // namespace
}  // namespace engine
