/*
 * Writes and reads the text of one label, with Init and NoPrice going through SetText. Without a
 * label, writes are dropped and Text returns an empty string.
 */
#include "shop/stock/price_tag.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/world_text.h"

namespace shop {

void PriceTag::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("price", price);
    f.Add("priceText", priceText);
}

void PriceTag::Awake() {
    InteractableObject::Awake();
    // A label assigned beforehand is kept; the search only fills an empty reference.
    if (!priceText) priceText = gameObject().GetComponentInChildren<engine::WorldText>(true);
}

void PriceTag::Init() {
    SetText("无商品");
}

void PriceTag::NoPrice() {
    SetText("未设置价格");
}

void PriceTag::SetText(std::string text) {
    if (engine::WorldText* label = priceText.get()) label->SetText(std::move(text));
}

std::string PriceTag::Text() const {
    const engine::WorldText* label = priceText.get();
    return label ? label->text() : std::string();
}

}  // namespace shop
