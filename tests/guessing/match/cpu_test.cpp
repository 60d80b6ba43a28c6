// The computer opponent and the hint: which questions count as useful, what an answer rules out, the
// computer's turn (its thinking time, its choice of question, solving), and the hint's choice of attribute.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control_partida_test_support.h"
#include "guessing/match/control_interfaz.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/diccionario.h"
#include "guessing/match/preguntas.h"

namespace guessing {
namespace {

using partida_test::Rig;
using partida_test::RigOptions;

// Builds a one-player match with a banner, confirms player 1's character and hands the turn to the
// computer. The Rig belongs to `holder`, so the returned pointer lasts only as long as that holder
// keeps it. The seed feeds the world's random source, which lets a test repeat or vary the
// computer's draws.
Rig* NewMatch(std::unique_ptr<Rig>& holder, int p1, std::uint32_t seed = 1) {
    RigOptions o;
    o.seed = seed;
    o.banner = true;
    holder = std::make_unique<Rig>(o);
    holder->Choose(p1);
    holder->ctrl->turnoDe = 2;
    return holder.get();
}

// Copies the computer's marks in the order of allCharsCPU, so entry i of a snapshot can later be
// compared with allCharsCPU[i]. It is a copy: answers given afterwards do not change it.
std::vector<bool> Marks(const ControlPartida& c) {
    std::vector<bool> marks;
    for (const auto& f : c.allCharsCPU) marks.push_back(f->descartadaPorCPU);
    return marks;
}

// Runs one computer turn to its end; false if it did not end within 7 s.
bool PlayCpuTurn(Rig& rig) {
    // The limit of 7 s leaves room for the longest thinking time, 6 s. RunUntil steps a frame
    // before it asks, so a turn that already ended inside StartTurnoCPU is still reported as
    // ended.
    rig.ctrl->StartTurnoCPU();
    return rig.RunUntil([&] { return !rig.ctrl->TurnoCPUEnCurso(); }, 7);
}

// Makes tile `copy` of player `player`'s board look exactly like tile `model` (name aside).
void LookAlike(Rig& rig, int player, int model, int copy) {
    fichaAtributos& m = *rig.Tile(player, model);
    fichaAtributos& c = *rig.Tile(player, copy);
    const std::string nombre = c.nombre;
    // The copy covers all ten attributes, because one left out could still let a question tell the
    // two tiles apart. The marks descartadaPorCPU and descartadaPorPlayer are not copied; callers
    // set them separately.
    c.peloColor = m.peloColor;
    c.peloLongitud = m.peloLongitud;
    c.colorOjos = m.colorOjos;
    c.colorPiel = m.colorPiel;
    c.tieneGafas = m.tieneGafas;
    c.tienePendientes = m.tienePendientes;
    c.tieneBarba = m.tieneBarba;
    c.tieneBigote = m.tieneBigote;
    c.tieneSombrero = m.tieneSombrero;
    c.tieneAccesorioPelo = m.tieneAccesorioPelo;
}

// --- Useful questions and ruling out ---------------------------------------------------------------------

TEST(CpuQuestions, AQuestionIsUsefulOnlyWhileItSplitsTheCandidates) {
    std::unique_ptr<Rig> holder;
    Rig& rig = *NewMatch(holder, 1);
    ControlPartida& c = *rig.ctrl;
    for (const Pregunta& p : kPreguntas) {
        int have = 0;
        // Nobody is ruled out yet, so the count runs over the whole board. With 5 yes answers a
        // question splits the 24 into 5 and 19 and is useful; with 0 or 24 everybody answers alike
        // and it tells nothing.
        for (const auto& f : c.allCharsCPU) have += RespondePregunta(p.clave, *f) ? 1 : 0;
        EXPECT_EQ(c.PreguntaSinFichas(p.clave), have == 0 || have == 24) << p.clave;
    }
    // An unknown key counts as useless. So does the empty one, which matters because a used
    // question leaves an empty string in its slot of tiposPreguntas.
    EXPECT_TRUE(c.PreguntaSinFichas("notAQuestion"));
    EXPECT_TRUE(c.PreguntaSinFichas(""));

    // Only glasses wearers left: the glasses question tells nothing any more, and only candidates count.
    c.DescartarFichasCPU("accGlasses", true);
    EXPECT_TRUE(c.PreguntaSinFichas("accGlasses"));
    for (const Pregunta& p : kPreguntas) {
        // Collects the distinct answers of the remaining candidates. Two means both yes and no
        // occur, so the question splits them; one means they all agree, and that makes it useless.
        std::set<bool> answers;
        for (const auto& f : c.allCharsCPU)
            if (!f->descartadaPorCPU) answers.insert(RespondePregunta(p.clave, *f));
        EXPECT_EQ(c.PreguntaSinFichas(p.clave), answers.size() < 2) << p.clave;
    }
}

TEST(CpuQuestions, AnAnswerRulesOutExactlyTheCharactersItExcludes) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        // Each answer gets a fresh match, since the marks of the first pass would otherwise carry
        // over into the second.
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, 1);
        ControlPartida& c = *rig.ctrl;
        c.DescartarFichasCPU("hairBald", answer);
        int standing = 0;
        for (const auto& f : c.allCharsCPU) {
            // For the answer yes, a character with hair gives false != true and is ruled out. For
            // the answer no, a bald one gives true != false and is ruled out.
            EXPECT_EQ(f->descartadaPorCPU, (f->peloLongitud == "calvo") != answer) << f->nombre;
            standing += f->descartadaPorCPU ? 0 : 1;
        }
        // These bounds keep the test meaningful: the board needs both bald and haired characters,
        // or one of the answers would rule out nobody or everybody.
        EXPECT_GT(standing, 0);
        EXPECT_LT(standing, 24);
        EXPECT_EQ(c.fichasRestantesCPU, standing);

