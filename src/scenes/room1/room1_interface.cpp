// The interface of the match scene: one screen-space canvas (portrait, 1080 x 1920 reference pixels) with
// every panel of the match interface, wired to its operations. Children are drawn in creation order, so the
// panels are created from the back (the side panels and the game panel) to the front (the result, the
// hand-over panel and the banner); a panel that opens over another one (the confirmations over the tile
// and question panels, the answer over the game panel) comes later. Every full-screen panel has a
// background that takes the taps, so only the buttons of the topmost panel can be pressed.

#include <array>
#include <string>
#include <string_view>

#include "guessing/match/blink.h"
#include "guessing/match/control_interfaz.h"
#include "guessing/match/tablero.h"
#include "guessing/match/transicion_mensaje.h"
#include "guessing/menu/options.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/room1/room1_names.h"
#include "scenes/room1/room1_scene.h"

namespace scenes::room1 {

using namespace scenes::blocks;

namespace {

using guessing::ControlInterfaz;
using TextRef = ControlInterfaz::TextRef;

// Each panel method below follows one pattern: it creates its object under Root(), stores the
// address in the matching field of ui, adds the children and handlers, and usually ends by
// switching the panel off. The builder itself lives only as long as BuildInterface runs, so
// nothing that outlives that call may refer to it.
struct Builder {
    engine::World& w;
    ControlInterfaz& ui;

    // Wires a tap to an operation of the interface. The handler runs long after this builder is
    // gone, so it holds a plain pointer to the interface and its own copy of the action, never
    // `this`; the interface must therefore outlive its buttons. The click sound is requested
    // before the action; pass click = false to leave it out.
    void On(engine::Button& button, std::function<void(ControlInterfaz&)> action, bool click = true) {
        ControlInterfaz* target = &ui;
        Wire(button, target, [target, action = std::move(action), click] {
            if (click) target->ClickSound();
            action(*target);
        });
    }

    // A labelled button whose label is the interface field `field`.
    engine::Button& LabelledButton(std::string name, GameObject& parent, Vec2 position, Vec2 size,
                                   TextRef& field, std::string labelName, Color color = kButton,
                                   int fontSize = 48) {
        engine::Button& button =
            MakeButton(w, std::move(name), parent, position, size, color, labelName, fontSize);
        // The button makes its own label, so the field is filled by fetching that label back from
        // the finished button.
        field = LabelOf(button);
        return button;
    }

    // Centred on x = 0, with y measured in the parent. The default width of 1000 suits the
    // 1080-wide canvas; the confirmation windows are only 900 wide and pass 820.
    engine::Text& Title(TextRef& field, std::string name, GameObject& parent, float y, int fontSize = 64,
                        float width = 1000) {
        engine::Text& label = Label(w, std::move(name), parent, {0, y}, {width, 140}, fontSize);
        field = &label;
        return label;
    }

    // A round close button at the bottom of a full-screen panel.
    engine::Button& BottomButton(std::string name, GameObject& panel, Color color = kNo) {
        // 130 high around y = -840, the button covers -905 to -775. Content placed lower than -775
        // in a panel that uses it would run into the button.
        return MakeButton(w, std::move(name), panel, {0, -840}, {400, 130}, color);
    }

    // Builds both sides in one loop, pass 0 for the player on the left and pass 1 for the CPU on
    // the right. These panels are not switched off at the end, unlike the full-screen ones.
    void SidePanels() {
        const std::array<float, 2> x{-300, 300};
        for (int i = 0; i < 2; ++i) {
            const bool p1 = i == 0;
            GameObject& side = Centered(w, p1 ? "panelPlayer" : "panelCPU", Root(), {x[i], 850}, {440, 180});
            AddImage(side, kWindow);
            GameObject& avatar =
                Picture(w, p1 ? "P1avatarBack" : "P2avatarBack", side, {-140, 0}, {140, 140});
            // Same place and size as the avatar and created after it, so it covers the avatar with
            // an almost black square for as long as it is active.
            GameObject& hider =
                Picture(w, p1 ? "hider1" : "hider2", side, {-140, 0}, {140, 140}, {0.1f, 0.1f, 0.1f, 1});
            Label(w, "stats", side, {70, 40}, {280, 70}, 44);
            engine::Text& remaining = Label(w, "remaining", side, {70, -40}, {280, 70}, 44);
            remaining.SetText("24 / 24");
            // The arrow hangs from the canvas and not from the side panel, so hiding or moving the
            // panel leaves it alone. The panel spans y 760 to 940 and the arrow 680 to 740, just
            // beneath it.
            GameObject& flecha =
                Picture(w, p1 ? "flechaPlayer" : "flechaCPU", Root(), {x[i], 710}, {120, 60});
            (p1 ? ui.panelPlayer : ui.panelCPU) = &side;
            (p1 ? ui.P1avatarBack : ui.P2avatarBack) = &avatar;
            (p1 ? ui.hider1 : ui.hider2) = &hider;
            (p1 ? ui.flechaPlayer : ui.flechaCPU) = &flecha;
        }
    }

