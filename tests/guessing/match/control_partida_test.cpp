// The match flow: set-up of the boards and the starter, the camera's approach and seating, the character
// choice, the coin toss and its reading, the turn bookkeeping, the questions log, solving and the result's
// coins and counters, and leaving the match.

#include "guessing/match/control_partida.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "control_partida_test_support.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/preguntas.h"
#include "platform/host/desktop_host.h"
#include "platform/render/renderer.h"

namespace guessing {
namespace {

using partida_test::kStop;
using partida_test::Rig;
using partida_test::RigOptions;

// Reads an integer from the rig's own store. The tests take a WHOSTARTS of 0 to mean that no
// starter has been decided.
int Pref(Rig& rig, const char* key) {
    return rig.world.prefs().GetInt(key);
}

// --- Set-up -------------------------------------------------------------------------------------------

TEST(MatchSetUp, TakesTheVariantsBoardsAndItsOwnRecordsWithMarksCleared) {
    // Variant 1 of two is chosen so that code which merely takes the first board would fail.
    RigOptions o;
    o.variants = 2;
    o.board = 1;
    o.beforeSetUp = [](engine::World& w) {
        // Marks left on the records must not survive into a match.
        for (engine::GameObject* tile : w.FindAllByName("ficha3", true))
            tile->GetComponent<fichaAtributos>()->descartadaPorCPU = true;
    };
    Rig rig(o);
    ControlPartida& c = *rig.ctrl;
    // Pointers are compared, not names, because both variants contain objects with the same names,
    // such as "fichaPropia".
    EXPECT_EQ(c.tableroJugador.get(), rig.p1Boards[1]);
    EXPECT_EQ(c.tableroJugador2.get(), rig.p2Boards[1]);
    EXPECT_TRUE(rig.p1Boards[1]->activeSelf());
    EXPECT_TRUE(rig.p2Boards[1]->activeSelf());
    EXPECT_FALSE(rig.p1Boards[0]->activeSelf());
    EXPECT_FALSE(rig.p2Boards[0]->activeSelf());
    EXPECT_EQ(c.fichaJugador.get(), &rig.p1Boards[1]->transform().Find("fichaPropia")->gameObject());
    EXPECT_EQ(c.fichaJugador2.get(), &rig.p2Boards[1]->transform().Find("fichaPropia")->gameObject());
    EXPECT_EQ(c.posicionJugador.get(), rig.spot1);
    EXPECT_EQ(c.posicionJugador2.get(), rig.spot2);

    // The size is asserted first because the loop indexes up to 23. Tiles are numbered from 1, so
    // tile n sits at index n - 1.
    ASSERT_EQ(c.allCharsCPU.size(), 24u);
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        // The list must hold the very component on player 1's tile, not a copy, or marks set
        // through the list would not reach the board.
        EXPECT_EQ(c.allCharsCPU[n - 1].get(), rig.Tile(1, n)) << "the tile's own record, in tile order";
        EXPECT_FALSE(c.allCharsCPU[n - 1]->descartadaPorCPU);
    }
    EXPECT_EQ(c.fichasRestantesCPU, 24);
    EXPECT_FALSE(rig.coin->activeSelf());
    EXPECT_FALSE(c.partidaIniciada);
}

TEST(MatchSetUp, ForcedVariantIsWrittenAndAForeignBoardReadsVariantZero) {
    // A forced value of -1 means that nothing is forced. With two variants, a stored 7 or -3 falls
    // back to board 0 but stays in the store as it was; a forced 1 replaces the stored 0.
    struct Case {
        int stored, forced, expectedBoard, expectedPref;
    };
    for (const Case k : {Case{0, 1, 1, 1}, Case{1, -1, 1, 1}, Case{7, -1, 0, 7}, Case{-3, -1, 0, -3}}) {
        SCOPED_TRACE(::testing::Message() << "BOARD " << k.stored << " forced " << k.forced);
        RigOptions o;
        o.variants = 2;
        o.board = k.stored;
        o.forceBoard = k.forced;
        Rig rig(o);
        EXPECT_EQ(Pref(rig, "BOARD"), k.expectedPref);
        EXPECT_EQ(rig.ctrl->tableroJugador.get(), rig.p1Boards[k.expectedBoard]);
        // With two variants, 1 - expectedBoard is the index of the other one, which has to be
        // hidden.
        EXPECT_FALSE(rig.p1Boards[1 - k.expectedBoard]->activeSelf());
    }
}

TEST(MatchSetUp, TurnStartsFromWhoStartsAndADamagedValueMeansTheToss) {
    // Only 1 and 2 name a player. 9 and -1 lie outside the range and give 0, the same turn value
    // as when no starter is stored.
    for (const auto& [stored, turno] : {std::pair{0, 0}, {1, 1}, {2, 2}, {9, 0}, {-1, 0}}) {
        RigOptions o;
        o.whoStarts = stored;
        Rig rig(o);
        EXPECT_EQ(rig.ctrl->turnoDe, turno) << stored;
    }
}

TEST(MatchApproach, CameraAdvancesInDepthFromHalfASecondAndStopsAtTheStop) {
    Rig rig;
    const engine::Vec3 start = rig.cam().position();
    // The step length is fixed at set-up from the starting depth, as one two-hundredth of the
    // difference between its magnitude and the stop.
    EXPECT_FLOAT_EQ(rig.ctrl->GoToTable_Step, (std::abs(start.z) - kStop) / 200);
    rig.Run(0.45f);
    EXPECT_EQ(rig.cam().position().z, start.z) << "the first step comes 0.5 s after set-up";
    rig.Run(0.2f);
    EXPECT_GT(rig.cam().position().z, start.z);
    // The approach is a repeating call that cancels itself, so its end is seen when GoToTable is
    // no longer scheduled.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.ctrl->IsInvoking("GoToTable"); }, 3));
    const engine::Vec3 end = rig.cam().position();
    EXPECT_GE(end.z, kStop);
    // The camera moves in whole steps and may pass the stop by less than one of them. The extra
    // 1e-4 allows for the rounding that many float additions build up.
    EXPECT_LT(end.z, kStop + rig.ctrl->GoToTable_Step + 1e-4f);
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.y, start.y);
    // One more second shows that no late step follows.
    rig.Run(1);
    EXPECT_EQ(rig.cam().position().z, end.z);
}

