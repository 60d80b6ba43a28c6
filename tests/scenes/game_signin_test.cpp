// The daily sign-in in the shop scene, through the driver: which day is claimable at a start, for a table
// of saved states and clock dates (missed days, a claimed seventh day, a damaged index or date, a clock
// set back); the panel opening by itself only once the tutorial is done; a doubled claim paying twice,
// once.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shop/progression/sign_in_manager.h"
#include "driver_session.h"

namespace {

using nlohmann::json;

// Drives the shop scene through JSON driver commands and checks which day's reward a start offers,
// what claiming it pays and how the panel behaves. A test boots at a chosen date with Start,
// writes the saved state with Pref, then calls Load, since the start works from whatever is stored
// by then. Afterwards it reads the manager's fields, the panel's active state, the log, the stored
// money and the events. Nothing is kept in the fixture itself, so a test can go through the
// sequence several times.
class SignIn : public scenes_test::DriverSession {
protected:
    void Start(const std::string& clock, bool guided = true, json video = "instant") {
        Cmd({{"cmd", "boot"}, {"clock", clock + "T10:00:00Z"}, {"host", {{"video", video}}}});
        if (guided) Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
    }
    // Strings are stored under "string" and everything else under "int", so a float such as Money
    // can't be set through this.
    void Pref(const std::string& key, json value) {
        json r = {{"cmd", "setpref"}, {"key", key}};
        r[value.is_string() ? "string" : "int"] = value;
        Cmd(r);
    }
    void Load() {
        Cmd({{"cmd", "load"}, {"scene", "Game"}});
        // The index, the stored date and the panel are checked right after Load, so the start gets
        // a second of game time to settle them.
        Cmd({{"cmd", "step"}, {"seconds", 1}});
    }
    // Returned as json so that one helper can be compared with both a number (the index) and a
    // string (the date).
    json Field(const std::string& field) {
        return Cmd({{"cmd", "get"}, {"path", "SignInManager"}, {"component", "SignInManager"},
                    {"field", field}})["value"];
    }
    bool PanelShown() {
        return Cmd({{"cmd", "get"}, {"path", "cardBookCanvas/signInPanel"}, {"what", "active"}})["active"];
    }
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        // Held in a named variable because a range-for over an element of the temporary response
        // would outlive it.
        const json response = Cmd({{"cmd", "log"}});
        for (const json& l : response["lines"]) lines.push_back(l["text"]);
        return lines;
    }
    float Money() { return Cmd({{"cmd", "getpref"}, {"key", "Money"}})["value"]["float"]; }
    // `day` counts from 0, as currentSignInIndex does: Path(1, "claimablePanel/getReward") is the
    // button of the second day.
    std::string Path(int day, const std::string& rest) {
        return "cardBookCanvas/signInPanel/signInPanels/" + std::to_string(day) + "/" + rest;
    }
};

TEST_F(SignIn, TheDayClaimableAtAStartFollowsTheSavedCycleAndTheCalendar) {
    struct Case {
        const char* what;
        const char* today;
        std::vector<std::pair<std::string, json>> saved;
        int index;          // currentSignInIndex after the start
        bool claimable;     // the current day can be claimed (the panel opens)
        const char* line;   // a debug line the start writes, or ""
    };
    // Missed days delay the cycle without skipping a reward: day 1 claimed on 01-01 offers index 1
    // on 01-04, not 3. A finished cycle (index 6) and an index out of range (9) both go back to 0.
    // An unreadable or future date keeps the index and offers nothing.
    const std::vector<Case> cases = {
        {"first start", "2026-01-01", {}, 0, true, "今天尚未签到，允许签到"},
        {"day 1 claimed, same day", "2026-01-01",
         {{"LastSignInDate", "2026-01-01"}, {"CurrentSignInIndex", 0}, {"SignInDay_0", 1}}, 0, false,
         "今天已经签到或不需要弹窗"},
        {"day 1 claimed, two days missed", "2026-01-04",
         {{"LastSignInDate", "2026-01-01"}, {"CurrentSignInIndex", 0}, {"SignInDay_0", 1}}, 1, true, ""},
        {"day 2 not claimed on its day", "2026-01-03",
         {{"LastSignInDate", "2026-01-02"}, {"CurrentSignInIndex", 1}, {"SignInDay_0", 1}}, 1, true,
         "请先完成前一天的签到！"},
        {"day 7 claimed", "2026-01-08",
         {{"LastSignInDate", "2026-01-07"}, {"CurrentSignInIndex", 6}, {"SignInDay_0", 1}, {"SignInDay_1", 1},
          {"SignInDay_2", 1}, {"SignInDay_3", 1}, {"SignInDay_4", 1}, {"SignInDay_5", 1}, {"SignInDay_6", 1}},
         0, true, "签到完成，重置签到！"},
        {"damaged index", "2026-01-05",
         {{"LastSignInDate", "2026-01-04"}, {"CurrentSignInIndex", 9}, {"SignInDay_0", 1}}, 0, true,
         "超出签到天数限制，重置签到"},
        {"damaged date", "2026-01-05",
         {{"LastSignInDate", "2026/01/01"}, {"CurrentSignInIndex", 0}, {"SignInDay_0", 1}}, 0, false, ""},
        {"clock set back", "2026-01-15",
         {{"LastSignInDate", "2026-02-01"}, {"CurrentSignInIndex", 0}, {"SignInDay_0", 1}}, 0, false, ""},
        {"month and year end", "2027-01-01",
         {{"LastSignInDate", "2026-12-31"}, {"CurrentSignInIndex", 2}, {"SignInDay_0", 1}, {"SignInDay_1", 1},
          {"SignInDay_2", 1}},
         3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.today);
        for (const auto& [key, value] : c.saved) Pref(key, value);
        Load();
        const std::vector<std::string> log = Log();
        EXPECT_EQ(Field("currentSignInIndex"), c.index);
        // The start stores today's date even when nothing is claimed; with the clock set back,
        // 2026-02-01 becomes 2026-01-15.
        EXPECT_EQ(Field("lastSignInDate"), c.today);
        EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "LastSignInDate"}})["value"]["string"], c.today);
        EXPECT_EQ(PanelShown(), c.claimable);
        EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", Path(c.index, "claimablePanel")}, {"what", "active"}})["active"],
                  c.claimable);
        // An empty line means the case expects no particular message.
        if (*c.line) {
            EXPECT_NE(std::find(log.begin(), log.end(), c.line), log.end()) << c.line;
        }
    }
}

