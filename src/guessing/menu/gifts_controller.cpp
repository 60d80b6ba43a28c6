/*
 * Runs the gift panel, which pays coins and board colours from a timed chest and from a roulette
 * unlocked by finished games. The stored next-chest moment decides whether the chest is ready:
 * allowChest is derived from it and then pushed to the button, label and radial, so each change
 * goes write, compute, refresh. The roulette is a two-press toggle: the first press starts a
 * routine that keeps lighting random arrows and recording the last one, the second stops it and
 * pays for that arrow. Balances, the game count and owned colours live in the preference store,
 * while the spin itself lives in fields.
 */
#include "guessing/menu/gifts_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "guessing/match/diccionario.h"
#include "guessing/match/rotate_all_axis.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/options.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_counter.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace guessing {

namespace {

constexpr int kGamesForRoulette = 5;
// Half the one-second resolution of the countdown text, so a shown second is not normally skipped.
constexpr float kCountdownPeriod = 0.5f;
constexpr float kLightsOff = 0.05f;
constexpr int kChestMin = 20;
constexpr int kChestMax = 35;

// The coins of each arrow; the chest reset and the colours pay none.
int ArrowCoins(int arrow) {
    switch (arrow) {
        case 0:
        case 1:
            return 5;
        case 3:
            return 30;
        case 6:
            return 15;
        case 7:
            return 10;
        // Arrows 2, 4 and 5 land here, as does an index outside the wheel. Paying 0 lets
        // LootRoulette call AddCoins for every arrow without a special case.
        default:
            return 0;
    }
}

void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void giftsController::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("chest", chest);
    f.Add("chestCountdown", chestCountdown);
    f.Add("chestRadial", chestRadial);
    f.Add("hoursBetweenChest", hoursBetweenChest);
    f.Add("ChestLoot", ChestLoot);
    f.Add("soundChestOpen", soundChestOpen);
    f.Add("roulette", roulette);
    f.Add("rouletteArrows", rouletteArrows);
    f.Add("rouletteArrowsChanceFrom", rouletteArrowsChanceFrom);
    f.Add("rouletteArrowsChanceTo", rouletteArrowsChanceTo);
    f.Add("rouletteLoots", rouletteLoots);
    f.Add("rouletteTime", rouletteTime);
    f.Add("rouletteLabel", rouletteLabel);
    f.Add("tapToStopRoulette", tapToStopRoulette);
    f.Add("gamesDone", gamesDone);
    f.Add("soundRouletteTick", soundRouletteTick);
    f.Add("soundRouletteFinish", soundRouletteFinish);
    f.Add("panelLootDetail", panelLootDetail);
    f.Add("rewardDetailImg", rewardDetailImg);
    f.Add("lootDetailDesc", lootDetailDesc);
    f.Add("showing", showing);
    f.Add("allowChest", allowChest);
    f.Add("rndArrow", rndArrow);
    f.Add("rouletteRunning", rouletteRunning);
}

void giftsController::Awake() {
    EnsureNextChest();
}

// The order matters. Without a stored moment ComputeReadiness leaves the chest shut, so the moment
// is ensured first; showing must be true before Countdown starts, because the loop tests it. The
// explicit RefreshChestStatus is needed since Countdown refreshes the chest only when it turns
// from shut to ready.
void giftsController::OnEnable() {
    EnsureNextChest();
    showing = true;
    ComputeReadiness();
    RefreshChestStatus();
    StartRoutine(Countdown());
    RefreshRouletteStatus();
    // The lights stopped with the panel; a spin that was under way goes on.
    if (rouletteRunning) lights_ = StartRoutine(Lights());
}

void giftsController::OnDisable() {
    showing = false;
}

// --- Chest ----------------------------------------------------------------------------------------------

void giftsController::EnsureNextChest() {
    // A moment that is missing or does not read back is replaced by the current time, which makes
    // the chest ready at once. A readable one is left alone, so repeated calls do not shorten a
    // running wait.
    if (!NextChest()) claves::WriteMoment(world().prefs(), claves::kNextChest, world().clock().UtcNow());
}

std::optional<engine::UtcTime> giftsController::NextChest() const {
    return claves::ReadMoment(world().prefs(), claves::kNextChest);
}

void giftsController::ComputeReadiness() {
    const std::optional<engine::UtcTime> next = NextChest();
    // A moment equal to now already counts as ready; no readable moment means not ready.
    allowChest = next && *next <= world().clock().UtcNow();
}