// --- Character choice ---------------------------------------------------------------------------------

TEST(MatchChoice, OnePlayerConfirmHandsTheComputerATileAndShowsBothCards) {
    Rig rig;
    rig.Choose(7);
    ControlPartida& c = *rig.ctrl;
    EXPECT_EQ(c.personajePlayer.get(), rig.Tile(1, 7));
    // The computer's tile is drawn at random, so only its range is checked here; the checks after
    // it use whatever number came out.
    ASSERT_GE(c.player2CharId, 1);
    ASSERT_LE(c.player2CharId, 24);
    EXPECT_EQ(c.personajePlayer2.get(), rig.Tile(2, c.player2CharId)) << "a record of player 2's board";
    // The card materials are named after the tile number, so the name tells which character a card
    // shows.
    auto material = [](const engine::Ref<engine::GameObject>& card) {
        return card->GetComponent<engine::Renderer>()->sharedMaterial()->name();
    };
    EXPECT_EQ(material(c.fichaJugador), "7");
    EXPECT_EQ(material(c.fichaJugador2), std::to_string(c.player2CharId));
    EXPECT_TRUE(c.caraElegida.empty());
    // UbicarJugador is the repeating call that seats the camera. It must not start before the toss
    // has decided who begins.
    EXPECT_FALSE(rig.ctrl->IsInvoking("UbicarJugador")) << "a first match waits for the coin";
}

// Seeds whose first draws of 1..24 repeat the first value `equal` times in a row (then differ).
std::uint32_t SeedWithRepeats(int equal, int& first, int& result) {
    // Tries seeds upwards without a limit, until one gives the wanted run of equal draws.
    for (std::uint32_t seed = 1;; ++seed) {
        // Predicts the computer's choice by making the same draws, Range(1, 25) for 1 to 24, from
        // an identically seeded generator. If the draws 9, 9, 4 came out, k would be 2, first 9
        // and result 4.
        engine::Random r(seed);
        first = r.Range(1, 25);
        int k = 1, n = first;
        while (k < 4 && (n = r.Range(1, 25)) == first) ++k;
        if (k == equal) {
            // The loop stops at four equal draws without making a fifth, so the repeated tile is
            // kept. With fewer, n holds the first draw that differed.
            result = k == 4 ? first : n;
            return seed;
        }
    }
}

