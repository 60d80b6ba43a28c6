// The match texts: coin toss, turns, asking, the questions log, solving and the result.
//
// Patterns hold "{0}" where a number or a name goes; rows split by a condition are named "Row/branch".
// Several shipped texts are irregular (a lost toss that reads "I will play first", missing colons, the
// English "Player " in the Chinese log) and are kept exactly as they are: they are what the game has always
// shown.

#include "guessing/match/diccionario.h"

namespace guessing {
namespace {

using Language = Diccionario::Language;
using Row = Diccionario::Row;

// The table is constexpr and its string_views point at literals, so it is built at compile time
// and every row lives for the whole run. Designated initializers must follow the field order of
// Texts: en, zh, de, fr, it, pt, nl, pl. A cell left out would still compile as an empty view, so
// each row spells out all eight, and a deliberately blank cell is written "" and also named in
// emptyIn. Only({Dutch, Polish}) sets bits 6 and 7, giving 0xC0; rows without that last member get
// 0.
constexpr Row kRows[] = {
    // --- Coin toss -------------------------------------------------------------------------------------
    {"CoinSelection",
     {
         .en = "Who plays first? Choose",
         .zh = "谁先玩？选择",
         .de = "Wer spielt zuerst? Wähle",
         .fr = "Qui joue en premier? Choisissez",
         .it = "Chi gioca per primo? Scegli",
         .pt = "Quem joga primeiro? Escolha",
         .nl = "Wie speelt eerst? Kies",
         .pl = "Kto gra pierwszy? Wybierz",
     }},
    {"CoinWin/1P",
     {
         .en = "You won! You play first",
         .zh = "你赢了！你先玩",
         .de = "Du hast gewonnen! Du spielst zuerst",
         .fr = "Vous avez gagné! Vous jouez en premier",
         .it = "Hai vinto! Giochi per primo",
         .pt = "Você ganhou! Você joga primeiro",
         .nl = "Je hebt gewonnen! Jij speelt eerst",
         .pl = "Wygrałeś! Grasz pierwszy",
     }},
    {"CoinWin/2P",
     {
         .en = "Player 1 wins! Player 1 plays first",
         .zh = "玩家 1 获胜！玩家 1 首先玩",
         .de = "Spieler 1 gewinnt! Spieler 1 spielt zuerst",
         .fr = "Le joueur 1 gagne! Le joueur 1 joue en premier",
         .it = "Vince il giocatore 1! Il giocatore 1 gioca per primo",
         .pt = "O jogador 1 ganha! O jogador 1 joga primeiro",
         .nl = "Speler 1 wint! Speler 1 speelt eerst",
         .pl = "Gracz 1 wygrywa! Gracz 1 gra pierwszy",
     }},
    {"CoinLose/1P",
     {
         .en = "You lose. Opponent plays first",
         .zh = "你输了。对手先上场",
         .de = "Du hast verloren Dein Gegner wird zuerst spielen",
         .fr = "Tu as perdu. Votre adversaire jouera en premier",
         .it = "Hai perso Il tuo avversario giocherà per primo",
         .pt = "Perdeste. Seu oponente jogará primeiro",
         .nl = "",
         .pl = "",
     },
     Diccionario::Only({Language::Dutch, Language::Polish})},
    {"CoinLose/2P",
     {
         .en = "Player 2 wins! Player 2 plays first",
         .zh = "玩家2获胜！玩家 2 先玩",
         .de = "Spieler 2 gewinnen! Ich werde zuerst spielen",
         .fr = "Gagner le joueur 2! Je vais jouer en premier",
         .it = "Vinci il giocatore 2! Prima giocherò",
         .pt = "Ganhe o jogador 2! Vou jogar primeiro",
         .nl = "Je bent verloren Je tegenstander zal als eerste spelen",
         .pl = "Przegrałeś Twój przeciwnik zagra jako pierwszy",
     }},

    // --- Turns -----------------------------------------------------------------------------------------
    {"GameStart",
     {
         .en = "Game start!",
         .zh = "开始游戏",
         .de = "Spielbeginn!",
         .fr = "Début de la partie!",
         .it = "Inizio partita!",
         .pt = "Início da partida!",
         .nl = "Het spel begint!",
         .pl = "Początek gry!",
     }},
    {"NextPlayerTurn",
     {
         .en = "Turn for player {0}. Player {0} tap to continue.",
         .zh = "轮到玩家{0}。玩家点击 {0} 即可继续",
         .de = "Spieler ist an der Reihe {0}. Spieler {0} drücken, um fortzufahren",
         .fr = "Tour du joueur {0}. Joueur {0} appuyez sur pour continuer",
         .it = "Turno del giocatore {0}. Giocatore {0} premere per continuare",
         .pt = "Turno do jogador {0}. Jogador {0} pressione para continuar",
         .nl = "",
         .pl = "",
     },
     Diccionario::Only({Language::Dutch, Language::Polish})},
    {"YourTurn/1P",
     {
         .en = "Your turn!",
         .zh = "到你了!",
         .de = "Du bist dran",
         .fr = "Votre tour!",
         .it = "Il tuo turno!",
         .pt = "A sua vez!",
         .nl = "Jouw beurt!",
         .pl = "Twoja kolej!",
     }},
    {"YourTurn/2P",
     {
         .en = "Your turn player {0}!",
         .zh = "你的回合{0}!",
         .de = "Spieler {0} Zug",
         .fr = "Joueur {0} tour",
         .it = "Giocatore {0} turno",
         .pt = "Jogador {0} turno",
         .nl = "Je beurt speler {0}!",
         .pl = "Twój gracz turowy {0}!",
     }},
    {"GetPlayerTitle/You",
     {
         .en = "You",
         .zh = "你",
         .de = "Du",
         .fr = "Vous",
         .it = "Voi",
         .pt = "Você",
         .nl = "U",
         .pl = "Ty",
     }},
    {"GetPlayerTitle/Opponent",
     {
         .en = "Opponent",
         .zh = "对手",
         .de = "Gegner",
         .fr = "Adversaire",
         .it = "Avversario",
         .pt = "Oponente",
         .nl = "Tegenstander",
         .pl = "Przeciwnik",
     }},
    {"GetPlayerTitle/2P",
     {
         .en = "Player {0}",
         .zh = "玩家{0}",
         .de = "Spieler {0}",
         .fr = "Joueur {0}",
         .it = "Giocatore {0}",
         .pt = "Jogador {0}",
         .nl = "Speler {0}",
         .pl = "Gracz {0}",
     }},
    {"ChooseCharacterDesc",
     {
         .en = "Player {0}, choose your character",
         .zh = "玩家{0}，选择你的角色",
         .de = "Spieler {0}, wähle deinen Charakter",
         .fr = "Joueur {0}, choisissez votre personnage",
         .it = "Giocatore {0}, scegli il tuo personaggio",
         .pt = "Jogador {0}, escolha seu personagem",
         .nl = "Speler {0}, kies je personage",
         .pl = "Gracz {0}, wybierz swoją postać",
     }},
    {"Replay1P_Player",
     {
         .en = "You play first, you won previous game",
         .zh = "你先玩，你赢了上一场比赛",
         .de = "Du spielst zuerst, du hast das letzte Spiel gewonnen",
         .fr = "Vous jouez en premier, vous avez gagné la partie précédente",
         .it = "Giochi per primo, hai vinto la partita precedente",
         .pt = "Você joga primeiro, ganhou a partida anterior",
         .nl = "Jij speelt eerst, je hebt het vorige spel gewonnen",
         .pl = "Grasz pierwszy, wygrałeś poprzednią grę",
     }},
    {"Replay1P_CPU",
     {
         .en = "Opponent plays first, won previous game",
         .zh = "对手先打，赢得上一场比赛",
         .de = "Der Gegner spielt zuerst, er hat das letzte Spiel gewonnen",
         .fr = "L'adversaire joue en premier, il a gagné la partie précédente",
         .it = "L'avversario gioca per primo, ha vinto la partita precedente",
         .pt = "O oponente joga primeiro, ganhou a partida anterior",
         .nl = "De tegenstander speelt eerst, hij won het vorige spel",
         .pl = "Przeciwnik gra pierwszy, wygrał poprzednią grę",
     }},
    {"Replay2P",
     {
         .en = "Player {0} plays first, won previous game",
         .zh = "玩家{0}先玩，赢得了上一场比赛",
         .de = "Spieler {0} wird zuerst spielen und hat den vorherigen gewonnen",
         .fr = "Le joueur {0} jouera en premier, a remporté le précédent",
         .it = "Il giocatore {0} giocherà per primo, ha vinto il precedente",
         .pt = "O jogador {0} jogará primeiro, ganhou o anterior",
         .nl = "Speler {0} speelt eerst, gewonnen vorige spel",
         .pl = "Gracz {0} gra pierwszy, wygrał poprzednią grę",
     }},

    // --- Asking and answering --------------------------------------------------------------------------
    {"ButtonAsk",
     {
         .en = "Ask",
         .zh = "询问",
         .de = "Fragen",
         .fr = "Demander",
         .it = "Chiedi",
         .pt = "Perguntar",
         .nl = "Vragen",
         .pl = "Zapytaj",
     }},
    {"TitleNewQuestion",
     {
         .en = "Ask a new question",
         .zh = "询问一个新问题",
         .de = "Stelle eine neue Frage",
         .fr = "Posez une nouvelle question",
         .it = "Fai una nuova domanda",
         .pt = "Faça uma nova pergunta",
         .nl = "Stel een nieuwe vraag",
         .pl = "Zadaj nowe pytanie",
     }},
    {"ConfirmQuestionHeader",
     {
         .en = "Do you want to ask...",
         .zh = "你想问...",
         .de = "Möchtest du fragen...",
         .fr = "Voulez-vous demander...",
         .it = "Vuoi chiedere...",
         .pt = "Você quer perguntar...",
         .nl = "Wil je vragen...",
         .pl = "Czy chcesz zapytać...",
     }},
    {"ResponseTitle/Human",
     {
         .en = "You asked: ",
         .zh = "你问:",
         .de = "Du hast gefragt:",
         .fr = "Vous avez demandé:",
         .it = "Hai chiesto:",
         .pt = "Você pediu:",
         .nl = "Jij vroeg:",
         .pl = "Zapytałeś:",
     }},
    {"ResponseTitle/Computer",
     {
         .en = "Opponent asked: ",
         .zh = "对方问道：",
         .de = "Der Gegner fragt:",
         .fr = "L'adversaire demande:",
         .it = "L'avversario chiede:",
         .pt = "O adversário pergunta:",
         .nl = "Tegenstander vroeg:",
         .pl = "Przeciwnik zapytał:",
     }},
    {"ResponseResponse",
     {
         .en = "Answer: {0}",
         .zh = "答案：{0}",
         .de = "Antwort: {0}",
         .fr = "Répondre: {0}",
         .it = "Risposta: {0}",
         .pt = "Responder: {0}",
         .nl = "Antwoord: {0}",
         .pl = "Odpowiedź: {0}",
     }},

    // --- Questions log ---------------------------------------------------------------------------------
    {"TitleResponseHistory",
     {
         .en = "Questions log",
         .zh = "问题日志",
         .de = "Fragenverlauf",
         .fr = "Historique des questions",
         .it = "Cronologia domande",
         .pt = "Histórico de perguntas",
         .nl = "Gestelde vragen",
         .pl = "Historia pytań",
     }},
    {"LogRespuesta",
     {
         .en = "Response",
         .zh = "回复",
         .de = "Antwort",
         .fr = "Réponse",
         .it = "Risposta",
         .pt = "Resposta",
         .nl = "Antwoord",
         .pl = "Odpowiedź",
     }},
    {"ObtenerTextoLogPorTurno/You",
     {
         .en = "You: ",
         .zh = "你",
         .de = "Du: ",
         .fr = "Vous: ",
         .it = "Voi: ",
         .pt = "Você: ",
         .nl = "U:",
         .pl = "Ty:",
     }},
    {"ObtenerTextoLogPorTurno/Opponent",
     {
         .en = "Opponent: ",
         .zh = "对手",
         .de = "Gegner: ",
         .fr = "Adversaire: ",
         .it = "Avversario: ",
         .pt = "Oponente: ",
         .nl = "Tegenstander: ",
         .pl = "Przeciwnik: ",
     }},
    {"ObtenerTextoLogPorTurno/2P",
     {
         .en = "Player {0}: ",
         .zh = "Player {0}: ",
         .de = "Spieler {0}: ",
         .fr = "Joueur {0}: ",
         .it = "Giocatore {0}: ",
         .pt = "Jogador {0}: ",
         .nl = "Speler {0}: ",
         .pl = "Gracz {0}: ",
     }},

    // --- Hints -----------------------------------------------------------------------------------------
    {"Help",
     {
         .en = "Clue",
         .zh = "线索",
         .de = "Hinweis",
         .fr = "Indice",
         .it = "Indizio",
         .pt = "Dica",
         .nl = "Hint",
         .pl = "Podpowiedź",
     }},
    {"HelpTitle",
     {
         .en = "Do you need a clue?",
         .zh = "你需要线索吗？",
         .de = "Brauchst du einen Hinweis?",
         .fr = "Avez-vous besoin d'un indice?",
         .it = "Hai bisogno di un indizio?",
         .pt = "Você precisa de uma dica?",
         .nl = "Heb je een hint nodig?",
         .pl = "Potrzebujesz podpowiedzi?",
     }},

    // --- Solving and the result ------------------------------------------------------------------------
    {"ButtonResolve",
     {
         .en = "Solve",
         .zh = "解决",
         .de = "Lösen",
         .fr = "Résoudre",
         .it = "Risolvi",
         .pt = "Resolver",
         .nl = "Oplossen",
         .pl = "Rozwiąż",
     }},
    {"ResolveText",
     {
         .en = "His character is {0}!",
         .zh = "他的角色是{0}！",
         .de = "Dein Charakter ist {0}!",
         .fr = "Votre personnage est {0}!",
         .it = "Il tuo personaggio è {0}!",
         .pt = "Seu personagem é {0}!",
         .nl = "Zijn karakter is {0}!",
         .pl = "Jego postacią jest {0}!",
     }},
    {"ResolveAdvice",
     {
         .en = "Warning! If you fail, you'll lose",
         .zh = "警告！如果你失败了，你就输了",
         .de = "Achtung! Wenn du dich irrst, verlierst du",
         .fr = "Attention! Si vous vous trompez, vous perdez",
         .it = "Attenzione! Se sbagli, perdi",
         .pt = "Atenção! Se errar, você perde",
         .nl = "Let op! Als je het mis hebt, verlies je",
         .pl = "Uwaga! Jeśli się pomylisz, przegrasz",
     }},
    {"CPUResolvesTitle",
     {
         .en = "Opponent resolves:",
         .zh = "对手解决：",
         .de = "Lösung des Gegners:",
         .fr = "Solution de l'adversaire:",
         .it = "Soluzione dell'avversario:",
         .pt = "Solução do oponente:",
         .nl = "Oplossing van de tegenstander:",
         .pl = "Rozwiązanie przeciwnika:",
     }},
    {"CPUResolvesText",
     {
         .en = "Your character is {0}!",
         .zh = "您的角色是{0}！",
         .de = "Dein Charakter ist {0}!",
         .fr = "Votre personnage est {0}!",
         .it = "Il tuo personaggio è {0}!",
         .pt = "Seu personagem é {0}!",
         .nl = "Je personage is {0}!",
         .pl = "Twoja postać to {0}!",
     }},
    {"VictoryTitle/1P",
     {
         .en = "VICTORY!",
         .zh = "胜利！",
         .de = "SIEG!",
         .fr = "VICTOIRE!",
         .it = "VITTORIA!",
         .pt = "VITÓRIA!",
         .nl = "ZEGE!",
         .pl = "Zwycięstwo!",
     }},
    {"VictoryTitle/2P",
     {
         .en = "VICTORY PLAYER {0}!",
         .zh = "胜利玩家{0}!",
         .de = "SIEG SPIELER {0}!",
         .fr = "VICTOIRE JOUEUR {0}!",
         .it = "VITTORIA GIOCATORE {0}!",
         .pt = "VITÓRIA JOGADOR {0}!",
         .nl = "Overwinningsspeler {0}!",
         .pl = "Zwycięski gracz {0}!",
     }},
    {"LoseTitle",
     {
         .en = "YOU LOSE",
         .zh = "你输了",
         .de = "DU HAST VERLOREN",
         .fr = "VOUS AVEZ PERDU",
         .it = "HAI PERSO",
         .pt = "VOCÊ PERDEU",
         .nl = "JE HEBT VERLOREN",
         .pl = "PRZEGRAŁEŚ",
     }},
    {"VictoryButtonExit",
     {
         .en = "Exit",
         .zh = "结束",
         .de = "Beenden",
         .fr = "Quitter",
         .it = "Esci",
         .pt = "Sair",
         .nl = "Afsluiten",
         .pl = "Wyjdź",
     }},
    {"VictoryButtonRepeat",
     {
         .en = "Play again",
         .zh = "在玩一次",
         .de = "Nochmal spielen",
         .fr = "Rejouer",
         .it = "Gioca ancora",
         .pt = "Jogar de novo",
         .nl = "Opnieuw spelen",
         .pl = "Zagraj ponownie",
     }},
    {"OptionsExitGame",
     {
         .en = "EXIT CURRENT GAME?",
         .zh = "退出当前游戏",
         .de = "AKTUELLES SPIEL BEENDEN?",
         .fr = "QUITTER LA PARTIE EN COURS?",
         .it = "ABBANDONARE LA PARTITA IN CORSO?",
         .pt = "SAIR DA PARTIDA ATUAL?",
         .nl = "HET HUIDIGE SPEL VERLATEN?",
         .pl = "WYJŚĆ Z BIEŻĄCEJ GRY?",
     }},
};

// Being consteval, this forces each row name to be resolved during the build, so the methods below
// do no searching at run time. The argument must itself be a constant: a name assembled or
// received at run time can't be passed, which is why conditional methods call R once per branch
// with a literal.
consteval const Row& R(std::string_view name) {
    // Passing the array by reference lets Find deduce its length, so adding a row needs no count
    // to be updated. The first row with a matching name wins, so a second row under the same name
    // would never be reached from here. Only this table is searched; a row belonging to the menu,
    // button or question tables does not resolve through R.
    return Diccionario::Find(kRows, name);
}

// Chooses between the one-player and two-player forms for most conditional texts here. YourTurn
// and ResponseTitle test the count themselves, because they treat values other than 1 and 2
// differently.
bool OnePlayer(const engine::PrefStore& prefs) {
    // The test is for exactly 1, so 0 or 3 lands in the two-player branch just as 2 does. The
    // count is fetched again on each call, which lets a change of mode take effect at the next
    // lookup without any reset.
    return prefs.GetInt("PLAYERS") == 1;
}

}  // namespace

// Exposes this file's table to the rest of the class, as kRows itself is visible only inside this
// file.
std::span<const Diccionario::Row> Diccionario::MatchRows() {
    // The array converts to a span without copying a row. The view stays valid for the whole run
    // because kRows has static storage.
    return kRows;
}

// This is the pattern of all the plain lookups below: R fixes the row while compiling, and Pick
// chooses the language cell when called. The result is a std::string of the caller's own, so it is
// unaffected by later language changes.
std::string Diccionario::CoinSelection(const Prefs& prefs) {
    return Pick(prefs, R("CoinSelection"));
}

// Two independent settings decide the text: PLAYERS selects the row, then LANGUAGE selects the
// cell within it. The winner's number is part of the two-player wording instead of a placeholder,
// so this fits only a toss that player 1 won; CoinLose covers the other outcome.
std::string Diccionario::CoinWin(const Prefs& prefs) {
    // Both names are checked by the build even though one branch runs. Each R call yields a
    // reference to a table row, so the conditional chooses between references and copies no Row.
    return Pick(prefs, OnePlayer(prefs) ? R("CoinWin/1P") : R("CoinWin/2P"));
}

// The counterpart of CoinWin, also without a placeholder to fill. With one player, Dutch and
// Polish give an empty string, so a caller showing this text has to cope with a blank message; the
// two-player row has text in all eight languages.
std::string Diccionario::CoinLose(const Prefs& prefs) {
    return Pick(prefs, OnePlayer(prefs) ? R("CoinLose/1P") : R("CoinLose/2P"));
}

std::string Diccionario::GameStart(const Prefs& prefs) {
    return Pick(prefs, R("GameStart"));
}

// Returns the raw pattern, as no player is passed in; the caller must run it through Format before
// showing it. Where there is text the placeholder occurs twice, and Format replaces both: with 2
// the English becomes "Turn for player 2. Player 2 tap to continue." In Dutch and Polish the
// pattern is empty and formatting leaves it empty.
std::string Diccionario::NextPlayerTurn(const Prefs& prefs) {
    return Pick(prefs, R("NextPlayerTurn"));
}

// Unlike the methods built on OnePlayer, this one does not treat every count other than 1 as two
// players. With PLAYERS 1, turn 1 gives "Your turn!" and turn 2 gives an empty string; with
// PLAYERS 2, turn 1 gives "Your turn player 1!"; with PLAYERS 3, any turn gives an empty string.
std::string Diccionario::YourTurn(const Prefs& prefs, int turnoDe) {
    // Read once into a local so that both tests below judge the same count.
    const int players = prefs.GetInt("PLAYERS");
    // Both conditions matter: turn 1 in a two-player match must fall through to the numbered form,
    // and turn 2 with one player must reach the empty return.
    if (turnoDe == 1 && players == 1) return Pick(prefs, R("YourTurn/1P"));
    // The computer's turn has no turn message; neither has a player count the menu never writes.
    if (players != 2) return {};
    // Here the placeholder is filled before returning, since the number is already known. The
    // string from Pick is a temporary that lives until the end of this statement, long enough for
    // Format to read it and build a new string. turnoDe is not range-checked and is printed as
    // given.
    return Format(Pick(prefs, R("YourTurn/2P")), turnoDe);
}

// Returns a finished title, so callers must not expect a placeholder in it.
std::string Diccionario::GetPlayerTitle(const Prefs& prefs, int player) {
    // The two-player case leaves first, which means the You/Opponent choice below is made only
    // when PLAYERS is exactly 1. Player 2 gives "Player 2" in English; a number outside 1 and 2
    // would be printed unchanged.
    if (!OnePlayer(prefs)) return Format(Pick(prefs, R("GetPlayerTitle/2P")), player);
    // With one player, 1 stands for the human and every other number for the computer, so 0 and 2
    // both give "Opponent".
    return Pick(prefs, player == 1 ? R("GetPlayerTitle/You") : R("GetPlayerTitle/Opponent"));
}

// Hands back the pattern unfilled; the caller supplies the number through Format, so 1 gives
// "Player 1, choose your character" in English. PLAYERS is not consulted.
std::string Diccionario::ChooseCharacterDesc(const Prefs& prefs) {
    return Pick(prefs, R("ChooseCharacterDesc"));
}

// The three rematch lookups do not check the mode or who won. The caller decides which one
// applies: this one when the human starts, Replay1P_CPU when the computer starts, Replay2P for two
// players.
std::string Diccionario::Replay1P_Player(const Prefs& prefs) {
    return Pick(prefs, R("Replay1P_Player"));
}

std::string Diccionario::Replay1P_CPU(const Prefs& prefs) {
    return Pick(prefs, R("Replay1P_CPU"));
}

// The only one of the three rematch texts with a placeholder, so it has to pass through Format
// with the starter's number: 2 gives "Player 2 plays first, won previous game".
std::string Diccionario::Replay2P(const Prefs& prefs) {
    return Pick(prefs, R("Replay2P"));
}

std::string Diccionario::ButtonAsk(const Prefs& prefs) {
    return Pick(prefs, R("ButtonAsk"));
}

std::string Diccionario::TitleNewQuestion(const Prefs& prefs) {
    return Pick(prefs, R("TitleNewQuestion"));
}

std::string Diccionario::ConfirmQuestionHeader(const Prefs& prefs) {
    return Pick(prefs, R("ConfirmQuestionHeader"));
}

// Tells a human's question from the computer's. Turn 2 gives "You asked: " with PLAYERS 2 but
// "Opponent asked: " with PLAYERS 1.
std::string Diccionario::ResponseTitle(const Prefs& prefs, int turnoDe) {
    // Player 1 always asks in person; with two players both sides do.
    const bool humanAsked = turnoDe == 1 || prefs.GetInt("PLAYERS") == 2;
    // Any count other than 2 falls on the computer's side when turnoDe is not 1. That is the
    // reverse of the OnePlayer methods, where an unusual count takes the two-player form, so
    // swapping this test for !OnePlayer would change the result for such counts.
    return Pick(prefs, humanAsked ? R("ResponseTitle/Human") : R("ResponseTitle/Computer"));
}

// The answer is filled in by the caller: ObtenerTrueFalseTraducido supplies the word in the
// current language, then Format puts it in place of the placeholder. Both lookups read LANGUAGE on
// their own, so making them together keeps pattern and word in one language.
std::string Diccionario::ResponseResponse(const Prefs& prefs) {
    return Pick(prefs, R("ResponseResponse"));
}

std::string Diccionario::TitleResponseHistory(const Prefs& prefs) {
    return Pick(prefs, R("TitleResponseHistory"));
}

std::string Diccionario::LogRespuesta(const Prefs& prefs) {
    return Pick(prefs, R("LogRespuesta"));
}

// Follows the same branching as GetPlayerTitle but needs rows of its own, because these texts are
// prefixes: the colon and any space before the question are part of the cell. Trimming a row would
// therefore change how the log line joins up.
std::string Diccionario::ObtenerTextoLogPorTurno(const Prefs& prefs, int player) {
    // Player 1 gives "Player 1: " in English, trailing space included, and the question can be
    // appended directly.
    if (!OnePlayer(prefs)) return Format(Pick(prefs, R("ObtenerTextoLogPorTurno/2P")), player);
    return Pick(prefs,
                player == 1 ? R("ObtenerTextoLogPorTurno/You") : R("ObtenerTextoLogPorTurno/Opponent"));
}

std::string Diccionario::Help(const Prefs& prefs) {
    return Pick(prefs, R("Help"));
}

std::string Diccionario::HelpTitle(const Prefs& prefs) {
    return Pick(prefs, R("HelpTitle"));
}

std::string Diccionario::ButtonResolve(const Prefs& prefs) {
    return Pick(prefs, R("ButtonResolve"));
}

// Shares the ButtonResolve row, so an edit there changes the button and the title together. The
// table has no TitleResolve row; giving the title its own wording means adding one and naming it
// here.
std::string Diccionario::TitleResolve(const Prefs& prefs) {
    return Pick(prefs, R("ButtonResolve"));
}

// Returns a pattern for the caller to fill with the character's name. It is kept apart from
// CPUResolvesText because the two differ in some languages: English has "His character is {0}!"
// here and "Your character is {0}!" there.
std::string Diccionario::ResolveText(const Prefs& prefs) {
    return Pick(prefs, R("ResolveText"));
}

std::string Diccionario::ResolveAdvice(const Prefs& prefs) {
    return Pick(prefs, R("ResolveAdvice"));
}

std::string Diccionario::CPUResolvesTitle(const Prefs& prefs) {
    return Pick(prefs, R("CPUResolvesTitle"));
}

std::string Diccionario::CPUResolvesText(const Prefs& prefs) {
    return Pick(prefs, R("CPUResolvesText"));
}

// Names the winner, not the player who guessed. For two players: a right guess on turn 2 gives 2,
// a wrong guess on turn 1 gives 2, and a wrong guess on turn 2 gives 1.
std::string Diccionario::VictoryTitle(const Prefs& prefs, bool playerAcerto, int turnoDe) {
    // This returns before either argument is looked at, so a one-player match gets the victory
    // text even when playerAcerto is false. The caller has to establish that the human won before
    // calling; the losing text comes from LoseTitle.
    if (OnePlayer(prefs)) return Pick(prefs, R("VictoryTitle/1P"));
    // A wrong guess hands the victory to the side that was guessed at.
    const int winner = playerAcerto ? turnoDe : (turnoDe == 1 ? 2 : 1);
    // winner is an int, so the integer form of Format writes it in decimal: "VICTORY PLAYER 2!"
    // for 2.
    return Format(Pick(prefs, R("VictoryTitle/2P")), winner);
}

// Carries no player number and ignores PLAYERS, so the text addresses whoever is looking at the
// screen. The numbered result for two players comes from VictoryTitle.
std::string Diccionario::LoseTitle(const Prefs& prefs) {
    return Pick(prefs, R("LoseTitle"));
}

// The row happens to share the method's name, but the link is only the literal passed to R.
// Renaming a row means changing its R calls as well, and the build stops if one is missed.
std::string Diccionario::VictoryButtonExit(const Prefs& prefs) {
    return Pick(prefs, R("VictoryButtonExit"));
}

std::string Diccionario::VictoryButtonRepeat(const Prefs& prefs) {
    return Pick(prefs, R("VictoryButtonRepeat"));
}

std::string Diccionario::OptionsExitGame(const Prefs& prefs) {
    return Pick(prefs, R("OptionsExitGame"));
}

}  // namespace guessing
