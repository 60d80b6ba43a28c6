// The guessing game's text table: language choice on every lookup, the conditional and composed rows in all
// eight languages, the shipped texts byte for byte, and the completeness of the table.

#include "guessing/match/diccionario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/memory_pref_store.h"

namespace guessing {
namespace {

using D = Diccionario;
using Language = Diccionario::Language;
using Lookup = std::string (*)(const engine::PrefStore&);

// The codes are lookup keys rather than descriptions: "ES" selects the Chinese texts. Loops over
// this list cover all eight languages, English included.
constexpr std::string_view kCodes[] = {"EN", "ES", "DE", "FR", "IT", "PT", "NL", "PL"};

// GoogleTest builds a new fixture for each test, so every test starts with an empty store and no
// setting leaks into the next one.
class DiccionarioTest : public ::testing::Test {
protected:
    // Sets both keys together because many rows depend on the language and the player count at
    // once. Tests that change just one of them write to the store directly.
    void Use(std::string_view code, int players) {
        prefs.SetString("LANGUAGE", code);
        prefs.SetInt("PLAYERS", players);
    }

    engine::MemoryPrefStore prefs;
};

// --- Composed and conditional rows, per language --------------------------------------------------------

struct TwoPlayerCase {
    std::string_view code;
    std::string_view chooseCharacter;  // ChooseCharacterDesc with player 2
    std::string_view yourTurn;         // YourTurn(2)
    std::string_view victory;          // VictoryTitle(false, 1): player 2 wins
    std::string_view playerTitle;      // GetPlayerTitle(2)
    std::string_view logPrefix;        // ObtenerTextoLogPorTurno(2)
    std::string_view colorPlayer;      // ColorPlayer(1)
    std::string_view rouletteIn;       // RouletteReadyIn(3)
    std::string_view nextChest;        // nextChest("11:59:59")
    std::string_view answerLine;       // ResponseResponse with the yes word
};

// The entries are positional, so a field inserted in the middle of the struct shifts every row. A
// text left off the end becomes an empty view and fails its comparison.
constexpr TwoPlayerCase kTwoPlayers[] = {
    {"EN", "Player 2, choose your character", "Your turn player 2!", "VICTORY PLAYER 2!", "Player 2",
     "Player 2: ", "Player 1 color", "3 games for roulette", "Next chest: 11:59:59", "Answer: Yes"},
    {"ES", "玩家2，选择你的角色", "你的回合2!", "胜利玩家2!", "玩家2", "Player 2: ", "玩家1",
     "轮盘赌准备就绪3 游戏!", "下一个宝箱: 11:59:59", "答案：是"},
    {"DE", "Spieler 2, wähle deinen Charakter", "Spieler 2 Zug", "SIEG SPIELER 2!", "Spieler 2",
     "Spieler 2: ", "Spielerfarbe 1", "Roulette in 3 Spielen fertig!", "Nächste Brust: 11:59:59",
     "Antwort: Ja"},
    {"FR", "Joueur 2, choisissez votre personnage", "Joueur 2 tour", "VICTOIRE JOUEUR 2!", "Joueur 2",
     "Joueur 2: ", "Couleur du joueur 1", "Roulette prête en 3 jeux!", "Coffre suivant: 11:59:59",
     "Répondre: Oui"},
    {"IT", "Giocatore 2, scegli il tuo personaggio", "Giocatore 2 turno", "VITTORIA GIOCATORE 2!",
     "Giocatore 2", "Giocatore 2: ", "Colore del giocatore 1", "Roulette pronta in 3 giochi!",
     "Prossimo petto: 11:59:59", "Risposta: Sì"},
    {"PT", "Jogador 2, escolha seu personagem", "Jogador 2 turno", "VITÓRIA JOGADOR 2!", "Jogador 2",
     "Jogador 2: ", "Cor do jogador 1", "Roleta pronta em 3jogos!", "Próximo peito: 11:59:59",
     "Responder: Sim"},
    {"NL", "Speler 2, kies je personage", "Je beurt speler 2!", "Overwinningsspeler 2!", "Speler 2",
     "Speler 2: ", "Speler 1 kleur", "3 spellen voor roulette!", "Volgende borst: 11:59:59", "Antwoord: Ja"},
    {"PL", "Gracz 2, wybierz swoją postać", "Twój gracz turowy 2!", "Zwycięski gracz 2!", "Gracz 2",
     "Gracz 2: ", "Kolor gracza 1", "3 gry do ruletki!", "Następna skrzynia: 11:59:59", "Odpowiedź: Tak"},
};

TEST_F(DiccionarioTest, TwoPlayerTextsInEveryLanguage) {
    for (const TwoPlayerCase& c : kTwoPlayers) {
        SCOPED_TRACE(c.code);
        Use(c.code, 2);
        // ChooseCharacterDesc returns the text with its {0} still in place and the caller fills it
        // in. YourTurn, on the line below, takes the number itself and returns a finished text.
        EXPECT_EQ(D::Format(D::ChooseCharacterDesc(prefs), 2), c.chooseCharacter);
        EXPECT_EQ(D::YourTurn(prefs, 2), c.yourTurn);
        // Player 1 has the turn and guessed wrong, so the title must name player 2.
        EXPECT_EQ(D::VictoryTitle(prefs, false, 1), c.victory);
        EXPECT_EQ(D::GetPlayerTitle(prefs, 2), c.playerTitle);
        EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 2), c.logPrefix);
        EXPECT_EQ(D::ColorPlayer(prefs, 1), c.colorPlayer);
        EXPECT_EQ(D::RouletteReadyIn(prefs, 3), c.rouletteIn);
        EXPECT_EQ(D::nextChest(prefs, "11:59:59"), c.nextChest);
        // Two lookups are combined: the yes word is translated first and then put into the answer
        // row. In English "Answer: {0}" and "Yes" become "Answer: Yes".
        EXPECT_EQ(D::Format(D::ResponseResponse(prefs), D::ObtenerTrueFalseTraducido(prefs, "true")),
                  c.answerLine);
    }
}

