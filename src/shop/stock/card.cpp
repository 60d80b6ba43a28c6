/*
 * Turns a catalogue record and a quality into a priced, drawn card. Deal writes the quality into
 * the shared record, points the card at it and calls InitializeProduct, which copies the values
 * back into the card, prices it and applies its look. The record is shared by other cards, so its
 * quality slot holds only the latest deal, while each card keeps its own copy.
 */
#include "shop/stock/card.h"

#include <nlohmann/json.hpp>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/stock/card_look.h"

namespace shop {

float CardMarketPrice(float basePrice, CardQualityType quality) {
    // Built once, on the first call, and used only while there is no CardManager.
    static const CardQualityTable standard;
    const CardQualityTable& table = CardManager::instance ? CardManager::instance->cardQualityTable : standard;
    return table.MarketPrice(basePrice, quality);
}

void Card::Fields(engine::FieldList& f) {
    Product::Fields(f);
    f.Add("cardQualityType", cardQualityType);
    f.Add("cardAttributeType", cardAttributeType);
    f.Add("cardQualityBG", cardQualityBG);
    f.Add("cardAttributeBG", cardAttributeBG);
    f.Add("cardIcon", cardIcon);
    f.Add("cardIconMask", cardIconMask);
    f.AddProperty(
        "cardData", "text",
        [this] {
            return nlohmann::json(cardData ? std::string(IdentifierOf(cardData->cardType)) : std::string());
        },
        [this](const nlohmann::json& v, std::string& error) {
            if (!v.is_string()) {
                error = "cardData takes a card character's identifier";
                return false;
            }
            const auto type = FromIdentifier<CardType>(v.get<std::string>());
            // An unknown identifier and an absent CardManager both end as a null record, so the
            // write fails with an error and the old cardData stays.
            CardData* record = type && CardManager::instance ? CardManager::instance->GetCardByType(*type) : nullptr;
            if (!record) {
                error = "no card record " + v.get<std::string>();
                return false;
            }
            // Only the pointer changes here; price, quality and pictures follow when
            // InitializeProduct next runs.
            cardData = record;
            return true;
        });
}

CardType Card::cardType() const {
    return cardData ? cardData->cardType : CardType::小火猪;
}

void Card::Deal(CardData& record, CardQualityType quality) {
    // Must come before InitializeProduct, which reads the quality from the record and would
    // otherwise use the one left by the previous deal.
    record.cardQualityType = quality;
    cardData = &record;
    InitializeProduct();
}

void Card::InitializeProduct() {
    if (const ProductData* record =
            ProductManager::instance ? ProductManager::instance->GetProductByType(ObjectType::Card) : nullptr) {
        shelfType = record->shelfType;
        objectType = record->objectType;
        productPrefab = record->productPrefab;
        productData = record;
    } else {
        objectType = ObjectType::Card;
        shelfType = DepositType::CardShelf;
    }
    // A blank card stops here with its kind and shelf set, leaving cost, price and widgets as they
    // were.
    if (!cardData) return;
    cardQualityType = cardData->cardQualityType;
    cardAttributeType = cardData->cardAttributeType;
    cost = cardData->basePrice;
    productImage = cardData->cardImage;
    if (engine::Image* icon = cardIcon.get()) icon->SetSprite(cardData->cardImage);
    marketPrice = CardMarketPrice(cost, cardQualityType);
    ApplyLook(LookOf(CardManager::instance, cardQualityType, cardAttributeType), cardQualityBG.get(),
              cardAttributeBG.get(), cardIconMask.get());
}

}  // namespace shop
