/*
 * Runs the daily reward cycle: it restores the saved index, date and claimed flags, decides
 * whether a new day has begun, draws the panels and pays claims. Init drives the start in a fixed
 * order (Load, drawing, CheckForNewDay, then perhaps OpenPanel), because the day check indexes
 * signInDays with no lower or upper test of its own and relies on Load having repaired the index.
 * A claim runs from GetRewardByDay through ClaimReward, which records it, to PayReward. The
 * current day is currentSignInIndex, counted from 0, while the day numbers passed to the claim
 * methods count from 1.
 */
#include "shop/progression/sign_in_manager.h"

#include <fmt/format.h>

#include <utility>

#include "platform/clock/date_text.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/sign_in_panel.h"
#include "shop/stock/pc.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

namespace {

constexpr const char* kDateKey = "LastSignInDate";
constexpr const char* kIndexKey = "CurrentSignInIndex";
// The suffix is the position from 0, so the first day's flag is stored under "SignInDay_0" and the
// seventh's under "SignInDay_6". Renaming a key loses what existing saves hold under it.
constexpr const char* kDayKeyPrefix = "SignInDay_";
// The seventh panel keeps its own background whatever its state.
constexpr std::size_t kLastPanel = 6;
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;

std::string DayKey(std::size_t position) {
    return kDayKeyPrefix + std::to_string(position);
}

}  // namespace

// signInDays gets a reader but no writer. The reader builds the array anew at each call, so it
// shows the current claimed flags.
void SignInManager::Fields(engine::FieldList& f) {
    f.AddProperty(
        "signInDays", "list",
        [this] {
            engine::Json days = engine::Json::array();
            for (const SignInData& d : signInDays)
                days.push_back({{"day", d.day}, {"isClaimed", d.isClaimed}, {"rewardInfo", d.rewardInfo},
                                {"rewardIcon", d.rewardIcon}});
            return days;
        },
        nullptr);
    f.Add("signInPanels", signInPanels);
    f.Add("claimableBGPanel", claimableBGPanel);
    f.Add("unClaimableBGPanel", unClaimableBGPanel);
    f.Add("currentSignInIndex", currentSignInIndex);
    f.Add("lastSignInDate", lastSignInDate);
    f.Add("gameUIManager", gameUIManager);
    f.Add("pc", pc);
}

void SignInManager::Awake() {
    // Only a manager in the same world counts as the first; one still registered from another
    // world is replaced below.
    if (SignInManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
    if (!pc) pc = world().FindObjectOfType<shop::PC>(true);
}

void SignInManager::OnDestroy() {
    scaleTween_.Kill();
    fadeTween_.Kill();
    // The test keeps the destruction of a duplicate from clearing the first manager's
    // registration.
    if (instance.get() == this) instance.Reset();
}

// The number of positions present in both lists: with 7 days and 5 panels it is 5, so an index
// below it fits either list.
std::size_t SignInManager::DayCount() const {
    return std::min(signInDays.size(), signInPanels.size());
}

std::string SignInManager::Today() const {
    return engine::FormatDate(engine::DateOf(world().clock().LocalNow()));
}

void SignInManager::Init() {
    if (signInDays.size() != signInPanels.size())
        world().log().Errorf("SignInManager: {} days but {} panels; only the first {} are used", signInDays.size(),
                             signInPanels.size(), DayCount());
    initialised_ = true;
    Load();
    for (std::size_t i = 0; i < DayCount(); ++i) {
        SignInPanel* panel = signInPanels[i].get();
        if (!panel) continue;
        panel->currentDay = signInDays[i].day;
        if (engine::Text* text = panel->rewardText.get()) text->SetText(signInDays[i].rewardInfo);
        if (engine::Image* icon = panel->rewardIcon.get()) icon->SetSprite(signInDays[i].rewardIcon);
    }
    UpdatePanels();
    CheckForNewDay();
    // The panel opens at the start only for a guided save of this world; with no save manager it
    // stays closed.
    const PlayerPrefsManager* save = PlayerPrefsManager::instance.get();
    const bool guided = save && &save->world() == &world() && save->guided();
    if (CanSignInToday() && guided) OpenPanel();
}

void SignInManager::Load() {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey(kDateKey)) {
        lastSignInDate = prefs.GetString(kDateKey);
        currentSignInIndex = prefs.GetInt(kIndexKey, 0);
    } else {
        currentSignInIndex = 0;
        // The cleared date marks a first start: CheckForNewDay then sets today without moving the
        // index.
        lastSignInDate.clear();
        prefs.SetString(kDateKey, lastSignInDate);
        prefs.SetInt(kIndexKey, currentSignInIndex);
        prefs.Save();
    }
    // Flags are read for all days, even those without a panel, and only a stored 1 counts as
    // claimed.
    for (std::size_t i = 0; i < signInDays.size(); ++i) signInDays[i].isClaimed = prefs.GetInt(DayKey(i), 0) == 1;
    // A damaged index would point past the days (or before them) for good.
    if (currentSignInIndex < 0 || std::size_t(currentSignInIndex) >= DayCount()) {
        // With no usable days even index 0 is out of range, so this branch then runs at each load.
        world().log().Info("超出签到天数限制，重置签到");
        ResetCycle();
    }
}

