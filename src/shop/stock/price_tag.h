#pragma once
// PriceTag: the label on the shelf edge below a ShelfLayer. Its text is written by the layer; Init()
// shows "无商品" and NoPrice() "未设置价格".

#include <string>

#include "platform/core/object.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class WorldText;
}  // namespace engine

namespace shop {

class PriceTag : public InteractableObject {
    ENGINE_COMPONENT(PriceTag)
public:
    // Not used by any operation.
    float price = 0;
    // The 3D text label at or below the tag (found when created).
    engine::Ref<engine::WorldText> priceText;

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    void Init();
    void NoPrice();
    // The tag's text; nothing without a label.
    void SetText(std::string text);
    [[nodiscard]] std::string Text() const;
};

}  // namespace shop