TEST_F(SignIn, ThePanelOpensByItselfOnlyOnceTheTutorialIsDone) {
    Start("2026-01-01", false);
    Load();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Field("currentSignInIndex"), 0);
    // The panel around it is closed, so this reads the object's own flag: the day is ready to
    // claim although nothing is shown.
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", Path(0, "claimablePanel")}, {"what", "active"}})["activeSelf"]);
}

// CurrentSignInIndex is left unset here; with day 1 marked and yesterday's date stored, the start
// still moves on to index 1.
TEST_F(SignIn, ADoubledClaimPaysTwiceTheRewardOnceAndMarksTheDay) {
    Start("2026-01-02");
    Pref("LastSignInDate", "2026-01-01");
    Pref("SignInDay_0", 1);
    Load();
    ASSERT_EQ(Field("currentSignInIndex"), 1);
    const float before = Money();
    // Takes the events recorded so far, so that the exact list compared below holds only those of
    // the claim.
    Cmd({{"cmd", "events"}});
    Cmd({{"cmd", "click"}, {"path", Path(1, "claimablePanel/getDoubleReward")}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    // Twice the 60 that the plain claim of the same day pays in the next test.
    EXPECT_EQ(Money(), before + 120);
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "SignInDay_1"}})["value"]["int"], 1);
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", Path(1, "unclaimablePanel/unclaimablePanelText")}, {"what", "text"}})["text"],
              "已领取");
    const json events = Cmd({{"cmd", "events"}})["events"];
    EXPECT_EQ(events, json::parse(R"([{"kind":"Video","data":{"id":30003,"statu":"点击"}},
                                      {"kind":"Video","data":{"id":30003,"statu":"成功"}},
                                      {"kind":"Click","data":{"id":40001}}])"));
    // A second claim of the same day (a repeated button or video answer) pays nothing.
    ASSERT_NE(shop::SignInManager::instance.get(), nullptr);
    // Called directly, without the buttons, so the refusal has to come from the manager itself:
    // both calls return false and the money stays at before + 120.
    EXPECT_FALSE(shop::SignInManager::instance->GetRewardByDay(2, true));
    EXPECT_FALSE(shop::SignInManager::instance->GetRewardByDay(3, false));
    EXPECT_EQ(Money(), before + 120);
}

TEST_F(SignIn, ADoubledPackRewardIsTwoBoxesOfTwentyAndAPlainClaimNoVideo) {
    Start("2026-01-01");
    Load();
    Cmd({{"cmd", "click"}, {"path", Path(0, "claimablePanel/getDoubleReward")}});
    Cmd({{"cmd", "step"}, {"seconds", 3}});
    // Only the top level of the tree is counted, which is where the delivered boxes appear.
    const json tree = Cmd({{"cmd", "tree"}, {"depth", 1}})["tree"];
    int boxes = 0;
    for (const json& n : tree)
        if (n["name"] == "Box(Clone)") ++boxes;
    EXPECT_EQ(boxes, 2);

    // The next day's plain claim: money, no video.
    Start("2026-01-02");
    Pref("LastSignInDate", "2026-01-01");
    Pref("SignInDay_0", 1);
    Load();
    const float before = Money();
    Cmd({{"cmd", "events"}});
    Cmd({{"cmd", "click"}, {"path", Path(1, "claimablePanel/getReward")}});
    // No step comes between click and check, so a plain claim has to pay within the click itself.
    EXPECT_EQ(Money(), before + 60);
    EXPECT_EQ(Cmd({{"cmd", "events"}})["events"], json::parse(R"([{"kind":"Click","data":{"id":40001}}])"));
}

TEST_F(SignIn, ClosingRightAfterOpeningLeavesTheJoystickShown) {
    Start("2026-01-01");
    Load();
    Cmd({{"cmd", "click"}, {"path", "cardBookCanvas/signInPanel/closeSignIn"}});
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "virtualJoystickCanvas"}, {"what", "active"}})["active"]);
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/signInButton"}});
    // Closes again only five frames after the button opened the panel; the second that follows
    // lets anything the opening left pending run before the joystick is checked.
    Cmd({{"cmd", "step"}, {"frames", 5}});
    Cmd({{"cmd", "click"}, {"path", "cardBookCanvas/signInPanel/closeSignIn"}});
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Cmd({{"cmd", "get"}, {"path", "virtualJoystickCanvas"}, {"what", "active"}})["active"]);
}

}  // namespace
