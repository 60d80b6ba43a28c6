/*
 * Chooses a card's pictures, mask and foil as plain data in LookOf, then writes them to whichever
 * widgets exist in ApplyLook, so different views can share one set of rules.
 */
#include "shop/stock/card_look.h"

#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "shop/catalogue/card_manager.h"

namespace shop {

CardLook LookOf(const CardManager* art, CardQualityType quality, CardAttributeType attribute) {
    CardLook look;
    look.foil = IsFoil(quality);
    if (!art) return look;
    look.foilMaterial = art->cardFlash;
    // Both pointers start on the Fire pictures, which is why the Fire case below has nothing to
    // do.
    const std::string* full = &art->fireBG;
    const std::string* plate = &art->fireInfoBG;
    switch (attribute) {
        case CardAttributeType::Fire: break;
        case CardAttributeType::Water: full = &art->waterBG, plate = &art->waterInfoBG; break;
        case CardAttributeType::Earth: full = &art->earthBG, plate = &art->earthInfoBG; break;
        case CardAttributeType::Air: full = &art->airBG, plate = &art->airInfoBG; break;
    }
    // Foil was already recorded above, so a foil print shares its plain version's case: 银版普通闪 gets
    // silverBG with foil set.
    switch (PlainQuality(quality)) {
        case CardQualityType::基本普通: look.frame = art->commonBG; break;
        case CardQualityType::第一版普通: look.frame = art->firstBG; break;
        case CardQualityType::银版普通: look.frame = art->silverBG; break;
        case CardQualityType::黄金版普通: look.frame = art->goldBG; break;
        case CardQualityType::EX普通: look.frame = art->exBG; break;
        default:  // the full-art prints
            // A full-art Water card gets waterBG as both frame and badge, and the early return
            // keeps the small plate from replacing the badge.
            look.frame = *full;
            look.badge = *full;
            look.maskOn = false;
            return look;
    }
    look.badge = *plate;
    return look;
}

void ApplyLook(const CardLook& look, engine::Image* frame, engine::Image* badge, engine::Mask* mask) {
    const std::string material = look.foil ? look.foilMaterial : std::string();
    if (frame) {
        frame->SetSprite(look.frame);
        frame->SetMaterial(material);
    }
    if (badge) {
        badge->SetSprite(look.badge);
        badge->SetMaterial(material);
    }
    if (mask) mask->SetEnabled(look.maskOn);
}

}  // namespace shop
