#pragma once
// ControlPartida: the match controller of the guessing game. It lives on the object tagged "GameController"
// of the match scene "room1" and drives one match: board set-up, the camera's approach to the table, the
// hand-off of the character choice to the interface, the coin toss (or the previous winner) deciding who
// starts, the seating of the camera, the alternating turns, the questions log, solving, and the bookkeeping
// of the result. In a one-player match it also plays player 2, the computer opponent: one useful question
// per turn, ruling out the characters the true answer excludes, and solving when one candidate is left. It
// gives the video hint to either human.
//
// It works with the match interface (ControlInterfaz, on the object tagged "UIController"), which owns every
// panel and button: the controller calls the interface to open panels, and the interface's buttons call the
// operations below. The split of work between the two:
//   - character choice: the interface's picks write player1CharId / player2CharId; its confirm button calls
//     ConfirmarPersonaje, which takes the pick, lets player 2 or the computer choose, and then either starts
//     the seating (rematch) or opens the coin panel;
//   - coin: the coin panel's two buttons reach ElegirLado("cara" / "cruz");
//   - a human's question is asked by the interface (CheckPreguntaCorrecta, GuardarLog, MostrarRespuesta);
//     closing the tile panel in discard mode ends that turn through TerminarTurnoJugador;
//   - dismissing the computer's answer panel is the interface's (BajarFichasDescartadasCPU, then
//     CambiarTurnoJugador here);
//   - a human's solve: ResolverJugador(name) tells right or wrong and records the starter of a rematch; the
//     interface then shows the result (ShowGameResult), which calls RegistrarResultado for the coins and
//     counters; the computer's solve is CPU_Resuelve;
//   - after the result: RepetirPartida reloads the match, VolverAlMenu loads the menu.
//
// Timing. Every wait is game time: the approach and the seating move are repeating calls every
// GoToTable_Time / GoToTable_Steps seconds that catch up within a frame, the other steps are deferred calls,
// and the computer's turn is a timed routine. All of them belong to this component, so they end with the
// scene.
//
// "PLAYERS" 1 is a match against the computer; any other value is played as a two-player match.
//
// Failed look-ups never stop a match: a missing tagged object is logged and its step skipped (no "mensaje"
// banner: messages are skipped silently); a "BOARD" outside the scene's variants selects variant 0.

#include <string>
#include <string_view>
#include <vector>

#include "guessing/match/ficha_atributos.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class FieldList;
class GameObject;
class Transform;
}  // namespace engine

