// The match scene "room1" through the scripted driver: whole matches pressed as people would, from the scene
// load to the result and the rematch (one player winning, one player losing to the computer, two players
// sharing the device); and the scene's own contract (objects named after the fields that refer to them,
// buttons of one panel that do not cover each other).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "driver_session.h"
#include "guessing/match/control_interfaz.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/room1/room1_names.h"
#include "scenes/scene_catalogue.h"

namespace {

using nlohmann::json;

// The guessing game is played with the phone held upright.
const json kPortrait = json::array({1080, 1920});

class Room1Driver : public scenes_test::DriverSession {
protected:
    int TurnoDe() { return Field("GameController", "ControlPartida", "turnoDe").get<int>(); }
    // Steps a few frames at a time until one of `paths` is active; the index of the first found, or -1.
    int WaitForAny(const std::vector<std::string>& paths, float timeout) {
        for (float t = 0; t < timeout; t += 0.1f) {
            for (size_t i = 0; i < paths.size(); ++i)
                if (Active(paths[i])) return static_cast<int>(i);
            Cmd({{"cmd", "step"}, {"frames", 6}});
        }
        return -1;
    }
    std::vector<int> HostStates() {
        std::vector<int> codes;
        const json calls = Cmd({{"cmd", "host"}})["calls"];
        for (const json& c : calls)
            if (c["call"] == "changeState") codes.push_back(c["args"][0].get<int>());
        return codes;
    }

