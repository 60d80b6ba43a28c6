#pragma once
// CardPack: a sellable card pack (a product of kind CommonCardPack, RareCardPack, EpicCardPack or
// LegendCardPack) that the player may also open, from a carried box or from a shelf layer. Opening plays
// a show on the stage of OpenCardPackManager: the pack picture pops up and vanishes; seven cards are
// dealt one at a time, each turned to the player with its value until a tap; then all seven lie side by
// side with their summed value until a last tap gives the shop back. Every dealt card enters the card
// book at once and the collection is saved after each one, so a show cut short keeps the cards dealt so
// far. The card objects of the show and the pack itself are destroyed at its end.
//
// The deal, from the world's seeded generator in this order for every card: the quality first (one
// uniform number r in [0, 1], see QualityFor), then the character (a uniform index into the whole card
// catalogue; every character equally likely whatever the pack, repeats allowed).
//
// OpenPack() starts the show and answers whether it started; only then does the caller take the pack out
// of its box or layer. It refuses (false, with an error line) when there is no stage, a show already
// runs, the card catalogue is empty or missing, or the card template (the catalogue product of kind Card)
// is missing; the pack then stays where it is.
//
// Log lines: "开包"; per card "展示卡牌: {card}, 卡牌品质：{quality}, 市场价: {price}"; in the spread
// "卡牌: {card},卡牌品质：{quality}, 市场价: {price}" per card and "总价: {total}".

#include <vector>

#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/product.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace shop {

class Card;
class OpenCardPackManager;
struct CardData;

class CardPack : public Product {
    ENGINE_COMPONENT(CardPack)
public:
    static constexpr int kCardsPerPack = 7;
    static constexpr float kDealSeconds = 0.7f;
    static constexpr float kSpacing = 0.044f;
    static constexpr float kSpreadHeight = 1.0f;
    static constexpr float kSpreadPause = 0.1f;

    // The card template, taken when the pack is created from the catalogue product of kind Card.
    engine::Ref<engine::GameObject> cardPrefab;
    // The cards of the running show, in dealing order.
    std::vector<engine::Ref<Card>> openedCards;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    bool OpenPack() override;

    // The quality a number r in [0, 1] gives for that pack kind: base b (0 common, 1 rare, 2 epic,
    // 3 legend), quality b for r <= 0.9, b + 4 for r <= 0.98, b + 8 above; 基本普通 for any other kind.
    [[nodiscard]] static CardQualityType QualityFor(ObjectType packType, float r);
    // Draws r from the world's generator.
    CardQualityType GetRandomQuality(ObjectType packType);
    // Rolls the quality, then picks the record, writes the quality into its slot and returns it (null
    // with an empty catalogue).
    CardData* GetRandomCardData(ObjectType packType);

    engine::Routine OpenPackAnimation();
    engine::Routine SpawnCards();
    engine::Routine ShowCard(engine::Ref<Card> card);
    engine::Routine ShowAllCards();

private:
    [[nodiscard]] bool Pressed() const;
    void EndShow();

    bool showing_ = false;
};

}  // namespace shop