void SignInManager::Save() const {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(kDateKey, lastSignInDate);
    prefs.SetInt(kIndexKey, currentSignInIndex);
    for (std::size_t i = 0; i < signInDays.size(); ++i) prefs.SetInt(DayKey(i), signInDays[i].isClaimed ? 1 : 0);
    prefs.Save();
}

// Leaves lastSignInDate as it was and does not redraw; during Init the panels are drawn after
// either reset.
void SignInManager::ResetCycle() {
    for (SignInData& d : signInDays) d.isClaimed = false;
    currentSignInIndex = 0;
    Save();
}

// Called from Init alone, so midnight passing while the shop stays open moves nothing until the
// next Init. The index moves one step at most, however long the gap: with index 0 claimed, a start
// three calendar days later gives index 1, not 3.
void SignInManager::CheckForNewDay() {
    const std::string today = Today();
    if (lastSignInDate.empty()) {
        lastSignInDate = today;
        Save();
        UpdatePanels();
        return;
    }
    if (lastSignInDate == today) return;
    const std::optional<engine::Date> last = engine::ParseDate(lastSignInDate);
    const std::optional<engine::Date> now = engine::ParseDate(today);
    // Calendar days, not hours: a short day (a clock change) still counts as a new day.
    if (last && now && engine::DaysBetween(*last, *now) >= 1 && DayCount() > 0) {
        // The index fits here, since Load has brought it into 0 to DayCount() - 1 and DayCount()
        // is above 0.
        if (signInDays[std::size_t(currentSignInIndex)].isClaimed) {
            ++currentSignInIndex;
            // With seven usable days, a claimed index 6 becomes 7 and the cycle restarts at 0.
            if (std::size_t(currentSignInIndex) >= DayCount()) {
                world().log().Info("签到完成，重置签到！");
                ResetCycle();
            }
        } else {
            world().log().Info("请先完成前一天的签到！");
        }
    }
    // Storing today even when nothing moved lets a future or unreadable date recover: the next
    // calendar day then compares normally.
    lastSignInDate = today;
    UpdatePanels();
    Save();
}

// Not a pure query: an index out of range is reset and saved, and that call still answers false.
// No dates are compared; the current day's claimed flag decides, because CheckForNewDay has
// already moved the index on.
bool SignInManager::CanSignInToday() {
    if (currentSignInIndex >= 0 && std::size_t(currentSignInIndex) < DayCount() &&
        !signInDays[std::size_t(currentSignInIndex)].isClaimed) {
        world().log().Info(lastSignInDate.empty() ? "首次进入，允许签到" : "今天尚未签到，允许签到");
        return true;
    }
    if (currentSignInIndex < 0 || std::size_t(currentSignInIndex) >= DayCount()) {
        world().log().Info("超出签到天数限制，重置签到");
        ResetCycle();
    }
    world().log().Info("今天已经签到或不需要弹窗");
    return false;
}

void SignInManager::UpdatePanels() {
    for (std::size_t i = 0; i < DayCount(); ++i) DrawPanel(i);
}

void SignInManager::DrawPanel(std::size_t i) {
    SignInPanel* panel = signInPanels[i].get();
    if (!panel) return;
    const bool claimed = signInDays[i].isClaimed;
    // A claimed current day is not drawn as claimable, so at most one panel offers a claim. With
    // index 2 unclaimed, panel 2 shows its claim part and the others their unclaimable part.
    const bool current = !claimed && int(i) == currentSignInIndex;
    if (i != kLastPanel)
        if (engine::Image* bg = panel->backgroundPanel.get()) bg->SetSprite(current ? claimableBGPanel : unClaimableBGPanel);
    if (engine::GameObject* claim = panel->claimablePanel.get()) claim->SetActive(current);
    if (engine::GameObject* other = panel->unclaimablePanel.get()) other->SetActive(!current);
    if (!current)
        if (engine::Text* text = panel->unclaimablePanelText.get()) text->SetText(claimed ? "已领取" : "待签到");
}

// Records the claim without paying it, so a direct call uses up the day's reward; GetRewardByDay
// does both. With index 2 only day 3 is accepted.
bool SignInManager::ClaimReward(int day) {
    if (day != currentSignInIndex + 1 || currentSignInIndex < 0 || std::size_t(currentSignInIndex) >= DayCount())
        return false;
    SignInData& data = signInDays[std::size_t(currentSignInIndex)];
    if (data.isClaimed) return false;
    data.isClaimed = true;
    // Read again because midnight may have passed since Init; the next step then counts from the
    // date of the claim.
    lastSignInDate = Today();
    // Saved before GetRewardByDay pays, so a claim already recorded is refused after a restart
    // instead of being paid again.
    Save();
    UpdatePanels();
    return true;
}

