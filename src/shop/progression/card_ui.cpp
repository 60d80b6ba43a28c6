/*
 * Fills a card view from the catalogue and passes taps on it to the card book. InitializeCard
 * copies the character's record and the card product into the view's fields and sets the pictures;
 * SelectCard later reads the stored character and quality, so a view has to be initialised before
 * a tap on it means anything.
 */
#include "shop/progression/card_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/card_book_manager.h"
#include "shop/stock/card_look.h"

namespace shop {

void CardUI::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("cardIcon", cardIcon);
    f.Add("cardIconMask", cardIconMask);
    f.Add("cardQualityBG", cardQualityBG);
    f.Add("cardAttributeBG", cardAttributeBG);
    f.Add("cardNumText", cardNumText);
    f.Add("cardType", cardType);
    f.Add("cardQualityType", cardQualityType);
    f.Add("cardAttributeType", cardAttributeType);
    f.Add("shelfType", shelfType);
    f.Add("objectType", objectType);
    f.Add("cost", cost);
    f.Add("productImage", productImage);
    f.Add("productPrefab", productPrefab);
}

void CardUI::Awake() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>())
        button->onClick().AddListener([this] { SelectCard(); }, this);
}

bool CardUI::InitializeCard(CardType type, CardQualityType quality, std::int32_t quantity) {
    // On failure the label is left alone, so a reused view keeps its old count.
    if (!InitializeCard(type, quality)) return false;
    if (engine::Text* label = cardNumText.get()) label->SetText("X" + std::to_string(quantity));
    return true;
}

bool CardUI::InitializeCard(CardType type, CardQualityType quality) {
    // Looked up before any field is written, so an unknown character leaves the view's previous
    // contents whole.
    const CardData* record = CardManager::instance ? CardManager::instance->GetCardByType(type) : nullptr;
    if (!record) {
        world().log().Errorf("No card record for {}: the card is not shown", IdentifierOf(type));
        return false;
    }
    // A missing product is no failure: the card is still drawn, and these four fields keep the
    // values they had.
    if (const ProductData* product =
            ProductManager::instance ? ProductManager::instance->GetProductByType(ObjectType::Card) : nullptr) {
        productData = product;
        shelfType = product->shelfType;
        objectType = product->objectType;
        productPrefab = product->productPrefab;
    }
    cardData = record;
    cardType = type;
    // Taken from the argument and not from the record, whose own quality field
    // CardPack::GetRandomCardData overwrites whenever it rolls that character.
    cardQualityType = quality;
    cardAttributeType = record->cardAttributeType;
    cost = record->basePrice;
    productImage = record->cardImage;
    if (engine::Image* icon = cardIcon.get()) icon->SetSprite(record->cardImage);
    ApplyLook(LookOf(CardManager::instance, quality, cardAttributeType), cardQualityBG.get(),
              cardAttributeBG.get(), cardIconMask.get());
    return true;
}

void CardUI::InitCardFlash() {
    // An empty material replaces the foil; the sprites stay as they are.
    if (engine::Image* frame = cardQualityBG.get()) frame->SetMaterial({});
    if (engine::Image* badge = cardAttributeBG.get()) badge->SetMaterial({});
}

void CardUI::SelectCard() {
    world().log().Info("选择：" + gameObject().name());
    CardBookManager* book = CardBookManager::instance.get();
    if (!book || !book->isSelectingCard) return;
    book->ChooseCard(cardType, cardQualityType);
}

}  // namespace shop
