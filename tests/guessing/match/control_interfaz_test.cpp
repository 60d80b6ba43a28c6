// The match interface in the match scene "room1", with its real controller: the tile panel against the 3D
// board, the assistant, the questions log, the back key, panels opened in unexpected states, the result
// screen and the rewarded videos.

#include "guessing/match/control_interfaz.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "guessing/match/blink.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/ficha_mover.h"
#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "guessing/match/touch_camera.h"
#include "guessing/match/transicion_mensaje.h"
#include "guessing/menu/options.h"
#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/screen/screen_system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_catalogue.h"

namespace guessing {
namespace {

// A host whose video completion the test reports by hand, as often as it likes.
class TestHost final : public engine::Host {
public:
    // The queries get fixed neutral answers, so nothing the game asks of its host can differ
    // between one run and the next.
    bool IsAndroid() const override { return false; }
    int CallInt(std::string_view) override { return 0; }
    bool CallBool(std::string_view) override { return false; }
    std::string CallString(std::string_view) override { return {}; }
    // Two methods leave a trace: changeState stores its first argument, and openVideo is counted.
    // Other calls are dropped. A changeState without a leading int throws here, which fails the
    // test.
    void Call(std::string_view method, const std::vector<engine::HostArg>& args) override {
        if (method == "changeState") states.push_back(std::get<int>(args.at(0)));
        if (method == "openVideo") ++videos;
    }
    void Quit() override {}
    // Nothing checks that a video was asked for. That lets a test report one twice, or after the
    // scene that wanted it has been left.
    void CompleteVideo() { DeliverReward(); }

    // The codes stay in the order sent until a test clears them. Some tests compare the whole
    // list, so one extra code fails them; others look for a single code through Sent.
    std::vector<int> states;
    int videos = 0;
};

// Drives the real match scene mostly by taps. Load brings up the scene, Play goes on to the first
// turn, and Ask carries a question through to the tile panel; the remaining helpers read what a
// player would see or the state of the 3D tiles.
class Interfaz : public ::testing::Test {
public:  // the tables of cases reach the fixture through a reference
    void SetUp() override {
        // The world takes ownership of the host, so the plain pointer is taken before the move. It
        // stays usable for as long as the world keeps this host.
        auto h = std::make_unique<TestHost>();
        host = h.get();
        world.SetHost(std::move(h));
        scenes::RegisterAll(world.sceneRegistry());
        // The two players' colour choices. They must differ, because tests tell whose panel or log
        // line is showing by comparing with BoardColors(4) for player 1 and BoardColors(9) for
        // player 2.
        Prefs().SetInt("P1C", 4);
        Prefs().SetInt("P2C", 9);
    }

    engine::PrefStore& Prefs() { return world.prefs(); }

    // Loads the match scene; "WHOSTARTS" 1 skips the toss with player 1 to move.
    void Load(int players = 1, int whoStarts = 1) {
        Prefs().SetInt("PLAYERS", players);
        Prefs().SetInt("WHOSTARTS", whoStarts);
        ASSERT_TRUE(world.LoadSceneNow("room1"));
        // Loading replaces the scene's objects, so both pointers are looked up again after each
        // load. A test that reloads through a button has to repeat this lookup itself, or it would
        // use destroyed objects.
        ui = world.FindObjectOfType<ControlInterfaz>();
        p = world.FindObjectOfType<ControlPartida>();
        ASSERT_TRUE(ui && p);
    }

    // Up to the first turn: player 1 picks tile 7 (player 2 tile 3 in a two-player match) and the camera
    // sits down.
    void Play(int players = 1) {
        Load(players, 1);
        // The wait is in simulated seconds, so it costs no real waiting. The character panel must
        // be up before the taps, which would otherwise miss.
        ASSERT_TRUE(Until([&] { return Shown("panelElegirFicha"); }, 5));
        Click("panelElegirFicha/7");
        Click("panelElegirFicha/close");
        // With two players the same panel serves the second choice straight after the first is
        // confirmed, so no wait is needed between them.
        if (players == 2) {
            Click("panelElegirFicha/3");
            Click("panelElegirFicha/close");
        }
        ASSERT_TRUE(Until([&] { return p->partidaIniciada; }, 10));
        // Codes sent while the match was being set up are dropped, so a test sees just what its
        // own actions send.
        host->states.clear();
    }

    // The condition is tried before each step, so one that already holds costs no frame. The extra
    // check at the end covers the last step, whose effect the loop itself would not see.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += world.frameLength()) {
            if (done()) return true;
            world.Step(world.frameLength());
        }
        return done();
    }
    void Wait(float seconds) { world.RunFor(seconds); }

    // A wrong path records a failure and hands back the canvas instead of a null reference. The
    // test goes on with a valid object, and the path appears in the message.
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* go = world.FindByPath("Canvas/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? *go : *world.FindByPath("Canvas");
    }
    bool Shown(const std::string& path) { return At(path).activeSelf(); }
    // A tap at the element's centre, through hit testing: whatever covers it takes the tap.
    void Click(const std::string& path) {
        // Click returns the object that took the tap. When something covers the target, the tap
        // has already gone to that object by the time the check fails, so later failures in the
        // same test may merely follow from it.
        engine::GameObject* got = world.GetSystem<engine::EventSystem>().Click(At(path));
        EXPECT_TRUE(got && got == &At(path)) << path << " is covered by " << (got ? got->Path() : "nothing");
    }
    // The key is queued and then one frame is stepped, since the interface reacts to input while
    // the world steps.
    void Back() {
        world.GetSystem<engine::Input>().QueueKey(engine::Key::Back);
        world.Step(world.frameLength());
    }
    std::string TextAt(const std::string& path) {
        auto* t = At(path).GetComponent<engine::Text>();
        // An object without a text component yields a marker string, so the comparison fails with
        // a readable message instead of crashing on a null pointer.
        return t ? t->text() : "<no text>";
    }

