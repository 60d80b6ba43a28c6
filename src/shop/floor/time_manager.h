#pragma once
// TimeManager: the shop's day clock. A 24-hour game day runs at `timeScale` game minutes per second of
// game time (two by default), so the engine's pause (time scale 0) stops it too. It turns the sun and the
// sky, shows the time, opens the shop from 08:00 to 23:00 and lets the player sleep through the night.
// The clock is not saved: every load of the shop scene starts at 08:00 (480).
//
// Every frame unless `isPause` is set:
//   1. currentTime += frame time x timeScale; at 1440 or more it becomes 0 (the excess is dropped).
//   2. UpdateLighting: the sun's rotation becomes (170 - 170 x t / 1440, 0, 0) degrees. From 1080 to
//      1140 (1140 excluded) the sunlight goes from dayColor to nightColor by f = (t - 1080) / 60 and the
//      sky's "_TransitionFactor" is f; from 360 to 420 (420 excluded) it goes from nightColor to dayColor
//      by g = (t - 360) / 60 and "_TransitionFactor" is 1 - g. Otherwise colour and sky stay.
//   3. UpdateTimeText: "当前时间：HH:MM" (hours and minutes floored, at least two digits each).
//   4. CanSleep: the sleep button is shown exactly while t <= 480 and no checkout is active.
// Before the first frame the sky is taken from the render settings (unless the scene gave one), its
// "_TransitionFactor" set to 0 and the ambient lighting refreshed.
//
// Sleep (the sleep button): the panel shows, the button stops taking taps and the panel's image fades in
// over 1 s; then the clock jumps to 480 with day light (sky 0, sunlight (1, 0.91, 0.69, 1), sun at
// (170, 0, 0), ambient refreshed) and the image fades out over 1 s; then the button works again and the
// panel hides. The fades run on game time. Sleep is refused while the button would be hidden or a sleep
// is already running. If the fade is cut short (its image destroyed) the button and panel are restored.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"

namespace engine {
class Button;
class GameObject;
class Light;
class Text;
}  // namespace engine

namespace shop {

class TimeManager : public engine::Component {
    ENGINE_COMPONENT(TimeManager)
public:
    // The clock's pieces of the shop HUD (the registry GameUIManager: its timeText, sleepButton and
    // sleepPanel). The scene may hand them over; before the first frame each one left unset is looked up
    // as the scene object of that name (inactive ones included), the naming rule of scene objects.
    struct ClockHud {
        engine::Ref<engine::Text> timeText;
        engine::Ref<engine::Button> sleepButton;
        engine::Ref<engine::GameObject> sleepPanel;  // carries the image that fades
    };

    engine::Ref<engine::Light> globalLight;
    engine::MaterialRef skyBox;
    ClockHud gameUIManager;
    // Game minutes per second.
    float timeScale = 2;
    // Minutes since midnight, 0 <= currentTime < 1440.
    float currentTime = 480;
    engine::Color dayColor{1, 0.91f, 0.69f, 1};
    engine::Color nightColor{0, 0, 0, 1};
    // The clock stands still (the store's pause sets it).
    bool isPause = false;

    // Store control (GameManager.isCheckoutActive), set by the scene; unset, no checkout is active.
    std::function<bool()> isCheckoutActive;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { destroyed_ = true; }

    // Open from 08:00 to 23:00, both ends included.
    [[nodiscard]] bool IsStoreOpen() const;
    [[nodiscard]] bool GameIsPaused() const { return isPause; }
    void Sleep();
    void UpdateTimeText();
    void UpdateLighting();
    void CanSleep();

    // A sleep is running (from the tap until the panel hides).
    [[nodiscard]] bool isSleeping() const { return sleeping_; }

private:
    void FindHud();
    void SetSky(float transitionFactor);
    void RefreshAmbient();
    bool SleepAllowed() const;
    void WakeUp();
    void EndSleep();

    bool sleeping_ = false;
    bool destroyed_ = false;
};

}  // namespace shop
