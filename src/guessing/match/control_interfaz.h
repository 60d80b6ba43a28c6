#pragma once
// ControlInterfaz: the two-dimensional layer of a match. It owns every panel of the match scene and is the
// target of all its buttons: choosing the secret characters, calling the coin, picking and confirming
// questions, reading answers, lowering tiles in the tile panel, reading the questions log, solving, the
// result screen, the video hint and the double-coins video, the options and the exit. The match controller
// (ControlPartida) and the computer opponent call into it for the panels they open; its buttons call back
// into them. Every screen change is reported to the host with a state code ("changeState", see below).
//
// Wiring. Every panel and label below is a scene reference named after its field; the code also relies on
// the named children listed next to each panel. Buttons are wired by the scene with persistent listeners
// to the public operations; the choice and tile panel entries pass their number ("1".."24"), the question
// buttons their question key ("hairLong" ...), the coin buttons "cara" / "cruz", the hint panel's "video"
// button reward type 0 and the result's double button type 1.
//
// Who does what in a match. The interface turns its buttons into the controller's operations: a confirmed
// character (ConfirmarPersonaje), the coin call (ElegirLado), the end of a discard turn
// (TerminarTurnoJugador), a solve (ResolverJugador) and the result's bookkeeping (RegistrarResultado). It
// asks a human's question itself (answer, log, sounds, answer panel) and, when the computer's answer is
// dismissed, lowers the computer's ruled-out tiles and changes the turn. The controller runs the camera
// moves, the coin, the turn changes, the computer's turns and the hint.
//
// Tile panel and board. Opening the tile panel copies the board of the player to move into it; closing it
// copies it back. A tile's discard mark follows its tile: it is set (cleared) only when the tile accepts the
// lowering (raising), so a tile still moving keeps both unchanged and the panel shows the tile as it is the
// next time it opens. Entries whose "name" differs from their tile's nombre are neither shown as lowered
// nor copied back.
//
// Camera. The touch camera is locked while a full-screen panel is open (coin, categories, tile panel,
// log) and freed whenever the game panel comes back, also when closing the tile panel or the log shows it.
//
// Back key, each frame: ignored before the seat is reached (partidaIniciada), while the answer panel, the
// result panel or the computer's result panel shows, and in a two-player match while the hand-over panel
// shows or is scheduled (ControlPartida::CambioDeJugadorPendiente): in those states the key would hide a
// panel the match needs in order to go on (the turn would not change, or the result would never be shown).
//
// Rewarded videos. A video request answers once: the completion reported by the host is taken only for the
// latest request, once, and only while this interface exists (the callback is bound to it), so a repeated
// report or one that arrives after the scene has gone pays nothing. The double-coins video pays the result
// coins once more and then holds none, and its offer ("panelDouble") hides when its button is used.
//
// The host's reward receiver. The engine's Host has a single reward receiver. The shell's bridge (Constant
// with its RewardNode) is out of a game's reach, so this interface sets the receiver itself, right before
// every request: while room1 is loaded it is the receiver's single owner and the only one asking for
// videos. The receiver it sets is bound to this interface: once the interface is destroyed (the menu was
// loaded, or the rematch reloaded the scene) a report through it does nothing, and the next interface takes
// the receiver over with its own first request. Taking it before every request, not once at start, also
// wins it back from whoever took it meanwhile (the shell's RewardNode does the same before its requests).
//
// Host state codes: 1 menu, 3 result, 6 hint panel, 7 coin panel closed / log, 8 tile panel / answer,
// 9 options, 10 categories / help, 11 solve, 12 question picked, 13 eyes, 14 hair, 15 accessories,
// 16 other, 17 character confirmed, 20 character picked for solving, 21 hand-over shown, 22 hand-over
// dismissed, 23 exit panel, 24 rematch.

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class FieldList;
class GameObject;
class Text;
}  // namespace engine

