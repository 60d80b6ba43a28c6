/*
 * Runs the interface of a match: it opens and closes the panels, passes the player's choices to
 * the match controller in CtrlPartida, and reports state codes to the host. A human question goes
 * from MakeQuestion to ConfirmQuestion, MostrarRespuesta and OcultarRespuesta, and from there to
 * the tile panel, whose closing ends the turn. Crosses live in the tile panel while it is open:
 * CopiarTableroAPanel loads them from the board and CopiarPanelATablero writes them back on
 * closing. The flags descartando, resolviendo and assistantReady carry the purpose of that panel
 * from one call to the next, so they must be set before it opens. Start has to find the controller
 * first, because the boards are reached through it.
 */
#include "guessing/match/control_interfaz.h"

#include <charconv>
#include <string>
#include <system_error>

#include "guessing/match/blink.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/ficha_mover.h"
#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "guessing/match/touch_camera.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/options.h"
#include "platform/camera/camera.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_counter.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/screen/screen_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace guessing {

namespace {

// Lines of the history panel, named "1" to "34". Each shows one question with its answer, so the
// newest 68 strings of the log fit and older ones are left out.
constexpr int kEntradasLog = 34;
constexpr std::string_view kRewardedVideoLog = "RequestRewardedVideo";
// Tints for the entries of the character choice: grey for those not picked, red for the picked
// one. Channels run from 0 to 1, hence the division by 255.
const engine::Color kGrisEleccion{120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1};
const engine::Color kRojoEleccion{225 / 255.0f, 25 / 255.0f, 25 / 255.0f, 1};

// A tile or entry number "1".."24" written as the entries are named (plain decimal, no sign, no leading
// zero); 0 for any other text.
int NumeroDeFicha(std::string_view texto) {
    // from_chars skips no spaces and takes no plus sign; "12a" stops before the end, and "-5"
    // parses but falls below 1. "07" parses completely as 7, so only the last test rejects it.
    // That test reads texto[0] after the parse has succeeded, when the text cannot be empty.
    int n = 0;
    const char* end = texto.data() + texto.size();
    auto [ptr, ec] = std::from_chars(texto.data(), end, n);
    if (ec != std::errc() || ptr != end || n < 1 || n > kFichasPorTablero || texto[0] == '0') return 0;
    return n;
}

// The other of the two players. Any value but 1 gives 1.
int Otro(int jugador) {
    return jugador == 1 ? 2 : 1;
}

// A null parent gives null, so lookups can be chained without a test at each step. Unlike Child it
// logs nothing, which suits parts that may be absent.
engine::GameObject* ChildOf(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Null when the object is null or carries no text, so the result of ChildOf or Child can be passed
// straight in.
engine::Text* TextOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Does nothing for a null object or one without a button.
void SetInteractable(engine::GameObject* object, bool interactable) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->SetInteractable(interactable);
}

// Changes only the opacity, from 0 to 1, and keeps the image's own red, green and blue.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace

// --- Reflection and lifecycle ---------------------------------------------------------------------------

void ControlInterfaz::Fields(engine::FieldList& f) {
    // Lists the base component's fields before this class's own. Each string repeats its member's
    // name, so renaming a member means looking at its string too.
    Component::Fields(f);
    f.Add("panelCoin", panelCoin);
    f.Add("panelHistorial", panelHistorial);
    f.Add("panelFichas", panelFichas);
    f.Add("panelJuego", panelJuego);
    f.Add("panelPreguntas", panelPreguntas);
    f.Add("panelHair", panelHair);
    f.Add("panelEyes", panelEyes);
    f.Add("panelAccessories", panelAccessories);
    f.Add("panelOther", panelOther);
    f.Add("panelConfirm", panelConfirm);
    f.Add("panelConfirmResolver", panelConfirmResolver);
    f.Add("panelPlayer", panelPlayer);
    f.Add("panelCPU", panelCPU);
    f.Add("flechaPlayer", flechaPlayer);
    f.Add("flechaCPU", flechaCPU);
    f.Add("panelRespuesta", panelRespuesta);
    f.Add("panelGameResult", panelGameResult);
    f.Add("panelCPUResolved", panelCPUResolved);
    f.Add("panelOptions", panelOptions);
    f.Add("panelExitGame", panelExitGame);
    f.Add("panelElegirFicha", panelElegirFicha);
    f.Add("panelChangePlayer", panelChangePlayer);
    f.Add("panelRewarded", panelRewarded);
    f.Add("buttonMusic", buttonMusic);
    f.Add("buttonSfx", buttonSfx);
    f.Add("hider1", hider1);
    f.Add("hider2", hider2);
    f.Add("P1avatarBack", P1avatarBack);
    f.Add("P2avatarBack", P2avatarBack);
    f.Add("helpPanel1", helpPanel1);
    f.Add("TextoElegirLadoCoin", TextoElegirLadoCoin);
    f.Add("C_ButtonResolve", C_ButtonResolve);
    f.Add("C_ButtonAsk", C_ButtonAsk);
    f.Add("C_TitleResponseHistory", C_TitleResponseHistory);
    f.Add("C_OptionsExitGame", C_OptionsExitGame);
    f.Add("C_TitleResolve", C_TitleResolve);
    f.Add("C_TitleNewQuestion", C_TitleNewQuestion);
    f.Add("C_TitleConfirm", C_TitleConfirm);
    f.Add("C_TitleHair", C_TitleHair);
    f.Add("C_TitleEyes", C_TitleEyes);
    f.Add("C_TitleAccessories", C_TitleAccessories);
    f.Add("C_TitleOther", C_TitleOther);
    f.Add("C_ResolveAdvice", C_ResolveAdvice);
    f.Add("C_Hair", C_Hair);
    f.Add("C_Eyes", C_Eyes);
    f.Add("C_Accessories", C_Accessories);
    f.Add("C_Other", C_Other);
    f.Add("C_HairBrown", C_HairBrown);
    f.Add("C_HairBlack", C_HairBlack);
    f.Add("C_HairBlonde", C_HairBlonde);
    f.Add("C_HairGinger", C_HairGinger);
    f.Add("C_HairLong", C_HairLong);
    f.Add("C_HairShort", C_HairShort);
    f.Add("C_HairBald", C_HairBald);
    f.Add("C_EyesBrown", C_EyesBrown);
    f.Add("C_EyesGreen", C_EyesGreen);
    f.Add("C_EyesBlue", C_EyesBlue);
    f.Add("C_AccGlasses", C_AccGlasses);
    f.Add("C_AccEarrings", C_AccEarrings);
    f.Add("C_AccHair", C_AccHair);
    f.Add("C_AccHat", C_AccHat);
    f.Add("C_SkinWhite", C_SkinWhite);
    f.Add("C_SkinBlack", C_SkinBlack);
    f.Add("C_Beard", C_Beard);
    f.Add("C_Moustache", C_Moustache);
    f.Add("C_ConfirmQuestionHeader", C_ConfirmQuestionHeader);
    f.Add("C_VictoryButtonExit", C_VictoryButtonExit);
    f.Add("C_VictoryButtonRepeat", C_VictoryButtonRepeat);
    f.Add("C_CPUResolvesTitle", C_CPUResolvesTitle);
    f.Add("C_Help", C_Help);
    f.Add("C_HelpTitle", C_HelpTitle);
    // From here on the list also holds running state, such as the pending question and the solve
    // and discard flags, besides references and settings.
    f.Add("AlphaFichasOff", AlphaFichasOff);
    f.Add("CtrlPartida", CtrlPartida);
    f.Add("PreguntaPorConfirmar", PreguntaPorConfirmar);
    f.Add("resolviendo", resolviendo);
    f.Add("nombreResolver", nombreResolver);
    f.Add("descartando", descartando);
    f.Add("turnosPasados", turnosPasados);
    f.Add("assistantReady", assistantReady);
    f.Add("assistantResponse", assistantResponse);
    f.Add("coinsOnHold", coinsOnHold);
    f.Add("CFolder", CFolder);
    f.Add("SoundClick", SoundClick);
    f.Add("SoundCoin", SoundCoin);
    f.Add("SoundCorrect", SoundCorrect);
    f.Add("SoundIncorrect", SoundIncorrect);
    f.Add("SoundLose", SoundLose);
    f.Add("SoundWin", SoundWin);
    f.Add("SoundTouchCard", SoundTouchCard);
}

void ControlInterfaz::Start() {
    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    // 0 means no reward. ComprobarRecompensa tells it apart from 1 (granted) and -1 (still
    // waiting).
    prefs.SetInt(claves::kRewardStatus.name, 0);
    // A controller assigned in the scene wins; the tag is only the fallback. This comes before
    // InicializarFichas because FichaDeTablero reaches the boards through CtrlPartida, and without
    // it no entry would get its name or picture.
    if (!CtrlPartida)
        if (engine::GameObject* gc = w.FindWithTag("GameController"))
            CtrlPartida = gc->GetComponent<ControlPartida>();
    InicializarPorIdioma();
    InicializarFichas();
    // CopiarTableroAPanel suggests tiles to discard only while this preference is 1.
    prefs.SetInt(claves::kAssistant.name, 1);
    options::LoadMusicStatus(w);
    // Gives both players an unused hint for this match. The help button is offered only while the
    // player's key is 0, and ComprobarRecompensa sets it to 1 when the hint is granted.
    prefs.SetInt(claves::HelpKey(1), 0);
    prefs.SetInt(claves::HelpKey(2), 0);
    const bool dosJugadores = DosJugadores();
    Show(hider1, dosJugadores);
    Show(hider2, dosJugadores);
    if (auto* flecha = ImageOf(flechaPlayer.get())) flecha->SetColor(ColorJugador(1));
    if (auto* flecha = ImageOf(flechaCPU.get())) flecha->SetColor(ColorJugador(2));
    // The same clamped reading as the controller's, so that a damaged "BOARD" shows the default pictures.
    const ControlPartida* p = CtrlPartida.get();
    // The number of boards the controller really has limits the stored choice; with no controller
    // or an empty list the fixed count stands in.
    const int variantes =
        p && !p->allP1Boards.empty() ? static_cast<int>(p->allP1Boards.size()) : claves::kNumBoards;
    const int board = claves::ReadBoard(prefs, variantes);
    // The member CFolder hides the function of the same name, hence the qualified call. Board 0
    // keeps the folder the component already has.
    if (board > 0) CFolder = guessing::CFolder(board);
    AplicarColoresTablero();
}

void ControlInterfaz::Update() {
    // Only the frame in which the back key goes down counts, so holding it does not step through
    // several panels.
    const auto* input = world().FindSystem<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Back)) return;
    // Tested before the click sound, so that an ignored key stays silent.
    if (!BackKeyActivo()) return;
    ClickSound();
    if (Shown(panelHair) || Shown(panelEyes) || Shown(panelAccessories) || Shown(panelOther) ||
        Shown(panelConfirm)) {
        // The category panels hide panelPreguntas when they open, so this toggle normally takes
        // its opening branch: it hides everything and brings back the list of categories. Back
        // from the hair questions thus leads to the categories, not to the game.
        ChangeVisibilityPanelPreguntas();
    } else if (!Shown(panelGameResult) && !Shown(panelCPUResolved) && !Shown(panelJuego)) {
        // The tile panel must close through its own toggle, which writes the crosses to the board
        // and may end the turn. Any other panel simply gives way to the game panel.
        if (Shown(panelFichas))
            ChangeVisibilityPanelFichas();
        else
            ChangeVisibilityPanelJuego();
    } else if (Shown(panelJuego) && !Shown(panelOptions)) {
        // On the plain game panel there is nothing to go back from, so the key opens the options.
        ShowOptions();
    }
}

