// PointMovementManager: the player's one-second moves (place, rotation, camera pitch, collision body),
// what each move does before and on arrival (the box dropped, the computer screen, the till with a hired
// cashier, the tutorial hooks), Init when the player leaves, and the customer waypoints it hands out.

#include "shop/floor/point_movement_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/box.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/player_state_manager.h"

namespace shop {
namespace {

constexpr float kFrame = 1.0f / 60;

// Sets up the player with its collision body and camera, the places it can be moved to, and the
// screen parts and managers that the moves switch. Time passes only when a test steps the world,
// so the state before, during and after a move can be checked separately.
class PlayerMoves : public ::testing::Test {
protected:
    PlayerMoves() {
        prefs = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        state = &world.CreateObject("PlayerStateManager").AddComponent<PlayerStateManager>();
        guide = &world.CreateObjectWith<engine::RectTransform>("GuideMask").AddComponent<GuideMask>();
        cashier = &world.CreateObject("aICashier");

        joystick = &world.CreateObject("virtualJoystickCanvas");
        pcCanvas = &world.CreateObject("pcCanvas");
        // The computer screen and the leave button start hidden, so finding them active later
        // shows that an arrival switched them on.
        pcCanvas->SetActive(false);
        leaveCounter = &world.CreateObject("leaveCounter").AddComponent<engine::Button>();
        leaveCounter->gameObject().SetActive(false);
        actionButton = &world.CreateObject("actionButton").AddComponent<engine::Button>();
        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();

        player = &world.CreateObject("Player");
        body = &player->AddComponent<engine::CharacterController>();
        // The camera is a child of the player: the body carries the place and the yaw, the camera
        // only the pitch. The tests therefore read the pitch in local angles.
        engine::GameObject& cameraObject = world.CreateObject("playerCamera", &player->transform());
        cameraObject.transform().SetLocalPosition({0, 0.6f, 0});
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameras = &world.CreateObject("CameraManager").AddComponent<CameraManager>();
        cameras->playerCamera = camera;
        moves = &player->AddComponent<PointMovementManager>();
        // Records the codes passed on arrival, so that a test can check their values, their number
        // and that none comes too early.
        moves->changeState = [this](int code) { stateCodes.push_back(code); };

        // Every place has its own position, so a move that goes to the wrong one cannot pass.
        moves->pcPoint = &Place("pcPoint", {5, 0, 5}, 90);
        moves->counterPoint = &Place("counterPoint", {-3, 0, 2}, 180);
        moves->boxPoint = &Place("boxPoint", {1, 0, -4}, 45);
        moves->shelfPoint = &Place("shelfPoint", {2, 0, 6}, 270);
        moves->boardPoint = &Place("boardPoint", {-6, 0, -6}, 0);
        moves->guidePCPoint = &Place("guidePCPoint", {4, 0, 3}, 90);
        moves->guideCounterPoint = &Place("guideCounterPoint", {-2, 0, 1}, 180);
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        manager->aICashier = cashier;
        // The managers look for each other on their first frame, so this step comes after all the
        // objects exist.
        world.Step(kFrame);  // Start: the collaborators are found
    }

    engine::Transform& Place(const std::string& name, engine::Vec3 at, float yaw) {
        engine::GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles({0, yaw, 0});
        return go.transform();
    }

    // The tutorial running and sitting at `step`, with enough steps to move on.
    void GuideAt(int step) {
        // The fields are written directly, which puts the tutorial at any step without playing the
        // ones before it. With 14 entries the tested steps have a successor to advance to.
        guide->_steps.resize(14);
        guide->_isInitialized = true;
        guide->guideing = true;
        guide->_currentStep = step;
    }