namespace guessing {

class ControlPartida;
class TouchCamera;
class fichaAtributos;

class ControlInterfaz : public engine::Component {
    ENGINE_COMPONENT(ControlInterfaz)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    // --- Panels (each shown or hidden as a whole) -----------------------------------------------------
    ObjectRef panelCoin;       // coin call; its buttons pass "cara" / "cruz"
    ObjectRef panelHistorial;  // questions log: "Historial/Viewport/Content/1".."34"
    ObjectRef panelFichas;     // tile panel: entries "1".."24" with "name", "pic/Text", "cross",
                               // "assistant", an Image background and a blink
    ObjectRef panelJuego;      // game panel: "newQuestion", "resolver", "zoomCards", "help"
    ObjectRef panelPreguntas;  // question categories
    ObjectRef panelHair;       // question buttons of one category each
    ObjectRef panelEyes;
    ObjectRef panelAccessories;
    ObjectRef panelOther;
    ObjectRef panelConfirm;          // "ventana/question"
    ObjectRef panelConfirmResolver;  // "ventana/question", "charImage"
    ObjectRef panelPlayer;           // side panels: "stats", "remaining"
    ObjectRef panelCPU;
    ObjectRef flechaPlayer;  // turn arrows
    ObjectRef flechaCPU;
    ObjectRef panelRespuesta;    // "foto", "Panel/titulo", "Panel/pregunta", "Panel/respuesta"
    ObjectRef panelGameResult;   // "title", "winLogo", "loseLogo", "confetti", "star1".."star3",
                                 // "rewardPanel/qty", "panelDouble", "player1/card",
                                 // "player2/card", "player2/title"
    ObjectRef panelCPUResolved;  // "Panel/solucion", "charImage"
    ObjectRef panelOptions;
    ObjectRef panelExitGame;
    ObjectRef panelElegirFicha;   // "desc", "close", entries "1".."24" with "name" and "pic"
    ObjectRef panelChangePlayer;  // "Panel/titulo"
    ObjectRef panelRewarded;      // "ventana/video", "cancel", "confirm", "closeRewarded",
                                  // "pistaTitle", "si", "no" and the hint pictures
    ObjectRef buttonMusic;        // "isOff"
    ObjectRef buttonSfx;          // "isOff"
    ObjectRef hider1;             // covers shown only in two-player matches
    ObjectRef hider2;
    ObjectRef P1avatarBack;  // images in the players' colours
    ObjectRef P2avatarBack;
    ObjectRef helpPanel1;

    // --- Labels filled once at start from the text table ----------------------------------------------
    TextRef TextoElegirLadoCoin;     // coin prompt
    TextRef C_ButtonResolve;         // solve button
    TextRef C_ButtonAsk;             // ask (confirm question) button
    TextRef C_TitleResponseHistory;  // log title
    TextRef C_OptionsExitGame;       // exit question
    TextRef C_TitleResolve;          // solve title
    TextRef C_TitleNewQuestion;      // categories title
    TextRef C_TitleConfirm;          // confirm panel title
    TextRef C_TitleHair;             // titles of the four question panels
    TextRef C_TitleEyes;
    TextRef C_TitleAccessories;
    TextRef C_TitleOther;
    TextRef C_ResolveAdvice;  // solve warning
    TextRef C_Hair;           // category buttons
    TextRef C_Eyes;
    TextRef C_Accessories;
    TextRef C_Other;
    TextRef C_HairBrown;  // hair questions
    TextRef C_HairBlack;
    TextRef C_HairBlonde;
    TextRef C_HairGinger;
    TextRef C_HairLong;
    TextRef C_HairShort;
    TextRef C_HairBald;
    TextRef C_EyesBrown;  // eye questions
    TextRef C_EyesGreen;
    TextRef C_EyesBlue;
    TextRef C_AccGlasses;  // accessory questions
    TextRef C_AccEarrings;
    TextRef C_AccHair;
    TextRef C_AccHat;
    TextRef C_SkinWhite;  // other questions (both skin buttons read "Skin")
    TextRef C_SkinBlack;
    TextRef C_Beard;
    TextRef C_Moustache;
    TextRef C_ConfirmQuestionHeader;  // confirm header
    TextRef C_VictoryButtonExit;      // result buttons
    TextRef C_VictoryButtonRepeat;
    TextRef C_CPUResolvesTitle;  // computer's result title
    TextRef C_Help;              // hint button label; its parent is the hint button
    TextRef C_HelpTitle;         // hint panel title

    // --- State ----------------------------------------------------------------------------------------
    // Alpha (of 255) of the picture of a lowered entry in the tile panel.
    int AlphaFichasOff = 60;
    // The match controller; found on the object tagged "GameController" at start when the scene left it
    // empty.
    engine::Ref<ControlPartida> CtrlPartida;
    // The question key last picked by a human.
    std::string PreguntaPorConfirmar;
    // The tile panel is open in resolve mode.
    bool resolviendo = false;
    // The name picked for solving.
    std::string nombreResolver;
    // The tile panel is open in discard mode; closing it ends the turn.
    bool descartando = false;
    // Turn changes so far (the coin toss is the first).
    int turnosPasados = 0;
    // A human's answer waits for the assistant, and that answer.
    bool assistantReady = false;
    bool assistantResponse = false;
    // Coins of the result, paid once more by the double-coins video.
    int coinsOnHold = 0;
    // Picture folder of the board variant.
    std::string CFolder = "default";

    // Sounds: click, coin throw, correct and wrong answer, lost and won match, tile panel tap.
    engine::AudioClipRef SoundClick;
    engine::AudioClipRef SoundCoin;
    engine::AudioClipRef SoundCorrect;
    engine::AudioClipRef SoundIncorrect;
    engine::AudioClipRef SoundLose;
    engine::AudioClipRef SoundWin;
    engine::AudioClipRef SoundTouchCard;

    // --- Start-up -------------------------------------------------------------------------------------
    // Fills the labels from the text table; once, they do not follow a later change of language.
    void InicializarPorIdioma();
    // Names and pictures of the 24 entries of the tile and choice panels, from player 1's board.
    void InicializarFichas();