TEST(MatchChoice, ComputerRedrawsPlayerOnesTileAtMostThreeTimes) {
    // 1 means that the first redraw already differs from player 1's tile, while 4 is the first
    // draw and three redraws all equal.
    for (int equal : {1, 2, 3, 4}) {
        SCOPED_TRACE(equal);
        int first = 0, expected = 0;
        RigOptions o;
        // The prediction holds only while the computer's choice uses the first draws of the
        // world's generator. A draw added ahead of it would shift the sequence and break this
        // test.
        o.seed = SeedWithRepeats(equal, first, expected);
        Rig rig(o);
        // Player 1 takes exactly the tile the computer will draw first, which forces the
        // collision.
        rig.Choose(first);
        EXPECT_EQ(rig.ctrl->player2CharId, expected);
        EXPECT_EQ(rig.ctrl->player2CharId == first, equal == 4) << "four equal draws keep the same tile";
    }
}

TEST(MatchChoice, TwoPlayersConfirmInTurnAndABadPickIsIgnored) {
    RigOptions o;
    o.players = 2;
    Rig rig(o);
    rig.Run(3);
    ControlPartida& c = *rig.ctrl;
    // 0 lies below the tile range 1 to 24, and 30 further down lies above it. After a bad pick the
    // same player is still the one to choose, so the next valid confirm counts for that player.
    c.player1CharId = 0;
    c.ConfirmarPersonaje();
    EXPECT_FALSE(c.personajePlayer);
    c.player1CharId = 12;
    c.ConfirmarPersonaje();
    EXPECT_EQ(c.personajePlayer.get(), rig.Tile(1, 12));
    EXPECT_FALSE(c.personajePlayer2) << "player 2 chooses next";
    c.player2CharId = 30;
    c.ConfirmarPersonaje();
    EXPECT_FALSE(c.personajePlayer2);
    c.player2CharId = 5;
    c.ConfirmarPersonaje();
    // Player 2's confirm must leave player 1's choice alone.
    EXPECT_EQ(c.personajePlayer.get(), rig.Tile(1, 12));
    EXPECT_EQ(c.personajePlayer2.get(), rig.Tile(2, 5));
}

// --- Coin -----------------------------------------------------------------------------------------------

TEST(MatchCoin, SideIsCruzStrictlyBetween170And190Degrees) {
    // Both limits belong to "cara"; the values a hundredth of a degree to either side pin down the
    // strict comparison.
    const std::pair<float, std::string_view> cases[] = {
        {0, "cara"},   {90, "cara"},      {169.99f, "cara"}, {170, "cara"},     {170.01f, "cruz"},
        {180, "cruz"}, {189.99f, "cruz"}, {190, "cara"},     {190.01f, "cara"}, {359.99f, "cara"},
    };
    for (const auto& [z, side] : cases) EXPECT_EQ(ControlPartida::LadoMoneda(z), side) << z;
}

TEST(MatchCoin, ReadingAfterOneAndAHalfSecondsDecidesTheStarter) {
    // The starter is 1 when the call matches the face and 2 when it does not, with one or two
    // players alike. "cara" at 180 degrees meets "cruz", so player 2 starts.
    struct Case {
        const char* call;
        float z;
        int players, starter;
    };
    for (const Case k : {Case{"cruz", 180, 1, 1}, Case{"cara", 180, 1, 2}, Case{"cara", 0, 1, 1},
                         Case{"cruz", 0, 1, 2}, Case{"cara", 185, 2, 2}, Case{"cara", 175, 2, 2}}) {
        SCOPED_TRACE(::testing::Message() << k.call << " at " << k.z << ", players " << k.players);
        RigOptions o;
        o.players = k.players;
        o.banner = true;
        Rig rig(o);
        rig.Choose(3, 4);
        // The coin is turned by hand before the call, which makes the face known. The thrown coin
        // has its own test with physics switched on.
        rig.coin->transform().SetEulerAngles({0, 0, k.z});
        EXPECT_TRUE(rig.ctrl->ElegirLado(k.call));
        EXPECT_TRUE(rig.coin->activeSelf());
        // The second call names the other side, so if it were accepted the stored call checked
        // next would change.
        EXPECT_FALSE(rig.ctrl->ElegirLado(k.call == std::string("cara") ? "cruz" : "cara")) << "one call";
        EXPECT_EQ(rig.ctrl->caraElegida, k.call);
        // 1.45 s and then 0.1 s more lie on either side of the reading at 1.5 s.
        rig.Run(1.45f);
        EXPECT_EQ(Pref(rig, "WHOSTARTS"), 0) << "not read yet";
        rig.Run(0.1f);
        EXPECT_EQ(Pref(rig, "WHOSTARTS"), k.starter);
        EXPECT_EQ(rig.ctrl->turnoDe, k.starter);
        const engine::PrefStore& prefs = rig.world.prefs();
        EXPECT_EQ(rig.bannerText->text(),
                  k.starter == 1 ? Diccionario::CoinWin(prefs) : Diccionario::CoinLose(prefs));
    }
}

