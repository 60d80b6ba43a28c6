// PCBankPanel, money for a rewarded video: the click event always, the reward and its events only for a
// video watched to the end, and nothing for an answer that comes after the panel is gone.

#include "shop/stock/pc_bank_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc_shop_fixture.h"

namespace shop {
namespace {

// The panel's outward calls are replaced by recorders, and the callback it passes to openVideo is
// kept in pendingVideo, so a test decides whether and when a video counts as watched. GetMoney
// reports the click and asks for the video; running the callback then pays, stores the new amount
// and reports success. Every test starts with 10 in the wallet.
class BankPanel : public test::PcShop {
protected:
    void SetUp() override {
        PcShop::SetUp();
        bank = &Row("pcBankPanel").AddComponent<PCBankPanel>();
        bank->openVideo = [this](std::function<void()> onWatched) {
            ++videos;
            pendingVideo = std::move(onWatched);
        };
        bank->showTip = [this](std::string_view text) { tips.emplace_back(text); };
        bank->reportVideoEvent = [this](const engine::Json& data) { events.push_back(data); };
        save->SetMoney(10);
    }

    PCBankPanel* bank = nullptr;
    int videos = 0;
    std::function<void()> pendingVideo;
    std::vector<std::string> tips;
    std::vector<engine::Json> events;
};

TEST_F(BankPanel, AWatchedVideoPaysTheAmount) {
    bank->GetMoney(200);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(events, (std::vector<engine::Json>{{{"id", 30001}, {"statu", "点击"}}}));
    EXPECT_EQ(save->money(), 10.0f);
    ASSERT_TRUE(pendingVideo);
    pendingVideo();
    // The reward is added to what was there: 10 + 200 = 210.
    EXPECT_EQ(save->money(), 210.0f);
    EXPECT_EQ(world->prefs().GetFloat("Money", -1), 210.0f);
    EXPECT_EQ(events.back(), (engine::Json{{"id", 30001}, {"statu", "成功"}}));
    EXPECT_EQ(Popups(), (std::vector<std::string>{"金钱获取成功！"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"金钱获取成功！"}));
}

TEST_F(BankPanel, AVideoNotWatchedGrantsNothing) {
    bank->GetMoney(200);
    world->RunFor(2);
    EXPECT_EQ(save->money(), 10.0f);
    // Just the click; without the callback no success is reported.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(tips.empty());
}

TEST_F(BankPanel, AnAnswerAfterThePanelIsGoneGrantsNothing) {
    bank->GetMoney(200);
    world->Destroy(&bank->gameObject());
    world->Frames(1);
    // The callback outlives the panel, so it must notice that the panel is gone before it pays or
    // reports.
    pendingVideo();
    EXPECT_EQ(save->money(), 10.0f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(tips.empty());
}

}  // namespace
}  // namespace shop
