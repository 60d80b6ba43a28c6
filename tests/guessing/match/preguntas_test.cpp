// The question catalogue, the answer rule against characters that cover every attribute code, and the
// case-insensitive name check.

#include "guessing/match/preguntas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace guessing {
namespace {

// Tables of literal cases drive these tests of the question functions and the name comparison. The
// first test pins the order of kPreguntas and checks that ClavesPreguntas and IndicePregunta agree
// with it. The answer tests build a fichaAtributos from a compact case through Make, then ask
// RespondePregunta about it key by key. The name test is independent of these and feeds pairs of
// UTF-8 strings to NombreCoincide in both orders.
TEST(GuessQuestionCatalogue, KeysAndCategoriesInMatchRecordOrder) {
    using C = CategoriaPregunta;
    const std::vector<std::pair<std::string, C>> expected{
        {"hairLong", C::Hair},        {"hairShort", C::Hair},         {"hairBald", C::Hair},
        {"hairBrown", C::Hair},       {"hairBlack", C::Hair},         {"hairYellow", C::Hair},
        {"hairOrange", C::Hair},      {"eyesBrown", C::Eyes},         {"eyesGreen", C::Eyes},
        {"eyesBlue", C::Eyes},        {"accGlasses", C::Accessories}, {"accEarrings", C::Accessories},
        {"accHair", C::Accessories},  {"accHat", C::Accessories},     {"otherBeard", C::Other},
        {"otherMoustache", C::Other}, {"otherSkinWhite", C::Other},   {"otherSkinBlack", C::Other},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists by the same i and a
    // shorter catalogue would be read past its end.
    ASSERT_EQ(kPreguntas.size(), expected.size());
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kPreguntas[i].clave, expected[i].first) << "index " << i;
        EXPECT_EQ(kPreguntas[i].categoria, expected[i].second) << expected[i].first;
        EXPECT_EQ(IndicePregunta(expected[i].first), i);
        keys.push_back(expected[i].first);
    }
    EXPECT_EQ(ClavesPreguntas(), keys);
    // Lookup is exact: a key differing only in case has no index, and neither does the empty key.
    EXPECT_EQ(IndicePregunta("HairLong"), std::nullopt);
    EXPECT_EQ(IndicePregunta(""), std::nullopt);
}

struct AnswerCase {
    const char* label;
    const char* peloColor;
    const char* peloLongitud;
    const char* colorOjos;
    const char* colorPiel;
    // Flags as letters: G glasses, P earrings, A hair accessory, S hat, B beard, M moustache. The four
    // coded characters give every flag a different yes/no pattern, so a rule answering from the wrong
    // flag or the wrong code is caught.
    const char* flags;
    // The complete set of keys answered yes. A key left out is expected to answer no, so a new
    // question needs adding to each case it applies to.
    std::set<std::string> yes;
};

// Leaves both discard marks at their defaults. Letters in flags may come in any order, and an
// unknown letter is silently ignored.
fichaAtributos Make(const AnswerCase& c) {
    fichaAtributos f;
    f.nombre = c.label;
    f.peloColor = c.peloColor;
    f.peloLongitud = c.peloLongitud;
    f.colorOjos = c.colorOjos;
    f.colorPiel = c.colorPiel;
    const std::string flags = c.flags;
    const auto has = [&](char letter) { return flags.find(letter) != std::string::npos; };
    f.tieneGafas = has('G');
    f.tienePendientes = has('P');
    f.tieneAccesorioPelo = has('A');
    f.tieneSombrero = has('S');
    f.tieneBarba = has('B');
    f.tieneBigote = has('M');
    return f;
}

// Over the four coded characters glasses read yes, no, no, yes while the hat reads no, yes, yes,
// no. Codes shared between attributes are also split: the second character has "negro" hair but
// "marron" eyes, so reading the hair colour for an eye question gives a wrong answer. Bald
// characters still answer yes to their colour question, and an empty skin code answers no to both
// skin questions, so neither is the negation of the other.
const std::vector<AnswerCase> kAnswerCases{
    {"long brown, green eyes, light",
     "marron",
     "largo",
     "verde",
     "blanco",
     "GAM",
     {"hairLong", "hairBrown", "eyesGreen", "accGlasses", "accHair", "otherMoustache", "otherSkinWhite"}},
    {"short black, brown eyes, dark",
     "negro",
     "corto",
     "marron",
     "negro",
     "PAS",
     {"hairShort", "hairBlack", "eyesBrown", "accEarrings", "accHair", "accHat", "otherSkinBlack"}},
    {"bald keeps a blonde colour",
     "amarillo",
     "calvo",
     "azul",
     "blanco",
     "SBM",
     {"hairBald", "hairYellow", "eyesBlue", "accHat", "otherBeard", "otherMoustache", "otherSkinWhite"}},
    {"bald keeps a ginger colour",
     "naranja",
     "calvo",
     "marron",
     "negro",
     "GPB",
     {"hairBald", "hairOrange", "eyesBrown", "accGlasses", "accEarrings", "otherBeard", "otherSkinBlack"}},
    {"new record: empty codes answer no, skin both ways", "", "", "", "", "", {}},
    {"codes differing in case, accent or spacing", "Marron", "largo ", "verdé", "Negro", "", {}},
};