bool ControlInterfaz::BackKeyActivo() const {
    // Without a controller, or before the match has begun, the key does nothing.
    const ControlPartida* p = CtrlPartida.get();
    if (!p || !p->partidaIniciada) return false;
    // An open answer must be dismissed through OcultarRespuesta, which moves the turn on. The key
    // would lead to ShowOptions, whose HideAllPanels hides the answer without that step, and the
    // turn would never pass.
    if (Shown(panelRespuesta) || Shown(panelGameResult) || Shown(panelCPUResolved)) return false;
    // The same holds for the handover between two people: only the second call of
    // ChangeVisibilityPanelChangePlayer changes the turn, so the panel must not vanish in another
    // way.
    if (DosJugadores() && (Shown(panelChangePlayer) || p->CambioDeJugadorPendiente())) return false;
    return true;
}

// --- Start-up -------------------------------------------------------------------------------------------

void ControlInterfaz::InicializarPorIdioma() {
    // Writes every fixed caption in the language Diccionario reads from the preferences. It runs
    // once, from Start; a language changed later would need another call. Captions that are not
    // assigned are skipped by SetLabel.
    const engine::PrefStore& prefs = world().prefs();
    using D = Diccionario;
    SetLabel(TextoElegirLadoCoin, D::CoinSelection(prefs));
    SetText(Child(panelPlayer, "stats"), D::GetPlayerTitle(prefs, 1));
    SetText(Child(panelCPU, "stats"), D::GetPlayerTitle(prefs, 2));
    SetLabel(C_ButtonResolve, D::ButtonResolve(prefs));
    SetLabel(C_ButtonAsk, D::ButtonAsk(prefs));
    SetLabel(C_TitleResponseHistory, D::TitleResponseHistory(prefs));
    SetLabel(C_OptionsExitGame, D::OptionsExitGame(prefs));
    SetLabel(C_TitleResolve, D::TitleResolve(prefs));
    // The question list, its confirmation and the four category panels share one title.
    for (const TextRef* titulo : {&C_TitleNewQuestion, &C_TitleConfirm, &C_TitleHair, &C_TitleEyes,
                                  &C_TitleAccessories, &C_TitleOther})
        SetLabel(*titulo, D::TitleNewQuestion(prefs));
    SetLabel(C_ResolveAdvice, D::ResolveAdvice(prefs));
    SetLabel(C_Hair, D::Hair(prefs));
    SetLabel(C_Eyes, D::Eyes(prefs));
    SetLabel(C_Accessories, D::Accessories(prefs));
    SetLabel(C_Other, D::Other(prefs));
    SetLabel(C_HairBrown, D::Brown(prefs));
    SetLabel(C_HairBlack, D::Black(prefs));
    SetLabel(C_HairBlonde, D::Blonde(prefs));
    SetLabel(C_HairGinger, D::Ginger(prefs));
    SetLabel(C_HairLong, D::Long(prefs));
    SetLabel(C_HairShort, D::Short(prefs));
    SetLabel(C_HairBald, D::Bald(prefs));
    SetLabel(C_EyesBrown, D::Brown(prefs));
    SetLabel(C_EyesGreen, D::Green(prefs));
    SetLabel(C_EyesBlue, D::Blue(prefs));
    SetLabel(C_AccGlasses, D::Glasses(prefs));
    SetLabel(C_AccEarrings, D::Earrings(prefs));
    SetLabel(C_AccHair, D::AccHair(prefs));
    SetLabel(C_AccHat, D::Hat(prefs));
    // Both skin buttons carry the same word, so the caption alone does not tell them apart.
    SetLabel(C_SkinWhite, D::Skin(prefs));
    SetLabel(C_SkinBlack, D::Skin(prefs));
    SetLabel(C_Beard, D::Beard(prefs));
    SetLabel(C_Moustache, D::Moustache(prefs));
    SetLabel(C_ConfirmQuestionHeader, D::ConfirmQuestionHeader(prefs));
    SetLabel(C_VictoryButtonExit, D::VictoryButtonExit(prefs));
    SetLabel(C_VictoryButtonRepeat, D::VictoryButtonRepeat(prefs));
    SetLabel(C_CPUResolvesTitle, D::CPUResolvesTitle(prefs));
    SetLabel(C_Help, D::Help(prefs));
    SetLabel(C_HelpTitle, D::HelpTitle(prefs));
}