namespace guessing {

class ControlInterfaz;

class ControlPartida : public engine::Component {
    ENGINE_COMPONENT(ControlPartida)
public:
    // --- The match record, in this order -------------------------------------------------------------
    // Camera depth (z) at which the opening approach ends; supplied by the scene.
    float GoToTable_Stop = 0;
    // Time of one camera move and its number of steps: the camera moves every GoToTable_Time /
    // GoToTable_Steps seconds (0.01 s by default).
    float GoToTable_Time = 2;
    float GoToTable_Steps = 200;
    // Speed of the seating move, world units per second.
    float GoToSpot_Speed = 0.3f;
    // The side player 1 called, "cara" or "cruz"; empty until called (one call per match).
    std::string caraElegida;
    // Depth advance of one approach step, computed at set-up.
    float GoToTable_Step = 0;
    // The coin of the toss (tag "coin"); deactivated until thrown.
    engine::Ref<engine::GameObject> coin;
    // The boards of the match's variant, for player 1 and player 2.
    engine::Ref<engine::GameObject> tableroJugador;
    engine::Ref<engine::GameObject> tableroJugador2;
    // The camera seats of player 1 and player 2 (tags "spot1", "spot2").
    engine::Ref<engine::GameObject> posicionJugador;
    engine::Ref<engine::GameObject> posicionJugador2;
    // The own-character cards ("fichaPropia" of each board).
    engine::Ref<engine::GameObject> fichaJugador;
    engine::Ref<engine::GameObject> fichaJugador2;
    // The match interface.
    engine::Ref<ControlInterfaz> CtrlUI;
    // The secret characters of player 2 (the computer in a one-player match) and of player 1: the records
    // of the chosen tiles, on player 2's and player 1's board.
    engine::Ref<fichaAtributos> personajePlayer2;
    engine::Ref<fichaAtributos> personajePlayer;
    // True from the camera's arrival at the first seat on; the back key is ignored before.
    bool partidaIniciada = false;
    // Questions the computer has asked.
    int preguntasRealizadas = 0;
    // Candidates the computer has not ruled out (records of allCharsCPU whose descartadaPorCPU is false).
    int fichasRestantesCPU = 24;
    // Tiles standing on player 1's and player 2's board (kept by the interface).
    int restantesPlayer1 = 24;
    int restantesPlayer2 = 24;
    // Tile numbers (1 to 24) of the secret characters; 0 until picked.
    int player1CharId = 0;
    int player2CharId = 0;
    // Whose turn it is: 1 player 1, 2 player 2 or the computer. Starts as "WHOSTARTS" (0 before a toss).
    int turnoDe = 0;
    // The turnoDe under which the last question was logged.
    int lastLogSaved = 0;
    // The records of player 1's tiles in tile order (the same records, not copies): the computer's
    // candidate list. A candidate is a record whose descartadaPorCPU is false.
    std::vector<engine::Ref<fichaAtributos>> allCharsCPU;
    // Player 1's and player 2's board of every variant (same length); the index is the variant number.
    std::vector<engine::Ref<engine::GameObject>> allP1Boards;
    std::vector<engine::Ref<engine::GameObject>> allP2Boards;
    // A variant the scene forces; written to "BOARD" at set-up when 0 or more.
    int forceBoardIndex = -1;
    // The questions still open to the computer, in catalogue order; an entry becomes empty once the
    // computer asked it or found it useless.
    std::vector<std::string> tiposPreguntas;
    // The questions log: per question, the prefixed question line, then the translated answer.
    std::vector<std::string> logPreguntas;

    // Identifier of the games service's total-wins leaderboard (configuration).
    std::string leaderboardTotalWins = "leaderboard_total_wins";

    ControlPartida();
    void Fields(engine::FieldList& f) override;
    // The set-up (see the .cpp): forced board, approach step, coin, interface, boards, seats, starter,
    // candidate list, approach, board colours.
    void Awake() override;