        // Marks only accumulate: a later answer never brings a character back.
        const std::vector<bool> before = Marks(c);
        // The opposite answer excludes exactly those the first one left standing. With the old
        // marks kept, nobody remains, hence the count of 0 below.
        c.DescartarFichasCPU("hairBald", !answer);
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i]) {
                EXPECT_TRUE(c.allCharsCPU[i]->descartadaPorCPU);
            }
        }
        EXPECT_EQ(c.fichasRestantesCPU, 0);
    }
}

// Both answers are tried because a key that merely read as "no" for everybody would rule out all
// 24 when the answer is yes. Other tests rely on this behaviour: after writing marks by hand they
// pass an unknown key just to refresh fichasRestantesCPU.
TEST(CpuQuestions, AKeyOutsideTheCatalogueRulesOutNothing) {
    for (bool answer : {true, false}) {
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, 1);
        rig.ctrl->DescartarFichasCPU("hairPurple", answer);
        EXPECT_EQ(rig.ctrl->fichasRestantesCPU, 24);
        for (bool m : Marks(*rig.ctrl)) EXPECT_FALSE(m);
    }
}

TEST(CpuQuestions, OpenQuestionsIgnoreWhiteSpace) {
    std::unique_ptr<Rig> holder;
    Rig& rig = *NewMatch(holder, 1);
    ControlPartida& c = *rig.ctrl;
    // A new match starts with 18 open questions. One slot is then emptied and another filled with
    // blanks and a tab; neither counts as open, so 16 remain.
    EXPECT_EQ(c.PreguntasRestantesCPU(), 18);
    c.tiposPreguntas[0] = "";
    c.tiposPreguntas[1] = "  \t";
    EXPECT_EQ(c.PreguntasRestantesCPU(), 16);
}

// --- The computer's turn ---------------------------------------------------------------------------------

