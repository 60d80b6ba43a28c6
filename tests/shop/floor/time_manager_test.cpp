// TimeManager: the day clock's opening hours, its light and sky at the key times of the day, the time
// label, the sleep button, sleeping through the night, and standing still while paused.

#include "shop/floor/time_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/lighting/render_settings.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

// Drives TimeManager in a small scene of sun, sky and HUD, then reads back the clock, the light,
// the sky blend, the label and the sleep button. Times are minutes since midnight, so 480 is 08:00
// and 1440 wraps to 0. Tests that need a certain time write currentTime and step the world by zero
// seconds, which redraws that minute without moving on. Several run one ordinary frame first,
// because the first frame also sets the opening sky and hides the button.
constexpr float kFrame = 1.0f / 60.0f;
// Sunlight at the two ends of the dawn and dusk blends. Halfway between them lies (0.5, 0.455,
// 0.345), the value expected at 06:30 and 18:30.
constexpr engine::Color kDay{1, 0.91f, 0.69f, 1};
constexpr engine::Color kNight{0, 0, 0, 1};

void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

// A shop scene's clock with its sun, its sky and the HUD pieces named as the scene names them.
class DayFixture : public ::testing::Test {
protected:
    DayFixture() {
        sky = engine::MaterialInstance::Create("Sky");
        // Starts half blended, so a reset to 0 on the first frame can be told from a value that
        // was 0 already.
        sky->SetFloat("_TransitionFactor", 0.5f);
        engine::RenderSettings::Of(world).SetSkybox(sky);
        sun = &world.CreateObject("Directional Light").AddComponent<engine::Light>();

        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        timeText = &world.CreateObjectWith<engine::RectTransform>("timeText", &canvas.transform())
                        .AddComponent<engine::Text>();
        sleepButton = &world.CreateObjectWith<engine::RectTransform>("sleepButton", &canvas.transform())
                           .AddComponent<engine::Button>();
        sleepPanel = &world.CreateObjectWith<engine::RectTransform>("sleepPanel", &canvas.transform());
        panelImage = &sleepPanel->AddComponent<engine::Image>();
        panelImage->SetColor({0, 0, 0, 0});
        sleepPanel->SetActive(false);

        // The clock is given just its light and the checkout callback. It gets the label, button,
        // panel and sky from the scene itself, so the object names above must stay as they are.
        clock = &world.CreateObject("TimeManager").AddComponent<TimeManager>();
        clock->globalLight = sun;
        // Reads the flag at the time of the call, so a test starts or ends a checkout by setting
        // checkout.
        clock->isCheckoutActive = [this] { return checkout; };
    }

    // Sets the clock and runs one frame that adds no time, so the clock shows exactly that time.
    void ShowAt(float minutes) {
        clock->currentTime = minutes;
        world.Step(0);
    }

    // Compares whole rotations, in degrees, instead of reading Euler angles back: a pitch beyond
    // 90, such as the 170 at midnight, has more than one Euler form.
    float SunAngleTo(float xDegrees) const {
        return engine::Quat::Angle(sun->transform().rotation(), engine::Quat::Euler(xDegrees, 0, 0));
    }

    engine::World world;
    engine::MaterialRef sky;
    engine::Light* sun = nullptr;
    engine::Text* timeText = nullptr;
    engine::Button* sleepButton = nullptr;
    engine::GameObject* sleepPanel = nullptr;
    engine::Image* panelImage = nullptr;
    TimeManager* clock = nullptr;
    bool checkout = false;
};

using DayClock = DayFixture;

TEST_F(DayClock, StartsAtEightWithADaySkyAndTheShopOpen) {
    EXPECT_EQ(clock->currentTime, 480);
    EXPECT_TRUE(clock->IsStoreOpen());
    // Kept as a starting count, because setting up the scene may already have refreshed the
    // environment.
    const int refreshes = engine::RenderSettings::Of(world).environmentUpdateCount();
    world.Step(kFrame);
    EXPECT_EQ(clock->skyBox, sky) << "taken from the render settings";
    EXPECT_EQ(sky->GetFloat("_TransitionFactor"), 0);
    EXPECT_EQ(engine::RenderSettings::Of(world).environmentUpdateCount(), refreshes + 1);
    EXPECT_GT(clock->currentTime, 480) << "the first frame moves it on";
    // One frame adds 2/60 of a minute at most, so the label still reads the full hour although the
    // clock has moved.
    EXPECT_EQ(timeText->text(), "当前时间：08:00");
    EXPECT_FALSE(sleepButton->gameObject().activeSelf()) << "hidden from the first frame until midnight";
}