TEST(MatchCoin, ThrownCoinSpinsUnderPhysicsAndTheRestingFaceIsRead) {
    // Indexed by the starter, 1 or 2; slot 0 is unused.
    int starters[3] = {0, 0, 0};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        RigOptions o;
        o.physics = true;
        o.seed = seed;
        Rig rig(o);
        rig.Choose(1);
        ASSERT_TRUE(rig.ctrl->ElegirLado("cara"));
        auto* body = rig.coin->GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(body->useGravity);
        // The spin limit is drawn anew for each throw as a whole number from 25 to 49, hence the
        // check against floor.
        const float limit = body->maxAngularVelocity;
        EXPECT_EQ(limit, std::floor(limit));
        EXPECT_GE(limit, 25);
        EXPECT_LE(limit, 49);
        // The throw shows in the velocity only after the physics has run, and one fixed step is
        // enough for that.
        rig.world.Step(rig.world.time().fixedDeltaTime);  // one physics step
        EXPECT_GT(body->velocity().y, 0) << "thrown upwards";
        ASSERT_TRUE(rig.RunUntil([&] { return Pref(rig, "WHOSTARTS") != 0; }, 2));
        const float z = rig.coin->transform().eulerAngles().z;
        // The call was "cara", so the expected starter follows from the angle the coin has when
        // the preference appears.
        const int expected = ControlPartida::LadoMoneda(z) == "cara" ? 1 : 2;
        EXPECT_EQ(Pref(rig, "WHOSTARTS"), expected) << "z " << z;
        ++starters[expected];
    }
    // Both results must turn up among the twelve seeds. A coin that did not turn at all would
    // satisfy each single check above.
    EXPECT_GT(starters[1], 0);
    EXPECT_GT(starters[2], 0);
}

// --- Seating --------------------------------------------------------------------------------------------

TEST(MatchSeating, AfterTheTossTheCameraSeatsAndTheComputerMayOpen) {
    for (int starter : {1, 2}) {
        SCOPED_TRACE(starter);
        Rig rig;
        rig.Choose(9);
        // "cara" is called both times: 0 degrees makes player 1 win the toss and 180 degrees the
        // computer.
        rig.coin->transform().SetEulerAngles({0, 0, starter == 1 ? 0.0f : 180.0f});
        rig.ctrl->ElegirLado("cara");
        ASSERT_TRUE(rig.RunUntil([&] { return rig.ctrl->partidaIniciada; }, 10));
        EXPECT_LT(engine::Vec3::Distance(rig.cam().position(), rig.spot1->transform().position()), 0.005f)
            << "one player always sits at seat 1";
        // The remaining-questions line must be absent before the wait, so that its later
        // appearance can be put down to the computer's opening turn.
        EXPECT_FALSE(rig.LogHas("Preguntas restantes"));
        // Leaves the computer enough time after the seating to play its opening turn.
        rig.Run(1.5f + 6.1f);
        EXPECT_EQ(rig.LogHas("Preguntas restantes"), starter == 2)
            << "the computer moves first only if it won";
        // The computer's question is counted in preguntasRealizadas; if the player starts, nothing
        // has been asked yet.
        EXPECT_EQ(rig.ctrl->preguntasRealizadas, starter == 2 ? 1 : 0);
    }
}