void ControlInterfaz::InicializarFichas() {
    // Player 1's board supplies names and pictures for both panels. The name written here is later
    // compared with the tile's own by CopiarTableroAPanel and CopiarPanelATablero, so an entry
    // without it is not tied to its tile.
    for (int i = 1; i <= kFichasPorTablero; ++i) {
        fichaAtributos* ficha = FichaDeTablero(1, i);
        if (!ficha) continue;
        const std::string numero = std::to_string(i);
        // The character's picture is the main texture of the tile's material.
        std::string sprite;
        // A tile without a renderer, material or texture leaves the text empty, and the entry then
        // keeps the picture it has.
        if (auto* renderer = ficha->gameObject().GetComponent<engine::Renderer>())
            if (engine::MaterialInstance* material = renderer->sharedMaterial())
                sprite = material->mainTexture();
        // The tile panel and the character choice both name their entries "1" to "24", so one pass
        // fills the two.
        for (const ObjectRef* panel : {&panelFichas, &panelElegirFicha}) {
            engine::GameObject* entrada = Child(*panel, numero);
            SetText(ChildOf(entrada, "name"), ficha->nombre);
            if (!sprite.empty())
                if (engine::Image* pic = ImageOf(ChildOf(entrada, "pic"))) pic->SetSprite(sprite);
        }
    }
}

// --- Character choice and coin --------------------------------------------------------------------------

void ControlInterfaz::ElegidoLadoCoin(std::string lado) {
    // The controller takes one call per match and closes the coin panel itself.
    if (ControlPartida* p = Partida()) p->ElegirLado(std::move(lado));
}

void ControlInterfaz::ChangeVisibilityPanelCoin() {
    // A toggle. Closing only hides the panel: the camera stays locked and no other panel opens.
    if (Shown(panelCoin)) {
        HostState(7);
        Show(panelCoin, false);
        return;
    }
    LockCamera();
    // Must come before the Show below, because the coin panel is itself among those hidden.
    HideAllPanels();
    Show(panelCoin, true);
}

void ControlInterfaz::IniciarSeleccionFichas(int player) {
    HideAllPanels();
    SetText(Child(panelElegirFicha, "desc"),
            Diccionario::Format(Diccionario::ChooseCharacterDesc(world().prefs()), player));
    // Starts with no entry marked. The child "close" is skipped because it is the confirming
    // control, not a character.
    if (panelElegirFicha)
        for (engine::Transform* child : panelElegirFicha->transform().children())
            if (child->gameObject().name() != "close")
                if (engine::Image* image = ImageOf(&child->gameObject())) image->SetColor(kGrisEleccion);
    Show(panelElegirFicha, true);
}

void ControlInterfaz::PlayerEligeFicha(std::string ficha) {
    // Text that is not a tile number is refused before anything changes, so an earlier pick and
    // its red mark stay.
    const int n = NumeroDeFicha(ficha);
    if (n == 0) {
        world().log().Warningf("ControlInterfaz: \"{}\" is not a tile number", ficha);
        return;
    }
    if (panelElegirFicha)
        for (engine::Transform* child : panelElegirFicha->transform().children()) {
            engine::GameObject& go = child->gameObject();
            if (go.name() == "close") continue;
            // Picking works like a radio group: the match turns red and the rest grey again.
            // Comparing names as text is enough, since NumeroDeFicha lets through only the
            // spelling the entries use, "7" but not "07".
            if (engine::Image* image = ImageOf(&go))
                image->SetColor(go.name() == ficha ? kRojoEleccion : kGrisEleccion);
        }
    // The confirming control appears once there is a valid pick.
    SetActive(Child(panelElegirFicha, "close"), true);
    // Player 1 picks until the pick is confirmed; after that every pick is player 2's.
    if (ControlPartida* p = Partida()) (p->personajePlayer ? p->player2CharId : p->player1CharId) = n;
}

void ControlInterfaz::PlayerConfirmaFicha() {
    ControlPartida* p = Partida();
    if (!p) return;
    // personajePlayer is empty until player 1 has confirmed, so it tells whose pick is pending. It
    // has to be read before ConfirmarPersonaje, which takes the pick.
    const int pick = p->personajePlayer ? p->player2CharId : p->player1CharId;
    // Going through text reuses the range check of the entries: an id of 0, meaning nobody was
    // picked, or one above 24 stops here.
    if (NumeroDeFicha(std::to_string(pick)) == 0) return;
    p->ConfirmarPersonaje();
    // Hidden again so that a second player has to pick before being able to confirm.
    SetActive(Child(panelElegirFicha, "close"), false);
    HostState(17);
}

// --- Asking ---------------------------------------------------------------------------------------------

void ControlInterfaz::ChangeVisibilityPanelJuego() {
    // The game panel is the one in which the camera may move: closing it locks the camera, opening
    // it unlocks the camera and hides the other panels.
    if (Shown(panelJuego)) {
        Show(panelJuego, false);
        LockCamera();
        return;
    }
    UnlockCamera();
    HideAllPanels();
    // The arrows are repainted at each opening, since the turn may have changed while the panel
    // was hidden.
    RepintarCabeceraTurno();
    Show(panelJuego, true);
}

void ControlInterfaz::ChangeVisibilityPanelPreguntas() {
    // The host hears of the request even when the turn check below refuses it.
    HostState(10);
    ControlPartida* p = Partida();
    // The computer's turn leaves the question list as it is.
    if (!p || !p->TurnoDeJugador()) return;
    if (!Shown(panelPreguntas)) {
        LockCamera();
        HideAllPanels();
        Show(panelPreguntas, true);
    } else {
        // Closing hides just the list; the camera stays locked and the game panel is not reopened.
        Show(panelPreguntas, false);
    }
}

void ControlInterfaz::ChangeVisibilityPanelHair() {
    // Swaps the category list for the hair questions. With the list hidden, the back key's call to
    // ChangeVisibilityPanelPreguntas opens it again instead of closing it. The other three
    // categories work the same way, each with its own host code.
    HostState(14);
    Show(panelHair, true);
    Show(panelPreguntas, false);
}

void ControlInterfaz::ChangeVisibilityPanelEyes() {
    HostState(13);
    Show(panelEyes, true);
    Show(panelPreguntas, false);
}

void ControlInterfaz::ChangeVisibilityPanelAccessories() {
    HostState(15);
    Show(panelAccessories, true);
    Show(panelPreguntas, false);
}

