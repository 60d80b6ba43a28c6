/*
 * Advances the game clock each frame and derives sunlight, sky, clock label and sleep button from
 * it. Update moves currentTime first and then runs the steps that read it, so they agree within a
 * frame. Sleep runs beside this as a tween sequence: WakeUp resets the clock between two fades,
 * and EndSleep releases the button and panel when the sequence is killed. The sleeping_ flag spans
 * that sequence and blocks a second one.
 */
#include "shop/floor/time_manager.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/lighting/render_settings.h"
#include "platform/text/number_format.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace shop {

namespace {

constexpr float kMinutesPerDay = 1440;
constexpr float kOpening = 480;        // 08:00
constexpr float kClosing = 1380;       // 23:00
constexpr float kDusk = 1080;          // 18:00
constexpr float kDawn = 360;           // 06:00
constexpr float kTwilight = 60;        // minutes of each change of light
constexpr float kMidnightAngle = 170;  // the sun's angle at midnight (85 at noon)
constexpr std::string_view kSkyParameter = "_TransitionFactor";
// The light a sleep wakes up to, whatever dayColor the scene chose.
constexpr engine::Color kMorningSunlight{1, 0.91f, 0.69f, 1};
constexpr float kSleepFade = 1;

}  // namespace

void TimeManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("globalLight", globalLight);
    // Exposes the material by name, or an empty value without a sky, and passes no setter.
    f.AddProperty(
        "skyBox", "text", [this] { return skyBox ? engine::Json(skyBox->name()) : engine::Json(); }, nullptr);
    f.Add("timeScale", timeScale);
    f.Add("currentTime", currentTime);
    f.Add("dayColor", dayColor);
    f.Add("nightColor", nightColor);
    f.Add("isPause", isPause);
}

void TimeManager::Start() {
    FindHud();
    // Has to precede SetSky, which does nothing while skyBox is unset.
    if (!skyBox) skyBox = engine::RenderSettings::Of(world()).skybox();
    SetSky(0);
    RefreshAmbient();
}

void TimeManager::FindHud() {
    ClockHud& hud = gameUIManager;
    if (!hud.timeText)
        if (engine::GameObject* go = world().Find("timeText", true))
            hud.timeText = go->GetComponent<engine::Text>();
    if (!hud.sleepButton)
        if (engine::GameObject* go = world().Find("sleepButton", true))
            hud.sleepButton = go->GetComponent<engine::Button>();
    if (!hud.sleepPanel) hud.sleepPanel = world().Find("sleepPanel", true);
}

void TimeManager::Update() {
    if (isPause) return;
    currentTime += world().time().deltaTime * timeScale;
    // Keeps currentTime below 1440, so the label goes from 23:59 to 00:00 and never shows hour 24.
    if (currentTime >= kMinutesPerDay) currentTime = 0;
    UpdateLighting();
    UpdateTimeText();
    CanSleep();
}

bool TimeManager::IsStoreOpen() const {
    return currentTime >= kOpening && currentTime <= kClosing;
}

void TimeManager::UpdateLighting() {
    const float t = currentTime;
    engine::Light* sun = globalLight.get();
    // Falls evenly from 170 to 0 degrees over the day: at 480 it is 170 - 56.7 = 113.3, and at 720
    // it is 85.
    if (sun) sun->transform().SetEulerAngles({kMidnightAngle - kMidnightAngle * t / kMinutesPerDay, 0, 0});
    if (t >= kDusk && t < kDusk + kTwilight) {
        // Runs from 0 towards 1 over the hour: at 1095 it is 15 / 60 = 0.25, a quarter of the way
        // to nightColor.
        const float f = (t - kDusk) / kTwilight;
        if (sun) sun->color = engine::Color::Lerp(dayColor, nightColor, f);
        SetSky(f);
    } else if (t >= kDawn && t < kDawn + kTwilight) {
        const float g = (t - kDawn) / kTwilight;
        if (sun) sun->color = engine::Color::Lerp(nightColor, dayColor, g);
        // The sky factor is 0 by day and 1 by night, so dawn runs it backwards: at 375 g is 0.25
        // and the factor 0.75.
        SetSky(1 - g);
    }
}

