// The shell's service buttons: which show on which channel, and what one click does.

#include "shell/button_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_test_support.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/localization_manager.h"

namespace shell {
namespace {

// These tests build service buttons in a world with a desktop host, run one frame, and then look
// at which buttons are still active or at what a click sends to the host. Each button is a game
// object named after its kind, so the lists of names double as lists of kinds. The host has to be
// installed before that first frame, because what a button shows depends on the channel and on the
// host's answers. Tests that go through several channels or kinds build a new world per case, so
// nothing carries over from one case to the next.
class ServiceButtons : public ::testing::Test {
protected:
    engine::World world;
    // Host() hands the host a copy, so entries such as ints["getAge"] must be filled in before
    // Host() is called.
    engine::DesktopHostConfig config;

    void Host(const char* channel, bool test = false) {
        config.test = test;
        config.channel = channel;
        host_test::UseDesktopHost(world, config);
    }
    // The kind is assigned after AddComponent has returned, so it is in place only from then on;
    // callers run a frame before checking what the button shows.
    ButtonMgr& Make(BtnName kind) {
        engine::GameObject& go = world.CreateObject(std::string(EnumNames(kind)[size_t(kind)]));
        go.AddComponent<engine::Image>();
        go.AddComponent<engine::Button>();
        auto& mgr = go.AddComponent<ButtonMgr>();
        mgr.btnName = kind;
        return mgr;
    }
    // The kinds whose button shows once every button has had its first frame.
    std::vector<std::string> Shown() {
        // All the buttons exist before the single frame runs, and the result follows the order of
        // the enum because k counts upwards.
        std::vector<ButtonMgr*> all;
        for (size_t k = 0; k < EnumNames(BtnName{}).size(); ++k) all.push_back(&Make(BtnName(k)));
        world.Frames(1);
        std::vector<std::string> shown;
        for (ButtonMgr* m : all)
            if (m->gameObject().activeSelf()) shown.push_back(m->gameObject().name());
        return shown;
    }
};

TEST_F(ServiceButtons, EachKindShowsOnlyOnTheChannelsThatOfferIt) {
    struct Case {
        const char* channel;
        bool reward;
        std::vector<std::string> shown;
    };
    // The names stand in enum order and the whole list is compared, so a missing button and an
    // extra one both fail. REWARD appears exactly in the rows where getReward is true: "xiaomi"
    // has it, "oppo" does not.
    const std::vector<Case> cases{
        {"none", false, {"EXIT", "AGE"}},
        {"overseas", true, {"REWARD", "EXIT"}},
        {"oppo", false, {"MOREGAME", "YINSI", "KEFU", "EXIT", "AGE"}},
        {"hw", false, {"YINSI", "KEFU", "EXIT", "AGE", "LANG"}},
        {"xiaomi", true, {"REWARD", "YINSI", "KEFU", "EXIT", "AGE"}},
    };
    for (const Case& c : cases) {
        engine::World w;
        engine::DesktopHostConfig cfg;
        cfg.test = false;
        cfg.channel = c.channel;
        cfg.bools["getReward"] = c.reward;
        host_test::UseDesktopHost(w, cfg);
        std::vector<std::string> shown;
        std::vector<ButtonMgr*> all;
        for (size_t k = 0; k < EnumNames(BtnName{}).size(); ++k) {
            engine::GameObject& go = w.CreateObject(std::string(EnumNames(BtnName(k))[k]));
            go.AddComponent<engine::Button>();
            all.push_back(&go.AddComponent<ButtonMgr>());
            all.back()->btnName = BtnName(k);
        }
        w.Frames(1);
        for (ButtonMgr* m : all)
            if (m->gameObject().activeSelf()) shown.push_back(m->gameObject().name());
        EXPECT_EQ(shown, c.shown) << c.channel;
    }
}

TEST_F(ServiceButtons, TestModeAsksTheHostNothingAndShowsExitAndAge) {
    // The channel is "oppo", which shows five buttons outside test mode, so getting only two
    // proves that test mode overrides the channel.
    Host("oppo", true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"EXIT", "AGE"}));
    EXPECT_TRUE(world.hostCalls().Pending().empty());
}

TEST_F(ServiceButtons, TheAgeButtonShowsThePictureOfTheHostsAge) {
    config.ints["getAge"] = 12;
    Host("xiaomi");
    ButtonMgr& age = Make(BtnName::AGE);
    world.Frames(1);
    // The host's number becomes the last part of the sprite path: 12 gives "My/Textrues/12".
    EXPECT_EQ(age.gameObject().GetComponent<engine::Image>()->sprite(), "My/Textrues/12");
}

TEST_F(ServiceButtons, AClickRunsItsKindsOperationExactlyOnce) {
    struct Case {
        BtnName kind;
        std::vector<std::string> calls;  // what reaches the host
    };
    // The whole list of calls is compared, so an operation run twice would give two entries and
    // fail. AGE expects an empty list: its click must not reach the host. LANG has its own test,
    // since its effect is on the stored language.
    const std::vector<Case> cases{{BtnName::MOREGAME, {"moreGame"}}, {BtnName::YINSI, {"clickYS"}},
                                  {BtnName::KEFU, {"openDialog"}},   {BtnName::EXIT, {"exit"}},
                                  {BtnName::REWARD, {"openVideo"}},  {BtnName::AGE, {}}};
    for (const Case& c : cases) {
        engine::World w;
        engine::DesktopHostConfig cfg;
        cfg.test = false;
        cfg.channel = "oppo";
        cfg.bools["getReward"] = true;
        cfg.video = engine::VideoPolicy::Instant;
        host_test::UseDesktopHost(w, cfg);
        engine::GameObject& go = w.CreateObject("button");
        auto& button = go.AddComponent<engine::Button>();
        go.AddComponent<ButtonMgr>().btnName = c.kind;
        w.Frames(1);
        // The first frame can leave host calls and log lines of its own. Both are emptied here, so
        // that what is found afterwards comes from the click.
        w.hostCalls().Drain();
        w.log().Drain();
        button.onClick().Invoke();
        EXPECT_EQ(host_test::CallNames(w), c.calls) << EnumNames(c.kind)[size_t(c.kind)];
        // No frame runs between the click and this check, so with the Instant policy the reward
        // must already have been reported back by the time Invoke() returns.
        if (c.kind == BtnName::REWARD) {
            EXPECT_TRUE(w.log().Contains("激励回调成功"));
        }
    }
}

TEST_F(ServiceButtons, TheLanguageButtonSwitchesBetweenChineseAndEnglish) {
    Host("hw");
    ButtonMgr& lang = Make(BtnName::LANG);
    world.Frames(1);
    ASSERT_TRUE(lang.gameObject().activeSelf());
    // The stored value decides, not the manager's current language. By the third round the second
    // click has left the manager at "zh"; a switch based on that would give "en", but the stored
    // "fr" must give "zh", as does anything other than "zh".
    for (const char* stored : {"zh", "en", "fr"}) {
        world.prefs().SetString("lang", stored);
        lang.gameObject().GetComponent<engine::Button>()->onClick().Invoke();
        const std::string next = std::string(stored) == "zh" ? "en" : "zh";
        EXPECT_EQ(world.prefs().GetString("lang"), next) << stored;
        EXPECT_EQ(LocalizationManager::GetInstance(world).language, next);
    }
}

}  // namespace
}  // namespace shell
