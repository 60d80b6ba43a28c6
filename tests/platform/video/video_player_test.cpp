// The video player: clips by resource path, the position with game time, looping, and a path that is no
// clip.

#include "platform/video/video_player.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

TEST(VideoPlayer, PlaysWithGameTimeLoopsOrStopsAndRefusesWhatIsNoClip) {
    World world;
    GameObject& box = world.CreateObjectWith<RectTransform>("box");
    auto& image = box.AddComponent<Image>();
    auto& player = box.AddComponent<VideoPlayer>();
    player.targetImage = &image;
    player.SetClip("R904/promo/pebblewickFerry");  // 6 s
    EXPECT_EQ(image.sprite(), "R904/promo/pebblewickFerry");
    player.Play();
    ASSERT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.length(), 6);
    world.RunFor(1);
    EXPECT_NEAR(player.time(), 1, 0.02);
    world.RunFor(5.5f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5, 0.05) << "looped";

    player.isLooping = false;
    world.RunFor(6);
    EXPECT_FALSE(player.isPlaying());

    player.SetClip("R904/flags/ES");  // a picture, not a clip
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(world.log().Contains("is not a video clip"));
}

}  // namespace
}  // namespace engine
