// The shop bot's rewards: today's sign-in whenever its panel is open, a video for money once a day on
// the computer, and the video that uncovers the legend pack's buy button when the bot wants legend packs.
// Videos answer at once in the bot's world. Money a reward pays is booked as a reward (the difference of
// the money label around the press), so the books still balance.

#include <fmt/format.h>

#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace app::autoplay {

namespace {

constexpr const char* kSignInPanel = "cardBookCanvas/signInPanel";
constexpr const char* kSignInDays = "cardBookCanvas/signInPanel/signInPanels";
constexpr const char* kSignInOpener = "gameCanvas/signInButton";
constexpr const char* kMoneyVideo = "pcCanvas/pcScreen/getMoneyVideo";
// The panel grows in over 0.5 s and shrinks away over 0.3 s.
constexpr int kPanelFrames = 45;

}  // namespace

bool ShopBot::Rewarded(engine::GameObject* button) {
    const std::optional<Cents> before = screen_.Money();
    if (!button || !before || !pilot_.Press(button)) return false;
    // The video answers at once, so the label shows what it paid before any frame passes, with nothing
    // else the shop took meanwhile (a hired cashier's sale, a table fee).
    const std::optional<Cents> after = screen_.Money();
    ++summary_.videos;
    if (after && *after != *before) {
        summary_.rewards.push_back(double(*after - *before) / 100);
        today_.rewards += double(*after - *before) / 100;
    }
    Progress();
    return Frame();
}

bool ShopBot::ClaimSignIn() {
    if (!pilot_.Shown(kSignInPanel)) {
        // Once the tutorial is done the panel can be opened from the HUD.
        if (!pilot_.Pressable(kSignInOpener) || signInLooked_ == today_.day) return false;
        signInLooked_ = today_.day;
        if (!pilot_.Press(kSignInOpener)) return false;
    }
    signInLooked_ = today_.day;
    Doing("claiming the daily sign-in");
    if (!Wait(kPanelFrames)) return false;
    bool claimed = false;
    if (engine::GameObject* days = pilot_.Find(kSignInDays))
        for (engine::Transform* child : days->transform().children()) {
            engine::Transform* claim = child->Find("claimablePanel");
            if (!claim || !claim->gameObject().activeInHierarchy()) continue;
            engine::Transform* label = child->Find("rewardText");
            engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
            const std::string reward = text ? text->text() : std::string();
            engine::Transform* twice = child->Find("claimablePanel/getDoubleReward");
            if (!twice || !Rewarded(&twice->gameObject())) break;
            summary_.signIns.push_back(
                fmt::format("day {}, doubled by a video: {} x 2", child->GetSiblingIndex() + 1, reward));
            // Packs arrive in boxes in front of the shop.
            screen_.Invalidate();
            claimed = true;
            break;
        }
    if (engine::GameObject* panel = pilot_.Find(kSignInPanel))
        if (engine::Transform* close = panel->transform().Find("closeSignIn")) pilot_.Press(&close->gameObject());
    WaitFor([&] { return !pilot_.Shown(kSignInPanel) && pilot_.CanWalk(); }, kPanelFrames * 2);
    return claimed;
}

bool ShopBot::WatchMoneyVideo() {
    if (moneyVideoDay_ == today_.day || !pilot_.Pressable(kMoneyVideo)) return false;
    moneyVideoDay_ = today_.day;
    Doing("watching a video for money");
    return Rewarded(pilot_.Find(kMoneyVideo));
}

bool ShopBot::WantsMoneyVideo() const {
    return moneyVideoDay_ != today_.day && Minutes() >= 8 * 60 && Minutes() < 22 * 60;
}

bool ShopBot::Uncover(engine::GameObject& row) {
    engine::Transform* lock = row.transform().Find("cardPackBuyLock");
    if (!lock || !lock->gameObject().activeInHierarchy()) return true;
    engine::Transform* unlock = lock->Find("unlockCardPackBuyButton");
    Doing("unlocking the legend packs with a video");
    if (!unlock || !Rewarded(&unlock->gameObject())) return false;
    return !lock->gameObject().activeInHierarchy();
}

}  // namespace app::autoplay
