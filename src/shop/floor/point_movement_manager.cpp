/*
 * Moves the player between fixed places by tweening transforms, and hands out the customer
 * waypoints as plain pointers. Every named move ends up in either MoveToStation or
 * MoveWithCallback, which check the place, switch collision off and start the MoveToPoint overload
 * that also turns the camera. The arrival work travels as a function through that call and runs
 * from the tween's completion, so the move methods return while the player is still gliding.
 * Station visits have to be paired with a later Init call, whereas the callback moves restore
 * collision themselves.
 */
#include "shop/floor/point_movement_manager.h"

#include <utility>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/box.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/player_state_manager.h"

namespace shop {

namespace {

// Keeps length and order, so index i of the result is index i of the scene's list. An empty
// reference becomes a null pointer instead of being dropped, which means callers have to check
// each entry.
std::vector<engine::Transform*> Raw(const std::vector<engine::Ref<engine::Transform>>& places) {
    std::vector<engine::Transform*> out;
    out.reserve(places.size());
    for (const auto& place : places) out.push_back(place.get());
    return out;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

// Switches the whole object that carries the button, not just the button component. As in the
// overload above, an empty reference does nothing.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

// changeState is not in this list, so it has to be assigned separately.
void PointMovementManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("pcPoint", pcPoint);
    f.Add("counterPoint", counterPoint);
    f.Add("boxPoint", boxPoint);
    f.Add("shelfPoint", shelfPoint);
    f.Add("boardPoint", boardPoint);
    f.Add("guidePCPoint", guidePCPoint);
    f.Add("guideCounterPoint", guideCounterPoint);
    f.Add("guideNPCPoint", guideNPCPoint);
    f.Add("characterController", characterController);
    f.Add("cameraManager", cameraManager);
    f.Add("gameUIManager", gameUIManager);
    f.Add("checkoutPoint", checkoutPoint);
    f.Add("checkoutPositions", checkoutPositions);
    f.Add("npcPoints", npcPoints);
    f.Add("destroyPoint", destroyPoint);
    f.Add("checkoutProductPoints", checkoutProductPoints);
}

void PointMovementManager::Start() {
    FindCollaborators();
}

// Whatever is not found stays null. Each use checks for that, so a missing collaborator only skips
// its own effect and the glide still runs.
void PointMovementManager::FindCollaborators() {
    if (!characterController) characterController = gameObject().GetComponent<engine::CharacterController>();
    if (!cameraManager) cameraManager = world().FindObjectOfType<CameraManager>(true);
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

// --- customer waypoints ---------------------------------------------------------------------

std::vector<engine::Transform*> PointMovementManager::CheckoutPositions() const {
    return Raw(checkoutPositions);
}

std::vector<engine::Transform*> PointMovementManager::NpcPoints() const {
    return Raw(npcPoints);
}

std::vector<engine::Transform*> PointMovementManager::CheckoutProductPoints() const {
    return Raw(checkoutProductPoints);
}

// --- pieces ------------------------------------------------------------------------------------

engine::Transform* PointMovementManager::CameraTransform() const {
    // Looked up anew for each move, and null when either the camera manager or its camera is
    // missing.
    const CameraManager* cameras = cameraManager.get();
    const engine::Camera* camera = cameras ? cameras->playerCamera.get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

void PointMovementManager::SetCollision(bool on) {
    if (engine::CharacterController* body = characterController.get()) body->SetEnabled(on);
}

void PointMovementManager::SetJoystick(bool shown) {
    if (const GameUIManager* ui = gameUIManager.get()) SetShown(ui->virtualJoystickCanvas, shown);
}

void PointMovementManager::HideActionButtonAndAdvanceGuide(int step) {
    GuideMask* guide = GuideMask::instance.get();
    // Arrivals at any other step leave both the button and the guide as they are: with the guide
    // at step 8, reaching the till asks for step 11 and returns here.
    if (!guide || !guide->IsAtStep(step)) return;
    // Hidden before the guide advances, so that a button shown by the next step would not be
    // hidden again.
    if (const GameUIManager* ui = gameUIManager.get()) SetShown(ui->actionButton, false);
    guide->NextStep();
}

// --- generic moves ------------------------------------------------------------------------------

void PointMovementManager::MoveToPoint(engine::Transform& place, std::function<void()> callback) {
    // The place's position is read once, when the move starts. The MoveToPoint overloads leave
    // collision alone; that is up to the caller.
    engine::tween::Move(transform(), place.position(), kMoveSeconds).OnComplete(std::move(callback), this);
}

void PointMovementManager::MoveToPoint(engine::Transform& place, engine::Vec3 playerRotation,
                                       std::function<void()> callback) {
    engine::tween::Move(transform(), place.position(), kMoveSeconds);
    // Both tweens last equally long, and the callback hangs on just one of them so that it runs
    // once.
    engine::tween::Rotate(transform(), playerRotation, kMoveSeconds).OnComplete(std::move(callback), this);
}

void PointMovementManager::MoveToPoint(engine::Transform& place, engine::Vec3 playerRotation,
                                       engine::Vec3 cameraRotation, std::function<void()> callback) {
    engine::tween::Move(transform(), place.position(), kMoveSeconds);
    auto body = engine::tween::Rotate(transform(), playerRotation, kMoveSeconds);
    engine::Transform* camera = CameraTransform();
    // Without a camera the body's rotation carries the callback instead; otherwise the arrival
    // work, including switching collision back on, would never run.
    if (!camera) {
        body.OnComplete(std::move(callback), this);
        return;
    }
    engine::tween::LocalRotate(*camera, cameraRotation, kMoveSeconds).OnComplete(std::move(callback), this);
}

// --- named moves --------------------------------------------------------------------------------

void PointMovementManager::MoveWithCallback(const engine::Ref<engine::Transform>& place,
                                            const char* placeName, float pitch,
                                            std::function<void()> callback) {
    engine::Transform* target = place.get();
    // Checked before anything is changed, so a missing place leaves collision as it was. The
    // callback is not called in that case.
    if (!target) {
        world().log().Warningf("PointMovementManager: {} is not set, the player stays", placeName);
        return;
    }
    SetCollision(false);
    // For the box place, the body turns to the place's own angles, the camera tweens to {45, 0,
    // 0}, and rotationX becomes 45 on arrival.
    MoveToPoint(*target, target->eulerAngles(), {pitch, 0, 0}, [this, pitch, callback = std::move(callback)] {
        if (CameraManager* cameras = cameraManager.get()) cameras->rotationX = pitch;
        // Collision comes back before the callback, because the callback may start another move.
        // In the opposite order, that move's switch-off would be undone while the player is
        // gliding.
        SetCollision(true);
        if (callback) callback();
    });
}

void PointMovementManager::MoveToStation(const engine::Ref<engine::Transform>& place, const char* placeName,
                                         float pitch, std::function<void()> arrived) {
    engine::Transform* target = place.get();
    if (!target) {
        world().log().Warningf("PointMovementManager: {} is not set, the player stays", placeName);
        return;
    }
    // The box has to go now, while the state is still TakeBox: arrival overwrites the state with
    // PC or Counter, and this test would no longer match.
    if (PlayerStateManager* player = PlayerStateManager::instance.get();
        player && player->state == PlayerState::TakeBox)
        if (Box* box = player->currentBox.get()) box->CancelAction();
    SetJoystick(false);
    SetCollision(false);
    // Collision is deliberately not restored here. `arrived` is called without an empty check, so
    // every caller must pass a real function.
    MoveToPoint(*target, target->eulerAngles(), {pitch, 0, 0}, [this, pitch, arrived = std::move(arrived)] {
        if (CameraManager* cameras = cameraManager.get()) cameras->rotationX = pitch;
        arrived();
    });
}

void PointMovementManager::MoveToPCPoint() {
    MoveToStation(pcPoint, "pcPoint", kPCPitch, [this] { ArrivedAtPC(); });
}

void PointMovementManager::MoveToCounterPoint() {
    MoveToStation(counterPoint, "counterPoint", kCounterPitch, [this] { ArrivedAtCounter(); });
}

void PointMovementManager::ArrivedAtPC() {
    if (changeState) changeState(kPCStateCode);
    if (const GameUIManager* ui = gameUIManager.get())
        if (engine::GameObject* screen = ui->pcCanvas.get()) {
            screen->SetActive(true);
            // The scale is reset on every visit, since the previous one left it at 1 and the
            // screen would have nothing to grow from. The OutBack ease briefly overshoots 1 before
            // settling.
            screen->transform().SetLocalScale(engine::Vec3::Zero());
            engine::tween::Scale(screen->transform(), 1, kPCScreenSeconds).SetEase(engine::Ease::OutBack);
        }
    if (PlayerStateManager* player = PlayerStateManager::instance.get()) player->state = PlayerState::PC;
    HideActionButtonAndAdvanceGuide(kGuideStepPC);
}

void PointMovementManager::ArrivedAtCounter() {
    if (const GameUIManager* ui = gameUIManager.get()) SetShown(ui->leaveCounter, true);
    // The player takes over the till from a hired cashier.
    if (const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get(); prefs && prefs->haveCashier())
        if (const GameManager* manager = GameManager::instance.get()) SetShown(manager->aICashier, false);
    if (PlayerStateManager* player = PlayerStateManager::instance.get()) player->state = PlayerState::Counter;
    HideActionButtonAndAdvanceGuide(kGuideStepCounter);
}

void PointMovementManager::MoveToBoxPoint(std::function<void()> callback) {
    MoveWithCallback(boxPoint, "boxPoint", kBoxPitch, std::move(callback));
}

void PointMovementManager::MoveToShelfPoint(std::function<void()> callback) {
    MoveWithCallback(shelfPoint, "shelfPoint", kShelfPitch, std::move(callback));
}

void PointMovementManager::MoveToBoardPoint(std::function<void()> callback) {
    MoveWithCallback(boardPoint, "boardPoint", kBoardPitch, std::move(callback));
}

// Unlike MoveToPCPoint, this leaves the joystick, the player state, the computer screen and a
// carried box alone.
void PointMovementManager::MoveToPC(std::function<void()> callback) {
    MoveWithCallback(guidePCPoint, "guidePCPoint", kGuidePCPitch, std::move(callback));
}

void PointMovementManager::MoveToCounter(std::function<void()> callback) {
    MoveWithCallback(guideCounterPoint, "guideCounterPoint", kGuideCounterPitch, std::move(callback));
}

// Does not touch the player state, the computer screen or the cashier's object, which the arrivals
// changed.
void PointMovementManager::Init() {
    SetCollision(true);
    if (const GameUIManager* ui = gameUIManager.get()) SetShown(ui->leaveCounter, false);
    SetJoystick(true);
}

}  // namespace shop
