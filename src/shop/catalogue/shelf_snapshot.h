#pragma once
// The shelf snapshot, the text stored under "ShelfInfo": what lies on every shelf layer, at which price,
// and which card sits on which card-cabinet layer. Pure text code on plain data, so that the format can
// be tested without any shelf.
//
// The text is a sequence of entries, each ended by ";" (the last one too), with no other separator or
// space between them; the fields of an entry are separated by ",":
//   Shelf:<name>;
//   Layer:<name>,<index>,<kind>,<count>,<price>;
//   CardData:<name>,<index>,<card>,<quality>,1;
// name is the shelf's registry name, index the layer's position in the shelf's layer list (from 0),
// kind the ObjectType identifier of the layer's product kind ("None" for a free layer), count the number
// of products on the layer, price the layer's price as the shortest decimal text that reads back as the
// same 32-bit float ("3.5", "12", "0"; never an exponent), card and quality the CardType and
// CardQualityType identifiers of one card. For example a card cabinet C1 whose layer 0 is free and whose
// layer 1 holds one basic 小火猪 card at 4.5 is
//   Shelf:C1;Layer:C1,0,None,0,0;Layer:C1,1,Card,1,4.5;CardData:C1,1,小火猪,基本普通,1;
//
// Writer order: for each shelf, its shelf entry, then its layers in list order; on card cabinets
// (DepositType::CardShelf) only, right after each layer entry one card entry per card of that layer, in
// the layer's product order. So the cards of a layer always come after the layer that holds them.
//
// The reader survives any text: it splits at ";", skips empty pieces silently and skips, with a warning
// in `warnings`, every other piece it cannot take as written above (unknown prefix, wrong number of
// fields, a number that does not parse or is negative, an identifier that names no value, an empty
// name). A text cut short after its last ";" still gives its last piece. Whether a piece fits the shelves
// of the running scene (shelf present, index in range) is not the reader's business.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shop/catalogue/shop_enums.h"

namespace shop {

// --- the shelves as the writer sees them ---------------------------------------------------------------

// One card on a card-cabinet layer, with its own print quality.
struct ShelfSnapshotCard {
    CardType card = CardType::小火猪;
    CardQualityType quality = CardQualityType::基本普通;
    bool operator==(const ShelfSnapshotCard&) const = default;
};

struct ShelfSnapshotLayer {
    ObjectType kind = ObjectType::None;  // the layer's shelfLayerProductType
    std::int32_t count = 0;              // products on the layer, blank cards included
    float price = 0;                     // the layer's price
    // The layer's cards that carry card data, in product order. Written on card cabinets only.
    std::vector<ShelfSnapshotCard> cards;
    bool operator==(const ShelfSnapshotLayer&) const = default;
};

struct ShelfSnapshotShelf {
    std::string name;  // registry name: non-empty, without ";" or ","
    DepositType shelfType = DepositType::Normal;
    std::vector<ShelfSnapshotLayer> layers;  // in the shelf's list order
    bool operator==(const ShelfSnapshotShelf&) const = default;
};

// --- the entries as the reader gives them back -----------------------------------------------------------

struct ShelfPiece {
    std::string name;
    bool operator==(const ShelfPiece&) const = default;
};
struct LayerPiece {
    std::string name;
    std::int32_t index = 0;  // >= 0
    ObjectType kind = ObjectType::None;
    std::int32_t count = 0;  // >= 0
    float price = 0;         // finite, >= 0
    bool operator==(const LayerPiece&) const = default;
};
struct CardDataPiece {
    std::string name;
    std::int32_t index = 0;  // >= 0
    CardType card = CardType::小火猪;
    CardQualityType quality = CardQualityType::基本普通;
    bool operator==(const CardDataPiece&) const = default;
};
using ShelfInfoPiece = std::variant<ShelfPiece, LayerPiece, CardDataPiece>;

struct ShelfInfoText {
    std::vector<ShelfInfoPiece> pieces;  // in text order
    std::vector<std::string> warnings;   // one line per skipped piece, naming the piece and the reason
};

// The entries of `shelves` in writer order. A shelf whose name is empty or holds ";" or "," cannot be
// written and is left out with its layers; so are layers and cards whose enumeration value has no
// identifier (only a bad cast makes one). A price that is not finite is written as 0 and a negative count
// as 0, so that the entry still reads back.
[[nodiscard]] std::vector<ShelfInfoPiece> ShelfInfoPieces(std::span<const ShelfSnapshotShelf> shelves);

[[nodiscard]] std::string WriteShelfInfo(std::span<const ShelfSnapshotShelf> shelves);
// The text of entries as given; ParseShelfInfo of the result gives them back.
[[nodiscard]] std::string WriteShelfInfo(std::span<const ShelfInfoPiece> pieces);

[[nodiscard]] ShelfInfoText ParseShelfInfo(std::string_view text);

}  // namespace shop
