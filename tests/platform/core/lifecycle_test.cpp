// Lifecycle order, activation and destruction of components.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {
namespace {

// Records every lifecycle call as "<object>.<Hook>" into a shared list.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    // A null list is allowed and makes the recorder silent, because Note checks the pointer before
    // writing.
    explicit Recorder(std::vector<std::string>* calls = nullptr) : calls_(calls) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Off by default, so frame hooks do not appear in the lists of tests that compare only
    // creation and teardown calls. Awake, OnEnable, Start, OnDisable and OnDestroy are recorded
    // whatever its value.
    bool recordFrames = false;

private:
    // The owner's name is read at the moment of the call, so the object must still be intact when
    // OnDisable and OnDestroy run.
    void Note(const char* hook) {
        if (calls_) calls_->push_back(gameObject().name() + "." + hook);
    }
    // Not owned. The list has to live longer than the component, since OnDestroy writes to it too.
    std::vector<std::string>* calls_;
};

using Calls = std::vector<std::string>;

// The builder only creates objects, and their hooks are held back until it returns. Awake and
// OnEnable then run as a pair for one object after another, and Start follows in a second pass, so
// a.Start comes after b.OnEnable.
TEST(CoreLifecycle, SceneLoadAwakesEverythingBeforeAnyStart) {
    Calls calls;  // outlives the world, whose teardown still records
    World world;
    world.sceneRegistry().Register("s", [&](World& w) {
        auto& a = w.CreateObject("a");
        a.AddComponent<Recorder>(&calls);
        auto& b = w.CreateObject("b", &a.transform());
        b.AddComponent<Recorder>(&calls);
        auto& hidden = w.CreateObject("hidden");
        // Switched off before the component is added, so this recorder never gets an Awake and has
        // no entry in the expected list.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(&calls);
        EXPECT_TRUE(calls.empty()) << "no hook may run while the scene is being built";
    });
    ASSERT_TRUE(world.LoadSceneNow("s"));
    // No frame has been stepped here, so the Start pass belongs to the load itself.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

// Loading must not run Awake as each component is added: the controller is created first and looks
// for a tag that is set only by the builder's last line.
TEST(CoreLifecycle, CreationHooksFindObjectsThatComeLaterInTheScene) {
    struct Finder : Component {
        ENGINE_COMPONENT(Finder)
        bool* found = nullptr;
        void Awake() override { *found = world().FindWithTag("UIController") != nullptr; }
    };
    bool found = false;
    World world;
    world.sceneRegistry().Register("s", [&](World& w) {
        // The pointer is assigned after AddComponent returns, and Awake writes through it without
        // a null check. This works because hooks wait until the builder has finished.
        w.CreateObject("controller").AddComponent<Finder>().found = &found;
        w.CreateObject("ui").SetTag("UIController");
    });
    world.LoadSceneNow("s");
    EXPECT_TRUE(found);
}

TEST(CoreLifecycle, FrameOrderAndFixedStepCatchUp) {
    Calls calls;  // outlives the world, whose teardown still records
    World world;
    auto& a = world.CreateObject("a");
    auto& r = a.AddComponent<Recorder>(&calls);
    r.recordFrames = true;
    // Outside a scene build, Awake and OnEnable have already run inside AddComponent, and this
    // drops them. Start is still pending and leads the list of the first step.
    calls.clear();
    world.Step(0.045f);  // two fixed steps of 0.02 fit, 0.005 carries over
    EXPECT_EQ(calls, (Calls{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    // The sum reaches the step length with nothing to spare, so rounding in the carried time must
    // not cost the step. Start is absent this time because it has already run.
    world.Step(0.015f);  // 0.005 + 0.015 = one more step
    EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(CoreLifecycle, DeactivationAndReactivation) {
    Calls calls;  // outlives the world, whose teardown still records
    World world;
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(&calls);
    // Lets the first Start happen before the list is cleared, so that a second one would show up
    // below.
    world.Frames(1);
    calls.clear();

    // Only the parent's own flag changes. The child keeps activeSelf true, yet it gets OnDisable
    // because its activity in the hierarchy depends on the parent.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // Start runs in a frame and not inside SetActive, so without this frame a repeated Start would
    // go unseen.
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable"})) << "Awake and Start run only once";
}

// An object that was inactive when its component was added still owes it an Awake. The first
// activation pays that debt before SetActive returns, while Start waits for the next frame.
TEST(CoreLifecycle, NeverActiveObjectAwakesSynchronouslyOnFirstActivation) {
    Calls calls;  // outlives the world, whose teardown still records
    World world;
    auto& obj = world.CreateObject("late");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&calls);
    EXPECT_TRUE(calls.empty());
    obj.SetActive(true);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    world.Frames(1);
    EXPECT_EQ(calls.back(), "late.Start");
}

TEST(CoreLifecycle, DestroyIsDeferredToFrameEndAndHandlesGoNone) {
    Calls calls;  // outlives the world, whose teardown still records
    World world;
    auto& obj = world.CreateObject("x");
    auto& child = world.CreateObject("y", &obj.transform());
    child.AddComponent<Recorder>(&calls);
    world.Frames(1);
    calls.clear();
    // Handles to the destroyed root and to a component on its child: both must turn false, which
    // shows that destruction takes the whole subtree.
    Ref<GameObject> ref = &obj;
    Ref<Recorder> childRec = child.GetComponent<Recorder>();

    // Only requests the destruction. The hooks run and the handles change at the end of the next
    // frame, with OnDisable before OnDestroy.
    world.Destroy(&obj);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(calls, (Calls{"y.OnDisable", "y.OnDestroy"}));
    EXPECT_EQ(world.Find("x"), nullptr);
}

TEST(CoreLifecycle, SceneUnloadRunsTeardownWhileEveryObjectIsAlive) {
    // A component whose OnDestroy reads another object of the same scene.
    struct Saver : Component {
        ENGINE_COMPONENT(Saver)
        Ref<GameObject> peer;
        bool* peerAliveAtTeardown = nullptr;
        // The handle is tested first so that the name is read only from a living peer. A teardown
        // that freed objects one by one could leave it empty here.
        void OnDestroy() override { *peerAliveAtTeardown = bool(peer) && peer->name() == "peer"; }
    };
    World world;
    bool peerAlive = false;
    world.sceneRegistry().Register("one", [&](World& w) {
        auto& saver = w.CreateObject("saver");
        auto& peer = w.CreateObject("peer");
        auto& s = saver.AddComponent<Saver>();
        s.peer = &peer;
        s.peerAliveAtTeardown = &peerAlive;
        // The peer comes after the saver in hierarchy order, so a naive
        // destroy-as-you-go teardown would free it first or last by luck.
        peer.transform().SetAsFirstSibling();
    });
    world.sceneRegistry().Register("two", [](World& w) { w.CreateObject("other"); });
    world.LoadSceneNow("one");
    // Replacing scene "one" is what triggers the saver's OnDestroy, and the teardown is complete
    // when this call returns.
    world.LoadSceneNow("two");
    EXPECT_TRUE(peerAlive);
    EXPECT_EQ(world.Find("saver"), nullptr);
    EXPECT_NE(world.Find("other"), nullptr);
}

TEST(CoreLifecycle, SurvivorsAreCarriedOverSceneLoads) {
    World world;
    world.sceneRegistry().Register("a", [](World& w) {
        auto& keep = w.CreateObject("keeper");
        w.DontDestroyOnLoad(keep);
        w.CreateObject("local");
    });
    // An empty scene, so a "keeper" found after the load can only be the object carried over from
    // "a".
    world.sceneRegistry().Register("b", [](World&) {});
    world.LoadSceneNow("a");
    world.LoadScene("b");
    EXPECT_NE(world.Find("local"), nullptr) << "a requested load waits for the end of the frame";
    world.Frames(1);
    EXPECT_EQ(world.activeScene()->name(), "b");
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(world.Find("local"), nullptr);
}

TEST(CoreLifecycle, BackgroundLoadReportsProgressThenActivates) {
    World world;
    world.sceneRegistry().Register("next", [](World& w) { w.CreateObject("n"); });
    world.SetAsyncLoadFrames(3);
    auto op = world.LoadSceneAsync("next");
    // Set before the first frame so that the scene cannot activate as soon as its loading frames
    // are used up.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        world.Frames(1);
        progress.push_back(op->progress);
    }
    // Loading covers the range up to 0.9 in equal parts: with three frames, the first gives 0.9 /
    // 3 = 0.3 and the third gives 0.9.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[3], 0.9f) << "holds at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    // Activation takes place during a frame, not when the flag is set.
    world.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.activeScene()->name(), "next");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// OnDisable sees the component as no longer active and enabled, whether it is
// deactivated, disabled or destroyed (systems consult this from OnDisable).
TEST(CoreLifecycle, OnDisableSeesTheComponentInactiveOnEveryPath) {
    struct Probe : Component {
        ENGINE_COMPONENT(Probe)
        std::vector<bool>* seen = nullptr;
        // Writes through the pointer unchecked, so make has to set it before the component can be
        // disabled.
        void OnDisable() override { seen->push_back(isActiveAndEnabled()); }
    };
    std::vector<bool> seen;
    World world;
    auto make = [&](const char* name) -> Probe& {
        auto& p = world.CreateObject(name).AddComponent<Probe>();
        p.seen = &seen;
        return p;
    };
    make("a").gameObject().SetActive(false);
    make("b").SetEnabled(false);
    Probe& c = make("c");
    world.Destroy(&c.gameObject());
    Probe& d = make("d");
    world.Destroy(&d);
    // The two Destroy requests are carried out only at the end of a frame, so the list is not
    // complete before this.
    world.Frames(1);
    // Four entries for four components also prove that OnDisable ran exactly once on each path.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace engine