struct OnePlayerCase {
    std::string_view code;
    std::string_view yourTurn;       // YourTurn(1)
    std::string_view you;            // GetPlayerTitle(1)
    std::string_view opponent;       // GetPlayerTitle(2)
    std::string_view logYou;         // ObtenerTextoLogPorTurno(1)
    std::string_view logOpponent;    // ObtenerTextoLogPorTurno(2)
    std::string_view youAsked;       // ResponseTitle(1)
    std::string_view opponentAsked;  // ResponseTitle(2)
    std::string_view victory;        // VictoryTitle, any arguments
    std::string_view no;             // ObtenerTrueFalseTraducido("false")
};

// Spacing and punctuation differ between languages and are part of the expected text: "You: " ends
// in a blank, "U:" does not, and the Chinese prefix has neither colon nor blank. Log lines are
// joined without a separator, so these endings show on screen.
constexpr OnePlayerCase kOnePlayer[] = {
    {"EN", "Your turn!", "You", "Opponent",
     "You: ", "Opponent: ", "You asked: ", "Opponent asked: ", "VICTORY!", "No"},
    {"ES", "到你了!", "你", "对手", "你", "对手", "你问:", "对方问道：", "胜利！", "否"},
    {"DE", "Du bist dran", "Du", "Gegner",
     "Du: ", "Gegner: ", "Du hast gefragt:", "Der Gegner fragt:", "SIEG!", "Nein"},
    {"FR", "Votre tour!", "Vous", "Adversaire",
     "Vous: ", "Adversaire: ", "Vous avez demandé:", "L'adversaire demande:", "VICTOIRE!", "Non"},
    {"IT", "Il tuo turno!", "Voi", "Avversario",
     "Voi: ", "Avversario: ", "Hai chiesto:", "L'avversario chiede:", "VITTORIA!", "Non"},
    {"PT", "A sua vez!", "Você", "Oponente",
     "Você: ", "Oponente: ", "Você pediu:", "O adversário pergunta:", "VITÓRIA!", "Não"},
    {"NL", "Jouw beurt!", "U", "Tegenstander",
     "U:", "Tegenstander: ", "Jij vroeg:", "Tegenstander vroeg:", "ZEGE!", "Nee"},
    {"PL", "Twoja kolej!", "Ty", "Przeciwnik",
     "Ty:", "Przeciwnik: ", "Zapytałeś:", "Przeciwnik zapytał:", "Zwycięstwo!", "Nie"},
};