    // --- Flow ----------------------------------------------------------------------------------------
    // One step of the approach to the table (repeating call); ends by opening player 1's choice.
    void GoToTable();
    // Player 1 calls a side, "cara" or "cruz": accepted only while caraElegida is empty; then the coin is
    // thrown and the coin panel closes. True when accepted; an empty side is refused.
    bool ElegirLado(std::string lado);
    // Throws the coin: sound, gravity, upward impulse, random spin; reads it 1.5 s later.
    void LanzarMoneda();
    // Reads the coin, decides the starter, runs the first turn change, sets the interface's turn elements
    // for the starter and starts the seating move.
    void FinalizarMoneda();
    // The side a coin whose z rotation is `zGrados` (in [0, 360)) shows: "cruz" strictly between 170 and
    // 190 degrees, "cara" otherwise.
    static std::string_view LadoMoneda(float zGrados);
    // Confirms the pick of the player choosing now: player 1 (player1CharId) while personajePlayer is
    // unset, else player 2 (player2CharId) in a two-player match. After player 1 the computer chooses at
    // once in a one-player match, or player 2's choice opens. Once both are set: a rematch notice and the
    // seating without toss when "WHOSTARTS" is 1 or 2 (the turn elements set for that starter), else the
    // coin panel. A pick outside 1..24 is ignored.
    void ConfirmarPersonaje();
    // The seating move without a toss (rematch).
    void UbicarCamara();
    // One step of the seating move (repeating call).
    void UbicarJugador();
    // Two-player hand-over at the start: flips turnoDe and opens the hand-over panel.
    void ShowPlayerTurn();
    // The game-start message; starts the computer's turn when it moves first.
    void MensajeInicio();
    // Shows `texto` on the message banner (tag "mensaje") with a 1.5 s fade; nothing without a banner.
    void MostrarMensaje(std::string texto);
    // Flips turnoDe (2 after 1, 1 otherwise) and refreshes the interface's turn elements.
    void CambiarTurnoJugador();
    // A human is to move: (turnoDe 1 and one player) or two players.
    bool TurnoDeJugador() const;
    // Appends the log line (ObtenerTextoLogPorTurno(turnoDe) + question text) and the translated answer;
    // `respuesta` comes as "True"/"False" and is lower-cased. lastLogSaved becomes turnoDe.
    void GuardarLog(std::string textoPregunta, std::string respuesta);
    // The answer to question `pregunta` for `ficha`, or when none is given for the secret character of the
    // player who is not to move (player 2's when turnoDe is 1, player 1's otherwise). No character: no.
    bool CheckPreguntaCorrecta(std::string_view pregunta, const fichaAtributos* ficha = nullptr) const;
    // True when `nombre` names the opponent's secret character, ignoring case.
    bool ComprobarAciertoPlayer(std::string_view nombre) const;
    // End of a human's turn after discarding (closing the tile panel in discard mode): with one player the
    // turn changes and the computer's turn starts; with two all panels close and the hand-over panel opens
    // 1.5 s later.
    void TerminarTurnoJugador();
    // A hand-over panel is scheduled and not yet open (the back key must not act meanwhile).
    bool CambioDeJugadorPendiente() const;
    // A human names the opponent's character: true when right. "WHOSTARTS" becomes the player to move when
    // right and the other player when wrong.
    bool ResolverJugador(std::string_view nombre);
    // The bookkeeping of a result, written to the store at once: counters ("GAMES_WON" and its leaderboard
    // report, "GAMES_2P_PLAYED", "GAMES_DONE") and the coins of a one-player match ("COINS" and
    // "HISTORY_COINS" +4 for a win, +2 for a loss). Returns the coins granted (0 with two players), which
    // the interface shows and holds for the double-coins video. A match has one result: a repeated call
    // writes nothing and returns the coins of the first.
    int RegistrarResultado(bool playerHasWon);
    // After the result: reload the match (host state 24) or load "menu" (host state 1).
    void RepetirPartida();
    void VolverAlMenu();

    // --- The computer opponent -------------------------------------------------------------------------
    // The computer's turn: waits 3 to 6 whole seconds, then asks one useful question (log, sound, answer
    // panel) or solves: with one candidate left, no open question, or when its 1500 draws find nothing
    // useful (only characters that no question tells apart are left). Drawing a useless question drops it
    // and draws again. Run it through StartTurnoCPU so that it belongs to this controller.
    engine::Routine IniciarTurnoCPU();
    // Starts IniciarTurnoCPU unless a computer turn is already running.
    void StartTurnoCPU();
    bool TurnoCPUEnCurso() const;
    // The number of open questions (entries not empty after trimming white space).
    int PreguntasRestantesCPU() const;
    // True when the question does not split the current candidates (all or none have it, or it is not a
    // catalogue key).
    bool PreguntaSinFichas(std::string_view pregunta) const;
    // Marks every candidate that the answer `acertada` to `pregunta` excludes and recounts.
    void DescartarFichasCPU(std::string_view pregunta, bool acertada);
    // The computer solves, and this always counts as right: the banner names a candidate drawn at random
    // (player 1's character when one is left), the result panel player 1's actual character, and
    // "WHOSTARTS" becomes 2.
    void CPU_Resuelve();
    // The hint for the player to move, shown in the interface's hint panel.
    void ObtenerPista();

private:
    void SetUp();
    void CompletarEleccion();
    void EmpezarUbicacion(float handOverDelay);
    void MostrarCambioJugador();
    engine::Transform* CameraTransform() const;
    engine::GameObject* LookAt(int seat);
    int Players() const;
    fichaAtributos* FichaDe(const engine::GameObject* tablero, int n) const;
    void MostrarPersonajePropio(const engine::Ref<engine::GameObject>& carta, int n);

    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::GameObject> lookAt1_;
    engine::Ref<engine::GameObject> lookAt2_;
    int board_ = 0;
    engine::RoutineHandle cpuTurn_;
    // The result is recorded once per match; a repeated call returns the same coins and writes nothing.
    bool resultadoRegistrado_ = false;
    int monedasResultado_ = 0;
};

}  // namespace guessing