TEST(CpuTurn, WaitsThreeToSixWholeSeconds) {
    // This step is finer than the rig's usual 1/60 s frame, which is why the loop below calls Step
    // itself instead of using RunUntil. It also sets the tolerance of the measurement.
    constexpr float kTick = 0.01f;
    std::set<int> waits;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, 5, seed);
        const double start = rig.world.time().time;
        rig.ctrl->StartTurnoCPU();
        while (rig.ctrl->preguntasRealizadas == 0 && rig.world.time().time < start + 7) rig.world.Step(kTick);
        const double waited = rig.world.time().time - start;
        // The wait is seen at the first step after it ends, so it may overshoot by one tick. A
        // reading of 4.01 s rounds to 4 and lies within the allowed 0.0101.
        const int whole = static_cast<int>(std::lround(waited));
        EXPECT_NEAR(waited, whole, kTick + 1e-4) << "seed " << seed;
        EXPECT_GE(whole, 3);
        EXPECT_LE(whole, 6);
        waits.insert(whole);
    }
    // Over the 24 seeds each of the four waits must turn up at least once, so a wait that is fixed
    // or never reaches an end of the range fails here.
    EXPECT_EQ(waits, (std::set<int>{3, 4, 5, 6}));
}

TEST(CpuTurn, AsksOneUsefulQuestionAndDropsTheUselessOnesItDraws) {
    int dropped = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, static_cast<int>(seed), seed);
        ControlPartida& c = *rig.ctrl;
        const fichaAtributos& p1 = *c.personajePlayer;
        // Three candidates left (player 1's and two others): most questions tell them nothing.
        const int a = static_cast<int>(seed % 24) + 1, b = static_cast<int>((seed + 6) % 24) + 1;
        // Seed 1 keeps tiles 2 and 8 besides player 1's character, and seed 24 keeps 1 and 7. The
        // marks are written directly, so the counter is out of date until the recount after the
        // loop.
        for (int n = 1; n <= 24; ++n) {
            fichaAtributos* f = rig.Tile(1, n);
            f->descartadaPorCPU = f != &p1 && n != a && n != b;
        }
        c.DescartarFichasCPU("notAQuestion", false);  // recount
        // With a single candidate the computer would solve instead of asking, and the checks on
        // the question below would have nothing to look at.
        ASSERT_GE(c.fichasRestantesCPU, 2);
        // Usefulness has to be recorded before the turn. The answer changes the marks, and
        // afterwards even the question just asked no longer splits the candidates.
        std::map<std::string, bool> uselessBefore;
        for (const std::string& q : c.tiposPreguntas) uselessBefore[q] = c.PreguntaSinFichas(q);
        const std::vector<std::string> openBefore = c.tiposPreguntas;
        const std::vector<bool> marksBefore = Marks(c);

        ASSERT_TRUE(PlayCpuTurn(rig));
        ASSERT_EQ(c.preguntasRealizadas, 1) << "one question per turn";
        std::string asked;
        // Used and dropped questions are emptied in place, so comparing slot by slot shows what
        // the turn consumed. Those that were useless beforehand count as dropped draws; exactly
        // one useful question may be gone, and that is the one asked.
        for (size_t i = 0; i < openBefore.size(); ++i) {
            if (!c.tiposPreguntas[i].empty()) continue;
            if (uselessBefore[openBefore[i]]) {
                ++dropped;
                continue;
            }
            EXPECT_TRUE(asked.empty()) << "a second useful question was used up: " << openBefore[i];
            asked = openBefore[i];
        }
        ASSERT_FALSE(asked.empty()) << "the question asked was a useful one";

        // The computer's question is about player 1's character, so the true answer is worked out
        // from that tile. A candidate whose own answer differs must now be marked, and earlier
        // marks must remain.
        const bool answer = RespondePregunta(asked, p1);
        for (size_t i = 0; i < c.allCharsCPU.size(); ++i) {
            const bool excluded = RespondePregunta(asked, *c.allCharsCPU[i]) != answer;
            EXPECT_EQ(c.allCharsCPU[i]->descartadaPorCPU, marksBefore[i] || excluded) << i;
        }
        EXPECT_FALSE(p1.descartadaPorCPU);

        const engine::PrefStore& prefs = rig.world.prefs();
        // A turn writes two log lines: the question behind the computer's prefix, then the
        // translated yes or no.
        ASSERT_EQ(c.logPreguntas.size(), 2u);
        EXPECT_EQ(c.logPreguntas[0], Diccionario::ObtenerTextoLogPorTurno(prefs, 2) +
                                         Diccionario::ObtenerTextoPregunta(prefs, asked));
        EXPECT_EQ(c.logPreguntas[1],
                  Diccionario::ObtenerTrueFalseTraducido(prefs, answer ? "true" : "false"));
        EXPECT_EQ(c.lastLogSaved, 2);
        EXPECT_EQ(c.turnoDe, 2) << "the turn changes when player 1 dismisses the answer";
    }
    // The total is taken over all seeds because a single turn may draw a useful question at once.
    // Without this lower bound the test could pass without a useless draw ever having happened.
    EXPECT_GE(dropped, 10) << "useless draws were dropped along the way";
}

