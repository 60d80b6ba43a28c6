/*
 * Runs one guessing match, from the camera's approach to the recorded result, against the computer
 * or between two people. Delayed and repeating calls carry the flow: SetUp starts the approach,
 * its end opens the character choice, the choice leads to a coin toss or straight to the seating,
 * and arrival at the seat starts play. turnoDe holds the turn, while the stored kWhoStarts carries
 * the starter into the seating and the next set-up. The computer's turn is a coroutine that asks
 * one question and strikes out tiles. Each use of CtrlUI is guarded, so the flow continues without
 * an interface.
 */
#include "guessing/match/control_partida.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "guessing/match/control_interfaz.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "guessing/match/transicion_mensaje.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/options.h"
#include "platform/camera/camera.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/pref_counter.h"
#include "platform/random/random.h"
#include "platform/render/material_library.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"

namespace guessing {

namespace {

// Timings of the flow, seconds of game time.
constexpr float kFirstApproachDelay = 0.5f;
// Counted from EmpezarUbicacion, like the first two hand-over delays: the camera starts moving at
// 1.0 s, so a hand-over at 1.2 or 1.5 s can fall in the middle of the move.
constexpr float kSeatingDelay = 1.0f;
constexpr float kGameStartDelay = 1.5f;
constexpr float kHandOverAfterToss = 1.5f;
constexpr float kHandOverWithoutToss = 1.2f;
constexpr float kHandOverAfterTurn = 1.5f;
constexpr float kCoinReadingDelay = 1.5f;
constexpr float kMessageFade = 1.5f;
// The camera is on its seat below this distance.
constexpr float kSeatReached = 0.005f;

// The coin: upward impulse, spin range (exclusive top) and angular speed limit range (exclusive top).
constexpr float kCoinImpulse = 2;
constexpr int kSpinMin = -20000;
constexpr int kSpinMax = 20000;
// A draw of 5000 becomes 500 of angular velocity, while the limit drawn for the same throw is 25
// to 49, so most draws ask for more than the limit allows.
constexpr float kSpinScale = 0.1f;
constexpr int kMaxSpinMin = 25;
constexpr int kMaxSpinMax = 50;

// The computer's thinking time: r in [30, 70) tenths of a second, whole seconds kept.
constexpr int kThinkMin = 30;
constexpr int kThinkMax = 70;
constexpr int kMaxDraws = 1500;
// More asked questions than the catalogue holds cannot happen; the limit is kept as a safety stop.
constexpr int kMaxQuestionsAsked = 18;

// The text given to ElegirLado is compared exactly with these two, so any other spelling counts as
// a lost toss.
constexpr std::string_view kCara = "cara";
constexpr std::string_view kCruz = "cruz";

// Invoke keys.
constexpr std::string_view kInvokeGoToTable = "GoToTable";
// This call, like GoToTable, repeats until its own callback cancels it by key; the ones below run
// once.
constexpr std::string_view kInvokeUbicarJugador = "UbicarJugador";
constexpr std::string_view kInvokeShowPlayerTurn = "ShowPlayerTurn";
constexpr std::string_view kInvokeMensajeInicio = "MensajeInicio";
constexpr std::string_view kInvokeFinalizarMoneda = "FinalizarMoneda";
constexpr std::string_view kInvokeCambioJugador = "CambioJugador";

// Anything other than 1 gives 1, so the undecided value 0 turns into player 1.
int Otro(int jugador) {
    return jugador == 1 ? 2 : 1;
}

// allCharsCPU keeps a null entry for a tile without a record, so the null test has to come first.
bool EsCandidata(const engine::Ref<fichaAtributos>& ficha) {
    return ficha && !ficha->descartadaPorCPU;
}

// True for an empty text too, since all_of holds on an empty range; this is how a cleared entry of
// tiposPreguntas counts as used up.
bool SoloBlancos(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Changes ASCII letters alone, so the bytes of accented UTF-8 text pass through intact.
std::string Minusculas(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void SetChildActive(engine::Transform& parent, std::string_view name, bool active) {
    if (engine::Transform* child = parent.Find(name)) child->gameObject().SetActive(active);
}

// Counters and coins are held at the 32-bit limit rather than wrapping negative.
void AddInt(engine::PrefStore& prefs, std::string_view key, int amount) {
    engine::AddSaturating(prefs, key, amount);
}

}  // namespace

// The code below empties a used entry instead of erasing it, so the list keeps its length and a
// drawn index stays valid.
ControlPartida::ControlPartida() : tiposPreguntas(ClavesPreguntas()) {}

// Registers members by name for the reflection layer. SetUp overwrites some of them whatever value
// they come in with, among them turnoDe, allCharsCPU and fichasRestantesCPU. The members ending in
// an underscore are working state and are not registered.
void ControlPartida::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("GoToTable_Stop", GoToTable_Stop);
    f.Add("GoToTable_Time", GoToTable_Time);
    f.Add("GoToTable_Steps", GoToTable_Steps);
    f.Add("GoToSpot_Speed", GoToSpot_Speed);
    f.Add("caraElegida", caraElegida);
    f.Add("GoToTable_Step", GoToTable_Step);
    f.Add("coin", coin);
    f.Add("tableroJugador", tableroJugador);
    f.Add("tableroJugador2", tableroJugador2);
    f.Add("posicionJugador", posicionJugador);
    f.Add("posicionJugador2", posicionJugador2);
    f.Add("fichaJugador", fichaJugador);
    f.Add("fichaJugador2", fichaJugador2);
    f.Add("CtrlUI", CtrlUI);
    f.Add("personajePlayer2", personajePlayer2);
    f.Add("personajePlayer", personajePlayer);
    f.Add("partidaIniciada", partidaIniciada);
    f.Add("preguntasRealizadas", preguntasRealizadas);
    f.Add("fichasRestantesCPU", fichasRestantesCPU);
    f.Add("restantesPlayer1", restantesPlayer1);
    f.Add("restantesPlayer2", restantesPlayer2);
    f.Add("player1CharId", player1CharId);
    f.Add("player2CharId", player2CharId);
    f.Add("turnoDe", turnoDe);
    f.Add("lastLogSaved", lastLogSaved);
    f.Add("allCharsCPU", allCharsCPU);
    f.Add("allP1Boards", allP1Boards);
    f.Add("allP2Boards", allP2Boards);
    f.Add("forceBoardIndex", forceBoardIndex);
    f.Add("tiposPreguntas", tiposPreguntas);
    f.Add("logPreguntas", logPreguntas);
    f.Add("leaderboardTotalWins", leaderboardTotalWins);
}

// --- Set-up ---------------------------------------------------------------------------------------------

void ControlPartida::Awake() {
    SetUp();
}

// Order matters: a forced board must be stored before ReadBoard looks, the boards chosen before
// their cards and tiles are looked up, and the tiles gathered before the candidates are counted.
void ControlPartida::SetUp() {
    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    // A negative index means no forced board. A forced one is written to the store, so it outlasts
    // this match until another is stored.
    if (forceBoardIndex >= 0) prefs.SetInt(claves::kBoard.name, forceBoardIndex);

    // The approach step, from where the camera stands now.
    if (engine::Camera* camera = engine::Camera::main(w)) camera_ = &camera->transform();
    // Keeps the divisions by the step count away from zero and negative values.
    const float steps = GoToTable_Steps > 0 ? GoToTable_Steps : 1;
    if (engine::Transform* cam = CameraTransform()) {
        const float z0 = cam->position().z;
        // With z0 = -10, a stop at 0 and 100 steps, the step is (10 - 0) / 100 = 0.1. GoToTable
        // ends by position and not by count, so the number of moves may differ from
        // GoToTable_Steps.
        GoToTable_Step = (std::abs(z0) - GoToTable_Stop) / steps;
        // A camera authored on the other side of the stop would never arrive; walk it there instead.
        if (GoToTable_Step <= 0 && z0 < GoToTable_Stop) GoToTable_Step = (GoToTable_Stop - z0) / steps;
    } else {
        w.log().Warning("ControlPartida: no main camera; the camera moves are skipped");
    }

    // An object found by tag replaces the reference already held; when none is found, the held one
    // stays in use.
    if (engine::GameObject* found = w.FindWithTag("coin")) coin = found;
    if (coin) {
        coin->SetActive(false);
        if (engine::Transform* cam = CameraTransform()) cam->LookAt(coin->transform().position());
    } else {
        w.log().Warning("ControlPartida: no object tagged \"coin\"");
    }

    // The GameController object is just a condition here: without it the UIController lookup is
    // skipped and CtrlUI keeps its earlier value.
    if (w.FindWithTag("GameController")) {
        engine::GameObject* ui = w.FindWithTag("UIController");
        if (ControlInterfaz* interfaz = ui ? ui->GetComponent<ControlInterfaz>() : nullptr) CtrlUI = interfaz;
    }
    if (!CtrlUI) w.log().Warning("ControlPartida: no match interface (tag \"UIController\")");

    // The variant's boards; every other board of both lists is put away.
    const int variants = static_cast<int>(std::min(allP1Boards.size(), allP2Boards.size()));
    // The count is that of the shorter list, and the index is used on both without a further
    // check, so it has to lie between 0 and variants - 1.
    board_ = claves::ReadBoard(prefs, variants);
    if (variants > 0) {
        tableroJugador = allP1Boards[static_cast<size_t>(board_)];
        tableroJugador2 = allP2Boards[static_cast<size_t>(board_)];
    } else {
        w.log().Error("ControlPartida: the scene lists no boards");
    }
    for (auto* list : {&allP1Boards, &allP2Boards})
        for (size_t i = 0; i < list->size(); ++i)
            if (engine::GameObject* board = (*list)[i].get()) board->SetActive(static_cast<int>(i) == board_);
    if (engine::GameObject* seat = w.FindWithTag("spot1")) posicionJugador = seat;
    if (engine::GameObject* seat = w.FindWithTag("spot2")) posicionJugador2 = seat;
    // Gives null for a missing board or one without the card; MostrarPersonajePropio then does
    // nothing.
    auto card = [](const engine::Ref<engine::GameObject>& board) -> engine::GameObject* {
        engine::Transform* t = board ? board->transform().Find("fichaPropia") : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    fichaJugador = card(tableroJugador);
    fichaJugador2 = card(tableroJugador2);
    lookAt1_ = w.Find("lookAt1");
    lookAt2_ = w.Find("lookAt2");

    // 0 is the toss; anything but 1 or 2 in a damaged store is taken as 0 too.
    const int whoStarts = prefs.GetInt(claves::kWhoStarts.name);
    turnoDe = whoStarts == 1 || whoStarts == 2 ? whoStarts : 0;

    // The computer's candidates: player 1's tile records themselves, so that marks and identities agree.
    allCharsCPU.clear();
    if (engine::Transform* fichas = tableroJugador ? tableroJugador->transform().Find("fichas") : nullptr) {
        const int n = std::min(static_cast<int>(fichas->childCount()), kFichasPorTablero);
        for (int i = 1; i <= n; ++i) {
            // A tile without a record still takes a place in the list, so tile i sits at index i -
            // 1.
            fichaAtributos* ficha = FichaDe(tableroJugador.get(), i);
            if (ficha) ficha->descartadaPorCPU = ficha->descartadaPorPlayer = false;
            allCharsCPU.emplace_back(ficha);
        }
    }
    fichasRestantesCPU = static_cast<int>(std::count_if(allCharsCPU.begin(), allCharsCPU.end(), EsCandidata));

    // The time is spread over the steps: 2 seconds and 100 steps give a call every 0.02 s. A zero
    // or negative result falls back to 0.01 s.
    const float interval = GoToTable_Time / steps > 0 ? GoToTable_Time / steps : 0.01f;
    InvokeRepeating(std::string(kInvokeGoToTable), kFirstApproachDelay, interval, [this] { GoToTable(); });

    options::ApplyBoardColors(w);
}

// --- Approach and character choice ----------------------------------------------------------------------

void ControlPartida::GoToTable() {
    // The position is tested before moving, so the last move may pass GoToTable_Stop by less than
    // one step. Without a camera the choice opens on the first call, so the match is not held up.
    engine::Transform* cam = CameraTransform();
    if (!cam || cam->position().z >= GoToTable_Stop) {
        CancelInvoke(kInvokeGoToTable);
        if (CtrlUI) CtrlUI->IniciarSeleccionFichas(1);
        return;
    }
    engine::Vec3 p = cam->position();
    p.z += GoToTable_Step;
    cam->SetPosition(p);
    // The aim is renewed after each move, because a shift in z alone changes the direction to the
    // coin.
    if (coin) cam->LookAt(coin->transform().position());
}

// Serves both choices, told apart by which character is already set: the first successful call
// fixes player 1's, and with two players the next one fixes player 2's. A number without a tile
// returns before anything is set, so the confirmation can be repeated.
void ControlPartida::ConfirmarPersonaje() {
    engine::World& w = world();
    if (!personajePlayer) {
        fichaAtributos* ficha = FichaDe(tableroJugador.get(), player1CharId);
        if (!ficha) {
            w.log().Warningf("ControlPartida: no tile {} to confirm for player 1", player1CharId);
            return;
        }
        personajePlayer = ficha;
        MostrarPersonajePropio(fichaJugador, player1CharId);
        if (Players() != 1) {
            if (CtrlUI) CtrlUI->IniciarSeleccionFichas(2);
            return;
        }
        // The computer picks at once; it tries to avoid player 1's number, three more draws at most.
        engine::Random& random = w.random();
        // The upper bound of Range is exclusive, hence the + 1 that lets the last tile be drawn.
        // After the retries an equal number is accepted, so both sides may hold the same
        // character.
        int n = random.Range(1, kFichasPorTablero + 1);
        for (int retry = 0; retry < 3 && n == player1CharId; ++retry)
            n = random.Range(1, kFichasPorTablero + 1);
        player2CharId = n;
        personajePlayer2 = FichaDe(tableroJugador2.get(), n);
        if (!personajePlayer2) w.log().Errorf("ControlPartida: player 2's board has no tile {}", n);
        MostrarPersonajePropio(fichaJugador2, n);
        CompletarEleccion();
        return;
    }
    if (personajePlayer2 || Players() == 1) return;
    fichaAtributos* ficha = FichaDe(tableroJugador2.get(), player2CharId);
    if (!ficha) {
        w.log().Warningf("ControlPartida: no tile {} to confirm for player 2", player2CharId);
        return;
    }
    personajePlayer2 = ficha;
    MostrarPersonajePropio(fichaJugador2, player2CharId);
    CompletarEleccion();
}

// A stored starter of 1 or 2 skips the toss; SetUp has already put the same value in turnoDe under
// the same test. Any other value leads to the coin panel.
void ControlPartida::CompletarEleccion() {
    const engine::PrefStore& prefs = world().prefs();
    const int whoStarts = prefs.GetInt(claves::kWhoStarts.name);
    if (whoStarts == 1 || whoStarts == 2) {
        std::string aviso = Players() == 1 ? (whoStarts == 1 ? Diccionario::Replay1P_Player(prefs)
                                                             : Diccionario::Replay1P_CPU(prefs))
                                           : Diccionario::Format(Diccionario::Replay2P(prefs), whoStarts);
        MostrarMensaje(std::move(aviso));
        if (CtrlUI) {
            CtrlUI->HideAllPanels();
            // No turn change precedes the first turn of a rematch: the turn elements follow the starter.
            CtrlUI->ActualizarElementosTurno();
        }
        UbicarCamara();
        return;
    }
    if (CtrlUI) CtrlUI->ChangeVisibilityPanelCoin();
}

// The material folder depends on board_, so SetUp must have chosen the board first. Without a
// renderer or a material the card keeps its look.
void ControlPartida::MostrarPersonajePropio(const engine::Ref<engine::GameObject>& carta, int n) {
    engine::Renderer* renderer = carta ? carta->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    engine::MaterialRef material =
        engine::MaterialLibrary::Of(world()).Load(CharacterMaterialPath(CFolder(board_), n));
    if (material) renderer->SetSharedMaterial(std::move(material));
}

// --- Coin -----------------------------------------------------------------------------------------------

bool ControlPartida::ElegirLado(std::string lado) {
    // The stored side doubles as the guard against a second throw: the first text that is not
    // empty is taken, and later calls return false and change nothing.
    if (!caraElegida.empty() || lado.empty()) return false;
    caraElegida = std::move(lado);
    LanzarMoneda();
    if (CtrlUI) CtrlUI->ChangeVisibilityPanelCoin();
    return true;
}

void ControlPartida::LanzarMoneda() {
    engine::World& w = world();
    if (CtrlUI) options::PlayClip(w, CtrlUI->SoundCoin);
    if (coin) {
        // SetUp left the coin inactive, so it is activated before its body is pushed.
        coin->SetActive(true);
        if (auto* body = coin->GetComponent<engine::Rigidbody>()) {
            engine::Random& random = w.random();
            const int a = random.Range(kSpinMin, kSpinMax);
            const int b = random.Range(kSpinMin, kSpinMax);
            body->useGravity = true;
            body->AddForce(engine::Vec3::Up() * kCoinImpulse, engine::ForceMode::Impulse);
            body->AddTorque(engine::Vec3{0, 0, -1} * (kSpinScale * static_cast<float>(a)),
                            engine::ForceMode::VelocityChange);
            body->AddTorque(engine::Vec3{-1, 0, 0} * (kSpinScale * static_cast<float>(b)),
                            engine::ForceMode::VelocityChange);
            body->maxAngularVelocity = static_cast<float>(random.Range(kMaxSpinMin, kMaxSpinMax));
        } else {
            w.log().Warning("ControlPartida: the coin has no rigid body");
        }
    }
    // Scheduled outside the coin test, so a scene without a coin or a body still gets a result and
    // the match goes on.
    Invoke(std::string(kInvokeFinalizarMoneda), kCoinReadingDelay, [this] { FinalizarMoneda(); });
}

// cruz is the open band around 180 degrees: 180 gives cruz, while 170, 190, 90 and 0 give cara.
std::string_view ControlPartida::LadoMoneda(float zGrados) {
    return zGrados > 170 && zGrados < 190 ? kCruz : kCara;
}

// Fixes the starter in two places: kWhoStarts for the seating and the next match, turnoDe for the
// turns. For a starter of 2, turnoDe goes from 0 to 1 in the change below and then to 2.
void ControlPartida::FinalizarMoneda() {
    engine::PrefStore& prefs = world().prefs();
    // Without a coin the reading is a flat coin at 0 degrees.
    const float z = coin ? coin->transform().eulerAngles().z : 0;
    const int starter = LadoMoneda(z) == caraElegida ? 1 : 2;
    // Stored before the seating begins, because UbicarJugador picks the seat from this value.
    prefs.SetInt(claves::kWhoStarts.name, starter);
    MostrarMensaje(starter == 1 ? Diccionario::CoinWin(prefs) : Diccionario::CoinLose(prefs));
    // The interface counts this first change as the toss; the starter is set only after it.
    CambiarTurnoJugador();
    turnoDe = starter;
    // That change refreshed the turn elements for player 1; they must follow the real starter.
    if (CtrlUI) CtrlUI->ActualizarElementosTurno();
    EmpezarUbicacion(kHandOverAfterToss);
}

// --- Seating and the start of play ----------------------------------------------------------------------

void ControlPartida::UbicarCamara() {
    EmpezarUbicacion(kHandOverWithoutToss);
}

// The move repeats at the approach's interval until UbicarJugador cancels it. With two players the
// hand-over runs once on its own clock and does not wait for the camera.
void ControlPartida::EmpezarUbicacion(float handOverDelay) {
    const float steps = GoToTable_Steps > 0 ? GoToTable_Steps : 1;
    const float interval = GoToTable_Time / steps > 0 ? GoToTable_Time / steps : 0.01f;
    InvokeRepeating(std::string(kInvokeUbicarJugador), kSeatingDelay, interval, [this] { UbicarJugador(); });
    if (Players() != 1)
        Invoke(std::string(kInvokeShowPlayerTurn), handOverDelay, [this] { ShowPlayerTurn(); });
}

void ControlPartida::UbicarJugador() {
    // The seat follows the stored starter and not turnoDe, since ShowPlayerTurn may flip turnoDe
    // while the camera is still moving. With one player it is seat 1 even when the computer
    // starts.
    const bool seat1 = world().prefs().GetInt(claves::kWhoStarts.name) == 1 || Players() == 1;
    engine::GameObject* seat = seat1 ? posicionJugador.get() : posicionJugador2.get();
    engine::Transform* cam = CameraTransform();
    // Stays true without a camera or a seat, so the match starts at once rather than waiting for a
    // move that cannot happen.
    bool arrived = true;
    if (cam && seat) {
        const engine::Vec3 target = seat->transform().position();
        // MoveTowards does not pass its target, so with a positive speed the distance shrinks to
        // zero and the arrival test is met.
        cam->SetPosition(
            engine::Vec3::MoveTowards(cam->position(), target, GoToSpot_Speed * world().time().deltaTime));
        if (engine::GameObject* look = LookAt(seat1 ? 1 : 2)) cam->LookAt(look->transform().position());
        arrived = engine::Vec3::Distance(cam->position(), target) < kSeatReached;
    } else {
        world().log().Warning("ControlPartida: no camera or seat for the seating move");
    }
    if (!arrived) return;
    // Without this the repeating call would go on and schedule the start message again on each
    // repeat.
    CancelInvoke(kInvokeUbicarJugador);
    partidaIniciada = true;
    if (Players() == 1 && CtrlUI) CtrlUI->ChangeVisibilityPanelJuego();
    Invoke(std::string(kInvokeMensajeInicio), kGameStartDelay, [this] { MensajeInicio(); });
}

// turnoDe already holds the starter, and this flips it away: starter 1 becomes 2, and one later
// CambiarTurnoJugador brings it back to 1. Without the flip, such a change would land on the other
// player.
void ControlPartida::ShowPlayerTurn() {
    turnoDe = Otro(turnoDe);
    if (CtrlUI) CtrlUI->ChangeVisibilityPanelChangePlayer();
}

// The computer's first turn has to be started here when it begins the match, since no
// TerminarTurnoJugador has come before it.
void ControlPartida::MensajeInicio() {
    MostrarMensaje(Diccionario::GameStart(world().prefs()));
    if (turnoDe == 2 && Players() == 1) StartTurnoCPU();
}

// Without an object tagged "mensaje" that has the component, the text is dropped and nothing is
// logged.
void ControlPartida::MostrarMensaje(std::string texto) {
    engine::GameObject* banner = world().FindWithTag("mensaje");
    if (auto* mensaje = banner ? banner->GetComponent<transicionMensaje>() : nullptr)
        mensaje->MostrarMensaje(std::move(texto), kMessageFade);
}

// --- Turns ----------------------------------------------------------------------------------------------

void ControlPartida::CambiarTurnoJugador() {
    turnoDe = Otro(turnoDe);
    if (CtrlUI) CtrlUI->SwitchElementosTurnoJugador();
}

// True when a person is to act: with two players whatever turnoDe holds, with one player just
// while it is 1, so not while it is still 0 before the toss.
bool ControlPartida::TurnoDeJugador() const {
    return (turnoDe == 1 && Players() == 1) || Players() != 1;
}

// Adds the question and then its answer, which keeps the log in pairs. It has to run before the
// turn changes, since turnoDe selects the prefix and is kept in lastLogSaved.
void ControlPartida::GuardarLog(std::string textoPregunta, std::string respuesta) {
    const engine::PrefStore& prefs = world().prefs();
    logPreguntas.push_back(Diccionario::ObtenerTextoLogPorTurno(prefs, turnoDe) + textoPregunta);
    logPreguntas.push_back(Diccionario::ObtenerTrueFalseTraducido(prefs, Minusculas(std::move(respuesta))));
    lastLogSaved = turnoDe;
}

// With no tile given, the question is put to the opponent's character: turn 1 asks about player
// 2's, any other turn about player 1's. A missing character gives false, the same as a real no.
bool ControlPartida::CheckPreguntaCorrecta(std::string_view pregunta, const fichaAtributos* ficha) const {
    if (!ficha) ficha = turnoDe == 1 ? personajePlayer2.get() : personajePlayer.get();
    return ficha && RespondePregunta(pregunta, *ficha);
}

// The opponent is chosen by turn as in CheckPreguntaCorrecta, and the result is false while that
// character is not set.
bool ControlPartida::ComprobarAciertoPlayer(std::string_view nombre) const {
    const fichaAtributos* rival = turnoDe == 1 ? personajePlayer2.get() : personajePlayer.get();
    return rival && NombreCoincide(nombre, rival->nombre);
}

// With one player the turn passes at once and the computer starts if it is now 2. With two,
// turnoDe is left unchanged here and the hand-over panel follows after kHandOverAfterTurn.
void ControlPartida::TerminarTurnoJugador() {
    if (Players() == 1) {
        CambiarTurnoJugador();
        if (turnoDe == 2) StartTurnoCPU();
        return;
    }
    if (CtrlUI) CtrlUI->HideAllPanels();
    Invoke(std::string(kInvokeCambioJugador), kHandOverAfterTurn, [this] { MostrarCambioJugador(); });
}

void ControlPartida::MostrarCambioJugador() {
    if (CtrlUI) CtrlUI->ChangeVisibilityPanelChangePlayer();
}

// Covers both delayed hand-overs, the one around the seating and the one after a turn, from their
// scheduling until they fire.
bool ControlPartida::CambioDeJugadorPendiente() const {
    return IsInvoking(kInvokeShowPlayerTurn) || IsInvoking(kInvokeCambioJugador);
}

// --- End of a match -------------------------------------------------------------------------------------

bool ControlPartida::ResolverJugador(std::string_view nombre) {
    // Must run while turnoDe still names the player who guessed. The winner is stored as the next
    // starter: player 1 guessing right stores 1, guessing wrong stores 2.
    const bool acierto = ComprobarAciertoPlayer(nombre);
    world().prefs().SetInt(claves::kWhoStarts.name, acierto ? turnoDe : Otro(turnoDe));
    return acierto;
}

// Pays 4 coins for a win against the computer, 2 for a loss and none with two players, where
// playerHasWon is not looked at. A repeated call returns the first amount, even if playerHasWon
// differs.
int ControlPartida::RegistrarResultado(bool playerHasWon) {
    // One result per match: a second showing must not pay or count again.
    if (resultadoRegistrado_) return monedasResultado_;
    resultadoRegistrado_ = true;

    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    const bool unJugador = Players() == 1;
    int monedas = 0;
    if (!unJugador) {
        AddInt(prefs, claves::kGames2PPlayed.name, 1);
    } else if (playerHasWon) {
        // Counted before the report below, which reads the total back from the store and so
        // includes this win.
        AddInt(prefs, claves::kGamesWon.name, 1);
        monedas = 4;
        engine::GamesService& service = w.gamesService();
        if (service.IsSignedIn()) {
            // The answer may come after the scene has gone: bound to this controller, it then does nothing.
            engine::OwnedCallback<bool> done(
                [this](bool ok) {
                    world().log().Info(std::string("(Total Wins) Leaderboard update success: ") +
                                       (ok ? "True" : "False"));
                },
                this);
            service.ReportScore(prefs.GetInt(claves::kGamesWon.name), leaderboardTotalWins,
                                [done](bool ok) { done(ok); });
        }
    } else {
        monedas = 2;
    }
    if (monedas > 0) {
        AddInt(prefs, claves::kCoins.name, monedas);
        AddInt(prefs, claves::kHistoryCoins.name, monedas);
    }
    // Counts matches of both kinds, whereas kGames2PPlayed and kGamesWon cover one kind each.
    AddInt(prefs, claves::kGamesDone.name, 1);
    monedasResultado_ = monedas;
    return monedas;
}

// The stored starter is left alone, so a match set up after the load begins without a toss if the
// value is still 1 or 2.
void ControlPartida::RepetirPartida() {
    world().host().Call("changeState", {24});
    world().LoadScene("room1");
}

void ControlPartida::VolverAlMenu() {
    world().LoadScene("menu");
    world().host().Call("changeState", {1});
}

// --- The computer opponent ------------------------------------------------------------------------------

void ControlPartida::StartTurnoCPU() {
    // A second routine during a running turn would spend another question, so the call is ignored.
    if (TurnoCPUEnCurso()) return;
    cpuTurn_ = StartRoutine(IniciarTurnoCPU());
}

bool ControlPartida::TurnoCPUEnCurso() const {
    return IsRoutineRunning(cpuTurn_);
}

// One computer turn: wait, then either name a character or ask one question and strike out tiles.
// The routine itself does not change turnoDe.
engine::Routine ControlPartida::IniciarTurnoCPU() {
    engine::World& w = world();
    const int r = w.random().Range(kThinkMin, kThinkMax);
    // Integer division drops the tenths: r = 47 waits 4 s, and the whole range gives 3 to 6 s.
    co_await engine::Wait::Seconds(static_cast<float>(r / 10));

    const int abiertas = PreguntasRestantesCPU();
    // The computer names a character when one candidate is left, when no question remains, or past
    // the question limit.
    if (fichasRestantesCPU == 1 || abiertas <= 0 || preguntasRealizadas > kMaxQuestionsAsked) {
        CPU_Resuelve();
        co_return;
    }
    w.log().Info("Preguntas restantes " + std::to_string(abiertas));

    // Drawing a useless question empties its entry, so a draw that misses costs no turn.
    const int entradas = static_cast<int>(tiposPreguntas.size());
    int a = -1;
    for (int draw = 0; draw < kMaxDraws && entradas > 0; ++draw) {
        // Entries are drawn with replacement, so blank ones can come up repeatedly and kMaxDraws
        // bounds the loop. With 20 entries and a single useful one, a draw misses with chance
        // 0.95, and 1500 misses in a row are practically impossible.
        const int i = w.random().Range(0, entradas);
        std::string& entrada = tiposPreguntas[static_cast<size_t>(i)];
        // Candidates can be struck out during a match but not restored, so a question that does
        // not split them now will not split them later. Clearing comes first so that the blank
        // test rejects the entry.
        if (PreguntaSinFichas(entrada)) entrada.clear();
        if (!SoloBlancos(entrada)) {
            a = i;
            break;
        }
    }
    // Only characters that no question tells apart leave nothing to ask: the computer then names one.
    if (a < 0) {
        CPU_Resuelve();
        co_return;
    }

    // Takes the text and empties the entry in one step, so the question cannot be drawn again.
    const std::string pregunta = std::exchange(tiposPreguntas[static_cast<size_t>(a)], std::string());
    ++preguntasRealizadas;
    // Asked about player 1's character explicitly: every answer the computer gets is the truth about it.
    const bool acertada = CheckPreguntaCorrecta(pregunta, personajePlayer.get());
    DescartarFichasCPU(pregunta, acertada);
    const engine::PrefStore& prefs = w.prefs();
    // Used twice below: GuardarLog gets a copy, and the move into MostrarRespuesta has to stay the
    // last use.
    std::string texto = Diccionario::ObtenerTextoPregunta(prefs, pregunta);
    GuardarLog(texto, acertada ? "True" : "False");
    if (CtrlUI) {
        options::PlayClip(w, acertada ? CtrlUI->SoundCorrect : CtrlUI->SoundIncorrect);
        CtrlUI->MostrarRespuesta(std::move(texto),
                                 Diccionario::ObtenerTrueFalseTraducido(prefs, acertada ? "true" : "false"));
    }
}

int ControlPartida::PreguntasRestantesCPU() const {
    return static_cast<int>(std::count_if(tiposPreguntas.begin(), tiposPreguntas.end(),
                                          [](const std::string& p) { return !SoloBlancos(p); }));
}

// True when the answer would remove nobody. A useful question needs one candidate that answers yes
// and another that answers no: with 5 candidates, 2 yes answers make it useful, while 0 or 5 make
// it useless.
bool ControlPartida::PreguntaSinFichas(std::string_view pregunta) const {
    if (!IndicePregunta(pregunta)) return true;
    for (const auto& ficha : allCharsCPU) {
        if (!EsCandidata(ficha) || !RespondePregunta(pregunta, *ficha)) continue;
        const bool alguienSin = std::any_of(allCharsCPU.begin(), allCharsCPU.end(), [&](const auto& otra) {
            return EsCandidata(otra) && !RespondePregunta(pregunta, *otra);
        });
        if (alguienSin) return false;
    }
    return true;
}

// Strikes out the tiles whose answer differs from the one given. With 8 candidates of which 3
// answer yes, a yes leaves 3 and a no leaves 5. Player 1's character is one of these records, so
// it agrees with its own answer and stays.
void ControlPartida::DescartarFichasCPU(std::string_view pregunta, bool acertada) {
    // A key outside the catalogue tells nothing, whatever answer comes with it.
    if (IndicePregunta(pregunta)) {
        for (const auto& ficha : allCharsCPU) {
            if (!ficha) continue;
            if (RespondePregunta(pregunta, *ficha) != acertada) ficha->descartadaPorCPU = true;
        }
    }
    // Recounted rather than decreased, because the loop may mark a tile that was already struck
    // out.
    fichasRestantesCPU = static_cast<int>(std::count_if(allCharsCPU.begin(), allCharsCPU.end(), EsCandidata));
}

void ControlPartida::CPU_Resuelve() {
    engine::World& w = world();
    std::vector<const fichaAtributos*> candidatas;
    for (const auto& ficha : allCharsCPU)
        if (EsCandidata(ficha)) candidatas.push_back(ficha.get());
    // Player 1's character is always a candidate; should none be left, it is the one named.
    auto sorteo = [&]() -> std::string {
        if (candidatas.empty()) return personajePlayer ? personajePlayer->nombre : std::string();
        return candidatas[static_cast<size_t>(w.random().Range(0, static_cast<int>(candidatas.size())))]
            ->nombre;
    };
    MostrarMensaje("Your character is " + sorteo() + "!");
    w.log().Info("El personaje es " + sorteo());
    // The next set-up finds 2 as the starter, so a rematch opens with the computer and without a
    // toss.
    w.prefs().SetInt(claves::kWhoStarts.name, 2);
    if (CtrlUI) CtrlUI->ShowCPUResult();
}

// --- The hint -------------------------------------------------------------------------------------------

void ControlPartida::ObtenerPista() {
    engine::World& w = world();
    const engine::PrefStore& prefs = w.prefs();
    // The hint works on the board of the player in turn and describes the other player's
    // character; any turn but 2 counts as player 1.
    engine::GameObject* tablero = turnoDe == 2 ? tableroJugador2.get() : tableroJugador.get();
    const fichaAtributos* rival = turnoDe == 2 ? personajePlayer.get() : personajePlayer2.get();
    if (!tablero || !rival) {
        w.log().Warning("ControlPartida: no board or opponent character for a hint");
        return;
    }

    // The values that the tiles still standing show, one set per attribute.
    std::set<std::string> pelo, longitud, ojos, piel;
    std::set<bool> gafas, pendientes, barba, bigote, sombrero, accesorio;
    engine::Transform* fichas = tablero->transform().Find("fichas");
    const int n = fichas ? static_cast<int>(fichas->childCount()) : 0;
    for (int i = 1; i <= n; ++i) {
        const fichaAtributos* f = FichaDe(tablero, i);
        // Player 1's tile records carry two separate marks. The hint goes by the player's own, so
        // the computer's progress does not shape it.
        if (!f || f->descartadaPorPlayer) continue;
        pelo.insert(f->peloColor);
        longitud.insert(f->peloLongitud);
        ojos.insert(f->colorOjos);
        piel.insert(f->colorPiel);
        gafas.insert(f->tieneGafas);
        pendientes.insert(f->tienePendientes);
        barba.insert(f->tieneBarba);
        bigote.insert(f->tieneBigote);
        sombrero.insert(f->tieneSombrero);
        accesorio.insert(f->tieneAccesorioPelo);
    }

    // Describes a yes/no attribute. values is taken from the size of its set, so the array has to
    // be built after the loop above has filled the sets.
    struct Bandera {
        std::string_view kind, picture;
        std::string (*title)(const engine::PrefStore&);
        bool value;
        size_t values;
    };
    const std::array<Bandera, 6> banderas{{
        {"gafas", "gafas", &Diccionario::Glasses, rival->tieneGafas, gafas.size()},
        {"pendientes", "pendientes", &Diccionario::Earrings, rival->tienePendientes, pendientes.size()},
        {"barba", "barba", &Diccionario::Beard, rival->tieneBarba, barba.size()},
        {"bigote", "bigote", &Diccionario::Moustache, rival->tieneBigote, bigote.size()},
        {"hat", "sombrero", &Diccionario::Hat, rival->tieneSombrero, sombrero.size()},
        {"accesorios", "accesoriopelo", &Diccionario::AccHair, rival->tieneAccesorioPelo, accesorio.size()},
    }};

    std::vector<std::string_view> kinds;
    // An attribute qualifies when the standing tiles show at least two values, so that the hint
    // can rule some out: if they all share one hair colour, pelo is left out.
    if (pelo.size() >= 2) kinds.push_back("pelo");
    if (longitud.size() >= 2) kinds.push_back("peloLongitud");
    if (ojos.size() >= 2) kinds.push_back("ojos");
    if (piel.size() >= 2) kinds.push_back("skin");
    for (const Bandera& b : banderas)
        if (b.values >= 2) kinds.push_back(b.kind);
    if (kinds.empty()) return;
    // Each qualifying attribute has the same chance, however many tiles it would rule out.
    const std::string_view kind =
        kinds[static_cast<size_t>(w.random().Range(0, static_cast<int>(kinds.size())))];

    engine::Transform* ventana =
        CtrlUI && CtrlUI->panelRewarded ? CtrlUI->panelRewarded->transform().Find("ventana") : nullptr;
    if (!ventana) {
        w.log().Warning("ControlPartida: no hint panel \"panelRewarded/ventana\"");
        return;
    }
    std::string titulo;
    if (kind == "pelo") {
        // The child's name is built from the attribute value, so the panel needs a child spelled
        // as in the tile record; a missing one is passed over.
        SetChildActive(*ventana, "pelo" + rival->peloColor, true);
        titulo = Diccionario::PistaResolver(prefs, rival->peloColor);
    } else if (kind == "peloLongitud") {
        SetChildActive(*ventana, "pelostyle" + rival->peloLongitud, true);
        titulo = Diccionario::PistaResolver(prefs, rival->peloLongitud);
    } else if (kind == "ojos") {
        SetChildActive(*ventana, "ojos" + rival->colorOjos, true);
        titulo = Diccionario::PistaResolver(prefs, rival->colorOjos);
    } else if (kind == "skin") {
        SetChildActive(*ventana, "skin" + rival->colorPiel, true);
        // This title does not depend on the value, so the picture alone shows which skin is meant.
        titulo = Diccionario::Skin(prefs);
    } else {
        for (const Bandera& b : banderas) {
            if (b.kind != kind) continue;
            // The picture tells which attribute is meant, and si or no whether the character has
            // it: with glasses, si is shown and no is hidden.
            SetChildActive(*ventana, "si", b.value);
            SetChildActive(*ventana, "no", !b.value);
            SetChildActive(*ventana, b.picture, true);
            titulo = b.title(prefs);
        }
    }
    if (engine::Transform* t = ventana->Find("pistaTitle"))
        if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->SetText(std::move(titulo));
    // Done last, so the early returns above leave the panel as it was.
    for (std::string_view hide : {"confirm", "cancel", "video"}) SetChildActive(*ventana, hide, false);
    for (std::string_view show : {"closeRewarded", "pistaTitle"}) SetChildActive(*ventana, show, true);
}

// --- Helpers --------------------------------------------------------------------------------------------

engine::Transform* ControlPartida::CameraTransform() const {
    return camera_.get();
}

engine::GameObject* ControlPartida::LookAt(int seat) {
    // Taken by reference, so a late find is kept in the member and not searched for again.
    engine::Ref<engine::GameObject>& ref = seat == 1 ? lookAt1_ : lookAt2_;
    // Looked up again when it was not active at set-up.
    if (!ref) ref = world().Find(seat == 1 ? "lookAt1" : "lookAt2");
    return ref.get();
}

int ControlPartida::Players() const {
    // Read from the store on each call. Callers test for 1 and treat any other value as two
    // players.
    return world().prefs().GetInt(claves::kPlayers.name);
}

fichaAtributos* ControlPartida::FichaDe(const engine::GameObject* tablero, int n) const {
    // Tiles are numbered from 1. A number outside the range gives null, as does a tile without the
    // component, and ConfirmarPersonaje relies on that to refuse a choice.
    if (!tablero || n < 1 || n > kFichasPorTablero) return nullptr;
    engine::Transform* tile = tablero->transform().Find("fichas/" + TileName(n));
    return tile ? tile->gameObject().GetComponent<fichaAtributos>() : nullptr;
}

}  // namespace guessing