    // The hub of the match interface: its buttons lead to the questions, the solving, the tiles,
    // the log, the hint offer, the options and the help. It starts inactive like the panels it
    // opens, so the interface has to show it when play begins.
    void GamePanel() {
        GameObject& juego = Stretched(w, "panelJuego", Root());
        ui.panelJuego = &juego;
        On(MakeButton(w, "newQuestion", juego, {-265, -580}, {500, 170}),
           [](auto& c) { c.ChangeVisibilityPanelPreguntas(); });
        On(LabelledButton("resolver", juego, {265, -580}, {500, 170}, ui.C_ButtonResolve, "C_ButtonResolve",
                          kYes),
           [](auto& c) { c.Resolver(); });
        On(MakeButton(w, "zoomCards", juego, {-360, -780}, {320, 150}),
           [](auto& c) { c.ChangeVisibilityPanelFichas(); });
        On(MakeButton(w, "historial", juego, {0, -780}, {320, 150}),
           [](auto& c) { c.ChangeVisibilityPanelHistory(); });
        On(LabelledButton("help", juego, {360, -780}, {320, 150}, ui.C_Help, "C_Help", {0.9f, 0.6f, 0.1f, 1}),
           [](auto& c) { c.ShowPanelRewarded(); });
        On(MakeButton(w, "options", juego, {0, 850}, {140, 140}), [](auto& c) { c.ShowOptions(); });
        On(MakeButton(w, "helpButton", juego, {0, 690}, {140, 140}), [](auto& c) { c.ShowHelpPanel(); });
        juego.SetActive(false);
    }

    void CoinPanel() {
        GameObject& coin = Panel(w, "panelCoin", Root());
        ui.panelCoin = &coin;
        ui.TextoElegirLadoCoin = &Label(w, "TextoElegirLadoCoin", coin, {0, 400}, {1000, 200}, 64);
        // The word serves both as the button's object name and as the argument of ElegidoLadoCoin,
        // so changing it here changes what the interface receives. "cara" lands at x = -230 and
        // "cruz" at x = 230. These buttons go without the click sound.
        for (std::string_view lado : {"cara", "cruz"}) {
            const std::string side(lado);
            On(
                MakeButton(w, side, coin, {lado == "cara" ? -230.0f : 230.0f, -50}, {380, 380},
                           {0.85f, 0.7f, 0.2f, 1}),
                [side](auto& c) { c.ElegidoLadoCoin(side); }, false);
        }
        coin.SetActive(false);
    }

    // The 24 entries of a character list: four columns, six rows, tile 1 at the top left.
    static Vec2 EntryPosition(int n) {
        // n counts from 1, hence the n - 1. Tile 1 gives column 0, row 0 and lands at (-382.5,
        // 565); tile 6 gives column 1, row 1 and (-127.5, 315); tile 24 gives column 3, row 5 and
        // (382.5, -685). The -60 moves the whole grid down: with entries 240 high it spans 685 to
        // -805, which clears the heading above and the button at -890 below.
        const int column = (n - 1) % 4, row = (n - 1) / 4;
        return {(column - 1.5f) * 255, (2.5f - row) * 250 - 60};
    }

