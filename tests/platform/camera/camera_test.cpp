// The main-camera lookup and the mapping between screen pixels and the world.

#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace engine {
namespace {

// Checks which camera is picked as the main one and how pixels, viewport positions, rays and world
// points map onto each other. The lookup tests change tags, enabling and activity and ask again
// after each change. The projection tests share one camera that is both moved and turned, so a
// step that forgets position or rotation shows up. Vectors are compared per axis within a
// tolerance, because the results pass through trigonometry and float rounding.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

Camera& AddCamera(World& w, const char* name, const char* tag = "MainCamera") {
    GameObject& go = w.CreateObject(name);
    go.SetTag(tag);
    return go.AddComponent<Camera>();
}

TEST(PhysicsCameraMain, FirstActiveEnabledTaggedCameraInCreationOrder) {
    World w;
    EXPECT_EQ(Camera::main(w), nullptr);
    Camera& untagged = AddCamera(w, "plain", "Untagged");
    EXPECT_EQ(Camera::main(w), nullptr);
    Camera& first = AddCamera(w, "first");
    Camera& second = AddCamera(w, "second");
    EXPECT_EQ(Camera::main(w), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(w), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
    // Re-enabled, the first camera is first again, not last.
    second.gameObject().SetActive(true);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(w), &first);
    // This camera was made before the others, so giving it the tag now puts it ahead of them:
    // order follows creation, not the moment of tagging.
    untagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(w), &untagged);
    w.Destroy(&untagged.gameObject());
    // Destruction takes effect at the end of the frame, so one frame has to run before the lookup
    // is asked again.
    w.Frames(1);
    EXPECT_EQ(Camera::main(w), &first);
}

class PhysicsCameraProjection : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetScreenSize({1920, 1080});
        camera = &AddCamera(world, "cam");
        camera->transform().SetPosition({1, 2, 3});
        camera->transform().SetEulerAngles({20, 30, 0});
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(PhysicsCameraProjection, RaysStartAtTheCameraAndLookAlongForward) {
    // Half of 1920 by 1080, the middle of the screen, where the ray has no sideways or upward
    // tilt.
    Ray centre = camera->ScreenPointToRay({960, 540});
    ExpectNear(centre.origin, {1, 2, 3});
    ExpectNear(centre.direction, camera->transform().forward());
    // The top edge of the screen is half the vertical field of view up.
    Ray top = camera->ViewportPointToRay({0.5f, 1});
    // The dot product of two unit vectors is the cosine of their angle. Half the vertical field is
    // 30 degrees, so the whole is 60 for a camera left at its defaults.
    float angle = std::acos(Vec3::Dot(top.direction, centre.direction)) * kRad2Deg;
    EXPECT_NEAR(angle, 30, 1e-3f);
    EXPECT_GT(Vec3::Dot(top.direction, camera->transform().up()), 0);
    // The right edge spans the horizontal field of view given by the aspect.
    Ray right = camera->ViewportPointToRay({1, 0.5f});
    // The aspect ratio scales the tangent, not the angle: tan 30 * 16 / 9 is about 1.026, which is
    // near 46 degrees, while scaling the angle would give 53.
    float half = std::atan(std::tan(30 * kDeg2Rad) * 1920.0f / 1080.0f) * kRad2Deg;
    EXPECT_NEAR(std::acos(Vec3::Dot(right.direction, centre.direction)) * kRad2Deg, half, 1e-3f);
    EXPECT_GT(Vec3::Dot(right.direction, camera->transform().right()), 0);
}

TEST_F(PhysicsCameraProjection, ScreenAndWorldPointsRoundTrip) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        // x and y are pixels and z is the depth in front of the camera, which a pixel alone cannot
        // give.
        for (Vec3 screen : {Vec3{0, 0, 5}, Vec3{1920, 1080, 2}, Vec3{300, 800, 10}}) {
            Vec3 w = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(w), screen, 2e-3f);
            // The point lies on the ray through its pixel.
            Ray r = camera->ScreenPointToRay({screen.x, screen.y});
            // Drops the point onto the ray at a right angle. The foot equals the point itself just
            // when the point lies on the ray.
            Vec3 along = r.origin + r.direction * Vec3::Dot(w - r.origin, r.direction);
            ExpectNear(along, w, 1e-3f);
        }
    }
}

TEST_F(PhysicsCameraProjection, DepthIsSignedDistanceAlongForward) {
    Vec3 ahead = camera->transform().position() + camera->transform().forward() * 4;
    Vec3 s = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 960, 1e-2f);
    EXPECT_NEAR(s.y, 540, 1e-2f);
    EXPECT_NEAR(s.z, 4, 1e-4f);
    // One unit behind the camera gives -1: the sign is kept, so a caller can tell behind from
    // ahead.
    EXPECT_NEAR(camera->WorldToScreenPoint(camera->transform().position() - camera->transform().forward()).z,
                -1, 1e-4f);
}

TEST_F(PhysicsCameraProjection, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    camera->orthographicSize = 2;
    Ray a = camera->ViewportPointToRay({0, 0}), b = camera->ViewportPointToRay({1, 1});
    ExpectNear(a.direction, camera->transform().forward());
    ExpectNear(b.direction, camera->transform().forward());
    Vec3 diag = camera->transform().InverseTransformDirection(b.origin - a.origin);
    // The size is half the view height, so size 2 gives a height of 4 and a width of 4 * 16 / 9,
    // about 7.11. The zero z says both rays start on one plane facing the camera.
    ExpectNear(diag, {4 * 1920.0f / 1080.0f, 4, 0}, 1e-3f);
}

}  // namespace
}  // namespace engine
