/*
 * Turns text into animated popups along three separate paths. Screen messages enter messageQueue;
 * DisplayNextMessage hands the oldest to PlayScreenPopup, whose sequence ends in EndScreenPopup.
 * Completion starts the next message from there, while a kill leaves that to Update.
 * isPopupAnimating and screenSerial_ are shared along this path and keep one screen popup playing
 * at a time. Customer bubbles leave no state in the manager and go when their own sequence ends.
 * The persistent panel is tracked through currentPopupTextObj, which showing replaces and hiding
 * clears.
 */
#include "shop/stock/popup_text_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/log/records.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace shop {

namespace {

constexpr int kWarmUpPopups = 5;
// Both the place where a screen popup starts and the base from which its exit drift is computed.
constexpr engine::Vec2 kScreenPopupPosition{0, -106};
constexpr float kScreenHold = 0.25f;
constexpr float kNpcHold = 2;
// Backlog at which screen popups reach the top speed.
constexpr float kFullSpeedBacklog = 5;
constexpr engine::Vec2 kPersistentPadding{100, 30};

// The background: the popup's own image, else the first one below it.
engine::Image* Background(const engine::GameObject& popup) {
    if (auto* own = popup.GetComponent<engine::Image>()) return own;
    return popup.GetComponentInChildren<engine::Image>(true);
}

engine::TextLabel* Label(const engine::GameObject& popup) {
    return popup.GetComponentInChildren<engine::TextLabel>(true);
}

// Accepts null, so callers can pass the result of a failed look-up or cast straight in.
void SetAlpha(engine::Graphic* g, float alpha) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}

// Tells the "popups" record what was shown: its kind ("screen", "customer", "persistent"), text and the
// label's colour [r, g, b, a].
void RecordShown(engine::World& world, const char* kind, const std::string& text, const engine::TextLabel* label) {
    nlohmann::json colour = nlohmann::json::array();
    // A null label, or one that is not a Graphic, leaves the colour an empty array; the popup is
    // recorded all the same.
    if (auto* g = dynamic_cast<const engine::Graphic*>(label)) {
        const engine::Color c = g->color();
        for (float x : {c.r, c.g, c.b, c.a}) colour.push_back(engine::FloatJson(x));
    }
    engine::Records::Of(world).Add("popups", {{"kind", kind}, {"text", text}, {"color", colour}});
}

// Destroys a popup that is still there (it may have gone with its customer or its scene).
void DestroyIfAlive(const engine::Ref<engine::GameObject>& popup) {
    if (engine::GameObject* go = popup.get(); go && !go->destroyRequested()) go->world().Destroy(go);
}

}  // namespace

void PopupTextManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("popupTextPrefab", popupTextPrefab);
    f.Add("popupTextContinuePrefab", popupTextContinuePrefab);
    f.Add("NPCTipsPrefab", NPCTipsPrefab);
    f.Add("duration", duration);
    f.Add("upwardMovement", upwardMovement);
    f.Add("offset", offset);
    f.Add("currentPopupTextObj", currentPopupTextObj);
    f.Add("tipsList", tipsList);
    // The deque is copied into a vector each time the property is read, and no setter is given.
    f.AddProperty(
        "messageQueue", "list",
        [this] { return engine::Json(std::vector<std::string>(messageQueue.begin(), messageQueue.end())); },
        nullptr);
    f.Add("isPopupAnimating", isPopupAnimating);
    f.Add("maxSpeedMultiplier", maxSpeedMultiplier);
    f.Add("minSpeedMultiplier", minSpeedMultiplier);
}