TEST_F(DiccionarioTest, OnePlayerTextsInEveryLanguage) {
    for (const OnePlayerCase& c : kOnePlayer) {
        SCOPED_TRACE(c.code);
        Use(c.code, 1);
        EXPECT_EQ(D::YourTurn(prefs, 1), c.yourTurn);
        // Against the computer only player 1 gets a turn message. Turn 2 gives an empty text in
        // every language.
        EXPECT_EQ(D::YourTurn(prefs, 2), "");
        EXPECT_EQ(D::GetPlayerTitle(prefs, 1), c.you);
        EXPECT_EQ(D::GetPlayerTitle(prefs, 2), c.opponent);
        EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 1), c.logYou);
        EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 2), c.logOpponent);
        EXPECT_EQ(D::ResponseTitle(prefs, 1), c.youAsked);
        EXPECT_EQ(D::ResponseTitle(prefs, 2), c.opponentAsked);
        // With one player the title names no winner, so calls with different results and turns
        // must give the same text.
        EXPECT_EQ(D::VictoryTitle(prefs, true, 1), c.victory);
        EXPECT_EQ(D::VictoryTitle(prefs, false, 2), c.victory);
        EXPECT_EQ(D::ObtenerTrueFalseTraducido(prefs, "false"), c.no);
    }
}

