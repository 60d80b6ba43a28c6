// Frames drawn in a window (run under xvfb-run): `duopack shot` writes pictures of the asked size that
// show something, a label's pixels follow its text, a hidden panel leaves the scene behind it, and an
// image shows its picture's pixels where it has them.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/play/play_session.h"
#include "app/play/window/gl_window.h"
#include "app/play/window/offscreen_render.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"

namespace app::play {
namespace {

namespace fs = std::filesystem;
using engine::gl::Picture;

// Packs red, green and blue into one integer per pixel and skips the fourth byte, so two pixels
// that differ only in alpha count as one colour. A blank picture therefore gives 1, and no pixels
// give 0.
size_t DistinctColours(const unsigned char* rgba, size_t pixels) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i < pixels; ++i)
        seen.insert(uint32_t(rgba[4 * i]) << 16 | uint32_t(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2]);
    return seen.size();
}

// The size is held twice: as the text handed to the command line and as the numbers the written
// picture is measured against. The two must agree in each row.
struct ShotCase {
    const char* scene;
    const char* size;
    int width, height;
};

TEST(WindowShot, WritesAPictureOfTheAskedSizeThatIsNotBlank) {
    const ShotCase cases[] = {{"counter", "540x960", 540, 960}, {"Game", "960x540", 960, 540}, {"Game", "480x270", 480, 270}};
    for (const ShotCase& c : cases) {
        // Process id, scene and size all go into the name: two cases share the scene "Game", and
        // test processes running at the same time share the temporary directory.
        fs::path out = fs::temp_directory_path() /
                       ("duopack-shot-" + std::to_string(::getpid()) + "-" + c.scene + c.size + ".png");
        std::string command = std::string(DUOPACK_BINARY) + " shot --scene " + c.scene + " --size " + c.size +
                              " --frames 5 --out " + out.string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        int w = 0, h = 0, n = 0;
        // The final 4 makes the loader hand back four bytes per pixel whatever the file stores,
        // which is the stride DistinctColours steps by; n receives the file's own channel count.
        unsigned char* rgba = stbi_load(out.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(rgba, nullptr) << out;
        EXPECT_EQ(w, c.width) << c.scene;
        EXPECT_EQ(h, c.height) << c.scene;
        EXPECT_GT(DistinctColours(rgba, size_t(w) * size_t(h)), 20u) << c.scene << " " << c.size;
        stbi_image_free(rgba);
        fs::remove(out);
    }
}

// One hidden window for the drawings of a test.
class WindowDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = GlWindow::Open(64, 64, "test", false, error);
        ASSERT_TRUE(window_) << error;
        frame_ = std::make_unique<engine::gl::WorldFrame>(std::string(engine::FontService::kDefaultFont));
    }
    // Reverse order of creation: the window holds the GL context, so it goes last, after
    // everything that draws with it.
    void TearDown() override {
        target_.reset();
        frame_.reset();
        window_.reset();
    }

    // Must run before PixelsOf or ColourAt, because target_ is null until then. The target takes
    // the session's screen size, so an element's screen rectangle can be used directly as pixel
    // coordinates in the picture.
    void Start(PlaySession& session) {
        ASSERT_FALSE(session.Start());
        engine::Vec2 s = session.screen();
        target_ = std::make_unique<engine::gl::OffscreenTarget>(int(s.x), int(s.y));
    }

    // The pixels of an element's screen rectangle, top row first.
    std::vector<uint8_t> PixelsOf(PlaySession& session, const std::string& path) {
        // Each call renders the world anew without stepping the session, so a change made through
        // Send is seen without a Frame in between.
        Picture p = RenderPicture(session.world(), *frame_, *target_);
        engine::GameObject* go = session.world().FindByPath(path);
        EXPECT_TRUE(go) << path;
        if (!go) return {};
        engine::Rect r = engine::ScreenRect(*engine::AsRect(*go));
        std::vector<uint8_t> out;
        int x0 = std::max(0, int(r.x)), x1 = std::min(p.width, int(r.x + r.width));
        // Screen y grows upward while picture rows run downward, so the rectangle is flipped. In a
        // picture 960 high, a rectangle at y 100 with height 50 covers rows 810 to 859. The
        // clamping keeps an element that reaches past the screen edge from indexing outside the
        // picture.
        int top = std::max(0, p.height - int(r.y + r.height)), bottom = std::min(p.height, p.height - int(r.y));
        for (int y = top; y < bottom; ++y)
            out.insert(out.end(), p.rgba.begin() + (size_t(y) * size_t(p.width) + size_t(x0)) * 4,
                       p.rgba.begin() + (size_t(y) * size_t(p.width) + size_t(x1)) * 4);
        return out;
    }

    // The colour drawn at a point of an element's screen rectangle (fractions from its left and top).
    std::array<int, 3> ColourAt(PlaySession& session, const std::string& path, float fx, float fy) {
        Picture p = RenderPicture(session.world(), *frame_, *target_);
        engine::GameObject* go = session.world().FindByPath(path);
        EXPECT_TRUE(go) << path;
        if (!go) return {};
        engine::Rect r = engine::ScreenRect(*engine::AsRect(*go));
        // fy counts from the top, hence 1 - fy before the flip. With a picture 960 high and a
        // rectangle at y 100 with height 200, fy 0.93 gives 960 - 114 = row 846, which is 186 rows
        // below the rectangle's top row 660. Nothing is clamped here, so the point has to lie
        // inside the picture.
        int x = int(r.x + fx * r.width), y = p.height - int(r.y + (1 - fy) * r.height);
        const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::gl::WorldFrame> frame_;
    std::unique_ptr<engine::gl::OffscreenTarget> target_;
};