    // Gets the tile standing on the given player's 3D board, not the entry in the tile panel.
    // Crossed, PicAlpha and Marked read the panel; comparing both sides shows whether they agree.
    fichaAtributos& Ficha(int player, int n) {
        engine::GameObject* board = player == 1 ? p->tableroJugador.get() : p->tableroJugador2.get();
        return *board->transform().Find("fichas/" + TileName(n))->gameObject().GetComponent<fichaAtributos>();
    }
    fichaMover& Mover(int player, int n) { return *Ficha(player, n).gameObject().GetComponent<fichaMover>(); }
    // The cross is switched through its image component, so this reads enabled() and not the
    // object's active flag, which the assistant marker uses.
    bool Crossed(int n) {
        return At("panelFichas/" + std::to_string(n) + "/cross").GetComponent<engine::Image>()->enabled();
    }
    float PicAlpha(int n) {
        return At("panelFichas/" + std::to_string(n) + "/pic").GetComponent<engine::Image>()->color().a;
    }
    bool Marked(int n) { return Shown("panelFichas/" + std::to_string(n) + "/assistant"); }
    std::set<int> MarkedSet() {
        std::set<int> out;
        for (int n = 1; n <= 24; ++n)
            if (Marked(n)) out.insert(n);
        return out;
    }
    // True if the code was sent at least once since the list was last cleared. It says nothing
    // about order or repeats.
    bool Sent(int code) {
        return std::find(host->states.begin(), host->states.end(), code) != host->states.end();
    }

    // Player 1 asks `key` through the panels and dismisses the answer, which opens the tile panel.
    void Ask(const std::string& key, const std::string& category, const std::string& panel) {
        // The steps follow the panels as a player meets them: new question, category, question,
        // confirm. The third argument must be the panel that the category opens, as in
        // Ask("hairShort", "hair", "panelHair"). It works while a human player is to move, as the
        // taps need pressable buttons.
        Click("panelJuego/newQuestion");
        Click("panelPreguntas/" + category);
        Click(panel + "/" + key);
        Click("panelConfirm/ventana/ask");
        // A fatal check in a helper ends the helper, not the test that called it. The caller
        // carries on unless it looks at HasFatalFailure.
        ASSERT_TRUE(Shown("panelRespuesta"));
        Click("panelRespuesta");
        ASSERT_TRUE(Shown("panelFichas"));
    }

    engine::World world;
    // None of these three pointers owns its object. The host lives with the world, while ui and p
    // live with the loaded scene and go with it.
    TestHost* host = nullptr;
    ControlInterfaz* ui = nullptr;
    ControlPartida* p = nullptr;
};

// --- Tile panel and board ---------------------------------------------------------------------------------

TEST_F(Interfaz, TilePanelLowersExactlyTheCrossedEntriesAndCountsThem) {
    Play();
    Click("panelJuego/zoomCards");
    ASSERT_TRUE(Shown("panelFichas"));
    EXPECT_TRUE(TouchCamera::EstaCamaraBloqueada());
    EXPECT_EQ(At("panelFichas/1").GetComponent<engine::Image>()->color(), options::BoardColors(4))
        << "the entries take the colour of the player to move";
    // Tile 5 is tapped twice, so its cross is set and taken off again. Tiles 3 and 9 stay crossed,
    // which leaves 24 - 2 = 22 standing.
    for (int n : {3, 5, 9, 5}) Click("panelFichas/" + std::to_string(n));
    Click("panelFichas/close");
    EXPECT_FALSE(TouchCamera::EstaCamaraBloqueada());
    EXPECT_TRUE(Shown("panelJuego"));
    EXPECT_EQ(p->turnoDe, 1) << "looking at the tiles does not end the turn";
    // Closing the panel starts the tiles moving, and isClosed is read once they have had time to
    // land.
    Wait(1.5f);
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const bool down = n == 3 || n == 9;
        EXPECT_EQ(Mover(1, n).isClosed, down);
        EXPECT_EQ(Ficha(1, n).descartadaPorPlayer, down);
        EXPECT_FALSE(Mover(2, n).isClosed) << "player 2's board is untouched";
    }
    EXPECT_EQ(p->restantesPlayer1, 22);
    EXPECT_EQ(TextAt("panelPlayer/remaining"), "22 / 24");

    // Opening the panel again must rebuild the crosses from the board. A crossed entry also dims
    // its picture, to an alpha of 60/255, about 0.24, against 1 for a standing tile.
    Click("panelJuego/zoomCards");
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const bool down = n == 3 || n == 9;
        EXPECT_EQ(Crossed(n), down);
        EXPECT_FLOAT_EQ(PicAlpha(n), down ? 60 / 255.0f : 1.0f);
    }
}

TEST_F(Interfaz, MarkChangesOnlyWhenTheTileAcceptsTheMove) {
    Play();
    Click("panelJuego/zoomCards");
    Click("panelFichas/3");
    Click("panelFichas/close");
    // Makes sure the tile is still on its way down. Had it landed already, the second tap would be
    // an ordinary raise and the refusal below would not be tested.
    ASSERT_TRUE(Mover(1, 3).enMovimiento);
    // Reopened while the tile is still going down: un-crossing it asks for a raise the tile refuses.
    Click("panelJuego/zoomCards");
    Click("panelFichas/3");
    Click("panelFichas/close");
    EXPECT_TRUE(Ficha(1, 3).descartadaPorPlayer) << "the mark stays with the tile that is going down";
    Wait(1.5f);
    EXPECT_TRUE(Mover(1, 3).isClosed);
    EXPECT_TRUE(Ficha(1, 3).descartadaPorPlayer);
    Click("panelJuego/zoomCards");
    EXPECT_TRUE(Crossed(3)) << "the panel shows the tile as it is";
    Click("panelFichas/close");
    // Three visits to the panel must count the tile once: 24 - 1 = 23. Had the refused raise
    // changed the mark, the count and the board would disagree.
    EXPECT_EQ(p->restantesPlayer1, 23);
}

TEST_F(Interfaz, EntryWhoseNameDiffersIsNeitherShownLoweredNorCopiedBack) {
    Play();
    // The tile is lowered and marked by hand, so the panel has had no part in its state before it
    // opens.
    ASSERT_TRUE(Mover(1, 4).BajarFicha());
    Ficha(1, 4).descartadaPorPlayer = true;
    Wait(1.5f);
    // Entry 4 and tile 4 now share a number but not a name. If the panel matched them by number
    // alone, it would show the cross here, or raise the tile on closing with the entry uncrossed.
    At("panelFichas/4/name").GetComponent<engine::Text>()->SetText("Otro");
    Click("panelJuego/zoomCards");
    EXPECT_FALSE(Crossed(4));
    Click("panelFichas/close");
    Wait(1.5f);
    EXPECT_TRUE(Mover(1, 4).isClosed) << "an uncrossed entry with another name does not raise the tile";
    EXPECT_TRUE(Ficha(1, 4).descartadaPorPlayer);
}

