// What the 3D drawing draws (run under xvfb-run): the bodies in view, not those outside it nor trigger
// volumes (except a walking agent's capsule: the customers), and a body added or removed is seen at
// the next frame although the drawer keeps its lists between frames.

#include "platform/render/gl/scene_drawer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/play/window/gl_window.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/gl/frame_capture.h"
#include "platform/render/gl/offscreen_target.h"

namespace engine::gl {
namespace {

class SceneDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = app::play::GlWindow::Open(64, 64, "test", false, error);
        ASSERT_TRUE(window_) << error;
        drawer_ = std::make_unique<SceneDrawer>();
        target_ = std::make_unique<OffscreenTarget>(kSize, kSize);
        // The camera at the origin looks along +Z.
        world_.CreateObject("camera").AddComponent<Camera>();
    }
    void TearDown() override {
        target_.reset();
        drawer_.reset();
        window_.reset();
    }

    GameObject& Box(const char* name, Vec3 at, bool trigger = false) {
        GameObject& go = world_.CreateObject(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        return go;
    }
    // The colour of the frame's middle pixel.
    uint32_t Draw() {
        target_->Bind();
        drawer_->Draw(world_, kSize, kSize);
        Picture p = ReadFramebuffer(kSize, kSize);
        const uint8_t* px = &p.rgba[(size_t(kSize / 2) * kSize + kSize / 2) * 4];
        return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
    }

    static constexpr int kSize = 64;
    std::unique_ptr<app::play::GlWindow> window_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<OffscreenTarget> target_;
    World world_;
};

TEST_F(SceneDrawing, DrawsTheBodiesInViewAndLeavesOutTheRest) {
    const uint32_t empty = Draw();
    Box("ahead", {0, 0, 5});
    Box("behind", {0, 0, -5});
    Box("far to the side", {60, 0, 5});
    Box("a zone", {0, 0, 3}, true);
    GameObject& walker = world_.CreateObject("customer");
    walker.transform().SetPosition({1, 0, 6});
    walker.AddComponent<CapsuleCollider>().isTrigger = true;
    walker.AddComponent<NavMeshAgent>();

    const uint32_t drawn = Draw();
    EXPECT_NE(drawn, empty) << "the box ahead shows its front face in the middle";
    EXPECT_EQ(drawer_->drawnObjects(), 2) << "the box ahead and the walking customer";
    EXPECT_EQ(drawer_->culledObjects(), 2) << "the box behind and the one far to the side";

    // A body added after the lists were kept is drawn at the next frame, and gone once removed.
    GameObject& late = Box("late", {-1, 0, 7});
    Draw();
    EXPECT_EQ(drawer_->drawnObjects(), 3);
    world_.DestroyImmediate(&late);
    Draw();
    EXPECT_EQ(drawer_->drawnObjects(), 2);
    // Seen from inside, the box's faces are its back faces: culled, the view is empty again.
    world_.Find("camera")->transform().SetPosition({0, 0, 5});
    world_.Find("customer")->SetActive(false);
    EXPECT_EQ(Draw(), empty);
}

}  // namespace
}  // namespace engine::gl