    bool Crossed(int n) {
        return Field("Canvas/panelFichas/" + std::to_string(n) + "/cross", "Image", "enabled").get<bool>();
    }
    json Position(const std::string& path) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "position"}})["position"];
    }

    // Asks like a person who looks at the faces still standing on their own board: the question that
    // splits them most evenly, among those that player has not asked yet.
    const guessing::Pregunta* MejorPregunta(int player, const std::set<std::string_view>& asked) {
        auto* partida = driver.world().FindObjectOfType<guessing::ControlPartida>();
        engine::GameObject* board =
            player == 1 ? partida->tableroJugador.get() : partida->tableroJugador2.get();
        std::vector<const guessing::fichaAtributos*> standing;
        for (int n = 1; n <= 24; ++n) {
            engine::Transform* t = board->transform().Find("fichas/" + guessing::TileName(n));
            auto* ficha = t ? t->gameObject().GetComponent<guessing::fichaAtributos>() : nullptr;
            if (ficha && !ficha->descartadaPorPlayer) standing.push_back(ficha);
        }
        const guessing::Pregunta* best = nullptr;
        size_t bestSide = 0;
        for (const guessing::Pregunta& q : guessing::kPreguntas) {
            if (asked.contains(q.clave)) continue;
            const size_t yes =
                static_cast<size_t>(std::count_if(standing.begin(), standing.end(), [&](auto* f) {
                    return guessing::RespondePregunta(q.clave, *f);
                }));
            const size_t side = std::min(yes, standing.size() - yes);
            if (!best || side > bestSide) best = &q, bestSide = side;
        }
        return best;
    }

    // The human to move asks `q` through the panels, lowers exactly the tiles the assistant marks and
    // closes the tile panel, which ends the turn. Returns the tiles left standing on that player's board.
    int AskAndLower(int player, const guessing::Pregunta& q) {
        Click("Canvas/panelJuego/newQuestion");
        const scenes::room1::CategoryNames& names = scenes::room1::NamesOf(q.categoria);
        Click("Canvas/panelPreguntas/" + std::string(names.button));
        Click("Canvas/" + std::string(names.panel) + "/" + std::string(q.clave));
        Click("Canvas/panelConfirm/ventana/ask");
        EXPECT_TRUE(Active("Canvas/panelRespuesta"));
        Click("Canvas/panelRespuesta");
        EXPECT_TRUE(Active("Canvas/panelFichas")) << "a human's answer opens the tile panel";
        for (int n = 1; n <= 24; ++n)
            if (Active("Canvas/panelFichas/" + std::to_string(n) + "/assistant"))
                Click("Canvas/panelFichas/" + std::to_string(n));
        Click("Canvas/panelFichas/close");
        const int standing =
            Field("GameController", "ControlPartida", player == 1 ? "restantesPlayer1" : "restantesPlayer2")
                .get<int>();
        EXPECT_EQ(Text(player == 1 ? "Canvas/panelPlayer/remaining" : "Canvas/panelCPU/remaining"),
                  std::to_string(standing) + " / 24");
        return standing;
    }

    // The human to move names the one character left standing on their board.
    void SolveWithTheLastStanding() {
        Click("Canvas/panelJuego/resolver");
        ASSERT_TRUE(Active("Canvas/panelFichas"));
        int last = 0;
        for (int n = 1; n <= 24; ++n)
            if (!Crossed(n)) last = n;
        ASSERT_NE(last, 0);
        Click("Canvas/panelFichas/" + std::to_string(last));
        Click("Canvas/panelConfirmResolver/ventana/confirm");
    }

    // Player 1 picks `first`, and in a two-player match player 2 picks `second`, each confirming.
    void Choose(int first, int second = 0) {
        Cmd({{"cmd", "until"}, {"path", "Canvas/panelElegirFicha"}, {"active", true}, {"timeout", 5}});
        EXPECT_FALSE(Active("Canvas/panelElegirFicha/close")) << "confirming needs a pick";
        for (int pick : {first, second}) {
            if (pick == 0) continue;
            Click("Canvas/panelElegirFicha/" + std::to_string(pick));
            Click("Canvas/panelElegirFicha/close");
        }
    }

    // Player 1 asks, and lowers exactly the tiles the assistant marks; with one tile left standing it solves
    // with it. The computer plays its own turns. Ends with the result panel shown; `won` tells who won and
    // `computerSolved` whether the computer's solution came first.
    void PlayMatch(int seed, bool& won, bool& computerSolved) {
        Cmd({{"cmd", "boot"}, {"seed", seed}, {"screen", kPortrait}});
        Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 1}});
        Cmd({{"cmd", "setpref"}, {"key", "LANGUAGE"}, {"string", "ES"}});
        Cmd({{"cmd", "load"}, {"scene", "room1"}});

        Choose(7);
        Click("Canvas/panelCoin/cara");
        ASSERT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0) << "the game panel opens at the seat";

        std::set<std::string_view> asked;
        int standing = 24;
        bool result = false;
        computerSolved = false;
        // Each pass acts once or steps 0.1 s; a match ends well within 3000 passes.
        for (int pass = 0; pass < 3000 && !result; ++pass) {
            const int who = WaitForAny({"Canvas/panelGameResult", "Canvas/panelCPUResolved",
                                        "Canvas/panelRespuesta", "Canvas/panelJuego"},
                                       10);
            ASSERT_GE(who, 0) << "the match stalled";
            if (who == 0) {
                result = true;
            } else if (who == 1) {
                computerSolved = true;
                // The computer names player 1's real character and shows its picture.
                const std::string nombre =
                    driver.world().FindObjectOfType<guessing::ControlPartida>()->personajePlayer->nombre;
                EXPECT_EQ(Text("Canvas/panelCPUResolved/Panel/solucion"),
                          guessing::Diccionario::Format(
                              guessing::Diccionario::CPUResolvesText(driver.world().prefs()), nombre));
                EXPECT_EQ(Field("Canvas/panelCPUResolved/Panel/charImage", "Image", "material"),
                          "R904/chars/default/Materials/7");
                Click("Canvas/panelCPUResolved/ok");
            } else if (who == 2) {
                ASSERT_EQ(TurnoDe(), 2) << "only the computer's answer waits here";
                Click("Canvas/panelRespuesta");
            } else if (TurnoDe() != 1) {
                Cmd({{"cmd", "step"}, {"frames", 6}});
            } else if (standing == 1) {
                SolveWithTheLastStanding();
                if (HasFatalFailure()) return;
            } else {
                const guessing::Pregunta* q = MejorPregunta(1, asked);
                ASSERT_NE(q, nullptr) << "characters left that no question tells apart";
                asked.insert(q->clave);
                standing = AskAndLower(1, *q);
            }
        }
        ASSERT_TRUE(result) << "no result";
        won = Pref("WHOSTARTS") == 1;
    }
};

