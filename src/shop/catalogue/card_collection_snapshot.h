#pragma once
// The card-collection snapshot, the text stored under "CardCollectionInfo": the player's card book as one
// text. Pure text code on CardInfo entries, so that the format can be tested without a card book.
//
// One entry per collection entry, in the book's order, each ended by ";" (the last one too), no spaces:
//   Card:<card>,<quality>,<quantity>;
// card and quality are the CardType and CardQualityType identifiers, quantity the decimal count. Two basic
// 小火猪 cards and one foil EX 电仓鼠 card are
//   Card:小火猪,基本普通,2;Card:电仓鼠,EX普通闪,1;
//
// The reader survives any text: it splits at ";", skips empty pieces silently and skips, with a warning
// in `warnings`, every other piece that is not an entry as written above: another prefix, not exactly
// three fields, an identifier that names no value, a quantity that is not a decimal 32-bit integer, or a
// quantity of 0 or less (which adds nothing). Entries are given back as written, in text order; equal
// card and quality are not merged here (the card book merges them as it adds).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shop/catalogue/card_info.h"

namespace shop {

struct CardCollectionText {
    std::vector<CardInfo> cards;        // in text order
    std::vector<std::string> warnings;  // one line per skipped piece, naming the piece and the reason
};

// Entries whose card or quality value has no identifier (only a bad cast makes one) are left out.
[[nodiscard]] std::string WriteCardCollection(std::span<const CardInfo> cards);

[[nodiscard]] CardCollectionText ParseCardCollection(std::string_view text);

}  // namespace shop