void PopupTextManager::Awake() {
    // The world check matters because `instance` is process-wide: a manager of another world does
    // not count as a rival and is simply replaced here.
    if (PopupTextManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void PopupTextManager::OnDestroy() {
    // Sequences killed by the teardown must not start new popups.
    destroyed_ = true;
    // A duplicate destroyed by Awake also ends up here and must leave the registered manager in
    // place.
    if (instance.get() == this) instance.Reset();
}

void PopupTextManager::Start() {
    if (!poolGet || !popupTextPrefab) return;
    // All five are taken before the first goes back. Returning each one at once could let the pool
    // hand out the same object five times.
    for (int i = 0; i < kWarmUpPopups; ++i)
        if (engine::GameObject* popup = TakeScreenPopup()) tipsList.emplace_back(popup);
    for (const engine::Ref<engine::GameObject>& popup : tipsList)
        if (popup) ReturnScreenPopup(*popup);
}

void PopupTextManager::Update() {
    // Picks up the queue after a killed popup, since EndScreenPopup clears the flag in that case
    // without starting a successor.
    if (!isPopupAnimating && !messageQueue.empty()) DisplayNextMessage();
}

// Linear in the backlog up to kFullSpeedBacklog, then flat. With the default limits, 2 waiting
// gives a share of 0.4 and a speed of 1 + 2 * 0.4 = 1.8.
float PopupTextManager::SpeedMultiplier(std::size_t waiting) const {
    const float share = std::min(1.0f, float(waiting) / kFullSpeedBacklog);
    return minSpeedMultiplier + (maxSpeedMultiplier - minSpeedMultiplier) * share;
}

// --- screen popups ---------------------------------------------------------------------------------------

void PopupTextManager::ShowPopup(std::string message) {
    messageQueue.push_back(std::move(message));
    if (!isPopupAnimating) DisplayNextMessage();
}

void PopupTextManager::DisplayNextMessage() {
    // A popup that cannot be made is skipped, so that the ones behind it still show.
    while (!isPopupAnimating && !messageQueue.empty()) {
        std::string message = std::move(messageQueue.front());
        messageQueue.pop_front();
        // Set before playing: success leaves it true and so ends the loop, failure clears it and
        // the loop tries the next message.
        isPopupAnimating = true;
        // Measured after the pop, so a message does not count itself. Three messages sent in a row
        // to an idle manager play at 1, 1.4 and 1 with the default limits: the first starts before
        // the others are queued.
        const float speed = SpeedMultiplier(messageQueue.size());
        if (!PlayScreenPopup(message, speed)) isPopupAnimating = false;
    }
}

engine::GameObject* PopupTextManager::TakeScreenPopup() {
    if (!popupTextPrefab) return nullptr;
    engine::GameObject* popup =
        poolGet ? poolGet(*popupTextPrefab) : &world().Instantiate(*popupTextPrefab, &transform());
    if (!popup) return nullptr;
    // A pooled copy may come back under another parent; `false` keeps its local layout instead of
    // its world placement.
    popup->transform().SetParent(&transform(), false);
    // A template kept inactive in the scene gives inactive copies.
    popup->SetActive(true);
    return popup;
}

void PopupTextManager::ReturnScreenPopup(engine::GameObject& popup) {
    if (poolPush)
        poolPush(popup);
    else
        world().Destroy(&popup);
}

// Returns false only when no popup object could be had, before the serial or any tween is touched,
// so the caller can move straight on to the next message.
bool PopupTextManager::PlayScreenPopup(const std::string& message, float speed) {
    engine::GameObject* popup = TakeScreenPopup();
    if (!popup) {
        world().log().Errorf("PopupTextManager: no screen popup for \"{}\" (popupTextPrefab missing)",
                             message);
        return false;
    }
    engine::Transform& t = popup->transform();
    engine::RectTransform* rect = engine::AsRect(*popup);
    // A reused copy still sits where its last pop-out left it, at y = -106 - 30 = -136 with the
    // default drift, so the position is set again for each showing.
    if (rect) rect->SetAnchoredPosition(kScreenPopupPosition);
    if (engine::TextLabel* label = Label(*popup)) label->SetText(message);
    RecordShown(world(), "screen", message, Label(*popup));
    t.SetLocalScale(engine::Vec3::Zero());
    engine::Image* background = Background(*popup);
    SetAlpha(background, 0);

    using engine::Ease;
    namespace tween = engine::tween;
    // A joined tween runs alongside the last appended one. The fades and the drift must therefore
    // directly follow the scale step they belong to.
    engine::SequenceHandle seq = engine::Tweens(world()).Sequence(popup);
    seq.Append(tween::Scale(t, 1, duration).SetEase(Ease::OutBack));
    if (background) seq.Join(tween::Fade(*background, 1, duration).SetEase(Ease::OutCubic));
    seq.AppendInterval(kScreenHold);
    seq.Append(tween::Scale(t, 0, duration).SetEase(Ease::InBack));
    if (background) seq.Join(tween::Fade(*background, 0, duration).SetEase(Ease::InCubic));
    if (rect)
        seq.Join(tween::AnchorPosY(*rect, kScreenPopupPosition.y - upwardMovement, duration)
                     .SetEase(Ease::OutCubic));
    else
        seq.Join(
            tween::LocalMoveY(t, t.localPosition().y - upwardMovement, duration).SetEase(Ease::OutCubic));
    // Applies to the whole sequence, hold included: at speed 3 the default 1.25 s shrinks to about
    // 0.42 s.
    seq.SetTimeScale(speed);

    // The increment comes first, so serials start at 1 and do not clash with the 0 that means no
    // popup.
    const std::uint32_t serial = ++lastSerial_;
    screenSerial_ = serial;
    // The callbacks hold a Ref, not the raw pointer, because the object may be destroyed before
    // they run.
    engine::Ref<engine::GameObject> ref(popup);
    // The trailing `this` binds the callback to the manager, whose members it uses.
    seq.OnComplete([this, serial, ref] { EndScreenPopup(serial, ref, true); }, this);
    // Fires after OnComplete too; the serial makes that a no-op.
    seq.OnKill([this, serial, ref] { EndScreenPopup(serial, ref, false); }, this);
    return true;
}

void PopupTextManager::EndScreenPopup(std::uint32_t serial, const engine::Ref<engine::GameObject>& popup,
                                      bool completed) {
    // Lets the first ending of a popup through and ignores the later one. After a completion the
    // serial is 0 or already that of the next popup, so the kill that follows matches neither.
    if (serial != screenSerial_) return;
    // Must be cleared before DisplayNextMessage below, which stores the serial of the popup it
    // starts.
    screenSerial_ = 0;
    isPopupAnimating = false;
    if (destroyed_) return;
    if (engine::GameObject* go = popup.get(); go && !go->destroyRequested()) ReturnScreenPopup(*go);
    // A kill happens inside the engine's own bookkeeping (an object being freed); the next popup then
    // starts from Update on the next frame rather than here.
    if (completed) DisplayNextMessage();
}

// --- customer popups -------------------------------------------------------------------------------------

void PopupTextManager::ShowNPCPopup(engine::Transform* NPC, std::string message) {
    if (!NPC) return;
    if (!NPCTipsPrefab) {
        world().log().Errorf("PopupTextManager: no customer popup for \"{}\" (NPCTipsPrefab missing)",
                             message);
        return;
    }
    // Created unparented in world space and then attached with its world placement kept, so
    // `offset` follows the world axes whatever the customer's rotation or scale.
    engine::GameObject& tip =
        world().Instantiate(*NPCTipsPrefab, NPC->position() + offset, engine::Quat::Identity(), nullptr);
    engine::Transform& t = tip.transform();
    t.SetParent(NPC, true);
    tip.SetActive(true);
    if (engine::Camera* camera = engine::Camera::main(world())) {
        // Runs from the camera to the bubble, so the panel's forward axis points away from the
        // viewer; dropping y keeps it upright. This is set once, and the bubble turns with its
        // customer afterwards.
        engine::Vec3 look = t.position() - camera->transform().position();
        look.y = 0;
        // Straight above or below the camera there is no horizontal direction: keep the rotation.
        if (look.Length() > 1e-6f) t.SetRotation(engine::Quat::LookRotation(look));
    }
    engine::TextLabel* label = Label(tip);
    // Has to come before the text is moved away and before the label's alpha is set to 0, or the
    // record would hold neither the message nor the visible colour.
    RecordShown(world(), "customer", message, label);
    if (label) label->SetText(std::move(message));
    auto* text = dynamic_cast<engine::Graphic*>(label);
    engine::Image* background = Background(tip);
    t.SetLocalScale(engine::Vec3::Zero());
    SetAlpha(background, 0);
    SetAlpha(text, 0);

    using engine::Ease;
    namespace tween = engine::tween;
    engine::SequenceHandle seq = engine::Tweens(world()).Sequence(&tip);
    seq.Append(tween::Scale(t, 1, duration).SetEase(Ease::OutBack));
    if (background) seq.Join(tween::Fade(*background, 1, duration).SetEase(Ease::OutCubic));
    if (text) seq.Join(tween::Fade(*text, 1, duration).SetEase(Ease::OutCubic));
    seq.AppendInterval(kNpcHold);
    seq.Append(tween::Scale(t, 0, duration).SetEase(Ease::InBack));
    if (background) seq.Join(tween::Fade(*background, 0, duration).SetEase(Ease::InCubic));
    if (text) seq.Join(tween::Fade(*text, 0, duration).SetEase(Ease::InCubic));
    // The target height is fixed now, not when the pop-out begins: a bubble created at y = 2 with
    // a drift of 30 heads for y = 32 even if its customer has changed height since.
    seq.Join(tween::MoveY(t, t.position().y + upwardMovement, duration).SetEase(Ease::OutCubic));
    // Not bound to the manager: the bubble belongs to its customer and must go in every case.
    engine::Ref<engine::GameObject> ref(&tip);
    // One handler is enough, because a kill is also reported after normal completion.
    seq.OnKill([ref] { DestroyIfAlive(ref); });
}

// --- the persistent popup --------------------------------------------------------------------------------

engine::GameObject* PopupTextManager::CurrentPopup() const {
    engine::GameObject* go = currentPopupTextObj.get();
    return go && !go->destroyRequested() ? go : nullptr;
}

void PopupTextManager::ShowPersistentPopup(std::string message) {
    if (engine::GameObject* old = CurrentPopup()) {
        // Gone from view now; freed at the end of the frame.
        old->SetActive(false);
        world().Destroy(old);
    }
    // Cleared before the template check, so that a missing template leaves no panel rather than a
    // reference to the old one.
    currentPopupTextObj.Reset();
    if (!popupTextContinuePrefab) {
        world().log().Errorf(
            "PopupTextManager: no persistent popup for \"{}\" (popupTextContinuePrefab missing)", message);
        return;
    }
    engine::GameObject& popup = world().Instantiate(*popupTextContinuePrefab, &transform());
    popup.SetActive(true);
    currentPopupTextObj = &popup;
    engine::TextLabel* label = Label(popup);
    RecordShown(world(), "persistent", message, label);
    if (label) label->SetText(std::move(message));
    popup.transform().SetLocalScale(engine::Vec3::One());
    engine::Image* background = Background(popup);
    if (!background) return;
    SetAlpha(background, 0);
    // Sizing has to follow SetText, since the preferred size depends on the text: a label
    // preferring 300 x 40 gives a background of 400 x 70. A label that is not an engine::Text
    // keeps the template's size.
    if (auto* text = dynamic_cast<engine::Text*>(label); text && background->rectTransform()) {
        engine::RectTransform& rect = *background->rectTransform();
        rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                       text->preferredWidth() + kPersistentPadding.x);
        rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                       text->preferredHeight() + kPersistentPadding.y);
    }
    engine::tween::Fade(*background, 1, duration).SetEase(engine::Ease::OutCubic);
}