TEST(CpuTurn, PlaysUntilOneCandidateIsLeftAndThenNamesIt) {
    for (int p1 : {1, 8, 17, 24}) {
        SCOPED_TRACE(p1);
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, p1, static_cast<std::uint32_t>(p1));
        ControlPartida& c = *rig.ctrl;
        int left = c.fichasRestantesCPU;
        int turns = 0;
        // The rig stores 0 in WHOSTARTS and solving changes it, so the value doubles as the sign
        // that the match is over. The cap of 20 turns exceeds the 18 questions plus one turn for
        // solving, and stops the loop if the computer never solves.
        while (rig.world.prefs().GetInt("WHOSTARTS") == 0 && turns < 20) {
            const int asked = c.preguntasRealizadas;
            ASSERT_TRUE(PlayCpuTurn(rig));
            ++turns;
            // The turn that solves asks nothing, so the checks on the question count and the
            // shrinking list must be skipped for it.
            if (rig.world.prefs().GetInt("WHOSTARTS") != 0) break;
            EXPECT_EQ(c.preguntasRealizadas, asked + 1);
            EXPECT_LT(c.fichasRestantesCPU, left) << "every question asked rules somebody out";
            left = c.fichasRestantesCPU;
            EXPECT_FALSE(c.personajePlayer->descartadaPorCPU);
        }
        EXPECT_EQ(c.fichasRestantesCPU, 1);
        EXPECT_EQ(rig.world.prefs().GetInt("WHOSTARTS"), 2);
        const std::string& name = c.personajePlayer->nombre;
        // The rig sets no LANGUAGE, which reads as English, so the banner can be compared with an
        // English sentence.
        EXPECT_EQ(rig.bannerText->text(), "Your character is " + name + "!");
        EXPECT_TRUE(rig.LogHas("El personaje es " + name));
    }
}