bool SignInManager::GetRewardByDay(int day, bool isDouble) {
    // A refused claim (another day, or already claimed: a repeated button or video answer) pays nothing.
    if (!ClaimReward(day)) return false;
    PayReward(day, isDouble);
    return true;
}

// Expects a day that ClaimReward has just accepted, as it has no guard against paying twice. A
// number outside 1 to 7 pays nothing.
void SignInManager::PayReward(int day, bool isDouble) {
    // Doubled, day 2 adds 60 * 2 = 120 in one step, while day 1 calls Stock twice with 20 packs
    // each and its popup says 40.
    const int times = isDouble ? 2 : 1;
    auto money = [&](int amount) {
        AddMoney(float(amount * times));
        Popup(fmt::format("金钱*{}获取成功！", amount * times));
    };
    auto packs = [&](ObjectType kind, const char* name) {
        for (int i = 0; i < times; ++i)
            if (shop::PC* computer = pc.get()) computer->Stock(kind, kPackCount);
        Popup(fmt::format("{}*{}获取成功！请前往店门口查看！", name, kPackCount * times));
    };
    switch (day) {
        case 1: packs(ObjectType::CommonCardPack, "普通卡包"); break;
        case 2: money(60); break;
        case 3: packs(ObjectType::RareCardPack, "稀有卡包"); break;
        case 4: money(150); break;
        case 5: packs(ObjectType::EpicCardPack, "史诗卡包"); break;
        case 6: money(350); break;
        case 7:
            // The plain claim shows no money popup; the doubled one does.
            AddMoney(float(666 * times));
            if (isDouble) Popup(fmt::format("金钱*{}获取成功！", 666 * times));
            packs(ObjectType::RareCardPack, "稀有卡包");
            packs(ObjectType::EpicCardPack, "史诗卡包");
            break;
        default: break;
    }
}

void SignInManager::AddMoney(float amount) {
    PlayerPrefsManager* save = PlayerPrefsManager::instance.get();
    if (save && &save->world() == &world()) save->SetMoney(save->money() + amount);
}

void SignInManager::Popup(std::string_view text) const {
    PopupTextManager* popups = PopupTextManager::instance.get();
    if (popups && &popups->world() == &world()) popups->ShowPopup(std::string(text));
}

// Null when the UI manager, its panel or the group is absent; opening and closing then animate the
// scale alone.
engine::CanvasGroup* SignInManager::PanelGroup() const {
    const GameUIManager* ui = gameUIManager.get();
    engine::GameObject* panel = ui ? ui->signInPanel.get() : nullptr;
    return panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SignInManager::SetJoystickShown(bool shown) const {
    if (const GameUIManager* ui = gameUIManager.get())
        if (engine::GameObject* joystick = ui->virtualJoystickCanvas.get()) joystick->SetActive(shown);
}

void SignInManager::OpenPanel() {
    if (changeState) changeState(kOpenStateCode);
    const GameUIManager* ui = gameUIManager.get();
    engine::GameObject* panel = ui ? ui->signInPanel.get() : nullptr;
    if (!panel) return;
    // A close still running would otherwise deactivate the panel when it completed, in the middle
    // of the new opening.
    scaleTween_.Kill();
    fadeTween_.Kill();
    panel->SetActive(true);
    panel->transform().SetLocalScale({0, 0, 0});
    // The callback holds a Ref and tests it, because the manager may be gone when the tween ends.
    engine::Ref<SignInManager> self(this);
    scaleTween_ = engine::tween::Scale(panel->transform(), 1, kOpenSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete(
                          [self] {
                              if (self) self->SetJoystickShown(false);
                          },
                          this);
    if (engine::CanvasGroup* group = PanelGroup()) {
        group->SetAlpha(0);
        fadeTween_ = engine::tween::Fade(*group, 1, kOpenSeconds);
    }
}

void SignInManager::ClosePanel() {
    const GameUIManager* ui = gameUIManager.get();
    engine::GameObject* panel = ui ? ui->signInPanel.get() : nullptr;
    if (!panel) return;
    scaleTween_.Kill();
    fadeTween_.Kill();
    scaleTween_ = engine::tween::Scale(panel->transform(), 0, kCloseSeconds);
    engine::Ref<SignInManager> self(this);
    engine::Ref<engine::GameObject> shown(panel);
    auto done = [self, shown] {
        if (self) self->SetJoystickShown(true);
        if (engine::GameObject* p = shown.get()) p->SetActive(false);
    };
    // The completion is attached to one tween only, the fade if there is a group and otherwise the
    // scale, so it runs once. Both tweens last 0.3 s, so the panel has also finished shrinking
    // when it is hidden.
    if (engine::CanvasGroup* group = PanelGroup())
        fadeTween_ = engine::tween::Fade(*group, 0, kCloseSeconds).OnComplete(std::move(done), this);
    else
        scaleTween_.OnComplete(std::move(done), this);
}

}  // namespace shop
