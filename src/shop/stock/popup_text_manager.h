#pragma once
// PopupTextManager: the shop's one service for short messages to the player. Three kinds:
//
// Screen popups (ShowPopup): a one-line notice near the centre of the screen. Requests queue and play one
// at a time, first in first out, never dropped, merged or reordered. Each popup is a copy of
// `popupTextPrefab` (an interface object with a background image and, at or below it, a text label)
// taken from the shop's object pool, placed under the manager at anchored position (0, -106), and
// played by one tween sequence at speed m = min + (max - min) * min(1, w / 5), w being the messages
// still waiting when it starts (1 with none, 1.4 with one, 3 with five or more):
//   pop in   scale 0 -> 1 (back ease-out) with the background alpha 0 -> 1 (cubic ease-out), `duration`
//   hold     0.25 s
//   pop out  scale -> 0 (back ease-in), background alpha -> 0 (cubic ease-in) and the anchored y down by
//            `upwardMovement` (cubic ease-out), `duration`
// every length divided by m (1.25 s at speed 1). When it completes the object goes back to the pool and
// the next message starts at once. If a popup's sequence is killed instead (its object destroyed), the
// object is returned when it is still usable and the next message starts on the next frame, so the queue
// never sticks. Tweens follow game time: the queue waits while the game is paused.
//
// Customer popups (ShowNPCPopup): a copy of `NPCTipsPrefab` (a world-space panel with a background image
// and a text label) at the customer's position + `offset`, a child of the customer so that it walks
// along, turned to face the main camera in the horizontal plane. It pops in like a screen popup (the
// text fading with the background), holds 2 s, and pops out rising by `upwardMovement` world units; then
// it is destroyed (3 s with the defaults). Any number may show at once; they are neither queued nor
// sped up.
//
// The persistent popup (ShowPersistentPopup): one instruction panel, a copy of
// `popupTextContinuePrefab` under the manager, that stays until replaced or hidden. Its background is
// sized to the label's preferred size + (100, 30) and fades in over `duration`; the text shows at once.
// Showing another replaces it without animation. HidePersistentPopup shrinks the label and fades the
// background over `duration`, forgetting the popup at once and destroying it afterwards. A persistent
// popup destroyed by others (the tutorial does so when it ends) counts as none.
//
// Templates are scene configuration; a missing template is logged and its popup skipped.
//
// One per shop scene: the first registers as `instance`, a later one in the same world destroys its own
// object.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace shop {

class PopupTextManager : public engine::Component {
    ENGINE_COMPONENT(PopupTextManager)
public:
    inline static engine::Ref<PopupTextManager> instance;

    engine::Ref<engine::GameObject> popupTextPrefab;
    engine::Ref<engine::GameObject> popupTextContinuePrefab;
    engine::Ref<engine::GameObject> NPCTipsPrefab;
    // Seconds of each pop-in and pop-out.
    float duration = 0.5f;
    // Drift of the pop-out: interface units down for screen popups, world units up for customer popups.
    float upwardMovement = 30;
    // Where a customer popup appears relative to the customer's position (world units).
    engine::Vec3 offset{0, 2, 0};
    engine::Ref<engine::GameObject> currentPopupTextObj;
    // The screen popups taken from the pool when the manager started.
    std::vector<engine::Ref<engine::GameObject>> tipsList;
    // Screen popup texts waiting, oldest first.
    std::deque<std::string> messageQueue;
    // A screen popup is on screen.
    bool isPopupAnimating = false;
    float maxSpeedMultiplier = 3;
    float minSpeedMultiplier = 1;

    // The shop's shared object pool (PoolMgr.Get / PoolMgr.Push), set by the scene. `poolGet` hands out
    // an active copy of the template, `poolPush` takes a copy back and hides it. Unset, screen popups
    // are made from the template and destroyed after use, and Start warms up nothing.
    std::function<engine::GameObject*(engine::GameObject& prefab)> poolGet;
    std::function<void(engine::GameObject& object)> poolPush;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    // Takes five screen popups from the pool into tipsList and pushes them back, so that the pool
    // holds five ready ones.
    void Start() override;
    // Starts a screen popup whose sequence was killed rather than completed.
    void Update() override;
    void OnDestroy() override;

    void ShowPopup(std::string message);
    // A speech bubble above `NPC`; nothing without a customer.
    void ShowNPCPopup(engine::Transform* NPC, std::string message);
    void ShowPersistentPopup(std::string message);
    // Anchored position of the persistent popup (interface units, in the manager's area); nothing
    // without one.
    void SetTextPosition(engine::Vec2 position);
    void HidePersistentPopup();
    // Starts the next queued screen popup unless one is on screen.
    void DisplayNextMessage();

    // The speed of a screen popup that starts with `waiting` messages behind it.
    [[nodiscard]] float SpeedMultiplier(std::size_t waiting) const;

private:
    engine::GameObject* TakeScreenPopup();
    void ReturnScreenPopup(engine::GameObject& popup);
    bool PlayScreenPopup(const std::string& message, float speed);
    void EndScreenPopup(std::uint32_t serial, const engine::Ref<engine::GameObject>& popup, bool completed);
    // The persistent popup, or null when there is none or it is being destroyed.
    engine::GameObject* CurrentPopup() const;

    std::uint32_t screenSerial_ = 0;  // the screen popup on screen; 0 when none
    std::uint32_t lastSerial_ = 0;
    bool destroyed_ = false;
};

}  // namespace shop
