#pragma once
// `duopack autoplay shop`: a bot that plays the card shop in the shop scene "Game" the way a person does,
// in one world stepped frame by frame (1/60 s of game time each, as fast as the engine runs), on a
// landscape screen of 1920 x 1080 pixels.
//
// How it plays (see shop_bot.h for the parts):
//   - it orders on the computer what it can afford and what its shelves can take: goods of the storage
//     kinds it owns, dearest margin first, never more boxes than free layer space; then it carries each
//     delivered box from the stock point to the layers (a layer of the same kind with room first, then a
//     free one of the box's storage kind), puts the items in one by one, and prices every layer that
//     shows "未设置价格" one slider step below the market price (a price every customer pays);
//   - it turns the sign to open, waits behind the till, scans every product a customer lays on the
//     counter, takes the note or card held out and pays out: the exact amount typed on the card terminal,
//     or the exact change counted out of the cash drawer;
//   - with the money left after the goods for its layers, it buys furniture (the first furniture row of
//     a kind it stocks that still allows a piece) when that leaves 100 to stock it, and an enlargement
//     when the store level allows one and the money leaves 600 for the furniture and goods it opens the
//     way to;
//   - cards: it opens a card pack from a layer when a card cabinet layer is free and the card book is
//     empty, taps through the show, puts the book's most valuable card on each free cabinet layer and
//     prices it one step below its market price; it saves for the play table (other furniture and
//     enlargements wait for it, and on each day's visit to the computer it also watches the bank's video
//     for money), buys it once the money leaves 60 for goods after it, and sets its fee to the highest,
//     20; the card players' fees (their popups) are booked as table fees;
//   - rewards: today's sign-in when it can be claimed, and the computer's money video once a day (the
//     bot goes to the computer for it even with nothing to buy);
//   - when a customer waits at the till between 08:00 and 18:00 with the sign open and the cashier is
//     offered, it hires one by its video and leaves the till to it for the trial, booking each of the
//     cashier's sales from its "收银：" popup (shop_cashier.cpp);
//   - after closing (23:00), with the queue empty, it presses the sleep button once it shows (midnight)
//     and starts the next day at 08:00.
// Every action goes through the pilot (shop_pilot.h): joystick and look-around touches, interface clicks
// through the hit testing, and taps on 3D objects. It reads only what a person sees: the HUD's labels,
// which panels and buttons show, the texts on them, and the objects in the world (where they stand, what
// lies on a layer or in a box, what a customer holds).
//
// On a fresh store it first plays the tutorial through the overlay's hole, step by step, with the touches
// a person uses (shop_tutorial.cpp); a store already past it starts without. It starts as the app does:
// the start-up notice "health" opens first, then it presses the chooser's shop button, the title screen's
// start button in "Main", and plays once the loading screen has opened "Game" (the title screen lowers
// the 1920 x 1080 screen to 1138 x 640, as on a phone).
//
// What it reports: progress lines on `progress` (the game day and hour, money, sales so far) and, at the
// end, one row per game day: customers served and turned away (a customer who walked into the shop and
// left it without paying), the card players who sat down at the play table (they pay its fee there, not
// at the till), revenue (the amounts due of the sales it booked), of it the cards sold and their revenue,
// the table fees, the rewards (sign-in and videos), money spent (its purchases at the computer), the
// day's profit (revenue + table fees + rewards - spent), the money and the store level at the day's end.
// The run checks that the store's "Money" key equals the starting money plus every booked sale, table
// fee and reward minus every purchase.
//
// A run that makes no progress (no sale, purchase, box shelved, price set, sign turned or sleep) for
// `stuckSeconds` of game time stops and reports what the bot was trying to do. The same options give the
// same run, byte for byte, on both streams.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

