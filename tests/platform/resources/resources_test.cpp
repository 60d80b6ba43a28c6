/*
 * Checks how asset paths turn into JSON documents, text, sprites and materials, and what is logged
 * when they do not. Loads return a pointer or an optional, empty on failure, while the reason goes
 * to the Log handed to the loader, so most checks read both. Since log lines pile up until Drain,
 * loops over bad inputs drain first and then count. The folder tests run on fixture files, the
 * cache test on a temporary folder it deletes midway, and the in-memory tests on path-to-content
 * tables.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shared by the folder tests, which only read from it. The source folder comes from the build as a
// macro, so the build must define it.
const fs::path kFixtureRoot = fs::path(DUOPACK_SOURCE_DIR) / "tests/data/assets";

// Adds each comparison as 0 or 1. Only lines not yet drained count: with one warning and one error
// pending, either level gives 1, and after a Drain both give 0.
int CountLines(const Log& log, LogLevel level) {
    int n = 0;
    for (const auto& line : log.Pending()) n += line.level == level;
    return n;
}

class ResourcesTest : public ::testing::Test {
protected:
    // Must stay declared before the loader: members are constructed in declaration order and the
    // loader is handed this log.
    Log log;
    // GoogleTest builds a new fixture object for each test, so no test starts with loads or log
    // lines left by another.
    Resources resources{kFixtureRoot, log};
};

TEST_F(ResourcesTest, LoadsJsonWithCommentsAndUtf8) {
    const nlohmann::json* doc = resources.LoadJson("Data/Catalogue");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->at("items").size(), 2u);
    EXPECT_EQ(doc->at("items")[0].at("name").get<std::string>(), "可乐");
    EXPECT_EQ(doc->at("items")[1].at("name").get<std::string>(), "收银10次：0/10");
    // The comparison is made in float on purpose: 9.88 has no exact binary form, so the parsed
    // double would not equal 9.88f without the narrowing.
    EXPECT_EQ(doc->at("items")[1].at("price").get<float>(), 9.88f);
    EXPECT_TRUE(log.Pending().empty());
}

TEST_F(ResourcesTest, MalformedJsonNamesFileAndPosition) {
    EXPECT_EQ(resources.LoadJson("Data/Broken"), nullptr);
    // An ASSERT, because the next line indexes the first pending entry and must not run on an
    // empty log.
    ASSERT_EQ(CountLines(log, LogLevel::Error), 1);
    const std::string& line = log.Pending()[0].text;
    EXPECT_NE(line.find("Broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find("line 3, column 10"), std::string::npos) << line;
}

TEST_F(ResourcesTest, MissingJsonIsAnError) {
    EXPECT_EQ(resources.LoadJson("Data/NoSuchAsset"), nullptr);
    ASSERT_EQ(CountLines(log, LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Data/NoSuchAsset"));
}

TEST_F(ResourcesTest, TextKeepsExactBytes) {
    // The carriage return, the tab and the three-byte UTF-8 characters must come back as stored,
    // so reading may neither translate line ends nor trim.
    EXPECT_EQ(resources.LoadText("Texts/lang"), std::string("zh\r\nline two \xe4\xb8\xad\xe6\x96\x87\tend"));
    EXPECT_EQ(resources.LoadText("Texts/README"), "bare file, no extension\n");
    EXPECT_EQ(resources.LoadText("Texts/Missing"), std::nullopt);
    // A missing text is only a warning, whereas a missing JSON asset is an error; the two counts
    // pin that difference.
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1);
    EXPECT_EQ(CountLines(log, LogLevel::Error), 0);
}

TEST_F(ResourcesTest, LookupPrefersJsonThenTxtThenBarePath) {
    // Text loading also tries the .json suffix and returns the source unparsed, so the spacing
    // inside the braces matters here.
    EXPECT_EQ(resources.LoadText("Order/Both"), R"({"source": "json"})");
    EXPECT_EQ(resources.LoadText("Order/TxtOnly"), "from txt");
    // A path that already carries its suffix still works, through the bare-path step of the
    // lookup.
    EXPECT_EQ(resources.LoadText("Order/TxtOnly.txt"), "from txt");
    // The bare name wins only when nothing with a suffix exists.
    EXPECT_EQ(resources.LoadText("Texts/README"), "bare file, no extension\n");
}

// The fixture holds ../outside.json next to the asset root, so a lexical
// escape would find a real file.
TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // Without this file a plain "not found" could pass for a refusal, and the escape cases would
    // prove nothing.
    ASSERT_TRUE(fs::exists(kFixtureRoot / "../outside.json"));
    // "Data/../../outside" starts inside the root: the first ".." returns to it and the second
    // leaves it. The backslash form and the empty path are refused as well, though neither climbs
    // out.
    for (const char* bad : {"../outside", "Data/../../outside", "..", "/etc/passwd", "Data\\Catalogue", ""}) {
        log.Drain();
        EXPECT_EQ(resources.LoadJson(bad), nullptr) << bad;
        EXPECT_EQ(resources.LoadText(bad), std::nullopt) << bad;
        EXPECT_EQ(resources.LoadSprite(bad), nullptr) << bad;
        EXPECT_EQ(resources.LoadMaterial(bad), nullptr) << bad;
        // One error from each of the four loaders. A refused text path is thus an error too,
        // unlike a text that is merely missing.
        EXPECT_EQ(CountLines(log, LogLevel::Error), 4) << bad;
        EXPECT_TRUE(log.Contains("refused")) << bad;
    }
}

TEST_F(ResourcesTest, LoadsSpriteDescriptors) {
    const Sprite* coin = resources.LoadSprite("Pictures/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->width, 64);
    EXPECT_EQ(coin->height, 32);
}

TEST_F(ResourcesTest, PictureImageFilesResolveBesideTheDescriptor) {
    const Sprite* smile = resources.LoadSprite("Pictures/Smile");
    ASSERT_NE(smile, nullptr);
    // Path equality compares the elements as written, without normalising, so the stored path must
    // be the root, the descriptor's folder and the image name joined with no leftover "..".
    EXPECT_EQ(smile->pixels, kFixtureRoot / "Pictures/Faces/Smile.png");
    EXPECT_TRUE(log.Pending().empty());
    // Checked for existence only: decoding is the drawing's business.
    ASSERT_NE(resources.LoadSprite("Pictures/BrokenImage"), nullptr);
    EXPECT_EQ(resources.LoadSprite("Pictures/BrokenImage")->pixels, kFixtureRoot / "Pictures/Faces/Broken.png");
    // A picture that names no image has an empty path here, which is how callers can tell it has
    // no pixels.
    EXPECT_TRUE(resources.LoadSprite("Pictures/Coin")->pixels.empty());
}

TEST_F(ResourcesTest, ABadImageNameKeepsThePictureWithoutPixels) {
    const struct {
        const char* path;
        // The level depends on the cause: an image that is not there is a warning, while a name
        // that escapes the folder or is not a text is an error.
        LogLevel level;
        const char* reason;
    } cases[] = {
        {"Pictures/Lost", LogLevel::Warning, "no image file"},
        {"Pictures/Escaping", LogLevel::Error, "leaves the asset folder"},
        {"Pictures/NumberedImage", LogLevel::Error, "\"image\" must be a text"},
    };
    for (const auto& c : cases) {
        log.Drain();
        const Sprite* s = resources.LoadSprite(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->width, 8) << c.path;
        EXPECT_TRUE(s->pixels.empty()) << c.path;
        // Counts lines of every level, so a second message about the same image would fail the
        // case as well.
        ASSERT_EQ(log.Pending().size(), 1u) << c.path;
        EXPECT_EQ(log.Pending()[0].level, c.level) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path << ": " << log.Pending()[0].text;
    }
}

TEST_F(ResourcesTest, BadOrMissingPicturesYieldNothing) {
    // A missing picture is a warning, but a descriptor that exists and is wrong, as in the table
    // below, is an error.
    EXPECT_EQ(resources.LoadSprite("Pictures/NoSuchPicture"), nullptr);
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1);
    const struct {
        const char* path;
        const char* reason;
    } bad[] = {
        {"Pictures/NegativeWidth", "\"width\""},
        {"Pictures/NoHeight", "\"height\" is missing"},
        {"Materials/Sky", "not a picture descriptor"},
        {"Data/Catalogue", "not a picture descriptor"},
    };
    for (const auto& c : bad) {
        log.Drain();
        EXPECT_EQ(resources.LoadSprite(c.path), nullptr) << c.path;
        ASSERT_EQ(CountLines(log, LogLevel::Error), 1) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path << ": " << log.Pending()[0].text;
    }
}

TEST_F(ResourcesTest, LoadsMaterialDescriptorsWithDefaults) {
    const Material* sky = resources.LoadMaterial("Materials/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->name, "Sky");
    // These components are sums of powers of two, so float equality is exact; a value such as 0.1
    // would depend on how it was rounded.
    EXPECT_EQ(sky->color, Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(sky->texture, "SkyGradient");
    EXPECT_EQ(sky->floats, (std::map<std::string, float>{{"_Exposure", 1.5f}, {"_TransitionFactor", 0.25f}}));

    const Material* plain = resources.LoadMaterial("Materials/Plain");
    ASSERT_NE(plain, nullptr);
    // What a material gets when its descriptor leaves the fields out: white, an empty texture name
    // and no floats, with nothing logged.
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_EQ(plain->texture, "");
    EXPECT_TRUE(plain->floats.empty());

    const Material* tinted = resources.LoadMaterial("Materials/Tinted");
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(log.Pending().empty());
}

TEST_F(ResourcesTest, BadOrMissingMaterialsAreErrors) {
    // Three ways to fail: a bad float value, a descriptor of another kind, and no file. Here the
    // missing file is an error, unlike a missing picture.
    for (const char* path : {"Materials/BadFloat", "Pictures/Coin", "Materials/NoSuchMaterial"}) {
        log.Drain();
        EXPECT_EQ(resources.LoadMaterial(path), nullptr) << path;
        EXPECT_EQ(CountLines(log, LogLevel::Error), 1) << path;
    }
}

// Loads are cached: after the first load the file is not read again, so
// changing or deleting it makes no difference, and a failure is reported once.
TEST(ResourcesCache, LaterLoadsReturnTheFirstResult) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("duopack-resources-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "M62/Data");
    // The temporary stream closes at the end of the statement, so the content is on file before
    // any load reads it.
    auto write = [&](const char* relative, const char* text) { std::ofstream(root / relative) << text; };
    write("M62/Data/Shelf.json", R"({"shelves": 3})");
    write("M62/Note.txt", "first");
    write("M62/Tile.json", R"({"kind": "sprite", "width": 4, "height": 4})");
    write("M62/Outline.json", R"({"kind": "material", "floats": {"_Width": 2}})");

    Log log;
    Resources resources(root, log);
    const auto* json = resources.LoadJson("M62/Data/Shelf");
    const auto* sprite = resources.LoadSprite("M62/Tile");
    const auto* material = resources.LoadMaterial("M62/Outline");
    ASSERT_NE(json, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(resources.LoadText("M62/Note"), "first");
    EXPECT_EQ(resources.LoadText("M62/Gone"), std::nullopt);

    // With the sources gone, the repeated loads below can only succeed from what the loader kept.
    fs::remove_all(root / "M62");
    write("M62/Gone.txt", "appeared later");  // not looked for again

    // Compares addresses, not contents: callers may hold on to a returned pointer, and later loads
    // must neither move nor replace the object.
    EXPECT_EQ(resources.LoadJson("M62/Data/Shelf"), json);
    EXPECT_EQ(resources.LoadSprite("M62/Tile"), sprite);
    EXPECT_EQ(resources.LoadMaterial("M62/Outline"), material);
    EXPECT_EQ(json->at("shelves"), 3);
    EXPECT_EQ(resources.LoadText("M62/Note"), "first");
    EXPECT_EQ(resources.LoadText("M62/Gone"), std::nullopt);
    EXPECT_EQ(log.Pending().size(), 1u);  // the one missing text, reported once
    fs::remove_all(root);
}

// A data asset parsed for one world is shared with the next by its bytes, never by its path: each
// world sees exactly what its own file holds, and a malformed file is reported by every world.
TEST(ResourcesCache, WorldsShareParsedAssetsByTheirExactBytes) {
    const std::string shelf = R"({"shelves": 3, "name": "货架"})";
    const std::string broken = "{\n  \"a\": ]\n}";
    Log firstLog, secondLog, thirdLog;
    // Each loader gets its own log, so it can be told which of them reported the broken file.
    Resources first(ResourceFiles{{"Data/Shelf.json", shelf}, {"Data/Broken.json", broken}}, firstLog);
    Resources second(ResourceFiles{{"Other/Copy.json", shelf}, {"Data/Broken.json", broken}}, secondLog);
    Resources third(ResourceFiles{{"Data/Shelf.json", R"({"shelves": 4})"}}, thirdLog);

    const nlohmann::json* a = first.LoadJson("Data/Shelf");
    const nlohmann::json* b = second.LoadJson("Other/Copy");
    const nlohmann::json* c = third.LoadJson("Data/Shelf");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(*a, nlohmann::json::parse(shelf));
    EXPECT_EQ(*b, *a);
    // A cache keyed by path would return the first loader's 3 here instead of 4.
    EXPECT_EQ(c->at("shelves"), 4) << "same path, other bytes";
    EXPECT_EQ(first.LoadJson("Data/Broken"), nullptr);
    EXPECT_EQ(second.LoadJson("Data/Broken"), nullptr);
    EXPECT_TRUE(firstLog.Contains("Data/Broken.json is not valid JSON at line 2"));
    // The same broken bytes already failed in the first loader; that must not silence the report
    // in the second.
    EXPECT_TRUE(secondLog.Contains("Data/Broken.json is not valid JSON at line 2"));
    EXPECT_TRUE(thirdLog.Pending().empty());
}

// Content held in memory is looked up by the folder's rules and never read
// from the disk: "Data/Catalogue" exists in the fixture folder but not here.
TEST(ResourcesInMemory, FollowsTheFolderRulesWithoutTheDisk) {
    Log log;
    Resources resources(ResourceFiles{{"Order/Both.json", R"({"source": "json"})"},
                                      {"Order/Both.txt", "from txt"},
                                      {"Order/TxtOnly.txt", "from txt"},
                                      {"Texts/README", "bare\n"},
                                      {"Data/Broken.json", "{\n  \"a\": 1,\n  \"b\": ]\n}"},
                                      {"Pictures/Coin.json", R"({"kind": "sprite", "width": 8, "height": 4})"},
                                      {"Materials/Skin.json", R"({"kind": "material", "texture": "Skin01"})"}},
                        log);
    // The placeholder root stands where the folder would be in messages, as the "<memory>" checks
    // below show.
    EXPECT_EQ(resources.Root(), Resources::kMemoryRoot);
    EXPECT_TRUE(log.Pending().empty());

    struct Case {
        const char* path;
        // An empty optional means the load must fail, whether the path is unknown or refused; the
        // two log checks after the loop tell those causes apart.
        std::optional<std::string> text;
    } cases[] = {
        {"Order/Both", R"({"source": "json"})"},  // .json before .txt
        {"Order/TxtOnly", "from txt"},
        {"Order/TxtOnly.txt", "from txt"},
        {"Texts/README", "bare\n"},
        {"Data/Catalogue", std::nullopt},  // only in the folder
        {"../Order/Both", std::nullopt},
        {"/Order/Both", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(resources.LoadText(c.path), c.text) << c.path;
    EXPECT_TRUE(log.Contains("no text file \"Data/Catalogue\" below <memory>"));
    EXPECT_TRUE(log.Contains("refused text file path \"../Order/Both\""));

    ASSERT_NE(resources.LoadJson("Order/Both"), nullptr);
    EXPECT_EQ(resources.LoadJson("Order/Both")->at("source"), "json");
    // Clears the misses and refusals logged above, so the text printed if the next check fails is
    // the JSON error.
    log.Drain();
    EXPECT_EQ(resources.LoadJson("Data/Broken"), nullptr);
    // Lines and columns count from 1: the third line is two spaces, "b" in quotes, a colon and a
    // space, seven characters, which puts the stray bracket in column 8.
    EXPECT_TRUE(log.Contains("<memory>/Data/Broken.json is not valid JSON at line 3, column 8")) << log.Pending()[0].text;

    const Sprite* coin = resources.LoadSprite("Pictures/Coin");
    ASSERT_NE(coin, nullptr);
    // The descriptor above holds no name, so this one comes from the last part of the path.
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->width, 8);
    const Material* skin = resources.LoadMaterial("Materials/Skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->texture, "Skin01");
}

// Leaving out the root selects the assets folder of the source tree, and constructing the loader
// logs nothing.
TEST(ResourcesRoot, DefaultRootIsTheGameAssetFolder) {
    Log log;
    Resources resources(log);
    EXPECT_EQ(resources.Root(), fs::path(DUOPACK_SOURCE_DIR) / "assets");
    EXPECT_TRUE(log.Pending().empty());
}

}  // namespace
}  // namespace engine
