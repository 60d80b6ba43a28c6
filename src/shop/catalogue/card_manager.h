#pragma once
// The card catalogue service, and the art shared by every card view.
//
// Lifecycle as ProductManager's (see product_manager.h): the first instance
// registers as `instance`, survives scene loads and loads
// "M62/Data/CardDataManager" when created; a later one destroys its own
// object; a missing or malformed asset logs "未能找到 CardDataManager" and
// every lookup then finds nothing. `instance` is cleared on destruction.
//
// The art fields are picture resource paths (cardFlash a material path). The
// scene may set them; the defaults name the shop's own descriptors under
// "M62/Sprites/" and "M62/Material/", so a scene that does not is still
// complete. Which view shows which picture is the card views' business.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_quality_table.h"

namespace shop {

class CardManager : public engine::Component {
    ENGINE_COMPONENT(CardManager)
public:
    static inline CardManager* instance = nullptr;

    // The loaded catalogue; nothing when the asset could not be read.
    std::optional<CardDataManager> cardDataManager;
    // The market-price multipliers by quality ("M62/Data/CardQualityDataManager"), loaded with the
    // catalogue.
    CardQualityTable cardQualityTable;

    // Quality frames of the basic, first-edition, silver, gold and EX prints.
    std::string commonBG = "M62/Sprites/CardFrames/commonBG";
    std::string firstBG = "M62/Sprites/CardFrames/firstBG";
    std::string silverBG = "M62/Sprites/CardFrames/silverBG";
    std::string goldBG = "M62/Sprites/CardFrames/goldBG";
    std::string exBG = "M62/Sprites/CardFrames/exBG";
    // Full backgrounds by element.
    std::string fireBG = "M62/Sprites/Elements/fireBG";
    std::string earthBG = "M62/Sprites/Elements/earthBG";
    std::string waterBG = "M62/Sprites/Elements/waterBG";
    std::string airBG = "M62/Sprites/Elements/airBG";
    // Small info-panel plates by element.
    std::string fireInfoBG = "M62/Sprites/Elements/fireInfoBG";
    std::string earthInfoBG = "M62/Sprites/Elements/earthInfoBG";
    std::string waterInfoBG = "M62/Sprites/Elements/waterInfoBG";
    std::string airInfoBG = "M62/Sprites/Elements/airInfoBG";
    // The shine of foil prints.
    std::string cardFlash = "M62/Material/CardFlash";

    // The shared record of that character, or null (no catalogue, or no such
    // record). Mutable so that callers can write its quality slot before
    // handing it to a card; see card_data.h.
    [[nodiscard]] CardData* GetCardByType(CardType cardType);
    [[nodiscard]] const CardData* GetCardByType(CardType cardType) const;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace shop
