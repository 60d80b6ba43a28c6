#pragma once
// GuideMask: the tutorial. A darkening overlay covers the screen except for a hole around the control
// that the current step wants the player to use; a persistent hint text explains each step. Other shop
// classes tell the guide when the player has done the expected thing, each only while the tutorial runs
// and sits at that caller's step (IsAtStep); NextStep then moves on and runs the new step's event.
//
// StartGuide: with no steps, or when already started, nothing. Otherwise _isInitialized, step 0, the
// overlay shows, guideing is set, the popup "开始游戏引导" shows, step 0's text becomes the persistent
// popup at its textPosition, the scripted events are attached to steps 2 to 10, the hole is refreshed
// and the host is told state code 5.
//
// NextStep: with no steps, or not started, nothing. Otherwise the step number rises by one. An existing
// step: its text becomes the persistent popup at its textPosition, its event runs (if any), the hole is
// refreshed. Past the last step the tutorial ends: guideing is cleared, the persistent popup destroyed,
// the popup "恭喜你通过了教程！开始经营你的超市吧！" shows, PlayerPrefsManager.guided becomes true
// (stored), the computer's scroll view is enabled again and the overlay hidden. Calls after the end do
// nothing more: the step stays one past the last.
//
// Scripted step events (attached by StartGuide to steps that exist):
//   2  the computer delivers one box of 16 CommonCardPack; the joystick input is zeroed and the joystick
//      hidden; walk to the box point
//   3  walk to the shelf point
//   5  the overlay's edge colour and its own colour become black at opacity 0.5
//   7  both colours black at opacity 0.3; joystick hidden; walk to the sign
//   8  joystick hidden; the tutorial customer is spawned; the computer's scroll view is disabled; walk
//      to the computer
//   9  joystick hidden
//   10 walk to the till; the joystick is hidden on arrival
//
// Tap filter: while the tutorial runs the overlay takes every tap except those inside the current
// step's target rectangle, which reach whatever lies below (interface or 3D). A step without a target
// is a scene error (logged by RefreshHole): every tap is swallowed.
//
// The hole: every frame while the tutorial runs, the current step's target bounds (in the overlay's
// local units) are compared with where the hole is heading; when they differ the hole glides from where
// it is onto them over _transitionDuration (game time, the engine's default ease), so it settles on each
// step's target and follows a target that moves. RefreshHole starts that glide at once. A step without a
// target keeps the hole at zero and logs one error line for that step. Once the tutorial has ended
// nothing is tracked any more.
//
// Drawing (OnPopulateMesh), with w, h the overlay's size and (px, py) its pivot: four outer vertices in
// _backgroundColor at the corners (-px*w, (1-py)*h), ((1-px)*w, (1-py)*h), ((1-px)*w, -py*h),
// (-px*w, -py*h); with a hole (its corners not both zero) four inner vertices in the graphic's own
// colour at (min.x, max.y), (max.x, max.y), (max.x, min.y), (min.x, min.y) and the eight triangles
// (4,0,1) (4,1,5) (5,1,2) (5,2,6) (6,2,3) (6,3,7) (7,3,0) (7,0,4), which fill the frame around the hole
// and leave the hole itself uncovered. Without a hole nothing is drawn.
//
// One per shop scene: the first to wake registers as `instance`; a later one in the same world destroys
// its own object. The save manager hides the guide on a guided save; the instance stays reachable while
// its object is inactive.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/ui/graphic.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace shop {

class GameUIManager;
class PC;
class PopupTextManager;
class PointMovementManager;

// One step of the tutorial, in order, supplied by the scene.
struct GuideStep {
    // The control to highlight.
    engine::Ref<engine::RectTransform> target;
    std::string textContent;
    engine::Vec2 textPosition;
    // Run when the step becomes current; may be empty.
    std::function<void()> stepEvent;
};

class GuideMask : public engine::Graphic {
    ENGINE_COMPONENT(GuideMask)
public:
    static constexpr const char* kStartPopup = "开始游戏引导";
    static constexpr const char* kEndPopup = "恭喜你通过了教程！开始经营你的超市吧！";
    static constexpr int kStartStateCode = 5;

    inline static engine::Ref<GuideMask> instance;

    std::vector<GuideStep> _steps;
    int _currentStep = 0;
    // Corners of the hole in the overlay's local units.
    engine::Vec3 _targetMin;
    engine::Vec3 _targetMax;
    bool _canRefresh = true;
    bool _isInitialized = false;
    engine::Ref<engine::RectTransform> _cacheTrans;
    engine::Color _backgroundColor{0, 0, 0, 0.5f};
    float _transitionDuration = 1;
    // True while the tutorial runs.
    bool guideing = false;

    // Found in the scene when the component wakes (inactive ones included).
    engine::Ref<PopupTextManager> _popupTextManager;
    engine::Ref<PointMovementManager> pointMovementManager;
    engine::Ref<GameUIManager> gameUIManager;
    // The ordering computer.
    engine::Ref<shop::PC> pc;

    // Calls into the rest of the run, set by the scene. Unset, each is skipped.
    // The host bridge's changeState.
    std::function<void(int code)> changeState;
    // Stands in for the ordering computer's Stock(kind, count), one delivered box; unset, pc's is used.
    std::function<void(ObjectType kind, int count)> pcStock;
    // The shop's GameManager.SpawnSingleNPCAtPosition(); unset, GameManager::instance is used.
    std::function<void()> spawnGuideCustomer;
    // The player's walks, standing in for PointMovementManager.MoveToBoxPoint, ... (walk there, then run
    // the callback). Unset, pointMovementManager's moves are used.
    using WalkHook = std::function<void(std::function<void()> onArrived)>;
    WalkHook moveToBoxPoint, moveToShelfPoint, moveToBoardPoint, moveToPC, moveToCounter;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartGuide();
    void NextStep();
    // The tutorial runs and sits at `step`: the guard every caller of NextStep uses.
    [[nodiscard]] bool IsAtStep(int step) const { return guideing && _currentStep == step; }

    // The player's automatic walks of the scripted events.
    void Box();
    void Shelf();
    void Board();
    void PC();
    // Hides the joystick when the walk ends.
    void Counter();

    // Starts the hole's glide onto the current step's target bounds.
    void RefreshHole();

    // The tap filter (above): true where the overlay takes the tap.
    bool IsRaycastLocationValid(engine::Vec2 screenPoint) override;

protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;

private:
    // Where the current step's target lies in the overlay's units; false without a target.
    bool TargetBounds(engine::Vec3& min, engine::Vec3& max);
    void GlideTo(engine::Vec3 min, engine::Vec3 max);
    void ShowStepText(const GuideStep& step);
    void AttachStepEvents();
    void SetColours(engine::Color colour);
    void HideJoystick();
    void SetPcScrollEnabled(bool enabled);
    void EndGuide();
    void Walk(const WalkHook& hook, void (PointMovementManager::*move)(std::function<void()>),
              std::function<void()> onArrived);

    // The hole's glide: from where it was towards the latest target bounds.
    engine::Vec3 glideFromMin_, glideFromMax_, glideToMin_, glideToMax_;
    float glideElapsed_ = 0;
    bool gliding_ = false;
    // The step whose missing target was already reported.
    int reportedMissingTarget_ = -1;
};

}  // namespace shop