    // Choosing takes two steps: a tap on an entry reports its number through PlayerEligeFicha, and
    // the button at the bottom then calls PlayerConfirmaFicha.
    void ChoicePanel() {
        GameObject& panel = Panel(w, "panelElegirFicha", Root());
        ui.panelElegirFicha = &panel;
        Label(w, "desc", panel, {0, 830}, {1000, 140}, 52);
        for (int n = 1; n <= guessing::kFichasPorTablero; ++n) {
            // The tile number as text is both the entry's object name and the value its handler
            // passes on. The handler keeps its own copy, because this string ends with the loop
            // pass.
            const std::string numero = std::to_string(n);
            engine::Button& entry = MakeButton(w, numero, panel, EntryPosition(n), {230, 240}, kWhite);
            Picture(w, "pic", entry.gameObject(), {0, 25}, {200, 170});
            Label(w, "name", entry.gameObject(), {0, -95}, {220, 44}, 30);
            On(entry, [numero](auto& c) { c.PlayerEligeFicha(numero); });
        }
        engine::Button& close = MakeButton(w, "close", panel, {0, -890}, {400, 110}, kYes);
        On(close, [](auto& c) { c.PlayerConfirmaFicha(); });
        // Starts hidden, so the choice cannot be confirmed from here until something activates the
        // button.
        close.gameObject().SetActive(false);
        panel.SetActive(false);
    }