TEST(MatchRematch, KnownStarterSkipsTheTossAndSeatsTheCamera) {
    // turnWhileHandOver is checked only with two players, so the 0 in the one-player rows is
    // filler.
    struct Case {
        int players, whoStarts, seat, turnWhileHandOver;
    };
    // With one player the seat stays 1 even when the computer starts. With two, the camera goes to
    // the starter's seat.
    for (const Case k : {Case{1, 1, 1, 0}, Case{1, 2, 1, 0}, Case{2, 1, 1, 2}, Case{2, 2, 2, 1}}) {
        SCOPED_TRACE(::testing::Message() << "players " << k.players << " starter " << k.whoStarts);
        RigOptions o;
        o.players = k.players;
        o.whoStarts = k.whoStarts;
        o.banner = true;
        Rig rig(o);
        rig.Choose(2, 3);
        const engine::PrefStore& prefs = rig.world.prefs();
        const std::string notice = k.players == 2
                                       ? Diccionario::Format(Diccionario::Replay2P(prefs), k.whoStarts)
                                   : k.whoStarts == 1 ? Diccionario::Replay1P_Player(prefs)
                                                      : Diccionario::Replay1P_CPU(prefs);
        EXPECT_EQ(rig.bannerText->text(), notice);
        EXPECT_TRUE(rig.ctrl->caraElegida.empty());
        EXPECT_FALSE(rig.coin->activeSelf()) << "no toss";
        EXPECT_EQ(rig.ctrl->turnoDe, k.whoStarts);
        // Only two people at one device need a hand-over. It comes between 1.15 and 1.25 s after
        // the choice and flips turnoDe to the other player, so a starter of 1 reads as 2 while it
        // is shown.
        if (k.players == 2) {
            EXPECT_TRUE(rig.ctrl->CambioDeJugadorPendiente());
            rig.Run(1.15f);
            EXPECT_EQ(rig.ctrl->turnoDe, k.whoStarts);
            rig.Run(0.1f);
            EXPECT_FALSE(rig.ctrl->CambioDeJugadorPendiente());
            EXPECT_EQ(rig.ctrl->turnoDe, k.turnWhileHandOver) << "the hand-over shows the player not to move";
        }
        ASSERT_TRUE(rig.RunUntil([&] { return rig.ctrl->partidaIniciada; }, 15));
        engine::GameObject* seat = k.seat == 1 ? rig.spot1 : rig.spot2;
        EXPECT_LT(engine::Vec3::Distance(rig.cam().position(), seat->transform().position()), 0.005f);
        // Seating must not rewrite the stored starter, although turnoDe has changed in the
        // meantime.
        EXPECT_EQ(Pref(rig, "WHOSTARTS"), k.whoStarts);
        rig.Run(1.5f + 6.1f);
        // Only the computer moves by itself. With two players, or when the single player starts,
        // the log stays without a question.
        EXPECT_EQ(rig.LogHas("Preguntas restantes"), k.players == 1 && k.whoStarts == 2);
    }
}

TEST(MatchRematch, HandOverTapDuringTheSeatingEndsItOnTheNextStep) {
    RigOptions o;
    o.players = 2;
    o.whoStarts = 2;
    Rig rig(o);
    rig.Choose(2, 3);
    // 1.3 s is just after the hand-over has appeared and before the camera has arrived.
    rig.Run(1.3f);
    ASSERT_FALSE(rig.ctrl->partidaIniciada) << "still on the way";
    // What the hand-over tap does with the camera: straight onto the next player's seat.
    rig.cam().SetPosition(rig.spot2->transform().position());
    // One frame is enough: the seating finds the camera at its goal, starts the match and cancels
    // its repeating call.
    rig.world.Step(partida_test::kFrame);
    EXPECT_TRUE(rig.ctrl->partidaIniciada);
    EXPECT_FALSE(rig.ctrl->IsInvoking("UbicarJugador"));
}

// --- Turns ----------------------------------------------------------------------------------------------

TEST(MatchTurns, TurnChangeAlternatesAndHumansAreToldApart) {
    Rig rig;
    ControlPartida& c = *rig.ctrl;
    // 0, the undecided turn, goes to player 1; after that 1 and 2 alternate.
    for (const auto& [before, after] : {std::pair{0, 1}, {1, 2}, {2, 1}}) {
        c.turnoDe = before;
        c.CambiarTurnoJugador();
        EXPECT_EQ(c.turnoDe, after) << before;
    }
    struct Case {
        int players, turno;
        bool human;
    };
    for (const Case k : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 1, true}, Case{2, 2, true}}) {
        // The mode is changed in the store of a running match, so TurnoDeJugador has to read
        // PLAYERS at the time of the call. Only turn 2 with one player is not human.
        rig.world.prefs().SetInt("PLAYERS", k.players);
        c.turnoDe = k.turno;
        EXPECT_EQ(c.TurnoDeJugador(), k.human) << k.players << "/" << k.turno;
    }
}

