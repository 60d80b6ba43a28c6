// The daily sign-in: the manager, its seven day panels inside the HUD's signInPanel, their claim buttons,
// the close button and the HUD's opener.

#include <array>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_parts.h"
#include "shell/host/constant.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/sign_in_manager.h"
#include "shop/progression/sign_in_panel.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;

// Both fields point at string literals, so they stay valid for the whole run. The amounts inside
// info are part of the displayed text; BuildSignIn passes the string on without parsing it.
struct DayReward {
    const char* info;
    const char* icon;
};

// Position decides the day: index 0 is day 1 and index 6 is day 7. The layout in BuildSignIn also
// counts on seven entries, through the strip width, the centring offset of 3 and the i == 6 test,
// so a change of length has to reach those too.
constexpr std::array<DayReward, 7> kDays{{
    {"普通卡包*20", "M62/Sprites/SignIn/commonPack"},
    {"金钱*60", "M62/Sprites/SignIn/money"},
    {"稀有卡包*20", "M62/Sprites/SignIn/rarePack"},
    {"金钱*150", "M62/Sprites/SignIn/money"},
    {"史诗卡包*20", "M62/Sprites/SignIn/epicPack"},
    {"金钱*350", "M62/Sprites/SignIn/money"},
    {"金钱*666\n稀有卡包*20\n史诗卡包*20", "M62/Sprites/SignIn/gift"},
}};

constexpr Vec2 kDaySize{250, 520};
// Distance between the centres of neighbouring days. With panels 250 wide it leaves 20 units
// between them.
constexpr float kDayGap = 270;

}  // namespace

// Needs a HUD whose signInPanel and gameCanvas already exist, as both are dereferenced without a
// check. The manager is created first because the panels, buttons and callbacks below all attach
// to it.
void BuildSignIn(engine::World& w, const Hud& hud, shop::PlayerPrefsManager& prefs) {
    GameObject& managerObject = w.CreateObject("SignInManager");
    auto& signIn = managerObject.AddComponent<shop::SignInManager>();
    signIn.claimableBGPanel = "M62/Sprites/SignIn/claimable";
    signIn.unClaimableBGPanel = "M62/Sprites/SignIn/unclaimable";
    // The callbacks stored below outlive this call, so they capture this pointer and the component
    // handle by value.
    engine::World* world = &w;
    engine::Ref<shop::SignInManager> owner = &signIn;
    signIn.openVideo = [world, owner](std::function<void()> onWatched) {
        shell::Constant::Instance(*world).openVideo(std::move(onWatched), owner.get());
    };
    signIn.changeState = [world](int code) { shell::Constant::Instance(*world).changeState(code); };
    // Captures nothing and looks the manager up when it is called, so a call made while no
    // instance exists does nothing.
    prefs.participants.initSignIn = [] {
        if (shop::SignInManager::instance) shop::SignInManager::instance->Init();
    };

    GameObject& panel = *hud.signInPanel;
    panel.AddComponent<engine::CanvasGroup>();
    Label(w, "title", panel, {0, 430}, {800, 90}, 60).SetText("每日签到");
    GameObject& days = Centered(w, "signInPanels", panel, {0, 0}, {kDayGap * 7, kDaySize.y});
    for (int i = 0; i < int(kDays.size()); ++i) {
        shop::SignInData data;
        data.day = i + 1;
        data.rewardInfo = kDays[std::size_t(i)].info;
        data.rewardIcon = kDays[std::size_t(i)].icon;
        signIn.signInDays.push_back(data);

        // Subtracting 3 centres the row on the fourth day: i = 0 gives x = -810, i = 3 gives 0 and
        // i = 6 gives 810.
        GameObject& go = Centered(w, std::to_string(i), days, {kDayGap * (float(i) - 3), 0}, kDaySize);
        auto& day = go.AddComponent<shop::SignInPanel>();
        // The seventh day's big prize has a background of its own.
        day.backgroundPanel = &AddImage(go, i == 6 ? Color{0.85f, 0.65f, 0.2f, 1} : kWhite, false);
        if (i == 6) day.backgroundPanel->SetSprite("M62/Sprites/SignIn/gift");
        Label(w, "dayText", go, {0, 220}, {230, 60}, 36).SetText("第" + std::to_string(i + 1) + "天");
        // The picture and the text get no content here; the day's strings go only into signInDays,
        // and the panel just receives the slots to fill.
        day.rewardIcon = &AddImage(Centered(w, "rewardIcon", go, {0, 90}, {140, 140}), kWhite, false);
        day.rewardText = &Label(w, "rewardText", go, {0, -40}, {240, 110}, 28);

        // Shares its position and size with unclaimablePanel below, so the two cover each other if
        // both are active.
        GameObject& claim = Centered(w, "claimablePanel", go, {0, -180}, {240, 160});
        day.claimablePanel = &claim;
        engine::Button& get = MakeButton(w, "getReward", claim, {0, 40}, {220, 70}, kYes, "Text", 32);
        LabelOf(get)->SetText("领取");
        Wire(get, day, &shop::SignInPanel::GetReward);
        engine::Button& twice = MakeButton(w, "getDoubleReward", claim, {0, -40}, {220, 70}, kButton, "Text", 28);
        LabelOf(twice)->SetText("看视频双倍领取");
        Wire(twice, day, &shop::SignInPanel::GetDoubleReward);

        GameObject& other = Centered(w, "unclaimablePanel", go, {0, -180}, {240, 160});
        day.unclaimablePanel = &other;
        day.unclaimablePanelText = &Label(w, "unclaimablePanelText", other, {0, 0}, {220, 70}, 32);
        // Pushed in the same pass as the day's data, so signInPanels[i] and signInDays[i] describe
        // the same day.
        signIn.signInPanels.emplace_back(&day);
    }
    engine::Button& close = MakeButton(w, "closeSignIn", panel, {0, -420}, {360, 100}, kNo, "Text", 40);
    LabelOf(close)->SetText("关闭");
    Wire(close, signIn, &shop::SignInManager::ClosePanel);

    // The HUD's opener, next to the settings button.
    engine::Button& open =
        MakeButton(w, "signInButton", *hud.gameCanvas, {0, 0}, {120, 80}, {0.95f, 0.6f, 0.15f, 1}, "Text", 36);
    // Both anchors sit on the top right corner, so the offset set below is measured from there and
    // the button keeps its distance from that corner at any canvas size.
    Rt(open.gameObject()).SetAnchorMin({1, 1});
    Rt(open.gameObject()).SetAnchorMax({1, 1});
    Rt(open.gameObject()).SetAnchoredPosition({-220, -60});
    LabelOf(open)->SetText("签到");
    Wire(open, signIn, &shop::SignInManager::OpenPanel);
}

}  // namespace scenes::game