    // Builds the question path in the order it is walked: the categories, one panel of questions
    // per category, then the confirmation. A category button opens its panel, a question button
    // calls MakeQuestion with its key, and "ask" calls ConfirmQuestion. Since the confirmation is
    // created last, it is drawn over the panels that lead to it.
    void QuestionPanels() {
        GameObject& categorias = Panel(w, "panelPreguntas", Root());
        ui.panelPreguntas = &categorias;
        Title(ui.C_TitleNewQuestion, "C_TitleNewQuestion", categorias, 700);
        using guessing::CategoriaPregunta;
        // Takes the object name from the shared table, so a button renamed there stays in step
        // with the code that looks it up. The table holds string views, while the button needs a
        // string of its own.
        auto button = [](CategoriaPregunta c) { return std::string(NamesOf(c).button); };
        On(LabelledButton(button(CategoriaPregunta::Hair), categorias, {-250, 200}, {440, 300}, ui.C_Hair,
                          "C_Hair"),
           [](auto& c) { c.ChangeVisibilityPanelHair(); });
        On(LabelledButton(button(CategoriaPregunta::Eyes), categorias, {250, 200}, {440, 300}, ui.C_Eyes,
                          "C_Eyes"),
           [](auto& c) { c.ChangeVisibilityPanelEyes(); });
        On(LabelledButton(button(CategoriaPregunta::Accessories), categorias, {-250, -200}, {440, 300},
                          ui.C_Accessories, "C_Accessories"),
           [](auto& c) { c.ChangeVisibilityPanelAccessories(); });
        On(LabelledButton(button(CategoriaPregunta::Other), categorias, {250, -200}, {440, 300}, ui.C_Other,
                          "C_Other"),
           [](auto& c) { c.ChangeVisibilityPanelOther(); });
        On(BottomButton("close", categorias), [](auto& c) { c.ChangeVisibilityPanelJuego(); });
        categorias.SetActive(false);

        // One question button. The key is its object name and also the argument of MakeQuestion,
        // so it must be a key that the match logic understands.
        struct Pregunta {
            std::string_view key;
            // A pointer to member: it names which text field of the interface receives the label,
            // so one loop can fill a different field for each row of the tables below.
            TextRef ControlInterfaz::*label;
            std::string_view labelName;
        };
        // Builds one category's panel. It captures by reference, which is fine because it is only
        // called inside this method; the tap handlers it creates outlive the call and so copy
        // their key.
        auto panel = [&](CategoriaPregunta category, ControlInterfaz::ObjectRef& field, TextRef& title,
                         const char* titleName, std::initializer_list<Pregunta> preguntas) {
            GameObject& p = Panel(w, std::string(NamesOf(category).panel), Root());
            field = &p;
            Title(title, titleName, p, 700);
            int i = 0;
            for (const Pregunta& q : preguntas) {
                // Two columns, filled row by row; i / 2 has to stay an integer division. Question
                // 0 lands at (-250, 400), question 1 at (250, 400) and question 6, alone in the
                // fourth row, at (-250, -440). Eight questions fit; a fifth row would sit at y =
                // -720 and overlap the back button, whose top edge is at -775.
                const Vec2 at{(i % 2) * 500.0f - 250, 400 - (i / 2) * 280.0f};
                const std::string key(q.key);
                On(LabelledButton(key, p, at, {440, 220}, ui.*q.label, std::string(q.labelName)),
                   [key](auto& c) { c.MakeQuestion(key); });
                ++i;
            }
            // Makes the same call as "newQuestion" on the game panel, which leads back to the
            // categories.
            On(BottomButton("back", p), [](auto& c) { c.ChangeVisibilityPanelPreguntas(); });
            p.SetActive(false);
        };
        using C = ControlInterfaz;
        // Key and label field do not always share a name: "hairYellow" goes with C_HairBlonde and
        // "hairOrange" with C_HairGinger. That is why each row spells out both instead of deriving
        // one from the other.
        panel(CategoriaPregunta::Hair, ui.panelHair, ui.C_TitleHair, "C_TitleHair",
              {{"hairBrown", &C::C_HairBrown, "C_HairBrown"},
               {"hairBlack", &C::C_HairBlack, "C_HairBlack"},
               {"hairYellow", &C::C_HairBlonde, "C_HairBlonde"},
               {"hairOrange", &C::C_HairGinger, "C_HairGinger"},
               {"hairLong", &C::C_HairLong, "C_HairLong"},
               {"hairShort", &C::C_HairShort, "C_HairShort"},
               {"hairBald", &C::C_HairBald, "C_HairBald"}});
        panel(CategoriaPregunta::Eyes, ui.panelEyes, ui.C_TitleEyes, "C_TitleEyes",
              {{"eyesBrown", &C::C_EyesBrown, "C_EyesBrown"},
               {"eyesGreen", &C::C_EyesGreen, "C_EyesGreen"},
               {"eyesBlue", &C::C_EyesBlue, "C_EyesBlue"}});
        panel(CategoriaPregunta::Accessories, ui.panelAccessories, ui.C_TitleAccessories,
              "C_TitleAccessories",
              {{"accGlasses", &C::C_AccGlasses, "C_AccGlasses"},
               {"accEarrings", &C::C_AccEarrings, "C_AccEarrings"},
               {"accHair", &C::C_AccHair, "C_AccHair"},
               {"accHat", &C::C_AccHat, "C_AccHat"}});
        panel(CategoriaPregunta::Other, ui.panelOther, ui.C_TitleOther, "C_TitleOther",
              {{"otherSkinWhite", &C::C_SkinWhite, "C_SkinWhite"},
               {"otherSkinBlack", &C::C_SkinBlack, "C_SkinBlack"},
               {"otherBeard", &C::C_Beard, "C_Beard"},
               {"otherMoustache", &C::C_Moustache, "C_Moustache"}});

        GameObject& confirm = Panel(w, "panelConfirm", Root());
        ui.panelConfirm = &confirm;
        GameObject& ventana = Centered(w, "ventana", confirm, {0, 0}, {900, 800});
        AddImage(ventana, kWindow);
        Title(ui.C_TitleConfirm, "C_TitleConfirm", ventana, 300, 56, 820);
        ui.C_ConfirmQuestionHeader = &Label(w, "C_ConfirmQuestionHeader", ventana, {0, 160}, {820, 100}, 44);
        // No interface field is set for this label, unlike the title and header above it, so its
        // object name is the handle other code has on it. The same holds for the other unassigned
        // texts and pictures in these panels.
        Label(w, "question", ventana, {0, 0}, {820, 200}, 52);
        On(LabelledButton("ask", ventana, {-200, -270}, {340, 150}, ui.C_ButtonAsk, "C_ButtonAsk", kYes),
           [](auto& c) { c.ConfirmQuestion(); });
        On(MakeButton(w, "cancel", ventana, {200, -270}, {340, 150}, kNo),
           [](auto& c) { c.ChangeVisibilityPanelConfirm(); });
        confirm.SetActive(false);
    }