void ControlInterfaz::ChangeVisibilityPanelOther() {
    HostState(16);
    Show(panelOther, true);
    Show(panelPreguntas, false);
}

void ControlInterfaz::MakeQuestion(std::string QuestionType) {
    HostState(12);
    // The text is looked up while QuestionType still holds the question; the move below leaves it
    // unspecified.
    SetText(Child(panelConfirm, "ventana/question"),
            Diccionario::ObtenerTextoPregunta(world().prefs(), QuestionType));
    // Kept after the answer as well: CopiarTableroAPanel tests each tile against it to suggest
    // discards.
    PreguntaPorConfirmar = std::move(QuestionType);
    // This is a toggle, so the confirmation has to be closed when a question is picked; otherwise
    // the call would hide it.
    ChangeVisibilityPanelConfirm();
}

void ControlInterfaz::ChangeVisibilityPanelConfirm() {
    // Serves both for opening after MakeQuestion and for cancelling. Cancelling leaves
    // PreguntaPorConfirmar set, and the next pick overwrites it.
    Show(panelConfirm, !Shown(panelConfirm));
}

void ControlInterfaz::ConfirmQuestion() {
    ControlPartida* p = Partida();
    // Only a human asks, and only a question that was picked.
    if (!p || !p->TurnoDeJugador() || PreguntaPorConfirmar.empty()) return;
    const engine::PrefStore& prefs = world().prefs();
    const bool acertada = p->CheckPreguntaCorrecta(PreguntaPorConfirmar);
    // The log and the answer repeat the wording the player has just confirmed. The dictionary is
    // asked again only when the panel has no such text.
    const engine::Text* shown = TextOf(Child(panelConfirm, "ventana/question"));
    std::string texto =
        shown ? shown->text() : Diccionario::ObtenerTextoPregunta(prefs, PreguntaPorConfirmar);
    // The log receives the fixed words "True" or "False", while the answer panel below gets the
    // translated ones.
    p->GuardarLog(texto, acertada ? "True" : "False");
    // Opening the game panel goes through HideAllPanels, which also closes the confirmation and
    // the category panel behind it.
    if (!Shown(panelJuego)) ChangeVisibilityPanelJuego();
    // Stored before the answer is dismissed, because the tile panel that opens next compares each
    // tile's own answer with it.
    assistantResponse = acertada;
    PlayClip(acertada ? SoundCorrect : SoundIncorrect);
    MostrarRespuesta(std::move(texto),
                     Diccionario::ObtenerTrueFalseTraducido(prefs, acertada ? "true" : "false"));
}

void ControlInterfaz::MostrarRespuesta(std::string pregunta, std::string respuesta) {
    const engine::PrefStore& prefs = world().prefs();
    // The answer opens over the game panel, never under something the player opened meanwhile (the
    // options while the computer thinks): whatever covered it is closed, so that the tap meant for the
    // answer reaches it and dismissing it passes the turn.
    if (!Shown(panelJuego)) ChangeVisibilityPanelJuego();
    HostState(8);
    // Shown after the game panel has opened, as that opening hides every panel in HideAllPanels,
    // this one included.
    Show(panelRespuesta, true);
    const ControlPartida* p = CtrlPartida.get();
    if (engine::Image* foto = ImageOf(Child(panelRespuesta, "foto"))) {
        // A human's question shows the asking picture. The computer asks about player 1's
        // character, so its question shows that character.
        if (JugadorHumanoPregunto()) {
            foto->SetMaterial(std::string(kAskMaterialPath));
        } else if (p) {
            foto->SetMaterial(CharacterMaterialPath(CFolder, p->player1CharId));
        }
    }
    // Arms the discard suggestions for the next opening of the tile panel. The computer's
    // questions do not arm them, as it marks its own tiles.
    if (JugadorHumanoPregunto()) assistantReady = true;
    SetText(Child(panelRespuesta, "Panel/titulo"), Diccionario::ResponseTitle(prefs, p ? p->turnoDe : 1));
    SetText(Child(panelRespuesta, "Panel/pregunta"), std::move(pregunta));
    // The dictionary gives a sentence with a gap, which Format fills with the translated answer.
    SetText(Child(panelRespuesta, "Panel/respuesta"),
            Diccionario::Format(Diccionario::ResponseResponse(prefs), respuesta));
}

void ControlInterfaz::OcultarRespuesta() {
    // A second tap finds the panel closed and stops here; without this the turn could pass twice.
    if (!Shown(panelRespuesta)) return;
    Show(panelRespuesta, false);
    ControlPartida* p = Partida();
    if (!p) return;
    if (JugadorHumanoPregunto()) {
        // Set before the tile panel opens, so that closing it ends the turn. Until then the human
        // may cross out tiles.
        descartando = true;
        if (!Shown(panelFichas)) ChangeVisibilityPanelFichas();
    } else {
        // The computer needs no tile panel: its discards are lowered on its board first, and then
        // the turn passes at once.
        BajarFichasDescartadasCPU();
        p->CambiarTurnoJugador();
    }
}

// --- Tile panel and solving -----------------------------------------------------------------------------

void ControlInterfaz::ChangeVisibilityPanelFichas() {
    // Closing is more than hiding: CerrarPanelFichas writes the crosses back and finishes a
    // discard or a solve.
    if (Shown(panelFichas)) {
        CerrarPanelFichas();
        return;
    }
    HostState(8);
    LockCamera();
    Show(panelFichas, true);
    Show(panelJuego, false);
    Show(panelCoin, false);
    Show(panelHistorial, false);
    Show(panelPreguntas, false);
    // Filled at every opening, since the turn, and with it the board on show, may have changed
    // since the last one.
    CopiarTableroAPanel();
}

void ControlInterfaz::CerrarPanelFichas() {
    Show(panelFichas, false);
    // A solve confirmation belongs to the tile panel: left open without it, its confirm would do nothing.
    Show(panelConfirmResolver, false);
    Show(panelJuego, true);
    UnlockCamera();
    // Must run before the turn ends. turnoDe selects the board that receives the crosses, so after
    // a change of turn player 1's marks would go to player 2's tiles.
    CopiarPanelATablero();
    if (descartando) FinDeTurnoDescartando();
    // Closing the panel without confirming gives up the solve; the next taps cross out tiles
    // again.
    resolviendo = false;
}

void ControlInterfaz::FinDeTurnoDescartando() {
    // Cleared before the controller is called, so that a tile panel closed during that call would
    // not end the turn a second time.
    descartando = false;
    if (ControlPartida* p = Partida()) p->TerminarTurnoJugador();
}