TEST_F(DayClock, RunsTwoGameMinutesPerSecondAndWrapsAtMidnight) {
    world.Step(kFrame);
    clock->currentTime = 600;
    world.RunFor(1);
    EXPECT_NEAR(clock->currentTime, 602, 1e-3);
    clock->currentTime = 1439.9f;
    // A tenth of a second adds 0.2 minutes, and 1439.9 + 0.2 = 1440.1 passes midnight. The clock
    // restarts at exactly 0, without the 0.1 left over, and the label follows in the same frame.
    world.Step(0.1f);
    EXPECT_EQ(clock->currentTime, 0) << "the minute beyond midnight is dropped";
    EXPECT_EQ(timeText->text(), "当前时间：00:00");
}

TEST_F(DayClock, IsOpenFromEightToElevenBothIncluded) {
    struct Case {
        float minutes;
        bool open;
    };
    // No frame is run, as IsStoreOpen answers straight from currentTime. Rounding to whole minutes
    // would wrongly let in 479.99 and 1380.01, which is why both stand beside the inclusive ends
    // 480 and 1380.
    for (const Case& c : {Case{0, false}, Case{479.99f, false}, Case{480, true}, Case{720, true},
                          Case{1380, true}, Case{1380.01f, false}, Case{1439.9f, false}}) {
        clock->currentTime = c.minutes;
        EXPECT_EQ(clock->IsStoreOpen(), c.open) << c.minutes;
    }
}