namespace app::autoplay {

struct ShopOptions {
    int days = 1;
    std::uint32_t seed = 1;
    // "memory", or the path of a preference store file (kept, so the shop goes on between runs).
    std::string store = "memory";
    // Game time without progress before the run counts as stuck.
    float stuckSeconds = 240;
    // Game time after which the run ends, its last day cut short (0: play the days to their end).
    float playSeconds = 0;
    // The scenes the world can load; empty means every scene of the package.
    std::function<void(engine::SceneRegistry&)> registerScenes;
    // Called before the first scene loads (tests set up the saved shop here; "Guided" = 1 skips the
    // tutorial).
    std::function<void(engine::World&)> beforeLoad;
    // Called once the shop scene has loaded, before the bot's first action (tests set up the shop here).
    std::function<void(engine::World&)> onLoaded;
};

// One game day, from 08:00 (or the start of the run) to the press of the sleep button (or the end of
// the run).
struct ShopDay {
    int day = 0;
    int served = 0;
    int turnedAway = 0;
    // Card players who sat down at the play table (they pay its fee there, never at the till).
    int tablePlayers = 0;
    double revenue = 0;
    double spent = 0;
    // Of the revenue, single cards sold from the cabinets; the play table's fees and the money the day's
    // sign-in and rewarded videos paid (money the shop took outside the till).
    int cardsSold = 0;
    double cardRevenue = 0;
    double tableFees = 0;
    double rewards = 0;
    double profit() const { return revenue + tableFees + rewards - spent; }
    float money = 0;
    int level = 0;
    // The day ended with the sleep button (a run cut short ends its last day without).
    bool slept = false;
};

struct ShopSummary {
    ShopOptions options;
    float startMoney = 0;
    std::vector<ShopDay> days;
    // Sales and purchases the bot booked over the whole run, one entry each.
    std::vector<double> sales;
    std::vector<double> purchases;
    // Table fees the card players paid, one entry each.
    std::vector<double> tableFees;
    // Money paid by the daily sign-in and by rewarded videos, one entry each.
    std::vector<double> rewards;
    // What the sign-in gave, one line per claim ("day 1, doubled: 普通卡包*40"), and the videos watched.
    std::vector<std::string> signIns;
    int videos = 0;
    // Game seconds the tutorial took (none when the shop was already guided).
    std::optional<double> tutorialSeconds;
    // How the booked sales were paid: typed on the card terminal, or change counted out of the drawer.
    int cardPayments = 0;
    int cashPayments = 0;
    // Cashiers hired by video, and the sales they booked (in `sales` too).
    int cashiersHired = 0;
    int cashierSales = 0;
    // The store's "Money" key at the end of the run (before the scene is torn down).
    float storedMoney = 0;
    // Cards the packs the bot opened dealt, and the cards the store holds at the end (in
    // "CardCollectionInfo" and on cabinet layers in "ShelfInfo"; none when neither key is there).
    int cardsDealt = 0;
    std::optional<int> storedCards;
    // The cards the store held when the shop opened (a store carried over from earlier runs).
    int startCards = 0;
    double gameSeconds = 0;
    long long frames = 0;
    // Why the run could not start (an unusable store, no shop scene); nothing was played then.
    std::optional<std::string> setupError;
    // What the bot was doing when it stopped making progress.
    std::optional<std::string> stuck;
    // Disagreements between the store and the bot's books, or within the table.
    std::vector<std::string> bookErrors;

    // 0 when everything agreed, 1 after a stuck run or a disagreement, 2 when the run could not start.
    int ExitCode() const;
};

// The books must balance: the stored money is the starting money plus the sales, the table fees and the
// rewards minus the purchases (to the cent), and each day's money is the day before's plus its profit;
// after a last day that ended with sleep, the cards dealt are the stored cards plus the cards sold. One
// message per
// disagreement.
std::vector<std::string> CheckBooks(const ShopSummary& summary);

// Plays the run; progress lines go to `progress`.
ShopSummary PlayShop(const ShopOptions& options, std::ostream& progress);

// The table printed on standard output.
std::string FormatShopSummary(const ShopSummary& summary);

// PlayShop, then the table on `out` and every error on `err`; returns the exit code.
int RunShopAutoplay(const ShopOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app::autoplay
