// The shell's texts: the reader of "My/lang" on damaged files, the language it starts in, and the labels
// and pictures that follow the language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/resources/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/localization_manager.h"
#include "shell/localization_text.h"
#include "host/host_test_support.h"

namespace shell {
namespace {

// A world whose assets are a folder holding only `lang` as "My/lang" (none when `lang` is null).
class ShellTexts : public ::testing::Test {
protected:
    engine::World world;
    std::filesystem::path root;

    void Assets(const char* lang) {
        // The folder carries the test's name, so tests don't share files. A parameterised name
        // contains a slash, as in ".../plain", which makes a nested folder; create_directories
        // builds the levels in between.
        root = std::filesystem::path(::testing::TempDir()) /
               ("shell_texts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; an old lang.txt would spoil the case that
        // needs the file to be missing.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "My");
        // Binary mode keeps line ends as written, which the "crlf" case depends on. The temporary
        // stream closes at the end of the statement, so the file is complete before Resources is
        // created.
        if (lang) std::ofstream(root / "My" / "lang.txt", std::ios::binary) << lang;
        world.SetResources(std::make_unique<engine::Resources>(root, world.log()));
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

struct ReadCase {
    const char* name;
    const char* text;
    const char* key;
    const char* zh;  // null: the key is not there
    const char* en;
};

// ShellTexts already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LangReader : public ShellTexts, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LangReader, SurvivesDamagedTextAndKeepsWhatIsWellFormed) {
    const ReadCase& c = GetParam();
    Assets(c.text);
    LocalizationManager& m = LocalizationManager::GetInstance(world);
    EXPECT_EQ(m.language, "zh");
    auto zh = m.GetValue(c.key);
    // Setting the field directly is enough for the next GetValue(), which picks the language at
    // the time of the call.
    m.language = "en";
    auto en = m.GetValue(c.key);
    // A missing key gives no value in either language, and the return keeps the code below from
    // dereferencing it. An empty translation is different: "a=甲=" has a value for English, the
    // empty string.
    if (!c.zh) {
        EXPECT_FALSE(zh.has_value()) << *zh;
        EXPECT_FALSE(en.has_value());
        return;
    }
    ASSERT_TRUE(zh && en);
    EXPECT_EQ(*zh, c.zh);
    EXPECT_EQ(*en, c.en);
}

// A line splits at its equals signs into key, Chinese and English, so "a=甲=A=more" gives "甲" and
// "A" and drops the rest. With only one sign the whole line is skipped, Chinese included, and
// reading goes on with the next. In "crlf" the English must be "A" without a trailing carriage
// return.
INSTANTIATE_TEST_SUITE_P(
    Damaged, LangReader,
    ::testing::Values(ReadCase{"plain", "a=甲=A\nb=乙=B", "b", "乙", "B"},
                      ReadCase{"blankLines", "\n\na=甲=A\n\n", "a", "甲", "A"},
                      ReadCase{"lineWithoutTwoEquals", "a=甲\nb=乙=B\n", "a", nullptr, nullptr},
                      ReadCase{"lineAfterABadOne", "a=甲\nb=乙=B\n", "b", "乙", "B"},
                      ReadCase{"crlf", "a=甲=A\r\nb=乙=B\r\n", "a", "甲", "A"},
                      ReadCase{"duplicateKeepsTheFirst", "a=甲=A\na=丙=C\n", "a", "甲", "A"},
                      ReadCase{"extraFieldsAreCut", "a=甲=A=more\n", "a", "甲", "A"},
                      ReadCase{"emptyEnglish", "a=甲=\n", "a", "甲", ""},
                      ReadCase{"missingFile", nullptr, "a", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTexts, TheStoredLanguageIsKeptAndAMissingOneFollowsTheChannel) {
    struct Case {
        const char* channel;
        const char* stored;  // null: no "lang" yet
        const char* language;
    };
    // The third case separates the two rules: "overseas" alone would give "en", but the stored
    // "zh" wins.
    for (const Case& c : {Case{"overseas", nullptr, "en"}, Case{"xiaomi", nullptr, "zh"}, Case{"overseas", "zh", "zh"}}) {
        engine::World w;
        engine::DesktopHostConfig config;
        config.test = false;
        config.channel = c.channel;
        host_test::UseDesktopHost(w, config);
        // Has to be stored before the first GetInstance() for this world, since that is where the
        // starting language is settled.
        if (c.stored) w.prefs().SetString("lang", c.stored);
        EXPECT_EQ(LocalizationManager::GetInstance(w).language, c.language) << c.channel;
        // A language chosen from the channel is also written back, so "lang" exists afterwards
        // even where nothing was stored.
        EXPECT_EQ(w.prefs().GetString("lang"), c.language);
    }
}

TEST_F(ShellTexts, LabelsAndPicturesFollowTheLanguageOnTheNextFrameAndAMissingKeyIsEmpty) {
    Assets("title=标题=Title\n");
    engine::GameObject& title = world.CreateObject("title");
    auto& titleLabel = title.AddComponent<engine::Text>();
    title.AddComponent<LocalizationText>().key = "title";
    engine::GameObject& missing = world.CreateObject("missing");
    auto& missingLabel = missing.AddComponent<engine::Text>();
    // Text that is there beforehand shows that a missing key clears the label instead of leaving
    // it alone.
    missingLabel.SetText("placeholder");
    missing.AddComponent<LocalizationText>().key = "nothing";
    engine::GameObject& logo = world.CreateObject("logo");
    auto& image = logo.AddComponent<engine::Image>();
    auto& picture = logo.AddComponent<LocalizationImage>();
    // The assets folder holds no such pictures, so the checks below concern the path given to the
    // image, not a loaded file.
    picture.zh = "My/logo_zh";
    picture.en = "My/logo_en";

    world.Frames(1);
    EXPECT_EQ(titleLabel.text(), "标题");
    EXPECT_EQ(missingLabel.text(), "");
    EXPECT_EQ(image.sprite(), "My/logo_zh");
    // For a picture, key holds the language last applied, unlike a label's key, which names the
    // text to look up.
    EXPECT_EQ(picture.key, "zh");

    // The preference changes within this call, while labels and pictures wait for the next frame.
    LocalizationManager::GetInstance(world).setLang("en");
    EXPECT_EQ(world.prefs().GetString("lang"), "en");
    world.Frames(1);
    EXPECT_EQ(titleLabel.text(), "Title");
    EXPECT_EQ(image.sprite(), "My/logo_en");
    EXPECT_EQ(picture.key, "en");
}

}  // namespace
}  // namespace shell
