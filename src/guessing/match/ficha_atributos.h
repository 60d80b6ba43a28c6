#pragma once
// fichaAtributos: the record of one character, carried by every tile of a board. The attribute values are
// authored with the board (see tablero.h) and only read during a match; the two discard marks are the only
// fields a match changes. The record has no behaviour of its own.
//
// Attribute codes are plain texts compared byte for byte: case and accents matter and nothing is trimmed.
// An empty code, or any text outside the lists below, answers no to every question about that attribute
// (see preguntas.h). A bald character ("calvo") may still carry a hair colour code, and the hair colour
// questions then answer from it.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace engine {
class FieldList;
}

namespace guessing {

// The codes of each text attribute, in the order the question catalogue asks about them.
namespace codigos {
inline constexpr std::string_view kMarron = "marron";      // hair or eyes: brown
inline constexpr std::string_view kNegro = "negro";        // hair: black; skin: dark
inline constexpr std::string_view kAmarillo = "amarillo";  // hair: blonde
inline constexpr std::string_view kNaranja = "naranja";    // hair: ginger
inline constexpr std::string_view kLargo = "largo";        // hair length: long
inline constexpr std::string_view kCorto = "corto";        // hair length: short
inline constexpr std::string_view kCalvo = "calvo";        // hair length: bald
inline constexpr std::string_view kVerde = "verde";        // eyes: green
inline constexpr std::string_view kAzul = "azul";          // eyes: blue
inline constexpr std::string_view kBlanco = "blanco";      // skin: light
}  // namespace codigos

inline constexpr std::array<std::string_view, 4> kCodigosPeloColor{codigos::kMarron, codigos::kNegro,
                                                                   codigos::kAmarillo, codigos::kNaranja};
inline constexpr std::array<std::string_view, 3> kCodigosPeloLongitud{codigos::kLargo, codigos::kCorto,
                                                                      codigos::kCalvo};
inline constexpr std::array<std::string_view, 3> kCodigosColorOjos{codigos::kMarron, codigos::kVerde,
                                                                   codigos::kAzul};
inline constexpr std::array<std::string_view, 2> kCodigosColorPiel{codigos::kBlanco, codigos::kNegro};

class fichaAtributos : public engine::Component {
    ENGINE_COMPONENT(fichaAtributos)
public:
    // Display name; shown in lists and compared ignoring case when a player names a character.
    std::string nombre;
    std::string peloColor;     // kCodigosPeloColor
    std::string peloLongitud;  // kCodigosPeloLongitud
    std::string colorOjos;     // kCodigosColorOjos
    std::string colorPiel;     // kCodigosColorPiel
    bool tieneGafas = false;
    bool tienePendientes = false;
    bool tieneBarba = false;
    bool tieneBigote = false;
    bool tieneSombrero = false;  // a cap or a hat
    bool tieneAccesorioPelo = false;
    // The computer has ruled this character out as player 1's secret character.
    bool descartadaPorCPU = false;
    // The owner of the board has lowered this tile.
    bool descartadaPorPlayer = false;

    // Every field above, by its own name, in this order.
    void Fields(engine::FieldList& f) override;
};

}  // namespace guessing
