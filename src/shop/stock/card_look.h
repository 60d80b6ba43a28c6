#pragma once
// How a card is drawn, the same on a card object (Card) and on a card view (CardUI): which picture its
// quality frame and its element badge show, whether the picture is cropped by its mask, and whether both
// backgrounds carry the foil material.
//
//   quality               frame                       badge                       mask  foil
//   基本普通 / 基本普通闪     commonBG                    the element's small plate  on    no / yes
//   第一版普通 / ...闪        firstBG                     the element's small plate  on    no / yes
//   银版普通 / ...闪          silverBG                    the element's small plate  on    no / yes
//   黄金版普通 / ...闪        goldBG                      the element's small plate  on    no / yes
//   EX普通 / EX普通闪         exBG                        the element's small plate  on    no / yes
//   全图普通 / 全图普通闪     the element's full picture  the element's full picture off   no / yes
//
// Small plates: fireInfoBG, waterInfoBG, earthInfoBG, airInfoBG; full pictures: fireBG, waterBG, earthBG,
// airBG; foil: cardFlash; all from the card catalogue service's art (CardManager). Without the service the
// pictures are none.

#include <string>

#include "shop/catalogue/shop_enums.h"

namespace engine {
class Image;
class Mask;
}  // namespace engine

namespace shop {

class CardManager;

struct CardLook {
    std::string frame;
    std::string badge;
    bool maskOn = true;
    bool foil = false;
    std::string foilMaterial;
};

[[nodiscard]] CardLook LookOf(const CardManager* art, CardQualityType quality, CardAttributeType attribute);

// Draws `look` on the widgets that exist; a view that is reused gets its mask switched back on and the foil
// taken off for a plain quality.
void ApplyLook(const CardLook& look, engine::Image* frame, engine::Image* badge, engine::Mask* mask);

}  // namespace shop