TEST(GuessAnswerRule, EveryKeyAgainstCharactersCoveringEveryCode) {
    // The foreign keys join the catalogue keys in a local copy. They appear in no yes set, so each
    // must answer false for every character.
    std::vector<std::string> keys = ClavesPreguntas();
    // Keys outside the catalogue: other case, padding, empty, an attribute name, an unasked colour.
    for (const char* foreign : {"HairLong", "hairlong", " hairLong", "", "peloColor", "eyesRed"})
        keys.emplace_back(foreign);
    for (const AnswerCase& c : kAnswerCases) {
        const fichaAtributos ficha = Make(c);
        for (const std::string& key : keys)
            EXPECT_EQ(RespondePregunta(key, ficha), c.yes.count(key) == 1)
                << c.label << ", key \"" << key << "\"";
    }
}

TEST(GuessAnswerRule, DiscardMarksDoNotChangeAnswers) {
    // This character has 7 yes and 11 no answers, so a discard mark that forced answers either way
    // would show.
    fichaAtributos ficha = Make(kAnswerCases[2]);
    std::vector<bool> before;
    for (const Pregunta& p : kPreguntas) before.push_back(RespondePregunta(p.clave, ficha));
    ficha.descartadaPorCPU = ficha.descartadaPorPlayer = true;
    for (std::size_t i = 0; i < kPreguntas.size(); ++i)
        EXPECT_EQ(RespondePregunta(kPreguntas[i].clave, ficha), before[i]) << kPreguntas[i].clave;
}

struct NameCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(GuessNameCheck, IgnoresCaseOfTheFoldedBlocksOnly) {
    // The accepted pairs include folds that a fixed offset would miss. Ł and Ō are capitals at odd
    // and even code points, Ÿ lies in a different block from ÿ, and both σ and final ς must match
    // Σ. The escaped pair near the end spells é once as a single code point and once as e plus a
    // combining accent, which must stay different.
    const NameCase cases[] = {
        {"Aurora", "aurora", true},
        {"aURORA", "AuRoRa", true},
        {"Darío", "DARÍO", true},  // Latin-1
        {"Søren", "SØREN", true},
        {"Éloïse", "éLOÏSE", true},
        {"Łucja", "łUCJA", true},  // Latin Extended-A, odd capitals
        {"Ōtomo", "ōTOMO", true},  // Latin Extended-A, even capitals
        {"Ÿves", "ÿVES", true},
        {"Ωμέγα", "ΩΜΈΓΑ", true},    // Greek with tonos
        {"Σοφίας", "ΣΟΦΊΑΣ", true},  // final sigma
        {"Ольга", "ОЛЬГА", true},    // Cyrillic
        {"Ёлка", "ёЛКА", true},
        {"ＡＢＣ", "ａｂｃ", true},  // full width
        {"小明", "小明", true},
        {"", "", true},
        {"Aurora", "Aurora ", false},  // no trimming
        {"Aurora", "Auror", false},
        {"Aurora", "", false},
        {"Dario", "Darío", false},               // accents matter
        {"Straße", "STRASSE", false},            // no multi-letter folds
        {"Ren\xC3\xA9", "Rene\xCC\x81", false},  // no normalisation
        {"\xC3", "\xC4", false},                 // broken bytes compare as themselves
        {"\xC3", "\xC3", true},
        {"a\xFF", "A\xFF", true},
        {"\xC3\xA9", "\xC3", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(NombreCoincide(c.a, c.b), c.same) << "\"" << c.a << "\" vs \"" << c.b << "\"";
        // The swapped call requires a symmetric result, which matters for unequal lengths: "Auror"
        // is a prefix of "Aurora" and must fail whichever comes first.
        EXPECT_EQ(NombreCoincide(c.b, c.a), c.same) << "\"" << c.b << "\" vs \"" << c.a << "\"";
    }
}

}  // namespace
}  // namespace guessing