void TimeManager::UpdateTimeText() {
    engine::Text* label = gameUIManager.timeText.get();
    if (!label) return;
    const int hours = int(std::floor(currentTime / 60));
    // The remainder within the hour: 545.5 gives hour 9 and minute 5, shown as 09:05.
    const int minutes = int(std::floor(std::fmod(currentTime, 60.0f)));
    label->SetText("当前时间：" + engine::FormatTwoDigits(hours) + ":" + engine::FormatTwoDigits(minutes));
}

void TimeManager::CanSleep() {
    engine::Button* button = gameUIManager.sleepButton.get();
    if (!button) return;
    const bool checkout = isCheckoutActive && isCheckoutActive();
    // The clock wraps at midnight, so this range covers 00:00 to 08:00 inclusive; the evening
    // before midnight does not count.
    button->gameObject().SetActive(currentTime <= kOpening && !checkout);
}

void TimeManager::SetSky(float transitionFactor) {
    if (skyBox) skyBox->SetFloat(kSkyParameter, transitionFactor);
}

void TimeManager::RefreshAmbient() {
    engine::RenderSettings::Of(world()).UpdateEnvironment();
}

// --- sleep -----------------------------------------------------------------------------------------------

bool TimeManager::SleepAllowed() const {
    const bool checkout = isCheckoutActive && isCheckoutActive();
    return !sleeping_ && currentTime <= kOpening && !checkout;
}

void TimeManager::Sleep() {
    // Tested again here because the button reflects the last Update, and a checkout may have begun
    // since, or a sleep may be running.
    if (!SleepAllowed()) return;
    // Set before the sequence is built, so further calls are refused until EndSleep clears it.
    sleeping_ = true;
    engine::GameObject* panel = gameUIManager.sleepPanel.get();
    if (panel) panel->SetActive(true);
    if (engine::Button* button = gameUIManager.sleepButton.get()) button->SetInteractable(false);
    engine::Image* image = panel ? panel->GetComponent<engine::Image>() : nullptr;

    engine::SequenceHandle seq = engine::Tweens(world()).Sequence(this);
    if (image)
        seq.Append(engine::tween::Fade(*image, 1, kSleepFade));
    else
        seq.AppendInterval(kSleepFade);
    // Runs between the fades, while the image is fully opaque, so the jump in time and light is
    // covered. Without an image the intervals keep the same timing: waking after 1 s, the end
    // after 2 s.
    seq.AppendCallback([this] { WakeUp(); }, this);
    if (image)
        seq.Append(engine::tween::Fade(*image, 0, kSleepFade));
    else
        seq.AppendInterval(kSleepFade);
    // Also when the fade is cut short, so that the button never stays dead.
    seq.OnKill([this] { EndSleep(); }, this);
}

void TimeManager::WakeUp() {
    currentTime = kOpening;
    // Written here directly, so the label shows 08:00 even if isPause keeps Update from running.
    UpdateTimeText();
    SetSky(0);
    if (engine::Light* sun = globalLight.get()) {
        // Has to be set here, because at 480 UpdateLighting is outside both twilight windows and
        // leaves the colour alone.
        sun->color = kMorningSunlight;
        sun->transform().SetEulerAngles({kMidnightAngle, 0, 0});
    }
    // Comes last, after the sky and sun have their morning values.
    RefreshAmbient();
}

void TimeManager::EndSleep() {
    // Cleared before the early return, so isSleeping() turns false even when the component is
    // already destroyed.
    sleeping_ = false;
    // A sleep cut short by the scene's end leaves the HUD to its own teardown.
    if (destroyed_) return;
    if (engine::Button* button = gameUIManager.sleepButton.get()) button->SetInteractable(true);
    if (engine::GameObject* panel = gameUIManager.sleepPanel.get()) panel->SetActive(false);
}

}  // namespace shop
