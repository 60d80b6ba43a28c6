#pragma once
// PointMovementManager: sits on the player character and owns the fixed places of the shop floor.
//
// For the player it glides the character to a work place in one second: a tween of the character's
// position to the place's position, of its rotation to the place's rotation (Euler angles), and of the
// player camera's local rotation to a pitch (no yaw, no roll). The collision body is off while it moves.
//
//   move                 place              pitch   before                 on arrival
//   MoveToPCPoint        pcPoint            1       box dropped, joystick   host state 7, computer screen
//                                                   hidden                  grows 0 -> 1 in 0.5 s (back
//                                                                           ease-out), state PC, tutorial
//                                                                           step 8: action button hidden,
//                                                                           next step
//   MoveToCounterPoint   counterPoint       12.533  as above                leaveCounter shown, a hired
//                                                                           cashier's object deactivated,
//                                                                           state Counter, tutorial step
//                                                                           11: as above
//   MoveToBoxPoint       boxPoint           45      -                       collision on, then callback
//   MoveToShelfPoint     shelfPoint         5       -                       as above
//   MoveToBoardPoint     boardPoint         1       -                       as above
//   MoveToPC             guidePCPoint       24      -                       as above
//   MoveToCounter        guideCounterPoint  38.5    -                       as above
//
// After MoveToPCPoint and MoveToCounterPoint the collision body stays off and the joystick hidden until
// Init(), when the player leaves the place. A move cannot be cancelled; a second move during the first
// runs its own tweens on the same objects and the later tweens decide where the player ends. The moves
// use the tween facility's default ease (quadratic ease-out). On arrival the camera manager's pitch
// (rotationX) is set to the move's pitch, so that turning the view afterwards continues from where the
// camera looks instead of jumping back.
//
// For customers it holds the waypoints (CustomerWaypoints): street spawn points `npcPoints`, the
// tutorial customer's `guideNPCPoint`, the till spot `checkoutPoint`, the queue spots
// `checkoutPositions` (0 is the front), the counter spots `checkoutProductPoints` and the exit
// `destroyPoint`.
//
// Scene configuration: every place above; `changeState`, the host bridge's state report. Before the
// first frame it takes the collision body from its own object and finds the camera manager and the HUD
// registry in the scene (inactive ones included) unless the scene set them.

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/floor/game_manager.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace shop {

class CameraManager;
class GameUIManager;

class PointMovementManager : public CustomerWaypoints {
    ENGINE_COMPONENT(PointMovementManager)
public:
    // Length of every player move, seconds.
    static constexpr float kMoveSeconds = 1;
    // Camera pitch at each place, degrees.
    static constexpr float kPCPitch = 1;
    static constexpr float kCounterPitch = 12.533f;
    static constexpr float kBoxPitch = 45;
    static constexpr float kShelfPitch = 5;
    static constexpr float kBoardPitch = 1;
    static constexpr float kGuidePCPitch = 24;
    static constexpr float kGuideCounterPitch = 38.5f;
    // The computer screen's growth on arrival, seconds.
    static constexpr float kPCScreenSeconds = 0.5f;
    // The host's state code for the ordering computer.
    static constexpr int kPCStateCode = 7;
    // Tutorial steps that wait for the arrival at the computer and at the till.
    static constexpr int kGuideStepPC = 8;
    static constexpr int kGuideStepCounter = 11;

    engine::Ref<engine::Transform> pcPoint;
    engine::Ref<engine::Transform> counterPoint;
    engine::Ref<engine::Transform> boxPoint;
    engine::Ref<engine::Transform> shelfPoint;
    engine::Ref<engine::Transform> boardPoint;
    engine::Ref<engine::Transform> guidePCPoint;
    engine::Ref<engine::Transform> guideCounterPoint;
    engine::Ref<engine::Transform> guideNPCPoint;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<GameUIManager> gameUIManager;
    engine::Ref<engine::Transform> checkoutPoint;
    std::vector<engine::Ref<engine::Transform>> checkoutPositions;
    std::vector<engine::Ref<engine::Transform>> npcPoints;
    engine::Ref<engine::Transform> destroyPoint;
    std::vector<engine::Ref<engine::Transform>> checkoutProductPoints;

    // The host bridge's changeState, set by the scene; unset, the report is skipped.
    std::function<void(int code)> changeState;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    // --- player moves ---------------------------------------------------------------------
    void MoveToPCPoint();
    void MoveToCounterPoint();
    void MoveToBoxPoint(std::function<void()> callback = {});
    void MoveToShelfPoint(std::function<void()> callback = {});
    void MoveToBoardPoint(std::function<void()> callback = {});
    void MoveToPC(std::function<void()> callback = {});
    void MoveToCounter(std::function<void()> callback = {});

    // One-second moves of the character to `place`; the callback runs when the last tween named ends:
    // position only; position and rotation (after the rotation); position, rotation and the camera's
    // local rotation (after the camera's, or the rotation's when there is no camera).
    void MoveToPoint(engine::Transform& place, std::function<void()> callback);
    void MoveToPoint(engine::Transform& place, engine::Vec3 playerRotation, std::function<void()> callback);
    void MoveToPoint(engine::Transform& place, engine::Vec3 playerRotation, engine::Vec3 cameraRotation,
                     std::function<void()> callback);

    // The player leaves the till or the computer: collision body on, leaveCounter hidden, joystick shown.
    void Init();

    // --- CustomerWaypoints ------------------------------------------------------------------
    [[nodiscard]] std::vector<engine::Transform*> CheckoutPositions() const override;
    [[nodiscard]] std::vector<engine::Transform*> NpcPoints() const override;
    [[nodiscard]] engine::Transform* GuideNPCPoint() const override { return guideNPCPoint.get(); }
    [[nodiscard]] engine::Transform* CheckoutPoint() const override { return checkoutPoint.get(); }
    [[nodiscard]] engine::Transform* DestroyPoint() const override { return destroyPoint.get(); }
    [[nodiscard]] std::vector<engine::Transform*> CheckoutProductPoints() const override;

private:
    void FindCollaborators();
    // A move to a tutorial or approach place: collision off, then on again on arrival before the
    // callback.
    void MoveWithCallback(const engine::Ref<engine::Transform>& place, const char* placeName, float pitch,
                          std::function<void()> callback);
    // A move to a work place (computer, till): a carried box is dropped, the joystick hidden, the
    // collision body off; `arrived` runs on arrival.
    void MoveToStation(const engine::Ref<engine::Transform>& place, const char* placeName, float pitch,
                       std::function<void()> arrived);
    void ArrivedAtPC();
    void ArrivedAtCounter();
    void SetCollision(bool on);
    void SetJoystick(bool shown);
    void HideActionButtonAndAdvanceGuide(int step);
    engine::Transform* CameraTransform() const;
};

}  // namespace shop
