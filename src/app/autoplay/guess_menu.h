#pragma once
// The guessing bot in the menu scene "menu", between matches: what a person does there before pressing
// start, through the same buttons and with the same eyes (labels, locks, greyed-out buttons, the gift
// alert). It keeps its own reckoning of its coins: the coin label when the menu opens, plus the prizes it
// reads, minus the prices on the locks it taps.
//
// One visit:
//   - the gifts: on the first visit, and whenever the gift icon's alert shows, it opens the gifts panel,
//     opens the chest when it can be opened and spins the roulette when it can be spun (it lets the light
//     run a few steps, then taps), reading each prize; a chest reset prize makes it open the chest again;
//   - the players button (one or two players), which opens the board and colour choice;
//   - the board: it steps the board arrows to the board it plays; when that board is locked it buys it
//     with coins if it has 100, or otherwise accepts the video offer and watches the video to the end;
//   - purchases, saving up for one at a time: first a colour, then a board, then a colour again and so on
//     (only colours once every board is owned). For a board, with 100 coins it steps the board arrows to
//     one it does not own yet, buys it and plays on it from then on; for a colour, with 20 coins it steps
//     player 1's colour to the next locked one, buys it and plays with it;
//   - the start button, which must be pressable by then.
// Faults are reported through the callback: a tap taken by another object, a button it needs that is
// missing or greyed out, an alert with nothing ready, a prize text it cannot read, a purchase that leaves
// the lock showing, a start button that cannot be pressed with everything owned.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Random;
class World;
}  // namespace engine

namespace app::autoplay {

// The way in as a person opens the app: the start-up notice "health", then the game chooser's guessing
// button, up to the menu. Says what went wrong when the menu was not reached.
std::optional<std::string> EnterGuessMenu(engine::World& world);

// What the bot did in the menu over a run.
struct MenuTally {
    int coloursBought = 0;
    int boardsBought = 0;
    int videoUnlocks = 0;  // boards unlocked by the video offer
    int coinsSpent = 0;
    int chests = 0;
    int chestCoins = 0;
    int spins = 0;
    int rouletteCoins = 0;
    int chestResets = 0;
    int colourPrizes = 0;
    bool operator==(const MenuTally&) const = default;
};

class GuessMenuPlayer {
public:
    using FaultSink = std::function<void(std::string)>;

    GuessMenuPlayer(engine::World& world, engine::Random& random, FaultSink fault);

    // In the loaded menu: gifts, purchases, the pickers and the start button for a match of `players`.
    // `board` is the board the bot plays (it may change it when it buys another). False when the start
    // button could not be pressed; the menu is left as it is then.
    bool StartMatch(int players, int& board, MenuTally& tally);

private:
    void VisitGifts(MenuTally& tally);
    void OpenChest(MenuTally& tally);
    void Spin(MenuTally& tally);
    int ReadPrizeCoins(std::string_view what);
    void ChooseBoard(int& board, MenuTally& tally);
    void BuyColour(MenuTally& tally);
    bool Locked(std::string_view lock);
    // The board the picker shows, by its first sample picture; -1 when it cannot be told.
    int ShownBoard() const;

    engine::GameObject* At(std::string_view path) const;
    bool Active(std::string_view path) const;
    bool Pressable(std::string_view path) const;
    std::string Text(std::string_view path) const;
    // A tap at the element's centre through the interface's hit testing, then one frame.
    bool Tap(std::string_view path);
    void Frames(int n);

    engine::World& world_;
    engine::Random& random_;
    FaultSink fault_;
    int coins_ = 0;
    bool firstVisit_ = true;
    bool allColoursOwned_ = false;
    bool allBoardsOwned_ = false;
    // It saves up: after a colour the next purchase is a board, after a board a colour.
    bool saveForBoard_ = false;
};

}  // namespace app::autoplay
