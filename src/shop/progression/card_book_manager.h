#pragma once
// CardBookManager: the player's card collection (a count per character and print quality) and the
// full-screen card book that lists it. Cards enter it when a pack is opened and when a card is taken back
// from a card cabinet; they leave it when the player chooses one in the book to put on a cabinet layer.
//
// The list cardInfos holds at most one entry per (character, quality), in the order each pair first
// entered (after a load: the saved order). AddCard counts an existing entry up or appends one of 1;
// AddCards(n) does the same for n cards in one step (clamped to the 32-bit range; n <= 0 adds nothing);
// RemoveCard logs "卡册移除卡牌：<card>  卡牌质量：<quality>", counts the entry down and drops it at 0,
// and ignores an absent one. None of them saves: the callers do (PlayerPrefsManager.SaveCardCollection).
//
// The book panel:
//   OpenPanel()   host state 9 (changeState); shows cardBookPanel, hides the HUD and the joystick; the
//                 panel pops from scale 0 to 1 in 0.5 s (back out); DisplayCards
//   DisplayCards  destroys the entries under catalogContent and makes one entry (a copy of cardPrefab,
//                 its CardUI initialised with character, quality and count) per list entry in order, laid
//                 out in rows of kColumns from the content's top left (the content grows with them); an
//                 entry whose character has no catalogue record is skipped with an error line. An empty
//                 collection shows the popup "卡册为空，你未拥有任何卡牌收藏！" and the panel stays open.
//   ClosePanel()  the panel shrinks to 0 in 0.2 s; then browsing again (isSelectingCard false), the HUD
//                 and the joystick shown, the panel hidden
// Two modes: browsing (isSelectingCard false: choosing an entry only logs) and choosing for a card
// cabinet layer (true; set by the layer that asked, which the book remembers in requestingLayer).
//
// Choosing an entry (SelectCard on its view) while choosing: the card goes to the layer that asked for it,
// not to whatever the player looks at by then. If that layer is gone or already holds a card the book
// just closes and the card stays in the collection. Otherwise the layer places a new card of that
// character and quality (CardShelfLayer.PlaceCard), the entry counts down, the book closes, and the
// collection and the shelves are saved.
//
// One per shop scene, reached through `instance`; a later one destroys its own object. cardPrefab and
// catalogContent are the scene's; gameUIManager is found when the component is created.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/catalogue/card_info.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace shop {

class CardShelfLayer;
class GameUIManager;

class CardBookManager : public engine::Component {
    ENGINE_COMPONENT(CardBookManager)
public:
    static constexpr int kOpenStateCode = 9;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;
    // The entries' grid in the content: columns, and the cell of one entry (interface units).
    static constexpr int kColumns = 6;
    static constexpr engine::Vec2 kCell{300, 420};

    inline static engine::Ref<CardBookManager> instance;

    std::vector<CardInfo> cardInfos;
    bool isSelectingCard = false;
    engine::Ref<engine::GameObject> cardPrefab;
    engine::Ref<engine::Transform> catalogContent;
    engine::Ref<GameUIManager> gameUIManager;
    // The card cabinet layer that opened the book to receive a card.
    engine::Ref<CardShelfLayer> requestingLayer;

    // The host bridge's changeState; set by the scene. Unset, nothing is reported.
    std::function<void(int code)> changeState;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    void AddCard(CardType type, CardQualityType quality);
    void AddCards(CardType type, CardQualityType quality, std::int64_t count);
    void RemoveCard(CardType type, CardQualityType quality);
    [[nodiscard]] const std::vector<CardInfo>& GetAllCards() const { return cardInfos; }
    // The count held of that character and quality (0 when absent).
    [[nodiscard]] std::int32_t CountOf(CardType type, CardQualityType quality) const;

    void OpenPanel();
    void ClosePanel();
    void DisplayCards();
    // The choice of an entry (see above).
    void ChooseCard(CardType type, CardQualityType quality);

private:
    CardInfo* Find(CardType type, CardQualityType quality);
    void PlaceEntry(engine::GameObject& entry, int index);
};

}  // namespace shop