void ControlInterfaz::CopiarTableroAPanel() {
    const ControlPartida* p = CtrlPartida.get();
    // Any turn other than 2, or a missing controller, means player 1's board.
    const int turno = p && p->turnoDe == 2 ? 2 : 1;
    const engine::Color fondo = ColorJugador(turno);
    // Suggestions need both the preference and a fresh answer to a human question.
    const bool asistente = world().prefs().GetInt(claves::kAssistant.name) == 1 && assistantReady;
    const bool humano = p && p->TurnoDeJugador();
    for (int n = kFichasPorTablero; n >= 1; --n) {
        engine::GameObject* entrada = Child(panelFichas, std::to_string(n));
        if (!entrada) continue;
        if (engine::Image* image = ImageOf(entrada)) image->SetColor(fondo);
        // Ends a blink left over from an earlier question before deciding anew below.
        if (auto* parpadeo = entrada->GetComponent<blink>()) parpadeo->StopBlink();
        fichaAtributos* ficha = FichaDeTablero(turno, n);
        const engine::Text* nombre = TextOf(ChildOf(entrada, "name"));
        const fichaMover* mover = ficha ? ficha->gameObject().GetComponent<fichaMover>() : nullptr;
        // Where a tile can move, its position decides; the flag descartadaPorPlayer counts only
        // for a tile without a mover.
        const bool bajada = mover ? mover->isClosed : (ficha && ficha->descartadaPorPlayer);
        // Cross and picture change only when entry and tile agree on the name, so an entry never
        // shows the state of another character.
        if (ficha && nombre && nombre->text() == ficha->nombre) {
            if (engine::Image* cross = ImageOf(ChildOf(entrada, "cross"))) cross->SetEnabled(bajada);
            // AlphaFichasOff is on a scale of 0 to 255: a value of 51 would give an opacity of 0.2
            // for a lowered tile.
            SetAlpha(ImageOf(ChildOf(entrada, "pic")), bajada ? AlphaFichasOff / 255.0f : 1.0f);
        }
        engine::GameObject* marcador = ChildOf(entrada, "assistant");
        SetActive(marcador, false);
        // Suggests the standing tiles whose own answer differs from the one received. If the
        // question was about a hat and the answer was yes, the characters without a hat blink; if
        // it was no, those with one do.
        if (asistente && ficha && !bajada && humano &&
            RespondePregunta(PreguntaPorConfirmar, *ficha) != assistantResponse) {
            SetActive(marcador, true);
            if (auto* parpadeo = entrada->GetComponent<blink>()) parpadeo->StartBlink();
        }
    }
    // One answer gives suggestions for one opening; reopening the panel shows it without them.
    assistantReady = false;
}

void ControlInterfaz::CopiarPanelATablero() {
    ControlPartida* p = CtrlPartida.get();
    const int turno = p && p->turnoDe == 2 ? 2 : 1;
    // The count follows the board: a tile that refused to move (still moving) counts as it stands.
    int bajadas = 0;
    for (int n = kFichasPorTablero; n >= 1; --n) {
        engine::GameObject* entrada = Child(panelFichas, std::to_string(n));
        const engine::Image* cross = ImageOf(ChildOf(entrada, "cross"));
        // The cross is the mark the player toggled; a missing entry or cross counts as not crossed
        // out.
        const bool tachada = cross && cross->enabled();
        fichaAtributos* ficha = FichaDeTablero(turno, n);
        const engine::Text* nombre = TextOf(ChildOf(entrada, "name"));
        if (!ficha || !nombre || nombre->text() != ficha->nombre) {
            // With no matching tile to move, the cross alone decides whether the entry counts as
            // lowered.
            if (tachada) ++bajadas;
            continue;
        }
        auto* mover = ficha->gameObject().GetComponent<fichaMover>();
        const bool bajada = mover ? mover->isClosed : ficha->descartadaPorPlayer;
        // The mark follows the tile: a tile still moving refuses the request and keeps its mark.
        if (tachada && !bajada) {
            // The flag changes only when the tile accepts the move, or when there is no mover to
            // ask, so flag and tile stay in step.
            if (!mover || mover->BajarFicha()) ficha->descartadaPorPlayer = true;
        } else if (!tachada && bajada) {
            if (!mover || mover->SubirFicha()) ficha->descartadaPorPlayer = false;
        }
        if (mover ? mover->isClosed : ficha->descartadaPorPlayer) ++bajadas;
    }
    // With 5 tiles lowered, 24 - 5 leaves 19: the controller stores 19 and the label reads "19 /
    // 24".
    const int restantes = kFichasPorTablero - bajadas;
    if (p) (turno == 2 ? p->restantesPlayer2 : p->restantesPlayer1) = restantes;
    // The computer's label is also player 2's, so two people use the same pair of labels.
    SetText(Child(turno == 2 ? panelCPU : panelPlayer, "remaining"), std::to_string(restantes) + " / 24");
    RefrescarBotonAyuda(restantes);
}

void ControlInterfaz::RefrescarBotonAyuda(int restantes) {
    const ControlPartida* p = CtrlPartida.get();
    const int turno = p && p->turnoDe == 2 ? 2 : 1;
    const bool sinUsar = world().prefs().GetInt(claves::HelpKey(turno)) == 0;
    // A hint is offered while at least 2 tiles stand, as with 1 left there is nothing to narrow
    // down. Player 2 gets it only when a person plays that side. ActualizarElementosTurno applies
    // the same rule to the stored counts, so the two must change together.
    const bool ofrecer = restantes >= 2 && sinUsar && (turno == 1 || DosJugadores());
    SetActive(Child(panelJuego, "help"), ofrecer);
}

void ControlInterfaz::CambiarEstadoFichaInterfaz(std::string numeroFicha) {
    const int n = NumeroDeFicha(numeroFicha);
    // NumeroDeFicha accepts only the spelling of the entry names, so the text can serve as the
    // child's path.
    engine::GameObject* entrada = n ? Child(panelFichas, numeroFicha) : nullptr;
    if (!entrada) {
        world().log().Warningf("ControlInterfaz: no tile panel entry \"{}\"", numeroFicha);
        return;
    }
    // The same tap has two meanings: while solving it proposes the character, otherwise it toggles
    // the cross.
    if (resolviendo) {
        HostState(20);
        Show(panelConfirmResolver, true);
        const engine::Text* caption = TextOf(ChildOf(entrada, "pic/Text"));
        // An entry without a caption leaves the name empty, and ConfirmarResolucion refuses an
        // empty name.
        nombreResolver = caption ? caption->text() : std::string();
        SetText(Child(panelConfirmResolver, "ventana/question"),
                Diccionario::Format(Diccionario::ResolveText(world().prefs()), nombreResolver));
        engine::GameObject* charImage = Child(panelConfirmResolver, "ventana/charImage");
        // The picture may sit inside the window or directly under the panel; both places are
        // tried.
        if (!charImage) charImage = Child(panelConfirmResolver, "charImage");
        if (engine::Image* image = ImageOf(charImage)) image->SetMaterial(CharacterMaterialPath(CFolder, n));
    } else {
        engine::Image* cross = ImageOf(ChildOf(entrada, "cross"));
        engine::Image* pic = ImageOf(ChildOf(entrada, "pic"));
        // Only the panel's marks change here. The tile on the board moves when the panel closes,
        // so the player can change their mind freely until then.
        if (cross && cross->enabled()) {
            cross->SetEnabled(false);
            SetAlpha(pic, 1);
        } else {
            // Crossing out an entry answers its suggestion, so the blink and the marker end.
            // Taking the cross away does not bring them back.
            if (auto* parpadeo = entrada->GetComponent<blink>()) parpadeo->StopBlink();
            SetActive(ChildOf(entrada, "assistant"), false);
            if (cross) cross->SetEnabled(true);
            SetAlpha(pic, AlphaFichasOff / 255.0f);
        }
    }
    PlayClip(SoundTouchCard);
}

void ControlInterfaz::Resolver() {
    HostState(11);
    ControlPartida* p = Partida();
    if (!p || !p->TurnoDeJugador()) return;
    // Without this, backing out of the solve would count as finishing a discard, since
    // CerrarPanelFichas ends the turn while descartando is set.
    descartando = false;
    // Set before the panel opens, so that the first tap on an entry already proposes a character.
    resolviendo = true;
    if (!Shown(panelFichas)) ChangeVisibilityPanelFichas();
}

void ControlInterfaz::CerrarPanelConfirmarResolver() {
    // resolviendo stays set, so the player can still tap another tile and propose that one.
    Show(panelConfirmResolver, false);
}