TEST_F(DayClock, LightSkyAndLabelAtTheKeyTimes) {
    world.Step(kFrame);
    // Lies on neither blend, so finding it after a frame shows that the clock left the light
    // alone.
    const engine::Color marker{0.3f, 0.6f, 0.9f, 1};
    struct Case {
        float minutes;
        float sunAngle;
        std::optional<engine::Color> sunlight;  // none: left as it was
        std::optional<float> sky;
        // Minutes are cut, not rounded: 359.5 shows 05:59 and 1439.9 shows 23:59.
        const char* label;
    };
    const engine::Color halfway{0.5f, 0.455f, 0.345f, 1};
    // The sun's pitch falls evenly as 170 - 170 * t / 1440, so 360 gives 170 - 42.5 = 127.5 and
    // 720 gives 85. Dawn blends from night to day over 360 to 420 and dusk back again over 1080 to
    // 1140; 390 is 30 of 60 minutes in, hence 0.5. A sky factor of 1 is night and 0 is day. The
    // start of a blend belongs to it and the end does not, so 420 and 1140 write neither light nor
    // sky.
    const Case cases[] = {
        {0, 170, {}, {}, "当前时间：00:00"},
        {359.5f, 170 - 170 * 359.5f / 1440, {}, {}, "当前时间：05:59"},
        {360, 127.5f, kNight, 1, "当前时间：06:00"},
        {390, 123.9583333f, halfway, 0.5f, "当前时间：06:30"},
        {420, 120.4166667f, {}, {}, "当前时间：07:00"},
        {720, 85, {}, {}, "当前时间：12:00"},
        {1080, 42.5f, kDay, 0, "当前时间：18:00"},
        {1110, 38.9583333f, halfway, 0.5f, "当前时间：18:30"},
        {1140, 35.4166667f, {}, {}, "当前时间：19:00"},
        {1439.9f, 170 - 170 * 1439.9f / 1440, {}, {}, "当前时间：23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        // Light and sky are reset for each row, so a row without an expected value proves they
        // were not written, and no result carries over from the row before.
        sun->color = marker;
        sky->SetFloat("_TransitionFactor", 0.25f);
        ShowAt(c.minutes);
        EXPECT_LT(SunAngleTo(c.sunAngle), 0.01f);
        ExpectColor(sun->color, c.sunlight.value_or(marker));
        EXPECT_NEAR(sky->GetFloat("_TransitionFactor"), c.sky.value_or(0.25f), 1e-5);
        EXPECT_EQ(timeText->text(), c.label);
    }
}

TEST_F(DayClock, TheSleepButtonShowsFromMidnightUntilEightUnlessACustomerIsServed) {
    world.Step(kFrame);
    struct Case {
        float minutes;
        bool checkout;
        bool shown;
    };
    // Midnight and 480 are both inside the window, while 480.5 is past it. The last case repeats
    // 300 with a checkout running, so the checkout alone must hide the button.
    for (const Case& c : {Case{0, false, true}, Case{300, false, true}, Case{480, false, true},
                          Case{480.5f, false, false}, Case{1200, false, false}, Case{300, true, false}}) {
        SCOPED_TRACE(c.minutes);
        checkout = c.checkout;
        ShowAt(c.minutes);
        EXPECT_EQ(sleepButton->gameObject().activeSelf(), c.shown);
    }
}

TEST_F(DayClock, StandsStillWhilePaused) {
    world.Step(kFrame);
    ShowAt(300);
    ASSERT_TRUE(sleepButton->gameObject().activeSelf());
    // The store's pause: nothing of the clock changes, even where a frame would change it.
    clock->isPause = true;
    // Button, label and sun get values that a running clock would overwrite at 390, inside the
    // dawn blend, so a single update slipping through the pause would show.
    sleepButton->gameObject().SetActive(false);
    timeText->SetText("paused");
    sun->color = engine::Color::Red();
    clock->currentTime = 390;
    world.RunFor(2);
    EXPECT_EQ(clock->currentTime, 390);
    EXPECT_EQ(timeText->text(), "paused");
    EXPECT_EQ(sun->color, engine::Color::Red());
    EXPECT_FALSE(sleepButton->gameObject().activeSelf());
    EXPECT_TRUE(clock->GameIsPaused());

    // The engine's pause: game time stands, so the clock does too.
    clock->isPause = false;
    // Frames still run here but add no game time. The later 392 is 390 plus one second's two
    // minutes, which shows that the paused seconds are not made up afterwards.
    world.time().timeScale = 0;
    world.RunFor(2);
    EXPECT_EQ(clock->currentTime, 390);
    world.time().timeScale = 1;
    world.RunFor(1);
    EXPECT_NEAR(clock->currentTime, 392, 1e-3);
}

using DaySleep = DayFixture;

TEST_F(DaySleep, SleepsThroughTheNightToEight) {
    world.Step(kFrame);
    ShowAt(300);
    // Night is set by hand, because 300 lies before the dawn blend and the clock would not write
    // these values. Waking then has to bring back the day visibly.
    sun->color = kNight;
    sky->SetFloat("_TransitionFactor", 1);
    const int refreshes = engine::RenderSettings::Of(world).environmentUpdateCount();

    clock->Sleep();
    EXPECT_TRUE(sleepPanel->activeSelf());
    EXPECT_FALSE(sleepButton->interactable());
    clock->Sleep();  // a second tap changes nothing
    // The darkening takes one second, checked halfway and at its end. At the usual rate that
    // second adds two minutes to 300, so reaching 480 must come from waking and not from the clock
    // running on.
    world.RunFor(0.5f);
    EXPECT_GT(panelImage->color().a, 0);
    EXPECT_LT(clock->currentTime, 480) << "the night still runs while the panel darkens";
    world.RunFor(0.5f);
    EXPECT_NEAR(panelImage->color().a, 1, 1e-5);
    // The allowance is two minutes a second over two frames, about 0.067, for time added after the
    // clock is set to 480.
    EXPECT_NEAR(clock->currentTime, 480, 2 * 2 * kFrame) << "woken at eight";
    EXPECT_EQ(timeText->text(), "当前时间：08:00");
    EXPECT_EQ(sky->GetFloat("_TransitionFactor"), 0);
    ExpectColor(sun->color, kDay);
    EXPECT_EQ(engine::RenderSettings::Of(world).environmentUpdateCount(), refreshes + 1);
    EXPECT_TRUE(sleepPanel->activeSelf());

    // One second for the panel to clear, plus 0.05 for the frame that hides it and gives the
    // button back.
    world.RunFor(1.05f);
    EXPECT_NEAR(panelImage->color().a, 0, 1e-5);
    EXPECT_FALSE(sleepPanel->activeSelf());
    EXPECT_TRUE(sleepButton->interactable());
    EXPECT_FALSE(sleepButton->gameObject().activeSelf()) << "past eight again";
    EXPECT_LT(SunAngleTo(170 - 170 * clock->currentTime / 1440), 0.01f) << "the sun follows the clock";
    EXPECT_FALSE(clock->isSleeping());
}

TEST_F(DaySleep, IsRefusedWhenTheButtonWouldBeHidden) {
    world.Step(kFrame);
    struct Case {
        float minutes;
        bool checkout;
    };
    // Sleep is called directly, so the refusal has to come from Sleep itself and not from the
    // hidden button. 600 is past eight; 300 is in the night, but a customer is being served.
    for (const Case& c : {Case{600, false}, Case{300, true}}) {
        SCOPED_TRACE(c.minutes);
        checkout = c.checkout;
        clock->currentTime = c.minutes;
        clock->Sleep();
        EXPECT_FALSE(clock->isSleeping());
        EXPECT_FALSE(sleepPanel->activeSelf());
    }
}

TEST_F(DaySleep, ALostPanelImageStillGivesTheButtonBack) {
    world.Step(kFrame);
    ShowAt(300);
    clock->Sleep();
    world.RunFor(0.3f);
    // The image goes 0.3 seconds into the darkening, so the fade loses its target midway. The
    // sleep must still end within two frames, or the button would stay untappable and the panel
    // would keep covering the screen.
    world.Destroy(panelImage);
    world.Frames(2);
    EXPECT_FALSE(clock->isSleeping());
    EXPECT_TRUE(sleepButton->interactable());
    EXPECT_FALSE(sleepPanel->activeSelf());
}

}  // namespace
}  // namespace shop