TEST_F(WindowDrawing, ALabelsPixelsFollowItsText) {
    PlayOptions o = PlayOptions::Direct("Game");
    PlaySession session(o);
    Start(session);
    const std::string money = "gameCanvas/gameMoney";
    std::vector<uint8_t> before = PixelsOf(session, money);
    ASSERT_FALSE(before.empty());
    // Shows that drawing is repeatable; without this, the difference expected below could not be
    // put down to the new text.
    EXPECT_EQ(PixelsOf(session, money), before) << "the same frame draws the same pixels";
    session.Send({{"cmd", "set"}, {"path", money}, {"component", "Text"}, {"field", "text"}, {"value", "金钱：987.65"}});
    EXPECT_NE(PixelsOf(session, money), before);
}

TEST_F(WindowDrawing, AHiddenPanelLeavesTheSceneBehindIt) {
    PlayOptions o = PlayOptions::Direct("counter");
    PlaySession session(o);
    Start(session);
    const std::string notice = "Canvas/noticePanel";
    // Taken before the notice appears. The path lookup also finds an inactive object, so the
    // hidden panel still supplies the rectangle to compare.
    std::vector<uint8_t> behind = PixelsOf(session, notice);
    for (int i = 0; i < 301; ++i) session.Frame({});
    ASSERT_TRUE(session.world().FindByPath(notice)->activeInHierarchy());
    for (int i = 0; i < 60; ++i) session.Frame({});  // faded in
    EXPECT_NE(PixelsOf(session, notice), behind) << "the notice shows over the counter";
    session.Send({{"cmd", "click"}, {"path", notice}});
    for (int i = 0; i < 60; ++i) session.Frame({});
    ASSERT_FALSE(session.world().FindByPath(notice)->activeInHierarchy());
    // An exact comparison, 421 frames after the first picture: it holds only while the scene
    // behind the panel draws the same there, and a notice that had not fully gone would break it.
    EXPECT_EQ(PixelsOf(session, notice), behind);
}

// Within a few steps of 255 of each other: filtering and rounding move a colour a little.
void ExpectNear(std::array<int, 3> drawn, std::array<int, 3> expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(drawn[size_t(i)], expected[size_t(i)], 6) << what << " channel " << i;
}