TEST_F(DiccionarioTest, ConditionsFollowTurnAndPlayerCount) {
    struct Case {
        int players;
        bool playerAcerto;
        int turnoDe;
        std::string_view victory;
        std::string_view yourTurn;
        std::string_view responseTitle;
    };
    // The count 0 tells the three conditions apart. VictoryTitle uses its one-player form only for
    // exactly 1, YourTurn needs exactly 1 or 2, and ResponseTitle says "You asked" to both sides
    // only for exactly 2. A change that swapped "is 1" for "is not 2" would show up here.
    const Case cases[] = {
        // A right guess wins for the guesser, a wrong one for the other side.
        {2, true, 1, "VICTORY PLAYER 1!", "Your turn player 1!", "You asked: "},
        {2, true, 2, "VICTORY PLAYER 2!", "Your turn player 2!", "You asked: "},
        {2, false, 2, "VICTORY PLAYER 1!", "Your turn player 2!", "You asked: "},
        {1, false, 1, "VICTORY!", "Your turn!", "You asked: "},
        {1, true, 2, "VICTORY!", "", "Opponent asked: "},
        // A count the menu never writes: no turn message, two-player forms elsewhere.
        {0, true, 1, "VICTORY PLAYER 1!", "", "You asked: "},
        {0, true, 2, "VICTORY PLAYER 2!", "", "Opponent asked: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "players " << c.players << ", turnoDe " << c.turnoDe);
        // English is enough here, because this test is about which form is chosen; the wording in
        // the other languages has its own tests.
        Use("EN", c.players);
        EXPECT_EQ(D::VictoryTitle(prefs, c.playerAcerto, c.turnoDe), c.victory);
        EXPECT_EQ(D::YourTurn(prefs, c.turnoDe), c.yourTurn);
        EXPECT_EQ(D::ResponseTitle(prefs, c.turnoDe), c.responseTitle);
    }
}

// --- Language choice -------------------------------------------------------------------------------------

TEST_F(DiccionarioTest, EveryLookupReadsTheCurrentLanguageAndPlayerCount) {
    Use("EN", 1);
    EXPECT_EQ(D::ButtonAsk(prefs), "Ask");
    // Only the store changes between the lookups and nothing is reloaded, so a text cached from
    // the first call would fail here.
    prefs.SetString("LANGUAGE", "ES");
    EXPECT_EQ(D::ButtonAsk(prefs), "询问");
    prefs.SetString("LANGUAGE", "PL");
    EXPECT_EQ(D::ObtenerTextoPregunta(prefs, "hairLong"), "Ma długie włosy?");
    prefs.SetString("LANGUAGE", "ES");
    EXPECT_EQ(D::ObtenerTextoPregunta(prefs, "hairLong"), "长发");

    EXPECT_EQ(D::CoinWin(prefs), "你赢了！你先玩");
    // Now the language stays and the player count changes, which must switch the same lookup to
    // its two-player form.
    prefs.SetInt("PLAYERS", 2);
    EXPECT_EQ(D::CoinWin(prefs), "玩家 1 获胜！玩家 1 首先玩");
    // Removing the language falls back to English but leaves PLAYERS at 2, so the English
    // two-player text is expected, not a full reset.
    prefs.DeleteKey("LANGUAGE");
    EXPECT_EQ(D::CoinWin(prefs), "Player 1 wins! Player 1 plays first");
}

TEST_F(DiccionarioTest, CodesMatchExactlyAndAnythingElseIsEnglish) {
    const std::pair<std::string_view, Language> known[] = {
        {"ES", Language::Chinese}, {"DE", Language::German},     {"FR", Language::French},
        {"IT", Language::Italian}, {"PT", Language::Portuguese}, {"NL", Language::Dutch},
        {"PL", Language::Polish},  {"EN", Language::English},
    };
    for (const auto& [code, language] : known) {
        prefs.SetString("LANGUAGE", code);
        EXPECT_EQ(D::CurrentLanguage(prefs), language) << code;
    }
    // Near misses of a valid code: other case, a blank before or after, and "ESP", which merely
    // starts with one. None may be trimmed, folded or cut to "ES"; each has to give English.
    for (std::string_view code : {"", "es", "Es", "ES ", " ES", "de", "ZH", "CN", "English", "ESP"}) {
        SCOPED_TRACE(testing::Message() << '"' << code << '"');
        prefs.SetString("LANGUAGE", code);
        EXPECT_EQ(D::CurrentLanguage(prefs), Language::English);
        EXPECT_EQ(D::ButtonAsk(prefs), "Ask");
        EXPECT_EQ(D::ObtenerTrueFalseTraducido(prefs, "true"), "Yes");
    }
    // A missing key, or a number stored under it, reads as the empty code.
    prefs.DeleteKey("LANGUAGE");
    EXPECT_EQ(D::CurrentLanguage(prefs), Language::English);
    prefs.SetInt("LANGUAGE", 1);
    EXPECT_EQ(D::CurrentLanguage(prefs), Language::English);
}

// --- Shipped texts, byte for byte ------------------------------------------------------------------------

TEST_F(DiccionarioTest, ShippedTextsAreKeptExactly) {
    // The Lookup type fits functions that take nothing but the store. Texts that need an argument,
    // such as answers and questions, are checked separately after the loop.
    struct Case {
        std::string_view code;
        int players;
        Lookup lookup;
        std::string_view expected;
    };
    // These rows pin the texts as they are, including wording that differs in style between
    // languages. Any edit to one of these table texts has to be repeated here. Rows with {0} are
    // compared before formatting, so the placeholder itself is expected.
    const Case cases[] = {
        {"EN", 1, D::ChangeLanguage, "切换语言"},
        {"ES", 1, D::ChangeLanguage, "改变语言"},
        {"EN", 1, D::RatingText, "Do you like this game? Please rate it: "},
        {"ES", 1, D::Black, "黑人"},
        {"ES", 1, D::Blonde, "金发女郎"},
        {"ES", 1, D::Hat, "帽子/帽子"},
        {"ES", 1, D::VictoryButtonRepeat, "在玩一次"},
        {"ES", 1, D::CoinLose, "你输了。对手先上场"},
        {"ES", 2, D::CoinLose, "玩家2获胜！玩家 2 先玩"},
        {"DE", 1, D::CoinLose, "Du hast verloren Dein Gegner wird zuerst spielen"},
        {"DE", 2, D::CoinLose, "Spieler 2 gewinnen! Ich werde zuerst spielen"},
        {"IT", 2, D::CoinLose, "Vinci il giocatore 2! Prima giocherò"},
        {"NL", 2, D::CoinLose, "Je bent verloren Je tegenstander zal als eerste spelen"},
        {"PL", 2, D::CoinLose, "Przegrałeś Twój przeciwnik zagra jako pierwszy"},
        {"NL", 1, D::CoinLose, ""},
        {"PL", 1, D::CoinLose, ""},
        {"NL", 2, D::NextPlayerTurn, ""},
        {"PL", 2, D::NextPlayerTurn, ""},
        {"NL", 1, D::ResolveText, "Zijn karakter is {0}!"},
        {"NL", 1, D::CPUResolvesText, "Je personage is {0}!"},
        {"DE", 1, D::ResolveText, "Dein Charakter ist {0}!"},
        {"FR", 1, D::ResponseResponse, "Répondre: {0}"},
        {"EN", 1, D::TitleResolve, "Solve"},
        {"ES", 1, D::TitleResolve, "解决"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << ", players " << c.players << ": " << c.expected);
        // Both settings are written for each case, because neighbouring rows may differ in the
        // player count alone, as the CoinLose ones do.
        Use(c.code, c.players);
        EXPECT_EQ(c.lookup(prefs), c.expected);
    }

    Use("ES", 2);
    // The placeholder sits between multi-byte characters here, so the replacement must leave the
    // bytes on both sides intact.
    EXPECT_EQ(D::Format(D::NextPlayerTurn(prefs), 2), "轮到玩家2。玩家点击 2 即可继续");
    EXPECT_EQ(D::ObtenerTrueFalseTraducido(prefs, "true"), "是");
    Use("IT", 2);
    EXPECT_EQ(D::ObtenerTrueFalseTraducido(prefs, "false"), "Non");
    Use("EN", 2);
    EXPECT_EQ(D::Format(D::NextPlayerTurn(prefs), 1), "Turn for player 1. Player 1 tap to continue.");
    EXPECT_EQ(D::ObtenerTextoPregunta(prefs, "otherSkinWhite"), "Her skin is white?");
    EXPECT_EQ(D::ObtenerTextoPregunta(prefs, "accHat"), "Is wearing cap/hat?");
}

TEST_F(DiccionarioTest, ChineseLogLinesJoinPrefixAndQuestion) {
    // One player: the computer's line runs the prefix straight into the question.
    Use("ES", 1);
    // The prefix "对手" and the question "长发" give "对手长发": joining adds no separator, and this
    // prefix brings none of its own.
    EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 2) + D::ObtenerTextoPregunta(prefs, "hairLong"), "对手长发");
    EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 1) + D::ObtenerTextoPregunta(prefs, "accHair"), "你头发");
    // Two players: the log keeps the English prefix while the side panel says 玩家.
    Use("ES", 2);
    EXPECT_EQ(D::ObtenerTextoLogPorTurno(prefs, 2), "Player 2: ");
    EXPECT_EQ(D::GetPlayerTitle(prefs, 2), "玩家2");
}

