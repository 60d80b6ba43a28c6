// The guessing bot's run: the world, the menu visits that start each match, and the matches played panel by
// panel.
// See guess_autoplay.h for what the bot looks at and how it plays.

#include "app/autoplay/guess_autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_world.h"
#include "app/autoplay/guess_screen.h"
#include "app/autoplay/guess_strategy.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/preguntas.h"
#include "guessing/menu/claves.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/ui/event_system.h"
#include "scenes/room1/room1_names.h"
#include "scenes/scene_catalogue.h"

namespace app::autoplay {

namespace {

using guessing::Diccionario;
using Panel = GuessPanel;

constexpr const char* kMenuScene = "menu";
constexpr const char* kMatchScene = "room1";

// The bot's own choices (characters, coin calls, ties between questions) come from a generator of its
// own, so that they do not shift the game's draws; it is seeded from the same seed.
constexpr std::uint32_t kBotStream = 0x9E3779B9u;

// The panel of a category's questions, by the scene's name for it.
Panel QuestionPanel(guessing::CategoriaPregunta c) {
    // The link between category and panel is the panel's name, so room1's table and GuessScreen
    // must spell it alike. A name that matches none of the four falls back to Other.
    for (Panel p : {Panel::Hair, Panel::Eyes, Panel::Accessories, Panel::Other})
        if (GuessScreen::Name(p) == scenes::room1::NamesOf(c).panel) return p;
    return Panel::Other;
}

// For fault texts: {3, 7} becomes "3, 7", and an empty list becomes "none" so that the sentence
// still reads.
std::string JoinNumbers(const std::vector<int>& numbers) {
    if (numbers.empty()) return "none";
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

// One human seat the bot plays: what that person knows and is doing this turn.
struct Seat {
    // Decides how a panel that shows up is answered. Asking lasts from the new-question tap until
    // the answer is read, Discarding until the tile panel has been worked through, Solving until
    // the solve is confirmed. A question, confirmation or tile panel that does not fit the intent
    // is closed.
    enum class Intent { Idle, Asking, Discarding, Solving };

    int player = 1;
    int secret = 0;          // tile number of the character it chose; 0 until chosen
    bool picked = false;     // its entry of the choice panel was tapped
    bool confirmed = false;  // and the choice confirmed
    Intent intent = Intent::Idle;
    // Set before the intent becomes Asking and kept through Discarding; the handlers for those two
    // intents use it without a null check.
    const guessing::Pregunta* question = nullptr;
    std::optional<bool> answer = std::nullopt;  // as read on the answer panel
    // False until PlanLowering has filled toLower for the current answer; ReadAnswer clears it so
    // that each answer gets a plan of its own.
    bool planned = false;
    std::vector<int> toLower;  // tile panel entries still to cross, in the order they are tapped
    // Index into toLower of the next entry to tap. It lives here because one look taps one entry,
    // so the work spans several frames.
    size_t nextLower = 0;
    int solveTile = 0;
    bool guess = false;  // solving among characters no question tells apart
    int questions = 0;
};

// What one match showed, for its result and the checks.
struct MatchRecord {
    int number = 0;
    int rematchOf = 0;    // for a rematch, the winner of the match before; 0 for a match from the menu
    bool tossed = false;  // the coin panel showed
    // Limits the call to one tap while the coin panel stays up over many frames.
    bool called = false;
    int firstMover = 0;  // whose turn the first game panel showed
    int lastMover = 0;   // the seat whose turn the bot played last
    int handedTo = 0;    // the player the hand-over panel named when it was tapped
    int solver = 0;      // the seat that confirmed a solve
    bool solverGuessed = false;
    bool computerSolved = false;
    int computerQuestions = 0;
    // 0 until ReadResult has run, then 1 or 2; Tally computes array indexes from it, so no other
    // value may get through.
    int winner = 0;
};

// Run boots the world, then takes each match from the menu or the repeat button to its result.
// PlayMatch loops over look, act and one frame; what must survive between looks is kept in seats_
// and the MatchRecord. Oddities go to Fault and play goes on, while a match, menu or button that
// leads nowhere ends the run.
class GuessBot {
public:
    // The exclusive-or gives the bot another seed than the world's, yet one options.seed still
    // replays both. The menu player's callback captures this, so a bot has to stay where it was
    // built.
    GuessBot(const GuessOptions& options, std::ostream& progress)
        : options_(options),
          progress_(progress),
          screen_(world_),
          random_(options.seed ^ kBotStream),
          menu_(world_, random_, [this](std::string message) { Fault(std::move(message)); }),
          board_(options.board) {}

    GuessSummary Run();

private:
    bool Boot(GuessSummary& summary);
    StoredCounters ReadCounters();
    // Plays until the result panel shows; false when the match did not end within its budget.
    bool PlayMatch(MatchRecord& m);
    bool ReturnToMenu();
    bool Rematch();
    void Act(MatchRecord& m);
    void Choose();
    void CallCoin(MatchRecord& m);
    void TakeTurn(MatchRecord& m, Seat* seat, int arrow);
    void CheckComputerTurn();
    void Solve(Seat& seat, int tile, bool guess);
    void PickCategory(Seat* seat);
    void PickQuestion(Panel panel, Seat* seat);
    void ConfirmQuestion(Seat* seat);
    void ReadAnswer(MatchRecord& m, Seat* seat, int arrow);
    void UseTilePanel(Seat* seat);
    void PlanLowering(Seat& seat);
    void ConfirmSolve(MatchRecord& m, Seat* seat);
    void CloseStray(Panel panel, std::string_view button);
    void ReadResult(MatchRecord& m);
    void Tally(const MatchRecord& m, GuessTally& tally);
    void ReportMatch(const MatchRecord& m, double seconds);
    std::string StuckReport(const MatchRecord& m) const;
    void HandOver(MatchRecord& m);
    void ForwardLog();

    // A tap at the centre of the element, through the interface's hit testing.
    void Tap(Panel panel, std::string_view path = {});
    void Tap(engine::GameObject* target, std::string_view what);
    void Fault(std::string message);
    // Any setting other than 2 is played as one person against the computer.
    int Players() const { return options_.players == 2 ? 2 : 1; }
    // Any side but 1, 0 included, gets the second side's name.
    std::string SideName(int side) const {
        return side == 1 ? "player 1" : (Players() == 1 ? "computer" : "player 2");
    }
    const engine::PrefStore& Prefs() { return world_.prefs(); }

    GuessOptions options_;
    std::ostream& progress_;
    // Declared ahead of screen_ and menu_, which are constructed from it: members are built in
    // this order and destroyed in reverse.
    engine::World world_;
    GuessScreen screen_;
    engine::Random random_;
    // Indexed by player number minus one. In a one-player match the second seat is reset but not
    // played.
    Seat seats_[2];
    int matchNumber_ = 0;
    std::set<std::string> faultsSeen_;
    std::vector<std::string> faults_;
    std::set<std::string> logSeen_;
    // Stays below matchNumber_, faultsSeen_ and faults_, because its callback reaches them through
    // Fault; they must exist before it and outlive it.
    GuessMenuPlayer menu_;
    int board_ = 0;
};

// A setup error returns at once with no matches played. Getting stuck later leaves the loop
// instead, so the results gathered so far are still checked and returned.
GuessSummary GuessBot::Run() {
    GuessSummary summary;
    summary.options = options_;
    if (!Boot(summary)) return summary;
    // Read once the store is in place and before the menu opens. A store file kept between runs
    // may already hold counts, so the check at the end needs both readings next to the tally.
    summary.before = ReadCounters();
    if (std::optional<std::string> error = EnterGuessMenu(world_)) {
        summary.setupError = std::move(error);
        return summary;
    }
    ForwardLog();
    int lastWinner = 0;
    for (int number = 1; number <= options_.matches; ++number) {
        matchNumber_ = number;
        // Secrets, intents and question counts belong to one match; a leftover secret would make
        // Choose skip its draw.
        for (int p = 1; p <= 2; ++p) {
            seats_[p - 1] = Seat();
            seats_[p - 1].player = p;
        }
        MatchRecord m;
        m.number = number;
        if (options_.rematch && number > 1) {
            // The repeat button of the match before has loaded the match scene again.
            m.rematchOf = lastWinner;
        } else {
            // Comparing the count before and after the visit shows whether the wheel was spun in
            // it. Going from 3 to 4, for instance, sets matchesSinceSpin to 0, and the end of this
            // match makes it 1.
            const int spins = summary.tally.menu.spins;
            // Refresh runs only after StartMatch has succeeded, and must then find the match's
            // screen. Failing either way ends the run, since there would be nothing to play on.
            if (!menu_.StartMatch(Players(), board_, summary.tally.menu) || screen_.Refresh() == false) {
                summary.stuck = fmt::format("the menu did not start match {}", number);
                break;
            }
            if (summary.tally.menu.spins != spins) summary.tally.matchesSinceSpin = 0;
        }
        // Measured in game time: at 1/60 s a frame, a match of 600 frames counts as 10 s however
        // quickly it was computed.
        const double start = world_.time().time;
        if (!PlayMatch(m)) {
            summary.stuck = StuckReport(m);
            break;
        }
        const double seconds = world_.time().time - start;
        Tally(m, summary.tally);
        ++summary.tally.matchesSinceSpin;
        summary.tally.gameSeconds += seconds;
        ReportMatch(m, seconds);
        ForwardLog();
        // Has to outlive this record: the next pass stores it as rematchOf, and ReadResult then
        // expects that player to have moved first.
        lastWinner = m.winner;
        // The player comes back later: the menu that opens sees the time gone by.
        if (options_.awayHours > 0)
            world_.clock().Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double, std::ratio<3600>>(options_.awayHours)));
        // The last match is left by the exit button even in a rematch run. With three matches,
        // repeat is tapped after the first and second and exit after the third.
        if (options_.rematch && number < options_.matches) {
            if (!Rematch()) {
                summary.stuck = fmt::format("after match {} the repeat button did not start another", number);
                break;
            }
        } else if (!ReturnToMenu()) {
            summary.stuck = fmt::format("after match {} the exit button did not return to the menu", number);
            break;
        }
    }
    // A stuck run comes through here as well, so its log lines, counters and faults still reach
    // the caller.
    ForwardLog();
    summary.after = ReadCounters();
    summary.faults = faults_;
    summary.storeErrors = CheckStoredCounters(Players(), summary.before, summary.after, summary.tally);
    if (auto unsaved = UnsavedStore(world_)) summary.storeErrors.push_back(*unsaved);
    return summary;
}

bool GuessBot::Boot(GuessSummary& summary) {
    if (std::optional<std::string> error = PrepareBotWorld(world_, options_.seed, options_.store)) {
        summary.setupError = std::move(error);
        return false;
    }
    // A caller's own registration replaces the whole catalogue rather than adding to it.
    if (options_.registerScenes)
        options_.registerScenes(world_.sceneRegistry());
    else
        scenes::RegisterAll(world_.sceneRegistry());
    return true;
}

StoredCounters GuessBot::ReadCounters() {
    namespace claves = guessing::claves;
    const engine::PrefStore& prefs = world_.prefs();
    // The braces fill StoredCounters by position, so reordering its fields means reordering these
    // reads too.
    return {prefs.GetInt(claves::kCoins.name), prefs.GetInt(claves::kHistoryCoins.name),
            prefs.GetInt(claves::kGamesWon.name), prefs.GetInt(claves::kGamesDone.name),
            prefs.GetInt(claves::kGames2PPlayed.name)};
}

bool GuessBot::PlayMatch(MatchRecord& m) {
    // The limit is in game time, which moves on with each frame below, so the loop also ends when
    // the screen can't be read or no tap has any effect.
    const double deadline = world_.time().time + options_.matchBudgetSeconds;
    while (world_.time().time < deadline) {
        if (screen_.Refresh()) {
            // Tested ahead of Act, which has no case for the result panel. Returning without
            // another frame leaves the panel up for the exit or repeat tap that follows.
            if (screen_.Shown(Panel::Result)) {
                ReadResult(m);
                return true;
            }
            Act(m);
        }
        // Gives the game a frame to react to the tap before the next look. The frame also runs
        // when Refresh found nothing, so a screen still being set up can appear.
        world_.Frames(1);
    }
    return false;
}

bool GuessBot::ReturnToMenu() {
    Tap(Panel::Result, "exit");
    // The load takes effect at the end of the frame; the match's canvas is gone after it.
    world_.Frames(1);
    // Success is judged by the scene now active, not by the tap: Tap returns nothing and merely
    // records a fault when it misses.
    const engine::Scene* scene = world_.activeScene();
    return scene && scene->name() == kMenuScene;
}

// The repeat button reloads the match scene: a new canvas, found again by Refresh.
bool GuessBot::Rematch() {
    Tap(Panel::Result, "repeat");
    world_.Frames(1);
    const engine::Scene* scene = world_.activeScene();
    return scene && scene->name() == kMatchScene && screen_.Refresh();
}

// One look at the screen and at most one tap: the topmost panel that asks for something is answered.
void GuessBot::Act(MatchRecord& m) {
    const int arrow = screen_.TurnArrow();
    Seat* seat = nullptr;
    // Stays null while no arrow shows and on the computer's turn. The handlers given a seat take
    // null to mean that no person is acting.
    if (arrow == 1 || (arrow == 2 && Players() == 2)) seat = &seats_[arrow - 1];

    // The order of these tests is the priority among panels shown together. Game comes last
    // because TakeTurn starts a turn afresh: tested earlier, with the game panel showing
    // underneath, it would throw away the intent in the middle of a question.
    if (screen_.Shown(Panel::ComputerSolved)) {
        m.computerSolved = true;
        Tap(Panel::ComputerSolved, "ok");
    } else if (screen_.Shown(Panel::HandOver)) {
        HandOver(m);
    } else if (screen_.Shown(Panel::Choice)) {
        Choose();
    } else if (screen_.Shown(Panel::Coin)) {
        CallCoin(m);
    } else if (screen_.Shown(Panel::SolveConfirm)) {
        ConfirmSolve(m, seat);
    } else if (screen_.Shown(Panel::Confirm)) {
        ConfirmQuestion(seat);
    } else if (screen_.Shown(Panel::Hair)) {
        PickQuestion(Panel::Hair, seat);
    } else if (screen_.Shown(Panel::Eyes)) {
        PickQuestion(Panel::Eyes, seat);
    } else if (screen_.Shown(Panel::Accessories)) {
        PickQuestion(Panel::Accessories, seat);
    } else if (screen_.Shown(Panel::Other)) {
        PickQuestion(Panel::Other, seat);
    } else if (screen_.Shown(Panel::Categories)) {
        PickCategory(seat);
    } else if (screen_.Shown(Panel::Answer)) {
        ReadAnswer(m, seat, arrow);
    } else if (screen_.Shown(Panel::Tiles)) {
        UseTilePanel(seat);
    } else if (screen_.Shown(Panel::Log)) {
        CloseStray(Panel::Log, "close");
    } else if (screen_.Shown(Panel::Hint)) {
        CloseStray(Panel::Hint, "ventana/cancel");
    } else if (screen_.Shown(Panel::Help)) {
        CloseStray(Panel::Help, "");
    } else if (screen_.Shown(Panel::Exit)) {
        CloseStray(Panel::Exit, "no");
    } else if (screen_.Shown(Panel::Options)) {
        CloseStray(Panel::Options, "close");
    } else if (screen_.Shown(Panel::Game)) {
        TakeTurn(m, seat, arrow);
    }
}

// The hand-over panel names the player who moves next: the starter at first, then always the other one.
void GuessBot::HandOver(MatchRecord& m) {
    if (Players() == 1) Fault("the hand-over panel shows in a one-player match");
    const std::string title = screen_.TextOf(Panel::HandOver, "Panel/titulo");
    // Cleared first, so that an unreadable title leaves 0 and TakeTurn has no hand-over to check.
    // The titles compared are built from the game's own dictionary and preferences, so the test
    // follows the language in use.
    m.handedTo = 0;
    for (int p = 1; p <= 2; ++p)
        if (title == Diccionario::Format(Diccionario::NextPlayerTurn(Prefs()), p)) m.handedTo = p;
    // Before the first turn lastMover is 0, so the second test cannot fire on the opening
    // hand-over: by then handedTo is 1 or 2.
    if (m.handedTo == 0)
        Fault(fmt::format("the hand-over panel reads \"{}\", which names no player", title));
    else if (m.handedTo == m.lastMover)
        Fault(fmt::format("the hand-over after player {}'s turn names player {} again", m.lastMover,
                          m.lastMover));
    Tap(Panel::HandOver);
}

void GuessBot::Choose() {
    const std::string desc = screen_.TextOf(Panel::Choice, "desc");
    const engine::PrefStore& prefs = Prefs();
    int chooser = 0;
    for (int p = 1; p <= 2; ++p)
        if (desc == Diccionario::Format(Diccionario::ChooseCharacterDesc(prefs), p)) chooser = p;
    if (chooser == 0 || (chooser == 2 && Players() == 1)) {
        Fault(fmt::format("the character choice reads \"{}\", which names no player who chooses", desc));
        // Keeps the match going when the text is no help: player 1 is assumed until it has
        // confirmed, then player 2 if a second person plays.
        chooser = seats_[0].confirmed && Players() == 2 ? 2 : 1;
    }
    Seat& s = seats_[chooser - 1];
    // Drawn once per match, as the panel is met on several looks and they must all tap the same
    // character. The upper bound is exclusive, hence the + 1.
    if (s.secret == 0) s.secret = random_.Range(1, GuessScreen::kTiles + 1);
    engine::GameObject* close = screen_.Find(Panel::Choice, "close");
    // Choosing takes at least two looks: one taps the character, a later one confirms with
    // "close". While that button is missing or inactive the character is tapped again.
    if (!s.picked || !close || !close->activeInHierarchy()) {
        Tap(Panel::Choice, std::to_string(s.secret));
        s.picked = true;
    } else {
        s.confirmed = true;
        Tap(Panel::Choice, "close");
    }
}

void GuessBot::CallCoin(MatchRecord& m) {
    m.tossed = true;
    if (m.called) return;  // the call is made; the panel closes by itself
    m.called = true;
    // The draw yields 0 or 1, one for each side of the coin.
    Tap(Panel::Coin, random_.Range(0, 2) == 0 ? "cara" : "cruz");
}

void GuessBot::TakeTurn(MatchRecord& m, Seat* seat, int arrow) {
    // The first arrow seen sticks for the whole match; ReadResult compares it with the last winner
    // in a rematch.
    if (m.firstMover == 0 && arrow != 0) m.firstMover = arrow;
    // Compares what the hand-over panel promised with the arrow now shown. Clearing handedTo
    // afterwards makes this a single check per hand-over.
    if (m.handedTo != 0 && arrow != m.handedTo)
        Fault(fmt::format("tapping the hand-over to player {} gives the turn to {}", m.handedTo,
                          SideName(arrow)));
    m.handedTo = 0;
    if (!seat) {
        // The computer's turn: wait for its question or its solution.
        if (Players() == 1 && arrow == 2) CheckComputerTurn();
        return;
    }
    // Reaching this point means no other handled panel is showing, so whatever was under way is
    // over. If the tap on a button did nothing, the next look comes back here and chooses again.
    seat->intent = Seat::Intent::Idle;
    m.lastMover = seat->player;

    // Parallel lists: standing[i] is the number of the tile whose face is faces[i]. Both are
    // appended under one condition, and a missing tile is left out of both.
    std::vector<int> standing;
    std::vector<const guessing::fichaAtributos*> faces;
    for (int n = 1; n <= GuessScreen::kTiles; ++n) {
        const GuessScreen::Tile tile = screen_.BoardTile(seat->player, n);
        if (!tile.face) {
            Fault(fmt::format("player {}'s board has no tile {}", seat->player, n));
            continue;
        }
        if (tile.standing) standing.push_back(n), faces.push_back(tile.face);
    }
    const int label = screen_.RemainingLabel(seat->player);
    if (label != static_cast<int>(standing.size()))
        Fault(fmt::format("player {}'s side panel counts {} tiles standing, the board shows {}", seat->player,
                          label, standing.size()));
    if (Players() == 1) {
        int computerStanding = 0;
        // Each flag adds 0 or 1, which counts the tiles still up on the computer's board.
        for (int n = 1; n <= GuessScreen::kTiles; ++n) computerStanding += screen_.BoardTile(2, n).standing;
        const int computerLabel = screen_.RemainingLabel(2);
        if (computerLabel != computerStanding)
            Fault(fmt::format("the computer's side panel counts {} tiles standing, its board shows {}",
                              computerLabel, computerStanding));
    }
    if (standing.empty()) {
        Fault(fmt::format("player {} has no tile standing", seat->player));
        return;
    }
    // A single tile left must be the character, so this is no guess, and ReadResult reports a
    // fault if such a solve loses.
    if (standing.size() == 1) return Solve(*seat, standing.front(), false);
    // Several questions can split the remaining faces equally well, so the result is a list of
    // ties and one of them is drawn at random below.
    const std::vector<const guessing::Pregunta*> best = MostEvenQuestions(faces);
    // No question helps any further, so one of the remaining tiles is picked blindly. With three
    // standing the draw gives index 0, 1 or 2, and the true flag marks the solve as a guess that
    // may lose.
    if (best.empty())
        return Solve(
            *seat, standing[static_cast<size_t>(random_.Range(0, static_cast<int>(standing.size())))], true);
    seat->question = best[static_cast<size_t>(random_.Range(0, static_cast<int>(best.size())))];
    seat->intent = Seat::Intent::Asking;
    if (!screen_.Pressable(Panel::Game, "newQuestion"))
        Fault(fmt::format("the new-question button cannot be pressed on player {}'s turn", seat->player));
    Tap(Panel::Game, "newQuestion");
}

// While the computer moves, player 1 has nothing to press: its questions, the solve, the tile panel (which
// would be the computer's board) and the hint (which would be about player 1's own character).
void GuessBot::CheckComputerTurn() {
    // Runs on each look while the computer is thinking; Fault drops repeated messages, so a button
    // left enabled for many frames is reported once.
    for (std::string_view button : {"newQuestion", "resolver", "zoomCards", "help"})
        if (screen_.Pressable(Panel::Game, button))
            Fault(fmt::format("the game panel's \"{}\" can be pressed on the computer's turn", button));
}

void GuessBot::Solve(Seat& seat, int tile, bool guess) {
    // The tap below only opens the solve. UseTilePanel then taps solveTile, and ConfirmSolve
    // records the attempt and finishes it.
    seat.intent = Seat::Intent::Solving;
    seat.solveTile = tile;
    seat.guess = guess;
    if (!screen_.Pressable(Panel::Game, "resolver"))
        Fault(fmt::format("the solve button cannot be pressed on player {}'s turn", seat.player));
    Tap(Panel::Game, "resolver");
}

void GuessBot::PickCategory(Seat* seat) {
    // The intent is tested before question is touched, since a seat that is not asking may have no
    // question.
    if (!seat || seat->intent != Seat::Intent::Asking) return CloseStray(Panel::Categories, "close");
    Tap(Panel::Categories, scenes::room1::NamesOf(seat->question->categoria).button);
}

void GuessBot::PickQuestion(Panel panel, Seat* seat) {
    // The panel of another category is left by "back" with the intent still Asking, so the right
    // category can be tapped on a later look.
    if (!seat || seat->intent != Seat::Intent::Asking || QuestionPanel(seat->question->categoria) != panel)
        return CloseStray(panel, "back");
    Tap(panel, seat->question->clave);
}

void GuessBot::ConfirmQuestion(Seat* seat) {
    if (!seat || seat->intent != Seat::Intent::Asking) return CloseStray(Panel::Confirm, "ventana/cancel");
    // A wrong wording is reported, but the question is still confirmed, so that one bad text does
    // not stall the match.
    const std::string shown = screen_.TextOf(Panel::Confirm, "ventana/question");
    const std::string asked = Diccionario::ObtenerTextoPregunta(Prefs(), seat->question->clave);
    if (shown != asked)
        Fault(fmt::format("the confirmation of \"{}\" reads \"{}\" instead of \"{}\"", seat->question->clave,
                          shown, asked));
    Tap(Panel::Confirm, "ventana/ask");
}

void GuessBot::ReadAnswer(MatchRecord& m, Seat* seat, int arrow) {
    if (seat && seat->intent == Seat::Intent::Asking) {
        const engine::PrefStore& prefs = Prefs();
        const std::string line = screen_.TextOf(Panel::Answer, "Panel/respuesta");
        const std::string form = Diccionario::ResponseResponse(prefs);
        // Emptied so that an unreadable line cannot pass for the previous answer. With no answer,
        // PlanLowering rules out nothing and the turn simply goes on.
        seat->answer.reset();
        if (line == Diccionario::Format(form, Diccionario::ObtenerTrueFalseTraducido(prefs, "true")))
            seat->answer = true;
        else if (line == Diccionario::Format(form, Diccionario::ObtenerTrueFalseTraducido(prefs, "false")))
            seat->answer = false;
        else
            Fault(fmt::format("the answer to \"{}\" reads \"{}\", neither yes nor no", seat->question->clave,
                              line));
        const std::string question = screen_.TextOf(Panel::Answer, "Panel/pregunta");
        if (question != Diccionario::ObtenerTextoPregunta(prefs, seat->question->clave))
            Fault(fmt::format("the answer panel repeats the question \"{}\" as \"{}\"", seat->question->clave,
                              question));
        // Counted when the answer is read, not when the question is tapped, so a question that was
        // abandoned on the way does not count.
        ++seat->questions;
        seat->intent = Seat::Intent::Discarding;
        seat->planned = false;
    } else if (Players() == 1 && arrow == 2) {
        // The computer's questions are known only from the answer panels seen on its turn. One
        // look adds one, which relies on the tap below closing the panel.
        ++m.computerQuestions;
    } else {
        Fault("the answer panel shows although nobody asked");
    }
    Tap(Panel::Answer);
}

void GuessBot::UseTilePanel(Seat* seat) {
    if (!seat) {
        Fault("the tile panel is open on the computer's turn");
        return CloseStray(Panel::Tiles, "close");
    }
    if (seat->intent == Seat::Intent::Solving) {
        const GuessScreen::Entry entry = screen_.TileEntry(seat->solveTile);
        Tap(entry.object, fmt::format("tile panel entry {}", seat->solveTile));
        return;
    }
    if (seat->intent != Seat::Intent::Discarding) return CloseStray(Panel::Tiles, "close");
    if (!seat->planned) PlanLowering(*seat);
    // One entry is tapped per look. For {4, 9} the first look taps 4, the second 9, and the third
    // checks both and closes the panel. The index moves on even when a tap misses, so a dead entry
    // cannot hold the bot here.
    if (seat->nextLower < seat->toLower.size()) {
        const int n = seat->toLower[seat->nextLower++];
        Tap(screen_.TileEntry(n).object, fmt::format("tile panel entry {}", n));
        return;
    }
    // Checked after the last tap has had its frame, when the panel can show every cross.
    std::vector<int> uncrossed;
    for (int n : seat->toLower)
        if (!screen_.TileEntry(n).crossed) uncrossed.push_back(n);
    if (!uncrossed.empty())
        Fault(fmt::format("tapping tile panel entries {} did not cross them", JoinNumbers(uncrossed)));
    // Should the panel still be open on the next look, an idle seat just closes it again instead
    // of repeating the taps.
    seat->intent = Seat::Intent::Idle;
    Tap(Panel::Tiles, "close");
}

// The standing entries whose face answers the question otherwise than the answer read are the ones it
// rules out. The assistant's markers should mark exactly those.
void GuessBot::PlanLowering(Seat& seat) {
    seat.planned = true;
    seat.toLower.clear();
    seat.nextLower = 0;
    // Filled in ascending tile order like toLower, so the two lists can be compared directly at
    // the end.
    std::vector<int> marked;
    for (int n = 1; n <= GuessScreen::kTiles; ++n) {
        const GuessScreen::Entry entry = screen_.TileEntry(n);
        const GuessScreen::Tile tile = screen_.BoardTile(seat.player, n);
        if (entry.marked) marked.push_back(n);
        if (!tile.face) continue;
        if (entry.name != tile.face->nombre)
            Fault(
                fmt::format("tile panel entry {} is named \"{}\" but tile {} of player {}'s board is \"{}\"",
                            n, entry.name, n, seat.player, tile.face->nombre));
        // An entry should be crossed exactly when its tile is lowered, so equal values mean that
        // panel and board disagree.
        if (entry.crossed == tile.standing)
            Fault(fmt::format(
                "tile panel entry {} shows tile {} of player {}'s board {}", n, n, seat.player,
                tile.standing ? "lowered although it stands" : "standing although it is lowered"));
        // Crossed entries are passed over because they were ruled out earlier. If the answer is
        // yes and the faces of the uncrossed 2, 5 and 8 would answer yes, no and no, then 5 and 8
        // are added.
        if (seat.answer && !entry.crossed &&
            guessing::RespondePregunta(seat.question->clave, *tile.face) != *seat.answer)
            seat.toLower.push_back(n);
    }
    // Left out when the answer could not be read, as toLower is then empty for lack of knowledge
    // and says nothing about the markers.
    if (seat.answer && marked != seat.toLower)
        Fault(fmt::format("after \"{}\" the assistant marks tiles {} but the answer rules out {}",
                          seat.question->clave, JoinNumbers(marked), JoinNumbers(seat.toLower)));
}

void GuessBot::ConfirmSolve(MatchRecord& m, Seat* seat) {
    if (!seat || seat->intent != Seat::Intent::Solving)
        return CloseStray(Panel::SolveConfirm, "ventana/cancel");
    // Noted before the tap, because the seat goes idle here and the result panel is later checked
    // against who solved and whether it was a guess.
    m.solver = seat->player;
    m.solverGuessed = seat->guess;
    seat->intent = Seat::Intent::Idle;
    Tap(Panel::SolveConfirm, "ventana/confirm");
}

// A panel the bot did not ask for (or no longer needs) is closed the way a person would.
void GuessBot::CloseStray(Panel panel, std::string_view button) {
    // The five panels listed are faults because the bot taps nothing that asks for them. The
    // others belong to normal play and are closed without a report.
    switch (panel) {
        case Panel::Log:
        case Panel::Hint:
        case Panel::Help:
        case Panel::Exit:
        case Panel::Options:
            Fault(fmt::format("the panel \"{}\" opened without being asked for", GuessScreen::Name(panel)));
            break;
        default:
            break;
    }
    Tap(panel, button);
}

void GuessBot::ReadResult(MatchRecord& m) {
    if (Players() == 1) {
        const engine::GameObject* lose = screen_.Find(Panel::Result, "loseLogo");
        // With one player the losing logo alone decides: if it is absent or inactive, the match
        // counts as won.
        m.winner = lose && lose->activeInHierarchy() ? 2 : 1;
        const std::string qty = screen_.TextOf(Panel::Result, "rewardPanel/qty");
        const char* expected = m.winner == 1 ? "+4" : "+2";
        if (qty != expected)
            Fault(fmt::format("the result of a {} shows the reward \"{}\" instead of \"{}\"",
                              m.winner == 1 ? "win" : "loss", qty, expected));
    } else {
        const std::string title = screen_.TextOf(Panel::Result, "title");
        for (int p = 1; p <= 2; ++p)
            if (title == Diccionario::VictoryTitle(Prefs(), true, p)) m.winner = p;
        // The fallback must still yield 1 or 2, because Tally indexes its arrays with the winner;
        // that is why a missing solver becomes player 1.
        if (m.winner == 0) {
            Fault(fmt::format("the two-player result title \"{}\" names no winner", title));
            // Without a readable winner the solve decides, as the rules do.
            m.winner = m.solver == 0 ? 1 : m.solver;
        }
    }
    // From here on the record is checked against itself: how the match began, who solved it and
    // who won have to fit together.
    if (m.rematchOf == 0 && !m.tossed) Fault("a match started from the menu begins without the coin toss");
    if (m.rematchOf != 0) {
        if (m.tossed) Fault("a rematch begins with the coin toss");
        if (m.firstMover != m.rematchOf)
            Fault(fmt::format("a rematch after {}'s win gives the first turn to {}", SideName(m.rematchOf),
                              m.firstMover == 0 ? std::string("nobody") : SideName(m.firstMover)));
    }
    if (m.computerSolved && m.winner != 2) Fault("the computer solved but player 1 won");
    if (!m.computerSolved && m.solver == 0) Fault("the result shows although nobody solved");
    // A guess may fail, but a solve with one character left follows from the answers, so losing it
    // means that an answer or a lowered tile was wrong.
    if (m.solver != 0 && !m.solverGuessed && m.winner != m.solver)
        Fault(fmt::format("player {} solved with the only character left standing and lost", m.solver));
}

void GuessBot::Tally(const MatchRecord& m, GuessTally& tally) {
    ++tally.matches;
    // The winner's slot is its number minus one and the loser's is the other: winner 1 adds to
    // wins[0] and losses[1], winner 2 to wins[1] and losses[0].
    ++tally.wins[m.winner - 1];
    ++tally.losses[2 - m.winner];
    tally.questions[0] += seats_[0].questions;
    tally.questions[1] += Players() == 1 ? m.computerQuestions : seats_[1].questions;
    // The computer's solve is tested first and takes precedence over the seats. With no solver at
    // all, none of the three counters moves.
    if (m.computerSolved)
        ++tally.computerSolved;
    else if (m.solver == m.winner)
        ++tally.solvedRight;
    else if (m.solver != 0)
        ++tally.solvedWrong;
}

void GuessBot::ReportMatch(const MatchRecord& m, double seconds) {
    std::string how;
    // Tests in the same order as Tally, so the printed line and the totals describe a match alike.
    if (m.computerSolved)
        how = "the computer solved";
    else if (m.solver == m.winner)
        how = m.solverGuessed ? "guessed right" : "solved";
    else
        how = fmt::format("{} guessed wrong", SideName(m.solver));
    const int q2 = Players() == 1 ? m.computerQuestions : seats_[1].questions;
    progress_ << fmt::format(
        "match {}/{}: {} won ({}); questions: player 1 {}, {} {}; first turn: {}{}; {:.2f} s\n", m.number,
        options_.matches, SideName(m.winner), how, seats_[0].questions, SideName(2), q2,
        m.firstMover == 0 ? "none" : SideName(m.firstMover),
        m.tossed ? " by the toss" : " as the last winner", seconds);
}

std::string GuessBot::StuckReport(const MatchRecord& m) const {
    std::string panels;
    for (const std::string& name : screen_.ShownPanels()) panels += (panels.empty() ? "" : ", ") + name;
    const int arrow = screen_.TurnArrow();
    std::string doing;
    for (const Seat& s : seats_) {
        const char* intent = s.intent == Seat::Intent::Asking       ? "asking"
                             : s.intent == Seat::Intent::Discarding ? "lowering tiles"
                             : s.intent == Seat::Intent::Solving    ? "solving"
                                                                    : "idle";
        // The second seat is the computer's in a one-player match and its intent is not tracked,
        // so it is left out.
        if (s.player == 2 && Players() == 1) continue;
        doing += fmt::format("; player {} {}", s.player, intent);
    }
    return fmt::format("match {} did not end within {} s of game time; showing: {}; turn arrow: {}{}",
                       m.number, options_.matchBudgetSeconds, panels.empty() ? "nothing" : panels,
                       arrow == 0 ? "none" : SideName(arrow), doing);
}

// The game's warnings and errors are worth seeing next to the bot's own findings; each once.
void GuessBot::ForwardLog() {
    for (const engine::LogLine& line : world_.log().Drain()) {
        if (line.level == engine::LogLevel::Info) continue;
        // insert reports false for a text already seen, so a warning repeated in later matches is
        // printed once per run.
        if (!logSeen_.insert(line.text).second) continue;
        progress_ << "game log " << engine::LogLevelName(line.level) << ": " << line.text << '\n';
    }
    // These calls are emptied and dropped, since nothing in the bot reads them.
    world_.hostCalls().Drain();
}

void GuessBot::Tap(Panel panel, std::string_view path) {
    engine::GameObject* target = screen_.Find(panel, path);
    Tap(target, fmt::format("{}{}{}", GuessScreen::Name(panel), path.empty() ? "" : "/", path));
}

void GuessBot::Tap(engine::GameObject* target, std::string_view what) {
    // A missing target is a fault, not the end of the run; the next look decides again, and the
    // match budget stops a bot that gets no further.
    if (!target || !target->activeInHierarchy()) {
        Fault(fmt::format("\"{}\" is not on the screen when the bot needs it", what));
        return;
    }
    // Something lying over the target takes the tap instead, which the comparison reveals. The
    // target is still read afterwards, which works because a scene load waits for the end of the
    // frame.
    engine::GameObject* received = world_.GetSystem<engine::EventSystem>().Click(*target);
    if (received != target)
        Fault(fmt::format("a tap on \"{}\" was taken by \"{}\"", target->Path(),
                          received ? received->Path() : std::string("nothing")));
}

void GuessBot::Fault(std::string message) {
    // Duplicates are judged by the message without its match number, so a fault recurring in
    // matches 2 and 5 is listed once, under match 2.
    if (!faultsSeen_.insert(message).second) return;
    std::string line = fmt::format("match {}: {}", matchNumber_, message);
    progress_ << "fault: " << line << '\n';
    faults_.push_back(std::move(line));
}

}  // namespace

GuessSummary PlayGuess(const GuessOptions& options, std::ostream& progress) {
    // The world is large; it lives on the heap for the length of the run.
    auto bot = std::make_unique<GuessBot>(options, progress);
    return bot->Run();
}

}  // namespace app::autoplay