TEST(MatchTurns, LogHoldsThePrefixedQuestionAndTheTranslatedAnswer) {
    for (int players : {1, 2}) {
        RigOptions o;
        o.players = players;
        Rig rig(o);
        ControlPartida& c = *rig.ctrl;
        const engine::PrefStore& prefs = rig.world.prefs();
        c.turnoDe = 1;
        c.GuardarLog("Q1", "True");
        c.turnoDe = 2;
        c.GuardarLog("Q2", "False");
        // Each call adds two strings, the question at an even index and its answer at the next odd
        // one.
        ASSERT_EQ(c.logPreguntas.size(), 4u);
        EXPECT_EQ(c.logPreguntas[0], Diccionario::ObtenerTextoLogPorTurno(prefs, 1) + "Q1");
        EXPECT_EQ(c.logPreguntas[1], Diccionario::ObtenerTrueFalseTraducido(prefs, "true"));
        EXPECT_EQ(c.logPreguntas[2], Diccionario::ObtenerTextoLogPorTurno(prefs, 2) + "Q2");
        EXPECT_EQ(c.logPreguntas[3], Diccionario::ObtenerTrueFalseTraducido(prefs, "false"));
        // If the capitalised words were not recognised, both answers could come out the same and
        // still look translated.
        EXPECT_NE(c.logPreguntas[1], c.logPreguntas[3]) << "\"True\" is read as yes";
        // lastLogSaved counts questions, not strings: two calls give 2 while the list holds four
        // entries.
        EXPECT_EQ(c.lastLogSaved, 2);
    }
}

TEST(MatchTurns, QuestionsAndGuessesConcernTheOpponentsCharacter) {
    Rig rig;
    ControlPartida& c = *rig.ctrl;
    // Before the choice both character references are empty, and a question or a guess must then
    // give false instead of dereferencing them.
    EXPECT_FALSE(c.CheckPreguntaCorrecta("accGlasses")) << "no character yet";
    EXPECT_FALSE(c.ComprobarAciertoPlayer(""));
    // Two characters that answer a question differently.
    fichaAtributos* with = nullptr;
    fichaAtributos* without = nullptr;
    // Keeps the last tile with glasses and the last without. The board needs at least one of each,
    // which the next line asserts.
    for (int n = 1; n <= 24; ++n) (rig.Tile(1, n)->tieneGafas ? with : without) = rig.Tile(1, n);
    ASSERT_TRUE(with && without);
    // The characters are set directly, past the choice, so the answers are known. Both come from
    // player 1's board, which makes no difference to these calls.
    c.personajePlayer = without;
    c.personajePlayer2 = with;
    c.turnoDe = 1;
    EXPECT_TRUE(c.CheckPreguntaCorrecta("accGlasses")) << "player 1 asks about player 2's character";
    // A character passed explicitly is the one examined, whoever's turn it is.
    EXPECT_FALSE(c.CheckPreguntaCorrecta("accGlasses", without));
    EXPECT_FALSE(c.CheckPreguntaCorrecta("notAQuestion"));
    std::string shouted = with->nombre;
    // toupper is undefined for negative values other than EOF, so a char from outside ASCII has to
    // go through unsigned char first. The name in capitals shows that guesses ignore case.
    for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(c.ComprobarAciertoPlayer(shouted));
    EXPECT_FALSE(c.ComprobarAciertoPlayer(without->nombre));
    // With the turn on player 2 the same calls concern player 1's character, so the answers swap.
    c.turnoDe = 2;
    EXPECT_FALSE(c.CheckPreguntaCorrecta("accGlasses"));
    EXPECT_TRUE(c.ComprobarAciertoPlayer(without->nombre));
}

TEST(MatchTurns, ASolveRecordsTheWinnerAsTheNextStarter) {
    // A right guess makes the solver the next starter and a wrong one the opponent: turn 1 with a
    // wrong guess stores 2.
    struct Case {
        int turno;
        bool right;
        int starter;
    };
    for (const Case k : {Case{1, true, 1}, Case{1, false, 2}, Case{2, true, 2}, Case{2, false, 1}}) {
        RigOptions o;
        o.players = 2;
        Rig rig(o);
        rig.Choose(4, 6);
        ControlPartida& c = *rig.ctrl;
        c.turnoDe = k.turno;
        const fichaAtributos& rival = k.turno == 1 ? *c.personajePlayer2 : *c.personajePlayer;
        // The wrong guess is the solver's own character, a real name that differs from the rival's
        // because tiles 4 and 6 were chosen.
        const fichaAtributos& own = k.turno == 1 ? *c.personajePlayer : *c.personajePlayer2;
        EXPECT_EQ(c.ResolverJugador(k.right ? rival.nombre : own.nombre), k.right);
        EXPECT_EQ(Pref(rig, "WHOSTARTS"), k.starter) << k.turno << " " << k.right;
    }
}

