#pragma once
// The question catalogue of the guessing game and the rules that answer a player: the 18 yes-or-no
// questions about a character, and the check of a named guess.
//
// The catalogue order is fixed: the match record keeps its open questions by this index (0 to 17), and the
// interface offers them grouped by category.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guessing/match/ficha_atributos.h"

namespace guessing {

// The interface group a question is offered under. EnumNames gives "Hair", "Eyes", "Accessories", "Other".
enum class CategoriaPregunta { Hair, Eyes, Accessories, Other };
std::span<const std::string_view> EnumNames(CategoriaPregunta);

struct Pregunta {
    std::string_view clave;
    CategoriaPregunta categoria;
};

inline constexpr std::size_t kNumPreguntas = 18;

// Each key is answered yes for a character that has (see RespondePregunta):
inline constexpr std::array<Pregunta, kNumPreguntas> kPreguntas{{
    {"hairLong", CategoriaPregunta::Hair},            // peloLongitud "largo"
    {"hairShort", CategoriaPregunta::Hair},           // peloLongitud "corto"
    {"hairBald", CategoriaPregunta::Hair},            // peloLongitud "calvo"
    {"hairBrown", CategoriaPregunta::Hair},           // peloColor "marron"
    {"hairBlack", CategoriaPregunta::Hair},           // peloColor "negro"
    {"hairYellow", CategoriaPregunta::Hair},          // peloColor "amarillo"
    {"hairOrange", CategoriaPregunta::Hair},          // peloColor "naranja"
    {"eyesBrown", CategoriaPregunta::Eyes},           // colorOjos "marron"
    {"eyesGreen", CategoriaPregunta::Eyes},           // colorOjos "verde"
    {"eyesBlue", CategoriaPregunta::Eyes},            // colorOjos "azul"
    {"accGlasses", CategoriaPregunta::Accessories},   // tieneGafas
    {"accEarrings", CategoriaPregunta::Accessories},  // tienePendientes
    {"accHair", CategoriaPregunta::Accessories},      // tieneAccesorioPelo
    {"accHat", CategoriaPregunta::Accessories},       // tieneSombrero
    {"otherBeard", CategoriaPregunta::Other},         // tieneBarba
    {"otherMoustache", CategoriaPregunta::Other},     // tieneBigote
    {"otherSkinWhite", CategoriaPregunta::Other},     // colorPiel "blanco"
    {"otherSkinBlack", CategoriaPregunta::Other},     // colorPiel "negro"
}};

// The catalogue index of a key (exact, case-sensitive), or nothing for a key outside the catalogue.
[[nodiscard]] std::optional<std::size_t> IndicePregunta(std::string_view clave);

// The 18 keys in catalogue order: the match record's list of questions still open to the computer.
[[nodiscard]] std::vector<std::string> ClavesPreguntas();

// The answer to question `clave` for `ficha`. A key outside the catalogue answers no; so does a text
// attribute whose value is empty or not one of its codes. Only the attributes are read, never the
// discard marks.
[[nodiscard]] bool RespondePregunta(std::string_view clave, const fichaAtributos& ficha);

// Whether two character names are the same ignoring case: the check of a player naming the opponent's
// character. Texts are UTF-8; letters are folded one to one by the Unicode simple case folding in these
// blocks only: Basic Latin (A-Z), Latin-1 Supplement (À-Þ except ×, and µ), Latin Extended-A (Ā-ž, ſ as s,
// Ÿ), Greek (Ά-Ϋ, final ς as σ) and Cyrillic (Ѐ-Я), and full-width Latin (Ａ-Ｚ). Nothing else is folded:
// no multi-letter folds (ß stays ß), no normalisation (a precomposed é differs from e plus a combining
// accent), no locale rules (I folds to i, also for Turkish), and no trimming. Bytes that are not valid
// UTF-8 compare as themselves.
[[nodiscard]] bool NombreCoincide(std::string_view a, std::string_view b);

}  // namespace guessing