void ControlInterfaz::ConfirmarResolucion() {
    ControlPartida* p = Partida();
    // Refuses a confirmation that belongs to no running solve or has no name.
    if (!p || !resolviendo || nombreResolver.empty()) return;
    const bool acierto = p->ResolverJugador(nombreResolver);
    Show(panelConfirmResolver, false);
    // A second tap on confirm then stops at the guard above and neither solves nor shows the
    // result again.
    resolviendo = false;
    ShowGameResult(acierto);
}

void ControlInterfaz::ShowGameResult(bool playerHasWon) {
    const engine::PrefStore& prefs = world().prefs();
    ControlPartida* p = Partida();
    const int turno = p ? p->turnoDe : 1;
    const bool dosJugadores = DosJugadores();
    // The result panel is not among those hidden, so showing it again would not make it flicker.
    HideAllPanels();
    auto part = [this](std::string_view path) { return Child(panelGameResult, path); };
    // Between two people one of them has won either way, so a wrong solve also gets the victory
    // layout; VictoryTitle receives the outcome and the turn to word it.
    if (playerHasWon || dosJugadores) {
        SetText(part("title"), Diccionario::VictoryTitle(prefs, playerHasWon, turno));
        if (dosJugadores) SetActive(part("winLogo"), true);
        SetActive(part("loseLogo"), false);
        for (std::string_view star : {"star1", "star2", "star3"}) SetActive(part(star), true);
        // Coins are shown only in a match against the computer.
        SetActive(part("rewardPanel"), !dosJugadores);
        PlayClip(SoundWin);
    } else {
        SetText(part("title"), Diccionario::LoseTitle(prefs));
        for (std::string_view hide : {"winLogo", "confetti", "star1", "star2", "star3"})
            SetActive(part(hide), false);
        SetActive(part("loseLogo"), true);
        // A loss against the computer shows the reward panel too, with whatever the controller
        // reports, even "+0".
        SetActive(part("rewardPanel"), true);
        PlayClip(SoundLose);
    }
    // The controller writes the counters and the coins once per match and tells what it paid.
    const int monedas = p ? p->RegistrarResultado(playerHasWon) : 0;
    // Held for ComprobarRecompensa, which can pay the same amount once more after a video.
    coinsOnHold = monedas;
    SetText(part("rewardPanel/qty"), "+" + std::to_string(monedas));
    if (p) {
        if (engine::Image* card = ImageOf(part("player1/card")))
            card->SetMaterial(CharacterMaterialPath(CFolder, p->player1CharId));
        if (engine::Image* card = ImageOf(part("player2/card")))
            card->SetMaterial(CharacterMaterialPath(CFolder, p->player2CharId));
    }
    SetText(part("player2/title"), dosJugadores ? "Player " : "CPU");
    Show(panelGameResult, true);
    resultadoMostrado_ = true;
    HostState(3);
}

void ControlInterfaz::showYouLose() {
    // Against the computer this gives the losing layout; with two people ShowGameResult still
    // picks the victory one.
    ShowGameResult(false);
}

void ControlInterfaz::ShowCPUResult() {
    engine::World& w = world();
    ControlPartida* p = Partida();
    // The computer solves for player 1's character. With none confirmed the name stays empty.
    const std::string nombre = p && p->personajePlayer ? p->personajePlayer->nombre : std::string();
    SetText(Child(panelCPUResolved, "Panel/solucion"),
            Diccionario::Format(Diccionario::CPUResolvesText(w.prefs()), nombre));
    engine::GameObject* charImage = Child(panelCPUResolved, "Panel/charImage");
    if (!charImage) charImage = Child(panelCPUResolved, "charImage");
    if (engine::Image* image = ImageOf(charImage); image && p)
        image->SetMaterial(CharacterMaterialPath(CFolder, p->player1CharId));
    // Stores 2, the computer's player number, under the key for who starts.
    w.prefs().SetInt(claves::kWhoStarts.name, 2);
    Show(panelCPUResolved, true);
}

void ControlInterfaz::BajarFichasDescartadasCPU() {
    ControlPartida* p = Partida();
    if (!p) return;
    // The computer plays on board 2. Its decisions are kept apart, as descartadaPorCPU on the
    // candidates in allCharsCPU, and are carried over to the board here.
    for (int y = 1; y <= kFichasPorTablero; ++y) {
        fichaAtributos* ficha = FichaDeTablero(2, y);
        if (!ficha) continue;
        auto* mover = ficha->gameObject().GetComponent<fichaMover>();
        const bool enPie = mover ? !mover->isClosed : !ficha->descartadaPorPlayer;
        // Tiles already down are passed over, so repeated calls lower only the new discards.
        if (!enPie) continue;
        bool descartada = false;
        // Candidate and tile are different objects, so they are matched by the character's name.
        for (const auto& candidata : p->allCharsCPU)
            if (candidata && candidata->descartadaPorCPU && candidata->nombre == ficha->nombre)
                descartada = true;
        // A tile that refuses to move keeps its flag and is still standing, so the next call tries
        // it again.
        if (descartada && (!mover || mover->BajarFicha())) ficha->descartadaPorPlayer = true;
    }
    // Counts candidates rather than tiles, so a tile that did not move does not alter the number.
    // With 6 of 24 discarded the label reads "18 / 24".
    int sinMarcar = 0;
    for (const auto& candidata : p->allCharsCPU)
        if (candidata && !candidata->descartadaPorCPU) ++sinMarcar;
    SetText(Child(panelCPU, "remaining"), std::to_string(sinMarcar) + " / 24");
}

// --- Log, turns, panels ---------------------------------------------------------------------------------

void ControlInterfaz::ChangeVisibilityPanelHistory() {
    // A toggle: closing returns to the game panel and frees the camera.
    if (Shown(panelHistorial)) {
        Show(panelHistorial, false);
        Show(panelJuego, true);
        UnlockCamera();
        return;
    }
    LockCamera();
    HostState(7);
    Show(panelHistorial, true);
    Show(panelJuego, false);
    Show(panelFichas, false);
    Show(panelCoin, false);
    Show(panelPreguntas, false);
    // The log grows while the panel is closed, so it is written afresh at each opening.
    ActualizaLog();
}

void ControlInterfaz::ActualizaLog() {
    const engine::PrefStore& prefs = world().prefs();
    engine::GameObject* content = Child(panelHistorial, "Historial/Viewport/Content");
    auto entrada = [&](int k) { return TextOf(ChildOf(content, std::to_string(k))); };
    // Clears all lines first, so that a shorter or empty log leaves no text behind.
    for (int k = 1; k <= kEntradasLog; ++k)
        if (engine::Text* t = entrada(k)) t->SetText("");
    const ControlPartida* p = CtrlPartida.get();
    if (!p || p->logPreguntas.empty()) return;
    const std::vector<std::string>& log = p->logPreguntas;
    const engine::Color color1 = ColorJugador(1);
    const engine::Color color2 = ColorJugador(2);
    // The newest entry has the colour of the player who saved last; the loop swaps the two colours
    // on its way back, taking the questions to alternate between the players.
    engine::Color color = ColorJugador(p->lastLogSaved);
    const std::string respuesta = Diccionario::LogRespuesta(prefs);
    int k = 1;
    // Newest first: i is an answer, j its question line.
    for (int i = static_cast<int>(log.size()) - 1, j = i - 1; i >= 0 && j >= 0; i -= 2, j -= 2, ++k) {
        if (k > kEntradasLog) break;
        if (engine::Text* t = entrada(k)) {
            // The log holds a question followed by its answer, so its size has to be even. With 6
            // strings the first pass has i = 5 and j = 4 and the number 5 / 2 + 1 = 3; the next
            // ones give "#2" and "#1".
            t->SetText("#" + std::to_string(i / 2 + 1) + " " + log[static_cast<size_t>(j)] + "\n     " +
                       respuesta + ": " + log[static_cast<size_t>(i)]);
            t->SetColor(color);
        }
        color = color == color1 ? color2 : color1;
    }
}

