#pragma once
// Diccionario: the guessing game's text table. Every text that the match, the menu and the gifts panel show
// comes from here, in eight languages.
//
// Every lookup reads the language code "LANGUAGE" from the preference store at the moment of the call, and
// the rows that depend on the number of players read "PLAYERS" the same way. Nothing is kept between calls,
// so a language switch shows in the very next text looked up. The store is the first parameter of every
// lookup instead of a global: the game hands in the one store of the run, tests hand in their own.
//
// Language codes are compared byte for byte, the first match deciding:
//   "ES" Chinese (simplified) — the code the menu sets whenever it opens, so this is the set normally shown;
//   "DE" German, "FR" French, "IT" Italian, "PT" Portuguese, "NL" Dutch, "PL" Polish;
//   any other value ("EN", "es", the empty text, a missing key) English.
//
// Texts are UTF-8 and are returned exactly as shipped, irregularities included (a few rows lack a colon,
// keep a trailing space, or hold English or Chinese in another language's slot). Rows that say
// "{0} = ..." contain the placeholder "{0}", which the caller fills with Format. The hand-over title and
// the one-player lost toss have no Dutch or Polish text and return the empty text there.
//
// "Number of players" below means "PLAYERS" == 1 for one human against the computer; every other value
// takes the two-player form unless a row says otherwise.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_store.h"

namespace guessing {

class Diccionario {
public:
    using Prefs = engine::PrefStore;

    // --- Coin toss and turns ---------------------------------------------------------------------------
    static std::string CoinSelection(const Prefs& prefs);
    // Toss won (lost) by player 1: "You won! ..." with one player, "Player 1 wins! ..." with two.
    static std::string CoinWin(const Prefs& prefs);
    static std::string CoinLose(const Prefs& prefs);
    static std::string GameStart(const Prefs& prefs);
    // Hand-over panel title; {0} = the player who moves next.
    static std::string NextPlayerTurn(const Prefs& prefs);
    // One player and turnoDe 1: "Your turn!". Two players: "Your turn player N!" with N = turnoDe.
    // One player and another turnoDe (or an unknown player count): the empty text.
    static std::string YourTurn(const Prefs& prefs, int turnoDe);
    // Side panel titles: "You" / "Opponent" (player 1 / any other) with one player, "Player N" with two.
    static std::string GetPlayerTitle(const Prefs& prefs, int player);
    // Character choice prompt; {0} = player.
    static std::string ChooseCharacterDesc(const Prefs& prefs);
    // Rematch notices: player 1 starts, the computer starts, and with two players {0} = the starter.
    static std::string Replay1P_Player(const Prefs& prefs);
    static std::string Replay1P_CPU(const Prefs& prefs);
    static std::string Replay2P(const Prefs& prefs);

    // --- Asking and answering --------------------------------------------------------------------------
    static std::string ButtonAsk(const Prefs& prefs);
    static std::string TitleNewQuestion(const Prefs& prefs);
    static std::string ConfirmQuestionHeader(const Prefs& prefs);
    // Answer panel title: "You asked: " when a human asked (turnoDe 1, or any turn with "PLAYERS" == 2),
    // "Opponent asked: " when the computer did.
    static std::string ResponseTitle(const Prefs& prefs, int turnoDe);
    // Answer line; {0} = the yes/no word of ObtenerTrueFalseTraducido.
    static std::string ResponseResponse(const Prefs& prefs);
    // The yes word when TrueOrFalse is exactly "true", the no word for anything else ("True" included):
    // callers lower-case first.
    static std::string ObtenerTrueFalseTraducido(const Prefs& prefs, std::string_view TrueOrFalse);
    // The question of one of the 18 question keys ("hairLong" ... "otherSkinBlack"), matched exactly;
    // the empty text for any other key.
    static std::string ObtenerTextoPregunta(const Prefs& prefs, std::string_view QuestionType);

    // --- Questions log ---------------------------------------------------------------------------------
    static std::string TitleResponseHistory(const Prefs& prefs);
    static std::string LogRespuesta(const Prefs& prefs);
    // Prefix of a log line, followed directly by the question text: "You: " / "Opponent: " with one
    // player, "Player N: " with two. The Chinese set has no colon in the one-player forms and uses the
    // English "Player " with two players.
    static std::string ObtenerTextoLogPorTurno(const Prefs& prefs, int player);

    // --- Category and question buttons (also the titles of hints) --------------------------------------
    static std::string Hair(const Prefs& prefs);
    static std::string Eyes(const Prefs& prefs);
    static std::string Accessories(const Prefs& prefs);
    static std::string Other(const Prefs& prefs);
    static std::string Brown(const Prefs& prefs);
    static std::string Black(const Prefs& prefs);
    static std::string Blonde(const Prefs& prefs);
    static std::string Ginger(const Prefs& prefs);
    static std::string Green(const Prefs& prefs);
    static std::string Blue(const Prefs& prefs);
    static std::string Short(const Prefs& prefs);
    static std::string Long(const Prefs& prefs);
    static std::string Bald(const Prefs& prefs);
    static std::string Glasses(const Prefs& prefs);
    static std::string Earrings(const Prefs& prefs);
    static std::string AccHair(const Prefs& prefs);
    static std::string Hat(const Prefs& prefs);
    static std::string Skin(const Prefs& prefs);
    static std::string Beard(const Prefs& prefs);
    static std::string Moustache(const Prefs& prefs);
    // Hint title for an attribute code: "marron" Brown, "negro" Black, "amarillo" Blonde, "naranja"
    // Ginger, "verde" Green, "azul" Blue, "corto" Short, "largo" Long, "calvo" Bald; the empty text for
    // any other code (skin hints use Skin directly).
    static std::string PistaResolver(const Prefs& prefs, std::string_view question);