    // --- Character choice and coin --------------------------------------------------------------------
    void ElegidoLadoCoin(std::string lado);
    void ChangeVisibilityPanelCoin();
    void IniciarSeleccionFichas(int player);
    void PlayerEligeFicha(std::string ficha);
    void PlayerConfirmaFicha();

    // --- Asking ---------------------------------------------------------------------------------------
    void ChangeVisibilityPanelJuego();
    void ChangeVisibilityPanelPreguntas();
    void ChangeVisibilityPanelHair();
    void ChangeVisibilityPanelEyes();
    void ChangeVisibilityPanelAccessories();
    void ChangeVisibilityPanelOther();
    void MakeQuestion(std::string QuestionType);
    void ChangeVisibilityPanelConfirm();
    void ConfirmQuestion();
    void MostrarRespuesta(std::string pregunta, std::string respuesta);
    void OcultarRespuesta();

    // --- Tile panel and solving -----------------------------------------------------------------------
    void ChangeVisibilityPanelFichas();
    void CambiarEstadoFichaInterfaz(std::string numeroFicha);
    void Resolver();
    void CerrarPanelConfirmarResolver();
    void ConfirmarResolucion();
    void ShowGameResult(bool playerHasWon);
    void showYouLose();
    void ShowCPUResult();
    void BajarFichasDescartadasCPU();

    // --- Log, turns, panels ---------------------------------------------------------------------------
    void ChangeVisibilityPanelHistory();
    // Rebuilds the 34 log entries from the controller's logPreguntas, newest question first.
    void ActualizaLog();
    void ChangeVisibilityPanelChangePlayer();
    // A turn change: the turn elements for the player to move (below), one more turn counted, the turn
    // arrows repainted and, from the second change on, the "your turn" message for a human.
    void SwitchElementosTurnoJugador();
    // The game panel's turn elements for the player to move, without counting a turn: "newQuestion",
    // "resolver", "zoomCards" and "help" can be pressed only while a human is to move, and "help" shows
    // only while that player may still use the hint. The controller also calls it once the starter is
    // known (after the toss, or at a rematch), because the first turn is no turn change: without it a
    // computer that starts would leave player 1's buttons live, and "zoomCards" would open the
    // computer's board and "help" hint player 1's own character.
    void ActualizarElementosTurno();
    void RepintarCabeceraTurno();
    void HideAllPanels();
    void ShowOptions();
    // Shows each option button's "isOff" while its switch ("MUSIC", "SFX") is 0: after ShowOptions and
    // after a switch was flipped on the options panel.
    void PintarBotonesSonido();
    void ShowExitGame();
    void ReloadCurrentScene();
    void ReturnToMenu();

    // --- Hints and videos -----------------------------------------------------------------------------
    void ShowPanelRewarded();
    // type 0: a hint for the player to move; 1: the result coins once more. Makes this interface the host's
    // reward receiver (see above) and asks the host for a video.
    void RequestRewardedVideo(int type);
    void ShowHelpPanel();
    void HideHelpPanel();

    // --- Sounds (through the effects switch) ----------------------------------------------------------
    void ClickSound();
    // Plays `audio`, or the click when none is given.
    void ClickButtonSound(engine::AudioClipRef audio = nullptr);

    // Whether the back key would be taken now (see the rules above).
    bool BackKeyActivo() const;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void Update() override;

private:
    ControlPartida* Partida() const;
    void HostState(int code);
    void PlayClip(const engine::AudioClipRef& clip);
    engine::Routine ComprobarRecompensa();
    void OnRewardCompleted();

    // Panel helpers; a missing panel or child is skipped with one log line.
    bool Shown(const ObjectRef& panel) const;
    void Show(const ObjectRef& panel, bool show);
    engine::GameObject* Child(const ObjectRef& panel, std::string_view path) const;
    void SetText(engine::GameObject* object, std::string text);
    void SetLabel(const TextRef& label, std::string text);
    TouchCamera* ActiveTouchCamera() const;
    void LockCamera();
    void UnlockCamera();

    void CopiarTableroAPanel();
    void CopiarPanelATablero();
    void RefrescarBotonAyuda(int restantes);
    void CerrarPanelFichas();
    void FinDeTurnoDescartando();
    engine::GameObject* Tablero(int player) const;
    fichaAtributos* FichaDeTablero(int player, int n) const;
    bool JugadorHumanoPregunto() const;
    int Players() const;
    // Any "PLAYERS" but 1 is a two-player match, as the text table and the controller read it.
    bool DosJugadores() const { return Players() != 1; }
    engine::Color ColorJugador(int player) const;
    void AplicarColoresTablero();

    // The latest video request still waits for its one answer.
    bool rewardPending_ = false;
    // The result has been shown; the double-coins video pays only after it.
    bool resultadoMostrado_ = false;
};

}  // namespace guessing