    // A scrolling list built as a chain: "Historial" carries the scroll component, "Viewport"
    // clips, and "Content" holds the entries and is what moves. Only vertical scrolling is left
    // on.
    void LogPanel() {
        GameObject& panel = Panel(w, "panelHistorial", Root(), kWindow);
        ui.panelHistorial = &panel;
        Title(ui.C_TitleResponseHistory, "C_TitleResponseHistory", panel, 830);
        GameObject& historial = Centered(w, "Historial", panel, {0, 0}, {1000, 1480});
        auto& scroll = historial.AddComponent<engine::ScrollRect>();
        scroll.SetHorizontal(false);
        GameObject& viewport = Stretched(w, "Viewport", historial);
        AddImage(viewport, {0, 0, 0, 0.2f});
        // The mask works with the image added just before it and keeps that image from being
        // drawn, so the faint colour above does not appear; the image still has to be there.
        viewport.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
        constexpr float kEntryHeight = 130;
        // The content is 34 * 130 = 4420 high and hangs from the top centre of the viewport. Its
        // centre goes half that height down, at -2210, so that its top edge meets the viewport's
        // and the list opens at entry 1. Around 11 entries fit in the 1480 of visible height.
        GameObject& content = Element(w, "Content", viewport, {0.5f, 1}, {0, -34 * kEntryHeight / 2},
                                      {1000, 34 * kEntryHeight});
        // Positions count from the middle of the content: entry 1 is at 2210 - 65 = 2145 and entry
        // 34 at -2145. The count 34 also sets the content's height and offset, so all its uses
        // must change together or entries fall outside the scrolled area.
        for (int k = 1; k <= 34; ++k)
            Label(w, std::to_string(k), content, {0, 34 * kEntryHeight / 2 - (k - 0.5f) * kEntryHeight},
                  {960, kEntryHeight - 10}, 36, engine::TextAnchor::MiddleLeft);
        // The scroll component is added before its two parts exist, so they can only be handed
        // over here.
        scroll.SetContent(&Rt(content));
        scroll.SetViewport(&Rt(viewport));
        On(BottomButton("close", panel), [](auto& c) { c.ChangeVisibilityPanelHistory(); });
        panel.SetActive(false);
    }

    // The grid matches the choice panel's, as both take their places from EntryPosition. nombres
    // is ordered by tile number, with tile 1 at index 0.
    void TilePanel(const std::vector<std::string>& nombres) {
        GameObject& panel = Panel(w, "panelFichas", Root());
        ui.panelFichas = &panel;
        for (int n = 1; n <= guessing::kFichasPorTablero; ++n) {
            const std::string numero = std::to_string(n);
            engine::Button& entry = MakeButton(w, numero, panel, EntryPosition(n), {230, 240}, kWhite);
            GameObject& go = entry.gameObject();
            go.AddComponent<guessing::blink>().initOnStart = false;
            GameObject& pic = Picture(w, "pic", go, {0, 25}, {200, 170});
            // The caption carries the character's name for solving; it stays invisible under the picture.
            engine::Text& caption = Label(w, "Text", pic, {0, 0}, {200, 170}, 20);
            caption.SetColor({1, 1, 1, 0});
            // A list shorter than the board is accepted: the tiles beyond its end simply get no
            // caption text, and the check keeps the index within the list.
            if (n <= static_cast<int>(nombres.size())) caption.SetText(nombres[static_cast<size_t>(n - 1)]);
            Label(w, "name", go, {0, -95}, {220, 44}, 30);
            GameObject& cross = Picture(w, "cross", go, {0, 25}, {200, 170}, {0.9f, 0.1f, 0.1f, 0.8f});
            // Only the image is disabled here and the object stays active, whereas "assistant"
            // below is switched off as a whole. Showing the cross therefore means enabling its
            // Image; SetActive would change nothing.
            cross.GetComponent<engine::Image>()->SetEnabled(false);
            Picture(w, "assistant", go, {85, 95}, {50, 50}, {1, 0.85f, 0, 1}).SetActive(false);
            On(
                entry, [numero](auto& c) { c.CambiarEstadoFichaInterfaz(numero); }, false);
        }
        On(MakeButton(w, "close", panel, {0, -890}, {400, 110}, kYes),
           [](auto& c) { c.ChangeVisibilityPanelFichas(); });
        panel.SetActive(false);
    }

