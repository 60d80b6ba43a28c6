// The question panels: category and question buttons (which double as hint titles), the question of each
// question key, and the yes/no words of the answers.
//
// Buttons show a bare attribute under its category ("Hair" / "Brown"), so where a language inflects the
// adjective it agrees with both hair and eyes (plural), which every colour button serves.

#include "guessing/match/diccionario.h"

namespace guessing {
namespace {

using Row = Diccionario::Row;

// Supplies the texts of the question panels from two constant tables: one for button labels and
// answer words, one for full questions. Button accessors name their row at compile time through R,
// while question keys, attribute codes and answers arrive as run-time text and are compared as
// they come. Each path ends in Pick, which chooses the wording for the given Prefs; a key or code
// that matches nothing gives an empty string. The tables stay separate because some names differ
// only in case, such as the button "AccHair" and the question "accHair".
constexpr Row kButtons[] = {
    // --- Categories ------------------------------------------------------------------------------------
    {"Hair",
     {
         .en = "Hair",
         .zh = "头发",
         .de = "Haare",
         .fr = "Cheveux",
         .it = "Capelli",
         .pt = "Cabelo",
         .nl = "Haar",
         .pl = "Włosy",
     }},
    {"Eyes",
     {
         .en = "Eyes",
         .zh = "眼睛",
         .de = "Augen",
         .fr = "Yeux",
         .it = "Occhi",
         .pt = "Olhos",
         .nl = "Ogen",
         .pl = "Oczy",
     }},
    {"Accessories",
     {
         .en = "Accessories",
         .zh = "配件",
         .de = "Accessoires",
         .fr = "Accessoires",
         .it = "Accessori",
         .pt = "Acessórios",
         .nl = "Accessoires",
         .pl = "Dodatki",
     }},
    {"Other",
     {
         .en = "Other",
         .zh = "其他",
         .de = "Sonstiges",
         .fr = "Autres",
         .it = "Altro",
         .pt = "Outros",
         .nl = "Overig",
         .pl = "Inne",
     }},

    // --- Colours and lengths ---------------------------------------------------------------------------
    {"Brown",
     {
         .en = "Brown",
         .zh = "棕色",
         .de = "Braun",
         .fr = "Marron",
         .it = "Castani",
         .pt = "Castanhos",
         .nl = "Bruin",
         .pl = "Brązowe",
     }},
    {"Black",
     {
         .en = "Black",
         .zh = "黑人",
         .de = "Schwarz",
         .fr = "Noirs",
         .it = "Neri",
         .pt = "Pretos",
         .nl = "Zwart",
         .pl = "Czarne",
     }},
    {"Blonde",
     {
         .en = "Blonde",
         .zh = "金发女郎",
         .de = "Blond",
         .fr = "Blonds",
         .it = "Biondi",
         .pt = "Loiros",
         .nl = "Blond",
         .pl = "Blond",
     }},
    {"Ginger",
     {
         .en = "Ginger",
         .zh = "姜",
         .de = "Rot",
         .fr = "Roux",
         .it = "Rossi",
         .pt = "Ruivos",
         .nl = "Rood",
         .pl = "Rude",
     }},
    {"Green",
     {
         .en = "Green",
         .zh = "绿色的",
         .de = "Grün",
         .fr = "Verts",
         .it = "Verdi",
         .pt = "Verdes",
         .nl = "Groen",
         .pl = "Zielone",
     }},
    {"Blue",
     {
         .en = "Blue",
         .zh = "蓝色的",
         .de = "Blau",
         .fr = "Bleus",
         .it = "Azzurri",
         .pt = "Azuis",
         .nl = "Blauw",
         .pl = "Niebieskie",
     }},
    {"Short",
     {
         .en = "Short",
         .zh = "短",
         .de = "Kurz",
         .fr = "Courts",
         .it = "Corti",
         .pt = "Curtos",
         .nl = "Kort",
         .pl = "Krótkie",
     }},
    {"Long",
     {
         .en = "Long",
         .zh = "长",
         .de = "Lang",
         .fr = "Longs",
         .it = "Lunghi",
         .pt = "Longos",
         .nl = "Lang",
         .pl = "Długie",
     }},
    {"Bald",
     {
         .en = "Bald",
         .zh = "秃",
         .de = "Glatze",
         .fr = "Chauve",
         .it = "Calvo",
         .pt = "Careca",
         .nl = "Kaal",
         .pl = "Łysy",
     }},

    // --- Accessories and other features ----------------------------------------------------------------
    {"Glasses",
     {
         .en = "Glasses",
         .zh = "眼镜",
         .de = "Brille",
         .fr = "Lunettes",
         .it = "Occhiali",
         .pt = "Óculos",
         .nl = "Bril",
         .pl = "Okulary",
     }},
    {"Earrings",
     {
         .en = "Earrings",
         .zh = "耳环",
         .de = "Ohrringe",
         .fr = "Boucles d'oreilles",
         .it = "Orecchini",
         .pt = "Brincos",
         .nl = "Oorbellen",
         .pl = "Kolczyki",
     }},
    {"AccHair",
     {
         .en = "Hair accessories",
         .zh = "发饰",
         .de = "Haarschmuck",
         .fr = "Accessoires pour cheveux",
         .it = "Accessori per capelli",
         .pt = "Acessórios de cabelo",
         .nl = "Haaraccessoires",
         .pl = "Ozdoby do włosów",
     }},
    {"Hat",
     {
         .en = "Hat / Cap",
         .zh = "帽子/帽子",
         .de = "Hut / Mütze",
         .fr = "Chapeau / Casquette",
         .it = "Cappello / Berretto",
         .pt = "Chapéu / Boné",
         .nl = "Hoed / Pet",
         .pl = "Kapelusz / Czapka",
     }},
    {"Skin",
     {
         .en = "Skin",
         .zh = "皮肤",
         .de = "Haut",
         .fr = "Peau",
         .it = "Pelle",
         .pt = "Pele",
         .nl = "Huid",
         .pl = "Skóra",
     }},
    {"Beard",
     {
         .en = "Beard",
         .zh = "胡须",
         .de = "Bart",
         .fr = "Barbe",
         .it = "Barba",
         .pt = "Barba",
         .nl = "Baard",
         .pl = "Broda",
     }},
    {"Moustache",
     {
         .en = "Moustache",
         .zh = "胡子",
         .de = "Schnurrbart",
         .fr = "Moustache",
         .it = "Baffi",
         .pt = "Bigode",
         .nl = "Snor",
         .pl = "Wąsy",
     }},

    // --- Answers ---------------------------------------------------------------------------------------
    {"ObtenerTrueFalseTraducido/yes",
     {
         .en = "Yes",
         .zh = "是",
         .de = "Ja",
         .fr = "Oui",
         .it = "Sì",
         .pt = "Sim",
         .nl = "Ja",
         .pl = "Tak",
     }},
    {"ObtenerTrueFalseTraducido/no",
     {
         .en = "No",
         .zh = "否",
         .de = "Nein",
         .fr = "Non",
         .it = "Non",
         .pt = "Não",
         .nl = "Nee",
         .pl = "Nie",
     }},
};

// One row per question key, named by the key. The German, French and Dutch questions name "the character"
// because those languages need a subject; Italian, Portuguese and Polish drop it as naturally as the
// English does.
constexpr Row kQuestions[] = {
    {"hairLong",
     {
         .en = "Has long hair?",
         .zh = "长发",
         .de = "Hat der Charakter lange Haare?",
         .fr = "Le personnage a-t-il les cheveux longs?",
         .it = "Ha i capelli lunghi?",
         .pt = "Tem cabelo longo?",
         .nl = "Heeft het personage lang haar?",
         .pl = "Ma długie włosy?",
     }},
    {"hairShort",
     {
         .en = "Has short hair?",
         .zh = "短发",
         .de = "Hat der Charakter kurze Haare?",
         .fr = "Le personnage a-t-il les cheveux courts?",
         .it = "Ha i capelli corti?",
         .pt = "Tem cabelo curto?",
         .nl = "Heeft het personage kort haar?",
         .pl = "Ma krótkie włosy?",
     }},
    {"hairBald",
     {
         .en = "Is it bald?",
         .zh = "秃头",
         .de = "Hat der Charakter eine Glatze?",
         .fr = "Le personnage est-il chauve?",
         .it = "È calvo?",
         .pt = "É careca?",
         .nl = "Is het personage kaal?",
         .pl = "Jest łysy?",
     }},
    {"hairBrown",
     {
         .en = "Has brown hair?",
         .zh = "棕发",
         .de = "Hat der Charakter braune Haare?",
         .fr = "Le personnage a-t-il les cheveux bruns?",
         .it = "Ha i capelli castani?",
         .pt = "Tem cabelo castanho?",
         .nl = "Heeft het personage bruin haar?",
         .pl = "Ma brązowe włosy?",
     }},
    {"hairBlack",
     {
         .en = "Has black hair?",
         .zh = "黑发",
         .de = "Hat der Charakter schwarze Haare?",
         .fr = "Le personnage a-t-il les cheveux noirs?",
         .it = "Ha i capelli neri?",
         .pt = "Tem cabelo preto?",
         .nl = "Heeft het personage zwart haar?",
         .pl = "Ma czarne włosy?",
     }},
    {"hairYellow",
     {
         .en = "Has blonde hair?",
         .zh = "黄头发",
         .de = "Hat der Charakter blonde Haare?",
         .fr = "Le personnage a-t-il les cheveux blonds?",
         .it = "Ha i capelli biondi?",
         .pt = "Tem cabelo loiro?",
         .nl = "Heeft het personage blond haar?",
         .pl = "Ma blond włosy?",
     }},
    {"hairOrange",
     {
         .en = "Has ginger hair?",
         .zh = "橘色头发",
         .de = "Hat der Charakter rote Haare?",
         .fr = "Le personnage a-t-il les cheveux roux?",
         .it = "Ha i capelli rossi?",
         .pt = "Tem cabelo ruivo?",
         .nl = "Heeft het personage rood haar?",
         .pl = "Ma rude włosy?",
     }},
    {"eyesBrown",
     {
         .en = "Has brown eyes?",
         .zh = "棕色的眼睛",
         .de = "Hat der Charakter braune Augen?",
         .fr = "Le personnage a-t-il les yeux marron?",
         .it = "Ha gli occhi castani?",
         .pt = "Tem olhos castanhos?",
         .nl = "Heeft het personage bruine ogen?",
         .pl = "Ma brązowe oczy?",
     }},
    {"eyesGreen",
     {
         .en = "Has green eyes?",
         .zh = "绿色的眼睛",
         .de = "Hat der Charakter grüne Augen?",
         .fr = "Le personnage a-t-il les yeux verts?",
         .it = "Ha gli occhi verdi?",
         .pt = "Tem olhos verdes?",
         .nl = "Heeft het personage groene ogen?",
         .pl = "Ma zielone oczy?",
     }},
    {"eyesBlue",
     {
         .en = "Has blue eyes?",
         .zh = "蓝色的眼睛",
         .de = "Hat der Charakter blaue Augen?",
         .fr = "Le personnage a-t-il les yeux bleus?",
         .it = "Ha gli occhi azzurri?",
         .pt = "Tem olhos azuis?",
         .nl = "Heeft het personage blauwe ogen?",
         .pl = "Ma niebieskie oczy?",
     }},
    {"accGlasses",
     {
         .en = "Is wearing glasses?",
         .zh = "眼镜",
         .de = "Trägt der Charakter eine Brille?",
         .fr = "Le personnage porte-t-il des lunettes?",
         .it = "Porta gli occhiali?",
         .pt = "Usa óculos?",
         .nl = "Draagt het personage een bril?",
         .pl = "Nosi okulary?",
     }},
    {"accEarrings",
     {
         .en = "Is wearing earrings?",
         .zh = "耳环",
         .de = "Trägt der Charakter Ohrringe?",
         .fr = "Le personnage porte-t-il des boucles d'oreilles?",
         .it = "Porta gli orecchini?",
         .pt = "Usa brincos?",
         .nl = "Draagt het personage oorbellen?",
         .pl = "Nosi kolczyki?",
     }},
    {"accHair",
     {
         .en = "Is wearing any hair accessory?",
         .zh = "头发",
         .de = "Trägt der Charakter Haarschmuck?",
         .fr = "Le personnage porte-t-il un accessoire dans les cheveux?",
         .it = "Porta qualche accessorio per capelli?",
         .pt = "Usa algum acessório de cabelo?",
         .nl = "Draagt het personage een haaraccessoire?",
         .pl = "Nosi jakąś ozdobę we włosach?",
     }},
    {"accHat",
     {
         .en = "Is wearing cap/hat?",
         .zh = "帽子",
         .de = "Trägt der Charakter eine Mütze oder einen Hut?",
         .fr = "Le personnage porte-t-il une casquette ou un chapeau?",
         .it = "Porta un berretto o un cappello?",
         .pt = "Usa boné ou chapéu?",
         .nl = "Draagt het personage een pet of hoed?",
         .pl = "Nosi czapkę lub kapelusz?",
     }},
    {"otherBeard",
     {
         .en = "Has beard?",
         .zh = "胡须",
         .de = "Hat der Charakter einen Bart?",
         .fr = "Le personnage a-t-il une barbe?",
         .it = "Ha la barba?",
         .pt = "Tem barba?",
         .nl = "Heeft het personage een baard?",
         .pl = "Ma brodę?",
     }},
    {"otherMoustache",
     {
         .en = "Has moustache?",
         .zh = "小胡子",
         .de = "Hat der Charakter einen Schnurrbart?",
         .fr = "Le personnage a-t-il une moustache?",
         .it = "Ha i baffi?",
         .pt = "Tem bigode?",
         .nl = "Heeft het personage een snor?",
         .pl = "Ma wąsy?",
     }},
    {"otherSkinWhite",
     {
         .en = "Her skin is white?",
         .zh = "白皮肤",
         .de = "Hat der Charakter helle Haut?",
         .fr = "Le personnage a-t-il la peau claire?",
         .it = "Ha la pelle chiara?",
         .pt = "Tem pele clara?",
         .nl = "Heeft het personage een lichte huid?",
         .pl = "Ma jasną skórę?",
     }},
    {"otherSkinBlack",
     {
         .en = "Her skin is black?",
         .zh = "黑皮肤",
         .de = "Hat der Charakter dunkle Haut?",
         .fr = "Le personnage a-t-il la peau foncée?",
         .it = "Ha la pelle scura?",
         .pt = "Tem pele escura?",
         .nl = "Heeft het personage een donkere huid?",
         .pl = "Ma ciemną skórę?",
     }},
};

// Searches only the button table, which also holds the two answer rows; a question key is not
// found through here. It runs during compilation, so a lookup that is not a constant expression
// breaks the build rather than a match. The unnamed namespace keeps this R apart from the function
// of the same name that serves the menu table.
consteval const Row& R(std::string_view name) {
    return Diccionario::Find(kButtons, name);
}

}  // namespace

// Covers more than buttons: the two "ObtenerTrueFalseTraducido/..." rows close the table, so code
// that walks the span meets them as well. The span points at static data and stays valid for the
// whole run.
std::span<const Diccionario::Row> Diccionario::ButtonRows() {
    return kButtons;
}

// The row names here are the question keys themselves, the same texts that ObtenerTextoPregunta
// accepts, so the span also serves as the list of keys that have a wording.
std::span<const Diccionario::Row> Diccionario::QuestionRows() {
    return kQuestions;
}

// Heads the attributes whose question keys start with "hair": length, baldness and colour.
std::string Diccionario::Hair(const Prefs& prefs) {
    return Pick(prefs, R("Hair"));
}
std::string Diccionario::Eyes(const Prefs& prefs) {
    return Pick(prefs, R("Eyes"));
}
// Heads the questions whose keys start with "acc": glasses, earrings, hair accessories and
// headgear.
std::string Diccionario::Accessories(const Prefs& prefs) {
    return Pick(prefs, R("Accessories"));
}
// Heads the remaining questions, whose keys start with "other": beard, moustache and skin.
std::string Diccionario::Other(const Prefs& prefs) {
    return Pick(prefs, R("Other"));
}
// Serves both "hairBrown" and "eyesBrown", so one label has to fit either category.
std::string Diccionario::Brown(const Prefs& prefs) {
    return Pick(prefs, R("Brown"));
}
// The matching question is "hairBlack". The attribute code behind the label, "negro", also stands
// for dark skin.
std::string Diccionario::Black(const Prefs& prefs) {
    return Pick(prefs, R("Black"));
}
// The label goes by another name elsewhere: its question key is "hairYellow" and its attribute
// code "amarillo". A search for "Blonde" alone misses those two.
std::string Diccionario::Blonde(const Prefs& prefs) {
    return Pick(prefs, R("Blonde"));
}
// Named differently on each side as well: the question key is "hairOrange" and the attribute code
// "naranja".
std::string Diccionario::Ginger(const Prefs& prefs) {
    return Pick(prefs, R("Ginger"));
}
std::string Diccionario::Green(const Prefs& prefs) {
    return Pick(prefs, R("Green"));
}
std::string Diccionario::Blue(const Prefs& prefs) {
    return Pick(prefs, R("Blue"));
}
std::string Diccionario::Short(const Prefs& prefs) {
    return Pick(prefs, R("Short"));
}
std::string Diccionario::Long(const Prefs& prefs) {
    return Pick(prefs, R("Long"));
}
// Baldness is stored as a hair length, under the code "calvo", next to long and short; it is not a
// separate yes/no mark.
std::string Diccionario::Bald(const Prefs& prefs) {
    return Pick(prefs, R("Bald"));
}
std::string Diccionario::Glasses(const Prefs& prefs) {
    return Pick(prefs, R("Glasses"));
}
std::string Diccionario::Earrings(const Prefs& prefs) {
    return Pick(prefs, R("Earrings"));
}
// Differs from the question key "accHair" only in its capital letter. Row names are case-sensitive
// in this table and in the question table, so the two spellings must not be swapped.
std::string Diccionario::AccHair(const Prefs& prefs) {
    return Pick(prefs, R("AccHair"));
}
// One label for caps and hats, just as the single question "accHat" asks about both.
std::string Diccionario::Hat(const Prefs& prefs) {
    return Pick(prefs, R("Hat"));
}
// A single label for the skin attribute; the questions tell light from dark through
// "otherSkinWhite" and "otherSkinBlack".
std::string Diccionario::Skin(const Prefs& prefs) {
    return Pick(prefs, R("Skin"));
}
std::string Diccionario::Beard(const Prefs& prefs) {
    return Pick(prefs, R("Beard"));
}
std::string Diccionario::Moustache(const Prefs& prefs) {
    return Pick(prefs, R("Moustache"));
}

// Turns an attribute code into the label of its button, to title a hint. Despite the parameter's
// name, the text compared is a code such as "verde", not a question key: "verde" gives "Green" in
// English, while "eyesGreen" gives an empty string. The code alone decides, so "marron" yields the
// same title for hair and for eyes.
std::string Diccionario::PistaResolver(const Prefs& prefs, std::string_view question) {
    // The attribute codes whose hint is titled by a colour or length button.
    struct Hint {
        // Compared byte for byte with the argument, so it must be spelled as in the character
        // records: "Verde" or "verde " would not match.
        std::string_view code;
        // A reference into kButtons, so the wording lives in one place and a changed label also
        // changes the hint title.
        const Row& button;
    };
    // Built at compile time and shared by all calls; this works because the referenced rows have
    // static storage. The codes are those of the hair colours, hair lengths and eye colours. The
    // skin code "blanco" has no entry, as no button row carries that label. A new code needs both
    // a row in kButtons and an entry here.
    static constexpr Hint kHints[] = {
        {"marron", R("Brown")},   {"negro", R("Black")}, {"amarillo", R("Blonde")},
        {"naranja", R("Ginger")}, {"verde", R("Green")}, {"azul", R("Blue")},
        {"corto", R("Short")},    {"largo", R("Long")},  {"calvo", R("Bald")},
    };
    // The codes differ from one another, so at most one entry can match and their order does not
    // affect the result.
    for (const Hint& hint : kHints) {
        if (hint.code == question) return Pick(prefs, hint.button);
    }
    // Reached for "blanco", an empty text or any unlisted code. A caller that shows the result has
    // to allow for an empty title.
    return {};
}

// Translates an answer given as text. Only the exact lower-case "true" means yes; "false", "True",
// "1" and an empty text all give the word for no, so a misspelled answer is not reported but reads
// as a no.
std::string Diccionario::ObtenerTrueFalseTraducido(const Prefs& prefs, std::string_view TrueOrFalse) {
    // Both rows are resolved during compilation; only the choice between the two references
    // happens at run time. The "/yes" and "/no" endings let the two words of this method have
    // distinct names in the table.
    return Pick(prefs, TrueOrFalse == "true" ? R("ObtenerTrueFalseTraducido/yes")
                                             : R("ObtenerTrueFalseTraducido/no"));
}

// Returns the full wording of a question from its key: "hairOrange" gives "Has ginger hair?" in
// English. Keys are only known at run time, so R cannot be used and the table is searched on each
// call. A new question needs a row in kQuestions named exactly by its key; without it the question
// has no text here.
std::string Diccionario::ObtenerTextoPregunta(const Prefs& prefs, std::string_view QuestionType) {
    // A plain scan from the top; with so few rows an index would gain little. If a key were
    // entered twice, the first row would win.
    for (const Row& row : kQuestions) {
        if (row.name == QuestionType) return Pick(prefs, row);
    }
    // An unknown or empty key is not an error here; the caller sees it only as an empty text.
    return {};
}

}  // namespace guessing