void ControlInterfaz::ChangeVisibilityPanelChangePlayer() {
    ControlPartida* p = Partida();
    const int turno = p ? p->turnoDe : 1;
    const int siguiente = Otro(turno);
    // The handover takes two calls: the first announces the next player, the second moves the
    // camera and passes the turn.
    if (!Shown(panelChangePlayer)) {
        SetText(Child(panelChangePlayer, "Panel/titulo"),
                Diccionario::Format(Diccionario::NextPlayerTurn(world().prefs()), siguiente));
        Show(panelChangePlayer, true);
        HostState(21);
        return;
    }
    // The camera jumps to the next player's seat; a seating move still running stops on its next step.
    engine::GameObject* seat =
        turno == 1 ? (p ? p->posicionJugador2.get() : nullptr) : (p ? p->posicionJugador.get() : nullptr);
    // Seat and point to look at belong to the next player, so they are the opposite of the current
    // turn.
    engine::GameObject* look = world().Find(turno == 1 ? "lookAt2" : "lookAt1");
    // Without a camera or a seat the view stays where it is, but the turn still passes below.
    if (engine::Camera* camera = engine::Camera::main(world()); camera && seat) {
        // Position first: LookAt works out the direction from where the camera stands.
        camera->transform().SetPosition(seat->transform().position());
        if (look) camera->transform().LookAt(look->transform().position());
    }
    Show(panelChangePlayer, false);
    HostState(22);
    if (p) p->CambiarTurnoJugador();
    // Opened after the turn change, so that its arrows are painted from the new turn.
    if (!Shown(panelJuego)) ChangeVisibilityPanelJuego();
}

void ControlInterfaz::SwitchElementosTurnoJugador() {
    ControlPartida* p = Partida();
    if (!p) return;
    ActualizarElementosTurno();
    // Counts calls, so the first one of a match brings the value from 0 to 1 and shows no message;
    // from the second on, each turn of a person is announced.
    ++turnosPasados;
    RepintarCabeceraTurno();
    if (turnosPasados > 1 && (p->turnoDe == 1 || DosJugadores()))
        p->MostrarMensaje(Diccionario::YourTurn(world().prefs(), p->turnoDe));
}

void ControlInterfaz::ActualizarElementosTurno() {
    const ControlPartida* p = CtrlPartida.get();
    if (!p) return;
    const engine::PrefStore& prefs = world().prefs();
    // During the computer's turn the buttons stay visible but do not respond.
    const bool humano = p->TurnoDeJugador();
    for (std::string_view boton : {"newQuestion", "resolver", "zoomCards", "help"})
        SetInteractable(Child(panelJuego, boton), humano);
    // The same rule as in RefrescarBotonAyuda, taken from the stored counts: more than 1 tile
    // standing, hint unused, and a person playing that side.
    const bool ayuda =
        (p->turnoDe == 1 && p->restantesPlayer1 > 1 && prefs.GetInt(claves::HelpKey(1)) == 0) ||
        (p->turnoDe == 2 && p->restantesPlayer2 > 1 && prefs.GetInt(claves::HelpKey(2)) == 0 &&
         DosJugadores());
    SetActive(Child(panelJuego, "help"), ayuda);
}

void ControlInterfaz::RepintarCabeceraTurno() {
    const ControlPartida* p = CtrlPartida.get();
    // Without a controller the arrow of the second side is shown. Exactly one of the two arrows is
    // on.
    const bool jugador1 = p && p->turnoDe == 1;
    Show(flechaPlayer, jugador1);
    Show(flechaCPU, !jugador1);
}

void ControlInterfaz::HideAllPanels() {
    // Hiding skips the closing steps of a panel: crosses in an open tile panel are not written to
    // the board this way. The result, reward and help panels are left out and need their own
    // calls.
    for (const ObjectRef* panel :
         {&panelCoin, &panelHistorial, &panelFichas, &panelJuego, &panelPreguntas, &panelHair, &panelEyes,
          &panelAccessories, &panelOther, &panelConfirm, &panelConfirmResolver, &panelRespuesta,
          &panelCPUResolved, &panelOptions, &panelExitGame, &panelElegirFicha, &panelChangePlayer})
        Show(*panel, false);
}

void ControlInterfaz::ShowOptions() {
    HideAllPanels();
    // Painted at each opening, so that the buttons show the stored settings.
    PintarBotonesSonido();
    HostState(9);
    Show(panelOptions, true);
}

void ControlInterfaz::PintarBotonesSonido() {
    const engine::PrefStore& prefs = world().prefs();
    // The "isOff" overlay is on while the stored setting is 0.
    SetActive(Child(buttonMusic, "isOff"), prefs.GetInt(claves::kMusic.name) == 0);
    SetActive(Child(buttonSfx, "isOff"), prefs.GetInt(claves::kSfx.name) == 0);
}

void ControlInterfaz::ShowExitGame() {
    HostState(23);
    HideAllPanels();
    Show(panelExitGame, true);
}

void ControlInterfaz::ReloadCurrentScene() {
    HostState(24);
    // With no active scene nothing is loaded.
    if (const engine::Scene* scene = world().activeScene()) world().LoadScene(scene->name());
}

void ControlInterfaz::ReturnToMenu() {
    world().LoadScene("menu");
    HostState(1);
}

// --- Hints and videos -----------------------------------------------------------------------------------

void ControlInterfaz::ShowPanelRewarded() {
    // A toggle: closing needs no other step.
    if (Shown(panelRewarded)) {
        Show(panelRewarded, false);
        return;
    }
    // Without a network no video can be fetched, so both buttons that lead to one are disabled.
    const bool red =
        engine::ScreenSystem::Of(world()).internetReachability() != engine::NetworkReachability::NotReachable;
    engine::GameObject* ventana = Child(panelRewarded, "ventana");
    SetInteractable(ChildOf(ventana, "video"), red);
    SetInteractable(ChildOf(ventana, "confirm"), red);
    HostState(6);
    Show(panelRewarded, true);
    // Clears the previous hint's pictures: only the offer shows.
    if (ventana)
        for (engine::Transform* child : ventana->transform().children()) {
            const std::string& name = child->gameObject().name();
            child->gameObject().SetActive(name == "video" || name == "cancel" || name == "confirm");
        }
}

void ControlInterfaz::RequestRewardedVideo(int type) {
    engine::World& w = world();
    w.log().Info(std::string(kRewardedVideoLog));
    // ComprobarRecompensa reads the type back: 0 asks for a hint, 1 for the match's coins once
    // more.
    w.prefs().SetInt(claves::kRewardType.name, type);
    // Set before the host is called, so that an answer arriving during the call is accepted.
    rewardPending_ = true;
    // The host may answer after this scene has gone; bound to this interface the answer then does nothing.
    engine::OwnedCallback<> done([this] { OnRewardCompleted(); }, this);
    // Registered before the call below for the same reason.
    w.host().SetRewardReceiver([done] { done(); });
    w.host().Call("openVideo");
}

