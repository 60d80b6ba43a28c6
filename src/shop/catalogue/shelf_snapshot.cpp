/*
 * Converts shelf contents to the "ShelfInfo" text and back, with a flat list of typed pieces as
 * the middle form. Writing flattens each shelf into a shelf piece followed by its layers and their
 * cards, then appends the pieces as entries that each end in ";". Reading cuts the text at ";",
 * picks a parser by the entry's prefix and cuts the rest at ",". An entry that cannot be read
 * becomes a warning and the others still load.
 */
#include "shop/catalogue/shelf_snapshot.h"

#include <cmath>
#include <optional>

#include "platform/text/number_format.h"
#include "platform/text/number_parse.h"
#include "shop/catalogue/enum_identifier.h"

namespace shop {

namespace {

constexpr std::string_view kShelfPrefix = "Shelf:";
constexpr std::string_view kLayerPrefix = "Layer:";
constexpr std::string_view kCardPrefix = "CardData:";
// The last field of a card entry carries no meaning; it is always written as this.
constexpr std::string_view kCardTail = "1";

// The text has no escaping, so a name holding either separator would be cut apart on reading; an
// empty one would be refused there.
bool Writable(std::string_view name) {
    return !name.empty() && name.find_first_of(";,") == std::string_view::npos;
}

// Keeps empty parts, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = text.find(separator);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        text.remove_prefix(at + 1);
    }
}

std::optional<std::int32_t> NonNegative(std::string_view text) {
    const std::optional<int> value = engine::ParseInt(text);
    if (!value || *value < 0) return std::nullopt;
    return *value;
}

// Parses one piece that starts with its prefix; a reason when it cannot be taken.
struct PieceResult {
    // Empty exactly when the entry was refused; reason then points at a string literal, so it
    // needs no owner.
    std::optional<ShelfInfoPiece> piece;
    std::string_view reason;
};

// Takes the text after the prefix: "A,0,Cereal,3,4.5" becomes shelf A, layer 0, kind Cereal, 3
// products at price 4.5. The index and count have no upper check here, because the text does not
// know the real shelf.
PieceResult ParseLayer(std::string_view body) {
    const std::vector<std::string_view> f = Split(body, ',');
    if (f.size() != 5) return {std::nullopt, "a layer entry has 5 fields"};
    if (f[0].empty()) return {std::nullopt, "empty shelf name"};
    const auto index = NonNegative(f[1]);
    if (!index) return {std::nullopt, "bad layer index"};
    const auto kind = FromIdentifier<ObjectType>(f[2]);
    if (!kind) return {std::nullopt, "unknown product kind"};
    const auto count = NonNegative(f[3]);
    if (!count) return {std::nullopt, "bad product count"};
    const std::optional<float> price = engine::ParseFloat(f[4]);
    if (!price || *price < 0) return {std::nullopt, "bad price"};
    // + 0.0f turns a written "-0" into 0.
    return {LayerPiece{std::string(f[0]), *index, *kind, *count, *price + 0.0f}, {}};
}

PieceResult ParseCard(std::string_view body) {
    const std::vector<std::string_view> f = Split(body, ',');
    if (f.size() != 5) return {std::nullopt, "a card entry has 5 fields"};
    if (f[0].empty()) return {std::nullopt, "empty shelf name"};
    const auto index = NonNegative(f[1]);
    if (!index) return {std::nullopt, "bad layer index"};
    const auto card = FromIdentifier<CardType>(f[2]);
    if (!card) return {std::nullopt, "unknown card"};
    const auto quality = FromIdentifier<CardQualityType>(f[3]);
    if (!quality) return {std::nullopt, "unknown card quality"};
    // Unused, but read as the number it is meant to be: anything else means the entry is not ours.
    if (!engine::ParseInt(f[4])) return {std::nullopt, "bad last field"};
    return {CardDataPiece{std::string(f[0]), *index, *card, *quality}, {}};
}

