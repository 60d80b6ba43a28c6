#pragma once
// The card catalogue: one CardData per card character, held by the data asset
// "M62/Data/CardDataManager" and looked up by CardManager.
//
// One record is shared by every card of its character; quality is not in
// the key. Code that gives a card a character and a quality writes the quality
// into the shared record's cardQualityType slot and then hands the record to
// the card, which copies the quality into its own field when initialised. The
// card's own field is the authority: the slot only holds the last quality
// assigned, so read it only right after writing it, or better pass the
// quality along explicitly. The slot is the one field that changes at run time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/catalogue/shop_enums.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace shop {

struct CardData {
    std::string cardName;                                           // display name of the character
    CardType cardType = CardType::小火猪;                           // the catalogue key
    CardQualityType cardQualityType = CardQualityType::基本普通;    // shared slot, see above
    CardAttributeType cardAttributeType = CardAttributeType::Fire;  // element
    float basePrice = 0;    // base value; a card's cost, from which its market price follows by quality
    float marketPrice = 0;  // reference price carried in the record
    std::string cardImage;  // picture resource path of the artwork; empty for none
    std::string factionPanelImage;  // picture resource path of the faction panel; empty for none
};

// The catalogue asset. Asset form (money values are rounded to two decimals
// when read; every member is required except cardQualityType, which defaults
// to 基本普通 because the slot carries no authored meaning):
//   {"cardDatas": [{"cardName": "小火猪", "cardType": "小火猪",
//     "cardAttributeType": "Fire", "basePrice": 0.3, "marketPrice": 0.3,
//     "cardImage": "M62/Sprites/Cards/Card00",
//     "factionPanelImage": "M62/Sprites/Factions/Fire"}, ...]}
class CardDataManager {
public:
    static constexpr std::string_view kResourcePath = "M62/Data/CardDataManager";

    // In authoring order; of two records with the same key the earlier answers.
    std::vector<CardData> cardDatas;

    // The first record of that character, or null. There is no lookup by
    // quality. The mutable form exists for writing the quality slot.
    [[nodiscard]] CardData* GetCardByType(CardType cardType);
    [[nodiscard]] const CardData* GetCardByType(CardType cardType) const;

    // Authoring operations, as for the product catalogue: AddCard appends
    // unless the cardType is already listed; RemoveCard and Save do nothing.
    bool AddCard(CardData data);
    void RemoveCard(const CardData&) {}
    void Save() {}

    // Reads kResourcePath; nothing when missing or malformed, ending with the
    // error line "未能找到 CardDataManager".
    [[nodiscard]] static std::optional<CardDataManager> Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace shop