// Whoever wins, a match ends in the result panel with the coins and counters of that result, and the
// repeat button starts a rematch with the winner and without a toss. The seeds give both outcomes.
TEST_F(Room1Driver, OnePlayerMatchesFromLoadToResultAndRematch) {
    std::set<bool> outcomes;
    for (int seed : {11, 12, 13, 14}) {
        SCOPED_TRACE(seed);
        bool won = false, computerSolved = false;
        PlayMatch(seed, won, computerSolved);
        if (HasFatalFailure()) return;
        outcomes.insert(won);
        EXPECT_EQ(computerSolved, !won) << "player 1 solves only with the one character left";
        EXPECT_EQ(Pref("COINS"), won ? 4 : 2);
        EXPECT_EQ(Pref("HISTORY_COINS"), won ? 4 : 2);
        EXPECT_EQ(Pref("GAMES_DONE"), 1);
        EXPECT_EQ(Pref("GAMES_WON"), won ? 1 : 0);
        json qty =
            Cmd({{"cmd", "get"}, {"path", "Canvas/panelGameResult/rewardPanel/qty"}, {"what", "text"}});
        EXPECT_EQ(qty["text"], won ? "+4" : "+2");
        EXPECT_EQ(Active("Canvas/panelGameResult/loseLogo"), !won);
        EXPECT_EQ(Active("Canvas/panelGameResult/star1"), won);
        json title =
            Cmd({{"cmd", "get"}, {"path", "Canvas/panelGameResult/player2/title"}, {"what", "text"}});
        EXPECT_EQ(title["text"], "CPU");
        std::vector<int> codes = HostStates();
        EXPECT_NE(std::find(codes.begin(), codes.end(), 3), codes.end()) << "the host hears of the result";

        Click("Canvas/panelGameResult/repeat");
        Cmd({{"cmd", "step"}, {"frames", 1}});
        Choose(3);
        EXPECT_FALSE(Active("Canvas/panelCoin")) << "a rematch starts with the last winner, without a toss";
        EXPECT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0);
        EXPECT_EQ(TurnoDe(), won ? 1 : 2);
        EXPECT_EQ(Pref("COINS"), won ? 4 : 2) << "nothing is paid twice across the reload";
    }
    EXPECT_EQ(outcomes.size(), 2u) << "the seeds should cover a win and a loss";
}