PieceResult ParsePiece(std::string_view piece) {
    if (piece.starts_with(kShelfPrefix)) {
        piece.remove_prefix(kShelfPrefix.size());
        if (piece.empty()) return {std::nullopt, "empty shelf name"};
        return {ShelfPiece{std::string(piece)}, {}};
    }
    if (piece.starts_with(kLayerPrefix)) return ParseLayer(piece.substr(kLayerPrefix.size()));
    if (piece.starts_with(kCardPrefix)) return ParseCard(piece.substr(kCardPrefix.size()));
    return {std::nullopt, "unknown entry"};
}

// Every alternative of the piece needs an overload in Writer, or std::visit does not compile. The
// field order must match ParseLayer and ParseCard, which read by position.
void Append(std::string& out, const ShelfInfoPiece& piece) {
    struct Writer {
        std::string& out;
        void operator()(const ShelfPiece& p) const {
            out += kShelfPrefix;
            out += p.name;
        }
        void operator()(const LayerPiece& p) const {
            out += kLayerPrefix;
            out += p.name;
            out += ',' + std::to_string(p.index) + ',';
            out += IdentifierOf(p.kind);
            out += ',' + std::to_string(p.count) + ',';
            out += engine::FormatShortest(p.price);
        }
        void operator()(const CardDataPiece& p) const {
            out += kCardPrefix;
            out += p.name;
            out += ',' + std::to_string(p.index) + ',';
            out += IdentifierOf(p.card);
            out += ',';
            out += IdentifierOf(p.quality);
            out += ',';
            out += kCardTail;
        }
    };
    std::visit(Writer{out}, piece);
    // The separator also follows the last entry, so a written text splits into one extra empty
    // part, which ParseShelfInfo passes over.
    out += ';';
}

}  // namespace

// A layer comes before its cards because SavedShelf::RestoreLayer empties the product list: a card
// applied ahead of its layer would be lost.
std::vector<ShelfInfoPiece> ShelfInfoPieces(std::span<const ShelfSnapshotShelf> shelves) {
    std::vector<ShelfInfoPiece> out;
    for (const ShelfSnapshotShelf& shelf : shelves) {
        if (!Writable(shelf.name)) continue;
        out.emplace_back(ShelfPiece{shelf.name});
        for (std::size_t i = 0; i < shelf.layers.size(); ++i) {
            const ShelfSnapshotLayer& layer = shelf.layers[i];
            // A kind without an identifier could not be read back, so the layer is left out
            // together with its cards. The index still comes from the list position: with layer 1
            // left out, the next one is written as 2.
            if (IdentifierOf(layer.kind).empty()) continue;
            const auto index = static_cast<std::int32_t>(i);
            const float price = std::isfinite(layer.price) ? layer.price : 0.0f;
            // NonNegative would refuse a negative count and the whole layer with it; 0 keeps the
            // kind and price.
            const std::int32_t count = layer.count < 0 ? 0 : layer.count;
            out.emplace_back(LayerPiece{shelf.name, index, layer.kind, count, price});
            if (shelf.shelfType != DepositType::CardShelf) continue;
            for (const ShelfSnapshotCard& card : layer.cards) {
                if (IdentifierOf(card.card).empty() || IdentifierOf(card.quality).empty()) continue;
                out.emplace_back(CardDataPiece{shelf.name, index, card.card, card.quality});
            }
        }
    }
    return out;
}

std::string WriteShelfInfo(std::span<const ShelfSnapshotShelf> shelves) {
    // The vector of pieces selects the other overload, and the temporary lives until that call
    // returns.
    return WriteShelfInfo(ShelfInfoPieces(shelves));
}

std::string WriteShelfInfo(std::span<const ShelfInfoPiece> pieces) {
    std::string out;
    for (const ShelfInfoPiece& piece : pieces) Append(out, piece);
    return out;
}

ShelfInfoText ParseShelfInfo(std::string_view text) {
    ShelfInfoText out;
    for (std::string_view piece : Split(text, ';')) {
        if (piece.empty()) continue;
        PieceResult r = ParsePiece(piece);
        if (r.piece)
            out.pieces.push_back(std::move(*r.piece));
        else
            out.warnings.push_back("Skipped shelf entry \"" + std::string(piece) +
                                   "\": " + std::string(r.reason));
    }
    return out;
}

}  // namespace shop