TEST(CpuTurn, SolvesInsteadOfAskingWhenNothingIsLeftToAsk) {
    enum class Setup { OneCandidate, NoOpenQuestion, LookAlikes, TooManyAsked };
    // Each setup reaches the solution by a different route and gets its own match, since marks,
    // question slots and counters are altered by hand.
    for (Setup setup : {Setup::OneCandidate, Setup::NoOpenQuestion, Setup::LookAlikes, Setup::TooManyAsked}) {
        SCOPED_TRACE(static_cast<int>(setup));
        std::unique_ptr<Rig> holder;
        Rig& rig = *NewMatch(holder, 6, 3);
        ControlPartida& c = *rig.ctrl;
        switch (setup) {
            case Setup::OneCandidate:
                for (const auto& f : c.allCharsCPU) f->descartadaPorCPU = f.get() != c.personajePlayer.get();
                c.DescartarFichasCPU("notAQuestion", false);  // recount
                ASSERT_EQ(c.fichasRestantesCPU, 1);
                break;
            case Setup::NoOpenQuestion:
                // A blank rather than an empty string is used, so this case also depends on white
                // space not counting as an open question.
                for (std::string& q : c.tiposPreguntas) q = " ";
                break;
            case Setup::LookAlikes:
                // Two candidates that no question tells apart: every draw is useless.
                LookAlike(rig, 1, 6, 11);
                for (const auto& f : c.allCharsCPU)
                    f->descartadaPorCPU = f.get() != rig.Tile(1, 6) && f.get() != rig.Tile(1, 11);
                // The marks were written directly and the counter still says 24. This call brings
                // it to 2, so the computer does not solve for want of candidates but has to try
                // the questions first.
                c.DescartarFichasCPU("notAQuestion", false);
                break;
            case Setup::TooManyAsked:
                // One more than the 18 questions of a new match, while the list itself is still
                // full. Only the counter can therefore be what makes the computer solve.
                c.preguntasRealizadas = 19;
                break;
        }
        const int askedBefore = c.preguntasRealizadas;
        ASSERT_TRUE(PlayCpuTurn(rig));
        EXPECT_EQ(c.preguntasRealizadas, askedBefore) << "no question";
        EXPECT_TRUE(c.logPreguntas.empty());
        EXPECT_EQ(rig.world.prefs().GetInt("WHOSTARTS"), 2);
        EXPECT_TRUE(rig.LogHas("El personaje es "));
        // rfind with position 0 tests for a prefix. The name is left open because some setups
        // leave several candidates to choose from.
        EXPECT_EQ(rig.bannerText->text().rfind("Your character is ", 0), 0u);
        if (setup == Setup::OneCandidate) {
            EXPECT_FALSE(rig.LogHas("Preguntas restantes")) << "solved at once";
            EXPECT_EQ(rig.bannerText->text(), "Your character is " + c.personajePlayer->nombre + "!");
        }
        if (setup == Setup::LookAlikes) {
            // Each question was drawn, found useless and emptied before the computer gave up
            // asking. It then has to name one of the two look-alikes, and either is accepted since
            // their attributes are equal.
            for (const std::string& q : c.tiposPreguntas) EXPECT_TRUE(q.empty()) << "all drawn and dropped";
            const std::string shown = rig.bannerText->text();
            EXPECT_TRUE(shown == "Your character is " + rig.Tile(1, 6)->nombre + "!" ||
                        shown == "Your character is " + rig.Tile(1, 11)->nombre + "!")
                << shown;
        }
    }
}

// --- The hint --------------------------------------------------------------------------------------------

// The hint panel: "ventana" with the buttons and every hint picture, the pictures hidden.
class CpuHint : public ::testing::Test {
protected:
    // May be called several times in one test: each call replaces the rig and with it the whole
    // world, so `ui` and `ventana` are set anew. With one player the second character passed to
    // Choose is not used.
    void SetUpMatch(int players) {
        RigOptions o;
        o.players = players;
        rig = std::make_unique<Rig>(o);
        rig->Choose(10, 20);
        engine::World& w = rig->world;
        engine::GameObject& uiObject = w.CreateObject("UIController");
        uiObject.SetActive(false);  // only its panel reference is used here
        ui = &uiObject.AddComponent<ControlInterfaz>();
        engine::GameObject& panel = w.CreateObject("panelRewarded");
        ventana = &w.CreateObject("ventana", &panel.transform());
        for (const char* name : {"video", "cancel", "confirm"}) Child(name, true);
        for (std::string name : kPictures) Child(name, false);
        Child("pistaTitle", false).AddComponent<engine::Text>();
        ui->panelRewarded = &panel;
        // The interface is attached only after Choose, so the approach and the confirmations run
        // without one and just the hint sees the panel.
        rig->ctrl->CtrlUI = ui;
    }
    engine::GameObject& Child(const std::string& name, bool active) {
        engine::GameObject& go = rig->world.CreateObject(name, &ventana->transform());
        go.SetActive(active);
        return go;
    }
    // Reads the object's own active flag, not whether its parents are active too. A name missing
    // from the panel counts as not shown.
    bool Shown(const std::string& name) const {
        engine::Transform* t = ventana->transform().Find(name);
        return t && t->gameObject().activeSelf();
    }
    std::vector<std::string> ShownPictures() const {
        std::vector<std::string> out;
        for (const std::string& p : kPictures)
            if (Shown(p)) out.push_back(p);
        return out;
    }
    // Brings back the state before a hint: buttons visible, pictures and title hidden. Tests that
    // ask repeatedly need it, or the pictures of earlier rounds would pile up. The title's text
    // stays as it was.
    void ResetPanel() {
        for (const std::string& p : kPictures) ventana->transform().Find(p)->gameObject().SetActive(false);
        for (const char* name : {"video", "cancel", "confirm"})
            ventana->transform().Find(name)->gameObject().SetActive(true);
        for (const char* name : {"closeRewarded", "pistaTitle"})
            ventana->transform().Find(name)->gameObject().SetActive(false);
    }
    std::string Title() const {
        return ventana->transform().Find("pistaTitle")->gameObject().GetComponent<engine::Text>()->text();
    }
    // Lowers every tile of `player`'s board except those listed.
    void KeepStanding(int player, std::set<int> standing) {
        // Writes all 24 marks, so a later call also raises tiles that an earlier one lowered. The
        // computer's own marks are separate and stay untouched.
        for (int n = 1; n <= 24; ++n) rig->Tile(player, n)->descartadaPorPlayer = !standing.count(n);
    }