TEST(MatchTurns, EndOfAHumanTurnStartsTheComputerOrSchedulesTheHandOver) {
    {
        Rig rig;
        rig.Choose(8);
        // The turn is set by hand, which skips the toss and the seating.
        rig.ctrl->turnoDe = 1;
        rig.ctrl->TerminarTurnoJugador();
        // Against the computer the turn changes within the call itself, as nobody has to take over
        // the device.
        EXPECT_EQ(rig.ctrl->turnoDe, 2);
        EXPECT_TRUE(rig.ctrl->TurnoCPUEnCurso());
        EXPECT_FALSE(rig.ctrl->CambioDeJugadorPendiente());
    }
    {
        RigOptions o;
        o.players = 2;
        Rig rig(o);
        rig.Choose(8, 9);
        rig.ctrl->turnoDe = 1;
        rig.ctrl->TerminarTurnoJugador();
        EXPECT_EQ(rig.ctrl->turnoDe, 1) << "the turn changes when the hand-over is tapped";
        EXPECT_FALSE(rig.ctrl->TurnoCPUEnCurso());
        EXPECT_TRUE(rig.ctrl->CambioDeJugadorPendiente());
        // The hand-over is due 1.5 s after the turn ends, later than the one before a rematch,
        // which comes by 1.25 s.
        rig.Run(1.45f);
        EXPECT_TRUE(rig.ctrl->CambioDeJugadorPendiente());
        rig.Run(0.1f);
        EXPECT_FALSE(rig.ctrl->CambioDeJugadorPendiente());
    }
}

// --- Result ---------------------------------------------------------------------------------------------

TEST(MatchResult, CoinsAndCountersOfEveryKindOfEnd) {
    // The last three fields are the increases expected in coins, games won and two-player games.
    struct Case {
        int players;
        bool won;
        int coins, wins, twoPlayer;
    };
    // A win against the computer pays 4 coins and a loss 2. Two-player games pay nothing and count
    // as played, whoever won.
    for (const Case k :
         {Case{1, true, 4, 1, 0}, Case{1, false, 2, 0, 0}, Case{2, true, 0, 0, 1}, Case{2, false, 0, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "players " << k.players << " won " << k.won);
        RigOptions o;
        o.players = k.players;
        Rig rig(o);
        engine::PrefStore& prefs = rig.world.prefs();
        // Different non-zero start values reveal a counter that is overwritten or mixed up with
        // another: 10 coins and a win must give 14, and the history 34.
        prefs.SetInt("COINS", 10);
        prefs.SetInt("HISTORY_COINS", 30);
        prefs.SetInt("GAMES_WON", 3);
        prefs.SetInt("GAMES_2P_PLAYED", 1);
        prefs.SetInt("GAMES_DONE", 2);
        EXPECT_EQ(rig.ctrl->RegistrarResultado(k.won), k.coins);
        EXPECT_EQ(prefs.GetInt("COINS"), 10 + k.coins);
        EXPECT_EQ(prefs.GetInt("HISTORY_COINS"), 30 + k.coins);
        EXPECT_EQ(prefs.GetInt("GAMES_WON"), 3 + k.wins);
        EXPECT_EQ(prefs.GetInt("GAMES_2P_PLAYED"), 1 + k.twoPlayer);
        EXPECT_EQ(prefs.GetInt("GAMES_DONE"), 3);

        // The second call reports the opposite result. It must return the first amount again and
        // change no counter, or a repeated call would pay twice.
        EXPECT_EQ(rig.ctrl->RegistrarResultado(!k.won), k.coins) << "one result per match";
        EXPECT_EQ(prefs.GetInt("COINS"), 10 + k.coins);
        EXPECT_EQ(prefs.GetInt("HISTORY_COINS"), 30 + k.coins);
        EXPECT_EQ(prefs.GetInt("GAMES_DONE"), 3);
    }
}

TEST(MatchResult, CountersAtTheLimitStayThereInsteadOfTurningNegative) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "players " << players);
        RigOptions o;
        o.players = players;
        Rig rig(o);
        engine::PrefStore& prefs = rig.world.prefs();
        // Starting at the largest int, even an increase of 1 would overflow, which is undefined
        // for signed integers in C++.
        for (const char* key : {"COINS", "HISTORY_COINS", "GAMES_DONE", "GAMES_WON", "GAMES_2P_PLAYED"})
            prefs.SetInt(key, INT32_MAX);
        // A win is used because with one player it raises the coins, the history and the wins
        // together; the two-player pass covers the remaining counter.
        rig.ctrl->RegistrarResultado(true);
        for (const char* key : {"COINS", "HISTORY_COINS", "GAMES_DONE", "GAMES_WON", "GAMES_2P_PLAYED"})
            EXPECT_EQ(prefs.GetInt(key), INT32_MAX) << key;
    }
}

