// The shop bot's run: the world, the day loop, the frame with its watching, and the books.

#include "app/autoplay/shop_autoplay.h"
#include "app/autoplay/shop_hud.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <memory>
#include <ostream>

#include "app/autoplay/autoplay_world.h"
#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "scenes/scene_catalogue.h"
#include "shop/floor/time_manager.h"

namespace app::autoplay {

namespace {

// In minutes since midnight, that is 1380. The day loop counts the shop as open below this value:
// 22:59 is 1379 and still open, 23:00 is not.
constexpr int kCloses = 23 * 60;
// The clock is read every this many frames (half a game minute).
constexpr int kClockFrames = 15;
// The customers are looked at every this many frames.
constexpr int kWatchFrames = 10;
// Frames the bot stands behind the till waiting for a customer before it looks around again.
constexpr int kTillHold = 60 * 15;

// Rounds to the nearest cent instead of cutting off: a float holding 19.99 is slightly less than
// that, and truncation would make it 1998 cents instead of 1999. With whole cents the books can be
// compared for equality.
Cents ToCents(double money) {
    return static_cast<Cents>(std::llround(money * 100));
}

}  // namespace

// The pilot is given Frame as its way to pass a frame, so that its waiting and tapping also go
// through the watching, the time limit and the stuck check.
ShopBot::ShopBot(const ShopOptions& options, std::ostream& progress)
    : options_(options), progress_(progress), pilot_(world_, [this] { return Frame(); }), screen_(world_) {}

// Each failure puts its reason in setupError and returns false. The order matters: the scenes must
// be registered before EnterShop loads them, and the pilot and the screen can attach only once the
// shop is there.
bool ShopBot::Boot(ShopSummary& summary) {
    if (std::optional<std::string> error = PrepareBotWorld(world_, options_.seed, options_.store)) {
        summary.setupError = std::move(error);
        return false;
    }
    // A phone held sideways: the shop's canvases are laid out for landscape.
    world_.SetScreenSize({1920, 1080});
    // A registration function in the options replaces the full catalogue; it does not add to it.
    if (options_.registerScenes)
        options_.registerScenes(world_.sceneRegistry());
    else
        scenes::RegisterAll(world_.sceneRegistry());
    if (options_.beforeLoad) options_.beforeLoad(world_);
    if (std::optional<std::string> error = EnterShop()) {
        summary.setupError = std::move(error);
        return false;
    }
    // Runs before the pilot and the screen attach, so what this hook changes in the scene is
    // already in place when they look for their elements.
    if (options_.onLoaded) options_.onLoaded(world_);
    if (!pilot_.Attach()) {
        summary.setupError = pilot_.error();
        return false;
    }
    // The money label has to be readable at this point because Run dereferences its value for the
    // starting money.
    if (!screen_.Attach() || !screen_.Money()) {
        summary.setupError = "the shop scene shows no money, clock or level label";
        return false;
    }
    counterPlace_ = world_.FindByPath("Places/counterPoint");
    // The checkout point goes first, followed by the children of checkoutPositions in hierarchy
    // order. An object that is missing only shortens the list. The positions are read once, here.
    if (engine::GameObject* p = world_.FindByPath("Places/checkoutPoint"))
        queueSpots_.push_back(p->transform().position());
    if (engine::GameObject* q = world_.FindByPath("Places/checkoutPositions"))
        for (engine::Transform* spot : q->transform().children()) queueSpots_.push_back(spot->position());
    catalogue_ = shop::ProductDataManager::Load(world_.resources(), world_.log());
    return true;
}

// Plays the days one after another, then reads the store and checks the books. After a failed Boot
// the summary holds just the options and the setup error.
ShopSummary ShopBot::Run() {
    summary_.options = options_;
    if (!Boot(summary_)) return summary_;
    // The label is read in whole cents while the summary keeps money in units: 12345 becomes
    // 123.45.
    summary_.startMoney = static_cast<float>(*screen_.Money()) / 100.0f;
    summary_.startCards = StoredCards(world_.prefs()).value_or(0);
    // The stuck limit is measured from here, so the time spent entering the shop does not count
    // against the first day.
    lastProgress_ = world_.time().time;
    for (int day = 1; day <= options_.days && !stopped_; ++day) {
        today_ = ShopDay();
        today_.day = day;
        // No hour equals -1, so the first report of a new day is printed even when the hour is the
        // one last reported.
        lastHour_ = -1;
        ReportHour(Minutes());
        // A fresh shop starts with the tutorial; one already guided starts without it.
        if (day == 1 && !PlayTutorial() && !stopped_) {
            // Reached only when the run was not already stopped. If Frame ended it during the
            // tutorial, by the time limit or as stuck, that outcome must not be overwritten by
            // this message.
            summary_.stuck = fmt::format("the tutorial did not go on while {}", activity_);
            stopped_ = true;
        }
        if (!stopped_) ClaimSignIn();
        // Also runs after a stop: PlayDay then returns false at once and the day is recorded as
        // cut short, so a day that was begun is not lost from the books.
        CloseDay(PlayDay());
    }
    summary_.gameSeconds = world_.time().time;
    summary_.frames = frames_;
    summary_.storedMoney = world_.prefs().GetFloat("Money");
    summary_.storedCards = StoredCards(world_.prefs());
    // Passes on what was logged since the last clock reading in Frame.
    ForwardLog();
    // Needs the stored values read above and the closed days. The check for an unsaved store comes
    // after it, because this assignment replaces the whole error list.
    summary_.bookErrors = CheckBooks(summary_);
    if (auto unsaved = UnsavedStore(world_)) summary_.bookErrors.push_back(*unsaved);
    return summary_;
}

// True when the bot went to sleep, which ends the day normally; false when the run was stopped
// first.
bool ShopBot::PlayDay() {
    // One decision at a time, most urgent first; each branch passes frames, so the loop looks again
    // at a shop that has moved on.
    while (!stopped_) {
        const int now = Minutes();
        const bool open = now >= kOpens && now < kCloses;
        // Tested before the opening hours, so customers still in the queue after closing are
        // served before the bot thinks of sleeping.
        if (CustomerWaiting() && !CashierServing()) {
            if (!HireCashier()) Serve(0);
        } else if (!open) {
            // After closing: the queue is served; the sleep button shows from midnight.
            if (pilot_.Pressable("gameCanvas/sleepButton")) {
                // If sleeping did not work, half a second passes before the loop looks at the shop
                // again.
                if (Sleep()) return true;
                Wait(30);
            } else if (screen_.CarriedBox()) {
                PutAwayCarried();
            } else {
                Doing("waiting for the night to pass");
                // The bot steps away from the till once the queue is empty, and the clock runs on
                // while it waits for the sleep button.
                if (AtTill()) LeaveTill();
                Wait(30);
            }
        } else if (screen_.CarriedBox()) {
            // A box in hand is dealt with before any new work, both by day and after closing.
            PutAwayCarried();
        } else if (ShelveBoxes() || PriceLayers()) {
            // Stocked or priced something; look again.
        } else if (expectedBoxes_ > 0) {
            // Reached only when there was nothing to shelve or price, so boxes already delivered
            // are handled before the bot waits for more.
            WaitForDelivery();
        } else if (PlayCards()) {
            // Card work done; look again.
        } else if (!PlanOrder().empty() || WantsFurniture() || WantsTable() || WantsMoneyVideo()) {
            // When nothing could be ordered, the bot serves for a while instead. That passes
            // frames and may bring in the missing money; without it the loop could come back to
            // the same choice straight away.
            if (!Order() && !stopped_) Serve(kTillHold);
        } else if (!signOpen_ && !signFailed_) {
            // While signFailed_ is set this branch is passed over; ReportHour clears it when the
            // hour changes, which allows another try.
            OpenSign();
        } else if (CashierServing()) {
            Doing("leaving the till to the hired cashier");
            Wait(30);
        } else {
            Serve(kTillHold);
        }
    }
    return false;
}

// Returns as soon as the count of boxes rises above the count at the start, leaving the box to the
// day loop, which shelves before it waits again.
void ShopBot::WaitForDelivery() {
    Doing("waiting for the ordered boxes at the stock point");
    const size_t boxes = screen_.Boxes().size();
    auto arrived = [&] {
        // Boxes must be looked up afresh on each check, or the count could come from an earlier
        // look.
        screen_.Invalidate();
        return screen_.Boxes().size() > boxes;
    };
    // A look at the stock point every half second until the next box is there; boxes that do not come
    // are not waited for again.
    for (int i = 0; i < 10 && !stopped_; ++i)
        if (arrived() || (Wait(30) && arrived())) return;
    // Reached after ten waits of 30 frames, about five seconds, or when the run stops. Clearing
    // the count lets the day loop move on to other work.
    expectedBoxes_ = 0;
}

// Passes one frame of the run and then does what depends on time: watching, reporting and the two
// limits. False means the run is over; stopped_ stays set, and the loops in Run and PlayDay end on
// it.
bool ShopBot::Frame() {
    // Once stopped, the world stands still, so code still on its way out cannot change the shop
    // any more.
    if (stopped_) return false;
    world_.Frames(1);
    ++frames_;
    screen_.Tick(frames_);
    // Watching comes before the hourly report. On a frame where both fall due, such as frame 30,
    // the line then carries the counts just brought up to date.
    if (frames_ % kWatchFrames == 0) {
        WatchCustomers();
        WatchCashier();
        WatchTableFees();
    }
    if (frames_ % kClockFrames == 0) {
        // No hours are reported while the bot sleeps, but the game log is still forwarded.
        if (!sleeping_) ReportHour(Minutes());
        ForwardLog();
    }
    // Zero or less means no limit. Stopping here sets no stuck message, so a run cut off by its
    // time can still end with exit code 0. It is tested before the stuck limit and wins when both
    // are reached on the same frame.
    if (options_.playSeconds > 0 && world_.time().time >= options_.playSeconds) {
        stopped_ = true;
        // Lifts the fingers so that no press is left held down when the run ends in the middle of
        // a gesture.
        pilot_.ReleaseFingers();
        return false;
    }
    // Counts game time since the last call of Progress, not real time. Work that moves the shop
    // forward has to call it, or a long but healthy stretch would be reported as stuck.
    if (world_.time().time - lastProgress_ > options_.stuckSeconds) {
        summary_.stuck =
            fmt::format("no progress for {:.0f} s of game time (day {}, {}) while {}", options_.stuckSeconds,
                        today_.day, fmt::format("{:02d}:{:02d}", Minutes() / 60, Minutes() % 60), activity_);
        stopped_ = true;
        pilot_.ReleaseFingers();
        return false;
    }
    return true;
}

void ShopBot::ForwardLog() {
    for (const engine::LogLine& line : world_.log().Drain()) {
        if (line.level == engine::LogLevel::Info) continue;
        // Each text is printed once per run, so a warning repeated on every frame does not flood
        // the output. The text alone is the key: the same words at another level are skipped too.
        if (!logSeen_.insert(line.text).second) continue;
        progress_ << "game log " << engine::LogLevelName(line.level) << ": " << line.text << '\n';
    }
    // Nothing here uses the host calls; they are taken out and dropped so they do not pile up over
    // a long run.
    world_.hostCalls().Drain();
}

void ShopBot::Progress() {
    lastProgress_ = world_.time().time;
}

int ShopBot::Minutes() const {
    // Before the first frame the clock label is still blank: the day starts at opening time.
    return screen_.Clock().value_or(kOpens);
}

void ShopBot::ReportHour(int minutes) {
    if (!screen_.Clock()) return;  // the clock shows from the first frame on
    // Minutes 545 and 599 both give hour 9, so only the first reading within an hour prints. The
    // test is for a different hour, not a later one, and so it also holds when the clock passes
    // midnight.
    const int hour = minutes / 60;
    if (hour == lastHour_) return;
    lastHour_ = hour;
    signFailed_ = false;
    progress_ << fmt::format("day {} {:02d}:00  money {}  served {}  turned away {}\n", today_.day, hour,
                             FormatCents(screen_.Money().value_or(0)), today_.served, today_.turnedAway);
}

// Completes today_ from the labels and stores a copy, so it has to run before Run starts the next
// day with an empty record. A label that cannot be read counts as 0.
void ShopBot::CloseDay(bool slept) {
    today_.slept = slept;
    today_.money = static_cast<float>(screen_.Money().value_or(0)) / 100.0f;
    today_.level = screen_.Level().value_or(0);
    summary_.days.push_back(today_);
}

// --- the books ------------------------------------------------------------------------------------------

int ShopSummary::ExitCode() const {
    // The setup error is tested first, since a run that did not begin has no books to judge.
    if (setupError) return 2;
    return !stuck && bookErrors.empty() ? 0 : 1;
}

// Checks the same money in three ways: the stored total against the run's own lists, each day's
// closing money against the day before, and the sums of the days against those lists. It gathers
// all mismatches instead of stopping at the first.
std::vector<std::string> CheckBooks(const ShopSummary& s) {
    std::vector<std::string> errors;
    Cents sales = 0, purchases = 0, fees = 0, rewards = 0;
    // Each amount is rounded to cents before it is added, so small floating-point errors cannot
    // build up over many sales.
    for (double v : s.sales) sales += ToCents(v);
    for (double v : s.purchases) purchases += ToCents(v);
    for (double v : s.tableFees) fees += ToCents(v);
    for (double v : s.rewards) rewards += ToCents(v);
    // Starting with 100.00, sales of 250.00, fees of 20.00, rewards of 5.00 and purchases of 80.00
    // must leave 295.00 in the store.
    const Cents expected = ToCents(s.startMoney) + sales + fees + rewards - purchases;
    if (ToCents(s.storedMoney) != expected)
        errors.push_back(
            fmt::format("the stored Money is {}, but {} to start with + {} of sales + {} of table fees + {} of "
                        "rewards - {} of purchases makes {}",
                        FormatCents(ToCents(s.storedMoney)), FormatCents(ToCents(s.startMoney)),
                        FormatCents(sales), FormatCents(fees), FormatCents(rewards), FormatCents(purchases),
                        FormatCents(expected)));
    Cents before = ToCents(s.startMoney), revenue = 0, spent = 0, dayFees = 0, rewarded = 0;
    for (const ShopDay& d : s.days) {
        revenue += ToCents(d.revenue);
        spent += ToCents(d.spent);
        dayFees += ToCents(d.tableFees);
        rewarded += ToCents(d.rewards);
        const Cents money = ToCents(d.money);
        const Cents made =
            before + ToCents(d.revenue) + ToCents(d.tableFees) + ToCents(d.rewards) - ToCents(d.spent);
        if (money != made)
            errors.push_back(fmt::format("day {} ends with {}, but {} + {} + {} + {} - {} makes {}", d.day,
                                         FormatCents(money), FormatCents(before), FormatCents(ToCents(d.revenue)),
                                         FormatCents(ToCents(d.tableFees)), FormatCents(ToCents(d.rewards)),
                                         FormatCents(ToCents(d.spent)), FormatCents(made)));
        // The next day starts from the money really shown, not from the computed figure. A day
        // that is 2.00 off is therefore reported once and does not make the following days look
        // wrong.
        before = money;
    }
    // Every card the store held at the start or the packs dealt is in the book, on a cabinet or sold (a
    // run cut short may leave one in a customer's hands).
    int sold = 0;
    for (const ShopDay& d : s.days) sold += d.cardsSold;
    // Skipped when no card count was stored or the last day did not end in sleep; the empty test
    // must precede back(), which needs an element. With 40 cards at the start, 10 dealt and 6
    // sold, 44 must be stored.
    if (s.storedCards && !s.days.empty() && s.days.back().slept &&
        *s.storedCards + sold != s.startCards + s.cardsDealt)
        errors.push_back(fmt::format("the store held {} cards at the start and the packs dealt {}, but the store "
                                     "holds {} and {} were sold",
                                     s.startCards, s.cardsDealt, *s.storedCards, sold));
    // A difference here means a reward was entered in one of the two records and not in the other.
    if (rewarded != rewards)
        errors.push_back(fmt::format("the days add up to {} of rewards, the run to {}", FormatCents(rewarded),
                                     FormatCents(rewards)));
    if (revenue != sales || spent != purchases || dayFees != fees)
        errors.push_back(fmt::format(
            "the days add up to {} of revenue, {} of table fees and {} spent, the run to {}, {} and {}",
            FormatCents(revenue), FormatCents(dayFees), FormatCents(spent), FormatCents(sales), FormatCents(fees),
            FormatCents(purchases)));
    return errors;
}

std::string FormatShopSummary(const ShopSummary& s) {
    // The first number counts the closed days, including one that was cut short.
    std::string out = fmt::format(
        "autoplay shop: {} of {} played, seed {}\n", s.days.size(),
        s.options.days == 1 ? std::string("1 day") : fmt::format("{} days", s.options.days), s.options.seed);
    if (s.tutorialSeconds) out += fmt::format("tutorial: {:.1f} s of game time\n", *s.tutorialSeconds);
    // The column widths are repeated in the day rows and in the totals line, so a change to one
    // has to be made in all three.
    out += fmt::format("{:>4} {:>7} {:>7} {:>7} {:>10} {:>6} {:>10} {:>10} {:>10} {:>10} {:>10} {:>10} {:>6}\n",
                       "day", "served", "away", "table", "revenue", "cards", "card rev", "table fees", "rewards",
                       "spent", "profit", "money", "level");
    Cents revenue = 0, spent = 0, cardRevenue = 0, fees = 0, rewards = 0;
    int served = 0, away = 0, players = 0, cards = 0;
    for (const ShopDay& d : s.days) {
        // Card revenue is shown in its own column but not added, just as CheckBooks leaves it out
        // of the day's money. Revenue 250.00, fees 20.00, rewards 5.00 and 80.00 spent make a
        // profit of 195.00.
        const Cents profit = ToCents(d.revenue) + ToCents(d.tableFees) + ToCents(d.rewards) - ToCents(d.spent);
        out += fmt::format("{:>4} {:>7} {:>7} {:>7} {:>10} {:>6} {:>10} {:>10} {:>10} {:>10} {:>10} {:>10} {:>6}{}\n",
                           d.day, d.served, d.turnedAway, d.tablePlayers, FormatCents(ToCents(d.revenue)), d.cardsSold,
                           FormatCents(ToCents(d.cardRevenue)), FormatCents(ToCents(d.tableFees)),
                           FormatCents(ToCents(d.rewards)),
                           FormatCents(ToCents(d.spent)), FormatCents(profit), FormatCents(ToCents(d.money)),
                           d.level, d.slept ? "" : "  (cut short)");
        // The totals add the rounded amounts, so they equal the sum of the printed rows.
        revenue += ToCents(d.revenue);
        spent += ToCents(d.spent);
        cardRevenue += ToCents(d.cardRevenue);
        fees += ToCents(d.tableFees);
        rewards += ToCents(d.rewards);
        served += d.served;
        away += d.turnedAway;
        players += d.tablePlayers;
        cards += d.cardsSold;
    }
    // Money and level are states at the end of a day, not amounts to add up, so this line stops at
    // the profit.
    out += fmt::format("{:>4} {:>7} {:>7} {:>7} {:>10} {:>6} {:>10} {:>10} {:>10} {:>10} {:>10}\n", "all", served,
                       away, players, FormatCents(revenue), cards, FormatCents(cardRevenue), FormatCents(fees),
                       FormatCents(rewards), FormatCents(spent), FormatCents(revenue + fees + rewards - spent));
    for (const std::string& claim : s.signIns) out += fmt::format("sign-in: {}\n", claim);
    out += fmt::format("rewarded videos watched: {}\n", s.videos);
    // The verdict covers every book error, including the card count and an unsaved store, so
    // DISAGREE does not have to mean that these two amounts are wrong.
    out += fmt::format("money: {} at the start, {} stored at the end: {}\n",
                       FormatCents(ToCents(s.startMoney)), FormatCents(ToCents(s.storedMoney)),
                       s.bookErrors.empty() ? "the books agree" : "DISAGREE");
    out += fmt::format("payments: {} by card, {} in cash\n", s.cardPayments, s.cashPayments);
    if (s.cashiersHired)
        out += fmt::format("hired cashiers: {}, who booked {} sales\n", s.cashiersHired, s.cashierSales);
    // A missing card count prints as 0 here, although CheckBooks skips its card check in that
    // case.
    out += fmt::format("cards: {} dealt from packs, {} in the book and the cabinets at the end\n", s.cardsDealt,
                       s.storedCards.value_or(0));
    out += fmt::format("game time: {:.1f} s in {} frames\n", s.gameSeconds, s.frames);
    if (s.stuck) out += fmt::format("stuck: {}\n", *s.stuck);
    return out;
}

ShopSummary PlayShop(const ShopOptions& options, std::ostream& progress) {
    // The world is large; it lives on the heap for the run.
    auto bot = std::make_unique<ShopBot>(options, progress);
    // Run returns the summary by value, so it outlives the bot and its world, which are destroyed
    // when this function ends.
    return bot->Run();
}

int RunShopAutoplay(const ShopOptions& options, std::ostream& out, std::ostream& err) {
    ShopSummary summary;
    // Nothing in a run is expected to throw; should the store or a library do so, the run ends with a
    // message instead of an abort.
    try {
        // The running progress goes to err, which keeps out for the summary alone. If this throws,
        // the assignment does not happen and the figures gathered so far are lost; the result is
        // then 2, as for a setup error.
        summary = PlayShop(options, err);
    } catch (const std::exception& e) {
        err << "duopack autoplay shop: " << e.what() << '\n';
        return 2;
    }
    if (summary.setupError) {
        err << "duopack autoplay shop: " << *summary.setupError << '\n';
        return summary.ExitCode();
    }
    out << FormatShopSummary(summary);
    out.flush();
    // The stuck message is already part of the summary on out; it is repeated here for a reader
    // who follows only the error stream.
    if (summary.stuck) err << "error: stuck: " << *summary.stuck << '\n';
    for (const std::string& e : summary.bookErrors) err << "error: " << e << '\n';
    return summary.ExitCode();
}

}  // namespace app::autoplay