// --- Assistant --------------------------------------------------------------------------------------------

TEST_F(Interfaz, AssistantMarksOnceTheStandingTilesTheAnswerRulesOut) {
    Play();
    // Tile 5 lowered beforehand is never marked.
    ASSERT_TRUE(Mover(1, 5).BajarFicha());
    Ficha(1, 5).descartadaPorPlayer = true;
    Wait(1.5f);
    Ask("hairShort", "hair", "panelHair");
    // The expected set is worked out separately from the assistant. The secret character's answer
    // is taken first, then the standing tiles whose own answer differs: after a yes, those that
    // would say no.
    const bool answer = RespondePregunta("hairShort", *p->personajePlayer2);
    std::set<int> expected;
    for (int n = 1; n <= 24; ++n)
        if (n != 5 && RespondePregunta("hairShort", Ficha(1, n)) != answer) expected.insert(n);
    // With nothing to rule out, an assistant that marks nothing would pass the comparison, so an
    // empty set stops the test.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(MarkedSet(), expected);
    for (int n : expected)
        EXPECT_TRUE(At("panelFichas/" + std::to_string(n)).GetComponent<blink>()->IsBlinking());
    Click("panelFichas/close");
    EXPECT_EQ(p->turnoDe, 2) << "closing the tile panel after an answer ends the turn";

    // The computer's turn: its answer does not feed the assistant.
    ASSERT_TRUE(Until([&] { return Shown("panelRespuesta"); }, 8));
    // Dismissing the computer's answer gives the turn back without opening the tile panel, so
    // player 1 has to open it to look for leftover markers.
    Click("panelRespuesta");
    ASSERT_EQ(p->turnoDe, 1);
    Click("panelJuego/zoomCards");
    EXPECT_TRUE(MarkedSet().empty()) << "markers show once per answer";
    for (int n = 1; n <= 24; ++n)
        EXPECT_FALSE(At("panelFichas/" + std::to_string(n)).GetComponent<blink>()->IsBlinking());
}

TEST_F(Interfaz, AssistantSwitchedOffMarksNothing) {
    Play();
    // The setting changes after the match has begun, so a value read once when the scene loaded
    // would still mark tiles and fail the test.
    Prefs().SetInt("ASSISTANT", 0);
    Ask("hairShort", "hair", "panelHair");
    EXPECT_TRUE(MarkedSet().empty());
}

// --- Questions log ----------------------------------------------------------------------------------------

TEST_F(Interfaz, LogListsAtMost34QuestionsNewestFirstInAlternatingColours) {
    struct Case {
        int questions;
    };
    // The sizes lie around the limits: an empty log, one and two lines, a partly filled list, a
    // full one, and 40 questions, where the 34 entries show numbers 40 down to 7 and the six
    // oldest drop out.
    for (Case c : std::vector<Case>{{0}, {1}, {2}, {20}, {34}, {40}}) {
        SCOPED_TRACE(c.questions);
        Load();
        std::vector<std::string> lines, answers;
        for (int i = 1; i <= c.questions; ++i) {
            // GuardarLog takes no player argument, so the turn is set before each call. Player 1
            // asks the odd questions and player 2 the even ones, which gives the alternating
            // colours checked below.
            p->turnoDe = i % 2 == 1 ? 1 : 2;
            const std::string q = "Q" + std::to_string(i);
            // Answers are logged as "True" or "False" but must be shown translated. Making each
            // third one true gives a pattern that does not line up with the alternating players,
            // so a mix-up of lines and answers shows.
            p->GuardarLog(q, i % 3 == 0 ? "True" : "False");
            lines.push_back(Diccionario::ObtenerTextoLogPorTurno(Prefs(), p->turnoDe) + q);
            answers.push_back(Diccionario::ObtenerTrueFalseTraducido(Prefs(), i % 3 == 0 ? "true" : "false"));
        }
        ui->ChangeVisibilityPanelHistory();
        ASSERT_TRUE(Shown("panelHistorial"));
        const std::string respuesta = Diccionario::LogRespuesta(Prefs());
        // The first entry is the newest question. An odd total means player 1 asked it, so the
        // colours begin with 4; an even total begins with 9.
        engine::Color expectedColour = options::BoardColors(c.questions % 2 == 1 ? 4 : 9);
        for (int k = 1; k <= 34; ++k) {
            SCOPED_TRACE(k);
            auto* t = At("panelHistorial/Historial/Viewport/Content/" + std::to_string(k))
                          .GetComponent<engine::Text>();
            // Entry 1 holds the newest question and numbers fall from there: with 20 questions,
            // entry 1 shows 20 and entry 20 shows 1. Entry 21 works out as 0, so it must be blank.
            const int q = c.questions - k + 1;  // the question shown in entry k
            if (q < 1) {
                EXPECT_EQ(t->text(), "");
                continue;
            }
            EXPECT_EQ(t->text(), "#" + std::to_string(q) + " " + lines[q - 1] + "\n     " + respuesta + ": " +
                                     answers[q - 1]);
            EXPECT_EQ(t->color(), expectedColour);
            // The expected colour flips after each filled entry, since neighbouring questions come
            // from different players.
            expectedColour =
                expectedColour == options::BoardColors(4) ? options::BoardColors(9) : options::BoardColors(4);
        }
    }
}

// --- Back key ---------------------------------------------------------------------------------------------

