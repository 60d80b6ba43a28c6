/*
 * Holds the card catalogue and quality table for the whole run behind one `instance`. Awake
 * decides which component owns that pointer and loads both assets; lookups then go straight to the
 * loaded catalogue.
 */
#include "shop/catalogue/card_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace shop {

CardData* CardManager::GetCardByType(CardType cardType) {
    // Null covers both a failed load and an unlisted character. The pointer leads into the
    // catalogue's vector, so adding a card can invalidate it.
    return cardDataManager ? cardDataManager->GetCardByType(cardType) : nullptr;
}

const CardData* CardManager::GetCardByType(CardType cardType) const {
    return cardDataManager ? cardDataManager->GetCardByType(cardType) : nullptr;
}

void CardManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("commonBG", commonBG);
    f.Add("firstBG", firstBG);
    f.Add("silverBG", silverBG);
    f.Add("goldBG", goldBG);
    f.Add("exBG", exBG);
    f.Add("fireBG", fireBG);
    f.Add("earthBG", earthBG);
    f.Add("waterBG", waterBG);
    f.Add("airBG", airBG);
    f.Add("fireInfoBG", fireInfoBG);
    f.Add("earthInfoBG", earthInfoBG);
    f.Add("waterInfoBG", waterInfoBG);
    f.Add("airInfoBG", airInfoBG);
    f.Add("cardFlash", cardFlash);
}

void CardManager::Awake() {
    if (instance) {
        world().Destroy(&gameObject());
        // A duplicate stops here, before it can replace `instance` or load the assets again; its
        // own catalogue stays empty.
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    cardDataManager = CardDataManager::Load(world().resources(), world().log());
    cardQualityTable = CardQualityTable::Load(world().resources(), world().log());
}

void CardManager::OnDestroy() {
    // The test matters for duplicates: destroying one must not clear the pointer to the surviving
    // manager.
    if (instance == this) instance = nullptr;
}

}  // namespace shop
