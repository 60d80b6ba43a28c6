// The message banner: a showing fades in and out on the physics step, grows by its factor and rests at
// scale 1 afterwards, and a message during a showing carries on from where the fade is.

#include "guessing/match/transicion_mensaje.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board_test_support.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace guessing {
namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

class BoardTransicionMensaje : public ::testing::Test {
protected:
    BoardTransicionMensaje() {
        // With a frame as long as a physics step, Frames(n) runs n steps. The step counts in these
        // tests depend on this.
        world.SetFrameLength(kStep);
        engine::GameObject& go = board_test::UiObject(world, "mensaje");
        go.SetTag("mensaje");
        text = &go.AddComponent<engine::Text>();
        banner = &go.AddComponent<transicionMensaje>();
    }
    float TextAlpha() const { return text->color().a; }
    engine::Vec3 Scale() const { return banner->transform().localScale(); }

    engine::World world;
    engine::Text* text = nullptr;
    transicionMensaje* banner = nullptr;
};

TEST_F(BoardTransicionMensaje, AShowingFadesInThenOutAndEndsIdle) {
    banner->Crecimiento = 1.01f;
    banner->MostrarMensaje("¿Tiene gafas?", 1.5f);
    EXPECT_EQ(text->text(), "¿Tiene gafas?");
    // The opacity change per step: 0.02 / 1.5 is about 0.0133, so a full rise takes 75 steps.
    const float d = kStep / 1.5f;

    world.Frames(1);
    EXPECT_EQ(banner->RT.get(), &banner->transform()) << "the rectangle is found at start";
    // The frame above was already the first step, so the count starts at 1, with 0 as the opacity
    // before it.
    int steps = 1, rising = 0;
    float previous = 0;
    // The limit of 400 ends the loop if the banner never goes idle; a normal showing needs about
    // 147 steps.
    while (banner->enTransicion && steps < 400) {
        const float a = banner->alpha;
        if (banner->msgUp) ++rising;
        // Every step moves the opacity by one increment and paints it into the text in the banner colour.
        if (a == 1)
            EXPECT_LE(std::fabs(a - previous), d + 1e-4f) << "the rise stops at exactly 1";
        else
            EXPECT_NEAR(std::fabs(a - previous), d, 1e-4f) << "step " << steps;
        EXPECT_EQ(text->color(), (engine::Color{0.8f, 0.8f, 0, a}));
        // The scale is multiplied by the factor on every step, also while fading out: after 75
        // steps it is about 2.11. The tolerance grows with the scale, as the rounding error does.
        EXPECT_NEAR(Scale().x, std::pow(1.01f, float(steps)), 1e-3f * Scale().x);
        previous = a;
        world.Frames(1);
        ++steps;
    }
    EXPECT_NEAR(rising, 74, 1) << "1.5 s of fade-in";
    // Falling from 1 to 0.05 takes 0.95 / 0.0133 = 71.25, so 72 steps. The leeway of one allows
    // for rounding and for which side the turning step is counted on.
    EXPECT_NEAR(steps - rising, 72, 1) << "the fade-out ends at 0.05";
    EXPECT_FALSE(banner->enTransicion);
    // The direction is set back to rising, ready for the next showing, and the small opacity left
    // at the end is cut to exactly 0.
    EXPECT_TRUE(banner->msgUp);
    EXPECT_EQ(banner->alpha, 0);
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(Scale(), engine::Vec3::One()) << "an idle banner rests at its authored size";

    world.Frames(50);
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(Scale(), engine::Vec3::One());
}

TEST_F(BoardTransicionMensaje, AMessageDuringAShowingCarriesOnFromTheCurrentFade) {
    struct Case {
        const char* name;
        int stepsBefore;
        bool rising;
    };
    // At 0.0133 a step, 30 steps reach an opacity of 0.4 on the way up; 100 steps are 75 up and 25
    // down, which leaves about 0.67.
    const Case cases[] = {{"while fading in", 30, true}, {"while fading out", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banner->MostrarMensaje("Primero", 1.5f);
        world.Frames(c.stepsBefore);
        ASSERT_TRUE(banner->enTransicion);
        ASSERT_EQ(banner->msgUp, c.rising);
        const float before = banner->alpha;

        banner->MostrarMensaje("Segundo", 1.0f);
        EXPECT_EQ(text->text(), "Segundo");
        EXPECT_EQ(banner->Duracion, 1.0f);
        world.Frames(1);
        EXPECT_EQ(banner->msgUp, c.rising) << "the direction is kept";
        // The new length of 1 s makes the increment 0.02 / 1.0, which equals kStep, in place of
        // the former 0.0133.
        EXPECT_NEAR(banner->alpha, before + (c.rising ? kStep : -kStep), 1e-5f) << "the new length's rate";
        // Runs the showing to its end so that the next case begins with an idle banner.
        board_test::FramesUntil(
            world, [&] { return !banner->enTransicion; }, 400);
        ASSERT_FALSE(banner->enTransicion);
    }
}

TEST_F(BoardTransicionMensaje, TheFadeFollowsGameTime) {
    banner->MostrarMensaje("Hola", 1.5f);
    // Ten steps leave the opacity part way up, at about 0.13, where any further step would show.
    world.Frames(10);
    const float a = banner->alpha;
    world.time().timeScale = 0;
    world.Frames(30);
    EXPECT_EQ(banner->alpha, a) << "no physics steps while the game is paused";
}

}  // namespace
}  // namespace guessing