// --- Answers, hints and question keys ----------------------------------------------------------------------

TEST_F(DiccionarioTest, OnlyTheExactTextTrueIsAYes) {
    for (std::string_view code : {"EN", "DE"}) {
        // Two languages are enough, because the test is about the argument: it has to equal "true"
        // exactly, whatever language the answer is then given in.
        Use(code, 1);
        const std::string yes = D::ObtenerTrueFalseTraducido(prefs, "true");
        const std::string no = D::ObtenerTrueFalseTraducido(prefs, "false");
        // Without this check the loop below would prove nothing: if both words were the same, a
        // wrongly accepted "True" would still match `no`.
        EXPECT_NE(yes, no);
        for (std::string_view other : {"True", "TRUE", "true ", "1", "yes", ""}) {
            EXPECT_EQ(D::ObtenerTrueFalseTraducido(prefs, other), no) << code << " \"" << other << '"';
        }
    }
}

TEST_F(DiccionarioTest, HintTitlesAreTheMatchingButtons) {
    // Pairs each attribute code with the lookup of the button for the same feature. Comparing the
    // two lookups instead of fixed strings keeps hint and button wording the same in every
    // language.
    const std::pair<std::string_view, Lookup> hints[] = {
        {"marron", D::Brown},   {"negro", D::Black}, {"amarillo", D::Blonde},
        {"naranja", D::Ginger}, {"verde", D::Green}, {"azul", D::Blue},
        {"corto", D::Short},    {"largo", D::Long},  {"calvo", D::Bald},
    };
    for (std::string_view code : kCodes) {
        Use(code, 1);
        for (const auto& [attribute, button] : hints) {
            EXPECT_EQ(D::PistaResolver(prefs, attribute), button(prefs)) << code << ' ' << attribute;
        }
        // None of these is a hint code: "blanco" is a skin value, "hairBrown" a question key, and
        // "Marron" and "negra" differ by a letter. An unknown code gives an empty text rather than
        // an error or the code itself.
        for (std::string_view other : {"blanco", "Marron", "negra", "", "hairBrown"}) {
            EXPECT_EQ(D::PistaResolver(prefs, other), "") << code << ' ' << other;
        }
    }
}

