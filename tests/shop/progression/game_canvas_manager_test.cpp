// GameCanvasManager, the HUD shortcuts: the computer shortcut leaves the till first and walks to the
// computer in two moves; the till shortcut leaves the computer first; from elsewhere nothing is left.
// The tutorial's walks go through the same waypoint moves.

#include "shop/progression/game_canvas_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/rect_transform.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/interactable_object.h"
#include "shop/stock/player_state_manager.h"

namespace shop {
namespace {

// Checks that a HUD shortcut makes the player leave the current station before walking to the
// other one, and that the walk ends on the right waypoint in the right state. Till and computer
// report each leave through this pointer, which the fixture aims at its own list, and put the
// player back to Default. PointMovementManager then carries the player over the following frames,
// so leaving can be checked at once but arriving needs the world to run.
std::vector<std::string>* g_left = nullptr;

// Stand-ins for the till and the computer: leaving them is recorded and returns the player to Default,
// as the real ones do.
class Counter : public InteractableObject {
    ENGINE_COMPONENT(Counter)
public:
    void CancelAction() override { Leave("till"); }
    // Shared by both classes. The record and the state change are guarded separately, so a leave
    // without a list still resets the player.
    static void Leave(const char* what) {
        if (g_left) g_left->push_back(what);
        if (PlayerStateManager* s = PlayerStateManager::instance.get()) s->state = PlayerState::Default;
    }
};
class PC : public InteractableObject {
    ENGINE_COMPONENT(PC)
public:
    void CancelAction() override { Counter::Leave("computer"); }
};

class Shortcuts : public ::testing::Test {
protected:
    Shortcuts() {
        g_left = &left;
        state = &world.CreateObject("PlayerStateManager").AddComponent<PlayerStateManager>();
        world.CreateObject("virtualJoystickCanvas");
        world.CreateObject("pcCanvas").SetActive(false);
        world.CreateObject("GameUIManager").AddComponent<GameUIManager>();
        // Neither station is assigned to the shortcuts in this fixture, so they have to be found
        // in the scene.
        world.CreateObject("Counter").AddComponent<Counter>();
        world.CreateObject("PC").AddComponent<PC>();

        player = &world.CreateObject("Player");
        player->AddComponent<engine::CharacterController>();
        engine::GameObject& cameraObject = world.CreateObject("playerCamera", &player->transform());
        world.CreateObject("CameraManager").AddComponent<CameraManager>().playerCamera =
            &cameraObject.AddComponent<engine::Camera>();
        moves = &player->AddComponent<PointMovementManager>();
        // The five waypoints all differ, so At can match just one of them at a time.
        moves->pcPoint = &Place("pcPoint", {5, 0, 5});
        moves->counterPoint = &Place("counterPoint", {-3, 0, 2});
        moves->guidePCPoint = &Place("guidePCPoint", {4, 0, 3});
        moves->guideCounterPoint = &Place("guideCounterPoint", {-2, 0, 1});
        moves->boxPoint = &Place("boxPoint", {1, 0, -4});
        // Made after the player and its movement component, which the shortcuts pick up by
        // themselves. The frame that follows lets start-up work finish before a test begins.
        shortcuts = &world.CreateObject("GameCanvasManager").AddComponent<GameCanvasManager>();
        world.Frames(1);
    }
    // The list is a member and dies with the fixture, so the global pointer has to be cleared or
    // it would dangle.
    ~Shortcuts() override { g_left = nullptr; }

    engine::Transform& Place(const std::string& name, engine::Vec3 at) {
        engine::GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        return go.transform();
    }
    // The place must name an object in the scene, as the result of Find is used directly. The
    // tolerance of 0.001 means landing on the point, not passing close by.
    bool At(const char* place) const {
        return engine::Vec3::Distance(player->transform().position(),
                                      world.Find(place)->transform().position()) < 1e-3f;
    }

    engine::World world;
    std::vector<std::string> left;
    PlayerStateManager* state = nullptr;
    engine::GameObject* player = nullptr;
    PointMovementManager* moves = nullptr;
    GameCanvasManager* shortcuts = nullptr;
};

TEST_F(Shortcuts, TheComputerShortcutLeavesTheTillFirstThenWalksInTwoMoves) {
    ASSERT_EQ(shortcuts->pointMovementManager.get(), moves);
    // The state is set without moving the player, who is not at the till's waypoint. The shortcut
    // decides what to leave from the state and not from the position.
    state->state = PlayerState::Counter;
    shortcuts->GoToStock();
    // Checked before a frame has run, so the till must be left inside GoToStock itself and not
    // when the walk ends.
    EXPECT_EQ(left, (std::vector<std::string>{"till"}));
    // The first move ends on the approach point, where the second begins.
    bool passedApproach = false;
    // The approach point is left again before the walk is over, so the position is sampled after
    // each frame instead of once at the end.
    for (int frame = 0; frame < 130; ++frame) {
        world.Frames(1);
        passedApproach = passedApproach || At("guidePCPoint");
    }
    EXPECT_TRUE(passedApproach);
    EXPECT_TRUE(At("pcPoint"));
    // Leaving the till set the state to Default, so PC here can come only from arriving at the
    // computer.
    EXPECT_EQ(state->state, PlayerState::PC);
}

TEST_F(Shortcuts, TheTillShortcutLeavesTheComputerFirst) {
    state->state = PlayerState::PC;
    shortcuts->GoToCounter();
    EXPECT_EQ(left, (std::vector<std::string>{"computer"}));
    // Twice the 1.05 seconds that the tutorial's single move gets below, since this walk also has
    // an approach and a final move.
    world.RunFor(2.1f);
    EXPECT_TRUE(At("counterPoint"));
    EXPECT_EQ(state->state, PlayerState::Counter);
}

TEST_F(Shortcuts, FromTheFloorNothingIsLeft) {
    shortcuts->GoToStock();
    world.RunFor(2.1f);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(At("pcPoint"));
    // Already at the computer: the till shortcut leaves it.
    shortcuts->GoToCounter();
    // The first walk ended in the PC state, so now there is a station to leave. One entry in the
    // list also confirms that the first walk added none.
    EXPECT_EQ(left, (std::vector<std::string>{"computer"}));
}

TEST_F(Shortcuts, TheCardBookButtonOpensTheBookWhenWired) {
    shortcuts->OpenCardBook();  // unwired: nothing
    int opened = 0;
    shortcuts->openCardBook = [&] { ++opened; };
    shortcuts->OpenCardBook();
    EXPECT_EQ(opened, 1);
}

TEST_F(Shortcuts, TutorialWalksUseTheWaypointMoves) {
    GuideMask& guide = world.CreateObjectWith<engine::RectTransform>("GuideMask").AddComponent<GuideMask>();
    ASSERT_EQ(guide.pointMovementManager.get(), moves);
    // StartGuide begins at step 0 and two NextStep calls lead to step 2. Four empty steps keep
    // that index in range and leave one after it, so the guide does not reach its end here.
    guide._steps.resize(4);
    guide.StartGuide();
    guide.NextStep();
    guide.NextStep();  // step 2: to the box point
    world.RunFor(1.05f);
    EXPECT_TRUE(At("boxPoint"));
}

}  // namespace
}  // namespace shop