void giftsController::RefreshChestStatus() {
    if (chestCountdown) chestCountdown->gameObject().SetActive(!allowChest);
    if (chest)
        if (auto* button = chest->GetComponent<engine::Button>()) button->SetInteractable(allowChest);
    Show(chestRadial.get(), allowChest);
}

// Hours are not split into days, and each smaller unit is the total less what the larger one
// covers. For 3,725 s the totals are 1 h, 62 min and 3,725 s, giving 62 - 60 = 2 and 3,725 - 3,720
// = 5, shown as "1:02:05".
std::string giftsController::CountdownText(std::chrono::milliseconds left) {
    using namespace std::chrono;
    const auto hours = floor<std::chrono::hours>(left).count();
    const auto minutes = floor<std::chrono::minutes>(left).count();
    const auto seconds = floor<std::chrono::seconds>(left).count();
    return fmt::format("{}:{:02}:{:02}", hours, minutes - 60 * hours, seconds - 60 * minutes);
}

engine::Routine giftsController::Countdown() {
    while (showing) {
        // While the chest is ready the loop only idles. It keeps running so that the text resumes
        // within one period after LootChest shuts the chest again.
        if (!allowChest) {
            ComputeReadiness();
            if (allowChest) {
                RefreshChestStatus();
            } else if (const std::optional<engine::UtcTime> next = NextChest()) {
                const auto left = *next - world().clock().UtcNow();
                SetLabel(chestCountdown, Diccionario::nextChest(world().prefs(), CountdownText(left)));
            }
        }
        co_await engine::Wait::Seconds(kCountdownPeriod);
    }
}

void giftsController::LootChest() {
    engine::World& w = world();
    Show(panelLootDetail.get(), true);
    // The wait counts from this opening, not from when the chest became ready, so waits do not
    // pile up. It is written before ComputeReadiness, which reads it back.
    claves::WriteMoment(w.prefs(), claves::kNextChest,
                        w.clock().UtcNow() + std::chrono::hours(hoursBetweenChest));
    ComputeReadiness();
    RefreshChestStatus();
    PlayClip(soundChestOpen);
    if (engine::Image* image = ImageOf(rewardDetailImg)) image->SetSprite(ChestLoot);
    // The bound passed is one past kChestMax, so the loot is 20 to 35 coins.
    const int coins = w.random().Range(kChestMin, kChestMax + 1);
    AddCoins(coins);
    SetLabel(lootDetailDesc, fmt::format("x{}!", coins));
}

void giftsController::HideLootDetail() {
    Show(panelLootDetail.get(), false);
}

void giftsController::resetChest() {
    claves::WriteMoment(world().prefs(), claves::kNextChest, world().clock().UtcNow());
    ComputeReadiness();
    RefreshChestStatus();
}

void giftsController::AddGame() {
    engine::PrefStore& prefs = world().prefs();
    engine::AddSaturating(prefs, claves::kGamesDone.name, 1);
    RefreshRouletteStatus();
}

// Both counters rise by the same amount, which keeps the lifetime total in step with every grant
// made here.
void giftsController::AddCoins(int coins) {
    engine::PrefStore& prefs = world().prefs();
    engine::AddSaturating(prefs, claves::kCoins.name, coins);
    engine::AddSaturating(prefs, claves::kHistoryCoins.name, coins);
}

// --- Roulette -------------------------------------------------------------------------------------------

void giftsController::RefreshRouletteStatus() {
    const engine::PrefStore& prefs = world().prefs();
    const int games = prefs.GetInt(claves::kGamesDone.name);
    // Mark i is on when i is below the count: with 3 games, marks 0, 1 and 2 show and the rest are
    // hidden.
    for (size_t i = 0; i < gamesDone.size(); ++i)
        if (gamesDone[i])
            if (engine::Transform* done = gamesDone[i]->transform().Find("done"))
                done->gameObject().SetActive(static_cast<int>(i) < games);
    // Also darkens the winning arrow after a stop; rndArrow is untouched.
    for (const ObjectRef& arrow : rouletteArrows) Show(arrow.get(), false);
    const bool usable = games >= kGamesForRoulette;
    if (roulette)
        if (auto* button = roulette->GetComponent<engine::Button>()) button->SetInteractable(usable);
    SetLabel(rouletteLabel, usable ? Diccionario::RouletteReady(prefs)
                                   : Diccionario::RouletteReadyIn(prefs, kGamesForRoulette - games));
}

