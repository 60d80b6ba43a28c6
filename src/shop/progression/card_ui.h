#pragma once
// CardUI: one drawn card on the interface: an entry of the card book (with its count) and the card view of
// the card price panel. It shows the character's picture, the quality frame, the element badge and, for
// foil prints, the foil material on both backgrounds (card_look.h); full-art prints switch the picture's
// mask off (a reused view switches it on again for the next plain print).
//
//   InitializeCard(type, quality, quantity)  the book entry: record of that character (CardManager), the
//                                            product of kind Card; quality, element, cost (the base
//                                            price), picture; cardNumText "X" + quantity; the look
//   InitializeCard(type, quality)            the same without a count (the price panel)
//   InitCardFlash()                          takes the foil material off both backgrounds
//   SelectCard()                             a tap on the entry: logs "选择：" + the entry's object name,
//                                            then, only while the book chooses for a cabinet layer, hands
//                                            this entry's character and quality to the book
// Both InitializeCard forms answer false, with an error line and nothing drawn, for a character without
// a catalogue record. A Button on the view's own object is wired to SelectCard when the view wakes.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class Image;
class Mask;
class Text;
}  // namespace engine

namespace shop {

struct CardData;
struct ProductData;

class CardUI : public engine::Component {
    ENGINE_COMPONENT(CardUI)
public:
    engine::Ref<engine::Image> cardIcon;
    engine::Ref<engine::Mask> cardIconMask;
    engine::Ref<engine::Image> cardQualityBG;
    engine::Ref<engine::Image> cardAttributeBG;
    engine::Ref<engine::Text> cardNumText;

    const CardData* cardData = nullptr;
    CardType cardType = CardType::小火猪;
    CardQualityType cardQualityType = CardQualityType::基本普通;
    CardAttributeType cardAttributeType = CardAttributeType::Fire;
    const ProductData* productData = nullptr;
    DepositType shelfType = DepositType::CardShelf;
    ObjectType objectType = ObjectType::Card;
    float cost = 0;
    std::string productImage;
    std::string productPrefab;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    bool InitializeCard(CardType type, CardQualityType quality, std::int32_t quantity);
    bool InitializeCard(CardType type, CardQualityType quality);
    void InitCardFlash();
    void SelectCard();
};

}  // namespace shop
