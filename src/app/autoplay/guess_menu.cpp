// The guessing bot's visit to the menu between matches; see guess_menu.h.

#include "app/autoplay/guess_menu.h"

#include <fmt/format.h>

#include <charconv>

#include "guessing/match/diccionario.h"
#include "guessing/match/tablero.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/random/random.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/health.h"

namespace app::autoplay {

namespace {

constexpr int kColourPrice = 20;
constexpr int kBoardPrice = 100;
// The picker counts bound the searches below: after this many steps without meeting a lock, the
// bot takes everything on offer as owned.
constexpr int kColours = 14;
constexpr int kBoards = 3;
// Frames of one light step of the roulette (0.2 s at 60 frames a second).
constexpr int kLightStepFrames = 12;

// "x<number>" or "x<number>!" as the coin label and the prize window write amounts.
std::optional<int> Amount(std::string_view text) {
    // At least two characters are needed, so after dropping the "x" there is still a last
    // character for back() to read.
    if (text.size() < 2 || text.front() != 'x') return std::nullopt;
    text.remove_prefix(1);
    // "x!" becomes empty here and is rejected by the parse; "x30!" becomes "30" and gives 30.
    if (text.back() == '!') text.remove_suffix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Requiring the parse to stop at the very end rejects text with anything after the digits,
    // such as "x20 a", as well as numbers too large for an int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// Game time each step of the way in may take: the notice shows for 3 s, a scene load a few frames.
constexpr int kStartUpFrames = 60 * 10;

// False while no scene is active, so it can be polled during a load.
bool SceneIs(const engine::World& world, std::string_view name) {
    return world.activeScene() && world.activeScene()->name() == name;
}

}  // namespace

// Returns nothing on success and otherwise a message naming the step that failed. Each step waits
// for a visible condition rather than a fixed number of frames.
std::optional<std::string> EnterGuessMenu(engine::World& world) {
    // Installed before the load so that the hook is in place when the notice's scene starts.
    shell::Health::InstallStartHook(world);
    if (!world.LoadSceneNow(std::string(shell::Health::kSceneName)))
        return fmt::format("the scene \"{}\" cannot be loaded", shell::Health::kSceneName);
    // Tests the condition before stepping, so one that already holds costs no frame. With a limit
    // of 600 frames it gives up after 10 s of game time.
    auto until = [&](auto condition) {
        for (int frame = 0; frame < kStartUpFrames; ++frame) {
            if (condition()) return true;
            world.Frames(1);
        }
        // Looks once more, because the last frame stepped in the loop has not been tested yet.
        return condition();
    };
    constexpr std::string_view kChooser = "SelectScene";
    engine::GameObject* button = nullptr;
    const bool chooser = until([&] {
        // Looked up again on every poll, since the object exists only once its scene is loaded.
        // When the wait succeeds, the captured pointer holds the button that passed the test and
        // is the one tapped below.
        button = SceneIs(world, kChooser) ? world.FindByPath("Canvas/guessButton") : nullptr;
        auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
        return b && button->activeInHierarchy() && b->IsInteractable();
    });
    if (!chooser) return fmt::format("no guessing button to press in the scene \"{}\"", kChooser);
    if (world.GetSystem<engine::EventSystem>().Click(*button) != button)
        return fmt::format("the guessing button of \"{}\" takes no tap", kChooser);
    if (!until([&] { return SceneIs(world, "menu"); }))
        return std::string("the chooser's guessing button did not open the menu");
    return std::nullopt;
}

GuessMenuPlayer::GuessMenuPlayer(engine::World& world, engine::Random& random, FaultSink fault)
    : world_(world), random_(random), fault_(std::move(fault)) {}

// Reads the coins, visits the gifts, then picks a board, perhaps buys a colour, and presses start.
// `board` is both the board wanted and, on return, the one settled on, which differs after a
// purchase of another. False means the match was not started, with the reason already reported
// through the fault sink.
bool GuessMenuPlayer::StartMatch(int players, int& board, MenuTally& tally) {
    const std::optional<int> label = Amount(Text("userCoins"));
    if (!label) fault_(fmt::format("the coin label reads \"{}\"", Text("userCoins")));
    // An unreadable label counts as 0 coins, so the bot buys nothing it may be unable to pay for.
    // From here on coins_ is kept by hand as prizes and purchases happen.
    coins_ = label.value_or(0);
    // The first visit opens the gifts even without an alert; later ones wait for the alert.
    if (firstVisit_ || Active("giftIcon/alert")) VisitGifts(tally);
    firstVisit_ = false;

    if (!Tap(players == 2 ? "twoPlayer" : "onePlayer")) return false;
    if (!Active("panelConfig")) {
        fault_("the players button does not open the board and colour choice");
        return false;
    }
    ChooseBoard(board, tally);
    // Comes after the board choice because that may spend coins and end the saving. With 125 coins
    // and a locked board, the board leaves 25, and a colour can then be bought in the same visit,
    // leaving 5.
    if (!saveForBoard_ && coins_ >= kColourPrice && !allColoursOwned_) BuyColour(tally);
    if (!Pressable("panelConfig/startGameButton")) {
        fault_("the start button cannot be pressed with the board and both colours owned");
        return false;
    }
    return Tap("panelConfig/startGameButton");
}

// --- Gifts ----------------------------------------------------------------------------------------------

void GuessMenuPlayer::VisitGifts(MenuTally& tally) {
    const bool alert = Active("giftIcon/alert");
    if (!Tap("giftIcon")) return;
    // Both gifts are looked at before either is used, so the alert is judged against the state in
    // which it was showing.
    const bool chestReady = Pressable("panelGifts/chest");
    const bool rouletteReady = Pressable("panelGifts/roulette");
    if (alert && !chestReady && !rouletteReady) fault_("the gift alert shows but neither gift is ready");
    if (chestReady) OpenChest(tally);
    if (rouletteReady) Spin(tally);
    Tap("panelGifts/close");
}

void GuessMenuPlayer::OpenChest(MenuTally& tally) {
    if (!Tap("panelGifts/chest")) return;
    // The amount must be read while the detail panel is up; the tap further down dismisses it. An
    // unreadable prize comes back as 0 and so also fails the range check.
    const int coins = ReadPrizeCoins("the chest");
    if (coins < 20 || coins > 35) fault_(fmt::format("the chest paid {} coins", coins));
    ++tally.chests;
    tally.chestCoins += coins;
    coins_ += coins;
    Tap("panelGifts/panelLootDetail");
    if (Pressable("panelGifts/chest")) fault_("the chest can be opened again at once");
}

void GuessMenuPlayer::Spin(MenuTally& tally) {
    if (!Tap("panelGifts/roulette")) return;
    // A few light steps, stopped at some moment within the last one, as a finger would.
    Frames(kLightStepFrames * random_.Range(1, 9) + random_.Range(0, kLightStepFrames));
    // The same button that started the lights stops them; the prize text can be read after this
    // second tap.
    if (!Tap("panelGifts/roulette")) return;
    ++tally.spins;
    const std::string desc = Text("panelGifts/panelLootDetail/lootDetailDesc");
    const engine::PrefStore& prefs = world_.prefs();
    // The prize kind is told by comparing the window's text with the game's own texts. Whatever
    // matches neither is read as a coin amount, so an unexpected text ends up as a fault.
    if (desc == guessing::Diccionario::ChestReseted(prefs)) {
        ++tally.chestResets;
    } else if (desc == guessing::Diccionario::NewColorAvailable(prefs)) {
        ++tally.colourPrizes;
        allColoursOwned_ = false;  // it changed what is owned; the next purchase looks again
    } else {
        const int coins = ReadPrizeCoins("the roulette");
        if (coins != 5 && coins != 10 && coins != 15 && coins != 30)
            fault_(fmt::format("the roulette paid {} coins", coins));
        tally.rouletteCoins += coins;
        coins_ += coins;
    }
    Tap("panelGifts/panelLootDetail");
    if (Pressable("panelGifts/roulette")) fault_("the roulette can be spun again at once");
    // VisitGifts opens a ready chest before the spin and does not return to it, so a chest made
    // ready by the roulette has to be opened here.
    if (Pressable("panelGifts/chest")) OpenChest(tally);
}

// Reports an unreadable amount and returns 0, which keeps the tally and coins_ unchanged by it.
int GuessMenuPlayer::ReadPrizeCoins(std::string_view what) {
    const std::string desc = Text("panelGifts/panelLootDetail/lootDetailDesc");
    const std::optional<int> coins = Amount(desc);
    if (!coins) fault_(fmt::format("the prize of {} reads \"{}\"", what, desc));
    return coins.value_or(0);
}

// --- Board and colour -----------------------------------------------------------------------------------

bool GuessMenuPlayer::Locked(std::string_view lock) {
    return Active(lock);
}

// Brings up the wanted board, or a locked one when the bot is saving and can pay, then unlocks
// what is shown if necessary. A lock is paid for with coins when there are enough, otherwise with
// a video.
void GuessMenuPlayer::ChooseBoard(int& board, MenuTally& tally) {
    // The board on show is told by its sample pictures.
    for (int step = 0; step < kBoards && ShownBoard() != board; ++step) Tap("panelConfig/BoardNext");
    if (ShownBoard() != board) fault_(fmt::format("the board picker never shows board {}", board));
    constexpr std::string_view kLock = "panelConfig/board/BoardLocked";
    if (!Locked(kLock) && saveForBoard_ && coins_ >= kBoardPrice && !allBoardsOwned_) {
        // Look for a board not owned yet.
        int steps = 0;
        // Stops at the first locked board. Three steps without a lock end the saving, which lets
        // coins go to colours again.
        while (steps < kBoards && !Locked(kLock)) {
            Tap("panelConfig/BoardNext");
            ++steps;
        }
        if (!Locked(kLock)) {
            allBoardsOwned_ = true;
            saveForBoard_ = false;
        }
    }
    if (!Locked(kLock)) {
        // Taken from the screen, since the search above may have moved the picker.
        board = ShownBoard();
        return;
    }
    if (coins_ >= kBoardPrice) {
        Tap(kLock);
        // Deducted by hand because the label is not read again until the next StartMatch; the
        // colour check that follows relies on this value.
        coins_ -= kBoardPrice;
        tally.coinsSpent += kBoardPrice;
        ++tally.boardsBought;
        saveForBoard_ = false;
    } else {
        // Too few coins: the offer of a video unlocks it, and the bot watches it to the end.
        Tap(kLock);
        if (!Active("panel")) {
            fault_("a locked board with too few coins opens no video offer");
            return;
        }
        Tap("panel/Panel/yes");
        // Finishing a video is done through the desktop host, so under any other host this path
        // ends in a fault.
        auto* host = dynamic_cast<engine::DesktopHost*>(&world_.host());
        if (!host || !host->CompleteVideo()) {
            fault_("the video offer asked for no video");
            return;
        }
        ++tally.videoUnlocks;
        Frames(1);
    }
    if (Locked(kLock)) fault_("the board's lock still shows after it was unlocked");
    board = ShownBoard();
}

void GuessMenuPlayer::BuyColour(MenuTally& tally) {
    constexpr std::string_view kLock = "panelConfig/P1Color/P1ColorLocked";
    int steps = 0;
    // Steps player 1's picker until a locked colour shows. After 14 steps without one, the flag
    // skips this search on later visits until a roulette colour prize clears it.
    while (steps < kColours && !Locked(kLock)) {
        Tap("panelConfig/P1ColorNext");
        ++steps;
    }
    if (!Locked(kLock)) {
        allColoursOwned_ = true;
        return;
    }
    Tap(kLock);
    coins_ -= kColourPrice;
    tally.coinsSpent += kColourPrice;
    // Purchases alternate: a colour turns saving on, which blocks further colours until a board is
    // bought or none is left to buy.
    ++tally.coloursBought;
    // The next coins go to a board, while there is one to buy.
    saveForBoard_ = !allBoardsOwned_;
    if (Locked(kLock)) fault_("a colour's lock still shows after it was bought");
}

int GuessMenuPlayer::ShownBoard() const {
    engine::GameObject* sample = At("panelConfig/board/BoardChar1");
    auto* image = sample ? sample->GetComponent<engine::Image>() : nullptr;
    // -1 equals no board number, so a missing or unfamiliar picture makes the caller's search go
    // on and then report a fault.
    if (!image) return -1;
    // The closing slash makes the whole folder name match, so a folder whose name merely begins
    // the same way is not mistaken for it.
    for (int b = 0; b < kBoards; ++b)
        if (image->sprite().starts_with("R904/chars/" + guessing::CFolder(b) + "/")) return b;
    return -1;
}

// --- Looking and tapping --------------------------------------------------------------------------------

engine::GameObject* GuessMenuPlayer::At(std::string_view path) const {
    return world_.FindByPath(fmt::format("Canvas/{}", path));
}

bool GuessMenuPlayer::Active(std::string_view path) const {
    engine::GameObject* go = At(path);
    return go && go->activeInHierarchy();
}

// Needs the object to exist, carry a Button, show in the hierarchy and be interactable; a missing
// object simply reads as not pressable.
bool GuessMenuPlayer::Pressable(std::string_view path) const {
    engine::GameObject* go = At(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && go->activeInHierarchy() && button->IsInteractable();
}

// Missing objects and missing text both give an empty string, which Amount rejects, so callers
// expecting a number report it.
std::string GuessMenuPlayer::Text(std::string_view path) const {
    engine::GameObject* go = At(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// True only if the target itself received the tap. Both kinds of failure are reported here, so
// callers can just stop or carry on.
bool GuessMenuPlayer::Tap(std::string_view path) {
    engine::GameObject* target = At(path);
    if (!target || !target->activeInHierarchy()) {
        fault_(fmt::format("\"menu/{}\" is not on the screen when the bot needs it", path));
        return false;
    }
    engine::GameObject* received = world_.GetSystem<engine::EventSystem>().Click(*target);
    // The frame runs whoever took the tap, so callers look at the screen after the world has
    // stepped once.
    Frames(1);
    if (received != target) {
        fault_(fmt::format("a tap on \"{}\" was taken by \"{}\"", target->Path(),
                           received ? received->Path() : std::string("nothing")));
        return false;
    }
    return true;
}

void GuessMenuPlayer::Frames(int n) {
    world_.Frames(n);
}

}  // namespace app::autoplay