// Two people share the device: both choose a character, each behind the hand-over panel's cover, the coin
// decides who starts, and the turns alternate through the hand-over panel, each player asking about the
// other's character and lowering tiles on their own board only, until one names the character left
// standing. The result names the winner, counts a two-player match and pays nobody; the rematch starts with
// the winner, without a toss.
TEST_F(Room1Driver, TwoPlayerMatchFromLoadToResultAndRematch) {
    Cmd({{"cmd", "boot"}, {"seed", 5}, {"screen", kPortrait}});
    Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 2}});
    Cmd({{"cmd", "setpref"}, {"key", "LANGUAGE"}, {"string", "ES"}});
    Cmd({{"cmd", "load"}, {"scene", "room1"}});
    const engine::PrefStore& prefs = driver.world().prefs();
    using guessing::Diccionario;
    EXPECT_TRUE(Active("Canvas/panelPlayer/hider1"));
    EXPECT_TRUE(Active("Canvas/panelCPU/hider2"));

    Cmd({{"cmd", "until"}, {"path", "Canvas/panelElegirFicha"}, {"active", true}, {"timeout", 5}});
    for (const auto& [player, pick] : {std::pair{1, 7}, std::pair{2, 3}}) {
        EXPECT_EQ(Text("Canvas/panelElegirFicha/desc"),
                  Diccionario::Format(Diccionario::ChooseCharacterDesc(prefs), player));
        Click("Canvas/panelElegirFicha/" + std::to_string(pick));
        Click("Canvas/panelElegirFicha/close");
    }
    EXPECT_EQ(Field("GameController", "ControlPartida", "player1CharId"), 7);
    EXPECT_EQ(Field("GameController", "ControlPartida", "player2CharId"), 3);
    ASSERT_TRUE(Active("Canvas/panelCoin")) << "a first match is decided by the coin";
    Click("Canvas/panelCoin/cara");

    // The hand-over panel covers the screen between turns and names the player to move next; tapping it
    // seats the camera there and gives that player the turn.
    auto handOver = [&](int next) {
        ASSERT_EQ(WaitForAny({"Canvas/panelChangePlayer"}, 5), 0) << "no hand-over to player " << next;
        EXPECT_FALSE(Active("Canvas/panelJuego")) << "nothing of the last player stays on the screen";
        EXPECT_EQ(Text("Canvas/panelChangePlayer/Panel/titulo"),
                  Diccionario::Format(Diccionario::NextPlayerTurn(prefs), next));
        Click("Canvas/panelChangePlayer");
        EXPECT_EQ(TurnoDe(), next);
        EXPECT_TRUE(Active("Canvas/panelJuego"));
        EXPECT_EQ(Active("Canvas/flechaPlayer"), next == 1);
        EXPECT_EQ(Active("Canvas/flechaCPU"), next == 2);
        EXPECT_EQ(Position("Main Camera"), Position(next == 1 ? "spot1" : "spot2"));
    };
    ASSERT_EQ(WaitForAny({"Canvas/panelChangePlayer"}, 5), 0);
    const int starter = Pref("WHOSTARTS");
    ASSERT_TRUE(starter == 1 || starter == 2);
    handOver(starter);
    if (HasFatalFailure()) return;

    std::set<std::string_view> asked[2];
    int standing[2] = {24, 24};
    int winner = 0;
    for (int turn = 0; turn < 40 && winner == 0; ++turn) {
        const int mover = TurnoDe();
        SCOPED_TRACE(::testing::Message() << "turn " << turn << ", player " << mover);
        for (const char* b : {"newQuestion", "resolver", "zoomCards"})
            EXPECT_TRUE(Field(std::string("Canvas/panelJuego/") + b, "Button", "interactable").get<bool>())
                << b;
        if (standing[mover - 1] == 1) {
            SolveWithTheLastStanding();
            if (HasFatalFailure()) return;
            winner = mover;
            break;
        }
        const guessing::Pregunta* q = MejorPregunta(mover, asked[mover - 1]);
        ASSERT_NE(q, nullptr) << "characters left that no question tells apart";
        asked[mover - 1].insert(q->clave);
        const int other = mover == 1 ? 2 : 1;
        const int otherBefore =
            Field("GameController", "ControlPartida", other == 1 ? "restantesPlayer1" : "restantesPlayer2")
                .get<int>();
        standing[mover - 1] = AskAndLower(mover, *q);
        EXPECT_LT(standing[mover - 1], 24) << "the best question rules somebody out";
        EXPECT_EQ(
            Field("GameController", "ControlPartida", other == 1 ? "restantesPlayer1" : "restantesPlayer2")
                .get<int>(),
            otherBefore)
            << "a player lowers tiles on their own board only";
        handOver(other);
        if (HasFatalFailure()) return;
    }
    ASSERT_NE(winner, 0) << "nobody solved";
    ASSERT_EQ(WaitForAny({"Canvas/panelGameResult"}, 1), 0);
    EXPECT_EQ(Text("Canvas/panelGameResult/title"), Diccionario::VictoryTitle(prefs, true, winner));
    EXPECT_TRUE(Active("Canvas/panelGameResult/winLogo"));
    EXPECT_FALSE(Active("Canvas/panelGameResult/loseLogo"));
    EXPECT_FALSE(Active("Canvas/panelGameResult/rewardPanel")) << "two players earn no coins";
    EXPECT_EQ(Text("Canvas/panelGameResult/player2/title"), "Player ");
    EXPECT_EQ(Field("Canvas/panelGameResult/player1/card", "Image", "material"),
              "R904/chars/default/Materials/7");
    EXPECT_EQ(Field("Canvas/panelGameResult/player2/card", "Image", "material"),
              "R904/chars/default/Materials/3");
    EXPECT_EQ(Pref("GAMES_DONE"), 1);
    EXPECT_EQ(Pref("GAMES_2P_PLAYED"), 1);
    EXPECT_EQ(Pref("GAMES_WON"), 0);
    EXPECT_EQ(Pref("COINS"), 0);
    EXPECT_EQ(Pref("HISTORY_COINS"), 0);
    EXPECT_EQ(Pref("WHOSTARTS"), winner);
    std::vector<int> codes = HostStates();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 3), codes.end()) << "the host hears of the result";

    Click("Canvas/panelGameResult/repeat");
    Cmd({{"cmd", "step"}, {"frames", 1}});
    Choose(4, 5);
    EXPECT_FALSE(Active("Canvas/panelCoin")) << "a rematch starts with the last winner, without a toss";
    handOver(winner);
    EXPECT_EQ(Pref("GAMES_DONE"), 1) << "nothing is counted twice across the reload";
    EXPECT_EQ(Pref("GAMES_2P_PLAYED"), 1);
}

