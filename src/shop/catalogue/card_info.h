#pragma once
// One entry of the player's card collection: a character in one print quality
// and how many of it the player holds. The card book keeps the list (merging
// equal character and quality into one entry); the save writes it as
// "Card:<CardType>,<CardQualityType>,<quantity>;".

#include <cstdint>

#include "shop/catalogue/shop_enums.h"

namespace shop {

struct CardInfo {
    CardType cardType = CardType::小火猪;
    CardQualityType cardQuality = CardQualityType::基本普通;
    std::int32_t quantity = 1;

    CardInfo() = default;
    // A new entry holds one card.
    CardInfo(CardType type, CardQualityType quality) : cardType(type), cardQuality(quality) {}
};

}  // namespace shop
