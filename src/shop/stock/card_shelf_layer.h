#pragma once
// CardShelfLayer: one layer of a card cabinet. It shows at most one card, chosen from the card book,
// which can be priced and sold to customers like any product or taken back into the book.
//
// Buttons (ShowShelfButtons, on the HUD's cardShelfButtons panel):
//   put-in card   (putInCardButton)    TakeProduct; enabled when the book holds a card and the layer is free
//   take-out card (takeOutCardButton)  ReplaceProduct; enabled when the layer holds a card
//   set price     (cardSetPriceButton) SetPriceAction; enabled when the layer holds a card with card data
// Every operation checks again before acting (a customer may have bought the card meanwhile); a stale
// button just refreshes the buttons.
//
//   TakeProduct     opens the card book to choose a card for this layer (the book remembers the layer),
//                   popup "请选择要上架卡牌！"; the book's choice then comes back through PlaceCard
//   PlaceCard       a new card of that character and quality from the card template at the layer's next
//                   point, given its record and quality, appended and put away
//   Putaway         the layer takes the card's kind (Card); the card becomes a child of placement point 0
//                   and moves to GetUsablePointVector3() in 0.5 s, turns to (0, 180, 0) in 0.5 s and
//                   scales to (1, 1.2, 1) in 0.5 s; it carries the layer's price at once
//   ReplaceProduct  the first card goes back into the book with its quality and is destroyed; popup
//                   "卡牌已放回卡册中！"; an emptied layer forgets price and kind (Init, InitInfo); the
//                   collection and the shelves are saved, so the card is in exactly one of them after a
//                   crash. A blank card (a damaged save gave no card data) is destroyed without touching the
//                   book.
//   SetPriceAction  host state 8; shows the card price panel (cardSetPriceCanvas), hides the HUD and the
//                   joystick; CardPriceManager.Init(), then ShowProductInfo(this layer, price)
//   SetPrice(p)     the layer's price (the tag: "卡牌: " + p); hides the panel, shows the HUD and the
//                   joystick; every card on the layer carries p
//
// Selecting the layer shows the description (shelf objectInfo + "_" + layer objectInfo, white), wires the
// set-price button, makes the layer the player's currentShelfLayer, shows the buttons and outlines the
// shelf; deselecting clears the description, hides the buttons, drops the outline and the current layer.
// The shelf snapshot writes the layer's cards that carry card data after the layer (CardData entries).

#include "platform/core/object.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

class CardPriceManager;

class CardShelfLayer : public ShelfLayer {
    ENGINE_COMPONENT(CardShelfLayer)
public:
    static constexpr std::string_view kChooseCard = "请选择要上架卡牌！";
    static constexpr std::string_view kCardBack = "卡牌已放回卡册中！";
    static constexpr int kSetPriceStateCode = 8;
    static constexpr float kPutawaySeconds = 0.5f;

    // The card price panel (found in the scene when created, inactive ones included).
    engine::Ref<CardPriceManager> cardPriceManager;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void selected(bool value) override;
    using ShelfLayer::selected;
    void ShowAction() override;
    void InitButtons() override;
    void ShowShelfButtons() override;
    void TakeProduct() override;
    void ReplaceProduct() override;
    void SetPriceAction() override;
    void SetPrice(float newPrice) override;
    void Putaway(Product& product) override;

    // Places a new card of that character and quality (the book's choice); false, with an error line, when
    // the layer holds a card already or there is no card template or record.
    bool PlaceCard(CardType type, CardQualityType quality);

    [[nodiscard]] ShelfSnapshotLayer Snapshot() const override;
    bool RestoreCard(CardData& record, CardQualityType quality) override;
};

}  // namespace shop
