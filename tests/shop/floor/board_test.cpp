// Board, the open/closed sign: one completed turn flips the store's business flag once and tells the
// player; taps while it turns do nothing; at the tutorial's sign step it advances the tutorial; a turn
// cut short flips nothing.

#include "shop/floor/board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {
namespace {

// The log line an accepted tap writes. TapLines compares whole lines with it, so the wording must
// match the sign's exactly or the counts stay at 0.
const char* const kTapLine = "点击营业板交互事件";

// Puts one sign, a popup service with a template and a HUD button into a world. The store's
// business flag lives in the fixture and the sign reaches it only through its two callbacks.
class SignFixture : public ::testing::Test {
protected:
    SignFixture() {
        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& templates = world.CreatePrefab("Templates");
        engine::GameObject& popup =
            world.CreateObjectWith<engine::RectTransform>("popupText", &templates.transform());
        popup.AddComponent<engine::Image>();
        world.CreateObjectWith<engine::RectTransform>("Text", &popup.transform())
            .AddComponent<engine::Text>();
        popups = &world.CreateObjectWith<engine::RectTransform>("PopupTextManager", &canvas.transform())
                      .AddComponent<PopupTextManager>();
        popups->popupTextPrefab = &popup;
        actionButton = &world.CreateObjectWith<engine::RectTransform>("actionButton", &canvas.transform());

        engine::GameObject& sign = world.CreateObject("board");
        // Tilted by 10 degrees on purpose: on an upright sign a turn about the world's vertical
        // axis would look the same as one about its own.
        sign.transform().SetLocalEulerAngles({10, 30, 0});
        board = &sign.AddComponent<Board>();
        board->getIsBusiness = [this] { return business; };
        board->setIsBusiness = [this](bool open) {
            business = open;
            // Counts calls of the setter rather than changes of the flag, so a second call at the
            // end of one turn would show up too.
            ++flips;
        };
        world.Frames(1);
    }

    // Texts of the screen popups showing or waiting, in order.
    std::vector<std::string> Popups() const {
        // Popups on screen come first, then the texts still in the queue. Inactive children are
        // skipped.
        std::vector<std::string> out;
        for (engine::Transform* child : popups->transform().children())
            if (child->gameObject().activeSelf())
                out.push_back(child->gameObject().GetComponentInChildren<engine::Text>(true)->text());
        out.insert(out.end(), popups->messageQueue.begin(), popups->messageQueue.end());
        return out;
    }

    int TapLines() {
        int n = 0;
        // Pending leaves the lines in the log, so the count runs on through a test: one accepted
        // and one ignored tap give 1.
        for (const engine::LogLine& line : world.log().Pending()) n += line.text == kTapLine ? 1 : 0;
        return n;
    }

    engine::World world;
    PopupTextManager* popups = nullptr;
    engine::GameObject* actionButton = nullptr;
    Board* board = nullptr;
    bool business = false;
    int flips = 0;
};

using SignTurn = SignFixture;

TEST_F(SignTurn, EachCompletedTurnFlipsBusinessOnceAndTellsThePlayer) {
    const engine::Quat start = board->transform().localRotation();
    board->Action();
    EXPECT_EQ(TapLines(), 1);
    EXPECT_FALSE(board->CanRotate);
    // Half of the one-second turn. The tap that follows must neither log nor start a second turn.
    world.RunFor(0.5f);
    board->Action();  // still turning
    EXPECT_EQ(TapLines(), 1);
    EXPECT_FALSE(business) << "nothing changes before the turn ends";
    world.RunFor(0.5f);
    EXPECT_TRUE(business);
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(board->CanRotate);
    EXPECT_EQ(Popups(), std::vector<std::string>{"开始营业"});
    // Multiplying on the right turns about the sign's local axis. With the 10 degree tilt, a turn
    // about the world's axis would end 20 degrees away, far over the 0.01 limit.
    const engine::Quat halfTurn = start * engine::Quat::AngleAxis(180, engine::Vec3::Up());
    EXPECT_LT(engine::Quat::Angle(board->transform().localRotation(), halfTurn), 0.01f)
        << "half a turn about the sign's own vertical axis";

    board->Action();
    world.RunFor(1);
    EXPECT_FALSE(business);
    EXPECT_EQ(flips, 2);
    // The first message is still showing or waiting, so the second joins it.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"开始营业", "结束营业"}));
    EXPECT_LT(engine::Quat::Angle(board->transform().localRotation(), start), 0.01f);
}

TEST_F(SignTurn, AdvancesTheTutorialOnlyAtItsSignStep) {
    struct Case {
        const char* name;
        bool guide;
        int step;
        bool advances;
    };
    for (const Case& c : {Case{"at the sign step", true, 7, true}, Case{"at another step", true, 6, false},
                          Case{"no tutorial", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        int step = c.step, advanced = 0;
        actionButton->SetActive(true);
        // The callbacks of the previous case hold references to locals that are gone by now, so
        // both are cleared before the sign can call them.
        board->guideAtStep = nullptr;
        board->guideNextStep = nullptr;
        if (c.guide) {
            board->guideAtStep = [&step](int s) { return step == s; };
            board->guideNextStep = [&] {
                ++step;
                ++advanced;
            };
        }
        board->Action();
        world.RunFor(1);
        EXPECT_EQ(advanced, c.advances ? 1 : 0);
        // Advancing the tutorial also hides the button, which is why each case switches it on
        // again first.
        EXPECT_EQ(actionButton->activeSelf(), !c.advances);
    }
}

TEST_F(SignTurn, ATurnCutShortFlipsNothing) {
    board->Action();
    world.RunFor(0.5f);
    // Ends the turn without completing it: the sign can be tapped again, but the flag and the
    // popups stay untouched.
    engine::Tweens(world).KillTweensOf(board);
    EXPECT_TRUE(board->CanRotate) << "usable again";
    world.RunFor(1);
    EXPECT_EQ(flips, 0);
    EXPECT_TRUE(Popups().empty());
    board->Action();
    world.RunFor(1);
    EXPECT_TRUE(business);

    // Gone with its scene mid-turn: the turn's end never comes.
    board->Action();
    world.RunFor(0.5f);
    world.Destroy(&board->gameObject());
    world.RunFor(1);
    // A second completed turn would have set the flag back to false and raised flips to 2.
    EXPECT_TRUE(business);
    EXPECT_EQ(flips, 1);
}

TEST_F(SignTurn, WithoutAStoreLinkTheSignKeepsTheFlag) {
    board->getIsBusiness = nullptr;
    board->setIsBusiness = nullptr;
    EXPECT_FALSE(board->isBusiness()) << "closed at every load";
    board->Action();
    world.RunFor(1);
    EXPECT_TRUE(board->isBusiness());
    // Without callbacks the sign keeps a flag of its own, so the fixture's setter is not called.
    EXPECT_EQ(flips, 0);
}

}  // namespace
}  // namespace shop
