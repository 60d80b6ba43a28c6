// The promotion box: fades of one entry after another, the store page of the entry on show, and lists that
// keep it invisible.

#include "guessing/menu/self_ads_carroussel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/host/host.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace guessing {
namespace {

// Assembles a promotion box by hand in a world of its own and reads the carousel's effects back
// through the image, the label, the player and the recorded host calls. Each test calls Build
// before touching the parts, whose pointers are null until then, and moves time on with RunFor.
// The expected times follow from a cycle of six seconds per entry: half a second fading in, five
// on show, half a second fading out.
class Carousel : public ::testing::Test {
protected:
    // The box with `entries` of URLs, clips and names (each list may be given its own length).
    void Build(size_t urls, size_t videos, size_t names, bool holders = true) {
        engine::GameObject& box = world.CreateObjectWith<engine::RectTransform>("selfAds");
        engine::GameObject& icon =
            world.CreateObjectWith<engine::RectTransform>("iconHolder", &box.transform());
        engine::GameObject& name =
            world.CreateObjectWith<engine::RectTransform>("nameHolder", &box.transform());
        image = &icon.AddComponent<engine::Image>();
        // Starts opaque, so an alpha of 0 later can only come from the carousel; the unequal
        // channels are a tint that a fade must leave alone.
        image->SetColor({0.5f, 0.6f, 0.7f, 1});
        label = &name.AddComponent<engine::Text>();
        player = &box.AddComponent<engine::VideoPlayer>();
        player->targetImage = image;
        ads = &box.AddComponent<selfAdsCarroussel>();
        for (size_t i = 0; i < urls; ++i) ads->URLs.push_back("id" + std::to_string(i));
        for (size_t i = 0; i < videos; ++i) ads->videos.push_back("R904/promo/" + Clip(i));
        for (size_t i = 0; i < names; ++i) ads->names.push_back("game " + std::to_string(i));
        ads->vPlayer = player;
        // Without holders the carousel has no image or label to work on, though the player still
        // targets the image.
        if (holders) {
            ads->iconHolder = image;
            ads->nameHolder = label;
        }
        // The lists and references are set after AddComponent, so they must all be in place before
        // this first frame runs.
        world.Frames(1);
    }
    // Even entries share one clip, so entries 0 and 2 differ only by name and URL.
    static std::string Clip(size_t i) { return i % 2 == 0 ? "pebblewickFerry" : "lanternfold"; }
    // Draining empties the record, so a second call returns only pages opened since the first.
    std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const engine::HostCall& call : world.hostCalls().Drain())
            if (call.call == "openURL") urls.push_back(call.args.at(0).get<std::string>());
        return urls;
    }
    float Alpha() { return image->color().a; }

    // Owns the objects that the raw pointers below refer to.
    engine::World world;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::VideoPlayer* player = nullptr;
    selfAdsCarroussel* ads = nullptr;
};

TEST_F(Carousel, EntriesFadeInHoldFadeOutAndFollowEachOther) {
    Build(3, 3, 3);
    ASSERT_TRUE(ads->running());
    EXPECT_EQ(label->text(), "game 0");
    EXPECT_EQ(player->clip(), "R904/promo/pebblewickFerry");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(image->sprite(), "R904/promo/pebblewickFerry");
    world.RunFor(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_EQ(image->color().r, 0.5f) << "only the opacity changes";
    EXPECT_NEAR(label->color().a, Alpha(), 1e-6f);
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 5.75 s in all, halfway through the fade-out that runs from 5.5 to 6 s.
    world.RunFor(5.2f);
    EXPECT_LT(Alpha(), 1) << "fading out after five seconds on show";
    EXPECT_EQ(ads->curIndex, 0);
    world.RunFor(0.4f);
    EXPECT_EQ(ads->curIndex, 1);
    EXPECT_EQ(label->text(), "game 1");
    EXPECT_EQ(player->clip(), "R904/promo/lanternfold");
    // Two more full cycles reach 18.15 s, just past the 18 s that three entries take.
    world.RunFor(2 * 6.0f);
    EXPECT_EQ(ads->curIndex, 0) << "back to the first after the last";
}

TEST_F(Carousel, ATapDuringAFadeOpensThePageOfTheEntryShown) {
    Build(2, 2, 2);
    world.RunFor(0.2f);
    ads->OpenGame();
    // 5.6 s since Build, a tenth of a second into the fade-out, so the index must still be 0.
    world.RunFor(5.4f);  // fading out the first entry
    ASSERT_GT(Alpha(), 0);
    ASSERT_LT(Alpha(), 1);
    ads->OpenGame();
    world.RunFor(0.6f);  // fading in the second
    ASSERT_LT(Alpha(), 1);
    ASSERT_EQ(label->text(), "game 1");
    ads->OpenGame();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=id0", "market://details?id=id0",
                                                  "market://details?id=id1"}));
}

TEST_F(Carousel, OneEntryFadesOutAndBackIn) {
    Build(1, 1, 1);
    world.RunFor(5.9f);
    EXPECT_LT(Alpha(), 0.5f);
    // 6.25 s: the single entry has wrapped round to itself and is halfway through fading in again.
    world.RunFor(0.35f);
    EXPECT_EQ(ads->curIndex, 0);
    EXPECT_EQ(label->text(), "game 0");
    EXPECT_GT(Alpha(), 0);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(Carousel, UnusableListsKeepTheBoxInvisibleAndItOpensNothing) {
    struct Case {
        const char* what;
        size_t urls, videos, names;
        bool holders;
    };
    const Case cases[] = {
        {"empty lists", 0, 0, 0, true},
        {"a clip missing", 2, 1, 2, true},
        {"a name too many", 2, 2, 3, true},
        {"no holders", 2, 2, 2, false},
    };
    // The world is shared by the cases: each Build adds another box and points the fixture's
    // members at the newest one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.hostCalls().Drain();
        Build(c.urls, c.videos, c.names, c.holders);
        world.RunFor(1);
        EXPECT_FALSE(ads->running());
        // With no holder assigned the carousel can't reach the image, which keeps the alpha Build
        // gave it.
        if (c.holders) {
            EXPECT_EQ(Alpha(), 0);
        }
        EXPECT_FALSE(player->isPlaying());
        ads->OpenGame();
        EXPECT_TRUE(Opened().empty());
    }
}

}  // namespace
}  // namespace guessing