    // The last check before a solution counts: "confirm" calls ConfirmarResolucion, while "cancel"
    // goes through its own closing call and not through a visibility switch of another panel.
    void SolvePanels() {
        GameObject& confirm = Panel(w, "panelConfirmResolver", Root());
        ui.panelConfirmResolver = &confirm;
        GameObject& ventana = Centered(w, "ventana", confirm, {0, 0}, {900, 1300});
        AddImage(ventana, kWindow);
        Title(ui.C_TitleResolve, "C_TitleResolve", ventana, 550, 56, 820);
        Picture(w, "charImage", ventana, {0, 230}, {400, 400});
        Label(w, "question", ventana, {0, -70}, {820, 160}, 48);
        ui.C_ResolveAdvice = &Label(w, "C_ResolveAdvice", ventana, {0, -250}, {820, 160}, 36);
        On(MakeButton(w, "confirm", ventana, {-200, -500}, {340, 150}, kYes),
           [](auto& c) { c.ConfirmarResolucion(); });
        On(MakeButton(w, "cancel", ventana, {200, -500}, {340, 150}, kNo),
           [](auto& c) { c.CerrarPanelConfirmarResolver(); });
        confirm.SetActive(false);
    }

    void AnswerPanel() {
        GameObject& panel = Panel(w, "panelRespuesta", Root());
        ui.panelRespuesta = &panel;
        // The whole panel is the button: a tap anywhere dismisses the answer.
        On(panel.AddComponent<engine::Button>(), [](auto& c) { c.OcultarRespuesta(); });
        Picture(w, "foto", panel, {0, 380}, {420, 420});
        GameObject& box = Centered(w, "Panel", panel, {0, -250}, {1000, 620});
        AddImage(box, kWindow, false);
        Label(w, "titulo", box, {0, 210}, {940, 120}, 52);
        Label(w, "pregunta", box, {0, 20}, {940, 200}, 48);
        Label(w, "respuesta", box, {0, -190}, {940, 140}, 56);
        panel.SetActive(false);
    }

    // The "ok" button is the only control here, so the one way on from this panel is showYouLose.
    void ComputerResultPanel() {
        GameObject& panel = Panel(w, "panelCPUResolved", Root());
        ui.panelCPUResolved = &panel;
        Title(ui.C_CPUResolvesTitle, "C_CPUResolvesTitle", panel, 700);
        GameObject& box = Centered(w, "Panel", panel, {0, 50}, {1000, 1000});
        AddImage(box, kWindow, false);
        Picture(w, "charImage", box, {0, 150}, {450, 450});
        Label(w, "solucion", box, {0, -300}, {940, 240}, 48);
        On(BottomButton("ok", panel, kYes), [](auto& c) { c.showYouLose(); });
        panel.SetActive(false);
    }

    // One panel serves both the offer and the hint that follows. At first only the offer shows,
    // with "video", "confirm" and "cancel"; the title, the yes and no marks, the pictures and the
    // second close button start hidden and have to be activated for the hint.
    void HintPanel() {
        GameObject& panel = Panel(w, "panelRewarded", Root());
        ui.panelRewarded = &panel;
        Title(ui.C_HelpTitle, "C_HelpTitle", panel, 700);
        GameObject& ventana = Centered(w, "ventana", panel, {0, 0}, {1000, 1100});
        AddImage(ventana, kWindow, false);
        On(MakeButton(w, "video", ventana, {-220, -150}, {360, 220}, kYes),
           [](auto& c) { c.RequestRewardedVideo(0); });
        // Both this button and "video" request the video with 0; the result panel passes 1 for its
        // own offer.
        On(MakeButton(w, "confirm", ventana, {220, -150}, {360, 220}, kButton),
           [](auto& c) { c.RequestRewardedVideo(0); });
        // The same call that the "help" button on the game panel makes, so opening and leaving the
        // offer run through one operation.
        On(MakeButton(w, "cancel", ventana, {0, -330}, {360, 130}, kNo),
           [](auto& c) { c.ShowPanelRewarded(); });
        engine::Button& closeRewarded = MakeButton(w, "closeRewarded", ventana, {0, -470}, {360, 130}, kNo);
        On(closeRewarded, [](auto& c) { c.ShowPanelRewarded(); });
        closeRewarded.gameObject().SetActive(false);
        Label(w, "pistaTitle", ventana, {0, 420}, {900, 140}, 56).gameObject().SetActive(false);
        // The yes and no marks share one spot, so at most one of them should be active at a time.
        Picture(w, "si", ventana, {300, 150}, {140, 140}, kYes).SetActive(false);
        Picture(w, "no", ventana, {300, 150}, {140, 140}, kNo).SetActive(false);
        // One picture per answer a hint can give; only the given one shows.
        for (std::string_view picture :
             {"pelomarron", "pelonegro", "peloamarillo", "pelonaranja", "pelostylelargo", "pelostylecorto",
              "pelostylecalvo", "ojosmarron", "ojosverde", "ojosazul", "skinblanco", "skinnegro", "gafas",
              "pendientes", "barba", "bigote", "sombrero", "accesoriopelo"})
            Picture(w, std::string(picture), ventana, {0, 150}, {320, 320}).SetActive(false);
        panel.SetActive(false);
    }