// --- Panels opened and closed out of turn -------------------------------------------------------------------

class Room1OutOfTurn : public Room1Driver {
protected:
    // A one-player match with player 1 to move, the game panel open at the seat, character 7 chosen.
    void StartWithPlayer1(int seed) {
        Cmd({{"cmd", "boot"}, {"seed", seed}, {"screen", kPortrait}});
        Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 1}});
        Cmd({{"cmd", "setpref"}, {"key", "WHOSTARTS"}, {"int", 1}});
        Cmd({{"cmd", "load"}, {"scene", "room1"}});
        Choose(7);
        ASSERT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0);
        Cmd({{"cmd", "step"}, {"seconds", 2}});
    }
};

// While the computer thinks, the player may open the options (by their button or the back key); its answer
// still reaches the player, on top, and dismissing it gives player 1 the turn.
TEST_F(Room1OutOfTurn, TheComputersAnswerReachesThePlayerWhateverTheyOpenedMeanwhile) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "options button");
        StartWithPlayer1(16);
        if (HasFatalFailure()) return;
        const guessing::Pregunta* hairLong = nullptr;
        for (const guessing::Pregunta& q : guessing::kPreguntas)
            if (q.clave == "hairLong") hairLong = &q;
        ASSERT_NE(hairLong, nullptr);
        AskAndLower(1, *hairLong);
        ASSERT_EQ(TurnoDe(), 2);
        if (byBackKey) {
            Cmd({{"cmd", "key"}, {"key", "back"}});
            Cmd({{"cmd", "step"}, {"frames", 2}});
        } else {
            Click("Canvas/panelJuego/options");
        }
        ASSERT_TRUE(Active("Canvas/panelOptions"));
        ASSERT_EQ(WaitForAny({"Canvas/panelRespuesta"}, 10), 0) << "the computer answers";
        Click("Canvas/panelRespuesta");
        EXPECT_EQ(TurnoDe(), 1) << "dismissing the answer passes the turn";
        if (Active("Canvas/panelOptions")) Click("Canvas/panelOptions/close");
        Cmd({{"cmd", "step"}, {"seconds", 1}});
        EXPECT_TRUE(Active("Canvas/panelJuego"));
        EXPECT_TRUE(Field("Canvas/panelJuego/newQuestion", "Button", "interactable").get<bool>());
    }
}

