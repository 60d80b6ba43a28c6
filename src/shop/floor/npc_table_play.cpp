// The card player's visit to the play table (see npc_controller.h).

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/floor/pool_mgr.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

namespace {
constexpr float kPlayPauseMin = 5, kPlayPauseMax = 7;
constexpr const char* kGestures[] = {"Disbelief", "Cheer", "ThrowDice", "Victory"};
constexpr float kFeeSeconds = 30;
}  // namespace

// Gives 0 without an animator, so the waits built on it ask for no time and the visit still goes
// through its steps.
float NPCController::CurrentStateLength() const {
    const engine::Animator* anim = animator.get();
    return anim ? anim->GetCurrentStateInfo().length : 0.0f;
}

engine::Routine NPCController::GoTablePlay(engine::Vec3 seat, float time) {
    const std::uint32_t visit = tableVisit_;
    // The visit number is copied at the start, and the visit counts as over once the member
    // differs from the copy. The member can change while the routine is suspended, so every
    // co_await below is followed by this test before anything else is touched.
    const auto ended = [this, visit] { return tableVisit_ != visit; };
    GameManager* manager = Store();
    engine::Vec3 middle = seat;
    if (manager && manager->table.centerPos)
        middle = manager->table.centerPos->position();
    else if (manager && manager->table.transform)
        middle = manager->table.transform->position();

    co_await MoveTo(seat);
    // Sent out at closing time on the way: gone without paying.
    if (ended()) co_return;

    // The table price covers kFeeSeconds of play, so the fee scales with time: at the fallback
    // price of 15, a time of 60 gives 15 * 60 / 30 = 30.
    const float fee = engine::Round2(
        (PlayerPrefsManager::instance ? PlayerPrefsManager::instance->tablePrice() : 15.0f) * time / kFeeSeconds);
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SetMoney(prefs->money() + fee);
    if (PopupTextManager* popups = PopupTextManager::instance.get())
        popups->ShowPopup("收银拍卡桌小时费：" + engine::FormatShortest(fee));
    FaceTarget(middle);
    Trigger("Sit");
    co_await engine::Wait::Seconds(CurrentStateLength());
    if (ended()) co_return;

    Trigger("PlayGameIdle");
    engine::Ref<engine::GameObject> hand;
    // Without a store, a card template or a right hand, the visit goes on with an empty hand.
    if (manager && manager->cards && rightHand)
        hand = &PoolMgr::Instance(world()).Get(*manager->cards, engine::Vec3::Zero(), engine::Quat::Identity(),
                                               *rightHand);
    co_await engine::Wait::Seconds(CurrentStateLength());
    if (ended()) co_return;
    co_await engine::Wait::Seconds(world().random().Range(kPlayPauseMin, kPlayPauseMax));
    if (ended()) co_return;

    // The end flag is read only after a gesture has played out, so there is at least one gesture
    // and none is cut short by the flag.
    while (true) {
        // The bound 4 is the number of entries in kGestures and has to change with it.
        Trigger(kGestures[world().random().Range(0, 4)]);
        co_await engine::Wait::Seconds(CurrentStateLength());
        if (ended()) co_return;
        if (isTablePlayTimeOver) break;
        co_await engine::Wait::Seconds(world().random().Range(kPlayPauseMin, kPlayPauseMax));
        if (ended()) co_return;
    }
    // The reference is empty if no hand was taken or it has been destroyed, and then nothing is
    // pushed.
    if (engine::GameObject* h = hand.get()) PoolMgr::Instance(world()).Push(*h);
    Trigger("SitToUp");
    co_await engine::Wait::Seconds(CurrentStateLength());
    if (ended()) co_return;
    co_await MoveTo(destroyPoint ? destroyPoint->position() : transform().position());
    if (ended()) co_return;
    LeaveStore();
}

}  // namespace shop
