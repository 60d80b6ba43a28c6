// The loading screen: the bar over a background load, one manager per run, a load at a time.

#include "shell/loading_manager.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace shell {
namespace {

// A small "title" scene holds a loading screen, and the tests step through background loads frame
// by frame, watching the bar, the panel and the active scene. The manager and its panel outlive
// the change of scene, so they can still be checked once "next", which builds nothing, is active.
// Going back to "title" builds a second loading screen, which is how the one-manager rule is put
// to the test.
class LoadingScreen : public ::testing::Test {
protected:
    engine::World world;
    // Counts runs of the "next" builder, which shows whether a repeated request loaded the scene
    // twice.
    int nextLoads = 0;

    // A scene with the loading screen, as the title screen has it.
    void Build(engine::World& w) {
        // Panel and slider hang below the manager's object, so they stay with it when the scene
        // changes. The panel starts hidden, so seeing it later proves that Load() showed it.
        engine::GameObject& root = w.CreateObject("LoadingManager");
        engine::GameObject& panel = w.CreateObject("loadingPanel", &root.transform());
        auto& slider = w.CreateObject("loadingSlider", &panel.transform()).AddComponent<engine::Slider>();
        panel.SetActive(false);
        auto& m = root.AddComponent<LoadingManager>();
        m.loadingPanel = &panel;
        m.loadingSlider = &slider;
    }
    void SetUp() override {
        world.sceneRegistry().Register("title", [this](engine::World& w) { Build(w); });
        world.sceneRegistry().Register("next", [this](engine::World&) { ++nextLoads; });
        ASSERT_TRUE(world.LoadSceneNow("title"));
    }
    // Looked up anew on each call and dereferenced without a null check, so a scene with a manager
    // must have been loaded first; SetUp() does that.
    LoadingManager& Manager() { return *LoadingManager::Instance(world); }
    float Bar() { return Manager().loadingSlider->value(); }
    bool PanelShown() { return Manager().loadingPanel->activeSelf(); }
};

TEST_F(LoadingScreen, TheBarFollowsTheProgressOverNineTenthsAndThePanelHidesOnceTheSceneIsActive) {
    // Two frames of loading: 0.45 after the first, the bar half full.
    world.SetAsyncLoadFrames(2);
    Manager().Load("next");
    EXPECT_TRUE(PanelShown());
    world.Frames(1);
    EXPECT_EQ(world.activeScene()->name(), "title");
    // In this frame the bar takes up the 0.45 reached before, 0.45 / 0.9 = 0.5, and the scene
    // changes at the frame's end. The panel therefore needs one more frame to hide.
    world.Frames(1);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(world.activeScene()->name(), "next");
    EXPECT_TRUE(PanelShown()) << "the scene became active at the end of the frame";
    world.Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(nextLoads, 1);
}

TEST_F(LoadingScreen, ALoadWhileOneIsUnderWayIsIgnored) {
    Manager().Load("next");
    Manager().Load("next");
    world.Frames(1);
    // This request comes a frame into the load and must be dropped, not queued: a queued one would
    // have made "title" active within the ten frames.
    Manager().Load("title");
    world.Frames(10);
    EXPECT_EQ(nextLoads, 1);
    EXPECT_EQ(world.activeScene()->name(), "next");
    // Done: the next load is taken.
    Manager().Load("title");
    world.Frames(10);
    EXPECT_EQ(world.activeScene()->name(), "title");
}

TEST_F(LoadingScreen, TheFirstManagerSurvivesAndASecondOneRemovesItself) {
    LoadingManager* first = &Manager();
    Manager().Load("next");
    world.Frames(10);
    Manager().Load("title");
    world.Frames(10);
    EXPECT_EQ(world.activeScene()->name(), "title");
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(world.FindObjectsOfType<LoadingManager>(true).size(), 1u);
    // The object is counted as well as the component, because the second manager must take its
    // whole object with it.
    EXPECT_EQ(world.FindAllByName("LoadingManager", true).size(), 1u);
}

TEST_F(LoadingScreen, TheBarGoesBackToZeroWhenTheManagerIsDeactivated) {
    Manager().loadingSlider->SetValue(0.7f);
    Manager().gameObject().SetActive(false);
    // The manager must still be found through Instance() while its object is inactive.
    EXPECT_EQ(Manager().loadingSlider->value(), 0);
}

}  // namespace
}  // namespace shell
