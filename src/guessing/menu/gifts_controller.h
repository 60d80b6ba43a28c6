#pragma once
// giftsController: the gifts panel of the menu, with its two free rewards.
//
// Chest. It can be opened once every `hoursBetweenChest` hours (12) and gives 20 to 35 coins, added to
// "COINS" and "HISTORY_COINS". "NEXT_CHEST" holds the moment from which it can be opened; the panel creates
// it with the current time when it is created or shown and the key is missing or does not read back (so the
// first chest is ready at once, and a damaged text never blocks the chest for good). While it is not ready,
// `chestCountdown` shows nextChest("H:MM:SS"), refreshed every 0.5 s while the panel shows.
//
// Roulette. It can be started once "GAMES_DONE" reaches 5 (`gamesDone` markers show the games so far).
// While it spins, every `rouletteTime` seconds (0.2) one arrow lights: a number r from 1 to 100 is drawn
// and the first arrow whose range [`rouletteArrowsChanceFrom`, `rouletteArrowsChanceTo`] holds r lights
// (arrows without a range in both lists never light; a number outside every range lights none and keeps
// the last arrow). A tap stops it: "GAMES_DONE" becomes 0 whatever the prize, and the arrow lit last pays:
// 0 and 1 five coins, 2 a chest that is ready at once, 3 thirty coins, 4 and 5 a board colour drawn from
// 0..13 (which may already be owned: nothing else is given then), 6 fifteen coins, 7 ten coins, any other
// nothing. Stopping before the first light pays the arrow remembered from before (arrow 0 at first).
// Hiding the panel while it spins stops the lights with the panel; showing it again goes on spinning.
//
// Times are the engine's wall clock (World::clock), never the machine's.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class FieldList;
class GameObject;
class Text;
}  // namespace engine

namespace guessing {

class giftsController : public engine::Component {
    ENGINE_COMPONENT(giftsController)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    // --- Chest ----------------------------------------------------------------------------------------
    ObjectRef chest;  // the button that opens it
    TextRef chestCountdown;
    ObjectRef chestRadial;  // glow shown while the chest is ready
    int hoursBetweenChest = 12;
    std::string ChestLoot;  // picture of the chest prize (sprite path)
    engine::AudioClipRef soundChestOpen;

    // --- Roulette -------------------------------------------------------------------------------------
    ObjectRef roulette;  // the button that starts and stops it; its picture turns (rotateAllAxis below it)
    std::vector<ObjectRef> rouletteArrows;  // arrow lights, in prize order
    std::vector<int> rouletteArrowsChanceFrom;
    std::vector<int> rouletteArrowsChanceTo;
    std::vector<std::string> rouletteLoots;  // prize pictures, one per arrow
    float rouletteTime = 0.2f;
    TextRef rouletteLabel;
    ObjectRef tapToStopRoulette;
    std::vector<ObjectRef> gamesDone;  // five markers, each with a child "done"
    engine::AudioClipRef soundRouletteTick;
    engine::AudioClipRef soundRouletteFinish;

    // --- Prize display --------------------------------------------------------------------------------
    ObjectRef panelLootDetail;
    ObjectRef rewardDetailImg;
    TextRef lootDetailDesc;

    // --- Working state --------------------------------------------------------------------------------
    bool showing = false;
    bool allowChest = false;
    int rndArrow = 0;
    bool rouletteRunning = false;

    void StartOrStopRoulette();
    void LootChest();
    void HideLootDetail();
    // Makes the chest ready now.
    void resetChest();
    // Counts one more finished game.
    void AddGame();
    void RefreshChestStatus();
    void RefreshRouletteStatus();

    // The time text of a wait: hours in plain decimal, minutes and seconds with two digits ("1:05:09").
    static std::string CountdownText(std::chrono::milliseconds left);

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureNextChest();
    std::optional<engine::UtcTime> NextChest() const;
    void ComputeReadiness();
    void LootRoulette();
    void AddCoins(int coins);
    void SetRotation(bool on);
    void PlayClip(const engine::AudioClipRef& clip);
    engine::Routine Countdown();
    engine::Routine Lights();

    engine::RoutineHandle lights_;
};

}  // namespace guessing