// The back key under the solve confirmation closes it with the tile panel: no confirm button is left
// showing that would do nothing.
TEST_F(Room1OutOfTurn, BackUnderTheSolveConfirmationLeavesNoDeadButton) {
    StartWithPlayer1(18);
    if (HasFatalFailure()) return;
    Click("Canvas/panelJuego/resolver");
    Click("Canvas/panelFichas/5");
    ASSERT_TRUE(Active("Canvas/panelConfirmResolver"));
    Cmd({{"cmd", "key"}, {"key", "back"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(Active("Canvas/panelFichas"));
    EXPECT_FALSE(Active("Canvas/panelConfirmResolver"));
    EXPECT_TRUE(Active("Canvas/panelJuego"));
    // Solving again still works to the end.
    Click("Canvas/panelJuego/resolver");
    Click("Canvas/panelFichas/5");
    Click("Canvas/panelConfirmResolver/ventana/confirm");
    EXPECT_TRUE(Active("Canvas/panelGameResult"));
}

// A tile crossed and uncrossed again before it finished lowering stays lowered: the side panel counts it so.
TEST_F(Room1OutOfTurn, TheCountFollowsTheTilesAsTheyStand) {
    StartWithPlayer1(16);
    if (HasFatalFailure()) return;
    Click("Canvas/panelJuego/zoomCards");
    Click("Canvas/panelFichas/5");
    Click("Canvas/panelFichas/close");
    EXPECT_EQ(Text("Canvas/panelPlayer/remaining"), "23 / 24");
    Cmd({{"cmd", "step"}, {"seconds", 0.1}});
    Click("Canvas/panelJuego/zoomCards");
    Click("Canvas/panelFichas/5");
    Click("Canvas/panelFichas/close");
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    auto* partida = driver.world().FindObjectOfType<guessing::ControlPartida>();
    int lowered = 0;
    for (int n = 1; n <= 24; ++n) {
        engine::Transform* t = partida->tableroJugador->transform().Find("fichas/" + guessing::TileName(n));
        auto* ficha = t ? t->gameObject().GetComponent<guessing::fichaAtributos>() : nullptr;
        if (ficha && ficha->descartadaPorPlayer) ++lowered;
    }
    EXPECT_EQ(lowered, 1) << "the raise came while the tile still moved";
    EXPECT_EQ(Field("GameController", "ControlPartida", "restantesPlayer1"), 23);
    EXPECT_EQ(Text("Canvas/panelPlayer/remaining"), "23 / 24");
}

// Colour indices beyond the table show the table's "any other" colour everywhere a player's colour shows.
TEST_F(Room1OutOfTurn, ForeignColourIndicesShowTheFallbackColour) {
    Cmd({{"cmd", "boot"}, {"seed", 16}, {"screen", kPortrait}});
    Cmd({{"cmd", "setpref"}, {"key", "P1C"}, {"int", 99}});
    Cmd({{"cmd", "setpref"}, {"key", "P2C"}, {"int", -3}});
    Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 1}});
    Cmd({{"cmd", "setpref"}, {"key", "WHOSTARTS"}, {"int", 1}});
    Cmd({{"cmd", "load"}, {"scene", "room1"}});
    Choose(7);
    ASSERT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0);
    const json fallback = json::array({0.08, 0.12, 0.78, 1.0});
    auto colour = [&](const std::string& path) {
        json c = Field(path, "Image", "color");
        for (json& x : c) x = std::round(x.get<double>() * 100) / 100;
        return c;
    };
    for (const char* path : {"Canvas/flechaPlayer", "Canvas/flechaCPU", "Canvas/panelPlayer/P1avatarBack",
                             "Canvas/panelCPU/P2avatarBack"})
        EXPECT_EQ(colour(path), fallback) << path;
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    Click("Canvas/panelJuego/zoomCards");
    EXPECT_EQ(colour("Canvas/panelFichas/1"), fallback) << "tile panel entries";
}

// --- The scene's contract ---------------------------------------------------------------------------------

class Room1Scene : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterAll(world.sceneRegistry());
        world.prefs().SetInt("PLAYERS", 1);
        ASSERT_TRUE(world.LoadSceneNow("room1"));
        ui = world.FindObjectOfType<guessing::ControlInterfaz>();
        ASSERT_NE(ui, nullptr);
    }
    engine::World world;
    guessing::ControlInterfaz* ui = nullptr;
};