TEST_F(DiccionarioTest, EveryQuestionKeyHasItsOwnTextInEveryLanguage) {
    // The 18 question keys in full. A new question has to be added here by hand to be covered by
    // the checks below.
    constexpr std::string_view kKeys[] = {
        "hairLong",   "hairShort", "hairBald",   "hairBrown",      "hairBlack",      "hairYellow",
        "hairOrange", "eyesBrown", "eyesGreen",  "eyesBlue",       "accGlasses",     "accEarrings",
        "accHair",    "accHat",    "otherBeard", "otherMoustache", "otherSkinWhite", "otherSkinBlack",
    };
    for (std::string_view code : kCodes) {
        Use(code, 1);
        // Started afresh for each language, since a text only has to be unique within its own
        // language; two languages may share one.
        std::set<std::string> seen;
        for (std::string_view key : kKeys) {
            const std::string text = D::ObtenerTextoPregunta(prefs, key);
            EXPECT_FALSE(text.empty()) << code << ' ' << key;
            // insert reports false in `second` when the text is already present, so two keys with
            // the same wording fail here. Such a pair would leave the player unable to tell the
            // questions apart.
            EXPECT_TRUE(seen.insert(text).second) << code << ' ' << key << " repeats \"" << text << '"';
        }
        // Keys match by exact case and in full, so "hairlong" and the bare "hair" find nothing and
        // give an empty text.
        for (std::string_view other : {"HairLong", "hairlong", "hair", "", "Brown"}) {
            EXPECT_EQ(D::ObtenerTextoPregunta(prefs, other), "") << code << ' ' << other;
        }
    }
}

// --- Formatting
// ----------------------------------------------------------------------------------------------

