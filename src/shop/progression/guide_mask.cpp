/*
 * Runs the tutorial as a list of steps and draws the overlay with its hole. StartGuide opens step
 * 0 and adds the scripted events to the list; after that each NextStep shows the text, runs the
 * event and aims the hole, until the step number passes the end and EndGuide cleans up. Update
 * measures the target again every frame and moves the two hole corners, which OnPopulateMesh turns
 * into triangles. Those corners, the step number and the running flag are the state shared by all
 * of these. Walks, deliveries and customers go through hooks when set, otherwise through the
 * shop's own objects.
 */
#include "shop/progression/guide_mask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/tween/easing.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/pc.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/virtual_joystick.h"

namespace shop {

namespace {

constexpr int kTutorialBoxCount = 16;
const engine::Color kDimmer{0, 0, 0, 0.5f};
const engine::Color kLighter{0, 0, 0, 0.3f};

// Runs the scene's own event first, then the scripted one.
void Chain(std::function<void()>& slot, std::function<void()> scripted) {
    // Calling an empty std::function throws, so an empty slot takes the scripted event alone
    // instead of being wrapped.
    if (!slot) {
        slot = std::move(scripted);
        return;
    }
    // The old event is moved into the new closure before the slot is overwritten, so the closure
    // calls the scene's event and not itself.
    slot = [scene = std::move(slot), scripted = std::move(scripted)] {
        scene();
        scripted();
    };
}

}  // namespace

void GuideMask::Fields(engine::FieldList& f) {
    Graphic::Fields(f);
    // The steps themselves are not listed, just their number, and no setter is given for it.
    f.AddProperty(
        "_steps", "int", [this] { return engine::Json(_steps.size()); }, nullptr);
    f.Add("_currentStep", _currentStep);
    f.Add("_targetMin", _targetMin);
    f.Add("_targetMax", _targetMax);
    f.Add("_canRefresh", _canRefresh);
    f.Add("_isInitialized", _isInitialized);
    f.Add("_cacheTrans", _cacheTrans);
    f.Add("_backgroundColor", _backgroundColor);
    f.Add("_transitionDuration", _transitionDuration);
    f.Add("guideing", guideing);
    f.Add("_popupTextManager", _popupTextManager);
    f.Add("pointMovementManager", pointMovementManager);
    f.Add("gameUIManager", gameUIManager);
    f.Add("pc", pc);
}

void GuideMask::Awake() {
    // The static instance can still point at a guide of another world. That one does not count as
    // a duplicate, and this guide takes over the registration.
    if (GuideMask* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    _cacheTrans = engine::AsRect(gameObject());
    engine::World& w = world();
    if (!_popupTextManager) {
        PopupTextManager* popups = PopupTextManager::instance.get();
        _popupTextManager =
            popups && &popups->world() == &w ? popups : w.FindObjectOfType<PopupTextManager>(true);
    }
    if (!gameUIManager) gameUIManager = w.FindObjectOfType<GameUIManager>(true);
    if (!pointMovementManager) pointMovementManager = w.FindObjectOfType<PointMovementManager>(true);
    if (!pc) pc = w.FindObjectOfType<shop::PC>(true);
}

void GuideMask::OnDestroy() {
    // A duplicate that destroys itself also comes through here, and must not clear the
    // registration of the first guide.
    if (instance.get() == this) instance.Reset();
}

void GuideMask::StartGuide() {
    // The flag is not cleared at the end of the tutorial, so a guide starts at most once. This
    // also keeps AttachStepEvents from chaining the scripted events twice. A call with no steps
    // leaves the flag alone, so a later call can still start.
    if (_steps.empty() || _isInitialized) return;
    _isInitialized = true;
    _currentStep = 0;
    gameObject().SetActive(true);
    guideing = true;
    if (PopupTextManager* popups = _popupTextManager.get()) popups->ShowPopup(kStartPopup);
    ShowStepText(_steps[0]);
    // Step 0 gets its text here but its event is not run; events run from NextStep.
    AttachStepEvents();
    RefreshHole();
    if (changeState) changeState(kStartStateCode);
}

void GuideMask::NextStep() {
    if (_steps.empty() || !_isInitialized) return;
    // Once finished the guide stays finished.
    if (_currentStep >= int(_steps.size())) return;
    // With 11 steps, a call at step 10 raises the number to 11, which equals the size, so the
    // guide ends. The next call then stops at the check above.
    ++_currentStep;
    if (_currentStep < int(_steps.size())) {
        GuideStep& step = _steps[std::size_t(_currentStep)];
        ShowStepText(step);
        if (step.stepEvent) {
            // The event may replace the step list's storage; run a copy.
            std::function<void()> event = step.stepEvent;
            event();
        }
        // Runs after the event and reads the step list afresh, since the event may have changed
        // the list or the target.
        RefreshHole();
        return;
    }
    EndGuide();
}

void GuideMask::EndGuide() {
    guideing = false;
    if (PopupTextManager* popups = _popupTextManager.get()) {
        // The hint may already be on its way out, in which case it is not destroyed a second time.
        // Hiding it first takes it off the screen without waiting for the destruction.
        if (engine::GameObject* hint = popups->currentPopupTextObj.get(); hint && !hint->destroyRequested()) {
            hint->SetActive(false);
            world().Destroy(hint);
        }
        popups->currentPopupTextObj.Reset();
        popups->ShowPopup(kEndPopup);
    }
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get(); save && &save->world() == &world())
        save->SetGuided(true);
    SetPcScrollEnabled(true);
    // Two zero corners are the mark for "no hole" that OnPopulateMesh tests.
    _targetMin = _targetMax = engine::Vec3::Zero();
    gameObject().SetActive(false);
}

void GuideMask::ShowStepText(const GuideStep& step) {
    PopupTextManager* popups = _popupTextManager.get();
    if (!popups) return;
    popups->ShowPersistentPopup(step.textContent);
    popups->SetTextPosition(step.textPosition);
}

void GuideMask::AttachStepEvents() {
    // Indexes beyond the list are skipped, so a scene with fewer steps still works. The indexes
    // are fixed positions: inserting or reordering steps in the scene means changing the numbers
    // below.
    auto attach = [this](std::size_t index, std::function<void()> event) {
        if (index < _steps.size()) Chain(_steps[index].stepEvent, std::move(event));
    };
    attach(2, [this] {
        if (pcStock)
            pcStock(ObjectType::CommonCardPack, kTutorialBoxCount);
        else if (shop::PC* computer = pc.get())
            computer->Stock(ObjectType::CommonCardPack, kTutorialBoxCount);
        HideJoystick();
        Box();
    });
    attach(3, [this] { Shelf(); });
    attach(5, [this] { SetColours(kDimmer); });
    attach(7, [this] {
        SetColours(kLighter);
        HideJoystick();
        Board();
    });
    attach(8, [this] {
        HideJoystick();
        if (spawnGuideCustomer) {
            spawnGuideCustomer();
        } else if (GameManager* store = GameManager::instance.get(); store && &store->world() == &world()) {
            store->SpawnSingleNPCAtPosition();
        }
        // Scrolling stays off through the following steps until EndGuide turns it on again.
        SetPcScrollEnabled(false);
        PC();
    });
    attach(9, [this] { HideJoystick(); });
    attach(10, [this] { Counter(); });
}

// The hook replaces the manager's move entirely, so the callback is handed to just one of them.
// With neither present there is no walk and the callback is dropped.
void GuideMask::Walk(const WalkHook& hook, void (PointMovementManager::*move)(std::function<void()>),
                     std::function<void()> onArrived) {
    if (hook) {
        hook(std::move(onArrived));
        return;
    }
    if (PointMovementManager* moves = pointMovementManager.get()) (moves->*move)(std::move(onArrived));
}

void GuideMask::Box() {
    Walk(moveToBoxPoint, &PointMovementManager::MoveToBoxPoint, nullptr);
}

void GuideMask::Shelf() {
    Walk(moveToShelfPoint, &PointMovementManager::MoveToShelfPoint, nullptr);
}

void GuideMask::Board() {
    Walk(moveToBoardPoint, &PointMovementManager::MoveToBoardPoint, nullptr);
}

void GuideMask::PC() {
    Walk(moveToPC, &PointMovementManager::MoveToPC, nullptr);
}

void GuideMask::Counter() {
    // The walk can outlast the guide, so the callback holds a reference that it checks on arrival
    // instead of a bare pointer.
    engine::Ref<GuideMask> self(this);
    Walk(moveToCounter, &PointMovementManager::MoveToCounter, [self] {
        if (GuideMask* guide = self.get()) guide->HideJoystick();
    });
}

// The outer vertices use _backgroundColor and the inner ones the graphic's own colour. Both must
// change together, or the frame would shade from one to the other.
void GuideMask::SetColours(engine::Color colour) {
    _backgroundColor = colour;
    SetColor(colour);
    SetVerticesDirty();
}

void GuideMask::HideJoystick() {
    // The input is reset before the layer is hidden, so a direction held at that moment does not
    // carry on.
    if (VirtualJoystick* joystick = world().FindObjectOfType<VirtualJoystick>(true)) joystick->ResetInput();
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::GameObject* layer = ui->virtualJoystickCanvas.get()) layer->SetActive(false);
}

