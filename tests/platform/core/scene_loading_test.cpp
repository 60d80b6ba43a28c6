// Loads between frames, the run-once hook after the first scene, and templates that go with their scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// Checks what happens around a scene change: the order of hooks, several requests in one frame,
// and which templates survive. Scenes are registered by name as functions that fill the world;
// LoadSceneNow runs them at once, while LoadScene waits for the next frame. Starter writes its
// calls to a list owned by the test, which puts them in one sequence with the run-once hook.
struct Starter : Component {
    ENGINE_COMPONENT(Starter)
    std::vector<std::string>* order = nullptr;
    void Awake() override { order->push_back("awake"); }
    void Start() override { order->push_back("start"); }
};

TEST(SceneLoading, TheFirstLoadHookRunsOnceAfterTheObjectsWokeAndBeforeTheirStart) {
    World world;
    std::vector<std::string> order;
    // order is set only after AddComponent returns, and Awake dereferences it, so waking has to
    // come after this assignment.
    world.sceneRegistry().Register("a", [&](World& w) { w.CreateObject("s").AddComponent<Starter>().order = &order; });
    world.AfterFirstSceneLoad([&] { order.push_back("hook"); });
    ASSERT_TRUE(world.LoadSceneNow("a"));
    ASSERT_TRUE(world.LoadSceneNow("a"));
    // No frame is run here, so Start is reached within the load itself. The second load adds its
    // awake and start but no second hook.
    EXPECT_EQ(order, (std::vector<std::string>{"awake", "hook", "start", "awake", "start"}));
    // Added once the first scene has loaded: at once.
    world.AfterFirstSceneLoad([&] { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late");
}

TEST(SceneLoading, TwoLoadsAskedInOneFrameChangeTheSceneOnce) {
    World world;
    int built = 0;
    world.sceneRegistry().Register("a", [&](World&) { ++built; });
    world.sceneRegistry().Register("b", [&](World&) { ++built; });
    world.LoadScene("a");
    world.LoadScene("b");
    EXPECT_TRUE(world.sceneLoadPending());
    world.Frames(1);
    // Both builders raise the same counter, so 1 means that the earlier request was dropped; the
    // name below shows that the later one won.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world.sceneLoadCount(), 1u);
    EXPECT_EQ(world.activeScene()->name(), "b");
}

TEST(SceneLoading, TemplatesBuiltWithASceneGoWithItAndOnesMadeOutsideStay) {
    World world;
    // Made before any load, so it belongs to no scene.
    GameObject& kept = world.CreatePrefab("kept");
    Ref<GameObject> own;
    world.sceneRegistry().Register("a", [&](World& w) {
        own = &w.CreatePrefab("Templates");
        w.CreateObject("thing");
    });
    world.sceneRegistry().Register("b", [](World&) {});
    ASSERT_TRUE(world.LoadSceneNow("a"));
    ASSERT_TRUE(own);
    // A copy of a template is an ordinary object of the scene.
    world.Instantiate(*own);
    ASSERT_TRUE(world.LoadSceneNow("b"));
    EXPECT_FALSE(own) << "re-entering the scene builds its templates anew";
    EXPECT_EQ(kept.name(), "kept");
    ASSERT_TRUE(world.LoadSceneNow("a"));
    // The second load of "a" ran the builder again, which pointed own at a new template.
    EXPECT_EQ(own->name(), "Templates");
}

TEST(SceneLoading, AnObjectBeingDestroyedIsNotFoundByPath) {
    World world;
    GameObject& first = world.CreateObject("dup");
    world.CreateObject("child", &first.transform());
    GameObject& second = world.CreateObject("dup");
    world.CreateObject("child", &second.transform());
    world.Destroy(&first);
    EXPECT_EQ(world.FindByPath("dup"), &second);
    // Both children share a name, so the parent tells which one the path reached.
    EXPECT_EQ(world.FindByPath("dup/child")->transform().parent(), &second.transform());
}

}  // namespace
}  // namespace engine