    // The panel itself is the button, as there is no separate one for closing it.
    void HelpPanel() {
        GameObject& panel = Panel(w, "helpPanel1", Root(), kWindow);
        ui.helpPanel1 = &panel;
        Picture(w, "picture", panel, {0, 0}, {1000, 1600});
        On(panel.AddComponent<engine::Button>(), [](auto& c) { c.HideHelpPanel(); });
        panel.SetActive(false);
    }

    void OptionsPanels() {
        GameObject& panel = Panel(w, "panelOptions", Root());
        ui.panelOptions = &panel;
        // The sound handlers need the world after this builder is gone. Naming w inside them would
        // capture `this`, so they copy this pointer instead.
        engine::World* world = &w;
        // Makes one sound switch, with flip as the function that toggles its setting. On a tap the
        // setting flips first and PintarBotonesSonido runs afterwards, so the repaint sees the new
        // state. On asks for the click sound even earlier, thus still under the old setting.
        auto sound = [&](const char* name, float x, void (*flip)(engine::World&)) -> GameObject& {
            engine::Button& button = MakeButton(w, name, panel, {x, 250}, {300, 300});
            Picture(w, "isOff", button.gameObject(), {0, 0}, {300, 40}, kNo).SetActive(false);
            On(button, [world, flip](auto& c) {
                flip(*world);
                c.PintarBotonesSonido();
            });
            return button.gameObject();
        };
        ui.buttonMusic = &sound("buttonMusic", -200, &guessing::options::TurnOnOffMusic);
        ui.buttonSfx = &sound("buttonSfx", 200, &guessing::options::TurnOnOffSfx);
        On(MakeButton(w, "exit", panel, {0, -150}, {500, 160}, kNo), [](auto& c) { c.ShowExitGame(); });
        On(BottomButton("close", panel, kYes), [](auto& c) { c.ChangeVisibilityPanelJuego(); });
        panel.SetActive(false);

        // Created after the options so that it is drawn over them. "no" makes the same call as the
        // options' close button, so declining does not go back through ShowOptions.
        GameObject& exit = Panel(w, "panelExitGame", Root());
        ui.panelExitGame = &exit;
        ui.C_OptionsExitGame = &Label(w, "C_OptionsExitGame", exit, {0, 250}, {1000, 240}, 56);
        On(MakeButton(w, "yes", exit, {-230, -100}, {380, 170}, kYes), [](auto& c) { c.ReturnToMenu(); });
        On(MakeButton(w, "no", exit, {230, -100}, {380, 170}, kNo),
           [](auto& c) { c.ChangeVisibilityPanelJuego(); });
        exit.SetActive(false);
    }

