// The menu and gifts texts. As in the match texts, patterns hold "{0}" where the number or the time left
// goes, and the shipped irregularities stay (the Chinese in the English slot of the language button, the
// chest translated as the torso in several languages, the missing space in the Portuguese roulette count).

#include "guessing/match/diccionario.h"

namespace guessing {
namespace {

using Row = Diccionario::Row;

// Holds one row per menu or gift text, with its wording in eight languages, and hands out the
// wording that fits the given Prefs. An accessor finds its row by name while the program is being
// compiled; at run time Pick chooses the language, and for a pattern Format then fills in the
// value. The result is returned by value and nothing is remembered between calls, so the accessors
// can be called in any order. A row's name and the literal given to R in its accessor have to be
// changed together.
constexpr Row kRows[] = {
    // --- Main menu -------------------------------------------------------------------------------------
    {"StartGameMenu",
     {
         .en = "Start!",
         .zh = "开始！",
         .de = "Los geht's!",
         .fr = "Jouer!",
         .it = "Gioca!",
         .pt = "Jogar!",
         .nl = "Spelen!",
         .pl = "Graj!",
     }},
    {"ChangeLanguage",
     {
         .en = "切换语言",
         .zh = "改变语言",
         .de = "Sprache ändern",
         .fr = "Changer de langue",
         .it = "Cambia lingua",
         .pt = "Mudar idioma",
         .nl = "Taal wijzigen",
         .pl = "Zmień język",
     }},
    {"Button1Player",
     {
         .en = "1 player",
         .zh = "1名玩家",
         .de = "1 Spieler",
         .fr = "1 joueur",
         .it = "1 giocatore",
         .pt = "1 jogador",
         .nl = "1 speler",
         .pl = "1 gracz",
     }},
    {"Button2Player",
     {
         .en = "2 players",
         .zh = "2号玩家",
         .de = "2 Spieler",
         .fr = "2 joueurs",
         .it = "2 giocatori",
         .pt = "2 jogadores",
         .nl = "2 spelers",
         .pl = "2 graczy",
     }},
    {"ColorPlayer",
     {
         .en = "Player {0} color",
         .zh = "玩家{0}",
         .de = "Spielerfarbe {0}",
         .fr = "Couleur du joueur {0}",
         .it = "Colore del giocatore {0}",
         .pt = "Cor do jogador {0}",
         .nl = "Speler {0} kleur",
         .pl = "Kolor gracza {0}",
     }},
    {"BoardTitle",
     {
         .en = "Characters",
         .zh = "人物",
         .de = "Charaktere",
         .fr = "Personnages",
         .it = "Personaggi",
         .pt = "Personagens",
         .nl = "Personages",
         .pl = "Postacie",
     }},
    {"RatingText",
     {
         .en = "Do you like this game? Please rate it: ",
         .zh = "你喜欢这个游戏吗？请评价：",
         .de = "Gefällt dir dieses Spiel? Bitte bewerte es: ",
         .fr = "Vous aimez ce jeu? Merci de le noter: ",
         .it = "Ti piace questo gioco? Dagli un voto: ",
         .pt = "Você gosta deste jogo? Avalie-o: ",
         .nl = "Vind je dit spel leuk? Geef het een beoordeling: ",
         .pl = "Podoba ci się ta gra? Oceń ją: ",
     }},

    // --- Gifts: chest and roulette ---------------------------------------------------------------------
    {"nextChest",
     {
         .en = "Next chest: {0}",
         .zh = "下一个宝箱: {0}",
         .de = "Nächste Brust: {0}",
         .fr = "Coffre suivant: {0}",
         .it = "Prossimo petto: {0}",
         .pt = "Próximo peito: {0}",
         .nl = "Volgende borst: {0}",
         .pl = "Następna skrzynia: {0}",
     }},
    {"RouletteReady",
     {
         .en = "Roulette ready!",
         .zh = "轮盘赌准备好了!",
         .de = "Roulette bereit!",
         .fr = "Roulette prête!",
         .it = "Roulette pronta!",
         .pt = "Roleta pronta!",
         .nl = "Roulette klaar!",
         .pl = "Ruletka gotowa!",
     }},
    {"RouletteReadyIn",
     {
         .en = "{0} games for roulette",
         .zh = "轮盘赌准备就绪{0} 游戏!",
         .de = "Roulette in {0} Spielen fertig!",
         .fr = "Roulette prête en {0} jeux!",
         .it = "Roulette pronta in {0} giochi!",
         .pt = "Roleta pronta em {0}jogos!",
         .nl = "{0} spellen voor roulette!",
         .pl = "{0} gry do ruletki!",
     }},
    {"ChestReseted",
     {
         .en = "Chest available!",
         .zh = "可用宝箱",
         .de = "Truhe verfügbar!",
         .fr = "Coffre disponible!",
         .it = "Scrigno disponibile!",
         .pt = "Baú disponível!",
         .nl = "Kist beschikbaar!",
         .pl = "Skrzynia dostępna!",
     }},
    {"NewColorAvailable",
     {
         .en = "New color available!",
         .zh = "新颜色上市！",
         .de = "Neue Farbe verfügbar!",
         .fr = "Nouvelle couleur disponible!",
         .it = "Nuovo colore disponibile!",
         .pt = "Nova cor disponível!",
         .nl = "Nieuwe kleur beschikbaar!",
         .pl = "Nowy kolor dostępny!",
     }},
};

// Being consteval, this runs only during compilation: a lookup that cannot be evaluated then stops
// the build instead of failing in the running game. The returned reference stays valid because
// kRows has static storage. The name must therefore be a constant; a name known only at run time
// needs a search over MenuRows().
consteval const Row& R(std::string_view name) {
    return Diccionario::Find(kRows, name);
}

}  // namespace

// A view of the table itself, not a copy, valid for the whole run of the program. Rows come in
// table order and patterns come raw, with "{0}" still in them.
std::span<const Diccionario::Row> Diccionario::MenuRows() {
    return kRows;
}

std::string Diccionario::StartGameMenu(const Prefs& prefs) {
    return Pick(prefs, R("StartGameMenu"));
}

std::string Diccionario::ChangeLanguage(const Prefs& prefs) {
    return Pick(prefs, R("ChangeLanguage"));
}

// The digit is part of each wording, so no Format step is needed here, unlike in ColorPlayer.
std::string Diccionario::Button1Player(const Prefs& prefs) {
    return Pick(prefs, R("Button1Player"));
}

std::string Diccionario::Button2Player(const Prefs& prefs) {
    return Pick(prefs, R("Button2Player"));
}

// The language is picked first and the number filled in second, because "{0}" sits at a different
// place in each wording: player 2 gives "Player 2 color" in English and "Kolor gracza 2" in
// Polish.
std::string Diccionario::ColorPlayer(const Prefs& prefs, int player) {
    return Format(Pick(prefs, R("ColorPlayer")), player);
}

std::string Diccionario::BoardTitle(const Prefs& prefs) {
    return Pick(prefs, R("BoardTitle"));
}

// Except for the Chinese wording, the texts end in a colon and a space, which are returned as they
// stand.
std::string Diccionario::RatingText(const Prefs& prefs) {
    return Pick(prefs, R("RatingText"));
}

// The time left arrives as finished text and goes in as it is, so its layout is the caller's
// choice: "04:59" gives "Next chest: 04:59" in English.
std::string Diccionario::nextChest(const Prefs& prefs, std::string_view left) {
    return Format(Pick(prefs, R("nextChest")), left);
}

std::string Diccionario::RouletteReady(const Prefs& prefs) {
    return Pick(prefs, R("RouletteReady"));
}

// Zero is not treated apart: 3 gives "3 games for roulette" and 0 gives "0 games for roulette".
// Switching to RouletteReady once no games are needed is up to the caller.
std::string Diccionario::RouletteReadyIn(const Prefs& prefs, int gamesNeeded) {
    return Format(Pick(prefs, R("RouletteReadyIn")), gamesNeeded);
}

// Takes no time, unlike nextChest; the caller decides which of the two chest texts applies.
std::string Diccionario::ChestReseted(const Prefs& prefs) {
    return Pick(prefs, R("ChestReseted"));
}

std::string Diccionario::NewColorAvailable(const Prefs& prefs) {
    return Pick(prefs, R("NewColorAvailable"));
}

}  // namespace guessing