TEST(MatchResult, CountersStartFromAbsentKeys) {
    Rig rig;
    rig.ctrl->RegistrarResultado(false);
    EXPECT_EQ(Pref(rig, "COINS"), 2);
    EXPECT_EQ(Pref(rig, "HISTORY_COINS"), 2);
    EXPECT_EQ(Pref(rig, "GAMES_DONE"), 1);
    // HasKey tells a missing key from a stored 0: a loss must not create the wins counter at all.
    EXPECT_FALSE(rig.world.prefs().HasKey("GAMES_WON"));
}

TEST(MatchResult, AWinWhileSignedInReportsTheNewWinsToTheLeaderboard) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        Rig rig;
        rig.world.SetGamesService(
            std::make_unique<engine::OfflineGamesService>(rig.world.hostCalls(), signedIn));
        rig.world.prefs().SetInt("GAMES_WON", 6);
        // Throws away the host calls made so far, so that the second Drain holds only what the
        // result causes.
        rig.world.hostCalls().Drain();
        rig.ctrl->RegistrarResultado(true);
        const auto calls = rig.world.hostCalls().Drain();
        // Signed out, no score may be sent. The size is asserted before the first entry is read.
        ASSERT_EQ(calls.size(), signedIn ? 1u : 0u);
        if (signedIn) {
            EXPECT_EQ(calls[0].call, "reportScore");
            // The score is the new total, 6 + 1 = 7, so the counter has to be raised before the
            // report is made.
            EXPECT_EQ(calls[0].args, nlohmann::json::array({7, "leaderboard_total_wins"}));
        }
        EXPECT_EQ(rig.LogHas("(Total Wins) Leaderboard update success: True"), signedIn);
    }
}

// Holds the answer until the test gives it.
class LateGamesService final : public engine::GamesService {
public:
    bool IsSignedIn() const override { return true; }
    // Stores the callback and returns without calling it, which leaves the moment of the answer to
    // the test.
    void ReportScore(int64_t, std::string_view, std::function<void(bool)> done) override {
        done_ = std::move(done);
    }
    void ShowLeaderboards() override {}
    void ShowAchievements() override {}
    std::function<void(bool)> done_;
};

TEST(MatchResult, ALeaderboardAnswerAfterTheMatchHasGoneDoesNothing) {
    for (bool destroyFirst : {false, true}) {
        Rig rig;
        auto service = std::make_unique<LateGamesService>();
        // The world takes ownership of the service, so a plain pointer is kept for reaching the
        // stored callback. It is valid only as long as the world holds the service.
        LateGamesService* late = service.get();
        rig.world.SetGamesService(std::move(service));
        rig.ctrl->RegistrarResultado(true);
        ASSERT_TRUE(late->done_);
        if (destroyFirst) {
            rig.world.Destroy(rig.controller);
            // A frame runs after Destroy so that the controller is gone when the answer comes.
            rig.world.Step(partida_test::kFrame);
        }
        late->done_(false);
        // The pass with a living controller shows that the answer normally writes this line;
        // without it, silence in the other pass would prove nothing.
        EXPECT_EQ(rig.LogHas("(Total Wins) Leaderboard update success: False"), !destroyFirst);
    }
}

TEST(MatchResult, RepeatReloadsTheMatchAndExitLoadsTheMenu) {
    for (bool repeat : {true, false}) {
        Rig rig;
        // Empty scenes under the two names let the load succeed without building a real room or
        // menu.
        rig.world.sceneRegistry().Register("room1", [](engine::World&) {});
        rig.world.sceneRegistry().Register("menu", [](engine::World&) {});
        rig.world.hostCalls().Drain();
        repeat ? rig.ctrl->RepetirPartida() : rig.ctrl->VolverAlMenu();
        const auto calls = rig.world.hostCalls().Drain();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].call, "changeState");
        // The host must hear of the change exactly once, with 24 for a repeat and 1 for the menu.
        EXPECT_EQ(calls[0].args, nlohmann::json::array({repeat ? 24 : 1}));
        // The scene is looked at after a frame has run, as the call only has to request the load.
        rig.world.Step(partida_test::kFrame);
        ASSERT_NE(rig.world.activeScene(), nullptr);
        EXPECT_EQ(rig.world.activeScene()->name(), repeat ? "room1" : "menu");
    }
}

}  // namespace
}  // namespace guessing
