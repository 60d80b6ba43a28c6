/*
 * Drives a linear tutorial over the step list. StartGuide opens step 0 and chains the scripted
 * actions onto later steps; NextStep then advances the index, shows the text, runs the step's
 * event and records the hole, until the index passes the last step and EndGuide cleans up. The tap
 * filter depends on both _currentStep and guideing, while the hole follows the index. Scripted
 * walks, stocking and the customer go through a hook when the scene set one, otherwise through the
 * matching manager.
 */
#include "shop/progression/guide_mask.h"

#include <cstddef>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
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
    if (!slot) {
        slot = std::move(scripted);
        return;
    }
    // The closure takes the old event out of slot before slot is overwritten, so the wrapper calls
    // the scene's event and not itself.
    slot = [scene = std::move(slot), scripted = std::move(scripted)] {
        scene();
        scripted();
    };
}

}  // namespace

void GuideMask::Fields(engine::FieldList& f) {
    Graphic::Fields(f);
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
    // A guide registered from another world does not count as a duplicate; this one replaces it in
    // instance. A duplicate returns before it registers or looks anything up.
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
    // A duplicate destroyed by Awake must leave the first guide's registration in place.
    if (instance.get() == this) instance.Reset();
}

void GuideMask::StartGuide() {
    // _isInitialized is not cleared when the guide ends, so a second call returns here. That also
    // keeps the scripted events from being chained onto the steps twice.
    if (_steps.empty() || _isInitialized) return;
    _isInitialized = true;
    _currentStep = 0;
    gameObject().SetActive(true);
    guideing = true;
    if (PopupTextManager* popups = _popupTextManager.get()) popups->ShowPopup(kStartPopup);
    ShowStepText(_steps[0]);
    AttachStepEvents();
    RefreshHole();
    if (changeState) changeState(kStartStateCode);
}

void GuideMask::NextStep() {
    if (_steps.empty() || !_isInitialized) return;
    // Once finished the guide stays finished.
    if (_currentStep >= int(_steps.size())) return;
    // With 11 steps, the call at index 10 makes it 11 and ends the guide; a further call stops at
    // the check above, so the end popup and the save are not repeated.
    ++_currentStep;
    if (_currentStep < int(_steps.size())) {
        GuideStep& step = _steps[std::size_t(_currentStep)];
        ShowStepText(step);
        if (step.stepEvent) {
            // The event may replace the step list's storage; run a copy.
            std::function<void()> event = step.stepEvent;
            event();
        }
        // Looks the step up again by index; the reference step may dangle if the event replaced
        // the list.
        RefreshHole();
        return;
    }
    EndGuide();
}

void GuideMask::EndGuide() {
    guideing = false;
    if (PopupTextManager* popups = _popupTextManager.get()) {
        if (engine::GameObject* hint = popups->currentPopupTextObj.get(); hint && !hint->destroyRequested()) {
            hint->SetActive(false);
            world().Destroy(hint);
        }
        popups->currentPopupTextObj.Reset();
        popups->ShowPopup(kEndPopup);
    }
    if (PlayerPrefsManager* save = PlayerPrefsManager::instance.get(); save && &save->world() == &world())
        save->SetGuided(true);
    // Undoes step 8, which switched the scroll view off.
    SetPcScrollEnabled(true);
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
    auto attach = [this](std::size_t index, std::function<void()> event) {
        // Indices count from 0 and a short list is accepted: with 6 steps, events 2, 3 and 5 are
        // attached and 7 to 10 are dropped. A scene event already in the step runs before the
        // scripted one.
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
        SetPcScrollEnabled(false);
        PC();
    });
    attach(9, [this] { HideJoystick(); });
    attach(10, [this] { Counter(); });
}

// A set hook replaces the manager's move entirely. With neither a hook nor a manager there is no
// walk and onArrived is dropped, so work that must happen regardless cannot be placed in it.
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
    // The walk can outlast the guide, so the callback holds a reference it checks on arrival
    // instead of a bare this.
    engine::Ref<GuideMask> self(this);
    Walk(moveToCounter, &PointMovementManager::MoveToCounter, [self] {
        if (GuideMask* guide = self.get()) guide->HideJoystick();
    });
}

void GuideMask::SetColours(engine::Color colour) {
    _backgroundColor = colour;
    SetColor(colour);
}

void GuideMask::HideJoystick() {
    if (VirtualJoystick* joystick = world().FindObjectOfType<VirtualJoystick>(true)) joystick->ResetInput();
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::GameObject* layer = ui->virtualJoystickCanvas.get()) layer->SetActive(false);
}

void GuideMask::SetPcScrollEnabled(bool enabled) {
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::ScrollRect* scroll = ui->pcScrollRect.get()) scroll->SetEnabled(enabled);
}

bool GuideMask::IsRaycastLocationValid(engine::Vec2 screenPoint) {
    // True means the overlay takes the tap, so outside the tutorial a visible overlay has no
    // opening. During it, a tap inside the target gives false and passes through, and one outside
    // gives true.
    if (!guideing || _currentStep < 0 || _currentStep >= int(_steps.size())) return true;
    engine::RectTransform* target = _steps[std::size_t(_currentStep)].target.get();
    return !target || !engine::ContainsScreenPoint(*target, screenPoint);
}

void GuideMask::RefreshHole() {
    if (!_canRefresh) return;
    if (_currentStep < 0 || _currentStep >= int(_steps.size())) return;
    engine::RectTransform* target = _steps[std::size_t(_currentStep)].target.get();
    if (!target) {
        world().log().Errorf("GuideMask: step {} has no target", _currentStep);
        _targetMin = _targetMax = engine::Vec3::Zero();
        return;
    }
    // The corners are a snapshot relative to the overlay's own transform: if the target moves,
    // RefreshHole has to run again. IsRaycastLocationValid tests the live target instead and does
    // not use them.
    const engine::Rect bounds = engine::RelativeBounds(transform(), *target);
    _targetMin = {bounds.Min().x, bounds.Min().y, 0};
    _targetMax = {bounds.Max().x, bounds.Max().y, 0};
}

}  // namespace shop