TEST_F(WindowDrawing, AnImageShowsItsPicturesPixelsTintedAndItsColourWithout) {
    PlayOptions o = PlayOptions::Direct("counter");
    PlaySession session(o);
    Start(session);
    const std::string button = "Canvas/addButton";
    // The answer is checked because a refused change would leave the previous case's sprite or
    // colour in place; an answer with no "ok" field counts as refused.
    auto set = [&](const char* field, const OrderedJson& value) {
        OrderedJson answer = session.Send(
            {{"cmd", "set"}, {"path", button}, {"component", "Image"}, {"field", field}, {"value", value}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    };
    // A point of the painted portrait that an upside-down or unmapped picture would not show there:
    // the shirt, low in the middle (the top of the picture and its corner are background).
    const std::string portrait = "R904/chars/default/Pictures/1";
    int w = 0, h = 0, n = 0;
    unsigned char* file = stbi_load((fs::path(DUOPACK_SOURCE_DIR) / "assets" / (portrait + ".png")).string().c_str(),
                                    &w, &h, &n, 3);
    ASSERT_NE(file, nullptr);
    constexpr float kX = 0.5f, kY = 0.93f;
    // Rows of the file run from the top, the same direction as fy in ColourAt, so one pair of
    // fractions names the same spot in both. For a 200 by 200 file this is row 186, column 100,
    // byte offset (186 * 200 + 100) * 3 = 111900.
    const unsigned char* at = file + (size_t(float(h) * kY) * size_t(w) + size_t(float(w) * kX)) * 3;
    const std::array<int, 3> shirt{at[0], at[1], at[2]};
    stbi_image_free(file);

    // The expected colour is the picture's channel times the image's colour, or that colour times
    // 255 where no pixels are available: 0.2, 0.4, 0.6 become 51, 102, 153. Half of the blue is
    // rounded up, so 201 becomes 101.
    const struct {
        const char* what;
        const char* sprite;
        OrderedJson colour;
        std::array<int, 3> expected;
    } cases[] = {
        {"a picture in white shows as painted", portrait.c_str(), {1, 1, 1, 1}, shirt},
        {"a picture is tinted by the image's colour", portrait.c_str(), {1, 0, 0.5, 1}, {shirt[0], 0, (shirt[2] + 1) / 2}},
        {"a picture without pixels is its colour", "M62/Sprites/Cards/Card00", {0.2, 0.4, 0.6, 1}, {51, 102, 153}},
        {"no picture at all is its colour", "", {0.6, 0.2, 0.4, 1}, {153, 51, 102}},
    };
    for (const auto& c : cases) {
        set("sprite", c.sprite);
        set("color", c.colour);
        ExpectNear(ColourAt(session, button, kX, kY), c.expected, c.what);
    }
}

// The session is not needed here, only the fixture's window for its GL context. The cache is local
// to the test and so is destroyed before TearDown closes that window.
TEST_F(WindowDrawing, PictureFilesLoadOnceAndABrokenOneIsReportedOnce) {
    const fs::path pictures = fs::path(DUOPACK_SOURCE_DIR) / "tests/data/assets/Pictures/Faces";
    engine::gl::TextureCache cache;
    engine::Log log;
    unsigned smile = cache.Picture(pictures / "Smile.png", log);
    ASSERT_NE(smile, 0u);
    EXPECT_EQ(cache.Picture(pictures / "Smile.png", log), smile);
    EXPECT_EQ(cache.loaded(), 1);
    // Rows as the file has them: red, green on the first; blue, half-transparent white on the second.
    std::vector<uint8_t> texels(16);
    glBindTexture(GL_TEXTURE_2D, smile);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Two by two texels of four bytes. The file's first row comes first, so the upload does not
    // flip it, and the last texel keeps 255 in its colours beside alpha 128, so they are not
    // multiplied by alpha.
    EXPECT_EQ(texels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
    EXPECT_TRUE(log.Pending().empty());

    for (const char* broken : {"Broken.png", "Missing.png"}) {
        // Empties the log so that the single warning counted below belongs to this file. Asking
        // twice and finding one warning shows that a failed load is remembered as well.
        log.Drain();
        EXPECT_EQ(cache.Picture(pictures / broken, log), 0u) << broken;
        EXPECT_EQ(cache.Picture(pictures / broken, log), 0u) << broken;
        ASSERT_EQ(log.Pending().size(), 1u) << broken;
        EXPECT_EQ(log.Pending()[0].level, engine::LogLevel::Warning) << broken;
        EXPECT_TRUE(log.Contains("drawn as its colour")) << log.Pending()[0].text;
    }
    EXPECT_EQ(cache.loaded(), 1);
}

}  // namespace
}  // namespace app::play