    // The order matters to ShownPictures and its callers: "closeRewarded" comes first, then "si"
    // and "no", then the attribute pictures. A yes/no hint therefore lists its answer before its
    // attribute.
    const std::vector<std::string> kPictures{
        "closeRewarded",  "si",           "no",          "gafas",          "pendientes",
        "barba",          "bigote",       "sombrero",    "accesoriopelo",  "pelomarron",
        "pelonegro",      "peloamarillo", "pelonaranja", "pelostylelargo", "pelostylecorto",
        "pelostylecalvo", "ojosmarron",   "ojosverde",   "ojosazul",       "skinblanco",
        "skinnegro"};
    std::unique_ptr<Rig> rig;
    ControlInterfaz* ui = nullptr;
    engine::GameObject* ventana = nullptr;
};

TEST_F(CpuHint, OffersOnlyTheAttributeTheStandingTilesStillSplit) {
    // The pointer to member lets one test body flip and read whichever attribute a case names; the
    // function pointer supplies the title expected for it.
    struct Case {
        int turno;
        bool fichaAtributos::*flag;
        const char* picture;
        std::string (*title)(const engine::PrefStore&);
    };
    for (const Case k : {Case{1, &fichaAtributos::tieneGafas, "gafas", &Diccionario::Glasses},
                         Case{2, &fichaAtributos::tieneBarba, "barba", &Diccionario::Beard},
                         Case{1, &fichaAtributos::tieneSombrero, "sombrero", &Diccionario::Hat}}) {
        SCOPED_TRACE(k.picture);
        SetUpMatch(2);
        rig->ctrl->turnoDe = k.turno;
        // Tiles 3 and 4 of the player's board stand; they differ in one feature only.
        LookAlike(*rig, k.turno, 3, 4);
        fichaAtributos& four = *rig->Tile(k.turno, 4);
        // After LookAlike the two tiles agree in everything, so flipping this flag on one of them
        // makes it the only attribute that still splits them.
        four.*k.flag = !(four.*k.flag);
        KeepStanding(k.turno, {3, 4});
        // The hint describes the opponent's character, not the asking player's: on turn 1 it reads
        // personajePlayer2, on turn 2 personajePlayer.
        const fichaAtributos& rival =
            k.turno == 1 ? *rig->ctrl->personajePlayer2 : *rig->ctrl->personajePlayer;
        // The attribute is drawn at random, so one right answer could be luck. Six rounds must all
        // settle on the only attribute left.
        for (int round = 0; round < 6; ++round) {
            ResetPanel();
            rig->ctrl->ObtenerPista();
            const bool has = rival.*k.flag;
            std::vector<std::string> expected{"closeRewarded", has ? "si" : "no", k.picture};
            std::vector<std::string> shown = ShownPictures();
            std::sort(expected.begin(), expected.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(Title(), k.title(rig->world.prefs()));
            EXPECT_TRUE(Shown("pistaTitle"));
            for (const char* hidden : {"video", "cancel", "confirm"}) EXPECT_FALSE(Shown(hidden)) << hidden;
        }
    }
}

TEST_F(CpuHint, NothingWithASingleTileStandingOrNoVariety) {
    SetUpMatch(1);
    rig->ctrl->turnoDe = 1;
    // One standing tile leaves nothing to split, so the panel keeps its buttons and shows no
    // picture. Two identical tiles further down lead to the same result, there for want of any
    // attribute that differs.
    KeepStanding(1, {7});
    rig->ctrl->ObtenerPista();
    EXPECT_TRUE(ShownPictures().empty());
    EXPECT_TRUE(Shown("confirm"));
    EXPECT_TRUE(Shown("video"));
    LookAlike(*rig, 1, 7, 8);
    KeepStanding(1, {7, 8});
    rig->ctrl->ObtenerPista();
    EXPECT_TRUE(ShownPictures().empty());
}

TEST_F(CpuHint, TextHintsNameTheOpponentsCode) {
    SetUpMatch(1);
    ControlPartida& c = *rig->ctrl;
    c.turnoDe = 1;
    // Player 1 wrongly lowered the opponent's own tile: the hint still speaks of what the others split.
    rig->Tile(1, c.player2CharId)->descartadaPorPlayer = true;
    const fichaAtributos& rival = *c.personajePlayer2;
    const engine::PrefStore& prefs = rig->world.prefs();
    std::set<std::string> seen;
    for (int round = 0; round < 60; ++round) {
        ResetPanel();
        c.ObtenerPista();
        std::vector<std::string> shown = ShownPictures();
        std::erase(shown, "closeRewarded");
        ASSERT_FALSE(shown.empty());
        // A yes/no hint leaves two entries, such as "si" and "gafas", and the attribute is the one
        // that is not the answer. A text hint leaves a single entry, which is then both front and
        // back.
        const std::string picture =
            shown.back() == "si" || shown.back() == "no" ? shown.front() : shown.back();
        seen.insert(picture);
        // This prefix must be tested before "pelo", because "pelostylelargo" begins with both and
        // would otherwise be taken for a hair colour.
        if (picture.rfind("pelostyle", 0) == 0) {
            EXPECT_EQ(picture, "pelostyle" + rival.peloLongitud);
            EXPECT_EQ(Title(), Diccionario::PistaResolver(prefs, rival.peloLongitud));
        } else if (picture.rfind("pelo", 0) == 0) {
            EXPECT_EQ(picture, "pelo" + rival.peloColor);
            EXPECT_EQ(Title(), Diccionario::PistaResolver(prefs, rival.peloColor));
        } else if (picture.rfind("ojos", 0) == 0) {
            EXPECT_EQ(picture, "ojos" + rival.colorOjos);
            EXPECT_EQ(Title(), Diccionario::PistaResolver(prefs, rival.colorOjos));
        } else if (picture.rfind("skin", 0) == 0) {
            EXPECT_EQ(picture, "skin" + rival.colorPiel);
            // Skin is the exception among the text hints: its title names the attribute rather
            // than its value, since PistaResolver gives an empty text for "blanco".
            EXPECT_EQ(Title(), Diccionario::Skin(prefs));
        }
    }
    // The opponent stays the same, so each kind of hint can only give one picture and the set
    // counts kinds. Six is more than the four text kinds, so yes/no hints must have come up too.
    EXPECT_GE(seen.size(), 6u) << "the kind is drawn among all that vary";
}

}  // namespace
}  // namespace guessing
