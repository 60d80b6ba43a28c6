// Lighting: the sky material's float parameters, the ambient refresh, and a
// light's direction.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/lighting/render_settings.h"
#include "platform/render/material_library.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

const std::filesystem::path kFixtureRoot = std::filesystem::path(DUOPACK_SOURCE_DIR) / "tests/data/assets";

class LightingSky : public ::testing::Test {
protected:
    // Runs after both members are initialised, so settings already exists when the resources are
    // replaced. The tests load their sky later and so read from the fixture folder. Sharing the
    // world's log lets them check for load errors there.
    LightingSky() { world.SetResources(std::make_unique<Resources>(kFixtureRoot, world.log())); }
    World world;
    RenderSettings& settings = RenderSettings::Of(world);
};

// The settings and the material library hand out the same instance, so a write through one is seen
// through the other. The descriptor held by the resources keeps its loaded 0.25.
TEST_F(LightingSky, SkyFloatWritesReachTheSharedSkyButNotTheDescriptor) {
    ASSERT_TRUE(settings.SetSkybox("lighting/Sky"));
    MaterialInstance& sky = *settings.skybox();
    EXPECT_EQ(sky.name(), "Sky");
    EXPECT_EQ(sky.mainTexture(), "SkyDay");
    EXPECT_FLOAT_EQ(sky.GetFloat("_TransitionFactor"), 0.25f);

    sky.SetFloat("_TransitionFactor", 1);
    EXPECT_EQ(MaterialLibrary::Of(world).Load("lighting/Sky").get(), &sky) << "one instance per path";
    EXPECT_FLOAT_EQ(MaterialLibrary::Of(world).Load("lighting/Sky")->GetFloat("_TransitionFactor"), 1);
    EXPECT_FLOAT_EQ(world.resources().LoadMaterial("lighting/Sky")->floats.at("_TransitionFactor"), 0.25f);

    // HasFloat tells a missing parameter from one stored as 0; GetFloat alone cannot. Writing the
    // parameter adds it.
    EXPECT_FALSE(sky.HasFloat("_Exposure"));
    EXPECT_EQ(sky.GetFloat("_Exposure"), 0) << "an absent parameter reads 0";
    sky.SetFloat("_Exposure", 1.5f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.5f);

    EXPECT_FALSE(settings.SetSkybox("lighting/Nope"));
    EXPECT_EQ(settings.skybox().get(), &sky) << "a failed load keeps the sky";
    EXPECT_TRUE(world.log().Contains("lighting/Nope"));
}

TEST_F(LightingSky, EnvironmentRefreshesAreCountedWithTheSkyTheySaw) {
    EXPECT_EQ(settings.environmentUpdateCount(), 0);
    // This sky is built in code and needs no asset. Setting it is not counted as a refresh: the
    // count is 1 after the single UpdateEnvironment call below.
    settings.SetSkybox(MaterialInstance::Create("CodeSky"));
    settings.skybox()->SetFloat("_TransitionFactor", 0);
    settings.UpdateEnvironment();
    settings.skybox()->SetFloat("_TransitionFactor", 0.7f);
    EXPECT_EQ(settings.environmentUpdateCount(), 1);
    // The floats are a snapshot taken by UpdateEnvironment, so they still read 0 although the sky
    // itself already holds 0.7.
    EXPECT_FLOAT_EQ(settings.environmentSkyFloats().at("_TransitionFactor"), 0)
        << "as lit by the last refresh";
    settings.UpdateEnvironment();
    EXPECT_EQ(settings.environmentUpdateCount(), 2);
    EXPECT_FLOAT_EQ(settings.environmentSkyFloats().at("_TransitionFactor"), 0.7f);

    settings.SetAmbientLight(Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(settings.ambientLight(), Color(0.1f, 0.2f, 0.3f));
}

TEST_F(LightingSky, LightShinesAlongItsTransform) {
    Light& sun = world.CreateObject("sun").AddComponent<Light>();
    sun.color = Color(1, 0.91f, 0.69f);
    // A quarter turn about X aims the light straight down. The checks allow 1e-5 because the sine
    // and cosine of 90 degrees are not exact in float.
    sun.transform().SetEulerAngles({90, 0, 0});
    Vec3 d = sun.direction();
    EXPECT_NEAR(d.x, 0, 1e-5f);
    EXPECT_NEAR(d.y, -1, 1e-5f);
    EXPECT_NEAR(d.z, 0, 1e-5f);
    // The test never sets the type, so this checks the default.
    EXPECT_EQ(sun.type, LightType::Directional);
}

}  // namespace
}  // namespace engine
