// What the 3D drawing draws (run under xvfb-run): the bodies in view, not those outside it nor trigger
// volumes (except a walking agent's capsule: the customers), and a body added or removed is seen at
// the next frame although the drawer keeps its lists between frames; a tile shows its picture.

#include "platform/render/gl/scene_drawer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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
#include "platform/render/gl/texture_cache.h"
#include "platform/render/material_library.h"
#include "platform/render/renderer.h"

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

// A tile facing the camera shows its material's picture upright and unmirrored: the painted portrait
// of character 1 has a pink bow in its upper right, yellow hair in its upper left and a red shirt at
// the bottom. Lit by a grey light, a pixel keeps its colour's proportions.
TEST_F(SceneDrawing, ATilesPictureShowsUprightAndUnmirrored) {
    constexpr int kBig = 256;
    TextureCache textures;
    SceneDrawer drawer(&textures);
    OffscreenTarget target(kBig, kBig);
    GameObject& tile = world_.CreateObject("tile");
    tile.transform().SetPosition({0, 0, 2});
    tile.transform().SetLocalScale({1, 1, 0.02f});
    tile.AddComponent<Renderer>().SetSharedMaterial(MaterialLibrary::Of(world_).Load("R904/chars/default/Materials/1"));

    target.Bind();
    drawer.Draw(world_, kBig, kBig);
    Picture p = ReadFramebuffer(kBig, kBig);
    ASSERT_EQ(textures.loaded(), 1);
    // The tile spans +-0.5 at distance 2 with a 60 degree view: +-0.433 of the half frame.
    auto at = [&](float fx, float fy) {
        const float half = 0.5f / (2 * std::tan(30 * 3.14159265f / 180)) * kBig / 2;
        int x = int(kBig / 2 + (fx - 0.5f) * 2 * half), y = int(kBig / 2 + (fy - 0.5f) * 2 * half);
        const uint8_t* px = &p.rgba[(size_t(y) * kBig + size_t(x)) * 4];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    const auto bow = at(0.68f, 0.23f), hair = at(0.30f, 0.23f), shirt = at(0.5f, 0.95f);
    EXPECT_GT(bow[2], bow[1] + 20) << "pink: more blue than green";
    EXPECT_LT(hair[2] + 40, hair[1]) << "yellow: far less blue than green";
    EXPECT_GT(shirt[0], 2 * shirt[1]) << "red";
}

}  // namespace
}  // namespace engine::gl