TEST_F(Interfaz, BackKeyRules) {
    // Each row brings the match to a state, then the back key is pressed once and the row checks
    // the outcome. The functions take the fixture as an argument because the lambdas capture
    // nothing.
    struct Case {
        const char* name;
        int players;
        std::function<void(Interfaz&)> setUp;
        std::function<void(Interfaz&)> check;
    };
    const std::vector<Case> cases{
        {"before the seat is reached nothing happens", 1,
         [](Interfaz& t) {
             t.Load();
             ASSERT_TRUE(t.Until([&] { return t.Shown("panelElegirFicha"); }, 5));
         },
         [](Interfaz& t) {
             // The choice of character cannot be skipped: the panel must stay up and the game
             // panel must not appear behind it.
             EXPECT_TRUE(t.Shown("panelElegirFicha"));
             EXPECT_FALSE(t.Shown("panelJuego"));
         }},
        {"game panel: the options open", 1, [](Interfaz& t) { t.Play(); },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelOptions"));
             EXPECT_FALSE(t.Shown("panelJuego"));
         }},
        {"answer panel: nothing happens", 1,
         [](Interfaz& t) {
             t.Play();
             // Calling the method puts up the answer panel without a question having been asked,
             // so the row does not depend on the question panels.
             t.ui->MostrarRespuesta("q", "a");
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelRespuesta"));
             EXPECT_FALSE(t.Shown("panelOptions"));
         }},
        {"question panel: back to the categories", 1,
         [](Interfaz& t) {
             t.Play();
             t.Click("panelJuego/newQuestion");
             t.Click("panelPreguntas/eyes");
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelPreguntas"));
             EXPECT_FALSE(t.Shown("panelEyes"));
         }},
        {"confirm panel: back to the categories", 1,
         [](Interfaz& t) {
             t.Play();
             t.Click("panelJuego/newQuestion");
             t.Click("panelPreguntas/eyes");
             t.Click("panelEyes/eyesBlue");
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelPreguntas"));
             EXPECT_FALSE(t.Shown("panelConfirm"));
         }},
        {"tile panel after an answer: it closes and the turn ends", 1,
         [](Interfaz& t) {
             t.Play();
             // Ask leaves the tile panel open in its after-answer state. The back key must then do
             // what the close button does, including ending the turn, or player 1 could leave the
             // panel and move again.
             t.Ask("eyesBlue", "eyes", "panelEyes");
         },
         [](Interfaz& t) {
             EXPECT_FALSE(t.Shown("panelFichas"));
             EXPECT_EQ(t.p->turnoDe, 2);
             EXPECT_FALSE(t.ui->descartando);
         }},
        {"questions log: the game panel opens", 1,
         [](Interfaz& t) {
             t.Play();
             t.Click("panelJuego/historial");
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelJuego"));
             EXPECT_FALSE(t.Shown("panelHistorial"));
         }},
        {"computer's result over the game panel: nothing happens", 1,
         [](Interfaz& t) {
             t.Play();
             t.ui->ShowCPUResult();
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelCPUResolved"));
             EXPECT_FALSE(t.Shown("panelOptions"));
         }},
        {"result panel: nothing happens", 1,
         [](Interfaz& t) {
             t.Play();
             t.ui->ShowGameResult(true);
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelGameResult"));
             EXPECT_FALSE(t.Shown("panelJuego"));
         }},
        {"two players, hand-over due: nothing happens", 2,
         [](Interfaz& t) {
             t.Play(2);
             // The match has begun but the hand-over panel is not up yet. This check proves the
             // row really lies in that gap.
             ASSERT_TRUE(t.p->CambioDeJugadorPendiente());
         },
         [](Interfaz& t) {
             EXPECT_FALSE(t.Shown("panelJuego"));
             // Besides opening nothing, the key must not cancel the hand-over: the panel still has
             // to appear within the next two seconds.
             EXPECT_TRUE(t.Until([&] { return t.Shown("panelChangePlayer"); }, 2));
         }},
        {"two players, hand-over shown: nothing happens", 2,
         [](Interfaz& t) {
             t.Play(2);
             ASSERT_TRUE(t.Until([&] { return t.Shown("panelChangePlayer"); }, 2));
         },
         [](Interfaz& t) {
             EXPECT_TRUE(t.Shown("panelChangePlayer"));
             EXPECT_FALSE(t.Shown("panelJuego"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row loads the scene anew through Play or Load, so the state one row leaves behind
        // does not reach the next.
        c.setUp(*this);
        // A fatal check inside the row's lambda returns from the lambda alone. Without this line
        // the key would be pressed in a state the row never reached.
        if (HasFatalFailure()) return;
        Back();
        c.check(*this);
    }
}

// --- Panels in unexpected states --------------------------------------------------------------------------

TEST_F(Interfaz, HideAllPanelsKeepsResultHintSideAndHelpPanels) {
    Load();
    std::vector<engine::GameObject*> panels;
    for (const ControlInterfaz::ObjectRef* r :
         {&ui->panelCoin,        &ui->panelHistorial,       &ui->panelFichas,
          &ui->panelJuego,       &ui->panelPreguntas,       &ui->panelHair,
          &ui->panelEyes,        &ui->panelAccessories,     &ui->panelOther,
          &ui->panelConfirm,     &ui->panelConfirmResolver, &ui->panelPlayer,
          &ui->panelCPU,         &ui->panelRespuesta,       &ui->panelGameResult,
          &ui->panelCPUResolved, &ui->panelOptions,         &ui->panelExitGame,
          &ui->panelElegirFicha, &ui->panelChangePlayer,    &ui->panelRewarded,
          &ui->helpPanel1})
        panels.push_back(r->get());
    // The panels are switched on first. Otherwise one that was hidden already would seem to have
    // been hidden by the call.
    for (auto* panel : panels) panel->SetActive(true);
    ui->HideAllPanels();
    std::set<std::string> still;
    for (auto* panel : panels)
        if (panel->activeSelf()) still.insert(panel->name());
    // Five of the 22 panels stay up. The set is compared whole, so hiding one of these five fails
    // the test just as leaving another one open does.
    EXPECT_EQ(still, (std::set<std::string>{"panelGameResult", "panelRewarded", "panelPlayer", "panelCPU",
                                            "helpPanel1"}));
}

TEST_F(Interfaz, ComputerToMoveRefusesCategoriesAndSolving) {
    Play();
    // The turn is changed directly and the methods are called without their buttons. A greyed-out
    // button therefore cannot be what stops them: the methods themselves have to refuse.
    p->turnoDe = 2;
    ui->ChangeVisibilityPanelPreguntas();
    ui->Resolver();
    EXPECT_TRUE(Sent(10)) << "the host hears of the attempt";
    EXPECT_TRUE(Sent(11));
    EXPECT_FALSE(Shown("panelPreguntas"));
    EXPECT_FALSE(Shown("panelFichas"));
    EXPECT_FALSE(ui->resolviendo);
}

TEST_F(Interfaz, TogglesCalledInTheOtherState) {
    Play();
    ASSERT_TRUE(Shown("panelJuego"));
    // The game panel and the camera lock move in opposite directions: hiding the panel locks the
    // camera, and showing it again frees it.
    ui->ChangeVisibilityPanelJuego();
    EXPECT_FALSE(Shown("panelJuego"));
    EXPECT_TRUE(TouchCamera::EstaCamaraBloqueada());
    ui->ChangeVisibilityPanelJuego();
    EXPECT_TRUE(Shown("panelJuego"));
    EXPECT_FALSE(TouchCamera::EstaCamaraBloqueada());

    ui->OcultarRespuesta();  // no answer showing: nothing to dismiss
    EXPECT_FALSE(ui->descartando);
    EXPECT_FALSE(Shown("panelFichas"));
    EXPECT_EQ(p->turnoDe, 1);

    ui->ConfirmQuestion();  // nothing picked: nothing asked
    EXPECT_TRUE(p->logPreguntas.empty());
    EXPECT_FALSE(Shown("panelRespuesta"));

    // The second call closes what the first one opened. The host hears code 6 for the opening
    // alone, and since the whole list is compared, the earlier calls in this test must have sent
    // nothing.
    ui->ShowPanelRewarded();
    ui->ShowPanelRewarded();
    EXPECT_FALSE(Shown("panelRewarded"));
    EXPECT_EQ(host->states, (std::vector<int>{6}));
}

TEST_F(Interfaz, CharacterChoiceTakesOnlyTileNumbers) {
    Load();
    ASSERT_TRUE(Until([&] { return Shown("panelElegirFicha"); }, 5));
    // The accepted names are exactly those of the tiles, 1 to 24 written plainly. "07" is refused
    // although it would parse as 7, next to numbers just outside the range, a letter, an empty
    // name and a negative number.
    for (const char* bad : {"0", "25", "x", "07", "", "-3"}) ui->PlayerEligeFicha(bad);
    EXPECT_EQ(p->player1CharId, 0);
    EXPECT_FALSE(Shown("panelElegirFicha/close"));
    // Confirming without a choice must leave the character unset, because later steps rely on
    // having one.
    ui->PlayerConfirmaFicha();
    EXPECT_FALSE(Sent(17)) << "nothing picked, nothing confirmed";
    EXPECT_EQ(p->personajePlayer, nullptr);

    // The last tap wins. Entry 9 has to go back to grey when 7 is taken, which the colour loop
    // below checks along with the other entries.
    Click("panelElegirFicha/9");
    Click("panelElegirFicha/7");
    EXPECT_EQ(p->player1CharId, 7);
    const engine::Color red{225 / 255.0f, 25 / 255.0f, 25 / 255.0f, 1};
    const engine::Color grey{120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1};
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(At("panelElegirFicha/" + std::to_string(n)).GetComponent<engine::Image>()->color(),
                  n == 7 ? red : grey)
            << n;
    Click("panelElegirFicha/close");
    // The chosen character is the tile object on player 1's own board, not a copy, so the
    // addresses can be compared.
    EXPECT_EQ(p->personajePlayer.get(), &Ficha(1, 7));
    EXPECT_FALSE(Shown("panelElegirFicha/close"));
    EXPECT_TRUE(Sent(17));
}

// --- Turns and the answer panel ---------------------------------------------------------------------------

TEST_F(Interfaz, AnswerPanelShowsWhoAsked) {
    Play();
    // Player 1 is to move, so the secret belongs to the opponent and the panel shows the picture
    // that gives no character away. An answer to player 1 also arms the assistant.
    ui->MostrarRespuesta("¿Pregunta?", "Sí");
    EXPECT_EQ(At("panelRespuesta/foto").GetComponent<engine::Image>()->material(), "R904/chars/ask");
    EXPECT_TRUE(ui->assistantReady);
    EXPECT_EQ(TextAt("panelRespuesta/Panel/titulo"), Diccionario::ResponseTitle(Prefs(), 1));
    EXPECT_EQ(TextAt("panelRespuesta/Panel/pregunta"), "¿Pregunta?");
    EXPECT_EQ(TextAt("panelRespuesta/Panel/respuesta"),
              Diccionario::Format(Diccionario::ResponseResponse(Prefs()), "Sí"));
    // The flag is cleared first, so that if it is set afterwards, the computer's question must
    // have set it.
    ui->assistantReady = false;
    p->turnoDe = 2;
    ui->MostrarRespuesta("q", "a");
    EXPECT_EQ(At("panelRespuesta/foto").GetComponent<engine::Image>()->material(),
              "R904/chars/default/Materials/7")
        << "the computer asked about player 1's own character";
    EXPECT_FALSE(ui->assistantReady);
}

TEST_F(Interfaz, TurnElementsFollowWhoMovesAndTheHint) {
    // restantes is the number of tiles left standing for the player about to move, and helpUsed
    // tells whether that player has had the hint. The three flags after them are the expected
    // results.
    struct Case {
        const char* name;
        int players, turnoDe, restantes, helpUsed;
        bool interactable, help, message;
    };
    // The hint button needs a human player to move, more than one tile left and a hint not yet
    // used. The rows switch off one of these at a time.
    const std::vector<Case> cases{
        {"player 1, one player", 1, 1, 24, 0, true, true, true},
        {"the computer", 1, 2, 24, 0, false, false, false},
        {"player 1 with one tile left", 1, 1, 1, 0, true, false, true},
        {"player 1 after the hint", 1, 1, 10, 1, true, false, true},
        {"player 2 of two", 2, 2, 24, 0, true, true, true},
        {"player 2 of two after the hint", 2, 2, 24, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.players);
        if (HasFatalFailure()) return;
        // The turn change flips turnoDe before it refreshes the elements.
        p->turnoDe = c.turnoDe == 1 ? 2 : 1;
        (c.turnoDe == 1 ? p->restantesPlayer1 : p->restantesPlayer2) = c.restantes;
        // Each player has a separate hint flag, so the one set here belongs to the player about to
        // move.
        Prefs().SetInt(c.turnoDe == 1 ? "HELP1" : "HELP2", c.helpUsed);
        auto* banner = world.FindWithTag("mensaje")->GetComponent<engine::Text>();
        // The banner is emptied first, so its text afterwards comes from this turn change. For the
        // computer's turn it has to stay empty.
        banner->SetText("");
        // A known starting value shows that one turn change adds exactly one: 1 becomes 2.
        ui->turnosPasados = 1;
        p->CambiarTurnoJugador();
        for (const char* b : {"newQuestion", "resolver", "zoomCards", "help"})
            EXPECT_EQ(At(std::string("panelJuego/") + b).GetComponent<engine::Button>()->interactable(),
                      c.interactable)
                << b;
        EXPECT_EQ(Shown("panelJuego/help"), c.help);
        EXPECT_EQ(ui->turnosPasados, 2);
        // The two arrows exclude each other. The one named flechaCPU also points at player 2 when
        // a second person is playing.
        EXPECT_EQ(Shown("flechaPlayer"), c.turnoDe == 1);
        EXPECT_EQ(Shown("flechaCPU"), c.turnoDe == 2);
        EXPECT_EQ(banner->text(), c.message ? Diccionario::YourTurn(Prefs(), c.turnoDe) : "");
    }
}

// The first turn of a match is no turn change. A computer that starts, by winning the toss or as the last
// winner, must still leave player 1 nothing to press: neither its questions nor the solve, nor the tile
// panel (which would show the computer's board to lower) nor the hint (which would be about player 1's own
// character). Its first answer hands everything back.
TEST_F(Interfaz, ComputerThatStartsLeavesPlayerOneNothingToPress) {
    const char* const kTurnButtons[] = {"newQuestion", "resolver", "zoomCards", "help"};
    // Looks the button up afresh on each call, because the scene is reloaded between the two
    // rounds.
    auto pressable = [&](const char* b) {
        return At(std::string("panelJuego/") + b).GetComponent<engine::Button>()->interactable();
    };
    // The two rounds reach the computer's first turn by different routes. WHOSTARTS 0 brings up
    // the coin after the choice of character, while 2 gives the computer the start without a toss.
    for (const bool toss : {true, false}) {
        SCOPED_TRACE(toss ? "the computer won the toss" : "the computer won the last match");
        Load(1, toss ? 0 : 2);
        ASSERT_TRUE(Until([&] { return Shown("panelElegirFicha"); }, 5));
        Click("panelElegirFicha/7");
        Click("panelElegirFicha/close");
        if (toss) {
            ASSERT_TRUE(Shown("panelCoin"));
            // The coin stays as laid, face up: it reads "cara", so calling "cruz" loses the toss.
            p->coin->GetComponent<engine::Rigidbody>()->isKinematic = true;
            p->coin->transform().SetEulerAngles({0, 0, 0});
            Click("panelCoin/cruz");
        }
        ASSERT_TRUE(Until([&] { return p->partidaIniciada; }, 15));
        ASSERT_EQ(p->turnoDe, 2);
        ASSERT_TRUE(Shown("panelJuego"));
        for (const char* b : kTurnButtons) EXPECT_FALSE(pressable(b)) << b;
        EXPECT_FALSE(Shown("panelJuego/help"));
        // The event system is used directly because the Click helper also demands that the button
        // itself takes the tap. What receives a tap on a disabled button does not matter here,
        // just that the tile panel stays shut.
        world.GetSystem<engine::EventSystem>().Click(At("panelJuego/zoomCards"));
        EXPECT_FALSE(Shown("panelFichas")) << "player 1 must not reach the computer's board";
        for (int n = 1; n <= 24; ++n) ASSERT_FALSE(Mover(2, n).isClosed) << n;

        ASSERT_TRUE(Until([&] { return Shown("panelRespuesta"); }, 8)) << "the computer asks first";
        // Dismissing the first answer is the first real turn change of this match, and it has to
        // bring back the four buttons together.
        Click("panelRespuesta");
        ASSERT_EQ(p->turnoDe, 1);
        for (const char* b : kTurnButtons) EXPECT_TRUE(pressable(b)) << b;
        EXPECT_TRUE(Shown("panelJuego/help"));
        // The hint was out of reach during the computer's turn, but its flag must not have been
        // marked as used to get there.
        EXPECT_EQ(Prefs().GetInt("HELP2"), 0);
    }
}

TEST_F(Interfaz, HandOverNamesTheNextPlayerAndSeatsTheCamera) {
    Play(2);
    ASSERT_TRUE(Until([&] { return Shown("panelChangePlayer"); }, 2));
    // Here turnoDe is 2 while the title names player 1. Closing the panel flips it, so code that
    // runs while the panel is up must not take turnoDe for the next player.
    ASSERT_EQ(p->turnoDe, 2) << "while the panel is up, turnoDe holds the player not to move";
    EXPECT_EQ(TextAt("panelChangePlayer/Panel/titulo"),
              Diccionario::Format(Diccionario::NextPlayerTurn(Prefs()), 1));
    EXPECT_TRUE(Sent(21));
    Click("panelChangePlayer");
    EXPECT_FALSE(Shown("panelChangePlayer"));
    EXPECT_TRUE(Sent(22));
    EXPECT_EQ(p->turnoDe, 1);
    EXPECT_TRUE(Shown("panelJuego"));
    // Each player has a seat on their own side of the table. The camera must be there as soon as
    // the panel is dismissed, since no frame is stepped in between.
    engine::Camera* camera = engine::Camera::main(world);
    EXPECT_EQ(camera->transform().position(), p->posicionJugador->transform().position());

    Ask("eyesBlue", "eyes", "panelEyes");
    Click("panelFichas/close");
    EXPECT_FALSE(Shown("panelJuego")) << "two players: everything closes before the hand-over";
    ASSERT_TRUE(Until([&] { return Shown("panelChangePlayer"); }, 2));
    // The second hand-over goes the other way. Together the two show that the title, the turn and
    // the seat follow the player and are not fixed to the first one.
    EXPECT_EQ(TextAt("panelChangePlayer/Panel/titulo"),
              Diccionario::Format(Diccionario::NextPlayerTurn(Prefs()), 2));
    Click("panelChangePlayer");
    EXPECT_EQ(p->turnoDe, 2);
    EXPECT_EQ(camera->transform().position(), p->posicionJugador2->transform().position());
    Click("panelJuego/zoomCards");
    EXPECT_EQ(At("panelFichas/1").GetComponent<engine::Image>()->color(), options::BoardColors(9))
        << "player 2's tile panel, in player 2's colour";
}

// --- Result screen ----------------------------------------------------------------------------------------

TEST_F(Interfaz, ResultScreen) {
    // coins is the payout for the match. With one player it is 4 for a win and 2 for a loss; with
    // two players there is no payout and no reward panel.
    struct Case {
        const char* name;
        int players, turnoDe;
        bool won;
        int coins;
        bool winLogo, loseLogo, stars, confetti, reward;
        const char* player2Title;
    };
    // In a two-player match somebody has won even when the guess was wrong, so the last row
    // expects the winner's logo, stars and confetti with won set to false.
    const std::vector<Case> cases{
        {"one player, won", 1, 1, true, 4, true, false, true, true, true, "CPU"},
        {"one player, lost", 1, 1, false, 2, false, true, false, false, true, "CPU"},
        {"two players, player 2 right", 2, 2, true, 0, true, false, true, true, false, "Player "},
        {"two players, player 1 wrong", 2, 1, false, 0, true, false, true, true, false, "Player "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved coins and game counts go back to nothing, so each row can compare totals and
        // not differences. Load then writes the two preferences the match needs.
        Prefs().DeleteAll();
        Load(c.players);
        host->states.clear();
        // The match is not played, so the two characters are set by hand. The cards on the result
        // screen must show these numbers.
        p->player1CharId = 7;
        p->player2CharId = 3;
        p->turnoDe = c.turnoDe;
        ui->ShowGameResult(c.won);
        EXPECT_TRUE(Shown("panelGameResult"));
        // The losing title is left for a single player who guessed wrong. In the other cases the
        // victory title gets the guess and the turn, from which the winner follows.
        EXPECT_EQ(TextAt("panelGameResult/title"), c.won || c.players == 2
                                                       ? Diccionario::VictoryTitle(Prefs(), c.won, c.turnoDe)
                                                       : Diccionario::LoseTitle(Prefs()));
        EXPECT_EQ(Shown("panelGameResult/winLogo"), c.winLogo);
        EXPECT_EQ(Shown("panelGameResult/loseLogo"), c.loseLogo);
        for (const char* s : {"star1", "star2", "star3"})
            EXPECT_EQ(Shown(std::string("panelGameResult/") + s), c.stars);
        EXPECT_EQ(Shown("panelGameResult/confetti"), c.confetti);
        EXPECT_EQ(Shown("panelGameResult/rewardPanel"), c.reward);
        if (c.reward) {
            EXPECT_EQ(TextAt("panelGameResult/rewardPanel/qty"), "+" + std::to_string(c.coins));
        }
        EXPECT_EQ(ui->coinsOnHold, c.coins);
        // The payout is saved at once, both to the spendable coins and to the running total.
        // coinsOnHold remembers the same amount for the offer to double it.
        EXPECT_EQ(Prefs().GetInt("COINS"), c.coins);
        EXPECT_EQ(Prefs().GetInt("HISTORY_COINS"), c.coins);
        EXPECT_EQ(Prefs().GetInt("GAMES_DONE"), 1);
        EXPECT_EQ(Prefs().GetInt("GAMES_2P_PLAYED"), c.players == 2 ? 1 : 0);
        EXPECT_EQ(TextAt("panelGameResult/player2/title"), c.player2Title);
        EXPECT_EQ(At("panelGameResult/player1/card").GetComponent<engine::Image>()->material(),
                  "R904/chars/default/Materials/7");
        EXPECT_EQ(At("panelGameResult/player2/card").GetComponent<engine::Image>()->material(),
                  "R904/chars/default/Materials/3");
        // The whole list is compared, so the host must be told of the result exactly once.
        EXPECT_EQ(host->states, (std::vector<int>{3}));
    }
}

TEST_F(Interfaz, SolvingByTheTilePanel) {
    Play();
    Click("panelJuego/resolver");
    ASSERT_TRUE(Shown("panelFichas"));
    EXPECT_TRUE(ui->resolviendo);
    // The opponent's character is read from the match, so the test guesses right whichever one was
    // drawn.
    const int secret = p->player2CharId;
    Click("panelFichas/" + std::to_string(secret));
    ASSERT_TRUE(Shown("panelConfirmResolver"));
    EXPECT_TRUE(Sent(20));
    // The guess is remembered by name, and that name must be the one in the confirmation text, so
    // the player confirms what will be judged.
    EXPECT_EQ(ui->nombreResolver, p->personajePlayer2->nombre);
    EXPECT_EQ(TextAt("panelConfirmResolver/ventana/question"),
              Diccionario::Format(Diccionario::ResolveText(Prefs()), p->personajePlayer2->nombre));
    EXPECT_EQ(At("panelConfirmResolver/ventana/charImage").GetComponent<engine::Image>()->material(),
              "R904/chars/default/Materials/" + std::to_string(secret));
    EXPECT_FALSE(Crossed(secret)) << "in resolve mode a tap names the character, it does not cross it";
    Click("panelConfirmResolver/ventana/confirm");
    EXPECT_TRUE(Shown("panelGameResult"));
    // The winner is saved as the one who starts the next match. Load reads the same preference as
    // 1 for player 1 and 2 for the other side.
    EXPECT_EQ(Prefs().GetInt("WHOSTARTS"), 1);
    EXPECT_EQ(Prefs().GetInt("COINS"), 4);
}

// --- Rewarded videos --------------------------------------------------------------------------------------

TEST_F(Interfaz, DoubleCoinsVideoPaysOnce) {
    Play();
    ui->ShowGameResult(true);
    ASSERT_EQ(Prefs().GetInt("COINS"), 4);
    // The match paid 4 coins and holds 4 for doubling, so a finished video brings the total to 4 +
    // 4 = 8.
    Click("panelGameResult/rewardPanel/panelDouble");
    EXPECT_FALSE(Shown("panelGameResult/rewardPanel/panelDouble")) << "the offer goes once used";
    EXPECT_EQ(host->videos, 1);
    // Reward type 1 stands for the doubled coins and 0 for the hint, as the hint test below shows.
    EXPECT_EQ(Prefs().GetInt("REWARD_TYPE"), 1);
    host->CompleteVideo();
    EXPECT_EQ(Prefs().GetInt("COINS"), 8);
    EXPECT_EQ(Prefs().GetInt("HISTORY_COINS"), 8);
    EXPECT_EQ(TextAt("panelGameResult/rewardPanel/qty"), "+8");
    host->CompleteVideo();  // the host reports the same video again
    // The offer is gone from the screen, so the request is made directly. It gets past the missing
    // button and shows that the held coins themselves are used up.
    ui->RequestRewardedVideo(1);
    host->CompleteVideo();  // a new request finds nothing held
    EXPECT_EQ(Prefs().GetInt("COINS"), 8);
    EXPECT_EQ(Prefs().GetInt("HISTORY_COINS"), 8);
    EXPECT_EQ(TextAt("panelGameResult/rewardPanel/qty"), "+8");
}

TEST_F(Interfaz, VideoAnsweredAfterTheSceneWasLeftPaysNothing) {
    Play();
    ui->ShowGameResult(true);
    Click("panelGameResult/rewardPanel/panelDouble");
    // This kind of reference tests false once its object is destroyed. A plain pointer would still
    // look valid after the reload.
    engine::Ref<ControlInterfaz> requester = ui;
    Click("panelGameResult/repeat");
    world.Step(world.frameLength());  // the reload takes effect at the end of the frame
    ASSERT_FALSE(requester) << "the interface that asked for the video is gone";
    host->CompleteVideo();
    world.Step(world.frameLength());
    // The 4 coins were paid with the result, before the video. The late answer must add nothing
    // and leave no pending status for the new match to pick up.
    EXPECT_EQ(Prefs().GetInt("COINS"), 4);
    EXPECT_EQ(Prefs().GetInt("REWARD_STATUS"), 0);
}

// The host has one reward receiver, and the interface takes it with every request: another user of the
// host (the shell's bridge) may have taken it since, and after a rematch reload the receiver still belongs
// to the interface that is gone, so the new interface's first request must take it over.
TEST_F(Interfaz, EveryRequestTakesTheHostsReceiverAgainAlsoAfterARematch) {
    Play();
    Click("panelJuego/help");
    Click("panelRewarded/ventana/video");
    int elsewhere = 0;
    // Plays the part of the other user of the host by replacing the receiver with a counter. If
    // the next request did not take the receiver back, the answer would be counted here and the
    // hint lost.
    host->SetRewardReceiver([&] { ++elsewhere; });
    Click("panelRewarded/ventana/confirm");  // the same hint asked for again
    host->CompleteVideo();
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(Prefs().GetInt("HELP1"), 1) << "the answer reached the interface that asked";

    // A rematch while the double-coins video plays: its late answer pays nothing, and the new match's
    // interface hears its own video.
    ui->ShowGameResult(true);
    ASSERT_EQ(Prefs().GetInt("COINS"), 4);
    Click("panelGameResult/rewardPanel/panelDouble");
    Click("panelGameResult/repeat");
    world.Step(world.frameLength());
    host->CompleteVideo();
    world.Step(world.frameLength());
    EXPECT_EQ(Prefs().GetInt("COINS"), 4);
    // The old pointers belong to the scene that was just replaced, so both are looked up again
    // before the new match is used.
    ui = world.FindObjectOfType<ControlInterfaz>();
    p = world.FindObjectOfType<ControlPartida>();
    ASSERT_TRUE(ui && p);
    EXPECT_EQ(Prefs().GetInt("HELP1"), 0) << "a new match has its hint again";
    ASSERT_TRUE(Until([&] { return Shown("panelElegirFicha"); }, 5));
    Click("panelElegirFicha/7");
    Click("panelElegirFicha/close");
    ASSERT_TRUE(Until([&] { return Shown("panelJuego"); }, 10));
    Click("panelJuego/help");
    Click("panelRewarded/ventana/video");
    host->CompleteVideo();
    EXPECT_EQ(Prefs().GetInt("HELP1"), 1);
    EXPECT_TRUE(Shown("panelRewarded/ventana/pistaTitle"));
    EXPECT_EQ(Prefs().GetInt("COINS"), 4) << "the hint pays no coins";
    // Showing a hint draws from the world's random generator. No frame is stepped between the two
    // readings, so an equal state means the repeated answer drew nothing.
    const std::uint64_t random = world.random().State();
    host->CompleteVideo();
    EXPECT_EQ(world.random().State(), random) << "one answer per request";
}

TEST_F(Interfaz, HintVideoShowsOneHintAndRetiresTheButton) {
    Play();
    ASSERT_TRUE(Shown("panelJuego/help"));
    Click("panelJuego/help");
    ASSERT_TRUE(Shown("panelRewarded"));
    EXPECT_TRUE(Sent(6));
    // Collects the names of the visible children and compares the whole set, so a hint picture or
    // title left switched on in the offer would also fail.
    std::set<std::string> offer;
    for (engine::Transform* c : At("panelRewarded/ventana").transform().children())
        if (c->gameObject().activeSelf()) offer.insert(c->gameObject().name());
    EXPECT_EQ(offer, (std::set<std::string>{"video", "cancel", "confirm"}));
    Click("panelRewarded/ventana/video");
    EXPECT_EQ(Prefs().GetInt("REWARD_TYPE"), 0);
    host->CompleteVideo();
    EXPECT_EQ(Prefs().GetInt("HELP1"), 1);
    // The button goes as soon as the hint is given, without waiting for the next turn change.
    EXPECT_FALSE(Shown("panelJuego/help"));
    std::set<std::string> shown;
    for (engine::Transform* c : At("panelRewarded/ventana").transform().children())
        if (c->gameObject().activeSelf()) shown.insert(c->gameObject().name());
    EXPECT_TRUE(shown.contains("pistaTitle") && shown.contains("closeRewarded"));
    EXPECT_FALSE(shown.contains("video") || shown.contains("confirm") || shown.contains("cancel"));
    // What remains after the title, the close button and the "si" and "no" elements are taken out
    // must be the hint's picture. Erasing a name that is not in the set does nothing, so it does
    // not matter which of the two is shown.
    shown.erase("pistaTitle"), shown.erase("closeRewarded"), shown.erase("si"), shown.erase("no");
    EXPECT_EQ(shown.size(), 1u) << "one hint picture";
    // A repeated report of the same video draws no second hint (a hint draws from the world's generator).
    const std::uint64_t random = world.random().State();
    host->CompleteVideo();
    EXPECT_EQ(world.random().State(), random);

    // Opening the panel again clears the hint; without a network the video cannot be asked for.
    Click("panelRewarded/ventana/closeRewarded");
    // The network is cut before the panel opens again, since the buttons are checked right after
    // opening and no frame is stepped for a later update.
    engine::ScreenSystem::Of(world).SetInternetReachability(engine::NetworkReachability::NotReachable);
    ui->ShowPanelRewarded();
    EXPECT_FALSE(At("panelRewarded/ventana/video").GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(At("panelRewarded/ventana/confirm").GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(Shown("panelRewarded/ventana/pistaTitle"));
}

}  // namespace
}  // namespace guessing
