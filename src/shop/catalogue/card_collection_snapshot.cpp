/*
 * Converts card entries to the saved text and back. Both directions share the prefix and the
 * identifier tables. Reading cuts the text into pieces and hands each to ParseEntry, which yields
 * either an entry or a reason that becomes a warning, so one bad piece does not stop the rest.
 */
#include "shop/catalogue/card_collection_snapshot.h"

#include <optional>

#include "platform/text/number_parse.h"
#include "shop/catalogue/enum_identifier.h"

namespace shop {

namespace {

constexpr std::string_view kCardPrefix = "Card:";

// Gives one piece more than there are separators, empty ones included: "a;b;" yields "a", "b" and
// "". The pieces are views into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = text.find(separator);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        text.remove_prefix(at + 1);
    }
}

// The entry of one piece, or the reason it cannot be taken.
std::optional<CardInfo> ParseEntry(std::string_view piece, std::string_view& reason) {
    // The comma operator stores the reason first and then returns the empty optional; the returns
    // below work the same way.
    if (!piece.starts_with(kCardPrefix)) return reason = "unknown entry", std::nullopt;
    const std::vector<std::string_view> f = Split(piece.substr(kCardPrefix.size()), ',');
    // Because Split keeps empty pieces, "a,b," also counts as three fields and is refused later,
    // by the identifier or quantity checks.
    if (f.size() != 3) return reason = "a card entry has 3 fields", std::nullopt;
    const auto card = FromIdentifier<CardType>(f[0]);
    if (!card) return reason = "unknown card", std::nullopt;
    const auto quality = FromIdentifier<CardQualityType>(f[1]);
    if (!quality) return reason = "unknown card quality", std::nullopt;
    const std::optional<int> quantity = engine::ParseInt(f[2]);
    if (!quantity) return reason = "bad quantity", std::nullopt;
    if (*quantity <= 0) return reason = "quantity below 1", std::nullopt;
    // The constructor sets the quantity to 1, so the parsed count has to be stored after it.
    CardInfo info(*card, *quality);
    info.quantity = *quantity;
    return info;
}

}  // namespace

std::string WriteCardCollection(std::span<const CardInfo> cards) {
    std::string out;
    for (const CardInfo& c : cards) {
        const std::string_view card = IdentifierOf(c.cardType);
        const std::string_view quality = IdentifierOf(c.cardQuality);
        if (card.empty() || quality.empty()) continue;
        out += kCardPrefix;
        out += card;
        out += ',';
        out += quality;
        out += ',' + std::to_string(c.quantity) + ';';
    }
    return out;
}

CardCollectionText ParseCardCollection(std::string_view text) {
    CardCollectionText out;
    for (std::string_view piece : Split(text, ';')) {
        // The ";" that ends the last entry leaves an empty final piece, so even well-formed text
        // passes here once.
        if (piece.empty()) continue;
        std::string_view reason;
        if (std::optional<CardInfo> info = ParseEntry(piece, reason))
            out.cards.push_back(*info);
        else
            out.warnings.push_back("Skipped card collection entry \"" + std::string(piece) +
                                   "\": " + std::string(reason));
    }
    return out;
}

}  // namespace shop