// The position is not remembered for later panels, so it has to be set after each
// ShowPersistentPopup.
void PopupTextManager::SetTextPosition(engine::Vec2 position) {
    engine::GameObject* popup = CurrentPopup();
    if (!popup) return;
    if (engine::RectTransform* rect = engine::AsRect(*popup)) rect->SetAnchoredPosition(position);
}

void PopupTextManager::HidePersistentPopup() {
    engine::GameObject* popup = CurrentPopup();
    if (!popup) return;
    // Forgotten before the animation starts: a second hide does nothing, and a new panel can
    // appear while this one is still fading.
    currentPopupTextObj.Reset();
    engine::Ref<engine::GameObject> ref(popup);
    auto* label = dynamic_cast<engine::Component*>(Label(*popup));
    engine::Image* background = Background(*popup);
    // With nothing to animate there would be no sequence whose end could destroy the panel, so it
    // goes at once.
    if (!label && !background) {
        DestroyIfAlive(ref);
        return;
    }
    using engine::Ease;
    engine::SequenceHandle seq = engine::Tweens(world()).Sequence(popup);
    if (label) seq.Append(engine::tween::Scale(label->transform(), 0, duration).SetEase(Ease::InBack));
    if (background) {
        engine::TweenHandle fade = engine::tween::Fade(*background, 0, duration).SetEase(Ease::InCubic);
        // Without a label the fade is the first step and there is nothing to join, so it is
        // appended instead.
        if (label)
            seq.Join(fade);
        else
            seq.Append(fade);
    }
    // Tied to the kill rather than to completion, so a hide that is cut short still removes the
    // panel.
    seq.OnKill([ref] { DestroyIfAlive(ref); });
}

}  // namespace shop