void giftsController::StartOrStopRoulette() {
    if (!rouletteRunning) {
        rouletteRunning = true;
        lights_ = StartRoutine(Lights());
        Show(tapToStopRoulette.get(), true);
        SetRotation(true);
        RefreshRouletteStatus();
        return;
    }
    // Zeroed at the stop rather than the start: the refresh at the start would otherwise disable
    // the roulette button in mid-spin. Games beyond the fifth are dropped too, so 7 becomes 0.
    world().prefs().SetInt(claves::kGamesDone.name, 0);
    rouletteRunning = false;
    StopRoutine(lights_);
    PlayClip(soundRouletteFinish);
    Show(tapToStopRoulette.get(), false);
    SetRotation(false);
    LootRoulette();
    RefreshRouletteStatus();
}

engine::Routine giftsController::Lights() {
    for (;;) {
        // One cycle lasts rouletteTime: lit for all but the last 0.05 s, then dark, so that even
        // the same arrow drawn twice visibly blinks. The running flag is tested after both waits
        // because a stop can come during either.
        co_await engine::Wait::Seconds(rouletteTime - kLightsOff);
        if (!rouletteRunning) co_return;
        for (const ObjectRef& arrow : rouletteArrows) Show(arrow.get(), false);
        co_await engine::Wait::Seconds(kLightsOff);
        if (!rouletteRunning) co_return;
        const int r = world().random().Range(1, 101);
        // Only arrows with a range in both lists can light; the first whose range holds r does.
        const size_t arrows =
            std::min({rouletteArrows.size(), rouletteArrowsChanceFrom.size(), rouletteArrowsChanceTo.size()});
        for (size_t i = 0; i < arrows; ++i) {
            // Both ends are inclusive and r runs from 1 to 100, so a range of 1 to 20 gives its
            // arrow a 20 percent chance. If no range holds r, nothing lights and rndArrow keeps
            // its earlier value.
            if (rouletteArrowsChanceFrom[i] <= r && r <= rouletteArrowsChanceTo[i]) {
                Show(rouletteArrows[i].get(), true);
                rndArrow = static_cast<int>(i);
                PlayClip(soundRouletteTick);
                break;
            }
        }
    }
}

void giftsController::LootRoulette() {
    engine::World& w = world();
    const int arrow = rndArrow;
    Show(panelLootDetail.get(), true);
    engine::Image* image = ImageOf(rewardDetailImg);
    if (image) {
        // rndArrow is also an exposed field, so it is checked against the list; outside it the
        // picture stays as it was.
        if (arrow >= 0 && static_cast<size_t>(arrow) < rouletteLoots.size())
            image->SetSprite(rouletteLoots[static_cast<size_t>(arrow)]);
        // Clears the tint that an earlier colour prize left on the shared picture.
        image->SetColor(engine::Color::White());
    }
    const int coins = ArrowCoins(arrow);
    SetLabel(lootDetailDesc, fmt::format("x{}!", coins));
    AddCoins(coins);
    // The special prizes replace the "x0!" text set above. Arrow 2 moves the next-chest moment to
    // now, which opens the chest immediately.
    if (arrow == 2) {
        claves::WriteMoment(w.prefs(), claves::kNextChest, w.clock().UtcNow());
        ComputeReadiness();
        RefreshChestStatus();
        SetLabel(lootDetailDesc, Diccionario::ChestReseted(w.prefs()));
    } else if (arrow == 4 || arrow == 5) {
        // Draws from all colours, 0 to 13, including owned ones; drawing one of those just stores
        // 1 again.
        const int colour = w.random().Range(0, claves::kNumBoardColors);
        w.prefs().SetInt(claves::BoardColorKey(colour), 1);
        if (image) image->SetColor(options::BoardColors(colour));
        SetLabel(lootDetailDesc, Diccionario::NewColorAvailable(w.prefs()));
    }
}

void giftsController::SetRotation(bool on) {
    if (!roulette) return;
    if (auto* rotation = roulette->GetComponentInChildren<rotateAllAxis>(true)) rotation->SetEnabled(on);
}

void giftsController::PlayClip(const engine::AudioClipRef& clip) {
    if (clip) options::PlayClip(world(), clip);
}

}  // namespace guessing