void ControlInterfaz::OnRewardCompleted() {
    // One answer per request: a repeated completion report grants nothing.
    if (!rewardPending_) return;
    // Cleared first, so one request starts the routine once.
    rewardPending_ = false;
    world().prefs().SetInt(claves::kRewardStatus.name, 1);
    StartRoutine(ComprobarRecompensa());
}

engine::Routine ControlInterfaz::ComprobarRecompensa() {
    engine::PrefStore& prefs = world().prefs();
    while (prefs.GetInt(claves::kRewardStatus.name) == -1) co_await engine::Wait::RealSeconds(0.5f);
    // Read only after the wait, which runs on real time and therefore does not depend on the time
    // scale.
    const int status = prefs.GetInt(claves::kRewardStatus.name);
    const int type = prefs.GetInt(claves::kRewardType.name);
    engine::GameObject* panelDouble = Child(panelGameResult, "rewardPanel/panelDouble");
    // The panel may sit inside the reward panel or directly under the result; both places are
    // tried.
    if (!panelDouble) panelDouble = Child(panelGameResult, "panelDouble");
    if (status == 1 && type == 1) {
        // The result's coins once more, and only once: nothing is held after paying.
        if (coinsOnHold > 0) {
            // The amount is kept apart because coinsOnHold goes to 0. If the match paid 20,
            // another 20 is added and the label changes from "+20" to "+40". AddSaturating stops
            // at the limit instead of overflowing.
            const int pago = coinsOnHold;
            engine::AddSaturating(prefs, claves::kCoins.name, pago);
            engine::AddSaturating(prefs, claves::kHistoryCoins.name, pago);
            SetText(Child(panelGameResult, "rewardPanel/qty"), "+" + std::to_string(2 * pago));
            coinsOnHold = 0;
        }
    } else if (status == 1 && type == 0) {
        SetActive(panelDouble, true);
        const ControlPartida* p = CtrlPartida.get();
        // Spends the hint of the player in turn: with the key at 1 neither help-button check
        // offers it again this match.
        prefs.SetInt(claves::HelpKey(p && p->turnoDe == 2 ? 2 : 1), 1);
        if (C_Help) {
            // C_Help is the caption, so its parent is the button to hide. Doing it here avoids
            // waiting for the next refresh.
            if (engine::Transform* boton = C_Help->transform().parent()) boton->gameObject().SetActive(false);
        }
        if (ControlPartida* partida = Partida()) partida->ObtenerPista();
    } else if (status == 0) {
        SetActive(panelDouble, true);
        engine::GameObject* ventana = Child(panelRewarded, "ventana");
        // No reward was given, so both buttons work again for another try.
        SetInteractable(ChildOf(ventana, "video"), true);
        SetInteractable(ChildOf(ventana, "confirm"), true);
    }
}

void ControlInterfaz::ShowHelpPanel() {
    HostState(10);
    Show(helpPanel1, true);
}

void ControlInterfaz::HideHelpPanel() {
    // HideAllPanels does not cover this panel, so it has to be closed here.
    Show(helpPanel1, false);
}

// --- Sounds ---------------------------------------------------------------------------------------------

void ControlInterfaz::ClickSound() {
    PlayClip(SoundClick);
}

void ControlInterfaz::ClickButtonSound(engine::AudioClipRef audio) {
    // A button without a sound of its own gets the common click.
    PlayClip(audio ? audio : SoundClick);
}

// --- Helpers --------------------------------------------------------------------------------------------

ControlPartida* ControlInterfaz::Partida() const {
    // For calls that need the controller: its absence is logged. Code that can do without it reads
    // CtrlPartida directly and stays quiet.
    ControlPartida* p = CtrlPartida.get();
    if (!p) world().log().Warning("ControlInterfaz: no match controller");
    return p;
}

void ControlInterfaz::HostState(int code) {
    world().host().Call("changeState", {code});
}

void ControlInterfaz::PlayClip(const engine::AudioClipRef& clip) {
    // An unassigned clip is simply silent.
    if (clip) options::PlayClip(world(), clip);
}

bool ControlInterfaz::Shown(const ObjectRef& panel) const {
    // Reads the panel's own switch, the one Show sets, whatever the state of its parents. An
    // unassigned panel counts as hidden.
    return panel && panel->activeSelf();
}

void ControlInterfaz::Show(const ObjectRef& panel, bool show) {
    if (panel) panel->SetActive(show);
}

engine::GameObject* ControlInterfaz::Child(const ObjectRef& panel, std::string_view path) const {
    engine::GameObject* found = ChildOf(panel.get(), path);
    // Warns only when the panel exists but lacks the part; an unassigned panel gives null quietly.
    if (!found && panel) world().log().Warningf("ControlInterfaz: \"{}\" has no \"{}\"", panel->name(), path);
    return found;
}

void ControlInterfaz::SetText(engine::GameObject* object, std::string text) {
    if (engine::Text* label = TextOf(object)) label->SetText(std::move(text));
}

void ControlInterfaz::SetLabel(const TextRef& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The first active touch camera. The first of all (inactive ones included) is remembered by the world;
// when it is active it is also the first active one, and the search over every component is not needed.
TouchCamera* ControlInterfaz::ActiveTouchCamera() const {
    engine::World& w = world();
    TouchCamera* first = w.FindObjectOfType<TouchCamera>(true);
    // Having a component is not enough: the object and its parents must be active too.
    if (first && first->gameObject().activeInHierarchy()) return first;
    return w.FindObjectOfType<TouchCamera>();
}

void ControlInterfaz::LockCamera() {
    if (auto* camera = ActiveTouchCamera()) camera->BloquearCamaraPermanente();
}

void ControlInterfaz::UnlockCamera() {
    if (auto* camera = ActiveTouchCamera()) camera->DesbloquearCamara();
}

engine::GameObject* ControlInterfaz::Tablero(int player) const {
    const ControlPartida* p = CtrlPartida.get();
    if (!p) return nullptr;
    // Any number but 2 means player 1's board.
    return player == 2 ? p->tableroJugador2.get() : p->tableroJugador.get();
}

fichaAtributos* ControlInterfaz::FichaDeTablero(int player, int n) const {
    engine::GameObject* tablero = Tablero(player);
    // Null at any step, from a missing controller to a missing tile, ends in a null result that
    // callers must test.
    engine::GameObject* tile = ChildOf(tablero, "fichas/" + TileName(n));
    return tile ? tile->GetComponent<fichaAtributos>() : nullptr;
}

bool ControlInterfaz::JugadorHumanoPregunto() const {
    const ControlPartida* p = CtrlPartida.get();
    // Judges by the current turn, so callers have to ask before the turn passes, as
    // OcultarRespuesta does.
    return p && p->TurnoDeJugador();
}

int ControlInterfaz::Players() const {
    return world().prefs().GetInt(claves::kPlayers.name);
}

engine::Color ControlInterfaz::ColorJugador(int player) const {
    // The raw key: the table itself gives a foreign index its "any other" colour.
    return options::BoardColors(world().prefs().GetInt(claves::PlayerColorKey(player)));
}

void ControlInterfaz::AplicarColoresTablero() {
    options::ApplyBoardColors(world());
    // The avatar backgrounds take the same player colours as the arrows and the tile panel.
    if (engine::Image* image = ImageOf(P1avatarBack.get())) image->SetColor(ColorJugador(1));
    if (engine::Image* image = ImageOf(P2avatarBack.get())) image->SetColor(ColorJugador(2));
}

}  // namespace guessing