    float Pitch() const {
        // Euler angles are reported from 0 to 360, so a view turned slightly up would read as 350.
        // Values above 180 are folded to negative ones: 350 becomes -10.
        float x = camera->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    engine::World world;
    PlayerPrefsManager* prefs = nullptr;
    PlayerStateManager* state = nullptr;
    GuideMask* guide = nullptr;
    engine::GameObject* cashier = nullptr;
    GameManager* manager = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* pcCanvas = nullptr;
    engine::Button* leaveCounter = nullptr;
    engine::Button* actionButton = nullptr;
    GameUIManager* ui = nullptr;
    engine::GameObject* player = nullptr;
    engine::CharacterController* body = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* cameras = nullptr;
    PointMovementManager* moves = nullptr;
    std::vector<int> stateCodes;
};

TEST_F(PlayerMoves, EveryNamedMoveEndsOnItsPlaceWithItsCameraPitch) {
    using Move = std::function<void(PointMovementManager&, std::function<void()>)>;
    struct Case {
        const char* name;
        // Gives all seven moves one signature. The two work place moves take no callback, so their
        // wrappers ignore it and the arrival count stays 0 for them.
        Move move;
        engine::Transform* place;
        float pitch;
        bool bodyBackOn;  // the tutorial moves switch the collision body on again; the work places do not
    };
    const Case cases[] = {
        {"MoveToPCPoint", [](PointMovementManager& m, auto) { m.MoveToPCPoint(); }, moves->pcPoint.get(), 1,
         false},
        {"MoveToCounterPoint", [](PointMovementManager& m, auto) { m.MoveToCounterPoint(); },
         moves->counterPoint.get(), 12.533f, false},
        {"MoveToBoxPoint", [](PointMovementManager& m, auto cb) { m.MoveToBoxPoint(cb); },
         moves->boxPoint.get(), 45, true},
        {"MoveToShelfPoint", [](PointMovementManager& m, auto cb) { m.MoveToShelfPoint(cb); },
         moves->shelfPoint.get(), 5, true},
        {"MoveToBoardPoint", [](PointMovementManager& m, auto cb) { m.MoveToBoardPoint(cb); },
         moves->boardPoint.get(), 1, true},
        {"MoveToPC", [](PointMovementManager& m, auto cb) { m.MoveToPC(cb); }, moves->guidePCPoint.get(), 24,
         true},
        {"MoveToCounter", [](PointMovementManager& m, auto cb) { m.MoveToCounter(cb); },
         moves->guideCounterPoint.get(), 38.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The work place moves leave the body switched off. Without this reset the next case would
        // find it off already, and the check during the move would prove nothing.
        moves->Init();
        int arrivals = 0;
        c.move(*moves, [&] {
            ++arrivals;
            EXPECT_TRUE(body->enabled()) << "switched on before the callback";
        });
        // After this frame and two halves of a second the one-second move is just over, while the
        // check in the middle shows that the callback does not fire early.
        world.Step(kFrame);
        EXPECT_FALSE(body->enabled()) << "off while moving";
        world.RunFor(0.5f);
        EXPECT_EQ(arrivals, 0);
        world.RunFor(0.5f);
        EXPECT_LT(engine::Vec3::Distance(player->transform().position(), c.place->position()), 1e-4f);
        EXPECT_LT(engine::Quat::Angle(player->transform().rotation(), c.place->rotation()), 0.01f);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
        // The turn towards the place belongs to the player's body. Any yaw left on the camera
        // would be added to it and make the view look past the target.
        EXPECT_NEAR(camera->transform().localEulerAngles().y, 0, 1e-3f);
        // The camera manager keeps a pitch of its own. If it were not updated, the first turn of
        // the view would jump back to the angle from before the move.
        EXPECT_NEAR(cameras->rotationX, c.pitch, 1e-4f) << "turning the view goes on from here";
        EXPECT_EQ(body->enabled(), c.bodyBackOn);
        if (c.bodyBackOn) {
            EXPECT_EQ(arrivals, 1);
        }
    }
}

TEST_F(PlayerMoves, TappingTheTillWhileCarryingABoxDropsTheBoxFirst) {
    engine::GameObject& boxObject = world.CreateObject("Box");
    Box& box = boxObject.AddComponent<Box>();
    world.Step(kFrame);
    // The carrying state is set by hand on both fields, since dropping needs the state as well as
    // the box it refers to.
    state->state = PlayerState::TakeBox;
    state->currentBox = &box;

    moves->MoveToCounterPoint();
    EXPECT_EQ(state->state, PlayerState::Default) << "the box action is cancelled before the move";
    EXPECT_EQ(state->currentBox.get(), nullptr);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(body->enabled());
    // Destruction takes effect with the frame, so the lookup by name is made only after a step.
    world.Step(kFrame);
    EXPECT_EQ(world.Find("Box"), nullptr) << "an empty box is destroyed when dropped";

    world.RunFor(1);
    EXPECT_EQ(state->state, PlayerState::Counter);
    EXPECT_TRUE(leaveCounter->gameObject().activeSelf());
    EXPECT_FALSE(body->enabled()) << "stays off at the till until the player leaves";
    EXPECT_FALSE(joystick->activeSelf());

    // Leaving must undo everything that the arrival switched: the body and the joystick come back
    // and the leave button goes.
    moves->Init();
    EXPECT_TRUE(body->enabled());
    EXPECT_FALSE(leaveCounter->gameObject().activeSelf());
    EXPECT_TRUE(joystick->activeSelf());
}

TEST_F(PlayerMoves, ArrivingAtTheTillTakesOverFromAHiredCashier) {
    for (const bool hired : {false, true}) {
        SCOPED_TRACE(hired);
        prefs->SetHaveCashier(hired);
        // Switched on again for each round, so that the result depends on the hired flag alone and
        // not on the round before.
        cashier->SetActive(true);
        moves->MoveToCounterPoint();
        world.RunFor(0.9f);
        EXPECT_TRUE(cashier->activeSelf()) << "still serving during the walk";
        // The checks at 0.9 s and 1.1 s lie on either side of the arrival at 1 s.
        world.RunFor(0.2f);
        // Without a hired cashier the object is left as it was, which here means active. Only a
        // hired one is switched off when the player takes the till.
        EXPECT_EQ(cashier->activeSelf(), !hired);
        moves->Init();
    }
}

TEST_F(PlayerMoves, ArrivingAtTheComputerShowsItsScreenAndAdvancesTheTutorial) {
    GuideAt(PointMovementManager::kGuideStepPC);
    moves->MoveToPCPoint();
    world.RunFor(0.9f);
    EXPECT_FALSE(pcCanvas->activeSelf());
    EXPECT_TRUE(stateCodes.empty());
    world.RunFor(0.2f);
    // Comparing the whole vector also shows that the code was reported exactly once.
    EXPECT_EQ(stateCodes, std::vector<int>{7});
    EXPECT_TRUE(pcCanvas->activeSelf());
    // The screen is active from the start of its growth, so it can be seen below full size here
    // and reaches scale 1 within the next half second.
    EXPECT_LT(pcCanvas->transform().localScale().x, 1) << "growing";
    EXPECT_EQ(state->state, PlayerState::PC);
    EXPECT_FALSE(actionButton->gameObject().activeSelf());
    EXPECT_EQ(guide->_currentStep, PointMovementManager::kGuideStepPC + 1);
    world.RunFor(0.5f);
    EXPECT_NEAR(pcCanvas->transform().localScale().x, 1, 1e-5f);

    // At another step the tutorial and the action button are left alone.
    moves->Init();
    // The arrival before hid the button, so it is shown again to make a change visible. Step 3 is
    // not the one that waits for the till, so neither the button nor the step may change.
    actionButton->gameObject().SetActive(true);
    GuideAt(3);
    moves->MoveToCounterPoint();
    world.RunFor(1.1f);
    EXPECT_TRUE(actionButton->gameObject().activeSelf());
    EXPECT_EQ(guide->_currentStep, 3);

    moves->Init();
    // The till has a tutorial step of its own, and only an arrival during that step hides the
    // button and advances the tutorial by one.
    GuideAt(PointMovementManager::kGuideStepCounter);
    moves->MoveToCounterPoint();
    world.RunFor(1.1f);
    EXPECT_FALSE(actionButton->gameObject().activeSelf());
    EXPECT_EQ(guide->_currentStep, PointMovementManager::kGuideStepCounter + 1);
}

TEST_F(PlayerMoves, GenericMovesCallBackAfterTheirLastTween) {
    engine::Transform& place = *moves->boxPoint;
    int done = 0;
    moves->MoveToPoint(place, [&] { ++done; });
    // One second for the move and slightly more than a frame for the callback that follows it.
    world.RunFor(1.02f);
    EXPECT_EQ(done, 1);
    EXPECT_LT(engine::Vec3::Distance(player->transform().position(), place.position()), 1e-4f);
    // This overload takes the rotation as angles and not from the place. The count of 2 shows that
    // the first callback was not run again.
    moves->MoveToPoint(*moves->shelfPoint, engine::Vec3{0, 270, 0}, [&] { ++done; });
    world.RunFor(1.02f);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(player->transform().eulerAngles().y, 270, 1e-3f);
}

TEST_F(PlayerMoves, CustomerWaypointsAreHandedOutInOrder) {
    engine::Transform& a = Place("q0", {0, 0, 0}, 0);
    engine::Transform& b = Place("q1", {1, 0, 0}, 0);
    moves->checkoutPositions = {&a, &b};
    moves->checkoutProductPoints = {&b};
    // The order is the reverse of the queue's, so a list that was sorted or mixed up with the
    // other would be noticed.
    moves->npcPoints = {&b, &a};
    moves->checkoutPoint = &a;
    moves->destroyPoint = &b;
    moves->guideNPCPoint = &a;
    // Read through the interface, as the store control and the customers see the waypoints, and
    // not through the fields set above.
    const CustomerWaypoints& points = *moves;
    EXPECT_EQ(points.CheckoutPositions(), (std::vector<engine::Transform*>{&a, &b}));
    EXPECT_EQ(points.CheckoutProductPoints(), (std::vector<engine::Transform*>{&b}));
    EXPECT_EQ(points.NpcPoints(), (std::vector<engine::Transform*>{&b, &a}));
    EXPECT_EQ(points.CheckoutPoint(), &a);
    EXPECT_EQ(points.DestroyPoint(), &b);
    EXPECT_EQ(points.GuideNPCPoint(), &a);
    EXPECT_EQ(manager->pointMovementManager.get(), moves) << "the store control finds the waypoints";
}

}  // namespace
}  // namespace shop