TEST(DiccionarioFormatTest, ReplacesEveryPlaceholderAndNothingElse) {
    struct Case {
        std::string_view text, argument, expected;
    };
    // Only the three characters {0} together are a placeholder. In "{{0}}" the inner part is
    // replaced and the outer braces stay, giving "{x}", while "{1} {0 {" holds no complete one and
    // is returned unchanged.
    const Case cases[] = {
        {"{0}", "Ana", "Ana"},
        {"a{0}b{0}c", "-", "a-b-c"},
        {"{1} {0 {", "x", "{1} {0 {"},
        {"{{0}}", "x", "{x}"},
        {"{0}", "{0}", "{0}"},  // the argument is not searched again
        {"{0}{0}", "", ""},
        {"", "x", ""},
        {"玩家{0}，", "2", "玩家2，"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D::Format(c.text, c.argument), c.expected) << c.text;
    }
    // A number may be passed directly as well; it is written in decimal with its sign and used for
    // each placeholder.
    EXPECT_EQ(D::Format("{0} / {0}", -12), "-12 / -12");
}

// --- The table
// -------------------------------------------------------------------------------------------------

bool ValidUtf8(std::string_view text) {
    // The loop has no step of its own: i moves on by the length of the character just checked, so
    // it always stands on a lead byte. An empty text skips the loop and counts as valid.
    for (std::size_t i = 0; i < text.size();) {
        // char may be signed, and then a byte from 0x80 up would be negative and pass the test for
        // plain ASCII. The cast keeps it between 0 and 255.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE4 >> 4
        // is 0xE, so three. A continuation byte such as 0xA9 fits no pattern and gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Rejects a bad lead byte and a character cut off by the end of the text. The second check
        // also keeps the inner loop from reading past the end.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            // Every byte after the lead must have the form 10xxxxxx, so its top two bits equal 2.
            // For example, 0xA9 >> 6 is 2, while a plain letter gives 1.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

std::size_t Placeholders(std::string_view text) {
    std::size_t count = 0;
    // The search resumes at + 3, just behind the {0} it found, so "{0}{0}" counts as 2 and no
    // placeholder is counted twice.
    for (std::size_t at = text.find("{0}"); at != std::string_view::npos; at = text.find("{0}", at + 3))
        ++count;
    return count;
}

TEST(DiccionarioTableTest, EveryCellIsFilledUnlessEmptyOnPurpose) {
    const std::vector<D::Row> rows = D::Rows();
    std::set<std::string_view> names;
    std::vector<std::pair<std::string_view, Language>> emptyOnPurpose;
    for (const D::Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate row";
        // English serves as the reference: a translation with a missing or extra {0} would lose
        // the number or name, or show it twice.
        const std::size_t placeholders = Placeholders(row.texts.en);
        for (Language language : D::kLanguages) {
            const std::string_view cell = row.texts.In(language);
            SCOPED_TRACE(testing::Message()
                         << "language " << static_cast<int>(language) << ": \"" << cell << '"');
            // A cell marked as empty on purpose must really be empty, so a translation added later
            // without removing the mark fails. The rest of the checks are for filled cells and are
            // skipped.
            if (row.EmptyIn(language)) {
                EXPECT_TRUE(cell.empty());
                emptyOnPurpose.emplace_back(row.name, language);
                continue;
            }
            EXPECT_FALSE(cell.empty());
            EXPECT_TRUE(ValidUtf8(cell));
            EXPECT_EQ(Placeholders(cell), placeholders) << "every language fills the same placeholders";
            // Only a leading blank is refused. Trailing ones are allowed because log prefixes such
            // as "Player 2: " need them.
            EXPECT_NE(cell.front(), ' ');
        }
    }
    // The only holes: Dutch and Polish have no hand-over title and no one-player lost toss.
    const std::vector<std::pair<std::string_view, Language>> expected = {
        {"CoinLose/1P", Language::Dutch},
        {"CoinLose/1P", Language::Polish},
        {"NextPlayerTurn", Language::Dutch},
        {"NextPlayerTurn", Language::Polish},
    };
    // Sorting by row name and then by language makes the comparison independent of the table's row
    // order. The expected list must be written in that same order. The equality works both ways: a
    // new hole fails, and so does one of these four being filled.
    std::sort(emptyOnPurpose.begin(), emptyOnPurpose.end());
    EXPECT_EQ(emptyOnPurpose, expected);
}

}  // namespace
}  // namespace guessing