TEST_F(Room1Scene, EveryInterfaceReferenceIsAnObjectNamedAfterItsField) {
    engine::FieldList fields = engine::FieldsOf(*ui);
    int references = 0;
    for (const auto& entry : fields.entries()) {
        if (std::string_view(fields.KindOf(entry)) != "reference" || entry.name == "CtrlPartida") continue;
        ++references;
        nlohmann::json path;
        ASSERT_TRUE(fields.Get(entry.name, path));
        ASSERT_TRUE(path.is_string()) << entry.name << " is not wired";
        const std::string p = path.get<std::string>();
        EXPECT_EQ(p.substr(p.rfind('/') + 1), entry.name);
    }
    EXPECT_EQ(references, 30 + 41) << "30 panels and elements, 41 labels";
}

TEST_F(Room1Scene, PanelEntriesCarryTheirNamedChildren) {
    for (int n = 1; n <= 24; ++n) {
        const std::string e = std::to_string(n);
        for (const char* child : {"name", "pic", "pic/Text", "cross", "assistant"})
            EXPECT_NE(world.FindByPath("Canvas/panelFichas/" + e + "/" + child), nullptr)
                << e << "/" << child;
        for (const char* child : {"name", "pic"})
            EXPECT_NE(world.FindByPath("Canvas/panelElegirFicha/" + e + "/" + child), nullptr)
                << e << "/" << child;
    }
    for (int k = 1; k <= 34; ++k)
        EXPECT_NE(world.FindByPath("Canvas/panelHistorial/Historial/Viewport/Content/" + std::to_string(k)),
                  nullptr);
    for (const char* path : {"GameController", "UIController", "Main Camera", "coin", "spot1", "spot2",
                             "lookAt1", "lookAt2", "Canvas/mensaje"})
        EXPECT_NE(world.FindByPath(path), nullptr) << path;
    EXPECT_EQ(world.FindWithTag("mensaje"), world.FindByPath("Canvas/mensaje"));
    for (const char* tag : {"MainCamera", "GameController", "UIController", "spot1", "spot2"})
        EXPECT_NE(world.FindWithTag(tag), nullptr) << tag;
}

// The category names that the bot and these tests use are the scene's: each category's button opens the
// panel of that name, which holds a button for every question of the category and no other.
TEST_F(Room1Scene, EachCategoryButtonOpensItsNamedPanelOfItsQuestions) {
    engine::GameObject* categorias = world.FindByPath("Canvas/panelPreguntas");
    ASSERT_NE(categorias, nullptr);
    for (const scenes::room1::CategoryNames& names : scenes::room1::kCategoryNames) {
        SCOPED_TRACE(std::string(names.panel));
        ui->HideAllPanels();
        categorias->SetActive(true);
        engine::GameObject* button = world.FindByPath("Canvas/panelPreguntas/" + std::string(names.button));
        engine::GameObject* panel = world.FindByPath("Canvas/" + std::string(names.panel));
        ASSERT_TRUE(button && panel);
        EXPECT_EQ(world.GetSystem<engine::EventSystem>().Click(*button), button);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(categorias->activeSelf());
        std::set<std::string> expected, found;
        for (const guessing::Pregunta& q : guessing::kPreguntas)
            if (q.categoria == names.category) expected.insert(std::string(q.clave));
        for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true))
            if (guessing::IndicePregunta(b->gameObject().name())) found.insert(b->gameObject().name());
        EXPECT_EQ(found, expected);
    }
}

// Buttons under the same panel never overlap, so a tap always reaches the one aimed at. Buttons that are a
// whole panel (the answer, the hand-over, the help) are the overlay they mean to be and are left out.
TEST_F(Room1Scene, ButtonsOfOnePanelDoNotOverlap) {
    engine::GameObject* canvas = world.FindByPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (engine::Transform* panelT : canvas->transform().children()) {
        engine::GameObject& panel = panelT->gameObject();
        struct Box {
            std::string path;
            float x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>(true)) {
            if (&b->gameObject() == &panel) continue;
            auto* rt = engine::AsRect(b->gameObject());
            ASSERT_NE(rt, nullptr);
            auto c = rt->worldCorners();
            boxes.push_back({b->gameObject().Path(), c[0].x, c[0].y, c[2].x, c[2].y});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << a.path << " overlaps " << b.path;
            }
    }
}

}  // namespace