    // --- Hints -----------------------------------------------------------------------------------------
    static std::string Help(const Prefs& prefs);
    static std::string HelpTitle(const Prefs& prefs);

    // --- Solving and the result ------------------------------------------------------------------------
    static std::string ButtonResolve(const Prefs& prefs);
    // The same text as ButtonResolve.
    static std::string TitleResolve(const Prefs& prefs);
    // Solve confirmation; {0} = the character's name.
    static std::string ResolveText(const Prefs& prefs);
    static std::string ResolveAdvice(const Prefs& prefs);
    static std::string CPUResolvesTitle(const Prefs& prefs);
    // The computer's guess; {0} = the character's name.
    static std::string CPUResolvesText(const Prefs& prefs);
    // One player: "VICTORY!" whatever the arguments. Two players: "VICTORY PLAYER W!" where W is turnoDe
    // when playerAcerto, else the other player (2 when turnoDe is 1, else 1).
    static std::string VictoryTitle(const Prefs& prefs, bool playerAcerto, int turnoDe);
    static std::string LoseTitle(const Prefs& prefs);
    static std::string VictoryButtonExit(const Prefs& prefs);
    static std::string VictoryButtonRepeat(const Prefs& prefs);
    // Exit confirmation, in the match and in the menu.
    static std::string OptionsExitGame(const Prefs& prefs);

    // --- Menu ------------------------------------------------------------------------------------------
    static std::string StartGameMenu(const Prefs& prefs);
    static std::string ChangeLanguage(const Prefs& prefs);
    static std::string Button1Player(const Prefs& prefs);
    static std::string Button2Player(const Prefs& prefs);
    // Board colour label of a player ("Player N color").
    static std::string ColorPlayer(const Prefs& prefs, int player);
    static std::string BoardTitle(const Prefs& prefs);
    static std::string RatingText(const Prefs& prefs);

    // --- Gifts -----------------------------------------------------------------------------------------
    // Chest countdown: "Next chest: " followed by left, the time left as the caller writes it.
    static std::string nextChest(const Prefs& prefs, std::string_view left);
    static std::string RouletteReady(const Prefs& prefs);
    // Roulette countdown in games ("N games for roulette").
    static std::string RouletteReadyIn(const Prefs& prefs, int gamesNeeded);
    static std::string ChestReseted(const Prefs& prefs);
    static std::string NewColorAvailable(const Prefs& prefs);

    // --- Composite formatting --------------------------------------------------------------------------
    // text with every "{0}" replaced by argument. The replacement is purely textual: other braces ("{1}",
    // a lone "{") stay as they are and the inserted argument is not searched again, so no text can make it
    // fail. The integer form writes the number in plain decimal.
    static std::string Format(std::string_view text, std::string_view argument);
    static std::string Format(std::string_view text, int argument);

    // --- The table itself, for content checks ----------------------------------------------------------
    enum class Language : std::uint8_t {
        English,
        Chinese,
        German,
        French,
        Italian,
        Portuguese,
        Dutch,
        Polish
    };
    static constexpr std::size_t kLanguageCount = 8;
    static constexpr Language kLanguages[kLanguageCount] = {
        Language::English, Language::Chinese,    Language::German, Language::French,
        Language::Italian, Language::Portuguese, Language::Dutch,  Language::Polish,
    };

    // The language that "LANGUAGE" selects right now.
    static Language CurrentLanguage(const Prefs& prefs);

    // One text per language. The fields are named after the languages; the Chinese column is the one the
    // code "ES" selects.
    struct Texts {
        std::string_view en, zh, de, fr, it, pt, nl, pl;

        constexpr std::string_view In(Language language) const {
            switch (language) {
                case Language::Chinese:
                    return zh;
                case Language::German:
                    return de;
                case Language::French:
                    return fr;
                case Language::Italian:
                    return it;
                case Language::Portuguese:
                    return pt;
                case Language::Dutch:
                    return nl;
                case Language::Polish:
                    return pl;
                case Language::English:
                    break;
            }
            return en;
        }
    };

    // A set of languages as a bit mask, for Row::emptyIn.
    static constexpr std::uint8_t Only(std::initializer_list<Language> languages) {
        std::uint8_t mask = 0;
        for (Language language : languages)
            mask |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(language));
        return mask;
    }

    // One row of the table: a fixed text, a "{0}" pattern, or one branch of a conditional row (named
    // "Row/branch"), or a question key. emptyIn marks the languages in which the row has no text on
    // purpose; every other cell is filled.
    struct Row {
        std::string_view name;
        Texts texts;
        std::uint8_t emptyIn = 0;

        constexpr bool EmptyIn(Language language) const { return (emptyIn & Only({language})) != 0; }
    };

    // Every row: the match texts, the menu and gifts texts, the buttons, the question keys (named by the
    // key) and the yes/no words.
    static std::vector<Row> Rows();

    // The row called name in rows, found while compiling: naming a row that the table lacks does not build.
    template <std::size_t N>
    static consteval const Row& Find(const Row (&rows)[N], std::string_view name) {
        for (const Row& row : rows) {
            if (row.name == name) return row;
        }
        NoSuchRow();
        return rows[0];
    }
    // Deliberately not constexpr: reaching it inside Find stops the build.
    static void NoSuchRow() {}

private:
    static std::span<const Row> MatchRows();
    static std::span<const Row> MenuRows();
    static std::span<const Row> ButtonRows();
    static std::span<const Row> QuestionRows();

    // The text of row in the current language.
    static std::string Pick(const Prefs& prefs, const Row& row);
};

}  // namespace guessing