void GuideMask::SetPcScrollEnabled(bool enabled) {
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::ScrollRect* scroll = ui->pcScrollRect.get()) scroll->SetEnabled(enabled);
}

bool GuideMask::IsRaycastLocationValid(engine::Vec2 screenPoint) {
    if (!guideing || _currentStep < 0 || _currentStep >= int(_steps.size())) return true;
    engine::RectTransform* target = _steps[std::size_t(_currentStep)].target.get();
    return !target || !engine::ContainsScreenPoint(*target, screenPoint);
}

// Indexes the list without a check, so the caller must have made sure the step number is in range,
// as RefreshHole does.
bool GuideMask::TargetBounds(engine::Vec3& min, engine::Vec3& max) {
    engine::RectTransform* target = _steps[std::size_t(_currentStep)].target.get();
    if (!target) {
        // This is reached every frame while the target is missing; remembering the step keeps it
        // to one log line.
        if (reportedMissingTarget_ != _currentStep) {
            reportedMissingTarget_ = _currentStep;
            world().log().Errorf("GuideMask: step {} has no target", _currentStep);
        }
        min = max = engine::Vec3::Zero();
        return false;
    }
    const engine::Rect bounds = engine::RelativeBounds(transform(), *target);
    min = {bounds.Min().x, bounds.Min().y, 0};
    max = {bounds.Max().x, bounds.Max().y, 0};
    return true;
}

