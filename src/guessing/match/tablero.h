#pragma once
// Character boards: their authored content, the resource paths of the character pictures, and the building
// of one board object into a world.
//
// Content. Board variant b is the data asset "R904/boards/<b>" (assets/R904/boards/<b>.json):
//   {"fichas": [{"n": 1, "nombre": "Aurora", "peloColor": "amarillo", "peloLongitud": "largo",
//                "colorOjos": "azul", "colorPiel": "blanco", "tienePendientes": true}, ...]}
// Each entry is one character: its tile number "n" (1 to 24), a non-empty "nombre" unique within the
// variant ignoring case (NombreCoincide), the four text attributes, each one of its codes (see
// ficha_atributos.h), and the six "tiene..." flags, false when left out. Both boards of a match are built
// from the same file, so they carry the same characters under the same numbers.
//
// Bad content never stops a build: an entry with a missing or wrongly typed member, a code outside its
// list, a tile number out of range or already used, or a name already used is logged as an error and left
// out (its tile is not built); an unknown member is a warning and ignored. A file that is missing, is not
// JSON or has no "fichas" list is an error and builds nothing.
//
// Pictures. Character n of a variant shows the material "R904/chars/<CFolder>/Materials/<n>", whose main
// texture is the picture "R904/chars/<CFolder>/Pictures/<n>"; a hidden face is the material
// "R904/chars/ask".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guessing/match/ficha_atributos.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace guessing {

inline constexpr int kFichasPorTablero = 24;
inline constexpr std::string_view kAskMaterialPath = "R904/chars/ask";

// The picture folder of a board variant: "default" for 0 or less, otherwise the number in decimal
// ("1", "2"). Pass a value already read with claves::ReadBoard, so that a damaged store reads "default".
[[nodiscard]] std::string CFolder(int board);
// "R904/chars/<folder>/Materials/<n>".
[[nodiscard]] std::string CharacterMaterialPath(std::string_view folder, int n);
// "R904/boards/<board>".
[[nodiscard]] std::string BoardContentPath(int board);
// The tile object of number n: "ficha<n>", no leading zeros.
[[nodiscard]] std::string TileName(int n);

// One authored character: its tile number and its record (discard marks always false).
struct CharacterEntry {
    int n = 0;
    fichaAtributos ficha;
};

// The valid characters of a variant in ascending tile number; nothing when the file is missing or
// malformed. Problems are logged to the world's log as described above.
[[nodiscard]] std::optional<std::vector<CharacterEntry>> LoadBoardContent(engine::World& world, int board);

// Runs once for every tile built, after its record and renderer are in place: the way a scene adds the
// parts a tile needs in a match (its mover, a collider).
using TileHook = std::function<void(engine::GameObject& tile, fichaAtributos& ficha)>;

// Builds one board of variant `board` under `parent` (a scene root when null) and returns it, or null when
// the content cannot be read. The board, named `name`, has:
//   "fichas"       the tiles "ficha<n>" in ascending n, each with a fichaAtributos filled from the content
//                  and a Renderer showing CharacterMaterialPath(CFolder(board), n), laid out in four rows
//                  of six;
//   "fichaPropia"  the card of the owner's secret character: a Renderer showing the hidden face until the
//                  match puts the chosen character's material on it.
// Materials come from the world's MaterialLibrary, so both boards share one instance per character.
engine::GameObject* BuildBoard(engine::World& world, int board, std::string name,
                               engine::Transform* parent = nullptr, const TileHook& onTile = {});

}  // namespace guessing
