#pragma once
// Card: one collectible card as an object of the shop, dealt by a card pack's opening show or displayed
// on a card cabinet layer, where it is priced and sold like any product. Its character comes from its
// catalogue record (cardData, shared by every card of that character) and its print quality is its own.
//
// InitializeProduct() (replaces the product's): takes the catalogue product of kind Card and copies its
// shelfType, objectType and productPrefab (productData is that record). With card data it then takes
// quality and element from the record (whose quality slot the dealer has just written), cost = the
// record's basePrice, productImage and the picture = its cardImage, marketPrice = basePrice x the
// quality's multiplier rounded to two decimals (CardQualityTable), and draws frame, badge, mask and foil
// (card_look.h). A card without card data stays blank (market price 0).
//
// Reflected: the product fields, cardQualityType, cardAttributeType, the four widgets, and cardData as
// the character's identifier ("" for none; writing an identifier gives the card that record).

#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/product.h"

namespace engine {
class Image;
class Mask;
}  // namespace engine

namespace shop {

struct CardData;

class Card : public Product {
    ENGINE_COMPONENT(Card)
public:
    CardQualityType cardQualityType = CardQualityType::基本普通;
    CardAttributeType cardAttributeType = CardAttributeType::Fire;
    engine::Ref<engine::Image> cardQualityBG;
    engine::Ref<engine::Image> cardAttributeBG;
    engine::Ref<engine::Image> cardIcon;
    engine::Ref<engine::Mask> cardIconMask;
    // The card's catalogue record, owned by the card catalogue service; null for a blank card.
    CardData* cardData = nullptr;

    void Fields(engine::FieldList& f) override;
    void InitializeProduct() override;

    // The card's character; only meaningful with card data.
    [[nodiscard]] CardType cardType() const;
    // Gives the card a character and a quality the way every dealer does: the quality goes into the
    // shared record's slot, the record to the card, then InitializeProduct.
    void Deal(CardData& record, CardQualityType quality);
};

// The market price of a card of that base price and quality with the loaded multipliers (the standard
// ones without the card catalogue service).
[[nodiscard]] float CardMarketPrice(float basePrice, CardQualityType quality);

}  // namespace shop