// During a glide the new bounds are compared with its destination, otherwise with the resting
// hole. Without this test the per-frame call would reset the elapsed time each frame and the hole
// would never arrive. If the target moves halfway through, a new glide of full length starts from
// the hole's present position.
void GuideMask::GlideTo(engine::Vec3 min, engine::Vec3 max) {
    if (gliding_ ? (min == glideToMin_ && max == glideToMax_) : (min == _targetMin && max == _targetMax))
        return;
    glideFromMin_ = _targetMin;
    glideFromMax_ = _targetMax;
    glideToMin_ = min;
    glideToMax_ = max;
    glideElapsed_ = 0;
    gliding_ = true;
}

void GuideMask::RefreshHole() {
    // Clearing _canRefresh stops the tracking of targets, but a glide already under way is still
    // finished by Update.
    if (!_canRefresh) return;
    if (_currentStep < 0 || _currentStep >= int(_steps.size())) return;
    engine::Vec3 min, max;
    if (!TargetBounds(min, max)) {
        // Nothing to highlight: no hole, and every tap is swallowed.
        gliding_ = false;
        _targetMin = _targetMax = engine::Vec3::Zero();
        SetVerticesDirty();
        return;
    }
    GlideTo(min, max);
}

void GuideMask::Update() {
    if (!_isInitialized || !guideing || _currentStep < 0 || _currentStep >= int(_steps.size())) return;
    RefreshHole();
    if (!gliding_) return;
    glideElapsed_ += world().time().deltaTime;
    // A duration of zero or less jumps straight to the end and avoids the division. With a
    // duration of 1, 0.25 s elapsed gives t = 0.25, and a long frame is capped at 1.
    const float t = _transitionDuration > 0 ? std::min(1.0f, glideElapsed_ / _transitionDuration) : 1.0f;
    const float k = engine::Evaluate(engine::kDefaultEase, t);
    _targetMin = glideFromMin_ + (glideToMin_ - glideFromMin_) * k;
    _targetMax = glideFromMax_ + (glideToMax_ - glideFromMax_) * k;
    // Landing on the exact values matters: GlideTo compares with ==, and a rounding remainder
    // would start another glide on the next frame.
    if (t >= 1) {
        _targetMin = glideToMin_;
        _targetMax = glideToMax_;
        gliding_ = false;
    }
    SetVerticesDirty();
}

void GuideMask::OnPopulateMesh(engine::UiMesh& mesh) {
    engine::RectTransform* rect = _cacheTrans.get();
    if (!rect) return;
    const engine::Rect bounds = rect->rect();
    const engine::Vec2 pivot = rect->pivot();
    const float w = bounds.width, h = bounds.height, px = pivot.x, py = pivot.y;
    // Positions are relative to the pivot. For a 200 by 100 overlay with its pivot at (0.5, 0.5)
    // the corners are (-100, 50), (100, 50), (100, -50) and (-100, -50).
    mesh.AddVertex({-px * w, (1 - py) * h}, _backgroundColor);
    mesh.AddVertex({(1 - px) * w, (1 - py) * h}, _backgroundColor);
    mesh.AddVertex({(1 - px) * w, -py * h}, _backgroundColor);
    mesh.AddVertex({-px * w, -py * h}, _backgroundColor);
    if (_targetMin == engine::Vec3::Zero() && _targetMax == engine::Vec3::Zero()) return;
    const engine::Color inner = color();
    mesh.AddVertex({_targetMin.x, _targetMax.y}, inner);
    mesh.AddVertex({_targetMax.x, _targetMax.y}, inner);
    mesh.AddVertex({_targetMax.x, _targetMin.y}, inner);
    mesh.AddVertex({_targetMin.x, _targetMin.y}, inner);
    // Vertices 0 to 3 are the outer corners and 4 to 7 the inner ones, both clockwise from the top
    // left. Each pair of triangles fills one side of the frame: top, right, bottom, left. The
    // order of the AddVertex calls above must match these indexes.
    static constexpr std::uint32_t kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                                       {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : kTriangles) mesh.AddTriangle(t[0], t[1], t[2]);
}

}  // namespace shop