    // Built with the look of a win: the win logo and all three stars are visible, and the lose
    // logo is hidden. Whoever shows the panel must switch these to match the real result.
    void ResultPanel() {
        GameObject& panel = Panel(w, "panelGameResult", Root(), kWindow);
        ui.panelGameResult = &panel;
        GameObject& confetti = Stretched(w, "confetti", panel);
        AddImage(confetti, {1, 1, 1, 0.15f}, false);
        Label(w, "title", panel, {0, 780}, {1000, 160}, 72);
        Picture(w, "winLogo", panel, {0, 520}, {360, 300}, {0.95f, 0.8f, 0.2f, 1});
        Picture(w, "loseLogo", panel, {0, 520}, {360, 300}, {0.5f, 0.5f, 0.55f, 1}).SetActive(false);
        // s - 2 centres the row: the stars land at x = -160, 0 and 160, with 30 between neighbours
        // that are 130 wide.
        for (int s = 1; s <= 3; ++s)
            Picture(w, "star" + std::to_string(s), panel, {(s - 2) * 160.0f, 290}, {130, 130},
                    {1, 0.85f, 0.1f, 1});
        for (int i = 1; i <= 2; ++i) {
            GameObject& player = Centered(w, "player" + std::to_string(i), panel,
                                          {i == 1 ? -250.0f : 250.0f, -50}, {440, 520});
            AddImage(player, kDim, false);
            Picture(w, "card", player, {0, 40}, {360, 360});
            // Only the second player's box gets a title. The panel has a "title" of its own, so a
            // look-up must go through "player2/title" to reach this one.
            if (i == 2) Label(w, "title", player, {0, -210}, {400, 80}, 44);
        }
        GameObject& reward = Centered(w, "rewardPanel", panel, {0, -440}, {900, 200});
        AddImage(reward, kDim, false);
        Label(w, "qty", reward, {-200, 0}, {400, 160}, 64);
        engine::Button& doble = MakeButton(w, "panelDouble", reward, {220, 0}, {380, 160}, kYes);
        // The offer goes away when used: the video pays the result coins once more, once.
        On(doble, [](auto& c) {
            // The button is found by its path below the result panel, so renaming "rewardPanel" or
            // "panelDouble" above would leave the offer on screen. If the panel or the path is
            // missing, nothing is hidden and the video is still requested. Hiding comes before the
            // request, so a second tap finds no button.
            if (c.panelGameResult)
                if (auto* t = c.panelGameResult->transform().Find("rewardPanel/panelDouble"))
                    t->gameObject().SetActive(false);
            c.RequestRewardedVideo(1);
        });
        On(LabelledButton("exit", panel, {-250, -730}, {440, 160}, ui.C_VictoryButtonExit,
                          "C_VictoryButtonExit", kNo),
           [](auto& c) { c.ReturnToMenu(); });
        On(LabelledButton("repeat", panel, {250, -730}, {440, 160}, ui.C_VictoryButtonRepeat,
                          "C_VictoryButtonRepeat", kYes),
           [](auto& c) { c.ReloadCurrentScene(); });
        panel.SetActive(false);
    }

    // The 0.95 alpha makes the backdrop nearly opaque, so hardly anything of the match shows
    // through while the device changes hands. A tap anywhere on it calls
    // ChangeVisibilityPanelChangePlayer.
    void HandOverPanel() {
        GameObject& panel = Panel(w, "panelChangePlayer", Root(), {0, 0, 0, 0.95f});
        ui.panelChangePlayer = &panel;
        On(panel.AddComponent<engine::Button>(), [](auto& c) { c.ChangeVisibilityPanelChangePlayer(); });
        GameObject& box = Centered(w, "Panel", panel, {0, 0}, {1000, 400});
        AddImage(box, kWindow, false);
        Label(w, "titulo", box, {0, 0}, {940, 300}, 64);
        panel.SetActive(false);
    }

    // The banner stays active from the start and is invisible only through its alpha of 0. The
    // interface gets no field for it; its tag is what other code can find it by.
    void Banner() {
        engine::Text& text = Label(w, "mensaje", Root(), {0, 420}, {1000, 220}, 64);
        text.SetColor({0.8f, 0.8f, 0, 0});
        text.gameObject().SetTag("mensaje");
        text.gameObject().AddComponent<guessing::transicionMensaje>();
    }

    GameObject& Root() { return *root; }
    // Null until BuildInterface sets it. Root() dereferences it without a check, so it must be set
    // before the first panel method runs.
    GameObject* root = nullptr;
};

}  // namespace

// Creates the canvas and fills the fields of ui with the objects built on it. When it returns, the
// side panels and their arrows are all that shows, since every full-screen panel is off and the
// banner is transparent; opening the first panel is left to the interface. nombres is read only
// during this call.
void BuildInterface(engine::World& w, ControlInterfaz& ui, const std::vector<std::string>& nombres) {
    GameObject& canvas = w.CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Builder b{w, ui};
    b.root = &canvas;
    // The order of these calls is the drawing order, so moving one changes which panel covers
    // which and takes the taps.
    b.SidePanels();
    b.GamePanel();
    b.CoinPanel();
    b.ChoicePanel();
    b.QuestionPanels();
    b.LogPanel();
    b.TilePanel(nombres);
    b.SolvePanels();
    b.AnswerPanel();
    b.ComputerResultPanel();
    b.HintPanel();
    b.HelpPanel();
    b.OptionsPanels();
    b.ResultPanel();
    b.HandOverPanel();
    b.Banner();
}

}  // namespace scenes::room1
